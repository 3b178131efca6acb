#pragma once
// The route model: a LightWave ribbon of quads (one strip whose long borders are the road's edges) read from
// an LWO2 file, points and polygons only. Every table is 1-based (entry 0 holds no data) and has ten spare
// entries above its count; lengths are model units (LightWave metres x 10, axes unchanged, y up).
//
// A load replaces the tables chunk by chunk: a PNTS chunk replaces the points and resets the use counts, a
// POLS chunk (of any type) replaces the polygons. With several layers the last PNTS and the last POLS take
// effect; a file without POLS keeps the polygons of the previous load.
#include "common/Table.h"
#include "route/DrawRecording.h"

#include <cstdint>
#include <string_view>

namespace vastrel {

inline constexpr int kRouteSpareEntries = 10;
inline constexpr int kMaxRoutePolyVertices = 32;
inline constexpr int kMaxRoutePointUses = 32;

struct RoutePoint {
    double X = 0, Y = 0, Z = 0;
};

// [0] = number of vertices kept (at most 32); [1 .. [0]] = their point numbers (file index + 1).
using TRoutePoly = FixedTable<int32_t, 0, kMaxRoutePolyVertices>;
// [k] = the polygon of the point's k-th use, in file order; [0] holds no data.
using TRoutePointPolys = FixedTable<int32_t, 0, kMaxRoutePointUses>;

struct RouteModel {
    // Points of the last PNTS chunk read; 0 = no route model.
    uint16_t RoutePointCount = 0;
    DynTable<RoutePoint> RoutePoints;
    uint16_t RoutePolyCount = 0;
    DynTable<TRoutePoly> RoutePolys;
    // Entry p = number of polygon vertices that name point p.
    DynTable<uint8_t> RoutePointUse;
    DynTable<TRoutePointPolys> RoutePointPolys;
    // The centre point of every cross edge; allocated here with the points, filled by the route walk.
    DynTable<RoutePoint> RouteCentre;

    // Which load the tables hold: each load that runs to its end numbers its model anew (1, 2, ...). 0
    // before the first load and from the start of a load until it ends, so after a load that failed, whose
    // tables may mix two files.
    uint32_t ModelNumber = 0;
    uint32_t LoadsEnded = 0;
};

// Reads an LWO2 file's points and polygons into the route tables. The FORM and LWO2 identifiers are not
// checked; the chunk loop runs until the FORM size is used up exactly. Point indices are read in the 2-byte
// form only; a vertex count word is taken whole (flag bits included) and cut to 32.
// Failures (VclError), leaving the tables as read so far:
// "Read beyond end of file" for a file shorter than its chunks (or than a FORM size that does not match
// them); "Integer overflow" for a FORM or chunk size of 2 GiB or more and for a 65,536th polygon in one
// chunk; "Range check error" for a PNTS chunk of more than 65,535 points, a polygon of vertex count 0, a
// point number not below RoutePointCount + 10 and a point used by more than 32 polygon vertices.
// A POLS chunk without polygons leaves none. ModelNumber is 0 while the load runs and new once it ends.
void LoadRouteModel(std::string_view bytes, RouteModel& route);

// The route model as a grey wireframe: one polygon per route polygon through its kept vertices.
DrawRecording RecordRouteModel(const RouteModel& route);

} // namespace vastrel
