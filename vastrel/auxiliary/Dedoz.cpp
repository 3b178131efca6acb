/*
 * Parses an LWO byte image chunk by chunk into StickTables, then turns each stored stick into one
 * tab-separated row of the locations table. ReadSticks walks the form, logs one line per chunk and
 * hands PNTS and POLS chunks to ReadPoints and ReadPolygons. Each of those rebuilds its own table,
 * so a later chunk of the same kind replaces an earlier one. StickLocations looks up both end
 * points of each stored polygon and draws from the shared RotationGenerator once per row, only
 * when random rotation is on, so the draws carry on across calls.
 */
#include "auxiliary/Dedoz.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/NumberText.h"
#include "common/PelkoUtils.h"

namespace vastrel {

namespace StickLayout {
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kFormSizeOffset = 4;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPointBytes = 12;
constexpr std::size_t kPolygonTypeBytes = 4;
// Coordinates are multiplied by this on reading; StickLocations undoes it through its factors 100
// and 1000 when it prints metres.
constexpr double kModelUnits = 10;
constexpr uint32_t kMultiplier = 134775813;
constexpr uint32_t kFullCircle = 360;
constexpr std::string_view kTxt = ".txt";
} // namespace StickLayout

namespace {

double ReadCoordinate(ByteReader& in) {
    return in.SingleBE() * StickLayout::kModelUnits;
}

void ReadPoints(std::string_view chunk, StickTables& t) {
    ByteReader in(chunk);
    // Only whole 12-byte points are counted; bytes after the last whole point are ignored, e.g. a
    // 30-byte chunk gives 2 points.
    t.StickPointCount = CheckedInt(static_cast<long long>(chunk.size() / StickLayout::kPointBytes));
    t.StickPoints.Clear();
    // One extra entry so that points are addressed 1 .. StickPointCount.
    t.StickPoints.SetLength(static_cast<std::size_t>(t.StickPointCount) + 1);
    for (int p = 1; p <= t.StickPointCount; ++p) {
        TModelPoint& point = t.StickPoints[p];
        point.X = ReadCoordinate(in);
        point.Y = ReadCoordinate(in);
        point.Z = ReadCoordinate(in);
    }
}

void ReadPolygons(std::string_view chunk, StickTables& t) {
    ByteReader in(chunk);
    // The polygon type ID is skipped unread, so any POLS chunk is read as a list of polygons.
    in.Skip(StickLayout::kPolygonTypeBytes);
    t.StickPolyCount = 0;
    t.StickPolys.Clear();
    // Every polygon takes at least its 2-byte count: this bounds the table.
    t.StickPolys.SetLength(in.Remaining() / 2 + 1);
    while (!in.AtEnd()) {
        const int count = in.U16BE(); // all 16 bits: no flag bits in this count
        // Taking the index bytes as a view moves the reader past them even for a polygon that is
        // dropped, so the next count starts in the right place.
        ByteReader indices(in.View(2 * static_cast<std::size_t>(count)));
        if (count < 2) continue;
        StickPoly& poly = t.StickPolys[++t.StickPolyCount];
        // Stored indices are 0-based; adding 1 matches the 1-based StickPoints, e.g. indices 0 and
        // 3 give V1 = 1, V2 = 4. Only the first two indices are read; any others are passed over
        // with the view.
        poly.V1 = indices.U16BE() + 1;
        poly.V2 = indices.U16BE() + 1;
    }
}

std::string ChunkLine(const std::string& id) {
    if (id == "PNTS") return "Reading points ...";
    if (id == "POLS") return "Reading polygons ...";
    return id + " chunk skipped";
}

} // namespace

void ReadSticks(std::string_view lwo, StickTables& tables, ProgressLog& log) {
    using namespace StickLayout;
    tables = StickTables{};
    ByteReader in(lwo);
    const std::string_view header = in.View(kHeaderSize);
    // The form size includes the 4-byte form type that sits inside the 12-byte header, so those 4
    // bytes are taken off to leave the bytes of the chunks.
    long long remaining = static_cast<long long>(IntBEAt(header, kFormSizeOffset)) - 4;
    log.AddLine("LWO file accepted");
    // A chunk is read only while the form has bytes left: an empty form has none.
    while (remaining > 0) {
        const std::string_view chunkHeader = in.View(kChunkHeaderSize);
        const std::string id(chunkHeader.substr(0, 4));
        const int size = IntBEAt(chunkHeader, 4);
        // Each chunk uses its data plus its 8-byte header of the form's bytes.
        remaining -= static_cast<long long>(size) + static_cast<long long>(kChunkHeaderSize);
        // The chunk's line comes before its bytes are read, so that it shows when the chunk is cut short.
        log.AddLine(ChunkLine(id));
        // Each chunk is read within its own bytes, so a malformed one cannot shift the chunks after it.
        const std::string_view chunk = in.View(static_cast<std::size_t>(size));
        if (id == "PNTS")
            ReadPoints(chunk, tables);
        else if (id == "POLS")
            ReadPolygons(chunk, tables);
    }
    log.AddLine("LWO file closed");
}

int RotationGenerator::Next() {
    // Unsigned arithmetic wraps modulo 2^32, which gives the full linear congruential step.
    State = State * StickLayout::kMultiplier + 1;
    // Multiplying by 360 and keeping the top 32 bits maps the state onto 0 .. 359. From State 0
    // the first draw makes State 1 and gives 0; the second makes State 134775814 and gives 11.
    return static_cast<int>((static_cast<uint64_t>(State) * StickLayout::kFullCircle) >> 32);
}

StickOutputName StickLocationsName(const std::string& chosen) {
    using StickLayout::kTxt;
    std::string base = chosen;
    // Only one trailing ".txt" is removed, and the match is case-sensitive.
    if (base.size() >= kTxt.size() && base.compare(base.size() - kTxt.size(), kTxt.size(), kTxt) == 0)
        base.resize(base.size() - kTxt.size());
    // Only '/' counts as a folder separator, e.g. "maps/trees.txt" gives FileName "maps/trees.txt"
    // and ObjectName "trees".
    const std::size_t slash = base.find_last_of('/');
    return {base + std::string(kTxt), slash == std::string::npos ? base : base.substr(slash + 1)};
}

std::string StickLocations(const StickTables& tables, const std::string& objectName, bool randomRotation,
                           double multiplier, RotationGenerator& rotations, char separator) {
    const auto metres = [separator](double v) {
        // v * 100 rounded and divided by 1000 is v / 10 to 0.001, e.g. 12.3456 gives 1235 and then
        // 1.235.
        return FloatToStr(RoundInt(v * 100) / 1000.0, separator);
    };
    std::string out = ObjLocHeader + "\r\n";
    for (int k = 1; k <= tables.StickPolyCount; ++k) {
        // The generator is drawn only when randomRotation is set, so turning it off leaves the
        // generator's state where it was.
        const int rotation = randomRotation ? rotations.Next() : 0;
        const StickPoly& poly = tables.StickPolys[k];
        const TModelPoint& a = tables.StickPoints[poly.V1];
        const TModelPoint& b = tables.StickPoints[poly.V2];
        // The foot is the lower end; of two equally high ends, the first.
        const TModelPoint& foot = a.Y > b.Y ? b : a;
        const double height = a.Y > b.Y ? a.Y - b.Y : b.Y - a.Y;
        // Height is in model units, so rounding multiplier x height and dividing by 10 gives
        // metres to 0.1, e.g. multiplier 1.5 and height 24 give 36 and then 3.6.
        const double size = RoundInt(multiplier * height) / 10.0;
        out += objectName;
        for (const std::string& field : {metres(foot.X), metres(foot.Y), metres(foot.Z),
                                         std::to_string(rotation), FloatToStr(size, separator)}) {
            out += '\t';
            out += field;
        }
        out += "\r\n";
    }
    return out;
}

} // namespace vastrel
