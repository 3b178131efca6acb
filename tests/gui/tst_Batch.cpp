/*
 * Tests the batch tab of the main form: its controls, assigning a file to each of the seven steps,
 * saving and loading the list, and running it. Scripted answers from ui::DialogScript stand in for
 * file dialogs, and message boxes are recorded, so nothing blocks. An answer must be queued before
 * the click that opens its dialog. Scenery writes a small model and its five tables into a
 * temporary folder. TickScript feeds the tick source fixed values, so the logged run time is
 * known.
 */
#include "app/SK_VastrelForm1.h"
#include "common/Clock.h"
#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/SK_VastrelSupport.h"
#include "gui/ListItems.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/MemoLog.h"
#include "ui/MessageBoxes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;

// The filter that the list's open and save dialogs are expected to show.
const char* const kListFilter = "Batch Convert List (*.txt)|*.txt|All Files (*.*)|*.*";
// In step order: kInputs[i] belongs to list row i and to BatchFile[i + 1].
const char* const kInputs[] = {"model.lwo", "surf.txt", "mat.txt", "tex.txt", "obj.txt", "types.txt"};

// One entry per row; only Qt::Checked counts as true.
std::vector<bool> Checks(const TForm1& form) {
    std::vector<bool> checks;
    for (int row = 0; row < form.CheckListBox1->count(); ++row)
        checks.push_back(form.CheckListBox1->item(row)->checkState() == Qt::Checked);
    return checks;
}

// Picks a step in the list and assigns it a file through "Assign File ...".
void Assign(TForm1& form, int row, const std::string& path) {
    // The current row is the step that "Assign File ..." acts on; the answer is queued first
    // because the dialog opens inside the click.
    form.CheckListBox1->setCurrentRow(row);
    ui::DialogScript::Answer(path);
    form.Button25->click();
}

// A one-layer model of two surfaces spanning 4 x 1 blocks.
std::string ModelBytes() {
    LwoBuilder b;
    // Ground is tag 0 and Road is tag 1; the triangle takes tag 0 and the quad tag 1. The points
    // span 409.6 in x and 102.4 in z, which is 4 x 1 blocks of 102.4.
    b.Tags({"Ground", "Road"}).Layr();
    b.Pnts({{-204.8f, 0, 0}, {204.8f, 0, 102.4f}, {204.8f, 0, 0}, {-204.8f, 0, 102.4f}});
    b.Pols({{{0, 1, 2}}, {{0, 1, 2, 3}}}).Ptag({{0, 0}, {1, 1}});
    b.Surf("Ground").Surf("Road");
    return b.Bytes();
}

// The six inputs of a small scenery in dir, the list naming them, and the save mask dir/scene.
struct Scenery {
    TempDir dir;
    Scenery() {
        WriteFile(dir.File("model.lwo"), ModelBytes());
        // Tab-separated rows after each header, with CRLF line ends. Road maps to asphalt and
        // Ground to grass, and the tables below refer to those names.
        WriteFile(dir.File("surf.txt"),
                  vastrel::SurfHeader + "\r\nRoad\tasphalt\t\t\t16\r\nGround\tgrass\t\t\t0\r\n");
        WriteFile(dir.File("mat.txt"),
                  vastrel::MatHeader + "\r\nHard\t150\t100\t100\t0\t0\t1\r\nSoft\t70\t80\t100\t10\t0\t0\r\n");
        WriteFile(dir.File("tex.txt"), vastrel::TassHeader + "\r\nasphalt\t0\r\ngrass\t1\r\n");
        WriteFile(dir.File("obj.txt"), vastrel::ObjLocHeader + "\r\nPylon\t10\t0\t5\t0\t1\r\n");
        WriteFile(dir.File("types.txt"), vastrel::ObjTypeHeader + "\r\nPylon\t3\r\n");
    }
    void SetList(TForm1& form) const {
        // Slots 1 to 6 are the inputs and slot 7 the save mask. The mask ends in "." so that the
        // run appends each extension to it.
        form.BatchDir.clear();
        for (int i = 1; i <= 6; ++i)
            form.BatchFile[i] = dir.File(kInputs[i - 1]);
        form.BatchFile[7] = dir.File("scene.");
        form.BatchAutoFit();
    }
};

// Restores the system clock when a test that drove it ends.
struct TickScript {
    explicit TickScript(std::vector<uint32_t> ticks) {
        // Returns the ticks in order and then repeats the last one. With {a, b}, the calls give a,
        // b, b, b.
        vastrel::SetTickSource([ticks = std::move(ticks), next = std::size_t{0}]() mutable {
            return ticks[std::min(next++, ticks.size() - 1)];
        });
    }
    ~TickScript() { vastrel::SetTickSource({}); }
};

