/*
 * Tests the save-scenery tab. Each test writes a small two-surface model to a temporary folder,
 * loads it into a new TForm1 through the scripted open dialog, sets EditPath and then clicks
 * Button11 or calls SaveScenario. The checks cover the files written, the process working
 * directory, the lines appended to Memo2, the name/value rows of ValueListEditor1 and any message
 * boxes that MessageRecorder records. Every test that saves declares KeepCurrentDir first, because
 * a save changes the working directory and its destructor restores it for the tests that follow.
 */
#include "app/SK_VastrelForm1.h"
#include "common/SK_VastrelSupport.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/MemoLog.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Two blocks side by side: a water quad on the left, a road triangle on the right.
std::string Model(int extraTriangles = 0) {
    // Points 0-3 span the left block at y 0 and points 4-6 the right one; polygon 0 uses the
    // quad's four points and polygon 1 the triangle's three.
    LwoBuilder b;
    b.Tags({"Water", "Road"}).Layr();
    b.Pnts({{-102.4f, 0, -51.2f},
            {0, 0, -51.2f},
            {0, 0, 51.2f},
            {-102.4f, 0, 51.2f},
            {10, 0, 0},
            {102.4f, 0, 0},
            {10, 0, 10}});
    // Each extra triangle repeats polygon 1's point indices, so the polygon count grows without
    // new vertices; Model(2) has four polygons over the same seven points.
    std::vector<LwoPoly> polys = {{{0, 3, 2, 1}}, {{4, 6, 5}}};
    for (int i = 0; i < extraTriangles; ++i)
        polys.push_back({{4, 6, 5}});
    std::vector<LwoTag> tags;
    // Polygon 0 gets surface index 0 and every later polygon index 1, so Model(2) yields the tags
    // {0,0}, {1,1}, {2,1}, {3,1}.
    for (uint32_t p = 0; p < polys.size(); ++p)
        tags.push_back({p, uint16_t(p == 0 ? 0 : 1)});
    // The Surf chunks are listed in the same order as the names given to Tags, so indices 0 and 1
    // line up with Water and Road.
    b.Pols(polys).Ptag(tags).Surf("Water").Surf("Road");
    return b.Bytes();
}

// A window with the model loaded from dir/track.lwo.
std::unique_ptr<TForm1> Loaded(const TempDir& dir, const std::string& bytes) {
    const std::string path = dir.File("track.lwo");
    WriteFile(path, bytes);
    auto form = std::make_unique<TForm1>();
    // The scripted dialog is reset and given the path before the click, because clicking BLoadLWO
    // is what asks the dialog for a file.
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(path);
    form->BLoadLWO->click();
    return form;
}

// Reads columns 0 and 1 of each row; a cell with no item becomes "", which is how a fresh form's
// single blank row compares equal to {"", ""}.
std::vector<std::pair<std::string, std::string>> Rows(const QTableWidget* list) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        auto text = [&](int c) { return list->item(r, c) ? list->item(r, c)->text().toStdString() : ""; };
        rows.emplace_back(text(0), text(1));
    }
    return rows;
}

// Restores the current directory that a save changes.
struct KeepCurrentDir {
    // The path is taken when the object is built, so it has to exist before the save moves the
    // directory; the destructor also runs when an ASSERT leaves the test early.
    fs::path saved = fs::current_path();
    ~KeepCurrentDir() { fs::current_path(saved); }
};

