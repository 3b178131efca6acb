#include "compiler/IdxVtxWriter.h"

#include "common/Errors.h"
#include "common/FileIO.h"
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
    out.Write(IntToBytes(CheckedInt(3LL * n), 4));

    // Each triangle's sorted position comes from its block's range, in ascending index within the block.
    tables.PolyOrder.Clear();
    tables.PolyOrder.SetLength(static_cast<std::size_t>(n) + 1);
    std::vector<int32_t> next(static_cast<std::size_t>(blockCount) + 1);
    for (int b = 1; b <= blockCount; ++b)
        next[static_cast<std::size_t>(b)] = tables.BlockPolys[b].First + 1;
    for (int t = 1; t <= n; ++t) {
        const int b = tables.PolyBlock[t];
        if (b < 1 || b > blockCount) ThrowRangeError();
        tables.PolyOrder[next[static_cast<std::size_t>(b)]++] = t;
    }

    int c = 0;
    int part = 1;
    for (int b = 1; b <= blockCount; ++b) {
        if (tables.MeshParts[part].LastBlock < b) {
            c = 0;
            ++part;
        }
        for (int i = 0; i < tables.BlockPolys[b].Count; ++i) {
            char triple[6];
            for (int k = 0; k < 3; ++k) {
                triple[2 * k] = static_cast<char>((c + k) & 0xFF);
                triple[2 * k + 1] = static_cast<char>(((c + k) >> 8) & 0xFF);
            }
            out.Write(std::string_view(triple, sizeof triple));
            c += 3;
        }
    }
    out.Close();
}

namespace {

uint8_t NormalByte(double component) {
    return static_cast<uint8_t>(RoundInt(127 * component + 128));
}

void PutSingle(char* at, double value) {
    const std::string bytes = SingleToBytes(value);
    std::memcpy(at, bytes.data(), 4);
}

} // namespace

void WriteVtx(const std::string& path, const ModelStore& store, const SceneryTables& tables) {
    using namespace VtxLayout;
    OutFile out(path);
    for (int k = 1; k <= kMaxMeshParts; ++k)
        out.Write(IntToBytes(tables.MeshParts[k].VertexCount, 4));

    const int n = store.PolysPerLayer[0];
    for (int pos = 1; pos <= n; ++pos) {
        const int t = tables.PolyOrder[pos];
        const TModelPoly& poly = store.Polys[t];
        const int mode = store.SurfProps[store.PolySurface[t]][kMappingModeField];
        const int corners[3] = {poly.V1, poly.V2, poly.V3};
        for (int k = 1; k <= 3; ++k) {
            const int p = corners[k - 1];
            const TModelPoint& point = store.Points[p];
            const TModelPoint& normal = store.PointNormal[p];
            const TUVPair& uv = store.PolyUV[t][k];
            char vertex[kVertexSize] = {};
            PutSingle(vertex + 0, point.X);
            PutSingle(vertex + 4, point.Y);
            PutSingle(vertex + 8, point.Z);
            vertex[kNormalZ] = static_cast<char>(NormalByte(normal.Z));
            vertex[kNormalY] = static_cast<char>(NormalByte(normal.Y));
            vertex[kNormalX] = static_cast<char>(NormalByte(normal.X));
            PutSingle(vertex + kU, uv.U);
            PutSingle(vertex + kV, 1 - uv.V);
            if (mode == kModeBlended) vertex[kBlend] = static_cast<char>(kBlendValue);
            if (mode == kModeWater) vertex[kWater] = static_cast<char>(kWaterValue);
            const int shade = store.PointShade[p] + (mode == kModeShadowUp ? kShadowBoost : 0);
            vertex[kShade] = static_cast<char>(std::min(shade, 255));
            out.Write(std::string_view(vertex, sizeof vertex));
        }
    }
    out.Close();
}

} // namespace vastrel
