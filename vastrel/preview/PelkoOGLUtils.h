#pragma once
// Drawing of the top-view preview: plain functions of the tables and the view, run while the preview's
// rendering context is current. The top view shows x to the right and z upwards; a model point (x, y, z)
// lands at device coordinates (ViewZoom * x + ViewPanX, ViewZoom * z + ViewPanY) with depth -ViewZoom * y,
// so points with |ViewZoom * y| > 1 are clipped.
#include "auxiliary/PathTables.h"
#include "route/DrawRecording.h"
#include "route/ViewState.h"

#include <QSurfaceFormat>

#include <string>

namespace preview {

// The context the preview asks for: RGBA, 16-bit depth, double buffer, no alpha, accumulation or stencil,
// with the fixed-function pipeline (compatibility profile).
QSurfaceFormat PreviewFormat();

// Empty when this platform can give the preview a current context of that kind, else the text of the
// "Error" box to show. Probes with a context of its own, so that no preview widget is ever made where Qt
// cannot show one.
std::string ProbeContext();

// Once per new context: black clear colour, polygons as outlines, colour material.
void RenderSetup();
// Viewport and the orthographic projection -2 .. 2, near 0, far 15; the projection matrix stays selected.
void RenderViewport(int width, int height);
// Replays a recording into display list `list` of the current context.
void CompileList(int list, const vastrel::DrawRecording& recording);

struct FrameInput {
    const vastrel::ViewState& View;
    unsigned RoutePointCount; // 0 = no route model: the route's lists are not called
    const vastrel::PathTables& Paths;
    int SelectedPath; // path number drawn with blue 0.5; 0 = none
};

// Draws the whole frame from the tables: the route's two lists, then every path as a loop coloured by the
// speeds of its points (green at 0 km/h to red at 200) and its points from yellow to dark. A point number of
// a path that names no point of the tables is left out.
void RenderScene(const FrameInput& frame);

} // namespace preview
