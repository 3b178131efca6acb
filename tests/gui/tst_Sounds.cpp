/*
 * Drives the main form's paths page through Qt Test and GoogleTest. A LightWave model with curve
 * polygons is imported through a scripted open dialog, and its closed curves appear as rows of
 * ListBox5. Clicking or keying a row fills the point grid and the sound, object ID and moving-mode
 * editors from the form's Paths tables. The SoundsTab fixture owns a message-box recorder, a
 * temporary folder and the form. An import needs the dialog script to hold an answer before
 * Button27 is clicked, which Import arranges. Edits are checked in the Paths tables, and saved
 * files are compared byte for byte with SniBytes of the same tables.
 */
#include "app/SK_VastrelForm1.h"
#include "auxiliary/SniWriter.h"
#include "common/SK_VastrelSupport.h"
#include "gui/ListItems.h"
#include "preview/PreviewPanel.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"
#include "ui/Dialogs.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// Index of the paths page in PageControl1, made current before any import.
constexpr int kSoundsPage = 2;

// Text of a grid cell, or an empty string when the cell has no item, so unfilled cells compare
// equal to "".
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Eight points; path 1 a curve of 8 vertices (points 2..6), path 2 one of 4 vertices (point 3).
std::string Model() {
    // Points lie along X at 0.5 spacing, so point index i has X = 0.5·i; the grid shows each
    // coordinate multiplied by ten, so index 1 shows 5.000 and index 5 shows 25.000.
    std::vector<LwoVec> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({0.5f * i, 1, -2});
    LwoPoly eight{{0, 1, 2, 3, 4, 5, 6, 7}};
    LwoPoly four{{1, 2, 3, 4}};
    // Both polygons are tagged CURV, so they are read as curves; the face-only model in
    // ModelWithoutCurvesAndCancel carries no such tag.
    return LwoBuilder().Layr().Pnts(points).Pols({eight, four}, "CURV").Bytes();
}

// The window on the paths' page with a model imported through the dialog.
struct SoundsTab {
    // Members are built in this order and destroyed in reverse, so the recorder is in place before
    // the form exists and the folder outlives the form.
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;

