#include "route/ViewState.h"

namespace vastrel {

namespace {
// Pixels of vertical drag per unit of zoom.
constexpr double kZoomDrag = 300000.0;
} // namespace

void ViewMouseDown(ViewState& view, MouseButton button, int x, int y) {
    if (button == MouseButton::Left)
        view.MouseMode = 1;
    else if (button == MouseButton::Right)
        view.MouseMode = 2;
    view.MouseLastX = x;
    view.MouseLastY = y;
}

bool ViewMouseMove(ViewState& view, int x, int y, int panelWidth, int panelHeight) {
    if (view.MouseMode == 1) {
        // The panel spans 2 device units, so the picture follows the mouse pixel for pixel.
        view.ViewPanX = view.ViewPanX - 2 * (view.MouseLastX - x) / panelWidth;
        view.ViewPanY = view.ViewPanY + 2 * (view.MouseLastY - y) / panelHeight;
        view.MouseLastX = x;
        view.MouseLastY = y;
        return true;
    }
    if (view.MouseMode == 2) {
        const double delta = view.MouseLastY - y; // positive when the mouse moves up
        // At a limit, moves further that way are ignored and keep the last position, so the zoom turns back
        // only once the mouse is past the position where the limit was reached.
        if ((view.ViewZoom >= kMaxZoom && delta > 0) || (view.ViewZoom <= kMinZoom && delta < 0))
            return false;
        view.ViewZoom = view.ViewZoom + delta / kZoomDrag;
        if (view.ViewZoom > kMaxZoom) view.ViewZoom = kMaxZoom;
        if (view.ViewZoom < kMinZoom) view.ViewZoom = kMinZoom;
        view.ViewPanX = view.ViewPanX + delta * view.ViewPanX / view.ViewZoom / kZoomDrag;
        view.ViewPanY = view.ViewPanY + delta * view.ViewPanY / view.ViewZoom / kZoomDrag;
        view.MouseLastY = y;
        return true;
    }
    return false;
}

void ViewMouseUp(ViewState& view) {
    view.MouseMode = 0;
}

} // namespace vastrel
