#pragma once
// What the path editor shows of the path tables and what it stores back: the path list's captions, the
// point grid's columns and the settings of one path. Paths are numbered from 1.
#include "auxiliary/PathTables.h"

#include <array>
#include <string>
#include <vector>

namespace vastrel {

// Rows of a point column below its caption: X, Y, Z (model units) and the speed in km/h.
inline constexpr int kPathGridValueRows = 4;

// One caption per path: k + "." + its point count + "-point curve. (" + its object ID + ")".
std::vector<std::string> PathListItems(const PathTables& paths);

struct PathGridColumn {
    std::string Caption; // "point #" + j
    std::array<std::string, kPathGridValueRows> Values;
};

// The points of path k in order, each number in fixed-point form with 3 decimals (9 significant digits).
// A point number that names no point raises "Range check error".
std::vector<PathGridColumn> PathGridColumns(const PathTables& paths, long long k, char decimalSeparator);

// Stores the cells of path k's point columns back into its points: column j (from 1) holds the texts of
// rows 1 to 4 of the path's j-th point, which all columns are read for. The cells are read column by column,
// each row in turn, and each is stored as it is read: a cell that is no number raises VclError
// "'<text>' is not a valid floating point value" and leaves the cells read before it stored. Fewer
// columns than points read the missing cells as empty.
void StorePathGrid(PathTables& paths, long long k,
                   const std::vector<std::array<std::string, kPathGridValueRows>>& columns,
                   char decimalSeparator);

// Stores the settings of path k. An object ID outside 0 .. 255 raises "Range check error" before anything
// is stored.
void StorePathSettings(PathTables& paths, long long k, int objectId, const std::string& sound, int moveMode);

} // namespace vastrel
