/*
 * Finds the collision cells each sorted triangle covers, then turns that into per-cell triangle
 * groups with a byte-offset table. IntersectPolysWithCBlocks must run first. It fills
 * PolyCBlockFirst and PolyCBlockCells so that the cells of sorted position p are
 * PolyCBlockCells[PolyCBlockFirst[p] .. PolyCBlockFirst[p + 1]). BuildCollisionGroups counts and
 * places those entries per cell, encodes each cell as runs of one block's triangles in CBlockData,
 * and writes the total length into header field 12.
 */
#include "compiler/CollisionCells.h"

#include "common/Errors.h"
#include "common/Parallel.h"
#include "common/PelkoUtils.h"
#include "model/SurfaceTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vastrel {

namespace {

// The same mode that SurfHeader lists as "Proc, uses water effect".
constexpr int kWaterMode = 208;
// Header field 12, captioned "Collision length" in StatLabels.
constexpr int kCollisionLengthField = 12;
// Sorted triangles that one thread rasterises at least.
constexpr std::size_t kCollisionRange = 8192;

std::size_t Index(long long i) {
    return static_cast<std::size_t>(i);
}

} // namespace

void IntersectPolysWithCBlocks(const ModelStore& store, const BlockGrid& grid, const SceneryTables& scenery,
                               bool collideWater, CollisionTables& tables, ProgressLog& log) {
    log.AddLine("Intersecting polys with C-Blocks");
    const int n = store.PolysPerLayer[0];
    // Slot 0 is unused, and slot n + 1 receives the end of the last list.
    tables.PolyCBlockFirst.assign(Index(n) + 2, 0);
    tables.PolyCBlockCells.clear();
    // The grid's column 1 starts at -(GridX div 2) * 1024, so this shift puts the grid's low
    // corner at 0. For example, with GridX = 5 the shift is 2048.
    const double shiftX = (grid.GridX / 2) * BlockGrid::kBlockSize;
    const double shiftZ = (grid.GridZ / 2) * BlockGrid::kBlockSize;

    // Ranges of sorted positions, each listing its cells apart; PolyCBlockFirst first holds the offsets
    // within the range's list.
    const int threads = ThreadCount(scenery.Threads);
    const std::size_t count = Index(n);
    std::vector<std::vector<int32_t>>& rangeCells = tables.RangeCells;
    // One cell list per range, chosen by the range index the lambda receives, so each thread
    // writes only its own list.
    rangeCells.resize(RangeCount(count, threads, kCollisionRange));
    ParallelRanges(count, threads, kCollisionRange, [&](std::size_t range, std::size_t begin, std::size_t end) {
        std::vector<int32_t>& cells = rangeCells[range];
        cells.clear();
        cells.reserve(4 * (end - begin));
        // The list is left unfilled because only the first `listed` entries, the count
        // RasterizeTriangle returns, are copied out.
        std::array<int32_t, kPolyCBlockEntries> list;
        for (std::size_t i = begin; i < end; ++i) {
            const int p = static_cast<int>(i) + 1;
            // The offset is recorded before the water test, so a skipped triangle gets an empty
            // span: its start equals the next one's.
            tables.PolyCBlockFirst[Index(p)] = static_cast<int32_t>(cells.size());
            // PolyOrder maps sorted position p to model triangle t; the cells are stored by sorted
            // position.
            const int t = scenery.PolyOrder[p];
            if (!collideWater && store.SurfProps[store.PolySurface[t]][kMappingModeField] == kWaterMode)
                continue;
            const TModelPoly& poly = store.Polys[t];
            const TModelPoint& a = store.Points[poly.V1];
            const TModelPoint& b = store.Points[poly.V2];
            const TModelPoint& c = store.Points[poly.V3];
            const int listed = RasterizeTriangle(grid.GridX, grid.GridZ, a.X + shiftX, a.Z + shiftZ,
                                                 b.X + shiftX, b.Z + shiftZ, c.X + shiftX, c.Z + shiftZ, list);
            cells.insert(cells.end(), list.begin(), list.begin() + listed);
        }
    });

    // base[r] is where range r starts in the joined list. For example, range sizes 5 and 3 give
    // base 0, 5, 8.
    std::vector<std::size_t> base(rangeCells.size() + 1, 0);
    for (std::size_t r = 0; r < rangeCells.size(); ++r)
        base[r + 1] = base[r] + rangeCells[r].size();
    // Offsets are stored as int32, so a total above its maximum is refused before anything is
    // copied.
    if (base.back() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) ThrowIntOverflow();
    tables.PolyCBlockCells.resize(base.back());
    // The same split as the first pass, so each range index finds its own list and base again.
    ParallelRanges(count, threads, kCollisionRange, [&](std::size_t range, std::size_t begin, std::size_t end) {
        const auto shift = static_cast<int32_t>(base[range]);
        for (std::size_t i = begin; i < end; ++i)
            tables.PolyCBlockFirst[i + 1] += shift;
        std::copy(rangeCells[range].begin(), rangeCells[range].end(),
                  tables.PolyCBlockCells.begin() + static_cast<std::ptrdiff_t>(base[range]));
    });
    // The end slot lets the last triangle's span be read like the others.
    tables.PolyCBlockFirst[Index(n) + 1] = static_cast<int32_t>(tables.PolyCBlockCells.size());
    LogDone(log);
}

