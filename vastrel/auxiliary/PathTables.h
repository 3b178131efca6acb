#pragma once
// The sound and animated-object paths, read by the preview. Tables are 1-based: element 0 of each holds no
// data. Nothing here checks that a path's point numbers name existing points; readers must.
#include "common/Table.h"

#include <cstdint>

namespace vastrel {

struct PathPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

struct PathTables {
    std::uint16_t PathPointCount = 0; // 0 = nothing imported
    DynTable<PathPoint> PathPoints;   // 0 .. PathPointCount, model units
    DynTable<PathPoint> PathSpeeds;   // 0 .. PathPointCount; X is the speed in km/h, Y and Z unused
    DynTable<DynTable<std::int32_t>> PathCurves; // paths 1 .. Length - 1, each listing point numbers from 1
};

} // namespace vastrel
