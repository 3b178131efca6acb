// The sub-tab "5. Save Scenery": the save folder and scenery name, the size of the block grid, the save
// button with its log, and the header of the last compiled QAD file.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"

#include "compiler/BlockGrid.h"
#include "compiler/SceneState.h"
#include "ui/Guard.h"
#include "ui/MemoLog.h"
#include "ui/SpinEdit.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using form1::AddLabel;

namespace {

// The host's form of a drive's root folder.
constexpr const char* kInitialSavePath = "/";
// The header list's empty first row and the fourteen rows of a compile.
constexpr int kHeaderListRows = 15;

// Shows the grid size in the two spin edits.
class GridSpinEdits : public vastrel::GridSizeDisplay {
  public:
    GridSpinEdits(ui::TSpinEdit* x, ui::TSpinEdit* z) : x_(x), z_(z) {}
    void ShowGridSize(int columns, int rows) override {
        x_->SetValue(columns);
        z_->SetValue(rows);
    }

  private:
    ui::TSpinEdit* x_;
    ui::TSpinEdit* z_;
};

// Appends the header's rows to the value list.
class ValueListRows : public vastrel::HeaderListing {
  public:
    explicit ValueListRows(QTableWidget* list) : list_(list) {}
    void AddRow(const std::string& key, const std::string& value) override {
        const int row = list_->rowCount();
        list_->insertRow(row);
        list_->setItem(row, 0, new QTableWidgetItem(ui::ToQ(key)));
        list_->setItem(row, 1, new QTableWidgetItem(ui::ToQ(value)));
    }

  private:
    QTableWidget* list_;
};

} // namespace

void TForm1::BuildSaveScenery() {
    QWidget* page = TabSheet14;
    AddLabel(page, "Save path:", 8, 8, 185);
    EditPath = new QLineEdit(kInitialSavePath, page);
    EditPath->setObjectName("EditPath");
    EditPath->setGeometry(8, 24, 185, 20);
    AddLabel(page, "Save name mask:", 8, 50, 185);
    EditName = new QLineEdit("EditName", page);
    EditName->setObjectName("EditName");
    EditName->setGeometry(8, 66, 185, 20);

    AddLabel(page, "Scenery Size", 8, 94, 185);
    SpinEditX = new ui::TSpinEdit(page);
    SpinEditX->setObjectName("SpinEditX");
    SpinEditX->setGeometry(8, 110, 88, 22);
    SpinEditZ = new ui::TSpinEdit(page);
    SpinEditZ->setObjectName("SpinEditZ");
    SpinEditZ->setGeometry(105, 110, 88, 22);
    for (ui::TSpinEdit* size : {SpinEditX, SpinEditZ}) {
        size->MinValue = size->MaxValue = 0; // no limits
        size->setEnabled(false);
    }

    Button11 = form1::Place(new QPushButton("Save Scenery", page), "Button11", 8, 140, 185, 25);
    Memo2 = form1::Place(new QPlainTextEdit(page), "Memo2", 200, 8, 417, 150);
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    ValueListEditor1 = form1::Place(new QTableWidget(1, 2, page), "ValueListEditor1", 200, 164, 417, 216);
    ValueListEditor1->setHorizontalHeaderLabels({"Key", "Value"});
    ValueListEditor1->verticalHeader()->hide();
    // The list is disabled and cannot be scrolled by the user: rows of one text line, and room for the
    // empty first row and a compile's rows at once.
    const int rowHeight = ValueListEditor1->fontMetrics().height() + 2;
    ValueListEditor1->verticalHeader()->setMinimumSectionSize(rowHeight);
    ValueListEditor1->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int listHeight = 2 * ValueListEditor1->frameWidth() +
                           ValueListEditor1->horizontalHeader()->sizeHint().height() +
                           kHeaderListRows * rowHeight;
    // The list keeps its bottom edge; the log above it gives up the height.
    ValueListEditor1->setGeometry(200, ValueListEditor1->geometry().bottom() + 1 - listHeight, 417,
                                  listHeight);
    Memo2->resize(Memo2->width(), ValueListEditor1->y() - 6 - Memo2->y());
    ValueListEditor1->setColumnWidth(0, 200);
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->setEnabled(false);

    ui::OnClick(Button11, [this] { SaveScenario(Button11); });
}

void TForm1::SaveScenario(QObject* Sender) {
    if (Sender == ExecBatch)
        Scenery.SavePrefix = BatchFile[7];
    else
        Scenery.SavePrefix =
            vastrel::PrepareSaveFolder(ui::FromQPath(EditPath->text()), ui::FromQPath(EditName->text()));
    ui::MemoLog log(Memo2);
    if (!vastrel::WriteScenery(Model, Grid, Scenery, log, *this)) return;
    CompileV1(nullptr);
}

void TForm1::CompileV1(QObject* /*Sender*/) {
    ui::MemoLog log(Memo2);
    ValueListRows listing(ValueListEditor1);
    Scene.CollideWater = CBCollideWater->isChecked();
    vastrel::CompileScene(Scene, log, listing);
    // A later compile appends its rows below the earlier ones: show the newest.
    ValueListEditor1->scrollToBottom();
}

void TForm1::Prepare() {
    ui::MemoLog log(Memo1);
    GridSpinEdits display(SpinEditX, SpinEditZ);
    vastrel::Prepare(Model, Grid, log, display);
}
