/*
 * Exercises the miscellaneous tab: the thirty-one float spin edits and their labels, saving and
 * loading a level file of sixteen floats, converting a shadow map into a TGA image while showing
 * its values, and turning a model's two-point polygons into a table of sprite locations. Each file
 * operation runs through the scripted dialogs, whose record of shown dialogs is checked for
 * filter, initial folder and default extension. A LocaleScope fixes the locale because the edits
 * and the written table format numbers by it. Short files must show "Read beyond end of file"
 * while keeping what was read before the end.
 */
#include "app/SK_VastrelForm1.h"
#include "common/PelkoUtils.h"
#include "common/SK_VastrelSupport.h"
#include "gui/LocaleScope.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/FloatSpinEdit.h"
#include "ui/MemoLog.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::LwoBuilder;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

// The text of the first label on the tab whose top lies within the edit's height and which sits to
// its right; empty if none does.
QString LabelBeside(TForm1& form, QWidget* edit) {
    for (QLabel* label : form.TabSheet9->findChildren<QLabel*>())
        if (label->y() >= edit->y() && label->y() < edit->y() + edit->height() && label->x() > edit->x())
            return label->text();
    return {};
}

TEST(MiscTab, Components) {
    TForm1 form;
    EXPECT_EQ(form.PageControl1->widget(4), form.TabSheet9);
    struct Spin {
        int n;
        int accuracy;
        double increment;
        bool enabled;
    };
    std::vector<Spin> spins;
    // Edits 1 to 16 show seven decimals, except 13 and 14 with one decimal and steps of 0.1. Only
    // 1 to 16 are enabled, 15 excepted, and 17 to 31 show five decimals.
    for (int n = 1; n <= 31; ++n) {
        const bool sun = n == 13 || n == 14;
        spins.push_back({n, n > 16 ? 5 : sun ? 1 : 7, sun ? 0.1 : 1, n != 15 && n <= 16});
    }
    for (const Spin& s : spins) {
        ui::TFloatSpinEdit* e = form.FloatSpinEdit[s.n];
        EXPECT_TRUE(form.TabSheet9->isAncestorOf(e));
        EXPECT_EQ(e->objectName(), QString("FloatSpinEdit%1").arg(s.n));
        EXPECT_EQ(e->Accuracy, s.accuracy) << s.n;
        EXPECT_EQ(e->Increment, s.increment) << s.n;
        EXPECT_EQ(e->MinValue, e->MaxValue) << s.n;
        EXPECT_EQ(e->isEnabled(), s.enabled) << s.n;
        EXPECT_EQ(e->text(), "0") << s.n;
    }
    EXPECT_EQ(LabelBeside(form, form.FloatSpinEdit[13]), "Sun heading (X)");
    EXPECT_EQ(LabelBeside(form, form.FloatSpinEdit[14]), "Sun pitch (Y)");
    // Edit 15 is labelled like the sun edits but keeps seven decimals and is disabled.
    EXPECT_EQ(LabelBeside(form, form.FloatSpinEdit[15]), "Sun heading (Z)");
    EXPECT_EQ(form.Button19->text(), "Load LVL ...");
    EXPECT_EQ(form.Button21->text(), "Save LVL ...");
    EXPECT_EQ(form.Button2->text(), "SMP > TGA ...");
    EXPECT_EQ(form.Button23->text(), "Generate SMP ...");
    EXPECT_FALSE(form.Button23->isEnabled());
    EXPECT_EQ(form.Label31->text(),
              "Choose LWO file with 2 point polys. Lower point of poly - sprite basement, "
              "(upper-lower) is height (size).");
    EXPECT_TRUE(form.Label31->wordWrap());
    EXPECT_EQ(form.Button4->text(), "Dedoz 2 Uvozedi ...");
    EXPECT_EQ(form.RandomRotation->text(), "Apply random rotation");
    EXPECT_FALSE(form.RandomRotation->isChecked());
    EXPECT_EQ(form.SizeMultiplier->text(), "1");
    EXPECT_EQ(form.SizeMultiplier->Accuracy, 0);
    EXPECT_EQ(form.SizeMultiplier->Increment, 0.01);
    EXPECT_EQ(form.SizeMultiplier->MinValue, form.SizeMultiplier->MaxValue);
    EXPECT_EQ(form.Label33->text(), "Size multiplier");
    EXPECT_TRUE(form.Memo4->toPlainText().isEmpty());
}

