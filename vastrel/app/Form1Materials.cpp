// The sub-tab "3. Edit Materials": the materials with their six properties, the textures of the shown
// material with the menu that moves them to another material, and the Material Properties and Texture
// Material Assignments tables.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"
#include "common/FileIO.h"
#include "model/MaterialTables.h"
#include "model/SurfaceTable.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/SpinEdit.h"
#include "ui/Text.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

using form1::Place;
using vastrel::kAssignableMaterials;
using vastrel::kMaterialProps;

namespace {

const char* const kPropCaptions[kMaterialProps] = {"Dustiness",  "Grip", "Ice Effect",
                                                   "Stickiness", "???",  "Skidmarks Flag"};
// Properties 1..4 are percentages; 5 and 6 have no limit.
constexpr int kLimitedProps = 4;
constexpr int kMaxPercent = 100;

std::array<ui::TSpinEdit*, kMaterialProps> PropEdits(const TForm1& f) {
    return {f.SEMP1, f.SEMP2, f.SEMP3, f.SEMP4, f.SEMP5, f.SEMP6};
}

std::array<QAction*, kAssignableMaterials> MoveItems(const TForm1& f) {
    return {f.Move1, f.Move2, f.Move3, f.Move4, f.Move5, f.Move6, f.Move7, f.Move8, f.Move9, f.Move10};
}

// The sub-tab with no material left to show: the property edits at their start, every texture listed (as
// after a rebuild of the texture list) and no material to move textures to.
void ShowNoMaterial(TForm1& f) {
    for (ui::TSpinEdit* edit : PropEdits(f)) {
        const QSignalBlocker quiet(edit);
        edit->SetValue(0);
    }
    f.ListMaterialTextures();
    for (QAction* item : MoveItems(f))
        item->setVisible(false);
    f.CurMat = f.PrevMat = 0;
}

// The selected material as ChMat shows it, or the sub-tab without a material when none is left.
void ShowSelectedMaterial(TForm1& f) {
    if (f.LBMatName->ItemIndex() < 0)
        ShowNoMaterial(f);
    else
        f.ChMat(nullptr);
}

} // namespace

void TForm1::BuildMaterials() {
    QWidget* page = TabSheet12;
    GroupBox2 = Place(new QGroupBox(" Material Properties  ", page), "GroupBox2", 8, 4, 300, 312);
    Edit13 = Place(new QLineEdit("NewMaterial", GroupBox2), "Edit13", 8, 20, 180, 22);
    Button9 = Place(new QPushButton("+", GroupBox2), "Button9", 194, 20, 46, 22);
    Button8 = Place(new QPushButton("-", GroupBox2), "Button8", 246, 20, 46, 22);
    LBMatName = Place(new ui::TListBox(GroupBox2), "LBMatName", 8, 48, 132, 256);

    const char* propNames[kMaterialProps] = {"SEMP1", "SEMP2", "SEMP3", "SEMP4", "SEMP5", "SEMP6"};
    ui::TSpinEdit** props[kMaterialProps] = {&SEMP1, &SEMP2, &SEMP3, &SEMP4, &SEMP5, &SEMP6};
    for (int k = 0; k < kMaterialProps; ++k) {
        form1::AddLabel(GroupBox2, kPropCaptions[k], 148, 46 + 36 * k, 144);
        ui::TSpinEdit* spin = Place(new ui::TSpinEdit(GroupBox2), propNames[k], 148, 62 + 36 * k, 80, 22);
        if (k < kLimitedProps) spin->MaxValue = kMaxPercent;
        *props[k] = spin;
        connect(spin, &ui::TSpinEdit::OnChange, this,
                [this, spin] { ui::Guard([this, spin] { ChMat2(spin); }); });
        connect(spin, &ui::TSpinEdit::OnExit, this,
                [this, spin] { ui::Guard([this, spin] { ChMatExit(spin); }); });
    }
    // A click into the grip edit stores the value it shows, as a change does.
    new form1::EventHook(SEMP2->Edit(), [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease) ui::Guard([this] { ChMat2(SEMP2); });
        return false;
    });

    Label43 = Place(new QLabel("Texture List", page), "Label43", 316, 4, 302, 16);
    ListBox2 = Place(new QListWidget(page), "ListBox2", 316, 20, 302, 296);
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction** moves[kAssignableMaterials] = {&Move1, &Move2, &Move3, &Move4, &Move5,
                                             &Move6, &Move7, &Move8, &Move9, &Move10};
    for (int n = 0; n < kAssignableMaterials; ++n) {
        QAction* item = PopupMenu1->addAction("Move >");
        item->setObjectName(QString("Move%1").arg(n + 1));
        *moves[n] = item;
        connect(item, &QAction::triggered, this, [this, item] { ui::Guard([this, item] { Send1(item); }); });
    }

    Button10 = Place(new QPushButton("Load Material Properties ...", page), "Button10", 8, 322, 300, 25);
    Button18 = Place(new QPushButton("Save Material Properties ...", page), "Button18", 8, 350, 300, 25);
    Button17 = Place(new QPushButton("Load Texture Assignments ...", page), "Button17", 316, 322, 302, 25);
    Button7 = Place(new QPushButton("Save Texture Assignments ...", page), "Button7", 316, 350, 302, 25);

    ui::OnClick(Button9, [this] { AddMat(Button9); });
    ui::OnClick(Button8, [this] { RemMat(Button8); });
    ui::OnClick(Button10, [this] { LoadMatProps(Button10); });
    ui::OnClick(Button18, [this] { SaveMatProps(Button18); });
    ui::OnClick(Button17, [this] { LoadTass(Button17); });
    ui::OnClick(Button7, [this] { SaveTass(Button7); });
    connect(LBMatName, &ui::TListBox::OnClick, this, [this] { ui::Guard([this] { ChMat(LBMatName); }); });
    // The right button opens the menu and leaves the selection alone, so the selected textures can be moved.
    new form1::EventHook(ListBox2->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        ui::Guard([this, button] { PopUpMenu(ListBox2, button); });
        return button == Qt::RightButton;
    });
}

