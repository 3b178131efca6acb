#pragma once
// The route walk: from a chosen start corner along the strip of quads of the route model, the cross edges in
// driving order, their centre points, the lengths of both borders between consecutive edges, the running
// distance and every centre point's two half widths; and the preview's overlay of the route.
//
// The walk presumes one strip of at least two quads, each listing its four vertices in order around it; it
// tests none of this and reads only the first four vertex slots of a polygon. A malformed model yields no
// usable route but never reads outside a table. Tables are overwritten without being cleared: entries a walk
// does not write keep earlier values.
#include "common/Table.h"
#include "route/DrawRecording.h"
#include "route/RouteModel.h"

#include <cstdint>
#include <string>

namespace vastrel {

inline constexpr int kMaxRouteEdges = 8192;
inline constexpr int kRouteStartItems = 4; // start edges "A" .. "D"

// Point numbers of a cross edge's ends: A on border A (drawn red), B on border B (drawn blue).
struct TRouteEdge {
    int32_t A = 0, B = 0;
};

// The stretch that ends at cross edge n: both border lengths from edge n - 1 (3D), their mean, and the
// distance along the route from edge 1. Entry 1 has only Distance 0.
struct TRouteSegment {
    double LengthA = 0, LengthB = 0, LengthMid = 0, Distance = 0;
};

// Rounded 3D distances from a centre point to its edge's A and B ends.
struct TRouteWidth {
    uint16_t HalfWidthA = 0, HalfWidthB = 0;
};

struct RouteWalkTables {
    // The points that exactly one polygon uses, ascending; entry k is the start corner of item k - 1.
    FixedTable<int32_t, 1, kRouteStartItems> RouteCorners;
    // Entries 1 .. RoutePolyCount + 1 in driving order; edge 1 is the start edge.
    FixedTable<TRouteEdge, 1, kMaxRouteEdges> RouteEdges;
    FixedTable<TRouteSegment, 1, kMaxRouteEdges> RouteSegments;
    // Entries 1 .. RoutePolyCount + 1.
    FixedTable<TRouteWidth, 1, kMaxRouteEdges> RouteWidths;
    // The ModelNumber of the route model that the last walk ran through to its end; 0 before the first walk
    // and from the start of a walk until it ends, so after a walk that stopped half way.
    uint32_t WalkedModel = 0;
};

// Walks the route from start item `startItem` (0 = "A" .. 3 = "D") and fills the walk's tables and
// route.RouteCentre. `loop` adds the closing lines from edge 1 to edge N (N = RoutePolyCount) and the width
// vectors of point 1. Returns the overlay: start points, borders, centre line, points and width vectors.
// Failures (VclError): "Range check error" for a fifth corner (RouteCorners then holds the first four), for
// an edge beyond 8,192, for a half width that rounds above 65,535 and for a model whose point or polygon
// numbers fall outside its tables.
DrawRecording ComputeRoute(RouteModel& route, RouteWalkTables& walk, int startItem, bool loop);

// Whether the tables hold one route to write: the route model comes from a load that ran to its end and a
// walk of that model ran to its end after it. A failed load or walk leaves tables that mix two models.
bool RouteIsWhole(const RouteModel& route, const RouteWalkTables& walk);

// "Length " + the distance to edge N in kilometres, rounded to two decimals (ties to even), + " km".
std::string RouteLengthCaption(const RouteModel& route, const RouteWalkTables& walk, char decimalSeparator);

} // namespace vastrel