TEST(MiscTab, LevelFileSaveAndLoad) {
    // The C locale makes the decimal separator a point, as in the texts compared below.
    LocaleScope c(QLocale::c());
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string file = dir.File("level.lvl");
    TForm1 form;
    // Edit n is set to n, so each float in the file can be told by its position.
    for (int n = 1; n <= 16; ++n)
        form.FloatSpinEdit[n]->SetValue(n);
    form.FloatSpinEdit[13]->SetValue(270);
    form.FloatSpinEdit[14]->SetValue(30);

    ui::DialogScript::Cancel();
    form.Button21->click();
    // Answered without an extension, the save adds the default lvl.
    ui::DialogScript::Answer(dir.File("level"));
    form.Button21->click();
    const std::string bytes = ReadFile(file);
    // Sixteen 4-byte singles, one per edit, with edit n at offset 4(n-1).
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes.substr(0, 4), vastrel::SingleToBytes(1));
    // Offsets 52 to 59 are edits 14 and 15; they hold 0.5 and -1, not the 30 and 15 set, so the
    // save converts these values and the load turns them back, with 15 coming back as -90.
    EXPECT_EQ(bytes.substr(52, 8), vastrel::SingleToBytes(0.5) + vastrel::SingleToBytes(-1));
    EXPECT_EQ(bytes.substr(60), vastrel::SingleToBytes(16));

    for (int n = 1; n <= 16; ++n)
        form.FloatSpinEdit[n]->setText("0");
    ui::DialogScript::Cancel();
    form.Button19->click();
    EXPECT_EQ(form.FloatSpinEdit[1]->text(), "0");
    ui::DialogScript::Answer(file);
    form.Button19->click();
    // Loaded values show with the edit's accuracy: seven decimals for most, one for edits 13 and
    // 14.
    EXPECT_EQ(form.FloatSpinEdit[1]->text(), "1.0000000");
    EXPECT_EQ(form.FloatSpinEdit[13]->text(), "270.0");
    EXPECT_EQ(form.FloatSpinEdit[14]->text(), "30.0");
    EXPECT_EQ(form.FloatSpinEdit[15]->text(), "-90.0000000");
    EXPECT_EQ(form.FloatSpinEdit[16]->text(), "16.0000000");
    EXPECT_TRUE(boxes.Boxes().empty());

    const auto& shown = ui::DialogScript::Shown();
    // Four dialogs: a cancelled and a completed save, then a cancelled and a completed load.
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& d : shown) {
        EXPECT_EQ(d.Filter, "Level Info (*.lvl)|*.lvl|All Files (*.*)|*.*");
        EXPECT_EQ(d.InitialDir, ".\\");
    }
    EXPECT_TRUE(shown[0].save);
    EXPECT_EQ(shown[0].DefaultExt, "lvl");
    EXPECT_FALSE(shown[2].save);

    // A short file ends the load; the values before the end stay.
    WriteFile(file, bytes.substr(0, 10));
    form.FloatSpinEdit[2]->setText("5");
    form.FloatSpinEdit[3]->setText("5");
    ui::DialogScript::Answer(file);
    form.Button19->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, "Read beyond end of file");
    EXPECT_EQ(form.FloatSpinEdit[2]->text(), "2.0000000");
    EXPECT_EQ(form.FloatSpinEdit[3]->text(), "5");
}