TEST(BatchTab, Components) {
    TForm1 form;
    // isHidden is tested rather than isVisible because the form is never shown.
    for (QWidget* w : std::initializer_list<QWidget*>{form.CheckListBox1, form.Button25, form.Button26,
                                                      form.ExecBatch, form.Edit14})
        EXPECT_TRUE(form.TabSheet7->isAncestorOf(w) && !w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(form.Button25->text(), "Assign File ...");
    EXPECT_EQ(form.Button26->text(), "Save Batch List ...");
    EXPECT_EQ(form.ExecBatch->text(), "Execute Batch List");
    EXPECT_EQ(form.Edit14->text(), ".");
    EXPECT_FALSE(form.Edit14->isEnabled());
    EXPECT_TRUE(form.Edit14->isReadOnly());
    EXPECT_EQ(Items(form.CheckListBox1),
              QStringList({"Load LWO", "Surfaces", "Materials", "Texture assignments", "Objects",
                           "Object types", "Save"}));
    EXPECT_EQ(Checks(form), std::vector<bool>(7, false));
    EXPECT_TRUE(form.CheckListBox1->item(0)->flags() & Qt::ItemIsUserCheckable);
}

TEST(BatchTab, AssignSaveAndLoadTheList) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string d = dir.Path() + "/";
    TForm1 form;

    // Nothing selected (the focus item of a list entered by Tab is none): no dialog. Cancelled: nothing
    // changes.
    TabInto(form.CheckListBox1);
    form.Button25->click();
    EXPECT_TRUE(ui::DialogScript::Shown().empty());
    form.CheckListBox1->setCurrentRow(0);
    ui::DialogScript::Cancel();
    // With nothing assigned to the step, the dialog opens in the open dialog's InitialDir, and
    // only "All Files" is offered.
    form.OpenDialog1.InitialDir = "/somewhere";
    form.Button25->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter, "All Files (*.*)|*.*");
    EXPECT_EQ(ui::DialogScript::Shown().back().InitialDir, "/somewhere");
    EXPECT_EQ(form.CheckListBox1->item(0)->text(), "Load LWO");

    Assign(form, 0, d + "model.lwo");
    // A lone assignment shows the full path without brackets, and the folder box is emptied.
    EXPECT_EQ(form.CheckListBox1->item(0)->text().toStdString(), "Lightwave Model " + d + "model.lwo");
    EXPECT_EQ(form.CheckListBox1->item(6)->text(), "Save Scenario (...)");
    EXPECT_EQ(form.Edit14->text(), "");
    for (int row = 1; row < 6; ++row)
        Assign(form, row, d + kInputs[row]);
    // Once every step has a file, the common folder d (with its slash) is shown, and the entries
    // abbreviate to "(...name)". The save entry keeps its full path with the extension dropped: d
    // + "out/scene.idx" gives "(..." + d + "out/scene.)".
    Assign(form, 6, d + "out/scene.idx");
    EXPECT_EQ(form.Edit14->text().toStdString(), d);
    EXPECT_EQ(form.BatchDir, d);
    EXPECT_EQ(Items(form.CheckListBox1),
              QStringList({"Lightwave Model (...model.lwo)", "Surface Properties (...surf.txt)",
                           "Material Properties (...mat.txt)", "Texture Assignments (...tex.txt)",
                           "Object Locations (...obj.txt)", "Object Types (...types.txt)",
                           QString::fromStdString("Save Scenario (..." + d + "out/scene.)")}));

    const std::string list = dir.File("batch.txt");
    // A cancelled save writes no file.
    ui::DialogScript::Cancel();
    form.Button26->click();
    EXPECT_FALSE(vastrel::FileExists(list));
    const ui::DialogOpening& save = ui::DialogScript::Shown().back();
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.Filter, kListFilter);
    EXPECT_EQ(save.DefaultExt, "txt");
    EXPECT_EQ(save.InitialDir, ".\\");
    ui::DialogScript::Answer(list);
    form.Button26->click();
    // The written list is the header and then the seven paths, save mask last, each ended by CRLF.
    std::string expected = vastrel::BatchHeader + "\r\n";
    for (const char* input : kInputs)
        expected += d + input + "\r\n";
    expected += d + "out/scene.\r\n";
    EXPECT_EQ(ReadFile(list), expected);
    // The next save proposes the name chosen last.
    ui::DialogScript::Cancel();
    form.Button26->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().FileName, list);

    // A second form loads the same list and ends with the same folder, files, items and folder
    // box. A cancelled load leaves the initial ".".
    TForm1 other;
    ui::DialogScript::Cancel();
    other.LoadBatchList();
    EXPECT_EQ(other.Edit14->text(), ".");
    ui::DialogScript::Answer(list);
    other.LoadBatchList();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter, kListFilter);
    EXPECT_EQ(ui::DialogScript::Shown().back().InitialDir, ".\\");
    EXPECT_EQ(other.BatchDir, form.BatchDir);
    EXPECT_EQ(std::vector<std::string>(other.BatchFile.begin(), other.BatchFile.end()),
              std::vector<std::string>(form.BatchFile.begin(), form.BatchFile.end()));
    EXPECT_EQ(Items(other.CheckListBox1), Items(form.CheckListBox1));
    EXPECT_EQ(other.Edit14->text(), form.Edit14->text());

    // A broken list ends the load with the error; the entries it gave are shown with their folder.
    WriteFile(list, "elsewhere/m.lwo\r\n\r\n");
    ui::DialogScript::Answer(list);
    ui::Guard([&] { other.LoadBatchList(); });
    EXPECT_EQ(boxes.Boxes().back().caption, "V5");
    EXPECT_EQ(boxes.Boxes().back().text, vastrel::kRangeCheckError);
    EXPECT_EQ(other.Edit14->text(), "");
    EXPECT_EQ(other.CheckListBox1->item(0)->text(), "Lightwave Model elsewhere/m.lwo");
    EXPECT_EQ(other.CheckListBox1->item(1)->text().toStdString(), "Surface Properties " + d + "surf.txt");
}

