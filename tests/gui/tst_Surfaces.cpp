/*
 * Drives the main form's surfaces page through Qt Test and GoogleTest. LoadModel fills the form's
 * Model tables as the loader would and then builds the surface and texture lists, so most tests
 * start from known surfaces without reading a model file; the last test loads real LWO files
 * through the real file dialog. Selecting a surface in ListBox1 copies its textures, mapping mode
 * and procedural scales into the editors. Edits in those editors write back into Model.SurfTex,
 * SurfProps and SurfProc for the selected surface only, and rebuild the texture list and
 * materials. Surface Properties tables are loaded and saved through Button5 and Button15, or
 * through the batch settings.
 */
#include "app/SK_VastrelForm1.h"
#include "common/SK_VastrelSupport.h"
#include "gui/ListItems.h"
#include "gui/RealFileDialog.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Only direct child labels are taken, so a page's labels exclude those inside its group boxes.
QStringList LabelTexts(const QWidget* parent) {
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}

// A model as the loader leaves it: the surfaces with their first textures, the defaults, both lists.
void LoadModel(TForm1& form, const std::vector<std::array<std::string, 4>>& surfaces) {
    // Surfaces are indexed from 1, so row s-1 of the argument fills surface s; each row is the
    // name followed by the three texture names.
    vastrel::ModelStore& m = form.Model;
    m.SurfaceCount = static_cast<int>(surfaces.size());
    m.SurfName.SetLength(surfaces.size() + 2);
    for (int s = 1; s <= m.SurfaceCount; ++s) {
        const auto& row = surfaces[static_cast<std::size_t>(s - 1)];
        m.SurfName[s] = row[0];
        for (int j = 1; j <= 3; ++j)
            m.SurfTex[s][j] = row[static_cast<std::size_t>(j)];
    }
    // Defaults are set before the list is built, so every surface's row shows its default mode,
    // 32, as in "Kerb [32]".
    vastrel::SetSurfaceDefaults(m);
    form.UpdateSurfacesList();
    // GetTextures builds ListBox2 from the surfaces' textures, each name once, in order of first
    // use.
    form.GetTextures();
}

void ClickSurface(TForm1& form, int row) {
    ClickRow(form.ListBox1, row);
}

// Checks the page's widgets, captions, mapping-mode items and spin defaults before any model is
// loaded.
TEST(SurfacesTab, Components) {
    TForm1 form;
    EXPECT_EQ(form.PageControl2->widget(1), form.TabSheet11);
    EXPECT_EQ(form.PageControl2->tabText(1), "2. Edit Surfaces");
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.Label42, form.ListBox1, form.EditTexture1, form.EditTexture2, form.EditTexture3,
             form.CBMappingMode, form.GroupBox1, form.ScX1, form.ScZ3, form.GroupBox7, form.CBCollideWater,
             form.Button5, form.Button15})
        EXPECT_TRUE(form.TabSheet11->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_EQ(form.Label42->text(), "Surface name [mode]");
    // Labels inside GroupBox1 and GroupBox7 are checked separately, since LabelTexts takes direct
    // children only.
    EXPECT_EQ(LabelTexts(form.TabSheet11), QStringList({"Surface name [mode]", "1st texture", "2nd texture",
                                                        "3rd texture", "Mapping mode"}));
    for (QLineEdit* e : {form.EditTexture1, form.EditTexture2, form.EditTexture3})
        EXPECT_EQ(e->text(), "");
    ASSERT_EQ(form.CBMappingMode->count(), 16);
    EXPECT_EQ(form.CBMappingMode->currentIndex(), 0);
    EXPECT_EQ(form.CBMappingMode->itemText(0),
              "0 - Proc_1, ontop masked (1&2) Proc_2, ontop masked (3) Proc_3");
    EXPECT_EQ(form.CBMappingMode->itemText(6),
              "96 - UV_1, ontop masked (2) UV_2, masked (1&not2) has backlit");
    EXPECT_EQ(form.CBMappingMode->itemText(13), "208 - Proc, uses water effect");
    EXPECT_EQ(form.CBMappingMode->itemText(15), "240 - UV_1, masked (1) transparency (Z-buffer OFF)");
    // Item i starts with mode 16·i; for example, item 13 is 208, and a stored mode shows as item
    // mode/16.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(form.CBMappingMode->itemText(i).startsWith(QString::number(16 * i) + " - "));

    EXPECT_EQ(form.GroupBox1->title(), "  Procedural texture options  ");
    EXPECT_EQ(LabelTexts(form.GroupBox1),
              QStringList({"Scale X", "Scale Z", "1st Texture", "2nd Texture", "3rd Texture"}));
    const ui::TSpinEdit* spins[] = {form.ScX1, form.ScZ1, form.ScX2, form.ScZ2, form.ScX3, form.ScZ3};
    const int values[] = {50, 50, 120, 120, 40, 40};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(spins[i]->Value(), values[i]);
        EXPECT_EQ(spins[i]->MinValue, spins[i]->MaxValue); // no limit
    }
    EXPECT_EQ(form.GroupBox7->title(), "  Special modes notes  ");
    EXPECT_EQ(LabelTexts(form.GroupBox7), QStringList({"17 - 2nd layer blended 50%",
                                                       "81 - shadow value increased by 50%", "208 - water"}));
    EXPECT_EQ(form.CBCollideWater->text(), "Collide with water (208)");
    EXPECT_FALSE(form.CBCollideWater->isChecked());
    EXPECT_EQ(form.Button5->text(), "Load Surface Properties ...");
    EXPECT_EQ(form.Button15->text(), "Save Surface Properties ...");
    // SurfEditReady stays false until a surface is selected.
    EXPECT_FALSE(form.SurfEditReady);
}

