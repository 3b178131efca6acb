/*
 * Checks the OpenGL route preview of the main form. Each check grabs the framebuffer and reads
 * pixels at model points, projected with the same zoom and pan mapping the view uses. Shapes reach
 * the preview as DrawRecordings compiled into the route model and overlay lists, or as path tables
 * in form.Paths. Tests show that nothing is drawn while the route has no points, that moving to
 * the Routes or Sounds page sets the view up again, that closing drops the context, and that a
 * platform without OpenGL reports one error box per attempt and goes on running.
 */
#include "app/SK_VastrelForm1.h"
#include "preview/PreviewPanel.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vastrel::DrawMode;
using vastrel::DrawPrimitive;

// Page indices of PageControl1 used to move the preview between tabs.
constexpr int kRoutesPage = 1;
constexpr int kSoundsPage = 2;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A window shown on the "Routes" page, where the preview has its context.
void ShowOnRoutes(TForm1& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentIndex(kRoutesPage);
    QApplication::processEvents();
    // RenderView exists only once the Routes page has set up its context.
    ASSERT_NE(form.RenderView, nullptr);
}

QImage Frame(TForm1& form) {
    return form.RenderView->grabFramebuffer();
}

// Where the model point (x, ., z) lands in the panel's image.
QPoint Project(const TForm1& form, double x, double z) {
    // Model x and z become normalised coordinates through zoom and pan, then pixels, with y
    // flipped because image rows grow downwards. At zoom 0.0001, no pan and a 469×385 panel,
    // (2500, 0) gives ndc (0.25, 0) and lands on pixel (293, 192).
    const double ndcX = form.View.ViewZoom * x + form.View.ViewPanX;
    const double ndcY = form.View.ViewZoom * z + form.View.ViewPanY;
    const int w = form.Panel1->width(), h = form.Panel1->height();
    return {static_cast<int>((ndcX + 1) / 2 * w), h - 1 - static_cast<int>((ndcY + 1) / 2 * h)};
}

// Each colour channel may differ by 2, and alpha is not compared.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// Whether a pixel within `radius` of `at` has `colour` (a rasterised line may land a pixel off).
bool ColourNear(const QImage& image, QPoint at, const QColor& colour, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && Near(image.pixelColor(p), colour)) return true;
        }
    return false;
}

// Scans every pixel, so any stray drawing, however small, fails the check.
bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Near(image.pixelColor(x, y), kBlack)) return false;
    return true;
}

vastrel::DrawVertex V(float x, float y, float z, vastrel::DrawColour colour) {
    return {x, y, z, colour};
}

// A grey quad outline, and a red and a blue point in the overlay; a point 20000 units high, beyond the
// depth range at the initial zoom, must be clipped.
void RecordRoute(TForm1& form) {
    // 0.35 × 255 rounds down to 89, the grey that ExpectRouteDrawn looks for on the outline.
    const vastrel::DrawColour grey{0.35f, 0.35f, 0.35f, 1.0f};
    vastrel::DrawRecording model;
    model.Primitives.push_back(DrawPrimitive{DrawMode::Polygon,
                                             0,
                                             0,
                                             {V(-5000, 0, -2500, grey), V(5000, 0, -2500, grey),
                                              V(5000, 0, 2500, grey), V(-5000, 0, 2500, grey)}});
    vastrel::DrawRecording overlay;
    overlay.Primitives.push_back(DrawPrimitive{
        DrawMode::Points,
        5,
        0,
        {V(2500, 0, 0, {1, 0, 0, 1}), V(0, 0, 1250, {0, 0, 1, 1}), V(-2500, 20000, 0, {0, 1, 0, 1})}});
    form.CompileList(vastrel::RouteModelList, model);
    form.CompileList(vastrel::RouteOverlayList, overlay);
}

