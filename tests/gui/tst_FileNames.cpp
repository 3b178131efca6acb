// File names outside ASCII, from the dialogs and edits of the window to the files the core opens and back.
// A name's bytes are its UTF-8 text; every test checks the exact bytes on disk.
#include "app/SK_VastrelForm1.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"
#include "gui/RealFileDialog.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "support/RouteStrips.h"
#include "ui/FloatSpinEdit.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

// The names of the files in a folder, as bytes.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    // filename().string() gives the name's own bytes, and the set makes the comparison independent
    // of the order entries are listed in.
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// An explicit length keeps every byte of the UTF-8 name, and widget texts are compared against the
// same decoding.
QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The driver answers four dialogs in turn: two saves under new names through Button21, a load
// through Button19, and a save over the first name, which also asks to overwrite.
TEST(FileNames, LevelFilesLoadAndSaveUnderTheirOwnNames) {
    ui::MessageRecorder boxes;
    TempDir dir;
    // The names typed into the dialogs are relative, and the files appear in the temporary folder,
    // as Names shows.
    CurrentFolder here(dir.Path());
    TForm1 form;
    // A value of 1 here makes the first four bytes of each saved level equal to the single 1.
    form.FloatSpinEdit[1]->SetValue(1);
    FileDialogDriver driver;

    driver.Type("трасса.lvl");
    QTest::mouseClick(form.Button21, Qt::LeftButton);
    driver.Type("дорога.lvl"); // as many letters: another file
    QTest::mouseClick(form.Button21, Qt::LeftButton);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"трасса.lvl", "дорога.lvl"}));
    const std::string level = ReadFile(dir.File("трасса.lvl"));
    // A saved level is 64 bytes and opens with the single from FloatSpinEdit[1].
    ASSERT_EQ(level.size(), 64u);
    EXPECT_EQ(level.substr(0, 4), vastrel::SingleToBytes(1));

    // A third level is made from the saved one with its first single replaced by 2, so loading it
    // shows up as the value 2.
    WriteFile(dir.File("été.lvl"), vastrel::SingleToBytes(2) + level.substr(4));
    driver.Type("été.lvl");
    QTest::mouseClick(form.Button19, Qt::LeftButton);
    EXPECT_EQ(form.FloatSpinEdit[1]->Value(), 2);

    // Saving over a file asks about that file and writes it.
    driver.Type("трасса.lvl");
    // After the load the field holds 2, so overwriting the first name puts 2 into its first four
    // bytes and adds no new file.
    QTest::mouseClick(form.Button21, Qt::LeftButton);
    EXPECT_EQ(ReadFile(dir.File("трасса.lvl")).substr(0, 4), vastrel::SingleToBytes(2));
    EXPECT_EQ(Names(dir.Path()).size(), 3u);
    ASSERT_EQ(driver.Seen().size(), 4u);
    // The trailing space checks that the question opens with the whole file name followed by a
    // space.
    EXPECT_TRUE(driver.Seen()[3].question.startsWith("трасса.lvl "))
        << driver.Seen()[3].question.toStdString();
    // Google Test evaluates the streamed message only when the check fails, so Boxes()[0] is read
    // only when a box was shown.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

// A one-triangle model of one surface, across two blocks.
std::string Triangle() {
    testing_support::LwoBuilder b;
    b.Tags({"Road"})
        .Layr()
        .Pnts({{-102.4f, 0, -51.2f}, {102.4f, 0, -51.2f}, {0, 0, 51.2f}})
        .Pols({{{0, 1, 2}}})
        .Ptag({{0, 0}});
    b.Surf("Road");
    return b.Bytes();
}

// The folder name has a space and non-ASCII letters. Loading a model from it must fill EditPath
// with that folder and a slash, and EditName with the name without .lwo.
TEST(FileNames, ModelFolderAndNameCarryOverToTheSceneryFiles) {
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string folder = dir.File("модели été");
    fs::create_directory(folder);
    WriteFile(folder + "/трасса.lwo", Triangle());
    CurrentFolder here(dir.Path());
    TForm1 form;
    FileDialogDriver driver;
    driver.Type(Q(folder + "/трасса.lwo"));
    QTest::mouseClick(form.BLoadLWO, Qt::LeftButton);
    EXPECT_EQ(form.EditPath->text(), Q(folder + "/"));
    EXPECT_EQ(form.EditName->text(), "трасса");

    form.EditName->setText("сцена");
    // The name is changed before Button11 runs, so the three scenery files must take the edited
    // name and be written into EditPath.
    QTest::mouseClick(form.Button11, Qt::LeftButton);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_EQ(Names(folder), (std::set<std::string>{"трасса.lwo", "сцена.idx", "сцена.vtx", "сцена.qad"}));
}

