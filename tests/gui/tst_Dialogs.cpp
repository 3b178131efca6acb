/*
 * Tests the file dialogs. A table of cases checks, with scripted cancels, which folder and file
 * name a save dialog opens with, given its InitialDir and remembered FileName. A second test
 * drives the real dialog with keys through FileDialogDriver and saves a batch list twice.
 * CurrentFolder makes the temporary folder the current one, so ".\\" resolves to it.
 */
#include "app/SK_VastrelForm1.h"
#include "compiler/BatchList.h"
#include "gui/RealFileDialog.h"
#include "support/Fixtures.h"
#include "ui/Dialogs.h"
#include "ui/MessageBoxes.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

TEST(FileDialogs, OpenInTheFolderOfTheRememberedFile) {
    TempDir dir;
    const std::string d = dir.Path();
    for (const char* folder : {"F", "G", "back\\slash"})
        fs::create_directory(d + "/" + folder);
    // ".\\" in the cases below means this folder d.
    CurrentFolder here(d);
    const struct {
        const char* name;
        std::string initialDir, fileName, folder, proposed;
    } cases[] = {
        {"nothing remembered", ".\\", "", d, ""},
        {"a bare name", ".\\", "Materials.txt", d, "Materials.txt"},
        {"a name with its folder", ".\\", d + "/F/list.txt", d + "/F", "list.txt"},
        {"a relative folder", ".\\", "F/list.txt", d + "/F", "list.txt"},
        {"the folder only", ".\\", d + "/F/", d + "/F", ""},
        {"a file in the root", ".\\", "/list.txt", "/", "list.txt"},
        {"a folder that is gone", d + "/G", d + "/gone/list.txt", d + "/G", "list.txt"},
        {"an initial folder", d + "/G/", "a.txt", d + "/G", "a.txt"},
        {"an initial file", ".\\ShdwMap.smp", "", d, ""},
        {"no initial folder", "", "", d, ""},
        {"a backslash in a name", d + "/back\\slash", "x\\y.txt", d + "/back\\slash", "x\\y.txt"},
    };
    // Each case opens one save dialog and cancels it. A cancel must leave FileName as it was.
    for (const auto& c : cases) {
        ui::DialogScript::Reset();
        ui::DialogScript::Cancel();
        ui::TSaveDialog dialog;
        dialog.InitialDir = c.initialDir;
        dialog.FileName = c.fileName;
        EXPECT_FALSE(dialog.Execute());
        const ui::DialogOpening& shown = ui::DialogScript::Shown().at(0);
        EXPECT_EQ(shown.Folder, c.folder) << c.name;
        EXPECT_EQ(shown.Proposed, c.proposed) << c.name;
        EXPECT_EQ(dialog.FileName, c.fileName) << c.name;
    }
}

// The real dialog under real keys: the second save of a batch list opens where the first one went, and
// Enter writes the same file after asking about that file.
TEST(FileDialogs, EnterOnTheProposalWritesTheSameFileAgain) {
    ui::MessageRecorder boxes;
    TempDir dir;
    // A non-Latin folder name, so that typing it exercises TypeText for any script.
    const std::string folder = dir.File("списки été");
    fs::create_directory(folder);
    CurrentFolder here(dir.Path());
    TForm1 form;
    form.BatchFile[1] = "/first.lwo";

    FileDialogDriver driver;
    // Typed without an extension; the saved file is expected to be list.txt.
    driver.Type(QString::fromStdString(folder + "/list"));
    QTest::mouseClick(form.Button26, Qt::LeftButton);
    const std::string list = folder + "/list.txt";
    ASSERT_TRUE(fs::exists(list));
    EXPECT_NE(ReadFile(list).find("/first.lwo\r\n"), std::string::npos);
    EXPECT_EQ(form.SaveDialog1.FileName, list);

    form.BatchFile[1] = "/second.lwo";
    driver.Accept();
    QTest::mouseClick(form.Button26, Qt::LeftButton);
    EXPECT_NE(ReadFile(list).find("/second.lwo\r\n"), std::string::npos);
    // The second save did not write into the current folder, so it opened in the list's folder.
    EXPECT_FALSE(fs::exists(dir.File("list.txt")));
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::vector<FileDialogSeen>& seen = driver.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].folder.toStdString(), dir.Path());
    EXPECT_EQ(seen[0].proposed, "");
    EXPECT_EQ(seen[1].folder.toStdString(), folder);
    EXPECT_EQ(seen[1].proposed, "list.txt");
    EXPECT_TRUE(seen[1].question.startsWith("list.txt ")) << seen[1].question.toStdString();
}

} // namespace
