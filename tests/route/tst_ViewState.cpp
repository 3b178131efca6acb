/*
 * Checks the view's mouse handling. A button press picks the drag kind from the button, a move
 * then pans or zooms and reports whether it changed anything, and a release ends the drag. Pan
 * follows the pointer at two units per panel width or height. Zoom changes by 1/300000 per
 * vertical pixel, is kept between kMinZoom and kMaxZoom, and scales the pan with it.
 */
#include "route/ViewState.h"

#include <gtest/gtest.h>

namespace {

using vastrel::MouseButton;
using vastrel::ViewState;

// The panel sizes are odd, so kWidth / 2 truncates to 234 and the half-width move in the pan test
// covers 235 pixels.
constexpr int kWidth = 469;
constexpr int kHeight = 385;

// Every test starts from this state: default fields, which the tests expect to give zero pan, and
// the zoom set to its initial value.
ViewState Initial() {
    ViewState view;
    view.ViewZoom = vastrel::kInitialZoom;
    return view;
}

// Left sets drag mode 1 and right sets mode 2 from any earlier mode, while other buttons keep the
// mode. The press position is stored in every case, and a release always returns to mode 0.
TEST(ViewState, ButtonsChooseTheDragAndAlwaysRecordThePosition) {
    struct Case {
        int modeBefore;
        MouseButton button;
        int modeAfter;
    };
    const Case cases[] = {{0, MouseButton::Left, 1},  {2, MouseButton::Left, 1},  {0, MouseButton::Right, 2},
                          {1, MouseButton::Right, 2}, {0, MouseButton::Other, 0}, {1, MouseButton::Other, 1}};
    for (const Case& c : cases) {
        ViewState view = Initial();
        view.MouseMode = c.modeBefore;
        vastrel::ViewMouseDown(view, c.button, 17, 230);
        EXPECT_EQ(view.MouseMode, c.modeAfter);
        EXPECT_EQ(view.MouseLastX, 17);
        EXPECT_EQ(view.MouseLastY, 230);
        vastrel::ViewMouseUp(view);
        EXPECT_EQ(view.MouseMode, 0);
    }
}

TEST(ViewState, MiddleButtonStartsNoDrag) {
    ViewState view = Initial();
    vastrel::ViewMouseDown(view, MouseButton::Other, 50, 60);
    EXPECT_FALSE(vastrel::ViewMouseMove(view, 90, 10, kWidth, kHeight));
    EXPECT_EQ(view.ViewZoom, vastrel::kInitialZoom);
    EXPECT_EQ(view.ViewPanX, 0.0);
    EXPECT_EQ(view.ViewPanY, 0.0);
    EXPECT_EQ(view.MouseLastX, 50);
    EXPECT_EQ(view.MouseLastY, 60);
}

TEST(ViewState, PanFollowsTheMousePixelForPixel) {
    ViewState view = Initial();
    vastrel::ViewMouseDown(view, MouseButton::Left, 0, kHeight);
    // Across the full width and height: the picture moves by the whole panel, right and up.
    EXPECT_TRUE(vastrel::ViewMouseMove(view, kWidth, 0, kWidth, kHeight));
    // Pan grows by 2 * dx / width to the right and by 2 * dy / height upward, so 469 pixels right
    // and 385 up add exactly 2.0 to each.
    EXPECT_DOUBLE_EQ(view.ViewPanX, 2.0);
    EXPECT_DOUBLE_EQ(view.ViewPanY, 2.0);
    EXPECT_EQ(view.MouseLastX, kWidth);
    EXPECT_EQ(view.MouseLastY, 0);
    EXPECT_TRUE(vastrel::ViewMouseMove(view, kWidth / 2, kHeight, kWidth, kHeight));
    // Going back to x 234 (235 pixels left) gives 2 - 470 / 469, just under 1. Going down the full
    // height returns Y to exactly 0, and the zoom is untouched by panning.
    EXPECT_NEAR(view.ViewPanX, 2.0 - 2.0 * (kWidth - kWidth / 2) / kWidth, 1e-15);
    EXPECT_DOUBLE_EQ(view.ViewPanY, 0.0);
    EXPECT_EQ(view.ViewZoom, vastrel::kInitialZoom);
}

TEST(ViewState, ZoomDragReachesTheLimitAfter270PixelsThenIgnoresMovesBeyondIt) {
    ViewState view = Initial();
    vastrel::ViewMouseDown(view, MouseButton::Right, 10, 400);
    for (int y = 399; y >= 131; --y)
        ASSERT_TRUE(vastrel::ViewMouseMove(view, 10, y, kWidth, kHeight));
    // After 269 one-pixel steps up from 400 the zoom is still below the limit; the 270th step, to
    // y 130, lands on kMaxZoom exactly.
    EXPECT_LT(view.ViewZoom, vastrel::kMaxZoom); // 269 pixels
    EXPECT_TRUE(vastrel::ViewMouseMove(view, 10, 130, kWidth, kHeight));
    EXPECT_EQ(view.ViewZoom, vastrel::kMaxZoom);
    // Further up, or back down but still above the last handled position: ignored, position kept.
    for (int y : {100, 20, 125, 129}) {
        EXPECT_FALSE(vastrel::ViewMouseMove(view, 10, y, kWidth, kHeight));
        EXPECT_EQ(view.ViewZoom, vastrel::kMaxZoom);
        EXPECT_EQ(view.MouseLastY, 130);
    }
    // 30 pixels down from the last handled y 130 lower the zoom by 30 / 300000 and record the new
    // y.
    EXPECT_TRUE(vastrel::ViewMouseMove(view, 10, 160, kWidth, kHeight));
    EXPECT_DOUBLE_EQ(view.ViewZoom, vastrel::kMaxZoom - 30 / 300000.0);
    EXPECT_EQ(view.MouseLastY, 160);
    EXPECT_EQ(view.MouseLastX, 10); // the zoom keeps the horizontal position
}

TEST(ViewState, SingleZoomMovesAreClampedAtBothLimits) {
    struct Case {
        int delta; // pixels up
        double zoom;
    };
    // 300 pixels up overshoot and clamp to kMaxZoom; 30 pixels down from the initial zoom land on
    // kMinZoom, and 5000 down clamp there.
    const Case cases[] = {{300, vastrel::kMaxZoom}, {-30, vastrel::kMinZoom}, {-5000, vastrel::kMinZoom}};
    for (const Case& c : cases) {
        ViewState view = Initial();
        vastrel::ViewMouseDown(view, MouseButton::Right, 0, 5000);
        EXPECT_TRUE(vastrel::ViewMouseMove(view, 0, 5000 - c.delta, kWidth, kHeight));
        EXPECT_EQ(view.ViewZoom, c.zoom) << c.delta;
        // At the limit a move further the same way is ignored.
        EXPECT_FALSE(vastrel::ViewMouseMove(view, 0, 5000 - 2 * c.delta, kWidth, kHeight)) << c.delta;
    }
}

TEST(ViewState, ZoomShiftsThePanWithTheNewZoom) {
    ViewState view = Initial();
    view.ViewPanX = 0.5;
    view.ViewPanY = -0.25;
    vastrel::ViewMouseDown(view, MouseButton::Right, 0, 100);
    // 30 pixels up raise the zoom by 0.0001 to 0.0002. Each pan grows by its old value times the
    // zoom change over the new zoom, so X becomes 0.5 + 0.25 = 0.75 and Y becomes -0.25 - 0.125 =
    // -0.375.
    EXPECT_TRUE(vastrel::ViewMouseMove(view, 0, 70, kWidth, kHeight));
    EXPECT_DOUBLE_EQ(view.ViewZoom, 0.0002);
    EXPECT_DOUBLE_EQ(view.ViewPanX, 0.5 + 30 * 0.5 / 0.0002 / 300000);
    EXPECT_DOUBLE_EQ(view.ViewPanY, -0.25 + 30 * -0.25 / 0.0002 / 300000);
}

} // namespace