TEST(BatchTab, ToggleByHandClearsEveryCheck) {
    TForm1 form;
    {
        // Checks set with signals blocked reach no handler. The unblocked change below does, and
        // it clears all seven checks, including the one it set.
        const QSignalBlocker quiet(form.CheckListBox1);
        for (int row : {0, 1, 2, 5})
            form.CheckListBox1->item(row)->setCheckState(Qt::Checked);
    }
    form.CheckListBox1->item(3)->setCheckState(Qt::Checked); // as the user's click does
    EXPECT_EQ(Checks(form), std::vector<bool>(7, false));
}

// A window whose batch list names the small scenery; boxes are recorded.
class BatchRun : public testing::Test {
  protected:
    BatchRun() {
        // Clears answers queued by earlier tests before the list is set. The members are built
        // before this body runs, and the form is destroyed before the folder and the recorder.
        ui::DialogScript::Reset();
        s.SetList(form);
    }
    ui::MessageRecorder boxes;
    Scenery s;
    TForm1 form;
};

TEST_F(BatchRun, WholeRun) {
    // The start is 2^32 - 1024 and the end wraps to 476. The unsigned difference is 476 -
    // 4294966272 mod 2^32 = 1500.
    TickScript ticks({0xFFFFFC00u, 0xFFFFFC00u + 1500u});

    form.ExecBatch->click();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_TRUE(ui::DialogScript::Shown().empty()); // the model exists: no list dialog
    EXPECT_EQ(Checks(form), std::vector<bool>(7, true));
    // A full run ends on TabSheet14 with every step checked and the tables applied to the loaded
    // model.
    EXPECT_EQ(form.PageControl2->currentWidget(), form.TabSheet14);
    EXPECT_EQ(form.Model.SurfaceCount, 2);
    EXPECT_EQ(form.Model.SurfTex[1][1], "grass");
    EXPECT_EQ(form.Materials.MatName[2], "Soft");
    EXPECT_EQ(form.TexList[1], "grass");
    EXPECT_EQ(form.Materials.TexMaterial[1], 2);
    EXPECT_EQ(form.Objects.ObjType[1], 3);
    EXPECT_FALSE(form.BLoadLWO->isEnabled());
    const std::vector<std::string> log = ui::MemoLines(form.Memo1);
    EXPECT_EQ(log.back(), vastrel::MarkLineDone("Data loaded - Saving scenery"));
    // The save mask "scene." plus each extension.
    for (const char* ext : {"idx", "vtx", "qad"})
        EXPECT_TRUE(vastrel::FileExists(s.dir.File("scene.") + ext)) << ext;
    const std::vector<std::string> saveLog = ui::MemoLines(form.Memo2);
    ASSERT_FALSE(saveLog.empty());
    EXPECT_EQ(saveLog.back(), "Batch executed in 1500 ms"); // across the wrap of the tick counter

    // The open dialog proposes the last file the run loaded, in its folder; so does "Assign File ...".
    ui::DialogScript::Cancel();
    form.Button12->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().FileName, s.dir.File("types.txt"));
    form.CheckListBox1->setCurrentRow(0);
    ui::DialogScript::Cancel();
    form.Button25->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Folder, s.dir.Path());
    EXPECT_EQ(ui::DialogScript::Shown().back().Proposed, "types.txt");

    // A second run loads the model again and finds the checks still set.
    ui::DialogScript::Reset();
    // The tick source now keeps returning its last value, so the time is 0 ms. Memo1 gets the same
    // lines a second time.
    form.ExecBatch->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(ui::MemoLines(form.Memo1).size(), 2 * log.size());
    EXPECT_EQ(Checks(form), std::vector<bool>(7, true));
    EXPECT_EQ(ui::MemoLines(form.Memo2).back(), "Batch executed in 0 ms");
    // Changing the list keeps the checks.
    Assign(form, 6, s.dir.File("other.idx"));
    EXPECT_EQ(Checks(form), std::vector<bool>(7, true));
}

