/*
 * Converts the path tables to and from the texts of the path editor's list, point grid and
 * settings. PathListItems and PathGridColumns only read the tables. StorePathGrid writes grid
 * cells back into the points that path k names, and StorePathSettings writes the per-path
 * settings. Grid columns follow the order of path k's point numbers, so columns built by
 * PathGridColumns match StorePathGrid only while that path is unchanged.
 */
#include "auxiliary/PathEditor.h"

#include "common/Errors.h"
#include "common/FloatText.h"

namespace vastrel {

namespace {
constexpr int kGridPrecision = 9;
constexpr int kGridDecimals = 3;
constexpr int kMaxObjectId = 255;
} // namespace

std::vector<std::string> PathListItems(const PathTables& paths) {
    std::vector<std::string> items;
    for (long long k = 1; k <= paths.PathCount(); ++k)
        items.push_back(std::to_string(k) + "." + std::to_string(paths.PointCount(k)) + "-point curve. (" +
                        std::to_string(paths.PathObjectId[k]) + ")");
    return items;
}

std::vector<PathGridColumn> PathGridColumns(const PathTables& paths, long long k, char decimalSeparator) {
    const auto text = [decimalSeparator](double v) {
        return FloatToStrFixed(v, kGridPrecision, kGridDecimals, decimalSeparator);
    };
    const DynTable<std::int32_t>& curve = paths.PathCurves[k];
    std::vector<PathGridColumn> columns;
    for (long long j = 1; j <= curve.High(); ++j) {
        // curve[j] is a 1-based point number, and the speed is taken from the same entry of
        // PathSpeeds.
        const PathPoint& p = paths.PathPoints[curve[j]];
        columns.push_back({"point #" + std::to_string(j),
                           {text(p.X), text(p.Y), text(p.Z), text(paths.PathSpeeds[curve[j]].X)}});
    }
    return columns;
}

void StorePathGrid(PathTables& paths, long long k,
                   const std::vector<std::array<std::string, kPathGridValueRows>>& columns,
                   char decimalSeparator) {
    const DynTable<std::int32_t>& curve = paths.PathCurves[k];
    for (long long j = 1; j <= curve.High(); ++j) {
        // Input column 0 belongs to point 1 of the path.
        const std::size_t column = static_cast<std::size_t>(j - 1);
        const auto cell = [&](int row) {
            const std::string empty;
            return StrToFloat(column < columns.size() ? columns[column][static_cast<std::size_t>(row)]
                                                      : empty,
                              decimalSeparator);
        };
        // Points are shared by number, so a point listed in two paths, or twice in one, keeps the
        // values of the last column that names it.
        PathPoint& p = paths.PathPoints[curve[j]];
        p.X = cell(0);
        p.Y = cell(1);
        p.Z = cell(2);
        paths.PathSpeeds[curve[j]].X = cell(3);
    }
}

void StorePathSettings(PathTables& paths, long long k, int objectId, const std::string& sound, int moveMode) {
    // Both checks run before any store, so an out-of-range move mode also leaves all three
    // settings untouched.
    if (objectId < 0 || objectId > kMaxObjectId) ThrowRangeError();
    if (moveMode < 0 || moveMode > 255) ThrowRangeError();
    paths.PathObjectId[k] = static_cast<std::uint8_t>(objectId);
    paths.PathSound[k] = sound;
    paths.PathMoveMode[k] = static_cast<std::uint8_t>(moveMode);
}

} // namespace vastrel
