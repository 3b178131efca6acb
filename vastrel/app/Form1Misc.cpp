// The tab "Miscellaneous": the level file's sixteen values, the shadow map's conversion to an image, and
// object placements made from the sticks of a LightWave model.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"
#include "auxiliary/Dedoz.h"
#include "auxiliary/LvlFile.h"
#include "auxiliary/ShadowMap.h"
#include "common/FileIO.h"
#include "ui/FloatSpinEdit.h"
#include "ui/Guard.h"
#include "ui/MemoLog.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using form1::kCurrentFolder;
using form1::Place;

// Each filter is pairs of description|pattern for OpenDialog1 and SaveDialog1: the model filter is
// used by V2S, the level filter by both LoadLVL and SaveLVL.
constexpr const char* kModelFilter = "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*";
constexpr const char* kLevelFilter = "Level Info (*.lvl)|*.lvl|All Files (*.*)|*.*";

// Fields wide enough that what they show from the first character reads as the value: texts such as
// -17.4576000 or -3.402823E38 show whole, longer ones lose only trailing zeros.
constexpr int kLevelEditWidth = 106;
// Both shadow columns and both shadow buttons use this width, so the two columns with their
// 6-pixel gap span 2 * 140 + 6 = 286, which is also the width given to Memo4.
constexpr int kShadowEditWidth = 140;
// Default width for SpinEdit; of the fields here, only SizeMultiplier uses it.
constexpr int kEditWidth = 90;
// Left edge of the shadow-map block, right of the level block and the sun's labels.
constexpr int kShadowLeft = 332;

// Places a float spin edit 23 pixels high at x, y under the given object name, then sets its
// Accuracy and Increment. The caller stores the returned pointer in its own member.
ui::TFloatSpinEdit* SpinEdit(QWidget* page, const std::string& name, int x, int y, int accuracy,
                             double increment, int width = kEditWidth) {
    auto* edit = Place(new ui::TFloatSpinEdit(page), name.c_str(), x, y, width, 23);
    edit->Accuracy = accuracy;
    edit->Increment = increment;
    return edit;
}

// The level block's controls are the file's values 1 .. 16 in order.
class LevelControls : public vastrel::LvlControls {
  public:
    // Holds a reference to the form, so it is only made as a local inside LoadLVL and SaveLVL.
    // Index n reads and writes FloatSpinEdit[n] with no offset.
    explicit LevelControls(TForm1& form) : form_(form) {}
    double Value(int index) const override { return form_.FloatSpinEdit[index]->Value(); }
    void SetValue(int index, double value) override { form_.FloatSpinEdit[index]->SetValue(value); }

  private:
    TForm1& form_;
};

// Only writes, never reads: header value index goes to FloatSpinEdit[16 + index], the fields that
// BuildMisc creates from 17 up.
class ShadowMapControls : public vastrel::ShadowMapHeaderView {
  public:
    explicit ShadowMapControls(TForm1& form) : form_(form) {}
    void SetHeaderValue(int index, double value) override {
        // For example, header index 1 lands in FloatSpinEdit[17], and index 15 lands in
        // FloatSpinEdit[31].
        form_.FloatSpinEdit[16 + index]->SetValue(value);
    }

  private:
    TForm1& form_;
};

} // namespace