    SoundsTab() {
        // Clears answers and recorded openings left by earlier tests, so Shown().back() refers to
        // this test's dialogs.
        ui::DialogScript::Reset();
        form.show();
        form.PageControl1->setCurrentIndex(kSoundsPage);
        // The default model is written once per fixture; tests that import other files write them
        // into the same folder.
        WriteFile(dir.File("paths.lwo"), Model());
    }
    void Import(const std::string& name = "paths.lwo") {
        // The answer is queued before the click, because the click opens the dialog and takes its
        // file name from the script.
        ui::DialogScript::Answer(dir.File(name));
        form.Button27->click();
    }
    // The user's pick of path k.
    void Click(int k) { ClickRow(form.ListBox5, k - 1); }
    // The cell's editor, opened by making the cell current as the user does, emptied.
    QLineEdit* EditCell(int row, int column) {
        // Making the cell current opens its editor; fixed cells open none, so callers check for
        // nullptr. Clearing lets keyClicks replace the whole cell text.
        form.StringGrid1->setCurrentCell(row, column);
        QLineEdit* editor = Editor();
        if (editor) editor->clear();
        return editor;
    }
    QLineEdit* Editor() const {
        // The editor is looked up as a visible QLineEdit child of the viewport, so hidden editors
        // are skipped; nullptr means no cell is being edited.
        for (QLineEdit* e : form.StringGrid1->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
};

// Checks the page's widgets, captions and initial state before any model is loaded: saving and the
// grid are disabled, the list is empty and the object ID runs from 0 to 1024.
TEST(SoundsTab, Components) {
    TForm1 form;
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.Button27, form.ListBox5, form.SObjectID, form.ESound,
                                         form.RGSMode, form.Button28, form.StringGrid1, form.Label61})
        EXPECT_TRUE(form.TabSheet10->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_EQ(form.Button27->text(), "Load LWO ...");
    EXPECT_TRUE(form.Button27->isEnabled());
    EXPECT_EQ(form.Button28->text(), "Save SNI ...");
    EXPECT_FALSE(form.Button28->isEnabled());
    EXPECT_EQ(form.ListBox5->count(), 0);
    EXPECT_EQ(form.SObjectID->Value(), 0);
    EXPECT_EQ(form.SObjectID->MinValue, 0);
    EXPECT_EQ(form.SObjectID->MaxValue, 1024);
    EXPECT_EQ(form.ESound->text(), "cessna");
    EXPECT_EQ(form.ESound->maxLength(), 8);
    EXPECT_EQ(form.RGSMode->Caption(), " Moving mode  ");
    EXPECT_EQ(form.RGSMode->Items(),
              QStringList({"only heading", "pitch", "pitch/bank", "none", "pitch/bank", "?", "?"}));
    EXPECT_EQ(form.RGSMode->ItemIndex(), 0);
    EXPECT_EQ(form.Label61->text(),
              "Convert LWO with closed curves to SNI (routes for jets, etc.. assign sounds here aswell)");
    EXPECT_TRUE(form.Label61->wordWrap());
    QStringList labels;
    for (const QLabel* label : form.TabSheet10->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Object ID") && labels.contains("Sound sample"));

    // Before a path is shown, the grid has only the caption column and five rows: a header row,
    // then the X, Y, Z and speed rows.
    const QTableWidget* grid = form.StringGrid1;
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->rowHeight(1), 16);
    const QStringList captions = {"", "X, meters", "Y, meters", "Z, meters", "Speed, km/h"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Cell(grid, row, 0), captions[row]);
}

TEST(SoundsTab, ImportListsThePathsAndAClickShowsTheirPoints) {
    SoundsTab t;
    TForm1& f = t.form;
    // A zoom different from the one the import sets, so the later check proves the preview was set
    // up again.
    f.View.ViewZoom = 0.0005;
    t.Import();
    // The last recorded opening is the import's open dialog.
    const ui::DialogOpening& opened = ui::DialogScript::Shown().back();
    EXPECT_FALSE(opened.save);
    EXPECT_EQ(opened.Filter, "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*");
    EXPECT_EQ(opened.InitialDir, ".\\");
    EXPECT_EQ(f.View.ViewZoom, 0.0001); // the preview was set up anew on this page
    EXPECT_EQ(f.Panel1->parentWidget(), f.TabSheet10);

    // Each row holds the path number, the path's point count and the object ID in parentheses;
    // path 1 has 5 points and path 2 has 1.
    EXPECT_EQ(Items(f.ListBox5), QStringList({"1.5-point curve. (0)", "2.1-point curve. (0)"}));
    EXPECT_EQ(f.ListBox5->ItemIndex(), -1);
    EXPECT_TRUE(f.Button28->isEnabled());
    EXPECT_TRUE(f.StringGrid1->isEnabled());
    EXPECT_EQ(f.StringGrid1->columnCount(), 2); // kept until a path is clicked

    t.Click(1);
    // Path 1 has five points, so the grid gets the caption column plus five point columns.
    ASSERT_EQ(f.StringGrid1->columnCount(), 6);
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(Cell(f.StringGrid1, 0, j), QString("point #%1").arg(j));
    // Column 1 is vertex 2 of the curve: point index 1, LightWave (0.5, 1, -2).
    EXPECT_EQ(Cell(f.StringGrid1, 1, 1), "5.000");
    // Y = 1 shows as 10.000 and Z = -2 as -20.000, each multiplied by ten with three decimals.
    EXPECT_EQ(Cell(f.StringGrid1, 2, 1), "10.000");
    EXPECT_EQ(Cell(f.StringGrid1, 3, 1), "-20.000");
    // Row 4 is the speed row; an imported point shows 36.000 before any edit.
    EXPECT_EQ(Cell(f.StringGrid1, 4, 1), "36.000");
    // Column 5 is vertex 6, point index 5, whose X = 2.5 shows as 25.000.
    EXPECT_EQ(Cell(f.StringGrid1, 1, 5), "25.000");
    EXPECT_EQ(Cell(f.StringGrid1, 1, 0), "X, meters");

    // The user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Path 2's single point is point index 2 with X = 1.0, so the grid shrinks to two columns and
    // shows 10,000 in the German format.
    t.Click(2);
    // The default locale is restored at once, so later checks format with dots.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(f.StringGrid1->columnCount(), 2);
    EXPECT_EQ(Cell(f.StringGrid1, 1, 1), "10,000");
    EXPECT_EQ(Cell(f.StringGrid1, 4, 1), "36,000");
    EXPECT_TRUE(t.boxes.Boxes().empty());
}

// Settings typed for one path stay with that path when another is shown, when a value is rejected,
// and when the same file is imported again.
TEST(SoundsTab, EachPathKeepsItsOwnSettingsAcrossImports) {
    SoundsTab t;
    TForm1& f = t.form;
    t.Import();
    t.Click(1);
    EXPECT_EQ(f.ESound->text(), ""); // path 1's own sound, not the initial text
    QTest::keyClicks(f.ESound, "jet");
    f.SObjectID->SetText("7");
    // Button 2 is the third moving mode; the Paths arrays are indexed by path number starting at
    // 1.
    f.RGSMode->Button(2)->click();
    EXPECT_EQ(f.Paths.PathSound[1], "jet");
    EXPECT_EQ(f.Paths.PathObjectId[1], 7);
    EXPECT_EQ(f.Paths.PathMoveMode[1], 2);
    // Path 1's list row is rewritten with the new object ID while the selection stays on it.
    EXPECT_EQ(Items(f.ListBox5), QStringList({"1.5-point curve. (7)", "2.1-point curve. (0)"}));
    EXPECT_EQ(f.ListBox5->ItemIndex(), 0);

    t.Click(2);
    EXPECT_EQ(f.ESound->text(), "");
    EXPECT_EQ(f.SObjectID->Value(), 0);
    EXPECT_EQ(f.RGSMode->ItemIndex(), 0);
    EXPECT_EQ(f.Paths.PathSound[1], "jet"); // showing path 2 stored nothing
    EXPECT_EQ(f.Paths.PathObjectId[2], 0);

    // An ID the byte cannot hold: the framework's box, the path keeps its settings.
    f.SObjectID->SetText("300");
    // 300 lies within the spin editor's 0..1024 range, so the box is raised when the value is
    // stored, and the stored ID stays 0.
    ASSERT_EQ(t.boxes.Boxes().size(), 1u);
    EXPECT_EQ(t.boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(t.boxes.Boxes()[0].text, "Range check error");
    EXPECT_EQ(f.Paths.PathObjectId[2], 0);

    // Importing the same file again clears the selection but keeps the per-path settings, as the
    // "(7)" in the list and the restored editors show.
    t.Import();
    EXPECT_EQ(f.ListBox5->ItemIndex(), -1);
    EXPECT_EQ(Items(f.ListBox5), QStringList({"1.5-point curve. (7)", "2.1-point curve. (0)"}));
    t.Click(1);
    EXPECT_EQ(f.ESound->text(), "jet");
    EXPECT_EQ(f.SObjectID->Value(), 7);
    EXPECT_EQ(f.RGSMode->ItemIndex(), 2);
}

// TabInto gives ListBox5 a current row without selecting it, so the editors store nothing until a
// key press selects a row.
TEST(SoundsTab, KeysShowPathsAndTheFocusItemIsNoSelection) {
    SoundsTab t;
    TForm1& f = t.form;
    t.Import();
    TabInto(f.ListBox5);
    ASSERT_EQ(f.ListBox5->currentRow(), 0);
    QTest::keyClicks(f.ESound, "jet"); // no path selected: nothing stored
    EXPECT_EQ(f.Paths.PathSound[1], "");

    // Arrow keys change the selection and so show the path, as a click does.
    QTest::keyClick(f.ListBox5, Qt::Key_Down);
    EXPECT_EQ(f.ListBox5->ItemIndex(), 1);
    EXPECT_EQ(f.StringGrid1->columnCount(), 2); // path 2: one point
    EXPECT_EQ(f.ESound->text(), "");
    QTest::keyClick(f.ListBox5, Qt::Key_Up);
    EXPECT_EQ(f.StringGrid1->columnCount(), 6);
    EXPECT_TRUE(t.boxes.Boxes().empty());
}

TEST(SoundsTab, TypingInTheGridStoresThePoints) {
    SoundsTab t;
    TForm1& f = t.form;
    t.Import();
    t.Click(1);
    // Row 1 is the X row and column 2 the second point column.
    QLineEdit* editor = t.EditCell(1, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "12.5");
    // Column 2 is point 3.
    EXPECT_EQ(f.Paths.PathPoints[3].X, 12.5);
    // The cell keeps the text as typed; it is not reformatted to three decimals.
    EXPECT_EQ(Cell(f.StringGrid1, 1, 2), "12.5");

    // Row 4 is the speed row.
    editor = t.EditCell(4, 3);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "-");
    // The cells before it are stored again; this one is no number yet.
    ASSERT_EQ(t.boxes.Boxes().size(), 1u);
    EXPECT_EQ(t.boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(t.boxes.Boxes()[0].text, "'-' is not a valid floating point value");
    // Typing on gives -80, which parses, so no second box appears and the speed is stored; point
    // 3's X from the first edit is unchanged.
    QTest::keyClicks(editor, "80");
    EXPECT_EQ(t.boxes.Boxes().size(), 1u);
    EXPECT_EQ(f.Paths.PathSpeeds[4].X, -80.0);
    EXPECT_EQ(f.Paths.PathPoints[3].X, 12.5);

    // Fixed cells take no editor.
    f.StringGrid1->setCurrentCell(0, 1);
    EXPECT_EQ(t.Editor(), nullptr);
}

// A face-only model gives a Major Error and leaves the page disabled. A cancelled dialog keeps the
// loaded paths, and a later failed import empties the list but leaves Button28 enabled.
TEST(SoundsTab, ModelWithoutCurvesAndCancel) {
    SoundsTab t;
    TForm1& f = t.form;
    WriteFile(t.dir.File("faces.lwo"),
              LwoBuilder().Pnts({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Pols({{{0, 1, 2}}}).Bytes());
    t.Import("faces.lwo");
    ASSERT_EQ(t.boxes.Boxes().size(), 1u);
    EXPECT_EQ(t.boxes.Boxes()[0].caption, "Major Error");
    EXPECT_EQ(t.boxes.Boxes()[0].text,
              "File contains no closed curves. Use Ctrl+P to make closed curve in LW.");
    EXPECT_EQ(f.ListBox5->count(), 0);
    EXPECT_FALSE(f.Button28->isEnabled());
    EXPECT_FALSE(f.StringGrid1->isEnabled());

    t.Import();
    // The curves are loaded again, then the button is clicked with the dialog cancelled; the list
    // keeps its two paths.
    ui::DialogScript::Cancel();
    f.Button27->click();
    EXPECT_EQ(f.ListBox5->count(), 2);

    // A failed import empties the list, and the save buttons stay as they were.
    t.Import("faces.lwo");
    EXPECT_EQ(f.ListBox5->count(), 0);
    EXPECT_TRUE(f.Button28->isEnabled());
}

// After an import no path is selected: the grid shows no point of the path shown before, and the list shows
// every path the tables hold, so that the preview and the saved file hold no path the list does not show,
// also after an import that stops half way.
TEST(SoundsTab, AfterAnImportTheTabShowsWhatTheTablesHold) {
    // A second curve model whose points lie 3 apart, so path 1's first point (index 1) shows X =
    // 30.000 instead of the default model's 5.000.
    std::vector<LwoVec> farPoints;
    for (int i = 0; i < 8; ++i)
        farPoints.push_back({3.0f * i, 0, 4});
    const std::string other = LwoBuilder()
                                  .Layr()
                                  .Pnts(farPoints)
                                  .Pols({{{0, 1, 2, 3, 4, 5, 6, 7}}, {{1, 2, 3, 4}}}, "CURV")
                                  .Bytes();
    const std::string whole = Model();
    // Each case imports the default model, shows path 1, then imports another file; error is null
    // when no box is expected.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
        QStringList paths;
        const char* firstX; // of path 1's first point
    } cases[] = {
        {"another model", other, nullptr, {"1.5-point curve. (0)", "2.1-point curve. (0)"}, "30.000"},
        {"model cut short in its second curve",
         whole.substr(0, whole.size() - 3),
         "Read beyond end of file",
         {"1.5-point curve. (0)"},
         "5.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so each case starts with no paths and no recorded boxes.
        SoundsTab t;
        TForm1& f = t.form;
        t.Import();
        t.Click(1);
        ASSERT_EQ(f.StringGrid1->columnCount(), 6);
        ASSERT_EQ(Cell(f.StringGrid1, 1, 1), "5.000");

        WriteFile(t.dir.File("second.lwo"), c.bytes);
        t.Import("second.lwo");
        if (c.error) {
            ASSERT_EQ(t.boxes.Boxes().size(), 1u);
            EXPECT_EQ(t.boxes.Boxes()[0].text, c.error);
        } else {
            EXPECT_TRUE(t.boxes.Boxes().empty());
        }
        EXPECT_EQ(f.ListBox5->ItemIndex(), -1);
        EXPECT_EQ(Items(f.ListBox5), c.paths);
        EXPECT_EQ(f.StringGrid1->columnCount(), 2);
        EXPECT_EQ(Cell(f.StringGrid1, 1, 1), "");
        EXPECT_EQ(Cell(f.StringGrid1, 1, 0), "X, meters");

        // The saved file must agree with the list: its first byte is the path count, and the whole
        // file matches SniBytes of the tables.
        const std::string name = t.dir.File("out.sni");
        ui::DialogScript::Answer(name);
        QTest::mouseClick(f.Button28, Qt::LeftButton);
        const std::string saved = ReadFile(name);
        ASSERT_GE(saved.size(), 16u);
        EXPECT_EQ(saved[0], static_cast<char>(c.paths.size()));
        EXPECT_EQ(saved, vastrel::SniBytes(f.Paths));

        // Showing path 1 again shows the newly loaded coordinates.
        t.Click(1);
        EXPECT_EQ(Cell(f.StringGrid1, 1, 1), c.firstX);
    }
}

// Saving writes the file given by the save dialog; a cancelled save leaves any existing file as it
// was.
TEST(SoundsTab, SaveWritesTheSniFile) {
    SoundsTab t;
    TForm1& f = t.form;
    t.Import();
    // Path 2's sound is set so its record can be found in the file.
    t.Click(2);
    QTest::keyClicks(f.ESound, "heli");
    const std::string name = t.dir.File("out.sni");
    ui::DialogScript::Answer(name);
    f.Button28->click();
    const ui::DialogOpening& opened = ui::DialogScript::Shown().back();
    EXPECT_TRUE(opened.save);
    EXPECT_EQ(opened.Filter, "Sound/Nodes Information (*.sni)|*.sni|All Files (*.*)|*.*");
    EXPECT_EQ(opened.DefaultExt, "sni");
    EXPECT_EQ(opened.InitialDir, ".\\");
    EXPECT_EQ(opened.FileName, "Tolmerin.sni");
    const std::string bytes = ReadFile(name);
    // A 16-byte header, 48 bytes for each of the 2 paths and 20 for each of the 6 points (5 + 1):
    // 232 bytes in all.
    EXPECT_EQ(bytes.size(), 16u + 2 * 48 + 6 * 20);
    EXPECT_EQ(bytes, vastrel::SniBytes(f.Paths));
    // Path 2's record starts at 16 + 48, and its sound sits 8 bytes in, padded with zero bytes to
    // 8.
    EXPECT_EQ(bytes.substr(16 + 48 + 8, 8), std::string("heli\0\0\0\0", 8));
    EXPECT_EQ(f.Paths.PathCurveCount, 2);
    EXPECT_EQ(f.Paths.PathTotalPoints, 6);

    // The file is overwritten with known text first, so the check proves the cancelled save wrote
    // nothing.
    ui::DialogScript::Cancel();
    WriteFile(name, "old");
    f.Button28->click();
    EXPECT_EQ(ReadFile(name), "old");
}

} // namespace
