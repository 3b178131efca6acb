#include "compiler/IdxVtxWriter.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/Parallel.h"
#include "common/PelkoUtils.h"
#include "model/SurfaceTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vastrel {

namespace VtxLayout {
constexpr int kVertexSize = 32;
constexpr int kNormalZ = 12, kNormalY = 13, kNormalX = 14;
constexpr int kU = 16, kV = 20;
constexpr int kBlend = 25, kWater = 26, kShade = 27;
// Mapping modes with their own vertex bytes.
constexpr int kModeBlended = 17;
constexpr int kModeShadowUp = 81;
constexpr int kModeWater = 208;
constexpr int kBlendValue = 127;
constexpr int kWaterValue = 255;
constexpr int kShadowBoost = 127;
} // namespace VtxLayout

void WriteIdx(const std::string& path, int n, int blockCount, SceneryTables& tables) {
    OutFile out(path);
    out.U32(CheckedInt(3LL * n));

    // Each triangle's sorted position comes from its block's range, in ascending index within the block.
    tables.PolyOrder.Clear();
    tables.PolyOrder.SetLength(static_cast<std::size_t>(n) + 1);
    std::vector<int32_t> next(static_cast<std::size_t>(blockCount) + 1);
    for (int b = 1; b <= blockCount; ++b)
        next[static_cast<std::size_t>(b)] = tables.BlockPolys[b].First + 1;
    const int32_t* polyBlock = tables.PolyBlock.data();
    int32_t* order = tables.PolyOrder.data();
    for (int t = 1; t <= n; ++t) {
        const int b = polyBlock[t];
        if (b < 1 || b > blockCount) ThrowRangeError();
        order[next[static_cast<std::size_t>(b)]++] = t;
    }

    int c = 0;
    int part = 1;
    for (int b = 1; b <= blockCount; ++b) {
        if (tables.MeshParts[part].LastBlock < b) {
            c = 0;
            ++part;
        }
        for (int i = 0; i < tables.BlockPolys[b].Count; ++i) {
            out.U16(c);
            out.U16(c + 1);
            out.U16(c + 2);
            c += 3;
        }
    }
    out.Close();
}

namespace {

uint8_t NormalByte(double component) {
    const double v = 127 * component + 128;
    // Adding and taking away 2^52 rounds to the nearest integer, ties to even, as RoundInt does.
    if (v >= 0 && v < 256) return static_cast<uint8_t>((v + 0x1p52) - 0x1p52);
    return static_cast<uint8_t>(RoundInt(v));
}

// Triangles per piece of the VTX file that one thread encodes at a time: a piece is written at once.
constexpr int kVtxPieceTriangles = 12000;
static_assert(kVtxPieceTriangles * 96 >= OutFile::kBufferSize);
// Points that one thread encodes at least.
constexpr std::size_t kVtxPointRange = 16384;

// The bytes a point gives every vertex that uses it, encoded once per point: X, Y, Z as singles, the
// normal bytes Z, Y, X, 0, and a flag telling whether the normal bytes came from in-range values (when not,
// each vertex computes them again, so that the error comes at the vertex that meets it).
constexpr std::size_t kPointBytes = 17;
constexpr std::size_t kPointNormalOk = 16;

bool NormalInRange(double component) {
    const double v = 127 * component + 128;
    return v >= 0 && v < 256;
}

} // namespace

void WriteVtx(const std::string& path, const ModelStore& store, SceneryTables& tables) {
    using namespace VtxLayout;
    OutFile out(path);
    for (int k = 1; k <= kMaxMeshParts; ++k)
        out.U32(tables.MeshParts[k].VertexCount);

    const int threads = ThreadCount(tables.Threads);
    const std::size_t points =
        std::min({store.Points.Length(), store.PointNormal.Length(), store.PointShade.Length()});
    std::vector<char>& pointBytes = tables.VtxPoints;
    pointBytes.resize(points * kPointBytes);
    ParallelRanges(points, threads, kVtxPointRange, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            char* bytes = pointBytes.data() + p * kPointBytes;
            const TModelPoint& point = store.Points.data()[p];
            const TModelPoint& normal = store.PointNormal.data()[p];
            PutSingle(bytes + 0, point.X);
            PutSingle(bytes + 4, point.Y);
            PutSingle(bytes + 8, point.Z);
            const bool ok = NormalInRange(normal.Z) && NormalInRange(normal.Y) && NormalInRange(normal.X);
            bytes[12] = ok ? static_cast<char>(NormalByte(normal.Z)) : 0;
            bytes[13] = ok ? static_cast<char>(NormalByte(normal.Y)) : 0;
            bytes[14] = ok ? static_cast<char>(NormalByte(normal.X)) : 0;
            bytes[15] = 0;
            bytes[kPointNormalOk] = ok;
        }
    });

    const int n = store.PolysPerLayer[0];
    const std::size_t pieces = (static_cast<std::size_t>(n) + kVtxPieceTriangles - 1) / kVtxPieceTriangles;
    // Triangles first .. last of the sorted order, appended to bytes. A surface outside the surface tables
    // stops it before the triangle's first byte.
    auto encode = [&](std::size_t piece, std::string& bytes) {
        const int first = static_cast<int>(piece) * kVtxPieceTriangles + 1;
        const int last = std::min(n, first + kVtxPieceTriangles - 1);
        bytes.reserve(static_cast<std::size_t>(kVtxPieceTriangles) * 3 * kVertexSize);
        for (int pos = first; pos <= last; ++pos) {
            const int t = tables.PolyOrder[pos];
            const TModelPoly& poly = store.Polys[t];
            const int mode = store.SurfProps[store.PolySurface[t]][kMappingModeField];
            const int corners[3] = {poly.V1, poly.V2, poly.V3};
            const TPolyUV& uvs = store.PolyUV[t];
            char triangle[3 * kVertexSize] = {};
            for (int k = 1; k <= 3; ++k) {
                const int p = corners[k - 1];
                if (p < 0 || static_cast<std::size_t>(p) >= points) ThrowRangeError();
                const char* encoded = pointBytes.data() + static_cast<std::size_t>(p) * kPointBytes;
                const TUVPair& uv = uvs[k];
                char* vertex = triangle + (k - 1) * kVertexSize;
                std::memcpy(vertex, encoded, 16);
                if (!encoded[kPointNormalOk]) {
                    const TModelPoint& normal = store.PointNormal[p];
                    vertex[kNormalZ] = static_cast<char>(NormalByte(normal.Z));
                    vertex[kNormalY] = static_cast<char>(NormalByte(normal.Y));
                    vertex[kNormalX] = static_cast<char>(NormalByte(normal.X));
                }
                PutSingle(vertex + kU, uv.U);
                PutSingle(vertex + kV, 1 - uv.V);
                if (mode == kModeBlended) vertex[kBlend] = static_cast<char>(kBlendValue);
                if (mode == kModeWater) vertex[kWater] = static_cast<char>(kWaterValue);
                const int shade = store.PointShade.data()[p] + (mode == kModeShadowUp ? kShadowBoost : 0);
                vertex[kShade] = static_cast<char>(std::min(shade, 255));
            }
            bytes.append(triangle, sizeof triangle);
        }
    };
    OrderedPieces(pieces, threads, tables.VtxPieces, encode,
                  [&](std::size_t, const std::string& bytes) { out.Write(bytes); });
    out.Close();
}

} // namespace vastrel