TEST(SaveSceneryTab, Components) {
    auto form = std::make_unique<TForm1>();
    TForm1& f = *form;
    for (QWidget* w : std::initializer_list<QWidget*>{f.Button11, f.Memo2, f.ValueListEditor1})
        EXPECT_TRUE(f.TabSheet14->isAncestorOf(w));
    EXPECT_EQ(f.Button11->text(), "Save Scenery");
    EXPECT_TRUE(f.Button11->isEnabled());
    // A fresh form already holds one blank row; later compiles append below it rather than
    // replacing it.
    EXPECT_FALSE(f.ValueListEditor1->isEnabled());
    EXPECT_EQ(Rows(f.ValueListEditor1), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
}

TEST(SaveSceneryTab, SaveWritesIntoTheModelFolderAndListsTheHeader) {
    KeepCurrentDir keep;
    ui::MessageRecorder boxes;
    TempDir dir;
    auto form = Loaded(dir, Model());
    TForm1& f = *form;
    const std::string folder = dir.File("out");
    f.EditPath->setText(QString::fromStdString(folder));

    f.Button11->click();
    // The streamed message is evaluated only when the expectation fails, that is, when at least
    // one box exists, so indexing [0] stays in range.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    // A successful save leaves the process inside the output folder, which is why KeepCurrentDir
    // is needed.
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    for (const char* ext : {"idx", "vtx", "qad"})
        EXPECT_TRUE(fs::exists(folder + "/track." + ext)) << ext;
    const std::vector<std::string> log = ui::MemoLines(f.Memo2);
    ASSERT_EQ(log.size(), 15u);
    EXPECT_EQ(log[0], "Adding Quad data");
    EXPECT_EQ(log[3], vastrel::MarkLineDone("Part #1 - 9"));
    EXPECT_EQ(log[14], vastrel::MarkLineDone("Writing QAD"));
    auto rows = Rows(f.ValueListEditor1);
    // A compile appends 14 header rows after the blank first row, giving 15 after one save.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Scenario width (X)", "112"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"X blocks", "2"}));
    EXPECT_EQ(rows[9], (std::pair<std::string, std::string>{"Total polys", "3"}));
    EXPECT_EQ(rows[14], (std::pair<std::string, std::string>{"Total lights", "0"}));

    // Water collides only when the surfaces tab asks for it.
    const int dry = f.QadHeader.Field[12];
    // The first .qad is read now because the later saves overwrite the same path; the third save
    // must reproduce it byte for byte.
    const std::string qad = ReadFile(folder + "/track.qad");
    f.Model.SurfProps[1][4] = 208;
    f.Button11->click();
    EXPECT_LT(f.QadHeader.Field[12], dry);
    f.CBCollideWater->setChecked(true);
    f.Model.SurfProps[1][4] = 32;
    f.Button11->click();
    EXPECT_EQ(ReadFile(folder + "/track.qad"), qad);
    // Three saves so far, each adding 14 rows after the blank row: 1 + 3 * 14 = 43.
    EXPECT_EQ(f.ValueListEditor1->rowCount(), 1 + 3 * 14);
}

// The list is disabled and cannot be scrolled: the rows of the last compile show whole, the empty first row
// too after the first compile.
TEST(SaveSceneryTab, HeaderListShowsTheLastCompileWhole) {
    KeepCurrentDir keep;
    TempDir dir;
    auto form = Loaded(dir, Model());
    TForm1& f = *form;
    f.EditPath->setText(QString::fromStdString(dir.File("out")));
    // The form has to be shown and the tab made current so that the viewport has real geometry for
    // visualRect.
    f.show();
    f.PageControl2->setCurrentWidget(f.TabSheet14);
    QTableWidget* list = f.ValueListEditor1;
    for (int compile = 1; compile <= 2; ++compile) {
        f.Button11->click();
        // processEvents lets the layout settle before the row rectangles are measured.
        QApplication::processEvents();
        ASSERT_EQ(list->rowCount(), 1 + 14 * compile);
        // The first compile is checked from row 0, blank row included; the second checks only its
        // own 14 rows, from 29 - 14 = 15 to 28.
        for (int row = compile == 1 ? 0 : list->rowCount() - 14; row < list->rowCount(); ++row)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 1))))
                << "compile " << compile << " row " << row;
    }
}

// SaveScenario with ExecBatch takes its output prefix from BatchFile[7] instead of EditPath, so
// the "never" folder must not appear and the working directory must be left unchanged.
TEST(SaveSceneryTab, BatchSaveUsesTheListedPrefix) {
    KeepCurrentDir keep;
    TempDir dir;
    auto form = Loaded(dir, Model());
    TForm1& f = *form;
    f.EditPath->setText(QString::fromStdString(dir.File("never")));
    f.BatchFile[7] = dir.File("scene.");
    f.SaveScenario(f.ExecBatch);
    EXPECT_TRUE(fs::exists(dir.File("scene.qad")));
    EXPECT_FALSE(fs::exists(dir.File("never")));
    EXPECT_EQ(fs::current_path(), keep.saved);
}

TEST(SaveSceneryTab, Failures) {
    {
        KeepCurrentDir keep;
        // A block beyond one vertex part: code 5, no file.
        ui::MessageRecorder boxes;
        TempDir dir;
        // 21845 extra copies of the triangle make the road block fail; the log's last line is the
        // failed "Part #2 - 65538" and a single Major Error box shows code 5.
        auto form = Loaded(dir, Model(21845));
        form->EditPath->setText(QString::fromStdString(dir.Path()));
        form->Button11->click();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Major Error");
        EXPECT_EQ(boxes.Boxes()[0].text, vastrel::MajorErrorText(5, 0));
        EXPECT_EQ(ui::MemoLines(form->Memo2).back(), vastrel::MarkLineFail("Part #2 - 65538"));
        // A failed compile writes no .idx and appends no rows, leaving only the blank first row.
        EXPECT_FALSE(fs::exists(dir.File("track.idx")));
        EXPECT_EQ(form->ValueListEditor1->rowCount(), 1);
    }
    {
        KeepCurrentDir keep;
        // A folder that cannot be made: the error box when the first file is opened.
        ui::MessageRecorder boxes;
        TempDir dir;
        auto form = Loaded(dir, Model());
        // The parent "no" does not exist, so the output folder cannot be made.
        form->EditPath->setText(QString::fromStdString(dir.File("no/such")));
        form->Button11->click();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
        // The last log line is the plain "Writing IDX", not marked done or failed, so the V5 box
        // comes while the first output file is being opened.
        EXPECT_EQ(ui::MemoLines(form->Memo2).back(), "Writing IDX");
    }
}

} // namespace