void ExpectRouteDrawn(TForm1& form) {
    const QImage image = Frame(form);
    EXPECT_TRUE(Near(image.pixelColor(Project(form, 2500, 0)), kRed));
    EXPECT_TRUE(Near(image.pixelColor(Project(form, 0, 1250)), kBlue)); // z is up on the screen
    // The green point projects here but lies beyond the depth range, so the pixel stays black.
    EXPECT_TRUE(Near(image.pixelColor(Project(form, -2500, 0)), kBlack));
    EXPECT_TRUE(ColourNear(image, Project(form, -5000, 0), QColor(89, 89, 89))); // left edge of the outline
    EXPECT_TRUE(ColourNear(image, Project(form, 0, 2500), QColor(89, 89, 89)));  // top edge
    // The polygon is drawn as an outline, so its centre stays black.
    EXPECT_TRUE(Near(image.pixelColor(Project(form, 0, 0)), kBlack));            // outline only
}

TEST(Preview, RouteListsAreDrawnAtTheirProjectedPointsInEveryNewContext) {
    ui::MessageRecorder rec;
    TForm1 form;
    // Handed over before the panel ever had a context.
    RecordRoute(form);
    ShowOnRoutes(form);
    // These checks also pin the panel's position on the Routes page.
    EXPECT_EQ(form.Panel1->geometry(), QRect(144, 16, 469, 385));
    EXPECT_EQ(form.View.ViewZoom, 0.0001);
    // With RoutePointCount at 0 neither list is drawn. Setting it to 8 makes the next frame draw
    // both.
    EXPECT_TRUE(AllBlack(Frame(form))); // no route model: the lists are not called
    form.Route.RoutePointCount = 8;
    ExpectRouteDrawn(form);

    // Each move to a page re-initialises: zoom back to 0.0001, pan kept, lists compiled again.
    form.View.ViewZoom = 0.0005;
    form.View.ViewPanX = 0.125;
    form.PageControl1->setCurrentIndex(kSoundsPage);
    QApplication::processEvents();
    // On the Sounds page the panel moves into TabSheet10 with a smaller geometry, and it returns
    // to TabSheet6 on Routes.
    EXPECT_EQ(form.Panel1->parentWidget(), form.TabSheet10);
    EXPECT_EQ(form.Panel1->geometry(), QRect(236, 4, 377, 281));
    EXPECT_EQ(form.View.ViewZoom, 0.0001);
    EXPECT_EQ(form.View.ViewPanX, 0.125);
    ExpectRouteDrawn(form);
    form.PageControl1->setCurrentIndex(kRoutesPage);
    QApplication::processEvents();
    EXPECT_EQ(form.Panel1->parentWidget(), form.TabSheet6);
    EXPECT_EQ(form.Panel1->geometry(), QRect(144, 16, 469, 385));
    ExpectRouteDrawn(form);
    EXPECT_TRUE(rec.Boxes().empty());
}