void TForm1::ChMat(QObject* /*Sender*/) {
    const int selected = LBMatName->ItemIndex();
    if (selected < 0) return;
    CurMat = selected + 1;
    const auto edits = PropEdits(*this);
    // A click on the list, or a key that moves its selection, keeps what the spin edits show for the
    // material shown before.
    if (LBMatName->hasFocus() && PrevMat != 0) {
        for (int k = 1; k <= kMaterialProps; ++k) {
            const ui::TSpinEdit* edit = edits[static_cast<std::size_t>(k - 1)];
            if (!edit->Text().isEmpty()) Materials.MatProps[PrevMat][k] = edit->Value();
        }
    }
    for (int k = 1; k <= kMaterialProps; ++k)
        edits[static_cast<std::size_t>(k - 1)]->SetValue(Materials.MatProps[CurMat][k]);
    ListMaterialTextures();
    const auto items = MoveItems(*this);
    for (int k = 1; k <= kAssignableMaterials; ++k) {
        QAction* item = items[static_cast<std::size_t>(k - 1)];
        const std::string& name = Materials.MatName[k];
        item->setVisible(!name.empty());
        if (!name.empty()) item->setText(ui::ToQ("> " + name));
    }
    PrevMat = CurMat;
}

void TForm1::ChMat2(QObject* /*Sender*/) {
    const int selected = LBMatName->ItemIndex();
    if (selected < 0) return;
    // Only what the user edits: the values that ChMat shows arrive while the edits have no focus.
    const auto edits = PropEdits(*this);
    // A value beyond the edit's limits is stored as the edit will show it when the focus leaves.
    for (int k = 1; k <= kMaterialProps; ++k) {
        const ui::TSpinEdit* edit = edits[static_cast<std::size_t>(k - 1)];
        if (edit->Edit()->hasFocus() && !edit->Text().isEmpty())
            Materials.MatProps[selected + 1][k] = edit->CheckValue(edit->Value());
    }
}

