// The sub-tab "2. Edit Surfaces": the surface list, the texture and mapping-mode editors of the selected
// surface, its procedural scales, and the Surface Properties table.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"
#include "common/FileIO.h"
#include "model/SurfaceTable.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/SpinEdit.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <climits>
#include <cmath>

using form1::AddLabel;
using form1::Place;

namespace {

const char* const kMappingModes[] = {
    "0 - Proc_1, ontop masked (1&2) Proc_2, ontop masked (3) Proc_3",
    "16 - UV_1, ontop masked (2) UV_2, ontop masked (1&3) Proc_3",
    "32 - UV_1, has backlit",
    "48 - UV_1, masked (1) high specularity, has backlit",
    "64 - UV_1, masked (1) reflection, has backlit",
    "80 - UV_2, masked (2) backlit",
    "96 - UV_1, ontop masked (2) UV_2, masked (1&not2) has backlit",
    "112 - UV_1, ontop masked (2) Proc_2, masked (1&not2) has backlit",
    "128 - total transparent",
    "144 - total transparent",
    "160 - total transparent",
    "176 - total transparent",
    "192 - total transparent",
    "208 - Proc, uses water effect",
    "224 - UV_1, masked (1) color-key transparency (Z-buffer ON)",
    "240 - UV_1, masked (1) transparency (Z-buffer OFF)",
};
constexpr int kModeStep = 16;
constexpr int kLayers = 3;
// A scale spin edit counts in 1/1024 units; the scale's X and Z entries of layer L are 8L and 8L + 6.
constexpr double kScaleUnit = 1.0 / 1024;
constexpr int kProcEntriesPerLayer = 8;
constexpr int kProcZOffset = 6;
const int kDefaultScales[kLayers] = {50, 120, 40};

// A scale spin edit and the entry of SurfProc that it edits.
struct ScaleEdit {
    ui::TSpinEdit* edit;
    int entry;
};

std::array<ScaleEdit, 2 * kLayers> ScaleEdits(const TForm1& f) {
    return {{{f.ScX1, 0},
             {f.ScZ1, kProcZOffset},
             {f.ScX2, kProcEntriesPerLayer},
             {f.ScZ2, kProcEntriesPerLayer + kProcZOffset},
             {f.ScX3, 2 * kProcEntriesPerLayer},
             {f.ScZ3, 2 * kProcEntriesPerLayer + kProcZOffset}}};
}

// A scale in whole 1/1024 units as a spin edit shows it: the nearest, ties to even, within the Integer range.
int ScaleUnits(double scale) {
    const double units = std::nearbyint(scale / kScaleUnit);
    if (!(units > INT_MIN)) return INT_MIN;
    return units < INT_MAX ? static_cast<int>(units) : INT_MAX;
}

// Shows the scale of surface s that the spin edit edits; showing stores nothing.
void ShowScale(const TForm1& f, const ScaleEdit& scale, int s) {
    const QSignalBlocker quiet(scale.edit);
    scale.edit->SetValue(ScaleUnits(f.Model.SurfProc[s][scale.entry]));
}

} // namespace