TEST(Preview, PathsAreColouredBySpeedSelectionAndPointOrder) {
    TForm1 form;
    ShowOnRoutes(form);
    vastrel::PathTables& paths = form.Paths;
    // Path 1: a square of side 10000 at 0 km/h; path 2: side 5000 at 200 km/h; path 3: two points at
    // 100 km/h and a point number that names no point.
    const double square[][2] = {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}};
    // Point and speed tables are used from index 1, so 10 points need 11 slots.
    paths.PathPointCount = 10;
    paths.PathPoints.SetLength(11);
    paths.PathSpeeds.SetLength(11);
    for (int i = 0; i < 4; ++i) {
        paths.PathPoints[1 + i] = {square[i][0], 0, square[i][1]};
        paths.PathPoints[5 + i] = {square[i][0] / 2, 0, square[i][1] / 2};
        paths.PathSpeeds[5 + i].X = 200;
    }
    paths.PathPoints[9] = {-7500, 0, -7500};
    paths.PathPoints[10] = {7500, 0, -7500};
    paths.PathSpeeds[9].X = paths.PathSpeeds[10].X = 100;
    // Curve 0 is empty. Curve 3 ends with 99, a number with no point behind it, which drawing has
    // to get past.
    const std::vector<std::vector<int>> curves = {{}, {0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}, {0, 9, 10, 99}};
    paths.PathCurves.SetLength(curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
        paths.PathCurves[k].SetLength(curves[k].size());
        for (std::size_t j = 0; j < curves[k].size(); ++j)
            paths.PathCurves[k][j] = curves[k][j];
    }
    // Selecting row 1 of ListBox5 marks path 2, which then takes the selection colour in place of
    // its speed colour.
    form.ListBox5->addItems({"1", "2", "3"});
    form.ListBox5->setCurrentRow(1);

    const QImage image = Frame(form);
    // Speed 0 draws in green and speed 100 in (128, 128, 0), while the selected path is (255, 0,
    // 128). The point markers are coloured by position along their path.
    EXPECT_TRUE(ColourNear(image, Project(form, 0, -5000), QColor(0, 255, 0)));            // 0 km/h
    EXPECT_TRUE(ColourNear(image, Project(form, 0, -2500), QColor(255, 0, 128)));          // 200, selected
    EXPECT_TRUE(ColourNear(image, Project(form, 0, -7500), QColor(128, 128, 0)));          // 100
    EXPECT_TRUE(Near(image.pixelColor(Project(form, -5000, -5000)), QColor(255, 255, 0))); // first point
    EXPECT_TRUE(Near(image.pixelColor(Project(form, -5000, 5000)), QColor(83, 102, 0)));   // 4th of 4
    EXPECT_TRUE(Near(image.pixelColor(Project(form, 7500, -7500)), QColor(178, 187, 0)));  // 2nd of 3

    // With no path points the frame is black again, so the paths are drawn only while
    // PathPointCount is nonzero.
    paths.PathPointCount = 0;
    EXPECT_TRUE(AllBlack(Frame(form)));
}

TEST(Preview, MouseDragsPanAndZoomThePicture) {
    TForm1 form;
    RecordRoute(form);
    form.Route.RoutePointCount = 8;
    ShowOnRoutes(form);
    const int width = form.Panel1->width();

    // The middle button records the position but starts no drag.
    QTest::mousePress(form.Panel1, Qt::MiddleButton, {}, QPoint(50, 60));
    QTest::mouseMove(form.Panel1, QPoint(90, 20));
    QTest::mouseRelease(form.Panel1, Qt::MiddleButton, {}, QPoint(90, 20));
    EXPECT_EQ(form.View.MouseLastX, 50);
    EXPECT_EQ(form.View.MouseLastY, 60);
    EXPECT_EQ(form.View.ViewPanX, 0.0);

    // Left drag across the full width: the picture moves by the full width.
    QTest::mousePress(form.Panel1, Qt::LeftButton, {}, QPoint(0, 100));
    QTest::mouseMove(form.Panel1, QPoint(width, 100));
    QTest::mouseRelease(form.Panel1, Qt::LeftButton, {}, QPoint(width, 100));
    // Normalised coordinates span 2 across the panel, so the pan grows by 2 × dx / width. A drag
    // across the full width adds exactly 2.0.
    EXPECT_DOUBLE_EQ(form.View.ViewPanX, 2.0);
    EXPECT_EQ(form.View.MouseMode, 0);
    form.View.ViewPanX = 0;

    const QPoint before = Project(form, 2500, 0);
    // A drag of (+60, −20) pixels moves the red point 60 right and 20 up, within a pixel of
    // rounding.
    QTest::mousePress(form.Panel1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form.Panel1, QPoint(160, 80));
    QTest::mouseRelease(form.Panel1, Qt::LeftButton, {}, QPoint(160, 80));
    const QPoint panned = Project(form, 2500, 0);
    EXPECT_NEAR(panned.x() - before.x(), 60, 1);
    EXPECT_NEAR(panned.y() - before.y(), -20, 1);
    EXPECT_TRUE(Near(Frame(form).pixelColor(panned), kRed));

    // Right drag up by 30 pixels doubles the zoom.
    QTest::mousePress(form.Panel1, Qt::RightButton, {}, QPoint(200, 200));
    QTest::mouseMove(form.Panel1, QPoint(200, 170));
    QTest::mouseRelease(form.Panel1, Qt::RightButton, {}, QPoint(200, 170));
    // The 30-pixel upward drag takes the zoom from 0.0001 to 0.0002.
    EXPECT_DOUBLE_EQ(form.View.ViewZoom, 0.0002);
    const QImage zoomed = Frame(form);
    EXPECT_TRUE(Near(zoomed.pixelColor(Project(form, 2500, 0)), kRed));
    // Doubling the zoom moves the red point away from where the pan left it, so that pixel turns
    // black.
    EXPECT_TRUE(Near(zoomed.pixelColor(panned), kBlack));
}

