/*
 * Reads an LWO2 byte image chunk by chunk and fills the path tables from its PNTS and POLS chunks.
 * ImportPathCurves clears the point count and the paths, calls `cleared`, then dispatches each
 * chunk on its ID. ReadPoints rebuilds the points and speeds, ReadCurves rebuilds the paths, and
 * other chunks are skipped by their size. formRemaining counts the form's unread bytes, and the
 * loop ends when it reaches 0. An empty curves table at the end is what signals failure.
 */
#include "auxiliary/PathImport.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

namespace vastrel {

namespace PathLwoLayout {
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kFormSizeOffset = 4;
constexpr std::size_t kChunkIdSize = 4;
constexpr std::size_t kPointSize = 12;
constexpr long long kMaxPoints = 65535;
// With the flag bits masked off, a curve has at most 1023 vertices.
constexpr std::uint16_t kVertexCountMask = 0x03FF; // the top 6 bits are flags
// A vertex index whose first byte is 0xFF is the 4-byte form (24-bit index).
constexpr std::uint8_t kLongIndexMark = 0xFF;
constexpr double kModelScale = 10.0;
constexpr double kImportSpeed = 36.0;
constexpr std::string_view kPoints = "PNTS";
constexpr std::string_view kPolygons = "POLS";
constexpr std::string_view kCurves = "CURV";
} // namespace PathLwoLayout

namespace {

namespace L = PathLwoLayout;

void ReadPoints(ByteReader& in, long long size, PathTables& paths) {
    // The whole chunk is taken as a view first, so the reader moves past all of it, including any
    // trailing bytes short of a whole point.
    const std::string_view chunk = in.View(static_cast<std::size_t>(size));
    const long long count = size / static_cast<long long>(L::kPointSize);
    if (count > L::kMaxPoints) ThrowRangeError();
    paths.PathPointCount = static_cast<std::uint16_t>(count);
    // Both tables get one extra entry for 1-based point numbers; every speed starts at
    // kImportSpeed in X.
    paths.PathPoints.SetLength(static_cast<std::size_t>(count) + 1);
    paths.PathSpeeds.SetLength(static_cast<std::size_t>(count) + 1);
    for (long long i = 1; i <= count; ++i) {
        const std::string_view p =
            chunk.substr(static_cast<std::size_t>(i - 1) * L::kPointSize, L::kPointSize);
        paths.PathPoints[i] = {SingleBEAt(p, 0) * L::kModelScale, SingleBEAt(p, 4) * L::kModelScale,
                               SingleBEAt(p, 8) * L::kModelScale};
        paths.PathSpeeds[i] = {L::kImportSpeed, 0.0, 0.0};
    }
}

// A vertex index in LWO2's variable form; `left` is reduced by the bytes it took.
long long ReadVertexIndex(ByteReader& in, long long& left) {
    // E.g. bytes 00 07 give 7 and take 2 bytes; FF 01 00 02 give 65538 and take 4.
    const std::uint8_t first = in.U8();
    if (first == L::kLongIndexMark) {
        const std::uint8_t high = in.U8();
        const std::uint16_t low = in.U16BE();
        left -= 4;
        return (static_cast<long long>(high) << 16) | low;
    }
    left -= 2;
    return (static_cast<long long>(first) << 8) | in.U8();
}

void ReadCurves(ByteReader& in, long long left, PathTables& paths) {
    paths.PathCurves.Clear();
    // Element 0 holds no path, so the first curve lands at index 1.
    paths.PathCurves.SetLength(1);
    // An empty chunk holds no curve: nothing of the next chunk is read as one.
    while (left > 0) {
        // This is checked before each curve is read, so at most kMaxPaths curves are stored.
        if (paths.PathCount() >= kMaxPaths) ThrowRangeError();
        const long long n = in.U16BE() & L::kVertexCountMask;
        left -= 2;
        if (n < 2) ThrowRangeError();
        // Element 0 and the points of vertices 2 .. n - 2; a curve of two or three vertices keeps none.
        DynTable<std::int32_t> curve(static_cast<std::size_t>(n > 2 ? n - 2 : 1));
        for (long long j = 1; j <= n; ++j) {
            const long long index = ReadVertexIndex(in, left);
            // Vertex j goes to entry j - 1, made 1-based, e.g. for n = 5 vertices 2 and 3 fill
            // entries 1 and 2 of a 3-entry table. All n indices are read, so the reader ends after
            // the curve.
            if (j >= 2 && j <= n - 2) curve[j - 1] = static_cast<std::int32_t>(index + 1);
        }
        // Length counts element 0, so it is the next free path number.
        const long long k = paths.PathCurves.Length();
        paths.PathCurves.SetLength(static_cast<std::size_t>(k) + 1);
        paths.PathCurves[k] = std::move(curve);
    }
}

} // namespace

bool ImportPathCurves(std::string_view bytes, PathTables& paths, Reporter& reporter,
                      const std::function<void()>& cleared) {
    ByteReader in(bytes);
    const std::string_view header = in.View(L::kHeaderSize);
    long long formRemaining = static_cast<long long>(IntBEAt(header, L::kFormSizeOffset)) - 4;

    paths.PathPointCount = 0;
    paths.PathCurves.Clear();
    if (cleared) cleared();

    while (formRemaining != 0) {
        const std::string_view id = in.View(L::kChunkIdSize);
        const long long size = in.IntBE();
        // Each chunk uses its data plus its 8-byte header of the form's bytes.
        formRemaining -= size + 8;
        if (id == L::kPoints) {
            ReadPoints(in, size, paths);
        } else if (id == L::kPolygons) {
            const std::string_view type = in.View(4);
            // Any other polygon type ends the chunk loop at once, and the rest of the file is left
            // unread.
            if (type != L::kCurves) break;
            // The 4 type bytes already read count against the chunk size.
            ReadCurves(in, size - 4, paths);
        } else {
            in.Skip(static_cast<std::size_t>(size));
        }
        // When SkipIffPad reports a pad byte consumed after an odd-sized chunk, that byte is also
        // taken off the form.
        if (formRemaining > 0 && in.SkipIffPad(size)) --formRemaining;
    }

    if (paths.PathCurves.Length() == 0) {
        // Any points already read stay in the tables.
        reporter.MajorError(20, 0);
        return false;
    }
    return true;
}

} // namespace vastrel
