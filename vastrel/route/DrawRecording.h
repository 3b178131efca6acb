#pragma once
// Draw commands recorded for one display list of the preview. The route code fills a recording without any
// graphics library; the preview replays it into the display list of its rendering context, and again into
// every new context, so the route stays drawn across re-initialisations.
#include <cmath>
#include <limits>
#include <vector>

namespace vastrel {

// Display list numbers: the route model's wireframe and the route overlay.
inline constexpr int RouteModelList = 1;
inline constexpr int RouteOverlayList = 2;

enum class DrawMode { Points, Lines, Polygon };

struct DrawColour {
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 1.0f;
};

// A vertex in model units, with the colour set just before it.
struct DrawVertex {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    DrawColour Colour;
};

// One begin/end group. A point size or line width of 0 leaves the current one as it is; a set one stays in
// force after the list, as with any state change inside a display list.
struct DrawPrimitive {
    DrawMode Mode = DrawMode::Points;
    float PointSize = 0.0f;
    float LineWidth = 0.0f;
    std::vector<DrawVertex> Vertices;
};

// A model coordinate as the single a vertex carries; magnitudes beyond the single range become infinite.
inline float DrawSingle(double value) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) > std::numeric_limits<float>::max()) return value > 0 ? kInfinity : -kInfinity;
    return static_cast<float>(value);
}

struct DrawRecording {
    std::vector<DrawPrimitive> Primitives;
};

} // namespace vastrel
