// The tab "Sounds / Animated Objects": paths imported from the closed curves of a model, their settings and
// points, and the SNI file written from them.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"
#include "auxiliary/PathEditor.h"
#include "auxiliary/PathImport.h"
#include "auxiliary/SniWriter.h"
#include "common/Errors.h"
#include "common/FileIO.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/Text.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

namespace {

using form1::Place;

constexpr int kGridRows = 1 + vastrel::kPathGridValueRows;
constexpr int kGridRowHeight = 16;
constexpr int kSoundLength = 8;
constexpr int kMaxObjectIdInput = 1024;

using KeyUpHandler = std::function<void(int, Qt::KeyboardModifiers)>;

// The user's decimal separator; a locale whose separator is no Latin-1 character gets ".".
char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
    return c != '\0' ? c : '.';
}

// Runs the handler for a key release that is not the repeat of a held key; true for every key release.
bool KeyReleased(QEvent* event, const KeyUpHandler& handler) {
    if (event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) handler(key->key(), key->modifiers());
    return true;
}

// The point grid's cells: the first row and column are fixed (grey, no editor). An editor hands every change
// of its text to its cell at once, so that a key release finds the cell as typed so far, and its key
// releases go to the grid's handler (taken there, so that they do not reach the grid a second time).
class PointGridDelegate : public QStyledItemDelegate {
  public:
    PointGridDelegate(QObject* parent, KeyUpHandler onKeyUp)
        : QStyledItemDelegate(parent), onKeyUp_(std::move(onKeyUp)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (Fixed(index)) return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<PointGridDelegate*>(this)->commitData(line); });
        }
        new form1::EventHook(editor,
                             [handler = onKeyUp_](QEvent* event) { return KeyReleased(event, handler); });
        return editor;
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (Fixed(index)) option->backgroundBrush = option->palette.button();
    }

  private:
    static bool Fixed(const QModelIndex& index) { return index.row() == 0 || index.column() == 0; }
    KeyUpHandler onKeyUp_;
};

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(ui::ToQ(text));
    else
        grid->setItem(row, column, new QTableWidgetItem(ui::ToQ(text)));
}

} // namespace

void TForm1::BuildSounds() {
    QWidget* page = TabSheet10;
    ListBox5 = Place(new ui::TListBox(page), "ListBox5", 8, 4, 220, 82);
    Label61 =
        Place(new QLabel("Convert LWO with closed curves to SNI (routes for jets, etc.. assign sounds here "
                         "aswell)",
                         page),
              "Label61", 8, 88, 220, 42);
    Label61->setWordWrap(true);

    form1::AddLabel(page, "Object ID", 8, 130, 100);
    SObjectID = Place(new ui::TSpinEdit(page), "SObjectID", 8, 146, 100, 21);
    SObjectID->MinValue = 0;
    SObjectID->MaxValue = kMaxObjectIdInput;
    SObjectID->SetValue(0);
    form1::AddLabel(page, "Sound sample", 120, 130, 108);
    ESound = Place(new QLineEdit("cessna", page), "ESound", 120, 146, 108, 21);
    ESound->setMaxLength(kSoundLength);

    RGSMode = Place(new ui::TRadioGroup(page), "RGSMode", 8, 170, 220, 107);
    RGSMode->SetCaption(" Moving mode  ");
    RGSMode->SetItems({"only heading", "pitch", "pitch/bank", "none", "pitch/bank", "?", "?"});
    RGSMode->SetColumns(2);
    RGSMode->SetItemIndex(0);

    Button27 = Place(new QPushButton("Load LWO ...", page), "Button27", 8, 280, 106, 24);
    Button28 = Place(new QPushButton("Save SNI ...", page), "Button28", 122, 280, 106, 24);
    Button28->setEnabled(false);

    StringGrid1 = Place(new QTableWidget(kGridRows, 2, page), "StringGrid1", 8, 308, 605, 102);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    const KeyUpHandler keyUp = [this](int key, Qt::KeyboardModifiers shift) {
        ui::Guard([&] { UpdateSNIPointsKeyUp(StringGrid1, key, shift); });
    };
    new form1::EventHook(StringGrid1, [keyUp](QEvent* event) {
        KeyReleased(event, keyUp);
        return false;
    });
    StringGrid1->setItemDelegate(new PointGridDelegate(StringGrid1, keyUp));
    StringGrid1->setEnabled(false);

    ui::OnClick(Button27, [this] { LoadLWO4SNIClick(Button27); });
    ui::OnClick(Button28, [this] { SaveSNIClick(Button28); });
    connect(ListBox5, &ui::TListBox::OnClick, this,
            [this] { ui::Guard([this] { ListBox5Click(ListBox5); }); });
    // Only the user's changes reach the path: filling the controls for a selected path stores nothing.
    connect(SObjectID, &ui::TSpinEdit::OnChange, this,
            [this] { ui::Guard([this] { UpdateSNIObject(SObjectID); }); });
    connect(ESound, &QLineEdit::textEdited, this, [this] { ui::Guard([this] { UpdateSNIObject(ESound); }); });
    connect(RGSMode, &ui::TRadioGroup::OnClick, this,
            [this] { ui::Guard([this] { UpdateSNIObject(RGSMode); }); });
}

