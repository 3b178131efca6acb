/*
 * Drives the Load LWO page of TForm1. It checks the widgets of that page and of the save page,
 * then loads a LightWave model built in memory through the scripted open dialog. The log lines,
 * chunk counters, save path and name, grid size and model tables are then compared with what the
 * model holds. A second load through the batch path skips the dialog and adds to the log.
 * FailedLoads checks the single message box and the last log line for an older-format object and
 * for a model 61 blocks wide.
 */
#include "app/SK_VastrelForm1.h"
#include "common/Errors.h"
#include "common/SK_VastrelSupport.h"
#include "model/LwoReader.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/MemoLog.h"
#include "ui/MessageBoxes.h"
#include "ui/SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace testing_support;

// Two layers spanning x from -2048 to +2048 and z from 0 to 1024: a grid of 4 x 1 blocks.
std::string Model() {
    LwoBuilder b;
    b.Clip(1, "Textures/Road.tga").Tags({"Ground", "Road"}).Layr();
    b.Pnts({{-204.8f, 0, 0}, {0, 0, 102.4f}, {0, 0, 0}, {-204.8f, 0, 102.4f}});
    b.Txuv({{0, 0, 0}, {1, 1, 1}}).Pols({{{0, 1, 2}}, {{0, 1, 2, 3}}}).Ptag({{0, 0}, {1, 0}});
    // The second layer's triangle reaches x = 204.8, which completes the width, and its polygon
    // takes the second tag. Points total 4 + 3 = 7 and polygons total 2 + 1 = 3.
    b.Layr(1).Pnts({{204.8f, 0, 0}, {0, 0, 102.4f}, {0, 0, 0}}).Pols({{{0, 1, 2}}}).Ptag({{0, 1}});
    b.Surf("Ground").Surf("Road", {1});
    return b.Bytes();
}

// The edits are listed in the order of their labels on the page, top to bottom, as Components
// checks.
std::vector<std::string> Counters(const TForm1& f) {
    std::vector<std::string> texts;
    for (QLineEdit* e : {f.Edit8, f.Edit7, f.Edit2, f.Edit3, f.Edit1, f.Edit6, f.Edit4, f.Edit5})
        texts.push_back(e->text().toStdString());
    return texts;
}

const std::vector<std::string> kIdle(8, vastrel::kIdleCounterText);

QStringList LabelTexts(QWidget* page) {
    auto labels = page->findChildren<QLabel*>();
    // Sorting by y makes the comparison follow the labels' on-screen order rather than the order
    // their children were created.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel* l : labels)
        texts << l->text();
    return texts;
}

TEST(LoadLwoTab, Components) {
    auto form = std::make_unique<TForm1>();
    TForm1& f = *form;
    EXPECT_TRUE(f.TabSheet7->isAncestorOf(f.BLoadLWO));
    EXPECT_TRUE(f.TabSheet7->isAncestorOf(f.Memo1));
    EXPECT_EQ(f.BLoadLWO->text(), "Load Lightwave Model ...");
    EXPECT_TRUE(f.BLoadLWO->isEnabled());
    EXPECT_EQ(Counters(f), kIdle);
    for (QLineEdit* e : {f.Edit8, f.Edit7, f.Edit2, f.Edit3, f.Edit1, f.Edit6, f.Edit4, f.Edit5})
        EXPECT_TRUE(e->isReadOnly() && f.TabSheet7->isAncestorOf(e));
    EXPECT_TRUE(f.Edit8->y() < f.Edit7->y() && f.Edit4->y() < f.Edit5->y());
    EXPECT_EQ(LabelTexts(f.TabSheet7), QStringList({"Chunk", "Layers", "Points", "Texture UVs", "Shadow UVs",
                                                    "Extended UVs", "Polygons", "Surfaces"}));

    for (QWidget* w : std::initializer_list<QWidget*>{f.EditPath, f.EditName, f.SpinEditX, f.SpinEditZ})
        EXPECT_TRUE(f.TabSheet14->isAncestorOf(w));
    EXPECT_EQ(f.EditPath->text(), "/");
    EXPECT_EQ(f.EditName->text(), "EditName");
    EXPECT_EQ(LabelTexts(f.TabSheet14), QStringList({"Save path:", "Save name mask:", "Scenery Size"}));
    // The size spin edits start disabled, with equal limits of 0, until a model is loaded.
    for (ui::TSpinEdit* s : {f.SpinEditX, f.SpinEditZ}) {
        EXPECT_FALSE(s->isEnabled());
        EXPECT_EQ(s->MinValue, 0);
        EXPECT_EQ(s->MaxValue, 0);
    }
}