TEST(FileNames, BatchListsHoldTheBytesOfTheirNames) {
    ui::MessageRecorder boxes;
    TempDir dir;
    CurrentFolder here(dir.Path());
    const std::string d = dir.Path() + "/";
    const char* const inputs[] = {"модель.lwo", "материалы.txt", "мир.txt", "мел.txt", "мост.txt", "мох.txt"};
    for (const char* input : inputs)
        WriteFile(d + input, "");
    TForm1 form;
    // The seventh entry is set in code rather than through a row and a dialog, and it is compared
    // again after the reload.
    form.BatchFile[7] = d + "сцена.";
    {
        // The driver lasts only for this block. The reload below is answered through
        // ui::DialogScript.
        FileDialogDriver driver;
        for (int row = 0; row < 6; ++row) {
            // The row is selected before the dialog so that the typed name goes into that row's
            // entry.
            form.CheckListBox1->setCurrentRow(row);
            driver.Type(inputs[row]);
            QTest::mouseClick(form.Button25, Qt::LeftButton);
        }
        // The list is saved without an extension and is read back as список.txt.
        driver.Type("список");
        QTest::mouseClick(form.Button26, Qt::LeftButton);
    }
    // The folder ends between two whole letters and shows as it reads.
    EXPECT_EQ(form.BatchDir, d + "м");
    EXPECT_EQ(form.Edit14->text(), Q(d + "м"));
    // The row shows the tail of the name after an ellipsis, cut at a whole letter.
    EXPECT_EQ(form.CheckListBox1->item(0)->text(), "Lightwave Model (...одель.lwo)");
    const std::string list = ReadFile(d + "список.txt");
    // Each full path must stand on its own line, ended by CRLF, in the list file.
    for (const char* input : inputs)
        EXPECT_NE(list.find("\r\n" + d + input + "\r\n"), std::string::npos) << input;

    // A fresh form reloading the list must rebuild the folder and all seven entries byte for byte.
    TForm1 other;
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(d + "список.txt");
    other.LoadBatchList();
    EXPECT_EQ(other.BatchDir, form.BatchDir);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(other.BatchFile[i], form.BatchFile[i]) << i;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

// A non-ASCII route is loaded from a non-ASCII folder and run through the external generator from
// a working folder whose name has a space. The output must land beside the route, named from
// EditName plus a numbered suffix.
TEST(FileNames, GeneratorRunsOnTheRouteAndInTheFolderOfTheirNames) {
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string routes = dir.File("маршруты");
    fs::create_directory(routes);
    WriteFile(routes + "/дорога.lwo", route_strips::Strip(12, 4, 100).Bytes());
    CurrentFolder here(routes);
    TForm1 form;
    form.AppDir = dir.File("рабочая папка");
    fs::create_directory(form.AppDir);
    form.GeneratorProgram = CORVEX_EXE;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.EditName->setText("трасса");
    form.CBIdeal->setChecked(true);

    FileDialogDriver driver;
    driver.Type("дорога.lwo");
    QTest::mouseClick(form.Button20, Qt::LeftButton);
    ASSERT_TRUE(form.Button22->isEnabled());
    // Accept takes the name the dialog proposes, so the output name comes from EditName alone.
    driver.Accept();
    QTest::mouseClick(form.Button22, Qt::LeftButton);
    ASSERT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(driver.Seen()[1].proposed, "трасса_01.trk");
    const std::string output = routes + "/трасса_01.trk";
    EXPECT_EQ(form.Generator.GeneratorOutput, output);

    // The test waits up to 60 seconds for the form to be enabled again, and the external run's
    // result is checked only after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isEnabled(); }, 60000));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_EQ(form.Label67->text(), "Complete");
    EXPECT_EQ(Names(routes), (std::set<std::string>{"дорога.lwo", "трасса_01.trk"}));
    EXPECT_EQ(ReadFile(output).size(), 16u + 10 * 72u);
}

// Button1 must propose EditTrack.sci inside the SK-EditTracks folder under a non-ASCII AppDir, and
// write only that file there.
TEST(FileNames, SceneryInfoSavesIntoItsFolderBesideTheStartFolder) {
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    form.AppDir = dir.File("домашняя été");
    const std::string folder = form.AppDir + "/SK-EditTracks";
    fs::create_directories(folder);
    form.TrLen->setText("2.5");
    FileDialogDriver driver;
    driver.Accept();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0].folder, Q(folder));
    EXPECT_EQ(driver.Seen()[0].proposed, "EditTrack.sci");
    EXPECT_EQ(Names(folder), std::set<std::string>{"EditTrack.sci"});
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

} // namespace
