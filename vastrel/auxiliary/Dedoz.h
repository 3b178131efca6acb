#pragma once
// Object placements from sticks: a LightWave model whose two-point polygons stand upright, each marking one
// sprite with its lower end as the foot and its length as the height. The model is read into stick tables
// of its own (the model store is not touched) and written as an Object Locations table.
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "model/ModelStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel {

// The first two points of a polygon, as 1-based point numbers.
struct StickPoly {
    int V1 = 0;
    int V2 = 0;
};

struct StickTables {
    // The points of the model's last PNTS chunk in entries 1 .. StickPointCount, in model units (x 10).
    int StickPointCount = 0;
    DynTable<TModelPoint> StickPoints;
    // The polygons of two or more points of the last POLS chunk in entries 1 .. StickPolyCount.
    int StickPolyCount = 0;
    DynTable<StickPoly> StickPolys;
};

// Reads the model (IFF, big-endian: 12-byte header, then chunks of ID, size and data; the header's IDs are
// not examined) into the tables, which start empty. Logs "LWO file accepted", "Reading points ...",
// "Reading polygons ...", "<ID> chunk skipped" and "LWO file closed". Raises "Read beyond end of file" for a
// file or chunk shorter than its size says and "Integer overflow" for a size of 2^31 or more; the lines
// logged before stay (a chunk logs its line before its bytes are read). Polygons of fewer than two points are
// no sticks and are not taken.
void ReadSticks(std::string_view lwo, StickTables& tables, ProgressLog& log);

// The random rotations: one generator for the whole run of the program, never seeded.
struct RotationGenerator {
    uint32_t State = 0;
    // The next rotation, 0 .. 359 degrees.
    int Next();
};

struct StickOutputName {
    std::string FileName;   // the chosen name, with ".txt" appended unless it ends in ".txt"
    std::string ObjectName; // the chosen name without its folder and without that ".txt"
};
StickOutputName StickLocationsName(const std::string& chosen);

// The Object Locations table: ObjLocHeader, then one row per stick: name, foot X, Y, Z in metres to
// 0.001, rotation (a draw of the generator when randomRotation, else 0), size = multiplier x height in metres
// to 0.1; TAB-separated, CR LF line ends, reals in the general form with the given decimal separator.
// A stick naming a point beyond the points raises "Range check error".
std::string StickLocations(const StickTables& tables, const std::string& objectName, bool randomRotation,
                           double multiplier, RotationGenerator& rotations, char separator);

} // namespace vastrel
