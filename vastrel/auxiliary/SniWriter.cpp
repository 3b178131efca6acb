/*
 * Lays out an SNI file in one string. A first pass over the paths totals their points and stores
 * both counts in the tables. The header and one record per path follow, each path record carrying
 * the running index of its first point, and then every path's points in path order. WriteSni opens
 * the file only once the bytes are complete.
 */
#include "auxiliary/SniWriter.h"

#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <string_view>

namespace vastrel {

namespace SniLayout {
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kPathRecordSize = 48;
constexpr std::size_t kPointRecordSize = 20;
constexpr int kSoundNameSize = 8;
constexpr std::string_view kHeaderTail{"\0\0\0\0\0\0\0\0", 8};
// The same for every path.
constexpr std::string_view kPathFixed{"\x60\x01\x00\x00\x1B\x09\x00\x00\x7D\x00\x00\x00\x1C\x00\x00\x00"
                                      "\x0C\xDA\x01\x00\xD9\x00\x00\x00"
                                      "\x64\x00\x64\x00\x14\x00\x00\x00",
                                      32};
} // namespace SniLayout

std::string SniBytes(PathTables& paths) {
    namespace L = SniLayout;
    const long long m = paths.PathCount();
    long long total = 0;
    // Example: two paths of 3 and 5 points give a total of 8 and a file of 16 + 2 x 48 + 8 x 20 =
    // 272 bytes.
    for (long long k = 1; k <= m; ++k)
        total += paths.PointCount(k);
    paths.PathCurveCount = static_cast<std::int32_t>(m);
    paths.PathTotalPoints = static_cast<std::int32_t>(total);

    std::string out;
    out.reserve(L::kHeaderSize + L::kPathRecordSize * static_cast<std::size_t>(m) +
                L::kPointRecordSize * static_cast<std::size_t>(total));
    out += IntToBytes(paths.PathCurveCount, 4);
    out += IntToBytes(paths.PathTotalPoints, 4);
    out += L::kHeaderTail;

    // The running index of the path's first point record: 0 for the first path, then 3 for the
    // second path in the example above.
    std::int32_t first = 0;
    for (long long k = 1; k <= m; ++k) {
        const std::int32_t count = static_cast<std::int32_t>(paths.PointCount(k));
        out += IntToBytes(count, 2);
        out += IntToBytes(paths.PathObjectId[k], 2);
        out += IntToBytes(first, 2);
        out += IntToBytes(paths.PathMoveMode[k], 2);
        out += PadString(paths.PathSound[k], L::kSoundNameSize);
        out += L::kPathFixed;
        first += count;
    }
    for (long long k = 1; k <= m; ++k) {
        const DynTable<std::int32_t>& curve = paths.PathCurves[k];
        for (long long j = 1; j <= curve.High(); ++j) {
            // curve[j] is a point number, used both in the point table and in the speed table;
            // only the speed's X is written.
            const PathPoint& p = paths.PathPoints[curve[j]];
            out += SingleToBytes(p.X);
            out += SingleToBytes(p.Y);
            out += SingleToBytes(p.Z);
            out += SingleToBytes(paths.PathSpeeds[curve[j]].X);
            out += SingleToBytes(0.0);
        }
    }
    return out;
}

void WriteSni(const std::string& fileName, PathTables& paths) {
    // Building first means a range error in SniBytes creates no file, though the two counts in
    // paths are already set by then.
    const std::string bytes = SniBytes(paths);
    OutFile file(fileName);
    file.Write(bytes);
    file.Close();
}

} // namespace vastrel
