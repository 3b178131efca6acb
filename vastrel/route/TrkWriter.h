#pragma once
// Writes the walked route as a TRK file: one record per cross edge 1 .. RoutePolyCount - 2, with the ideal
// line on the centre line (offset 0, ideal distance = centre distance), a frame that turns about the
// vertical axis only, a signed radius / 15 from three successive midpoints of the centre line, and the
// limits 10 units inside both half widths, in tenths of a unit.
//
// Nothing checks that the route has records: below three polygons the file holds only its header, with a
// record count of 0 or less.
// Failures (VclError), leaving what was written in the file: a file error for a file that cannot be created
// or written; "Range check error" at record 8,193 and when two centre points around a record have equal x
// and z (its heading has no number).
#include "route/RouteModel.h"
#include "route/RouteWalk.h"

#include <string>

namespace vastrel {

void WriteTrk(const std::string& path, const RouteModel& route, const RouteWalkTables& walk, bool loop);

} // namespace vastrel