void TForm1::ChMatExit(QObject* Sender) {
    const int selected = LBMatName->ItemIndex();
    if (selected < 0) return;
    // An emptied edit or one that holds no number shows the stored value again. A value from a Material
    // Properties file beyond the limits stays stored as read; the edit shows it clamped.
    const auto edits = PropEdits(*this);
    for (int k = 1; k <= kMaterialProps; ++k) {
        ui::TSpinEdit* edit = edits[static_cast<std::size_t>(k - 1)];
        if (edit == Sender) edit->SetValue(Materials.MatProps[selected + 1][k]);
    }
}

void TForm1::ListMaterialTextures() {
    ListBox2->clear();
    const int selected = LBMatName->ItemIndex();
    form1::Fill(ListBox2, selected < 0 ? vastrel::TextureListItems(TexList)
                                       : vastrel::MaterialTextures(Materials, TexList, selected + 1));
}

void TForm1::AddMat(QObject* /*Sender*/) {
    const std::string name = ui::FromQ(Edit13->text());
    const int m = vastrel::AddMaterial(Materials, QadHeader, form1::Items(LBMatName), name);
    if (m == 0) return;
    LBMatName->addItem(ui::ToQ(name));
    LBMatName->SetItemIndex(m - 1);
    ChMat(nullptr);
}

void TForm1::RemMat(QObject* /*Sender*/) {
    const int m = LBMatName->ItemIndex() + 1;
    vastrel::RemoveMaterial(Materials, QadHeader, m);
    delete LBMatName->takeItem(m - 1);
    QadHeader.MatCount() = LBMatName->count();
    LBMatName->SetItemIndex(0);
    ShowSelectedMaterial(*this); // also when the last one went
}

void TForm1::PopUpMenu(QObject* /*Sender*/, Qt::MouseButton Button) {
    if (Button == Qt::RightButton) PopupMenu1->popup(QCursor::pos());
}

void TForm1::Send1(QObject* Sender) {
    const auto items = MoveItems(*this);
    const auto it = std::find(items.begin(), items.end(), Sender);
    if (it == items.end()) return;
    const int material = static_cast<int>(it - items.begin()) + 1;
    std::vector<std::string> names;
    for (int i = 0; i < ListBox2->count(); ++i)
        if (ListBox2->item(i)->isSelected()) names.push_back(ui::FromQ(ListBox2->item(i)->text()));
    vastrel::AssignTextures(Materials, TexList, QadHeader, names, material);
    ChMat(nullptr);
}

void TForm1::LoadMatProps(QObject* Sender) {
    if (!form1::ChooseTable(*this, Sender, "Material Properties (*.txt)|*.txt|All Files (*.*)|*.*", 3))
        return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    // A file that stops at a bad row leaves the materials of the rows before it: they are shown as well.
    form1::ReadThenShow([&] { vastrel::ReadMaterialProperties(in, Materials, QadHeader); },
                        [this] {
                            LBMatName->clear();
                            for (int m = 1; m <= QadHeader.MatCount(); ++m)
                                LBMatName->addItem(ui::ToQ(Materials.MatName[m]));
                            LBMatName->SetItemIndex(0);
                            ShowSelectedMaterial(*this);
                        });
}

void TForm1::SaveMatProps(QObject* /*Sender*/) {
    if (!form1::ChooseSaveTable(*this, "Material Properties (*.txt)|*.txt|All Files (*.*)|*.*",
                                "Materials.txt"))
        return;
    vastrel::WriteMaterialProperties(SaveDialog1.FileName, Materials, QadHeader);
}

void TForm1::LoadTass(QObject* Sender) {
    if (!form1::ChooseTable(*this, Sender, "Texture Properties (*.txt)|*.txt|All Files (*.*)|*.*", 4)) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    // Rows before a bad one are applied: the shown material's textures follow them too.
    form1::ReadThenShow([&] { vastrel::ReadTextureAssignments(in, Materials, TexList, QadHeader); },
                        [this] { ChMat(nullptr); });
}

void TForm1::SaveTass(QObject* /*Sender*/) {
    if (!form1::ChooseSaveTable(*this, "Texture Material Assignments (*.txt)|*.txt|All Files (*.*)|*.*",
                                "Textures2Materials.txt"))
        return;
    vastrel::WriteTextureAssignments(SaveDialog1.FileName, Materials, TexList);
}