TEST(MiscTab, ShadowMapToTga) {
    LocaleScope c(QLocale::c());
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    // Width 2 and height 1 as 4-byte integers, then seventeen singles: 0.25 to 3.75 in steps of
    // 0.25, then 0 and 0.5.
    std::string smp = vastrel::IntToBytes(2, 4) + vastrel::IntToBytes(1, 4);
    for (int i = 1; i <= 15; ++i)
        smp += vastrel::SingleToBytes(i / 4.0);
    smp += vastrel::SingleToBytes(0) + vastrel::SingleToBytes(0.5);
    WriteFile(dir.File("ShdwMap.smp"), smp);
    TForm1 form;
    // Grid values set apart from the map's size, to see that the conversion leaves them alone.
    form.Grid.GridX = 7;
    form.Grid.GridZ = 9;

    ui::DialogScript::Cancel();
    form.Button2->click();
    EXPECT_EQ(form.FloatSpinEdit[17]->text(), "0");
    ui::DialogScript::Answer(dir.File("ShdwMap.smp"));
    form.Button2->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    // The image is written beside the map with the tga extension.
    const std::string tga = ReadFile(dir.File("ShdwMap.tga"));
    ASSERT_EQ(tga.size(), 24u);
    EXPECT_EQ(tga.substr(12, 6), std::string("\x02\0\x01\0\x18\0", 6));
    EXPECT_EQ(tga.substr(18), std::string("\0\0\0\0\x7F\0", 6));
    // Edits 17 to 31 show the first fifteen values with five decimals: the first, 0.25, in edit 17
    // and the fifteenth, 3.75, in edit 31.
    EXPECT_EQ(form.FloatSpinEdit[17]->text(), "0.25000");
    EXPECT_EQ(form.FloatSpinEdit[31]->text(), "3.75000");
    EXPECT_EQ(form.ShadowMap.MapWidth, 2);
    EXPECT_EQ(form.ShadowMap.MapHeight, 1);
    EXPECT_EQ(form.Grid.GridX, 7); // the scenery's grid is not the map's
    EXPECT_EQ(form.Grid.GridZ, 9);
    const auto& shown = ui::DialogScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Filter, "ShadowMap (*.smp)|*.smp|All Files (*.*)|*.*");
    EXPECT_EQ(shown[1].InitialDir, ".\\ShdwMap.smp");
}

TEST(MiscTab, SticksToObjectLocations) {
    // The German locale writes a comma as the decimal separator, as 1,25 in the table shows.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string model = dir.File("sticks.lwo");
    // Three points and three two-point polygons: 0-1 and 2-0 both have point 0, at y 0, as the
    // lower point, and 1-2 has point 2, at y 1.
    WriteFile(model, LwoBuilder()
                         .Tags({"Default"})
                         .Pnts({{1.25f, 0, 0}, {1.25f, 2, 0}, {0, 1, 0}})
                         .Pols({{{0, 1}}, {{2, 0}}, {{1, 2}}})
                         .Bytes());
    TForm1 form;
    form.RandomRotation->setChecked(true);
    form.SizeMultiplier->setText("2");

    // The first run opens the model but cancels the save, so only the log grows; the second saves
    // as trees, which gains .txt.
    ui::DialogScript::Answer(model);
    ui::DialogScript::Cancel(); // no save: the log stays, nothing is written
    form.Button4->click();
    ui::DialogScript::Answer(model);
    ui::DialogScript::Answer(dir.File("trees"));
    form.Button4->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    const Lines run = {"LWO file accepted", "TAGS chunk skipped", "Reading points ...",
                       "Reading polygons ...", "LWO file closed"};
    Lines twice = run;
    twice.insert(twice.end(), run.begin(), run.end());
    EXPECT_EQ(ui::MemoLines(form.Memo4), twice);
    // Each row holds the save name, the lower point's x, y and z, one more value, and last the
    // height times the size multiplier 2: (2-0)*2 = 4, (1-0)*2 = 2, (2-1)*2 = 2.
    EXPECT_EQ(ReadFile(dir.File("trees.txt")), vastrel::ObjLocHeader + "\r\n"
                                                                       "trees\t1,25\t0\t0\t0\t4\r\n"
                                                                       "trees\t1,25\t0\t0\t11\t2\r\n"
                                                                       "trees\t0\t1\t0\t309\t2\r\n");
    EXPECT_EQ(form.Model.PointsPerLayer[0], 0); // the model store is not touched

    const auto& shown = ui::DialogScript::Shown();
    // Four dialogs: an open and a cancelled save, then an open and a save.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].Filter, "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*");
    EXPECT_EQ(shown[0].InitialDir, ".\\");
    EXPECT_EQ(shown[3].Filter, "Sprites (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(shown[3].DefaultExt, "txt");
    EXPECT_EQ(shown[3].InitialDir, ".\\");

    // A file shorter than its sizes: the lines so far stay, the cut chunk's own line among them, the error
    // is shown, nothing is written.
    WriteFile(model, LwoBuilder().Tags({"Default"}).Bytes().substr(0, 20));
    ui::DialogScript::Answer(model);
    form.Button4->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Read beyond end of file");
    const std::vector<std::string> lines = ui::MemoLines(form.Memo4);
    ASSERT_GE(lines.size(), 2u);
    // The lines before the error belong to the new run; the earlier runs' lines stay above them in
    // the log.
    EXPECT_EQ(lines[lines.size() - 2], "LWO file accepted");
    EXPECT_EQ(lines.back(), "TAGS chunk skipped");
}

} // namespace
