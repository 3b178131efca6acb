/*
 * Drives the Routes tab of the main form. A Lightwave strip model from route_strips is loaded
 * through Button20 into form.Route and walked from the chosen start edge into form.Walk, which
 * feeds the length label and the preview overlay. Button22 saves the route as a .trk file, either
 * at once through WriteTrk or through an external generator. In the generator case the route goes
 * to a .tmp file and Timer1Timer polls until the output appears, keeping the form disabled
 * meanwhile. Tests also cover failed loads and walks, which disable saving until a later load and
 * walk both succeed, and compiling object location tables into a .tob file.
 */
#include "app/SK_VastrelForm1.h"
#include "common/Clock.h"
#include "common/FileIO.h"
#include "preview/PreviewPanel.h"
#include "route/TrkWriter.h"
#include "support/Fixtures.h"
#include "support/RouteStrips.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"
#include "ui/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr int kRoutesPage = 1;
// Upper bound for each wait on the external generator.
constexpr int kGeneratorWaitMs = 60000;

void ShowOnRoutes(TForm1& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentIndex(kRoutesPage);
    QApplication::processEvents();
}

// Loads the model through the button, as the user does.
void LoadRoute(TForm1& form, const std::string& path) {
    // Clearing the script first makes the next dialog take exactly this path.
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(path);
    form.Button20->click();
}

// Every strip is written to the same route.lwo, so a later call replaces the earlier file.
std::string WriteStrip(const TempDir& dir, int quads, float width = 4, float spacing = 100) {
    const std::string path = dir.File("route.lwo");
    WriteFile(path, route_strips::Strip(quads, width, spacing).Bytes());
    return path;
}

