#pragma once
// The TOB object file from an Object Locations table: a 16-byte header (row count, 12 zero bytes) and one
// 112-byte record per row, in row order: the name (NUL-padded, cut to 32 bytes), the position X, Y, Z times
// 10 as singles, the identity matrix and a fixed tag. The table is read whole before anything is written.
#include "common/FileIO.h"

#include <array>
#include <string>
#include <vector>

namespace vastrel {

inline constexpr int kMaxTobRows = 1024;

// A row: its name and fields 2 to 6 (X, Y, Z in metres, rotation in degrees, size).
struct TobRow {
    std::string Name;
    std::array<double, 5> Field{};
};

// Reads every row of an Object Locations table; lines beginning with "//" are skipped, fields after the
// sixth ignored. A number field is read character by character: digits before the first "," or "." build
// the whole part, the k-th digit after it adds d / 10^k, a "-" anywhere makes the field negative, anything
// else is ignored.
// Failures (VclError): "Range check error" for an empty line, a row with fewer than six fields or with an
// empty field, and for a 1025th row.
std::vector<TobRow> ReadTobRows(TextReader& in);

// Writes the TOB file (created or replaced). File errors raise VclError.
void WriteTob(const std::string& path, const std::vector<TobRow>& rows);

} // namespace vastrel
