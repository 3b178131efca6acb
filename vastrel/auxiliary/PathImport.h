#pragma once
// Turns the closed curves of a LightWave object file (LWO2, big-endian IFF) into paths.
//
// Only the chunk headers, PNTS and POLS are read; the FORM header is not checked. The points of a PNTS chunk
// (LightWave position x 10, speed 36 km/h each) replace those of an earlier one, and the curves of a CURV
// polygon chunk replace earlier paths, so the last layer's points and curves stay. A curve keeps its
// vertices 2 to n - 2 of n: its first and last two vertices are dropped. A polygon chunk of another kind
// ends the reading. Curve vertices are not compared with the points.
//
// Errors: no CURV chunk before the reading ends gives code 20 and no paths. A curve of fewer than two
// vertices, more than 65,535 points or more than kMaxPaths paths raise "Range check error", a file shorter
// than its chunks say "Read beyond end of file" (VclError); the tables keep what was read until then.
// The path settings are never touched.
#include "auxiliary/PathTables.h"
#include "common/Reporter.h"

#include <functional>
#include <string>
#include <string_view>

namespace vastrel {

// Reads the file's bytes into the tables. `cleared` runs once the FORM header is read, right after the
// points count and the paths were emptied (the window empties its path list then). True when curves were
// read; false after code 20 went to the reporter.
bool ImportPathCurves(std::string_view bytes, PathTables& paths, Reporter& reporter,
                      const std::function<void()>& cleared = {});

} // namespace vastrel
