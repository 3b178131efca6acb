#pragma once
// The sound and animated-object paths: the points of one imported model, the paths through them and each
// path's settings. Tables are 1-based: element 0 of each holds no data. Nothing here checks that a path's
// point numbers name existing points: the tables are range-checked, so a number beyond the points raises
// the range-check error where it is used.
#include "common/Table.h"

#include <cstdint>
#include <string>

namespace vastrel {

// Paths the settings tables hold.
inline constexpr int kMaxPaths = 1024;

struct PathPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

struct PathTables {
    std::uint16_t PathPointCount = 0; // 0 = nothing imported
    DynTable<PathPoint> PathPoints;   // 0 .. PathPointCount, model units
    DynTable<PathPoint> PathSpeeds;   // 0 .. PathPointCount; X is the speed in km/h, Y and Z unused
    DynTable<DynTable<std::int32_t>> PathCurves; // paths 1 .. Length - 1, each listing point numbers from 1

    // Settings of path k, kept by path number across imports.
    FixedTable<std::uint8_t, 1, kMaxPaths> PathObjectId; // 0 .. 255
    FixedTable<std::uint8_t, 1, kMaxPaths> PathMoveMode; // item of the moving-mode group, 0 .. 6
    FixedTable<std::string, 1, kMaxPaths> PathSound;     // sound sample name, at most 8 characters

    // Set by the path file writer: paths, and points of all paths together.
    std::int32_t PathCurveCount = 0;
    std::int32_t PathTotalPoints = 0;

    // Paths in PathCurves (its element 0 holds none).
    long long PathCount() const { return PathCurves.Length() > 0 ? PathCurves.High() : 0; }
    // Points of path k.
    long long PointCount(long long k) const { return PathCurves[k].High(); }
};

} // namespace vastrel
