#pragma once
// The preview's view of the top view and the mouse drags that change it: the left button pans, the right
// one zooms by dragging up (in) or down (out). Mouse positions are pixels of the preview panel; the pan is
// in normalised device units, the panel spanning -1 .. 1 both ways.
namespace vastrel {

inline constexpr double kInitialZoom = 0.0001;
inline constexpr double kMaxZoom = 0.001;
inline constexpr double kMinZoom = 0.00001;

enum class MouseButton { Left, Right, Other };

struct ViewState {
    double ViewZoom = 0.0; // kInitialZoom after each initialisation of the preview
    double ViewPanX = 0.0; // never reset
    double ViewPanY = 0.0;
    double MouseLastX = 0.0; // position of the last handled mouse event
    double MouseLastY = 0.0;
    int MouseMode = 0; // 0 no drag, 1 pan, 2 zoom
};

// Starts a pan (left) or zoom (right) drag; every button records the position.
void ViewMouseDown(ViewState& view, MouseButton button, int x, int y);
// Applies a move to the running drag. Returns true when the view changed and the preview must be drawn.
bool ViewMouseMove(ViewState& view, int x, int y, int panelWidth, int panelHeight);
// Any release ends the drag.
void ViewMouseUp(ViewState& view);

} // namespace vastrel