TEST(RoutesTab, ComponentsBeforeTheFirstLoad) {
    TForm1 form;
    for (QWidget* w : std::initializer_list<QWidget*>{form.Button20, form.RadioGroup1, form.CBLoop,
                                                      form.Label32, form.Button22, form.CBIdeal, form.Label67,
                                                      form.Label68, form.Label66, form.Button3})
        EXPECT_TRUE(form.TabSheet6->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_EQ(form.Button20->text(), "Load Route ...");
    EXPECT_EQ(form.Button22->text(), "Save Route ...");
    EXPECT_EQ(form.Button3->text(), "Compile TOB");
    EXPECT_EQ(form.RadioGroup1->Caption(), "  Start Edge  ");
    EXPECT_EQ(form.RadioGroup1->Items(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(form.CBLoop->text(), "Loop");
    EXPECT_EQ(form.CBIdeal->text(), "Generate ideal-line");
    EXPECT_EQ(form.Label32->text(), "Length, km");
    EXPECT_EQ(form.Label67->text(), "");
    EXPECT_EQ(form.GroupBoxWarning->title(), "  Warning  ");
    EXPECT_EQ(form.Label68->text(), "Generation of ideal-line may take upto few minutes on old PCs");
    EXPECT_EQ(form.GroupBoxStartEdge->title(), "  Start Edge Description  ");
    EXPECT_EQ(form.Label66->text(),
              "Set \"Start Edge\" so that red border was at drivers right (track is viewed "
              "from top) AND aligned with yellow vectors.");
    // Before any load, only CBIdeal of the route controls is enabled, and no route points exist.
    EXPECT_FALSE(form.Button22->isEnabled());
    EXPECT_FALSE(form.RadioGroup1->isEnabled());
    EXPECT_FALSE(form.CBLoop->isEnabled());
    EXPECT_TRUE(form.CBIdeal->isEnabled());
    EXPECT_FALSE(form.Button3->isEnabled());
    EXPECT_EQ(form.Route.RoutePointCount, 0);
}

TEST(RoutesTab, LoadWalksDrawsAndEnablesTheRouteControls) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    LoadRoute(form, WriteStrip(dir, 3, 400));
    ASSERT_TRUE(rec.Boxes().empty()) << rec.Boxes()[0].text;
    ASSERT_EQ(ui::DialogScript::Shown().size(), 1u);
    EXPECT_EQ(ui::DialogScript::Shown()[0].Filter, "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*");
    EXPECT_EQ(ui::DialogScript::Shown()[0].InitialDir, ".\\");

    // Three quads give 8 route points. Edges are used from index 1, and with start edge A the far
    // edge 4 begins at point 7.
    EXPECT_EQ(form.Route.RoutePointCount, 8);
    EXPECT_TRUE(form.Button22->isEnabled());
    EXPECT_TRUE(form.RadioGroup1->isEnabled());
    EXPECT_TRUE(form.CBLoop->isEnabled());
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form.Label32->text(), "Length 0.2 km"); // 2,000 units to edge 3
    EXPECT_EQ(form.Walk.RouteEdges[4].A, 7);

    // Border A (red) runs along x = 0, the centre line (grey) along x = 2000 and border B (blue) along
    // x = 4000, all up the screen to z = 3000.
    ASSERT_NE(form.RenderView, nullptr);
    const QImage image = form.RenderView->grabFramebuffer();
    // The same projection as in the preview tests: zoom and pan to normalised coordinates, then
    // pixels with y flipped.
    auto at = [&](double x, double z) {
        const double ndcX = form.View.ViewZoom * x + form.View.ViewPanX;
        const double ndcY = form.View.ViewZoom * z + form.View.ViewPanY;
        const int w = form.Panel1->width(), h = form.Panel1->height();
        return QPoint(static_cast<int>((ndcX + 1) / 2 * w), h - 1 - static_cast<int>((ndcY + 1) / 2 * h));
    };
    auto colourNear = [&](QPoint p, int r, int g, int b) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(p + QPoint(dx, dy));
                if (std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(colourNear(at(0, 1500), 191, 0, 0));
    EXPECT_TRUE(colourNear(at(2000, 1500), 191, 191, 191));
    EXPECT_TRUE(colourNear(at(4000, 1500), 0, 0, 191));
    // Between the centre line and border B, and past the end of the strip at z = 3500, nothing is
    // drawn.
    EXPECT_TRUE(colourNear(at(3000, 1500), 0, 0, 0));
    EXPECT_TRUE(colourNear(at(0, 3500), 0, 0, 0));
}

TEST(RoutesTab, StartEdgeAndLoopWalkAgain) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    LoadRoute(form, WriteStrip(dir, 3));
    // Choosing C walks again from the other end, swapping the edges' start points (edge 1 at 7,
    // edge 4 at 1), while the length stays the same.
    form.RadioGroup1->Button(2)->click(); // "C": from the far end
    EXPECT_EQ(form.Walk.RouteEdges[1].A, 7);
    EXPECT_EQ(form.Walk.RouteEdges[4].A, 1);
    EXPECT_EQ(form.Label32->text(), "Length 0.2 km");
    // The overlay size is taken before the loop is switched on, so only the primitives the loop
    // adds are counted.
    const std::size_t openPrimitives = form.ListRecordings[vastrel::RouteOverlayList].Primitives.size();
    form.CBLoop->click();
    EXPECT_TRUE(form.CBLoop->isChecked());
    // The closing lines and the width vectors of point 1.
    EXPECT_EQ(form.ListRecordings[vastrel::RouteOverlayList].Primitives.size(), openPrimitives + 2);
    EXPECT_TRUE(rec.Boxes().empty());
}

TEST(RoutesTab, CancelledAndFailedLoadsKeepTablesAndControls) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    form.View.ViewZoom = 0.0005;
    ui::DialogScript::Reset();
    ui::DialogScript::Cancel();
    form.Button20->click();
    EXPECT_EQ(form.View.ViewZoom, 0.0001); // the preview was set up anew before the dialog
    EXPECT_EQ(form.Panel1->geometry(), QRect(144, 16, 469, 385));
    // The cancelled load leaves saving disabled.
    EXPECT_FALSE(form.Button22->isEnabled());

    const std::string bad = dir.File("bad.lwo");
    const std::string whole = route_strips::Strip(3).Bytes();
    // The file is cut 3 bytes short. Reading it fails with "Read beyond end of file" under caption
    // V5, and the controls and length label stay as before any load.
    WriteFile(bad, whole.substr(0, whole.size() - 3));
    LoadRoute(form, bad);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "V5");
    EXPECT_EQ(rec.Boxes()[0].text, "Read beyond end of file");
    EXPECT_FALSE(form.Button22->isEnabled());
    EXPECT_FALSE(form.CBLoop->isEnabled());
    EXPECT_EQ(form.Label32->text(), "Length, km");
}

