/*
 * Loads an LWO2 byte image into a ModelStore by walking the FORM's chunks in file order and
 * passing each to the reader for its id. Each layer's points and polygons are appended after those
 * of earlier layers. Slot [layer] of a per-layer count holds the current layer and slot [0] the
 * running total, and their difference turns the file's layer-local indices into 1-based global
 * ones. Corner UVs are copied from point UVs after every VMAP and POLS chunk and VMAD then
 * overrides single corners, so chunk order matters, and CLIP chunks must come before the SURF
 * chunks that use them. PTAG tag numbers become surface numbers only after the last chunk.
 */
#include "model/LwoReader.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <algorithm>

namespace vastrel {

namespace LwoLayout {
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::string_view kForm = "FORM";
constexpr std::string_view kLwo2 = "LWO2";
// A 2-byte index whose first byte is 0xFF is the start of the 4-byte form (24-bit index).
constexpr unsigned char kLongIndexMark = 0xFF;
constexpr std::size_t kClipIndexOffset = 2;
constexpr std::size_t kClipSubchunkId = 4;
// The still image's path starts after 4 bytes of clip index, 4 of sub-chunk id and 2 of its
// length.
constexpr std::size_t kClipPathOffset = 10;
constexpr std::string_view kStillImage = "STIL";
// Surf looks for this exact 6-byte run and reads the 2-byte clip number that directly follows it.
constexpr std::string_view kImageSubchunk{"IMAG\0\x02", 6};
constexpr int kMaxLayers = 256;
constexpr int kMaxSurfaces = 256;
} // namespace LwoLayout

namespace {

std::string Decimal(long long v) {
    return std::to_string(v);
}

// One load. in_ moves through the bytes chunk by chunk, while data_ keeps the whole image for
// look-ahead scans (ReserveTables, CountEntries) that must not move in_.
class LwoLoader {
  public:
    LwoLoader(std::string_view bytes, ModelStore& store, Reporter& reporter, ProgressLog& log,
              LoadCounters& counters)
        : data_(bytes), in_(bytes), s_(store), reporter_(reporter), log_(log), counters_(counters) {}

    bool Run();

  private:
    // Stop makes Run return false at once, after a coded error has been reported.
    enum class Outcome { Go, Stop };

    Outcome Chunk(std::string_view id, long long size);
    void Tags(long long size);
    void Layr(long long size);
    void Pnts(long long size);
    void Vmap(long long size);
    Outcome Pols(long long size);
    void Ptag(long long size);
    void Vmad(long long size);
    void Clip(long long size);
    void Surf(long long size);

    void ReserveTables();
    void RefreshCornerUVs();
    void StartLayerIfNone();
    long long SkipName(long long size);
    int CountEntries(long long bytes, int indices, int fixedBytes) const;
    int CountLayerEntries(LayerCounts& perLayer, LoadCounter counter, long long bytes, int indices,
                          int fixedBytes);
    int ReadIndex(long long& used);
    // Clamps a negative count to zero; for example, a VMAP chunk shorter than 6 bytes gives size -
    // 6 < 0 and nothing is skipped.
    void Skip(long long n) { in_.Skip(static_cast<std::size_t>(std::max(0LL, n))); }
    std::string_view Whole(long long size) { return in_.View(static_cast<std::size_t>(size)); }
    void Show(LoadCounter c, long long v) { counters_.ShowCounter(c, Decimal(v)); }
    // Valid once PointsPerLayer[0] includes the current layer. With layers of 100 and 40 points
    // this gives 140 - 40 = 100, so index 0 in layer 2 becomes global point 101.
    int PointsBefore() { return s_.PointsPerLayer[0] - s_.PointsPerLayer[s_.LayerIndex]; }
    // Valid only once PolysPerLayer[0] includes the current layer, which Pols ensures before it
    // calls RefreshCornerUVs.
    int PolysBefore() { return s_.PolysPerLayer[0] - s_.PolysPerLayer[s_.LayerIndex]; }