void TForm1::LoadLWO4SNIClick(QObject* /*Sender*/) {
    OpenDialog1.Filter = "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = form1::kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    PageControl1Change(nullptr);
    const std::string bytes = vastrel::ReadFileBytes(OpenDialog1.FileName);
    // Once the import has emptied the tables no path is selected: the grid drops the points of the path it
    // showed, which the tables no longer hold.
    bool cleared = false;
    const auto clear = [this, &cleared] {
        cleared = true;
        ListBox5->clear();
        StringGrid1->setColumnCount(1);
        StringGrid1->setColumnCount(2);
    };
    bool found = false;
    try {
        found = vastrel::ImportPathCurves(bytes, Paths, *this, clear);
    } catch (const vastrel::VclError&) {
        // The paths read before the error stay in the tables, and so in the preview and the file: list them.
        if (cleared) {
            UpdateSNIList();
            RenderFrame();
        }
        throw;
    }
    if (!found) return;
    UpdateSNIList();
    Button28->setEnabled(true);
    StringGrid1->setEnabled(true);
    RenderFrame();
}

void TForm1::ListBox5Click(QObject* /*Sender*/) {
    const int row = ListBox5->ItemIndex();
    if (row < 0) return;
    const long long k = row + 1;
    {
        const QSignalBlocker quietId(SObjectID);
        const QSignalBlocker quietSound(ESound);
        SObjectID->SetValue(Paths.PathObjectId[k]);
        ESound->setText(ui::ToQ(Paths.PathSound[k]));
        RGSMode->SetItemIndex(Paths.PathMoveMode[k]);
    }
    const std::vector<vastrel::PathGridColumn> columns =
        vastrel::PathGridColumns(Paths, k, DecimalSeparator());
    StringGrid1->setColumnCount(static_cast<int>(columns.size()) + 1);
    for (int j = 1; j <= static_cast<int>(columns.size()); ++j) {
        const vastrel::PathGridColumn& column = columns[static_cast<std::size_t>(j - 1)];
        SetCell(StringGrid1, 0, j, column.Caption);
        for (int r = 0; r < vastrel::kPathGridValueRows; ++r)
            SetCell(StringGrid1, r + 1, j, column.Values[static_cast<std::size_t>(r)]);
    }
    RenderFrame();
}

void TForm1::UpdateSNIObject(QObject* /*Sender*/) {
    const int row = ListBox5->ItemIndex();
    if (row < 0) return;
    vastrel::StorePathSettings(Paths, row + 1, SObjectID->Value(), ui::FromQ(ESound->text()),
                               RGSMode->ItemIndex());
    UpdateSNIList();
    RenderFrame();
}

void TForm1::UpdateSNIList() {
    const int selected = ListBox5->ItemIndex();
    ListBox5->clear();
    form1::Fill(ListBox5, vastrel::PathListItems(Paths));
    if (selected >= 0) ListBox5->SetItemIndex(selected);
}

void TForm1::UpdateSNIPointsKeyUp(QObject* /*Sender*/, int /*Key*/, Qt::KeyboardModifiers /*Shift*/) {
    const int row = ListBox5->ItemIndex();
    if (row < 0) return;
    std::vector<std::array<std::string, vastrel::kPathGridValueRows>> cells;
    for (int j = 1; j < StringGrid1->columnCount(); ++j) {
        std::array<std::string, vastrel::kPathGridValueRows>& column = cells.emplace_back();
        for (int r = 0; r < vastrel::kPathGridValueRows; ++r)
            if (const QTableWidgetItem* item = StringGrid1->item(r + 1, j))
                column[static_cast<std::size_t>(r)] = ui::FromQ(item->text());
    }
    vastrel::StorePathGrid(Paths, row + 1, cells, DecimalSeparator());
    UpdateSNIList();
    RenderFrame();
}

void TForm1::SaveSNIClick(QObject* /*Sender*/) {
    SaveDialog1.Filter = "Sound/Nodes Information (*.sni)|*.sni|All Files (*.*)|*.*";
    SaveDialog1.DefaultExt = "sni";
    SaveDialog1.InitialDir = form1::kCurrentFolder;
    SaveDialog1.FileName = "Tolmerin.sni";
    if (!SaveDialog1.Execute()) return;
    vastrel::WriteSni(SaveDialog1.FileName, Paths);
}