TEST(Preview, OtherPagesChangeNothing) {
    TForm1 form;
    ShowOnRoutes(form);
    preview::TPreviewView* view = form.RenderView;
    form.View.ViewZoom = 0.0005;
    // None of these pages rebuilds the view, moves the panel or resets the zoom.
    for (int page : {3, 4, 0}) { // "Scenery Info File", "Miscellaneous", "Scenery 3D Model"
        form.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(form.RenderView, view);
        EXPECT_EQ(form.Panel1->parentWidget(), form.TabSheet6);
        EXPECT_EQ(form.Panel1->geometry(), QRect(144, 16, 469, 385));
        EXPECT_EQ(form.View.ViewZoom, 0.0005);
    }
}

TEST(Preview, ClosingReleasesTheContextAndLaterDrawingHasNoEffect) {
    TForm1 form;
    ShowOnRoutes(form);
    form.close();
    // Closing leaves no view. Drawing and resizing afterwards must still run, and CompileList
    // still keeps its recording.
    EXPECT_EQ(form.RenderView, nullptr);
    RecordRoute(form);
    form.Route.RoutePointCount = 8;
    form.RenderFrame();
    form.RenderResize(0);
    EXPECT_EQ(form.ListRecordings[vastrel::RouteOverlayList].Primitives.size(), 1u);
}

// Qt's offscreen platform has no OpenGL widgets: the test runs itself again there.
TEST(PreviewWithoutOpenGL, ErrorBoxThenTheProgramGoesOn) {
    // Outside the offscreen platform, the test runs this same executable again with
    // QT_QPA_PLATFORM=offscreen, limited to this suite. It waits up to 60 s and requires the child
    // to exit 0 having passed exactly one test.
    if (QGuiApplication::platformName() != "offscreen") {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PreviewWithoutOpenGL.*"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
        return;
    }
    ui::MessageRecorder rec;
    TForm1 form;
    // Building the form already fails to get a context and shows the first error box.
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "Error");
    EXPECT_EQ(rec.Boxes()[0].text, "Unable to get a device context");
    EXPECT_EQ(rec.Boxes()[0].icon, ui::Icon::Error);
    form.show();
    QApplication::processEvents();
    form.PageControl1->setCurrentIndex(kRoutesPage);
    QApplication::processEvents();
    EXPECT_EQ(rec.Boxes().size(), 2u); // each initialisation tries again
    EXPECT_EQ(form.RenderView, nullptr);
    EXPECT_EQ(form.Panel1->geometry(), QRect(144, 16, 469, 385));
    RecordRoute(form);
    form.Route.RoutePointCount = 8;
    // Dragging, drawing a frame and closing with no view add no further box.
    QTest::mousePress(form.Panel1, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(form.Panel1, QPoint(30, 10));
    QTest::mouseRelease(form.Panel1, Qt::LeftButton, {}, QPoint(30, 10));
    form.RenderFrame();
    QApplication::processEvents();
    form.close();
    EXPECT_EQ(rec.Boxes().size(), 2u);
}

} // namespace