TEST(LoadLwoTab, LoadShowsLogCountersAndGrid) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string path = dir.File("track.lwo");
    WriteFile(path, Model());
    auto form = std::make_unique<TForm1>();
    TForm1& f = *form;

    // A cancelled dialog leaves the button enabled, the log empty and the name at its default.
    ui::DialogScript::Cancel();
    f.BLoadLWO->click();
    EXPECT_TRUE(f.BLoadLWO->isEnabled());
    EXPECT_TRUE(ui::MemoLines(f.Memo1).empty());
    EXPECT_EQ(f.EditName->text(), "EditName");

    ui::DialogScript::Answer(path);
    f.BLoadLWO->click();
    // The last recorded opening shows the filter and initial folder the load button sets.
    const ui::DialogOpening& shown = ui::DialogScript::Shown().back();
    EXPECT_EQ(shown.Filter, "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*");
    EXPECT_EQ(shown.InitialDir, ".\\");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;

    const std::vector<std::string> log = {
        "CLIP chunk read", "TAGS chunk read",
        "LAYR chunk read", "PNTS chunk read",
        "VMAP chunk read", "POLS chunk read",
        "PTAG chunk read", "LAYR chunk read",
        "PNTS chunk read", "POLS chunk read",
        "PTAG chunk read", "SURF chunk read",
        "SURF chunk read", vastrel::MarkLineDone("Removing parts ..."),
        "LWO file loaded", vastrel::MarkLineDone("Setting bounds and grid")};
    EXPECT_EQ(ui::MemoLines(f.Memo1), log);
    // The counters match Model(): 2 layers, 7 points, 2 texture UVs, no shadow or extended UVs, 3
    // polygons and 2 surfaces. Only the chunk counter stays idle.
    EXPECT_EQ(Counters(f), (std::vector<std::string>{vastrel::kIdleCounterText, "2", "7", "2", "        -",
                                                     "        -", "3", "2"}));
    EXPECT_FALSE(f.BLoadLWO->isEnabled());
    EXPECT_EQ(f.EditPath->text().toStdString(), dir.Path() + "/");
    EXPECT_EQ(f.EditName->text(), "track");
    // Four blocks across x and one across z. BlockSphere[1][1].X, -1536, is the middle of the
    // first 1024-wide block starting at -2048.
    EXPECT_EQ(f.SpinEditX->Value(), 4);
    EXPECT_EQ(f.SpinEditZ->Value(), 1);
    EXPECT_EQ(f.Grid.GridX, 4);
    EXPECT_EQ(f.Grid.BlockSphere[1][1].X, -1536);
    EXPECT_EQ(f.Model.SurfTex[2][1], "Road");
    EXPECT_EQ(f.Model.SurfProps[2][4], 32);

    // A batch run loads again without a dialog; the log is never cleared.
    ui::DialogScript::Reset();
    // The batch load finds the file as BatchDir plus BatchFile[1], which is the same path the
    // dialog gave.
    f.BatchDir = dir.Path() + "/";
    f.BatchFile[1] = "track.lwo";
    f.LoadLWO(f.ExecBatch);
    EXPECT_TRUE(ui::DialogScript::Shown().empty());
    // The second load writes the same lines again after the first ones, so the line count doubles.
    EXPECT_EQ(ui::MemoLines(f.Memo1).size(), 2 * log.size());
    EXPECT_EQ(f.Model.PolysPerLayer[0], 3);
    // Even without a dialog, the batch load leaves the loaded path in OpenDialog1.FileName.
    EXPECT_EQ(f.OpenDialog1.FileName, path);
}

TEST(LoadLwoTab, FailedLoads) {
    struct Case {
        const char* name;
        std::string bytes;
        ui::ShownBox box;
        const char* lastLine;
    } cases[] = {
        {"older object",
         LwoBuilder().Layr().Bytes("LWOB"),
         {vastrel::kMajorErrorCaption, vastrel::MajorErrorText(1, 0), ui::Icon::Error},
         ""},
        {"61 blocks",
         LwoBuilder().Layr().Pnts({{0, 0, 0}, {6206, 0, 204.8f}}).Bytes(),
         {"V5", vastrel::kRangeCheckError, ui::Icon::Stop},
         "Setting bounds and grid"},
    };
    // Each case gets a fresh dialog script, recorder, folder and form, so no state carries over
    // between cases.
    for (const auto& c : cases) {
        ui::DialogScript::Reset();
        ui::MessageRecorder boxes;
        TempDir dir;
        WriteFile(dir.File("m.lwo"), c.bytes);
        auto form = std::make_unique<TForm1>();
        TForm1& f = *form;
        ui::DialogScript::Answer(dir.File("m.lwo"));
        f.BLoadLWO->click();
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].caption, c.box.caption) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].text, c.box.text) << c.name;
        EXPECT_FALSE(f.BLoadLWO->isEnabled()) << c.name;
        const auto lines = ui::MemoLines(f.Memo1);
        // The older object logs nothing. The wide model stops on the grid line, which is never
        // marked done.
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.lastLine) << c.name;
        EXPECT_EQ(f.Model.SurfProps[1][4], 0) << c.name; // no surface defaults
    }
}

} // namespace
