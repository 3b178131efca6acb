#include "compiler/CollisionCells.h"

#include "common/Errors.h"
#include "common/PelkoUtils.h"
#include "model/SurfaceTable.h"

#include <algorithm>
#include <array>

namespace vastrel {

namespace {

constexpr int kWaterMode = 208;
constexpr int kCollisionLengthField = 12;

std::size_t Index(long long i) {
    return static_cast<std::size_t>(i);
}

} // namespace

void IntersectPolysWithCBlocks(const ModelStore& store, const BlockGrid& grid, const SceneryTables& scenery,
                               bool collideWater, CollisionTables& tables, ProgressLog& log) {
    log.AddLine("Intersecting polys with C-Blocks");
    const int n = store.PolysPerLayer[0];
    tables.PolyCBlockFirst.assign(Index(n) + 2, 0);
    tables.PolyCBlockCells.clear();
    const double shiftX = (grid.GridX / 2) * BlockGrid::kBlockSize;
    const double shiftZ = (grid.GridZ / 2) * BlockGrid::kBlockSize;
    std::array<int32_t, kPolyCBlockEntries> list{};
    for (int p = 1; p <= n; ++p) {
        tables.PolyCBlockFirst[Index(p)] = static_cast<int32_t>(tables.PolyCBlockCells.size());
        const int t = scenery.PolyOrder[p];
        if (!collideWater && store.SurfProps[store.PolySurface[t]][kMappingModeField] == kWaterMode) continue;
        const TModelPoly& poly = store.Polys[t];
        const TModelPoint& a = store.Points[poly.V1];
        const TModelPoint& b = store.Points[poly.V2];
        const TModelPoint& c = store.Points[poly.V3];
        list.fill(0);
        RasterizeTriangle(grid.GridX, grid.GridZ, a.X + shiftX, a.Z + shiftZ, b.X + shiftX, b.Z + shiftZ,
                          c.X + shiftX, c.Z + shiftZ, list);
        const auto end = std::find(list.begin(), list.end(), 0);
        tables.PolyCBlockCells.insert(tables.PolyCBlockCells.end(), list.begin(), end);
    }
    tables.PolyCBlockFirst[Index(n) + 1] = static_cast<int32_t>(tables.PolyCBlockCells.size());
    LogDone(log);
}

void BuildCollisionGroups(const BlockGrid& grid, const SceneryTables& scenery, CollisionTables& tables,
                          QadHeaderFields& header, ProgressLog& log) {
    log.AddLine("Building collision groups");
    const int nc = CheckedMul(CheckedMul(16, grid.GridX), grid.GridZ);
    const int n = static_cast<int>(tables.PolyCBlockFirst.size()) - 2;

    // The triangles of every C-Block, in increasing sorted position: counted first, then placed.
    std::vector<int32_t> first(Index(nc) + 2, 0);
    for (int p = 1; p <= n; ++p) {
        const int begin = tables.PolyCBlockFirst[Index(p)], end = tables.PolyCBlockFirst[Index(p) + 1];
        for (int k = 1; k <= end - begin; ++k) {
            // A full list has no ending 0 to stop at.
            if (k == kPolyCBlockEntries) {
                log.AddLine("Some poly uses too much space" + std::to_string(p));
                ThrowRangeError();
            }
            const int c = tables.PolyCBlockCells[Index(begin + k - 1)];
            if (c < 1 || c > nc) ThrowRangeError();
            ++first[Index(c) + 1];
        }
    }
    for (int c = 1; c <= nc + 1; ++c)
        first[Index(c)] += first[Index(c) - 1];
    std::vector<int32_t> polys(Index(first[Index(nc) + 1]));
    std::vector<int32_t> fill(first.begin(), first.end());
    for (int p = 1; p <= n; ++p)
        for (int i = tables.PolyCBlockFirst[Index(p)]; i < tables.PolyCBlockFirst[Index(p) + 1]; ++i)
            polys[Index(fill[Index(tables.PolyCBlockCells[Index(i)])]++)] = p;

    tables.CBlockData.clear();
    tables.CBlockOffset.Clear();
    tables.CBlockOffset.SetLength(Index(nc) + 2);
    int longest = 0;
    for (int c = 1; c <= nc; ++c) {
        const std::size_t begin = Index(first[Index(c)]), end = Index(first[Index(c) + 1]);
        if (begin == end) continue;
        const std::size_t words = tables.CBlockData.size();
        for (std::size_t i = begin; i < end;) {
            const int block = scenery.PolyBlock[scenery.PolyOrder[polys[i]]];
            const int blockFirst = scenery.BlockPolys[block].First;
            std::size_t runEnd = i;
            while (runEnd < end && scenery.PolyBlock[scenery.PolyOrder[polys[runEnd]]] == block)
                ++runEnd;
            tables.CBlockData.push_back(static_cast<uint16_t>(runEnd - i));
            tables.CBlockData.push_back(static_cast<uint16_t>(block - 1));
            for (; i < runEnd; ++i)
                tables.CBlockData.push_back(static_cast<uint16_t>(polys[i] - blockFirst - 1));
        }
        tables.CBlockData.push_back(0);
        const int size = CheckedInt(2LL * static_cast<long long>(tables.CBlockData.size() - words));
        tables.CBlockOffset[c] = size;
        longest = std::max(longest, size);
    }
    tables.LongestGroup = longest / 2;
    LogDone(log);
    log.AddLine("Longest collision group = " + std::to_string(tables.LongestGroup));

    // Sizes become offsets from the start of the offset table, which holds NC 32-bit entries.
    long long offset = 4LL * nc;
    for (int c = 1; c <= nc + 1; ++c) {
        const int size = c <= nc ? tables.CBlockOffset[c] : 0;
        tables.CBlockOffset[c] = CheckedInt(offset);
        offset += size;
    }
    header.Field[kCollisionLengthField] = tables.CBlockOffset[nc + 1];
}

} // namespace vastrel