// Selecting surfaces shows their values in the editors without writing them back, so the tables
// and materials are unchanged; saving writes the loaded rows out again.
TEST(SurfacesTab, SelectingShowsWithoutWritingBack) {
    ui::DialogScript::Reset();
    TempDir dir;
    const std::string table = dir.File("s.txt");
    // Each row holds the name, three textures and the mode, separated by tabs; Kerb has no row and
    // keeps its defaults.
    WriteFile(table, "Road\ta\tb\t\t17\r\nWater\tc\t\t\t208");
    TForm1 form;
    LoadModel(form, {{"Road", "x", "", ""}, {"Water", "", "", ""}, {"Kerb", "", "", ""}});
    ui::DialogScript::Answer(table);
    form.Button5->click();
    EXPECT_EQ(Items(form.ListBox1), QStringList({"Road [17]", "Water [208]", "Kerb [32]"}));
    // A marker value: if selecting rebuilt the materials, this entry would be reset.
    form.Materials.TexMaterial[1] = 4;

    ClickSurface(form, 0);
    EXPECT_TRUE(form.SurfEditReady);
    EXPECT_EQ(form.EditTexture1->text(), "a");
    EXPECT_EQ(form.EditTexture2->text(), "b");
    EXPECT_EQ(form.EditTexture3->text(), "");
    EXPECT_EQ(form.CBMappingMode->currentIndex(), 1); // 17 shows the item of 16
    ClickSurface(form, 1);
    EXPECT_EQ(form.EditTexture1->text(), "c");
    // 208 / 16 = 13.
    EXPECT_EQ(form.CBMappingMode->currentIndex(), 13);
    ClickSurface(form, 0);
    // After three surfaces have been shown, the loaded mode 17 is still stored, although the combo
    // box shows the item of 16.
    EXPECT_EQ(form.Model.SurfProps[1][4], 17);
    EXPECT_EQ(form.Model.SurfTex[2][1], "c");
    EXPECT_EQ(form.Materials.TexMaterial[1], 4); // no rebuild of the texture list

    ui::DialogScript::Answer(table);
    form.Button15->click();
    const auto& shown = ui::DialogScript::Shown().back();
    EXPECT_EQ(shown.Filter, "Surface Properties (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(shown.DefaultExt, "txt");
    EXPECT_EQ(shown.InitialDir, ".\\");
    EXPECT_EQ(shown.FileName, "SurfaceProperties.txt");
    const std::string rows = "Road\ta\tb\t\t17\r\nWater\tc\t\t\t208\r\nKerb\t\t\t\t32\r\n";
    // The file starts with SurfHeader and holds one row per surface in list order with CRLF line
    // ends; Kerb's row has empty textures and its default 32.
    EXPECT_EQ(ReadFile(table), vastrel::SurfHeader + "\r\n" + rows);

    // The keyboard moves the selection and the editors follow.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.ListBox1, &press);
    QApplication::sendEvent(form.ListBox1, &release);
    EXPECT_EQ(form.ListBox1->ItemIndex(), 1);
    EXPECT_EQ(form.EditTexture1->text(), "c");
    EXPECT_EQ(form.Model.SurfProps[2][4], 208);
}

// Texture and mapping-mode edits store into the selected surface and rebuild the surface list, the
// texture list, the other surfaces' texture positions and the materials.
TEST(SurfacesTab, EditsRebuildTexturesAndMaterials) {
    TForm1 form;
    // Textures a, b (Road) and b, c (Grass) give a list of three distinct names in order of first
    // use.
    LoadModel(form, {{"Road", "a", "b", ""}, {"Grass", "b", "c", ""}});
    EXPECT_EQ(Items(form.ListBox2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(form.QadHeader.TexCount(), 3);
    form.Model.SurfProps[1][4] = 17;
    // A marker in every entry, including those past the entries the rebuild resets.
    form.Materials.TexMaterial.Fill(3);

    ClickSurface(form, 0);
    // setText fires the edit handler, which stores the texture and rebuilds the lists.
    form.EditTexture3->setText("d");
    EXPECT_EQ(form.Model.SurfTex[1][3], "d");
    EXPECT_EQ(form.Model.SurfProps[1][4], 17); // a texture edit keeps the special mode
    EXPECT_EQ(Items(form.ListBox1), QStringList({"Road [17]", "Grass [32]"}));
    EXPECT_EQ(form.ListBox1->ItemIndex(), 0);
    // d is Road's third texture, so it comes before Grass's c.
    EXPECT_EQ(Items(form.ListBox2), QStringList({"a", "b", "d", "c"}));
    EXPECT_EQ(form.QadHeader.TexCount(), 4);
    // Grass's textures b and c move to positions 1 and 3 of the rebuilt list, counted from zero.
    EXPECT_EQ((std::array<int, 3>{form.Model.SurfProps[2][1], form.Model.SurfProps[2][2],
                                  form.Model.SurfProps[2][3]}),
              (std::array<int, 3>{1, 3, 0}));
    // One material per texture is reset to 1; entry 5, past the four textures, keeps the marker 3.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(form.Materials.TexMaterial[i], 1);
    EXPECT_EQ(form.Materials.TexMaterial[5], 3);

    // Refilled so the next check shows that the mode change rebuilt the materials again.
    form.Materials.TexMaterial.Fill(3);
    ClickSurface(form, 1);
    form.CBMappingMode->setCurrentIndex(13);
    EXPECT_EQ(form.Model.SurfProps[2][4], 208);
    EXPECT_EQ(Items(form.ListBox1), QStringList({"Road [17]", "Grass [208]"}));
    EXPECT_EQ(form.Materials.TexMaterial[1], 1);

    // Choosing an item replaces the special mode, also with the item that showed it.
    ClickSurface(form, 0);
    // Going through item 5 first makes the switch to item 1 a real index change, because item 1
    // was already current for mode 17; choosing it now stores 16 in place of 17.
    form.CBMappingMode->setCurrentIndex(5);
    form.CBMappingMode->setCurrentIndex(1);
    EXPECT_EQ(form.Model.SurfProps[1][4], 16);
}

// The six procedural-scale spins show and store values of the selected surface only, each tied to
// one entry of that surface's 24 procedural values.
TEST(SurfacesTab, ProceduralScalesShowTheSelectedSurface) {
    TForm1 form;
    LoadModel(form, {{"Road", "", "", ""}, {"Grass", "", "", ""}});
    const auto defaults = form.Model.SurfProc[1];
    // ListBox1 has no selection yet, so the spin change must not reach any surface.
    form.ScX1->SetValue(1024); // nothing selected: nothing stored
    EXPECT_EQ(form.Model.SurfProc[1][0], defaults[0]);

    // The defaults in whole 1/1024 units (3.125, 150, 2.5: nearest, ties to even); showing stores nothing.
    ClickSurface(form, 0);
    const ui::TSpinEdit* spins[] = {form.ScX1, form.ScZ1, form.ScX2, form.ScZ2, form.ScX3, form.ScZ3};
    const int shown[] = {3, 3, 150, 150, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(spins[i]->Value(), shown[i]) << i;
    for (int j = 0; j < 24; ++j)
        EXPECT_EQ(form.Model.SurfProc[1][j], defaults[j]) << j;

    // A change stores that scale only.
    form.ScZ2->SetValue(2048);
    for (int j = 0; j < 24; ++j)
        EXPECT_DOUBLE_EQ(form.Model.SurfProc[1][j], j == 14 ? 2.0 : defaults[j]) << j;

    // Another surface shows its own scales; a change there leaves the others as they were.
    ClickSurface(form, 1);
    EXPECT_EQ(form.ScZ2->Value(), 150);
    // ScX3 maps to entry 16, and -512 is stored as -0.5, on surface 2 only.
    form.ScX3->SetValue(-512);
    for (int j = 0; j < 24; ++j)
        EXPECT_DOUBLE_EQ(form.Model.SurfProc[2][j], j == 16 ? -0.5 : defaults[j]) << j;
    ClickSurface(form, 0);
    // Surface 1 shows the value it was given, 2048, and its untouched ScX3 default, 2.
    EXPECT_EQ(form.ScZ2->Value(), 2048);
    EXPECT_EQ(form.ScX3->Value(), 2);

    // An emptied scale stores 0 and shows it once the focus leaves.
    Reveal(form.ScX2);
    QTest::mouseClick(form.ScX2->Edit(), Qt::LeftButton);
    // Select-all followed by Backspace empties the editor; ScX2 maps to entry 8.
    QTest::keyClick(form.ScX2->Edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.ScX2->Edit(), Qt::Key_Backspace);
    EXPECT_EQ(form.Model.SurfProc[1][8], 0.0);
    // Moving the focus to ScZ3 makes ScX2 replace its empty text with 0.
    QTest::mouseClick(form.ScZ3->Edit(), Qt::LeftButton);
    EXPECT_EQ(form.ScX2->Text(), "0");
}

// TabInto gives ListBox1 a current row but no selection, so spin changes store nothing and a table
// load leaves no selection; a key press then selects and shows.
TEST(SurfacesTab, TheFocusItemIsNoSelectedSurface) {
    ui::DialogScript::Reset();
    TempDir dir;
    const std::string table = dir.File("s.txt");
    WriteFile(table, "Road\ta\t\t\t48\r\n");
    TForm1 form;
    LoadModel(form, {{"Road", "", "", ""}, {"Grass", "", "", ""}});
    const auto defaults = form.Model.SurfProc[1];

    TabInto(form.ListBox1);
    ASSERT_EQ(form.ListBox1->currentRow(), 0);
    form.ScX1->SetValue(1024);
    for (int j = 0; j < 24; ++j)
        EXPECT_EQ(form.Model.SurfProc[1][j], defaults[j]) << j;
    ui::DialogScript::Answer(table);
    form.Button5->click();
    EXPECT_EQ(form.ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(form.ListBox1->selectedItems().isEmpty());

    // A key selects and shows; what is typed then is stored.
    QTest::keyClick(form.ListBox1, Qt::Key_Home);
    EXPECT_EQ(form.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(form.EditTexture1->text(), "a");
    // Mode 48 shows item 48 / 16 = 3.
    EXPECT_EQ(form.CBMappingMode->currentIndex(), 3);
    QTest::keyClicks(form.EditTexture2, "kerb");
    EXPECT_EQ(form.Model.SurfTex[1][2], "kerb");
    // Grass has no textures, so the list holds Road's a and the new kerb.
    EXPECT_EQ(Items(form.ListBox2), QStringList({"a", "kerb"}));
}

// A cancelled load changes nothing. A failing row keeps the rows applied before it, and the batch
// path loads a named file without a dialog.
TEST(SurfacesTab, LoadFailuresAndBatch) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string table = dir.File("s.txt");
    TForm1 form;
    LoadModel(form, {{"Road", "a", "", ""}, {"Grass", "g", "", ""}});

    // A cancelled dialog loads nothing; Grass's first texture keeps position 1, g coming after a.
    ui::DialogScript::Cancel();
    form.Button5->click();
    EXPECT_EQ(form.Model.SurfProps[2][1], 1);

    // A bad row stops the load: the rows before it stay, and the lists and positions show them.
    WriteFile(table, "//c\r\nRoad\tnew\t\t\t48\r\nGrass\tx\r\n");
    ui::DialogScript::Answer(table);
    form.Button5->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter,
              "Surface Properties (*.txt)|*.txt|All Files (*.*)|*.*");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Major Error");
    // The expected text comes from MajorErrorText, so the check follows that function's wording.
    EXPECT_EQ(boxes.Boxes()[0].text, vastrel::MajorErrorText(10, 3));
    EXPECT_EQ(form.Model.SurfTex[1][1], "new");
    // The comment row is skipped and Road's row is applied in full before Grass's short row stops
    // the load.
    EXPECT_EQ(form.Model.SurfProps[1][4], 48);
    EXPECT_EQ(form.Model.SurfProps[2][1], 1);
    EXPECT_EQ(Items(form.ListBox1), QStringList({"Road [48]", "Grass [32]"}));
    EXPECT_EQ(Items(form.ListBox2), QStringList({"new", "g"}));

    // The four text fields are read, but the mode does not parse, which raises the framework's
    // conversion box.
    WriteFile(table, "Road\ta\tb\tc\tx\r\n");
    ui::DialogScript::Answer(table);
    form.Button5->click();
    EXPECT_EQ(boxes.Boxes().back().caption, "V5");
    EXPECT_EQ(boxes.Boxes().back().text, "'x' is not a valid integer value");

    // The batch names the file; no dialog opens.
    WriteFile(table, "Grass\tturf\t\t\t64\r\n");
    // The batch path is BatchDir plus BatchFile[2]; LoadSurface with ExecBatch reads it without a
    // dialog and records it in OpenDialog1.FileName.
    form.BatchDir = dir.Path() + "/";
    form.BatchFile[2] = "s.txt";
    const std::size_t openings = ui::DialogScript::Shown().size();
    form.LoadSurface(form.ExecBatch);
    EXPECT_EQ(ui::DialogScript::Shown().size(), openings);
    EXPECT_EQ(form.OpenDialog1.FileName, table);
    EXPECT_EQ(Items(form.ListBox1), QStringList({"Road [48]", "Grass [64]"}));
    // Road's textures a, b, c from the row that failed on its mode were kept, and Road's mode
    // stays 48; Grass's turf is added after them.
    EXPECT_EQ(Items(form.ListBox2), QStringList({"a", "b", "c", "turf"}));
    // turf is at position 3, counted from zero.
    EXPECT_EQ(form.Model.SurfProps[2][1], 3);
}

// A one-layer model whose surfaces take their first textures from clips.
std::string TwoSurfaceModel(const std::string& first, const std::string& second, const std::string& image) {
    // Surface tags first and second, and clip 1 pointing at Textures/<image>.tga; two triangles,
    // each tagged with one surface.
    testing_support::LwoBuilder b;
    b.Tags({first, second}).Clip(1, "Textures/" + image + ".tga").Layr();
    b.Pnts({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    b.Pols({{{0, 1, 2}}, {{1, 3, 2}}}).Ptag({{0, 0}, {1, 1}});
    // Only the second surface refers to clip 1, so only it gets the image name as its first
    // texture, such as Meadow in the second model.
    b.Surf(first).Surf(second, {1});
    return b.Bytes();
}

// The row of a surface in a Surface Properties file, without its line end.
std::string RowOf(const std::string& file, const std::string& name) {
    // Returns the first line that starts with the name and a tab. getline splits at \n, so the
    // character removed is the \r of the CRLF end; "(none)" is returned when no row matches.
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + "\t", 0) == 0) return line.substr(0, line.size() - 1);
    return "(none)";
}

// After any load the editors show the selected surface as the tables now hold it, so typing one character
// changes that character only: the saved row keeps every loaded value.
TEST(SurfacesTab, EditsAfterALoadChangeOnlyWhatWasTyped) {
    struct Case {
        const char* what;
        std::string table;     // a Surface Properties file to load; empty: a second model through the batch
        QStringList textures;  // what the three editors show after the load
        int item;              // the mapping mode's item
        std::string saved;     // the Grass row saved after typing X at the end of the third texture
    };
    // Every case starts from Grass with mode 80 (item 5) and GrassDetail as its second texture, so
    // an editor left stale would carry those values into the saved row.
    const Case cases[] = {
        {"table", "Grass\tG1\tG2\tG3\t16\r\n", {"G1", "G2", "G3"}, 1, "Grass\tG1\tG2\tG3X\t16"},
        {"special mode", "Grass\tG1\t\t\t81\r\n", {"G1", "", ""}, 5, "Grass\tG1\t\tX\t81"},
        {"bad row after it", "Grass\tG1\tG2\tG3\t16\r\nRoad\r\n", {"G1", "G2", "G3"}, 1,
         "Grass\tG1\tG2\tG3X\t16"},
        {"second model", "", {"Meadow", "", ""}, 2, "Grass\tMeadow\t\tX\t32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MessageRecorder boxes;
        TempDir dir;
        // Runs in the temporary folder, so the dialog driver can type bare file names; the
        // Cyrillic names put non-ASCII paths through the dialog.
        CurrentFolder here(dir.Path());
        WriteFile(dir.File("трасса.lwo"), TwoSurfaceModel("Road", "Grass", "Asphalt"));
        WriteFile(dir.File("first.txt"), "Grass\tGrass\tGrassDetail\t\t80\r\n");
        WriteFile(dir.File("поверхности.txt"), c.table);
        WriteFile(dir.File("second.lwo"), TwoSurfaceModel("Kerb", "Grass", "Meadow"));
        TForm1 form;
        // The real file dialog is driven by typed names, so the loads go through BLoadLWO and
        // Button5 as a user's would.
        FileDialogDriver driver;
        driver.Type("трасса.lwo");
        QTest::mouseClick(form.BLoadLWO, Qt::LeftButton);
        driver.Type("first.txt");
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        // The table's Grass row sets mode 80, and Road keeps its default 32.
        ASSERT_EQ(Items(form.ListBox1), QStringList({"Road [32]", "Grass [80]"}));
        ClickSurface(form, 1);
        ASSERT_EQ(form.EditTexture2->text(), "GrassDetail");
        // 80 / 16 = 5.
        ASSERT_EQ(form.CBMappingMode->currentIndex(), 5);

        if (c.table.empty()) {
            form.BatchDir = dir.Path() + "/";
            form.BatchFile[1] = "second.lwo";
            // The second model is loaded through the batch, from BatchDir plus BatchFile[1],
            // without a dialog; its Grass takes its first texture from the model's clip.
            form.LoadLWO(form.ExecBatch);
        } else {
            driver.Type("поверхности.txt");
            QTest::mouseClick(form.Button5, Qt::LeftButton);
        }
        // The selection survives the load, and the editors are refreshed from the tables.
        EXPECT_EQ(form.ListBox1->ItemIndex(), 1);
        EXPECT_EQ((QStringList{form.EditTexture1->text(), form.EditTexture2->text(), form.EditTexture3->text()}),
                  c.textures);
        EXPECT_EQ(form.CBMappingMode->currentIndex(), c.item);

        Reveal(form.EditTexture3);
        QTest::mouseClick(form.EditTexture3, Qt::LeftButton);
        // End moves the cursor so X is appended to the third texture.
        QTest::keyClick(form.EditTexture3, Qt::Key_End);
        QTest::keyClicks(form.EditTexture3, "X");
        driver.Type("сохранено.txt");
        QTest::mouseClick(form.Button15, Qt::LeftButton);
        EXPECT_EQ(RowOf(ReadFile(dir.File("сохранено.txt")), "Grass"), c.saved);
        // Only the case with a short Road row raises a box.
        EXPECT_EQ(boxes.Boxes().size(), c.what == std::string("bad row after it") ? 1u : 0u);
    }
}

} // namespace