// Whether the preview shows a pixel of the colour (each channel within 2).
bool PreviewShows(TForm1& form, QColor colour) {
    // Searches the whole frame, so a single pixel of the colour is enough.
    const QImage image = form.RenderView->grabFramebuffer();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                std::abs(c.blue() - colour.blue()) <= 2)
                return true;
        }
    return false;
}

// A load or walk that stops half way leaves tables that mix two models: nothing of the earlier route is
// shown (no length, no overlay, after a failed load no wireframe) and nothing can be saved, until a load and
// its walk both end.
TEST(RoutesTab, AFailedLoadOrWalkShowsAndSavesNoRouteUntilBothEnd) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    const std::string good = WriteStrip(dir, 3, 400);
    // A longer strip cut short fails part way into its load, after the tables from the good route
    // were already partly replaced.
    const std::string longer = route_strips::Strip(7, 4, 100).Bytes();
    const std::string cut = dir.File("cut.lwo");
    WriteFile(cut, longer.substr(0, longer.size() - 3));
    const std::string tooWide = dir.File("wide.lwo");
    // This width still loads, but its walk stops with a Range check error.
    WriteFile(tooWide, route_strips::Strip(2, 13107.2f, 100).Bytes());
    const QColor borderA(191, 0, 0), wireframe(89, 89, 89);
    const struct {
        const char* name;
        std::string path;
        const char* message;
        bool wireframeShown; // the load ran to its end: its model is drawn
    } cases[] = {
        {"load cut short", cut, "Read beyond end of file", false},
        {"walk stopped", tooWide, "Range check error", true},
    };
    const std::string output = dir.File("mixed.trk");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a good route, so what the failure hides is known to have been
        // shown.
        LoadRoute(form, good);
        ASSERT_TRUE(form.Button22->isEnabled());
        ASSERT_EQ(form.Label32->text(), "Length 0.2 km");
        ASSERT_TRUE(PreviewShows(form, borderA));
        // Clearing the recorder means only the failed load's box is counted.
        rec.Clear();
        LoadRoute(form, c.path);
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, c.message);
        EXPECT_FALSE(form.Button22->isEnabled());
        EXPECT_EQ(form.Label32->text(), "Length, km");
        EXPECT_FALSE(PreviewShows(form, borderA));
        EXPECT_EQ(PreviewShows(form, wireframe), c.wireframeShown);
        // Walking what the tables hold from another start edge does not give one model.
        QTest::mouseClick(form.RadioGroup1->Button(2), Qt::LeftButton);
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), 2);
        EXPECT_FALSE(form.Button22->isEnabled());
        EXPECT_EQ(form.Label32->text(), "Length, km");
        EXPECT_FALSE(PreviewShows(form, borderA));
        ui::DialogScript::Reset();
        ui::DialogScript::Answer(output);
        // Saving stays disabled, so the click opens no dialog and writes no file.
        QTest::mouseClick(form.Button22, Qt::LeftButton);
        EXPECT_TRUE(ui::DialogScript::Shown().empty());
        EXPECT_FALSE(vastrel::FileExists(output));
    }
    // A load whose walk also ends brings back the length, the overlay and saving.
    LoadRoute(form, good);
    EXPECT_TRUE(form.Button22->isEnabled());
    EXPECT_EQ(form.Label32->text(), "Length 0.2 km");
    EXPECT_TRUE(PreviewShows(form, borderA));
    ui::DialogScript::Reset();
}