    std::string_view data_;
    ByteReader in_;
    ModelStore& s_;
    Reporter& reporter_;
    ProgressLog& log_;
    LoadCounters& counters_;
    // The layer's most recent polygon chunk was of a kind that is not stored: the tags and discontinuous
    // UVs that follow it name polygons that do not exist.
    bool polsSkipped_ = false;
};

// Reads a NUL-terminated name stored in byte pairs from offset pos of a chunk: every non-zero byte is taken,
// the name ends with the first pair whose second byte is zero (or with the chunk). Sets pos past the name.
std::string PairedName(std::string_view chunk, std::size_t& pos) {
    std::string name;
    // Pairs "ab", "c\0" give "abc" and pairs "ab", "\0\0" give "ab"; in both cases pos ends at 4.
    while (pos < chunk.size()) {
        const char a = chunk[pos];
        const char b = pos + 1 < chunk.size() ? chunk[pos + 1] : '\0';
        pos += 2;
        if (a != '\0') name += a;
        if (b == '\0') break;
        name += b;
    }
    return name;
}

// The image name of a clip path: the file name without folder and extension. A path without a "." after its
// first character has no extension to cut at and raises the range-check error.
std::string ClipImageName(const std::string& path) {
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char ch = path[i];
        // For "images/road.png", the '/' empties the name, "road" is collected, and the '.'
        // returns it.
        if (ch == '.' && i > 0) return name;
        if (ch == '/')
            name.clear();
        else
            name += ch;
    }
    ThrowRangeError();
}

// Empties the store, checks the 12-byte header, then reads chunks until the FORM's declared length
// is used up.
bool LwoLoader::Run() {
    s_.Clear();
    const std::string_view header = in_.View(LwoLayout::kHeaderSize);
    if (header.substr(0, 4) != LwoLayout::kForm || header.substr(8, 4) != LwoLayout::kLwo2) {
        reporter_.MajorError(1, 0);
        return false;
    }
    // The FORM size includes the 4-byte LWO2 id, hence the - 4. A size of 100 leaves 96, and two
    // 40-byte chunks (48 bytes each with their headers) bring it to 0 and end the loop.
    long long formRemaining = static_cast<long long>(IntBEAt(header, 4)) - 4;
    ReserveTables();
    do {
        const std::string_view chunkHeader = in_.View(LwoLayout::kChunkHeaderSize);
        const std::string id(chunkHeader.substr(0, 4));
        counters_.ShowCounter(LoadCounter::Chunk, id);
        log_.AddLine(id + " chunk read");
        const long long size = IntBEAt(chunkHeader, 4);
        formRemaining -= size + 8;
        if (Chunk(id, size) == Outcome::Stop) return false;
        // A pad byte is consumed only while FORM bytes remain, and it counts against them.
        if (formRemaining > 0 && in_.SkipIffPad(size)) --formRemaining;
    } while (formRemaining > 0);

    // Chunks that overran the FORM leave a negative remainder, which is reported with code 3; the
    // loaded model is still kept.
    if (formRemaining < 0) reporter_.MajorError(3, CheckedInt(formRemaining));

    log_.AddLine("Removing parts ...");
    // PTAG stored each polygon's 0-based tag index plus 1. Subtracting TagCount - SurfaceCount
    // maps the last SurfaceCount tags to 1..SurfaceCount: with 5 tags and 3 surfaces, tag index 3
    // (stored as 4) becomes surface 2.
    const long long shift = static_cast<long long>(s_.TagCount) - s_.SurfaceCount;
    for (int p = 1; p <= s_.PolysPerLayer[0]; ++p) {
        const long long surface = s_.PolySurface[p] - shift;
        if (surface < 0 || surface > 65535) ThrowRangeError();
        s_.PolySurface[p] = static_cast<uint16_t>(surface);
    }
    LogDone(log_);

    // Checked only after the whole file is read, so the store holds the full model when code 4 is
    // given.
    if (s_.SurfaceCount > LwoLayout::kMaxSurfaces) {
        reporter_.MajorError(4, s_.SurfaceCount);
        log_.AddLine("Loading failed");
        return false;
    }
    log_.AddLine("LWO file loaded");
    counters_.ShowCounter(LoadCounter::Chunk, kIdleCounterText);
    return true;
}

LwoLoader::Outcome LwoLoader::Chunk(std::string_view id, long long size) {
    // Unknown ids are skipped whole; only POLS can stop the load.
    if (id == "TAGS") {
        Tags(size);
    } else if (id == "LAYR") {
        Layr(size);
    } else if (id == "PNTS") {
        Pnts(size);
    } else if (id == "VMAP") {
        Vmap(size);
    } else if (id == "POLS") {
        return Pols(size);
    } else if (id == "PTAG") {
        Ptag(size);
    } else if (id == "VMAD") {
        Vmad(size);
    } else if (id == "CLIP") {
        Clip(size);
    } else if (id == "SURF") {
        Surf(size);
    } else {
        Skip(size);
    }
    return Outcome::Go;
}

void LwoLoader::Tags(long long size) {
    // Each name ends in a byte pair whose second byte is NUL, so NULs at odd offsets count names:
    // "abc\0" and "ab\0\0" each count once. Counts add up over TAGS chunks.
    const std::string_view tags = Whole(size);
    long long count = 0;
    for (std::size_t i = 1; i < tags.size(); i += 2)
        if (tags[i] == '\0') ++count;
    s_.TagCount = CheckedInt(s_.TagCount + count);
}

// Gives the growing tables room for what the file's point and polygon chunks can hold (quads' second
// triangles included), so that they grow in their steps without being moved. Room that is not used costs
// nothing; a chunk size beyond the file counts the bytes present only.
void LwoLoader::ReserveTables() {
    std::size_t pointBytes = 0, polygonBytes = 0;
    ByteReader scan(data_);
    // Starts just after the FORM header, which Run has already read.
    scan.Seek(in_.Pos());
    while (scan.Remaining() >= LwoLayout::kChunkHeaderSize) {
        const std::string_view id = scan.View(4);
        const std::size_t declared = scan.U32BE();
        // Capping the declared size keeps a bogus size from over-reserving and keeps the scan
        // inside the image.
        const std::size_t size = std::min(declared, scan.Remaining());
        if (id == "PNTS") pointBytes += size;
        if (id == "POLS") polygonBytes += size;
        scan.Skip(size);
        scan.SkipIffPad(static_cast<long long>(size));
    }
    // Twelve bytes per point (three floats), plus slot 0 of the 1-based tables.
    const std::size_t points = pointBytes / 12 + 1;
    s_.Points.Reserve(points);
    s_.PointNormal.Reserve(points);
    s_.PointUV.Reserve(points);
    s_.PointShade.Reserve(points);
    // A triangle takes at least 8 bytes, a quad 10 for its two triangles.
    const std::size_t polygons = polygonBytes / 5 + ModelStore::kPolysStep + 2;
    // For example, 1,000 POLS bytes hold at most 200 triangles.
    s_.Polys.Reserve(polygons);
    s_.PolyUV.Reserve(polygons);
    s_.PolySurface.Reserve(polygons + ModelStore::kPolySurfaceSpare);
    s_.Quads.Reserve(polygonBytes / 10 + ModelStore::kQuadsStep + 2);
}

void LwoLoader::Layr(long long size) {
    Skip(size);
    // Layers are numbered 1..256; a LAYR after the 256th raises the range error before it is
    // counted.
    if (s_.LayerIndex >= LwoLayout::kMaxLayers) ThrowRangeError();
    ++s_.LayerIndex;
    // A new layer's PTAG and VMAD chunks are read again even if the previous layer's polygons were
    // skipped.
    polsSkipped_ = false;
    Show(LoadCounter::Layers, s_.LayerIndex);
}

void LwoLoader::StartLayerIfNone() {
    // Geometry before any LAYR goes to layer 1, and the first LAYR after it then opens layer 2.
    if (s_.LayerIndex != 0) return;
    s_.LayerIndex = 1;
    Show(LoadCounter::Layers, s_.LayerIndex);
}

void LwoLoader::Pnts(long long size) {
    StartLayerIfNone();
    // The tables are sized before the points are read: a size the file cannot hold must not allocate.
    if (size > static_cast<long long>(in_.Remaining())) ThrowReadBeyondEof();
    // Each point is three big-endian floats, 12 bytes in all.
    const int n = static_cast<int>(size / 12);
    const int L = s_.LayerIndex;
    s_.PointsPerLayer[L] = n;
    s_.PointsPerLayer[0] = CheckedInt(static_cast<long long>(s_.PointsPerLayer[0]) + n);
    // One extra entry for slot 0, since the tables are 1-based.
    const std::size_t length = static_cast<std::size_t>(s_.PointsPerLayer[0]) + 1;
    s_.Points.SetLength(length);
    s_.PointUV.SetLength(length);
    s_.PointNormal.SetLength(length);
    s_.PointShade.SetLength(length);
    Show(LoadCounter::Points, s_.PointsPerLayer[0]);
    const int before = PointsBefore();
    for (int i = 1; i <= n; ++i) {
        TModelPoint& p = s_.Points[before + i];
        p.X = in_.SingleBE() * 10;
        p.Y = in_.SingleBE() * 10;
        p.Z = in_.SingleBE() * 10;
    }
}

// Reads byte pairs until one holds a NUL and returns size minus the bytes read. Vmap and Vmad then
// subtract the 6 bytes of type and dimension they had already read.
long long LwoLoader::SkipName(long long size) {
    for (;;) {
        const uint8_t a = in_.U8();
        const uint8_t b = in_.U8();
        size -= 2;
        if (a == 0 || b == 0) return size;
    }
}

// Counts whole entries, each of `indices` variable-size indices plus fixedBytes, by peeking at
// data_ from in_'s position. With one index and 8 fixed bytes, 30 bytes of short entries give 3,
// while an entry whose index starts with the long mark takes 12. Counting stops at an entry that
// would run past `bytes`.
int LwoLoader::CountEntries(long long bytes, int indices, int fixedBytes) const {
    const long long shortSize = 2LL * indices + fixedBytes;
    std::size_t pos = in_.Pos();
    long long n = 0;
    while (bytes >= shortSize) {
        if (pos >= data_.size()) { // the file ends inside the chunk: the rest counts in the short form
            n += bytes / shortSize;
            break;
        }
        std::size_t q = pos;
        for (int k = 0; k < indices; ++k)
            q +=
                q < data_.size() && static_cast<unsigned char>(data_[q]) == LwoLayout::kLongIndexMark ? 4 : 2;
        const long long entry = static_cast<long long>(q - pos) + fixedBytes;
        if (entry > bytes) break;
        ++n;
        pos += static_cast<std::size_t>(entry);
        bytes -= entry;
    }
    return static_cast<int>(n);
}

// The entries of a map chunk of the current layer: counted into the layer's entry and the total, which
// its counter shows.
int LwoLoader::CountLayerEntries(LayerCounts& perLayer, LoadCounter counter, long long bytes, int indices,
                                 int fixedBytes) {
    const int n = CountEntries(bytes, indices, fixedBytes);
    // The layer's slot is overwritten, while the total keeps adding.
    perLayer[s_.LayerIndex] = n;
    perLayer[0] = CheckedInt(static_cast<long long>(perLayer[0]) + n);
    Show(counter, perLayer[0]);
    return n;
}

// Adds the index's width to used. In the long form, bytes FF 01 00 05 give (1 << 16) | 5 = 65,541.
int LwoLoader::ReadIndex(long long& used) {
    const uint8_t hi = in_.U8();
    if (hi == LwoLayout::kLongIndexMark) {
        const uint8_t b1 = in_.U8();
        const uint16_t low = in_.U16BE();
        used += 4;
        return (b1 << 16) | low;
    }
    const uint8_t lo = in_.U8();
    used += 2;
    return BytesToWord(lo, hi);
}

void LwoLoader::Vmap(long long size) {
    StartLayerIfNone();
    // The 4-byte type is followed by a 2-byte dimension.
    const std::string type(in_.View(4));
    in_.Skip(2); // dimension
    long long used = 0;
    if (type == "TXUV") {
        // An entry is one layer-local point index plus two floats, u and v.
        const int n = CountLayerEntries(s_.TxuvPerLayer, LoadCounter::TextureUVs, SkipName(size) - 6, 1, 8);
        const int before = PointsBefore();
        for (int i = 0; i < n; ++i) {
            const long long g = ReadIndex(used) + 1LL + before;
            const double u = in_.SingleBE();
            const double v = in_.SingleBE();
            s_.PointUV[g] = {u, v};
        }
    } else if (type == "MNVW") {
        // An entry is one point index plus one float, scaled to a shade; for example, 1.0 gives
        // 255.
        const int n = CountLayerEntries(s_.MnvwPerLayer, LoadCounter::ShadowUVs, SkipName(size) - 6, 1, 4);
        const int before = PointsBefore();
        for (int i = 0; i < n; ++i) {
            const long long g = ReadIndex(used) + 1LL + before;
            const int shade = RoundInt(in_.SingleBE() * 255);
            if (shade < 0 || shade > 65535) ThrowRangeError();
            s_.PointShade[g] = static_cast<uint16_t>(shade);
        }
    } else {
        log_.AddLine(type + " vertex map skipped");
        Skip(size - 6);
    }
    // Runs even after a skipped map, so corner UVs always follow the current point UVs.
    RefreshCornerUVs();
}

// Copies point UVs onto the three stored corners of each polygon in the current layer. A quad
// record's fourth-corner UV is set only by Vmad.
void LwoLoader::RefreshCornerUVs() {
    const int first = PolysBefore() + 1;
    const int last = PolysBefore() + s_.PolysPerLayer[s_.LayerIndex];
    for (int p = first; p <= last; ++p) {
        const TModelPoly& poly = s_.Polys[p];
        TPolyUV& uv = s_.PolyUV[p];
        uv[1] = s_.PointUV[poly.V1];
        uv[2] = s_.PointUV[poly.V2];
        uv[3] = s_.PointUV[poly.V3];
    }
}

LwoLoader::Outcome LwoLoader::Pols(long long size) {
    StartLayerIfNone();
    const std::string type(in_.View(4));
    const int L = s_.LayerIndex;
    // Only FACE polygons are stored; any other kind is skipped whole, and the PTAG and VMAD chunks
    // that follow it are ignored.
    if (type == "FACE") {
        size -= 4;
        s_.PolysPerLayer[L] = 0;
        polsSkipped_ = false;
        const int pointsBefore = PointsBefore();
        // Turns a layer-local point index into a global one and raises the overflow error past int
        // range.
        auto point = [&](long long& used) { return CheckedInt(ReadIndex(used) + 1LL + pointsBefore); };
        do {
            ++s_.PolysPerLayer[L];
            // The global 1-based number of the polygon just started: the total so far plus this
            // layer's count.
            const int p = CheckedInt(static_cast<long long>(s_.PolysPerLayer[0]) + s_.PolysPerLayer[L]);
            // Grows in kPolysStep steps whenever at most one slot lies beyond p.
            if (static_cast<long long>(s_.Polys.Length()) - 2 <= p)
                s_.Polys.SetLength(s_.Polys.Length() + ModelStore::kPolysStep);
            const uint16_t corners = in_.U16BE();
            long long used = 2;
            if (corners == 3) {
                const int a = point(used), b = point(used), c = point(used);
                s_.Polys[p] = {3, a, b, c};
            } else if (corners == 4) {
                const int a = point(used), b = point(used), c = point(used), d = point(used);
                // A quad is stored as triangle a, b, c with Count 4, plus a quad record holding p
                // and corners a, c, d for the second triangle that AddQuadTriangles adds later.
                s_.Polys[p] = {4, a, b, c};
                ++s_.QuadCount;
                if (static_cast<long long>(s_.Quads.Length()) - 2 <= s_.QuadCount)
                    s_.Quads.SetLength(s_.Quads.Length() + ModelStore::kQuadsStep);
                s_.Quads[s_.QuadCount] = {p, a, c, d, 0.0f, 0.0f, 0};
            } else {
                reporter_.MajorError(2, corners);
                return Outcome::Stop;
            }
            // used counts the corner-count word and every index byte, so the next polygon starts
            // right after this one.
            size -= used;
        } while (size > 0);
        // The layer joins the total only now, so PolysBefore is correct for the RefreshCornerUVs
        // call below.
        s_.PolysPerLayer[0] = CheckedInt(static_cast<long long>(s_.PolysPerLayer[0]) + s_.PolysPerLayer[L]);
        Show(LoadCounter::Polygons, s_.PolysPerLayer[0]);
    } else {
        log_.AddLine(type + " POLS skipped");
        Skip(size - 4);
        s_.PolysPerLayer[L] = 0;
        polsSkipped_ = true;
    }
    // Sized to the total plus slot 0 even when the chunk was skipped.
    s_.PolyUV.SetLength(static_cast<std::size_t>(s_.PolysPerLayer[0]) + 1);
    RefreshCornerUVs();
    return Outcome::Go;
}

void LwoLoader::Ptag(long long size) {
    StartLayerIfNone();
    const std::string type(in_.View(4));
    // Only SURF tags are read, and none after a skipped POLS chunk, whose polygons were not
    // stored.
    if (type != "SURF" || polsSkipped_) {
        log_.AddLine(type + " PTAG skipped");
        Skip(size - 4);
        return;
    }
    size -= 4;
    s_.PolySurface.SetLength(static_cast<std::size_t>(s_.PolysPerLayer[0]) + ModelStore::kPolySurfaceSpare);
    // An entry is one polygon index plus a 2-byte tag number.
    const int n = CountEntries(size, 1, 2);
    const int before = PolysBefore();
    long long used = 0;
    for (int i = 0; i < n; ++i) {
        const long long p = ReadIndex(used) + 1LL + before;
        // Stored plus 1; Run later subtracts the tags that are not surfaces.
        const int tag = in_.U16BE() + 1;
        if (tag > 65535) ThrowRangeError();
        s_.PolySurface[p] = static_cast<uint16_t>(tag);
    }
    Show(LoadCounter::Surfaces, s_.SurfaceCount);
}

void LwoLoader::Vmad(long long size) {
    StartLayerIfNone();
    const std::string type(in_.View(4));
    in_.Skip(2); // dimension
    if (type != "TXUV" || polsSkipped_) {
        log_.AddLine(type + " vertex map displacement skipped");
        Skip(size - 6);
        return;
    }
    // An entry is a point index, a polygon index and two floats.
    const int n = CountLayerEntries(s_.VmadPerLayer, LoadCounter::ExtendedUVs, SkipName(size) - 6, 2, 8);
    const long long pointsBefore = PointsBefore();
    const long long polysBefore = PolysBefore();
    long long used = 0;
    for (int i = 0; i < n; ++i) {
        const long long g = ReadIndex(used) + 1 + pointsBefore;
        const long long p = ReadIndex(used) + 1 + polysBefore;
        const double u = in_.SingleBE();
        const double v = in_.SingleBE();
        const TModelPoly& poly = s_.Polys[p];
        const int corners[3] = {poly.V1, poly.V2, poly.V3};
        // Sets the UV only on those of the first three corners that are point g; any other point
        // changes nothing here.
        for (int j = 1; j <= std::min(poly.Count, 3); ++j)
            if (corners[j - 1] == g) s_.PolyUV[p][j] = {u, v};
        if (poly.Count == 4 && s_.QuadCount > 0) {
            // Quad records are in rising polygon order.
            const TQuadHalf* first = s_.Quads.data() + 1;
            const TQuadHalf* last = first + s_.QuadCount;
            // Finds the first record with Poly >= p. Its V3 is the quad's fourth corner d, which
            // Polys does not hold; on a match the UV goes into the record and UVFlag is set to -1.
            const TQuadHalf* q =
                std::lower_bound(first, last, p, [](const TQuadHalf& r, long long x) { return r.Poly < x; });
            if (q != last && q->V3 == g) {
                TQuadHalf& quad = s_.Quads[q - s_.Quads.data()];
                quad.U4 = static_cast<float>(u);
                quad.V4 = static_cast<float>(v);
                quad.UVFlag = -1;
            }
        }
    }
}

void LwoLoader::Clip(long long size) {
    // byteAt gives 0 past the chunk's end, so a chunk too short to hold an index reads as clip 0.
    const std::string_view chunk = Whole(size);
    auto byteAt = [&](std::size_t i) { return i < chunk.size() ? static_cast<unsigned char>(chunk[i]) : 0; };
    // The clip number comes from bytes 2 and 3 of the chunk's 4-byte index.
    const int index =
        BytesToWord(byteAt(LwoLayout::kClipIndexOffset + 1), byteAt(LwoLayout::kClipIndexOffset));
    std::string& name = s_.ClipName[index];
    // Only a still image has a single file name; an image sequence or a reference keeps no name.
    if (chunk.substr(std::min(chunk.size(), LwoLayout::kClipSubchunkId), 4) != LwoLayout::kStillImage) {
        name.clear();
        return;
    }
    std::size_t pos = LwoLayout::kClipPathOffset;
    name = ClipImageName(PairedName(chunk, pos));
}

void LwoLoader::Surf(long long size) {
    // After the surface name, pos skips two more bytes. A byte-by-byte search then finds every
    // marker and writes the name of each non-zero clip (read by an earlier CLIP chunk) to
    // SurfTex[slot][1], so the last match wins.
    const std::string_view chunk = Whole(size);
    const int slot = s_.SurfCounter;
    // Sized one entry past the slot being filled.
    s_.SurfName.SetLength(static_cast<std::size_t>(slot) + 2);
    std::size_t pos = 0;
    s_.SurfName[slot] = PairedName(chunk, pos);
    for (pos += 2; pos + LwoLayout::kImageSubchunk.size() + 2 <= chunk.size();) {
        if (chunk.substr(pos, LwoLayout::kImageSubchunk.size()) != LwoLayout::kImageSubchunk) {
            ++pos;
            continue;
        }
        pos += LwoLayout::kImageSubchunk.size();
        ByteReader index(chunk);
        index.Seek(pos);
        const int clip = index.U16BE();
        pos += 2;
        if (clip != 0) s_.SurfTex[slot][1] = s_.ClipName[clip];
    }
    s_.SurfCounter = slot + 1;
    // SurfaceCount ends equal to the slot just filled.
    s_.SurfaceCount = s_.SurfCounter - 1;
    Show(LoadCounter::Surfaces, s_.SurfaceCount);
}

} // namespace

bool LoadLwoBytes(std::string_view bytes, ModelStore& store, Reporter& reporter, ProgressLog& log,
                  LoadCounters& counters) {
    // Builds a fresh loader for each call; Run empties the store first.
    return LwoLoader(bytes, store, reporter, log, counters).Run();
}

bool LoadLwo(const std::string& fileName, ModelStore& store, Reporter& reporter, ProgressLog& log,
             LoadCounters& counters) {
    // The whole file is held in memory. The loader's views point into bytes, which stays alive
    // until LoadLwoBytes returns.
    const std::string bytes = ReadFileBytes(fileName);
    return LoadLwoBytes(bytes, store, reporter, log, counters);
}

} // namespace vastrel
