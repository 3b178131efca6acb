/*
 * Reads the points and polygons of an LWO2 byte image into the route tables and turns the polygons
 * into a grey wireframe recording. LoadRouteModel walks the chunks in file order, keeping a signed
 * 32-bit count of the FORM bytes left, and hands PNTS and POLS chunks to their readers, skipping
 * every other chunk. ReadPolygons counts point uses in the tables that the last ReadPoints sized.
 * ModelNumber is zeroed first and set from LoadsEnded only after the loop, so a throw leaves it 0.
 */
#include "route/RouteModel.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <limits>

namespace vastrel {

namespace RouteLwoLayout {
// The header is the FORM identifier, its size at offset 4 and the 4-byte form type.
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kFormSizeAt = 4;
constexpr long long kFormTypeSize = 4;
constexpr long long kChunkHeaderSize = 8;
constexpr long long kPointSize = 12;
constexpr long long kPolyTypeSize = 4;
constexpr long long kWordSize = 2;
constexpr long long kMaxCount = 65535;
} // namespace RouteLwoLayout

namespace {

using namespace RouteLwoLayout;

// The 32-bit Integer arithmetic of the chunk loop: a result outside its range is an overflow.
int CheckedSum(long long value) {
    // A FORM size field of 0x80000000 reads as -2147483648; minus 4 falls below the range and
    // throws.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        ThrowIntOverflow();
    return static_cast<int>(value);
}

void ReadPoints(ByteReader& in, long long chunkSize, RouteModel& route) {
    const std::string_view chunk = in.View(static_cast<std::size_t>(chunkSize));
    // Points are 12 bytes, three big-endian singles; the whole chunk is consumed, so a 30-byte
    // chunk gives 2 points and 6 unused bytes.
    const long long count = chunkSize / kPointSize;
    if (count > kMaxCount) ThrowRangeError();
    route.RoutePointCount = static_cast<uint16_t>(count);
    const std::size_t length = static_cast<std::size_t>(count + kRouteSpareEntries);
    route.RoutePoints.SetLength(length);
    route.RouteCentre.SetLength(length);
    route.RoutePointUse.SetLength(length);
    route.RoutePointPolys.SetLength(length);
    // Use counts are reset over entries 1 .. count + 9.
    for (long long p = 1; p <= count + kRouteSpareEntries - 1; ++p)
        route.RoutePointUse[p] = 0;
    for (long long p = 1; p <= count; ++p) {
        const std::size_t at = static_cast<std::size_t>((p - 1) * kPointSize);
        // LightWave metres times 10 give model units.
        route.RoutePoints[p] = {SingleBEAt(chunk, at) * 10, SingleBEAt(chunk, at + 4) * 10,
                                SingleBEAt(chunk, at + 8) * 10};
    }
}

void ReadPolygons(ByteReader& in, long long chunkSize, RouteModel& route) {
    in.Skip(kPolyTypeSize); // any polygon type is read as polygons
    chunkSize -= kPolyTypeSize;
    route.RoutePolyCount = 0;
    // Tested before each polygon: a chunk of no polygons has none to read.
    while (chunkSize > 0) {
        // Tested before the increment, so the count stays within its 16 bits.
        if (route.RoutePolyCount == kMaxCount) ThrowIntOverflow();
        ++route.RoutePolyCount;
        const int i = route.RoutePolyCount;
        // The table grows one polygon at a time, keeping ten spare entries above the count.
        route.RoutePolys.SetLength(static_cast<std::size_t>(i + kRouteSpareEntries));
        TRoutePoly& poly = route.RoutePolys[i];
        int n = in.U16BE();
        if (n > kMaxRoutePolyVertices) n = kMaxRoutePolyVertices;
        poly[0] = n;
        chunkSize -= kWordSize;
        // The count is tested after each vertex, so a count of 0 runs past the last slot.
        int k = 0;
        do {
            ++k;
            // File point indices are 0-based, so index 0 becomes point 1.
            const int v = in.U16BE() + 1;
            poly[k] = v;
            uint8_t& use = route.RoutePointUse[v];
            // The use count is raised before storing, so the k-th use goes into slot k.
            ++use;
            route.RoutePointPolys[v][use] = i;
            // The chunk size counts down by words; the loop ends once it reaches 0 or below.
            chunkSize -= kWordSize;
        } while (k != n);
    }
}

} // namespace

void LoadRouteModel(std::string_view bytes, RouteModel& route) {
    route.ModelNumber = 0; // until this load ends
    ByteReader in(bytes);
    const std::string_view header = in.View(kHeaderSize);
    // The FORM size includes the 4 type bytes already read with the header.
    int formRemaining = CheckedSum(IntBEAt(header, kFormSizeAt) - kFormTypeSize);
    do {
        const std::string_view chunkHeader = in.View(kChunkHeaderSize);
        const std::string_view id = chunkHeader.substr(0, 4);
        const int chunkSize = IntBEAt(chunkHeader, 4);
        // FORM size 100 leaves 96; a 36-byte PNTS chunk then leaves 96 - 36 - 8 = 52.
        formRemaining = CheckedSum(static_cast<long long>(formRemaining) - chunkSize - kChunkHeaderSize);
        // Kept to check that the reader ended exactly at the chunk's end before a pad byte is
        // skipped.
        const std::size_t chunkStart = in.Pos();
        if (id == "PNTS")
            ReadPoints(in, chunkSize, route);
        else if (id == "POLS")
            ReadPolygons(in, chunkSize, route);
        else
            in.Skip(static_cast<std::size_t>(chunkSize));
        // The pad byte counts in the FORM size.
        if (formRemaining > 0 && in.Pos() == chunkStart + static_cast<std::size_t>(chunkSize) &&
            in.SkipIffPad(chunkSize))
            --formRemaining;
    } while (formRemaining != 0);
    // LoadsEnded counts only the loads that ran to their end, so models are numbered 1, 2, ...
    route.ModelNumber = ++route.LoadsEnded;
}

DrawRecording RecordRouteModel(const RouteModel& route) {
    const DrawColour grey{0.35f, 0.35f, 0.35f, 1.0f};
    DrawRecording recording;
    recording.Primitives.reserve(route.RoutePolyCount);
    for (int i = 1; i <= route.RoutePolyCount; ++i) {
        const TRoutePoly& poly = route.RoutePolys[i];
        // Point size and line width 0 leave the current state unchanged.
        DrawPrimitive primitive{DrawMode::Polygon, 0, 0, {}};
        for (int k = 1; k <= poly[0]; ++k) {
            // The polygon's point numbers index RoutePoints directly.
            const RoutePoint& p = route.RoutePoints[poly[k]];
            primitive.Vertices.push_back({DrawSingle(p.X), DrawSingle(p.Y), DrawSingle(p.Z), grey});
        }
        recording.Primitives.push_back(std::move(primitive));
    }
    return recording;
}

} // namespace vastrel