TEST(RoutesTab, SaveWritesTheRouteAndReplacesAnOlderFile) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    LoadRoute(form, WriteStrip(dir, 5));
    form.CBLoop->click();
    form.EditName->setText("Hill");
    const std::string path = dir.File("hill.trk");
    // A longer file already at the path must be replaced as a whole. The result has to match
    // WriteTrk byte for byte.
    WriteFile(path, std::string(5000, 'x'));
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(path);
    form.Button22->click();
    ASSERT_TRUE(rec.Boxes().empty()) << rec.Boxes()[0].text;
    const ui::DialogOpening& shown = ui::DialogScript::Shown().at(0);
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.Filter, "(*.trk)|*.trk|All Files (*.*)|*.*");
    EXPECT_EQ(shown.DefaultExt, "trk");
    EXPECT_EQ(shown.InitialDir, ".\\");
    // The suggested name is EditName's text with "_01.trk" appended.
    EXPECT_EQ(shown.FileName, "Hill_01.trk");

    // Loop is passed as true because CBLoop was clicked above.
    vastrel::WriteTrk(dir.File("expected.trk"), form.Route, form.Walk, true);
    EXPECT_EQ(ReadFile(path), ReadFile(dir.File("expected.trk")));
    // 16 + 3 × 72 = 232 bytes.
    EXPECT_EQ(ReadFile(path).size(), 16u + 3 * 72u);
    EXPECT_FALSE(vastrel::FileExists(path + ".tmp"));
    EXPECT_TRUE(form.isEnabled());
    // Without the ideal-line option the save writes at once: no .tmp is left, the form stays
    // enabled and no generator wait starts.
    EXPECT_EQ(form.Generator.GeneratorWaiting, 0);
}

TEST(RoutesTab, GeneratorCompletesTheRoute) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    ShowOnRoutes(form);
    form.GeneratorProgram = CORVEX_EXE;
    LoadRoute(form, WriteStrip(dir, 20, 8, 5));
    const std::string path = dir.File("gen.trk");
    // A stale output and a 3000-byte .tmp are in place first, and the run must replace or remove
    // both.
    WriteFile(path, "stale");
    WriteFile(path + ".tmp", std::string(3000, 'x'));
    form.CBIdeal->click();
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(path);
    form.Button22->click();
    // While waiting, GeneratorWaiting is -1, the output path is remembered and the form stays
    // disabled until Timer1Timer finds the file.
    EXPECT_EQ(form.Generator.GeneratorWaiting, -1);
    EXPECT_EQ(form.Generator.GeneratorOutput, path);
    EXPECT_FALSE(form.isEnabled());

    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isEnabled(); }, kGeneratorWaitMs));
    EXPECT_TRUE(rec.Boxes().empty()) << (rec.Boxes().empty() ? "" : rec.Boxes()[0].text);
    EXPECT_EQ(form.Label67->text(), "Complete");
    EXPECT_FALSE(vastrel::FileExists(path + ".tmp"));
    const std::string result = ReadFile(path);
    // The generated file has 16 + 18 × 72 bytes.
    EXPECT_EQ(result.size(), 16u + 18 * 72u);
    // The generator may still be exiting; the form would hand it on to end on its own after this test.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return form.GeneratorProcess == nullptr || form.GeneratorProcess->state() == QProcess::NotRunning;
        },
        kGeneratorWaitMs));
}

TEST(RoutesTab, GeneratorWithoutOutputEndsTheWaitWithAMessage) {
    TempDir dir;
    const struct {
        const char* name;
        std::string program;
        int quads;
        const char* how;
    } cases[] = {
        {"missing program", dir.File("no-such-generator"), 5, "could not be started"},
        {"route refused", CORVEX_EXE, 2, "ended with exit code 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageRecorder rec;
        TForm1 form;
        ShowOnRoutes(form);
        form.GeneratorProgram = QString::fromStdString(c.program);
        LoadRoute(form, WriteStrip(dir, c.quads));
        form.CBIdeal->click();
        const std::string path = dir.File("out.trk");
        ui::DialogScript::Reset();
        ui::DialogScript::Answer(path);
        form.Button22->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isEnabled(); }, kGeneratorWaitMs));
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].caption, "Error");
        // The error names both the cause and the .tmp path where the route was left.
        EXPECT_NE(rec.Boxes()[0].text.find(c.how), std::string::npos) << rec.Boxes()[0].text;
        EXPECT_NE(rec.Boxes()[0].text.find(path + ".tmp"), std::string::npos);
        EXPECT_EQ(form.Label67->text(), "Failed");
        EXPECT_EQ(form.Generator.GeneratorWaiting, 0);
        EXPECT_TRUE(vastrel::FileExists(path + ".tmp")); // the route stays for the user
        EXPECT_FALSE(vastrel::FileExists(path));
        // Both cases use the same output path, so the kept .tmp is removed before the next case.
        vastrel::DeleteFile(path + ".tmp");
    }
}