void TForm1::BuildSurfaces() {
    QWidget* page = TabSheet11;
    Label42 = Place(new QLabel("Surface name [mode]", page), "Label42", 8, 4, 180, 16);
    ListBox1 = Place(new ui::TListBox(page), "ListBox1", 8, 20, 180, 294);
    Button5 = Place(new QPushButton("Load Surface Properties ...", page), "Button5", 8, 320, 180, 25);
    Button15 = Place(new QPushButton("Save Surface Properties ...", page), "Button15", 8, 350, 180, 25);

    const char* textureCaptions[kLayers] = {"1st texture", "2nd texture", "3rd texture"};
    QLineEdit** textures[kLayers] = {&EditTexture1, &EditTexture2, &EditTexture3};
    const char* textureNames[kLayers] = {"EditTexture1", "EditTexture2", "EditTexture3"};
    for (int j = 0; j < kLayers; ++j) {
        AddLabel(page, textureCaptions[j], 196, 24 + 28 * j, 96);
        *textures[j] = Place(new QLineEdit(page), textureNames[j], 294, 20 + 28 * j, 324, 22);
    }
    AddLabel(page, "Mapping mode", 196, 108, 96);
    CBMappingMode = Place(new QComboBox(page), "CBMappingMode", 294, 104, 324, 22);
    for (const char* mode : kMappingModes)
        CBMappingMode->addItem(mode);
    CBMappingMode->setCurrentIndex(0);

    GroupBox1 = Place(new QGroupBox("  Procedural texture options  ", page), "GroupBox1", 196, 140, 178, 118);
    AddLabel(GroupBox1, "Scale X", 76, 20, 48);
    AddLabel(GroupBox1, "Scale Z", 126, 20, 48);
    const char* rowCaptions[kLayers] = {"1st Texture", "2nd Texture", "3rd Texture"};
    ui::TSpinEdit** scales[2][kLayers] = {{&ScX1, &ScX2, &ScX3}, {&ScZ1, &ScZ2, &ScZ3}};
    const char* scaleNames[2][kLayers] = {{"ScX1", "ScX2", "ScX3"}, {"ScZ1", "ScZ2", "ScZ3"}};
    for (int j = 0; j < kLayers; ++j) {
        AddLabel(GroupBox1, rowCaptions[j], 4, 42 + 24 * j, 72);
        for (int axis = 0; axis < 2; ++axis) {
            ui::TSpinEdit* spin =
                Place(new ui::TSpinEdit(GroupBox1), scaleNames[axis][j], 76 + 50 * axis, 38 + 24 * j, 46, 22);
            spin->SetValue(kDefaultScales[j]); // MinValue = MaxValue: no limit
            *scales[axis][j] = spin;
            connect(spin, &ui::TSpinEdit::OnChange, this,
                    [this, spin] { ui::Guard([this, spin] { ProceduralChange(spin); }); });
            connect(spin, &ui::TSpinEdit::OnExit, this,
                    [this, spin] { ui::Guard([this, spin] { ProceduralExit(spin); }); });
        }
    }

    GroupBox7 = Place(new QGroupBox("  Special modes notes  ", page), "GroupBox7", 380, 140, 238, 118);
    AddLabel(GroupBox7, "17 - 2nd layer blended 50%", 8, 22, 226);
    AddLabel(GroupBox7, "81 - shadow value increased by 50%", 8, 42, 226);
    AddLabel(GroupBox7, "208 - water", 8, 62, 226);
    CBCollideWater =
        Place(new QCheckBox("Collide with water (208)", GroupBox7), "CBCollideWater", 8, 88, 226, 20);

    ui::OnClick(Button5, [this] { LoadSurface(Button5); });
    ui::OnClick(Button15, [this] { SaveSurface(Button15); });
    connect(ListBox1, &ui::TListBox::OnClick, this,
            [this] { ui::Guard([this] { ListBox1Click(ListBox1); }); });
    // Key presses and releases alike: moving the selection with the keyboard refreshes the editors.
    new form1::EventHook(ListBox1, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ui::Guard([this] { ListBox1KeyDown(ListBox1); });
        return false;
    });
    for (QLineEdit* edit : {EditTexture1, EditTexture2, EditTexture3})
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { ui::Guard([this, edit] { EditTexturesUsed(edit); }); });
    connect(CBMappingMode, &QComboBox::currentIndexChanged, this,
            [this] { ui::Guard([this] { EditTexturesUsed(CBMappingMode); }); });
}

void TForm1::LoadSurface(QObject* Sender) {
    if (!form1::ChooseTable(*this, Sender, "Surface Properties (*.txt)|*.txt|All Files (*.*)|*.*", 2)) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    // A table that stops at a bad row has applied the rows before it: they are shown as well.
    form1::ReadThenShow([&] { vastrel::ReadSurfaceProperties(in, Model, *this); },
                        [this] { ShowSurfaceTables(); });
}