void TForm1::BuildMisc() {
    QWidget* page = TabSheet9;

    // Level file: values 1 .. 8 in the first column, 9 .. 16 in the second, the sun's three with labels.
    for (int n = 1; n <= 16; ++n) {
        // Values 13 and 14 are the sun angles, with accuracy 1 and step 0.1. Every other value
        // gets accuracy 7 and step 1.
        const bool sunAngle = n == 13 || n == 14;
        // Worked example: n = 9 gives column 1, row 0, so x = 8 + 112 = 120 and y = 8. n = 16
        // gives column 1, row 7, so y = 8 + 7 * 26 = 190.
        const int column = (n - 1) / 8, row = (n - 1) % 8;
        FloatSpinEdit[n] =
            SpinEdit(page, "FloatSpinEdit" + std::to_string(n), 8 + column * (kLevelEditWidth + 6),
                     8 + row * 26, sunAngle ? 1 : 7, sunAngle ? 0.1 : 1, kLevelEditWidth);
    }
    // Only the user is kept out of value 15: LevelControls still sets and reads it like the
    // others.
    FloatSpinEdit[15]->setEnabled(false);
    const char* sunLabels[] = {"Sun heading (X)", "Sun pitch (Y)", "Sun heading (Z)"};
    // Each label sits 6 pixels right of its field's right edge and 4 pixels lower, beside fields
    // 13, 14 and 15.
    for (int i = 0; i < 3; ++i) {
        const QRect edit = FloatSpinEdit[13 + i]->geometry();
        form1::AddLabel(page, sunLabels[i], edit.right() + 6, edit.y() + 4, 96);
    }
    Button19 = Place(new QPushButton("Load LVL ...", page), "Button19", 8, 222, 90, 25);
    Button21 = Place(new QPushButton("Save LVL ...", page), "Button21", 104, 222, 90, 25);

    // Shadow map: the fifteen header values, shown only.
    for (int i = 1; i <= 15; ++i) {
        // Odd i goes to the left column and even i to the right. For example, i = 15 gives n = 31
        // in column 0, row 7.
        const int n = 16 + i, column = (i - 1) % 2, row = (i - 1) / 2;
        FloatSpinEdit[n] =
            SpinEdit(page, "FloatSpinEdit" + std::to_string(n), kShadowLeft + column * (kShadowEditWidth + 6),
                     8 + row * 26, 5, 1, kShadowEditWidth);
        // These fields are filled only by ShadowMapControls during Button2Click.
        FloatSpinEdit[n]->setEnabled(false);
    }
    Button2 =
        Place(new QPushButton("SMP > TGA ...", page), "Button2", kShadowLeft, 222, kShadowEditWidth, 25);
    Button23 = Place(new QPushButton("Generate SMP ...", page), "Button23",
                     kShadowLeft + kShadowEditWidth + 6, 222, kShadowEditWidth, 25);
    // Button23 stays disabled, and no click handler is connected to it below.
    Button23->setEnabled(false);

    // Object placements from sticks.
    Label31 = Place(new QLabel("Choose LWO file with 2 point polys. Lower point of poly - sprite basement, "
                               "(upper-lower) is height (size).",
                               page),
                    "Label31", 8, 262, 300, 44);
    Label31->setWordWrap(true);
    Button4 = Place(new QPushButton("Dedoz 2 Uvozedi ...", page), "Button4", 8, 310, 140, 25);
    RandomRotation = Place(new QCheckBox("Apply random rotation", page), "RandomRotation", 156, 311, 160, 23);
    // Accuracy 0 with step 0.01, starting at 1. Its Value is passed to StickLocations as the size
    // multiplier.
    SizeMultiplier = SpinEdit(page, "SizeMultiplier", 8, 342, 0, 0.01);
    SizeMultiplier->SetValue(1);
    Label33 = form1::AddLabel(page, "Size multiplier", 104, 346, 120);
    Label33->setObjectName("Label33");
    Memo4 = Place(new QPlainTextEdit(page), "Memo4", kShadowLeft, 256, 2 * kShadowEditWidth + 6, 140);
    Memo4->setReadOnly(true);

    // Only four buttons get handlers here; Button23 has none.
    ui::OnClick(Button19, [this] { LoadLVL(Button19); });
    ui::OnClick(Button21, [this] { SaveLVL(Button21); });
    ui::OnClick(Button2, [this] { Button2Click(Button2); });
    ui::OnClick(Button4, [this] { V2S(Button4); });
}

// Reads the whole chosen file as bytes, and ReadLvl puts its values into fields 1 .. 16 through
// LevelControls. A cancelled dialog leaves the fields unchanged.
void TForm1::LoadLVL(QObject* /*Sender*/) {
    OpenDialog1.Filter = kLevelFilter;
    OpenDialog1.InitialDir = kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    const std::string bytes = vastrel::ReadFileBytes(OpenDialog1.FileName);
    LevelControls controls(*this);
    vastrel::ReadLvl(bytes, controls);
}

void TForm1::SaveLVL(QObject* /*Sender*/) {
    SaveDialog1.Filter = kLevelFilter;
    SaveDialog1.DefaultExt = "lvl";
    SaveDialog1.InitialDir = kCurrentFolder;
    if (!SaveDialog1.Execute()) return;
    // WriteLvl builds the file's bytes from the current values of fields 1 .. 16; OutFile then
    // writes them to the chosen name.
    const LevelControls controls(*this);
    vastrel::OutFile out(SaveDialog1.FileName);
    out.Write(vastrel::WriteLvl(controls));
    out.Close();
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    OpenDialog1.Filter = "ShadowMap (*.smp)|*.smp|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = ".\\ShdwMap.smp";
    if (!OpenDialog1.Execute()) return;
    ShadowMapControls controls(*this);
    // The header's values reach fields 17 .. 31 through the controls; the ShadowMap member goes to
    // the conversion as well.
    vastrel::ConvertShadowMapFile(OpenDialog1.FileName, ShadowMap, controls);
}

void TForm1::V2S(QObject* /*Sender*/) {
    OpenDialog1.Filter = kModelFilter;
    OpenDialog1.InitialDir = kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    // Messages from reading the sticks go to Memo4.
    ui::MemoLog log(Memo4);
    // Sticks is filled before the save dialog opens, so it keeps the model's sticks even when that
    // dialog is cancelled. In that case no table is written.
    vastrel::ReadSticks(vastrel::ReadFileBytes(OpenDialog1.FileName), Sticks, log);

    SaveDialog1.Filter = "Sprites (*.txt)|*.txt|All Files (*.*)|*.*";
    SaveDialog1.DefaultExt = "txt";
    SaveDialog1.InitialDir = kCurrentFolder;
    if (!SaveDialog1.Execute()) return;
    // The output file name and the object name written into the table both come from the name
    // chosen in the save dialog.
    const vastrel::StickOutputName name = vastrel::StickLocationsName(SaveDialog1.FileName);
    const std::string table =
        vastrel::StickLocations(Sticks, name.ObjectName, RandomRotation->isChecked(), SizeMultiplier->Value(),
                                Rotations, ui::DecimalSeparator());
    vastrel::OutFile out(name.FileName);
    out.Write(table);
    out.Close();
}
