#include "route/RouteWalk.h"

#include "common/Errors.h"
#include "common/NumberText.h"

#include <cmath>

namespace vastrel {

namespace {

constexpr DrawColour kStartPoint{1.0f, 1.0f, 0.25f, 1.0f};
constexpr DrawColour kBorderA{0.75f, 0.0f, 0.0f, 1.0f};
constexpr DrawColour kBorderB{0.0f, 0.0f, 0.75f, 1.0f};
constexpr DrawColour kCentreLine{0.75f, 0.75f, 0.75f, 1.0f};
constexpr DrawColour kPointA{1.0f, 0.0f, 0.0f, 1.0f};
constexpr DrawColour kPointB{0.0f, 0.0f, 1.0f, 1.0f};
constexpr DrawColour kCentrePoint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr DrawColour kWidthA{0.0f, 1.0f, 1.0f, 1.0f};
constexpr DrawColour kWidthB{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kStartPointSize = 3;
constexpr float kPointSize = 2;
constexpr int kQuadSides = 4;
constexpr double kMaxHalfWidth = 65535;

// Records the overlay the way a display list is compiled: colour and point size are states that hold for
// what follows.
class OverlayRecorder {
  public:
    void PointSize(float size) { pointSize_ = size; }
    void Colour(const DrawColour& colour) { colour_ = colour; }
    void Begin(DrawMode mode) {
        recording_.Primitives.push_back(DrawPrimitive{mode, pointSize_, 0, {}});
        pointSize_ = 0;
    }
    void Vertex(const RoutePoint& p) {
        recording_.Primitives.back().Vertices.push_back(
            {DrawSingle(p.X), DrawSingle(p.Y), DrawSingle(p.Z), colour_});
    }
    DrawRecording Finish() {
        // A point size set after the last primitive still changes the state when the list runs.
        if (pointSize_ != 0) Begin(DrawMode::Points);
        return std::move(recording_);
    }

  private:
    DrawRecording recording_;
    DrawColour colour_;
    float pointSize_ = 0;
};

double Distance3D(const RoutePoint& a, const RoutePoint& b) {
    const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The weighted centre of a cross edge; both weights are 1, so it is the edge's midpoint.
RoutePoint EdgeCentre(const RoutePoint& a, const RoutePoint& b) {
    const int weightB = 1, weightA = 1;
    const int total = weightB + weightA;
    return {(weightA * a.X + weightB * b.X) / total, (weightA * a.Y + weightB * b.Y) / total,
            (weightA * a.Z + weightB * b.Z) / total};
}

uint16_t HalfWidth(const RoutePoint& centre, const RoutePoint& end) {
    const int width = RoundInt(Distance3D(centre, end));
    if (width < 0 || width > kMaxHalfWidth) ThrowRangeError();
    return static_cast<uint16_t>(width);
}

// The unit direction in x and z from `from` to `to`; y takes no part. Equal x and z give no number.
void Direction(const RoutePoint& from, const RoutePoint& to, double& dx, double& dz) {
    dx = to.X - from.X;
    dz = to.Z - from.Z;
    const double length = std::sqrt(dx * dx + dz * dz);
    dx = dx / length;
    dz = dz / length;
}

// Cyan to the left and yellow to the right of the direction of travel (dx, dz), as long as the half widths.
void WidthVectors(OverlayRecorder& rec, const RoutePoint& c, const TRouteWidth& w, double dx, double dz) {
    rec.Begin(DrawMode::Lines);
    rec.Colour(kWidthA);
    rec.Vertex(c);
    rec.Vertex({c.X + w.HalfWidthA * -dz, c.Y, c.Z + w.HalfWidthA * dx});
    rec.Colour(kWidthB);
    rec.Vertex(c);
    rec.Vertex({c.X + w.HalfWidthB * dz, c.Y, c.Z + w.HalfWidthB * -dx});
}

void EdgeLines(OverlayRecorder& rec, const RoutePoint& a0, const RoutePoint& a1, const RoutePoint& b0,
               const RoutePoint& b1, const RoutePoint& c0, const RoutePoint& c1) {
    rec.Begin(DrawMode::Lines);
    rec.Colour(kBorderA);
    rec.Vertex(a0);
    rec.Vertex(a1);
    rec.Colour(kBorderB);
    rec.Vertex(b0);
    rec.Vertex(b1);
    rec.Colour(kCentreLine);
    rec.Vertex(c0);
    rec.Vertex(c1);
}

} // namespace

DrawRecording ComputeRoute(RouteModel& route, RouteWalkTables& walk, int startItem, bool loop) {
    walk.WalkedModel = 0; // until this walk ends
    const auto& P = route.RoutePoints;
    const auto& use = route.RoutePointUse;
    auto& edges = walk.RouteEdges;
    auto& segments = walk.RouteSegments;
    auto& centre = route.RouteCentre;
    const int N = route.RoutePolyCount;

    // Corners: the points of exactly one polygon, ascending.
    int corners = 0;
    for (int p = 1; p <= route.RoutePointCount; ++p)
        if (use[p] == 1) walk.RouteCorners[++corners] = p;

    // The start edge: the chosen corner and the other one-polygon point of its quad (the last one found).
    edges[1].A = walk.RouteCorners[startItem + 1];
    int f = route.RoutePointPolys[edges[1].A][1];
    for (int j = 1; j <= kQuadSides; ++j) {
        const int v = route.RoutePolys[f][j];
        if (v != edges[1].A && use[v] == 1) edges[1].B = v;
    }
    centre[1] = EdgeCentre(P[edges[1].A], P[edges[1].B]);
    segments[1].Distance = 0;

    // Each step crosses quad f to its side opposite the previous edge; the end that shares a side with the
    // previous A end stays on border A, whichever way the quad lists its vertices.
    for (int n = 2; n <= N + 1; ++n) {
        const TRouteEdge prev = edges[n - 1];
        TRouteEdge& edge = edges[n];
        const TRoutePoly& quad = route.RoutePolys[f];
        for (int j = 1; j <= kQuadSides; ++j) {
            const int v = quad[j];
            const int next = quad[j % kQuadSides + 1];
            const int after = quad[(j + 1) % kQuadSides + 1];
            if (v == prev.A || v == prev.B || next == prev.A || next == prev.B) continue;
            edge = after == prev.A ? TRouteEdge{next, v} : TRouteEdge{v, next};
        }
        const TRoutePointPolys& polysOfA = route.RoutePointPolys[edge.A];
        f = polysOfA[1] == f ? polysOfA[2] : polysOfA[1];
        TRouteSegment& s = segments[n];
        s.LengthA = Distance3D(P[prev.A], P[edge.A]);
        s.LengthB = Distance3D(P[prev.B], P[edge.B]);
        s.LengthMid = (s.LengthA + s.LengthB) / 2;
        s.Distance = segments[n - 1].Distance + s.LengthMid;
    }

    OverlayRecorder rec;
    rec.PointSize(kStartPointSize);
    rec.Begin(DrawMode::Points);
    rec.Colour(kStartPoint);
    rec.Vertex(P[edges[1].A]);
    rec.Vertex(P[edges[1].B]);
    rec.PointSize(kPointSize);
    for (int n = 1; n <= N + 1; ++n) {
        const TRouteEdge e = edges[n];
        centre[n] = EdgeCentre(P[e.A], P[e.B]);
        if (n == 1) {
            // The first TRK record takes its limits from here, open route or closed.
            walk.RouteWidths[1] = {HalfWidth(centre[1], P[e.A]), HalfWidth(centre[1], P[e.B])};
            continue;
        }
        const TRouteEdge prev = edges[n - 1];
        EdgeLines(rec, P[prev.A], P[e.A], P[prev.B], P[e.B], centre[n - 1], centre[n]);
        rec.Begin(DrawMode::Points);
        rec.Colour(kPointA);
        rec.Vertex(P[e.A]);
        rec.Colour(kPointB);
        rec.Vertex(P[e.B]);
        rec.Colour(kCentrePoint);
        rec.Vertex(centre[n]);
        double dx = 0, dz = 0;
        Direction(centre[n - 1], centre[n], dx, dz);
        TRouteWidth& w = walk.RouteWidths[n];
        w.HalfWidthA = HalfWidth(centre[n], P[e.A]);
        w.HalfWidthB = HalfWidth(centre[n], P[e.B]);
        WidthVectors(rec, centre[n], w, dx, dz);
    }
    if (loop) {
        // The closing lines join edge 1 to edge N, not to the last edge N + 1.
        const TRouteEdge first = edges[1], last = edges[N];
        EdgeLines(rec, P[first.A], P[last.A], P[first.B], P[last.B], centre[1], centre[N]);
        double dx = 0, dz = 0;
        Direction(centre[N], centre[1], dx, dz);
        WidthVectors(rec, centre[1], walk.RouteWidths[1], dx, dz);
    }
    walk.WalkedModel = route.ModelNumber;
    return rec.Finish();
}

bool RouteIsWhole(const RouteModel& route, const RouteWalkTables& walk) {
    return route.ModelNumber != 0 && walk.WalkedModel == route.ModelNumber;
}

std::string RouteLengthCaption(const RouteModel& route, const RouteWalkTables& walk, char decimalSeparator) {
    // Model units are tenths of a metre: distance / 100 is in tens of metres, rounded, then kilometres.
    const double tens = std::nearbyint(walk.RouteSegments[route.RoutePolyCount].Distance / 100);
    return "Length " + FloatToStr(tens / 100, decimalSeparator) + " km";
}

} // namespace vastrel