void TForm1::SaveSurface(QObject* /*Sender*/) {
    if (!form1::ChooseSaveTable(*this, "Surface Properties (*.txt)|*.txt|All Files (*.*)|*.*",
                                "SurfaceProperties.txt"))
        return;
    vastrel::WriteSurfaceProperties(SaveDialog1.FileName, Model);
}

void TForm1::GetTextures() {
    // Every texture is on material 1 now: with no material shown the list holds them all, with one shown
    // it keeps holding that material's textures. Too many names: those collected before the error.
    form1::ReadThenShow([this] { vastrel::GetTextures(Model, TexList, Materials.TexMaterial, QadHeader); },
                        [this] { ListMaterialTextures(); });
}

void TForm1::UpdateSurfacesList() {
    const int selected = ListBox1->ItemIndex();
    ListBox1->clear();
    form1::Fill(ListBox1, vastrel::SurfaceListItems(Model));
    if (selected >= 0) ListBox1->SetItemIndex(selected);
}

void TForm1::ListBox1Click(QObject* /*Sender*/) {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    const int s = i + 1;
    SurfEditReady = false;
    EditTexture1->setText(ui::ToQ(Model.SurfTex[s][1]));
    EditTexture2->setText(ui::ToQ(Model.SurfTex[s][2]));
    EditTexture3->setText(ui::ToQ(Model.SurfTex[s][3]));
    // The special modes show the item of their multiple of 16 (17 shows 16); a mode beyond the items none.
    CBMappingMode->setCurrentIndex(Model.SurfProps[s][vastrel::kMappingModeField] / kModeStep);
    // The scales in whole 1/1024 units, nearest first; showing them stores nothing.
    for (const ScaleEdit& scale : ScaleEdits(*this))
        ShowScale(*this, scale, s);
    SurfEditReady = true;
}

void TForm1::ShowSelectedSurface() {
    if (ListBox1->ItemIndex() >= 0) {
        ListBox1Click(ListBox1);
        return;
    }
    SurfEditReady = false;
    for (QLineEdit* edit : {EditTexture1, EditTexture2, EditTexture3})
        edit->clear();
    CBMappingMode->setCurrentIndex(0);
}

void TForm1::ShowSurfaceTables() {
    UpdateSurfacesList();
    ShowSelectedSurface();
    GetTextures();
}

void TForm1::ListBox1KeyDown(QObject* Sender) {
    ListBox1Click(Sender);
}

void TForm1::EditTexturesUsed(QObject* /*Sender*/) {
    if (!SurfEditReady) return;
    const int s = ListBox1->ItemIndex() + 1;
    Model.SurfTex[s][1] = ui::FromQ(EditTexture1->text());
    Model.SurfTex[s][2] = ui::FromQ(EditTexture2->text());
    Model.SurfTex[s][3] = ui::FromQ(EditTexture3->text());
    // A special mode (17, 81) shows the item of its multiple of 16 and stays until another item is chosen.
    int& mode = Model.SurfProps[s][vastrel::kMappingModeField];
    if (const int item = CBMappingMode->currentIndex(); item >= 0 && item != mode / kModeStep)
        mode = kModeStep * item;
    UpdateSurfacesList();
    GetTextures();
}

void TForm1::ProceduralChange(QObject* Sender) {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    // Only the scale that changed: the others show the surface's own values, rounded to whole units.
    for (const ScaleEdit& scale : ScaleEdits(*this))
        if (scale.edit == Sender) Model.SurfProc[i + 1][scale.entry] = scale.edit->Value() * kScaleUnit;
}

void TForm1::ProceduralExit(QObject* Sender) {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    // An emptied edit, or one that holds no number, shows the value it stored.
    for (const ScaleEdit& scale : ScaleEdits(*this))
        if (scale.edit == Sender) ShowScale(*this, scale, i + 1);
}
