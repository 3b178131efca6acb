#pragma once
// The SNI file (sound and animated-object paths), little-endian: a 16-byte header (path count, total point
// count, 8 zero bytes), one 48-byte record per path (point count, object ID, index of its first point
// record, moving mode, sound name in 8 NUL-padded bytes, 32 fixed bytes), then one 20-byte record per point
// of each path in path order (X, Y, Z in model units, speed in km/h, 0.0 as singles). A point on two paths is
// written for each. The first-point index is a 16-bit field: beyond 65,535 only its low 16 bits are kept.
#include "auxiliary/PathTables.h"

#include <string>

namespace vastrel {

// The file's bytes; sets PathCurveCount and PathTotalPoints. Tables without paths give a 16-byte file
// with no path. A point number that names no point raises "Range check error".
std::string SniBytes(PathTables& paths);

// Builds the file and then creates (or truncates) fileName and writes it; a file error raises VclError.
void WriteSni(const std::string& fileName, PathTables& paths);

} // namespace vastrel