void BuildCollisionGroups(const BlockGrid& grid, const SceneryTables& scenery, CollisionTables& tables,
                          QadHeaderFields& header, ProgressLog& log) {
    log.AddLine("Building collision groups");
    // 4 * GridX columns by 4 * GridZ rows of cells. For example, a 3 x 2 block grid gives 96
    // cells.
    const int nc = CheckedMul(CheckedMul(16, grid.GridX), grid.GridZ);
    // The table's two extra slots, 0 and n + 1, are not triangles.
    const int n = static_cast<int>(tables.PolyCBlockFirst.size()) - 2;

    // The triangles of every C-Block, in increasing sorted position: counted first, then placed.
    std::vector<int32_t>& first = tables.CBlockFirst;
    // Counting sort: first[c + 1] counts cell c's triangles. The running sum then makes first[c]
    // the start of cell c. For example, counts 2, 0, 1 for cells 1..3 give starts 0, 2, 2 and end
    // 3.
    first.assign(Index(nc) + 2, 0);
    for (int p = 1; p <= n; ++p) {
        const int begin = tables.PolyCBlockFirst[Index(p)], end = tables.PolyCBlockFirst[Index(p) + 1];
        for (int k = 1; k <= end - begin; ++k) {
            // A full list has no ending 0 to stop at.
            if (k == kPolyCBlockEntries) {
                // The sorted position is logged before the range error is raised.
                log.AddLine("Some poly uses too much space" + std::to_string(p));
                ThrowRangeError();
            }
            const int c = tables.PolyCBlockCells[Index(begin + k - 1)];
            // A cell number outside 1..nc raises the range error before it can index the count
            // table.
            if (c < 1 || c > nc) ThrowRangeError();
            ++first[Index(c) + 1];
        }
    }
    for (int c = 1; c <= nc + 1; ++c)
        first[Index(c)] += first[Index(c) - 1];
    std::vector<int32_t>& polys = tables.CBlockPolys;
    polys.resize(Index(first[Index(nc) + 1]));
    std::vector<int32_t>& fill = tables.CBlockFill;
    fill.assign(first.begin(), first.end());
    // Positions are placed in ascending order, so each cell's list stays ascending and runs of one
    // block lie together.
    for (int p = 1; p <= n; ++p)
        for (int i = tables.PolyCBlockFirst[Index(p)]; i < tables.PolyCBlockFirst[Index(p) + 1]; ++i)
            polys[Index(fill[Index(tables.PolyCBlockCells[Index(i)])]++)] = p;

    tables.CBlockData.clear();
    // CBlockOffset first holds each cell's group size in bytes; the last loop turns the sizes into
    // offsets.
    tables.CBlockOffset.Clear();
    tables.CBlockOffset.SetLength(Index(nc) + 2);
    int longest = 0;
    for (int c = 1; c <= nc; ++c) {
        const std::size_t begin = Index(first[Index(c)]), end = Index(first[Index(c) + 1]);
        if (begin == end) continue;
        const std::size_t words = tables.CBlockData.size();
        // Each run of consecutive triangles from one block is written as its count, the zero-based
        // block number, then each triangle's index inside the block. For example, with First =
        // 100, position 101 gives index 0.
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
        // A 0 word ends each non-empty group; empty cells write nothing and keep size 0.
        tables.CBlockData.push_back(0);
        // Two bytes per word. For example, one run of three triangles is 2 + 3 + 1 = 6 words, or
        // 12 bytes.
        const int size = CheckedInt(2LL * static_cast<long long>(tables.CBlockData.size() - words));
        tables.CBlockOffset[c] = size;
        longest = std::max(longest, size);
    }
    // Reported in words, not bytes.
    tables.LongestGroup = longest / 2;
    LogDone(log);
    log.AddLine("Longest collision group = " + std::to_string(tables.LongestGroup));

    // Sizes become offsets from the start of the offset table, which holds NC 32-bit entries.
    long long offset = 4LL * nc;
    // Each offset is the table size plus the sizes of the cells before it. For example, nc = 96
    // with sizes 12, 0 gives offsets 384, 396, 396, so an empty cell shares the next cell's
    // offset. Entry nc + 1 becomes the total.
    for (int c = 1; c <= nc + 1; ++c) {
        const int size = c <= nc ? tables.CBlockOffset[c] : 0;
        tables.CBlockOffset[c] = CheckedInt(offset);
        offset += size;
    }
    // The total bytes of the offset table and all the groups.
    header.Field[kCollisionLengthField] = tables.CBlockOffset[nc + 1];
}

} // namespace vastrel