TEST(RoutesTab, TimerCountsWholeSecondsUntilTheOutputExists) {
    TempDir dir;
    TForm1 form;
    const std::string path = dir.File("x.trk");
    WriteFile(path + ".tmp", "route");
    uint32_t now = 0xFFFFF000u; // the counter wraps during the wait
    // Elapsed time comes from this stub until the empty source is set again at the end.
    vastrel::SetTickSource([&] { return now; });
    vastrel::StartGeneratorWait(form.Generator, path);
    form.setEnabled(false);
    // Seconds are whole and counted from the start tick with wrapping subtraction. 0x3E7 (999 ms)
    // still shows 0s and 0x3E8 (1000 ms) shows 1s. 0x00001000 − 0xFFFFF000 wraps to 0x2000, that
    // is 8192 ms, shown as 8s.
    const std::pair<uint32_t, const char*> ticks[] = {{0xFFFFF000u, "Elapsed time: 0s"},
                                                      {0xFFFFF3E7u, "Elapsed time: 0s"},
                                                      {0xFFFFF3E8u, "Elapsed time: 1s"},
                                                      {0x00001000u, "Elapsed time: 8s"}};
    for (const auto& [tick, caption] : ticks) {
        now = tick;
        form.Timer1Timer();
        EXPECT_EQ(form.Label67->text(), caption);
        EXPECT_FALSE(form.isEnabled());
    }
    // Once the output exists, the next tick shows Complete, enables the form and deletes the .tmp.
    WriteFile(path, "done");
    form.Timer1Timer();
    EXPECT_EQ(form.Label67->text(), "Complete");
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(vastrel::FileExists(path + ".tmp"));
    EXPECT_TRUE(vastrel::FileExists(path));
    // Idle: a tick changes nothing.
    form.Label67->setText("kept");
    form.Timer1Timer();
    EXPECT_EQ(form.Label67->text(), "kept");
    vastrel::SetTickSource({});
}

TEST(RoutesTab, CompileTob) {
    ui::MessageRecorder rec;
    TempDir dir;
    TForm1 form;
    const std::string table = dir.File("objects.txt");
    WriteFile(table, "// Object Locations\r\nPylon\t1\t2\t3\t90\t1\r\nVan1\t4\t5\t6\t0\t1\r\n");
    const std::string tob = dir.File("objects.tob");

    // Cancelling the save writes nothing.
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(table);
    // The first answer goes to the open dialog and the cancel to the save dialog, so two dialogs
    // are recorded.
    ui::DialogScript::Cancel();
    form.CompileTOB(form.Button3);
    EXPECT_FALSE(vastrel::FileExists(tob));
    ASSERT_EQ(ui::DialogScript::Shown().size(), 2u);
    EXPECT_EQ(ui::DialogScript::Shown()[0].Filter, "Object Locations (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(ui::DialogScript::Shown()[1].Filter, "(*.tob)|*.tob|All Files (*.*)|*.*");
    EXPECT_EQ(ui::DialogScript::Shown()[1].DefaultExt, "tob");
    EXPECT_EQ(ui::DialogScript::Shown()[1].InitialDir, ".\\");

    ui::DialogScript::Answer(table);
    ui::DialogScript::Answer(tob);
    form.CompileTOB(form.Button3);
    // Two table rows give 16 + 2 × 112 bytes.
    EXPECT_EQ(ReadFile(tob).size(), 16u + 2 * 112u);

    // A bad table stops before the save dialog.
    WriteFile(table, "Pylon\t1\t2\r\n");
    ui::DialogScript::Reset();
    ui::DialogScript::Answer(table);
    ui::DialogScript::Answer(dir.File("never.tob"));
    // Run through ui::Guard, whose Range check error is then found as the single recorded box.
    ui::Guard([&] { form.CompileTOB(form.Button3); });
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, "Range check error");
    // Only the open dialog was shown, so the queued save answer was never used.
    EXPECT_EQ(ui::DialogScript::Shown().size(), 1u);
    EXPECT_FALSE(vastrel::FileExists(dir.File("never.tob")));
    // Reset drops that unused answer.
    ui::DialogScript::Reset();
}

} // namespace