TEST_F(BatchRun, MissingModelAsksForTheList) {
    const std::string list = s.dir.File("list.txt");
    // Saves the list first, so that a fresh form can load it.
    ui::DialogScript::Answer(list);
    form.Button26->click();

    TForm1 fresh;
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(list);
    // The fresh form has no model file, so the run asks for a list once, loads it and completes
    // all seven steps.
    fresh.ExecBatch->click();
    ASSERT_EQ(ui::DialogScript::Shown().size(), 1u);
    EXPECT_EQ(ui::DialogScript::Shown()[0].Filter, kListFilter);
    EXPECT_EQ(ui::DialogScript::Shown()[0].InitialDir, ".\\");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_EQ(Checks(fresh), std::vector<bool>(7, true));
    EXPECT_EQ(fresh.Model.SurfaceCount, 2);

    // Cancelled with an empty list: the run goes on and its model step fails.
    TForm1 empty;
    ui::DialogScript::Reset();
    ui::DialogScript::Cancel();
    empty.ExecBatch->click();
    EXPECT_EQ(ui::DialogScript::Shown().size(), 1u);
    EXPECT_EQ(boxes.Boxes().back().caption, "V5");
    EXPECT_EQ(Checks(empty), std::vector<bool>(7, false));
}

TEST_F(BatchRun, FailingStepEndsTheRun) {
    // Reads the deleted file once to get the exact error text that the run's box must show.
    vastrel::DeleteFile(s.dir.File("types.txt"));
    std::string ioError;
    try {
        vastrel::ReadFileBytes(s.dir.File("types.txt"));
    } catch (const vastrel::VclError& e) {
        ioError = e.what();
    }

    form.ExecBatch->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, ioError);
    // The five steps before "Object types" are checked; the failing step and Save are not, and
    // nothing is saved or logged in Memo2.
    EXPECT_EQ(Checks(form), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_NE(ui::MemoLines(form.Memo1).back(), "Data loaded - Saving scenery");
    EXPECT_TRUE(ui::MemoLines(form.Memo2).empty());
    EXPECT_FALSE(vastrel::FileExists(s.dir.File("scene.idx")));
}

TEST_F(BatchRun, ReportedProblemLetsTheRunGoOn) {
    // A FORM size two bytes short: the reader reports it and keeps the model.
    std::string model = ModelBytes();
    // Bytes 4 to 7 hold the big-endian FORM size, so this lowers its low byte by 2.
    model[7] = static_cast<char>(model[7] - 2);
    WriteFile(s.dir.File("model.lwo"), model);
    form.ExecBatch->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u) << boxes.Boxes().back().text;
    EXPECT_EQ(boxes.Boxes()[0].caption, vastrel::kMajorErrorCaption);
    EXPECT_EQ(boxes.Boxes()[0].text, vastrel::MajorErrorText(3, -2));
    EXPECT_EQ(Checks(form), std::vector<bool>(7, true));
    EXPECT_TRUE(vastrel::FileExists(s.dir.File("scene.qad")));
    ASSERT_FALSE(ui::MemoLines(form.Memo2).empty());
    // No TickScript runs here, so only the 18-character prefix of the time line is compared.
    EXPECT_EQ(ui::MemoLines(form.Memo2).back().substr(0, 18), "Batch executed in ");
}

} // namespace
