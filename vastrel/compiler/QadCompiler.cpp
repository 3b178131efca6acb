/*
 * Builds the QAD tables from the scenery writer's sorted triangles and writes the QAD file.
 * CompileV1 counts the texture names, sets the fixed header fields and empties the surface group,
 * object and table-of-contents tables. It then runs the collision index, the surface groups, the
 * object blocks and the table of contents, in that order, because the table of contents reads the
 * group counts and object counts the two steps before it leave. Blocks are numbered row-major as
 * (row - 1) * GridX + col throughout, the same numbering as the scenery writer's PolyBlock.
 */
#include "compiler/QadCompiler.h"

#include "common/Errors.h"
#include "compiler/QadWriter.h"

#include <algorithm>

namespace vastrel {

namespace {

// The header's fixed scenario size and its field numbers.
constexpr int32_t kScenarioSize = 112;
enum HeaderField {
    kWidth = 0,
    kLength = 1,
    kBlocksX = 2,
    kBlocksZ = 3,
    kTotalBlocks = 4,
    kSurfaceGroups = 5,
    kTotalPolys = 8,
    kSurfaceTypes = 9,
    kTotalLights = 13,
    kSpare14 = 14,
    kSpare15 = 15,
};
// The listing shows fields 0..13, labelled by StatLabels 1..14.
constexpr int kListedFields = 14;
constexpr int kSurfGroupStep = 100;

// Each group is the longest run of sorted positions, starting at pos, that shares the first
// triangle's surface and block. The sorted order is by block, then by index, so one surface can
// form several groups in a block. For example, surfaces 2, 2, 3, 2 in block 1 give {0, 2, 1}, {2,
// 1, 2} and {3, 1, 1}, with BlockGroups[1].Count = 3.
void BuildSurfaceGroups(const QadSources& s, QadHeaderFields& header, QadTables& tables, ProgressLog& log) {
    log.AddLine("Optimizing surface groups");
    const int n = s.Model.PolysPerLayer[0];
    const SceneryTables& scenery = s.Scenery;
    int groups = 0;
    int pos = 1;
    // At least one group is started: a compile without triangles stops here.
    do {
        const int first = scenery.PolyOrder[pos];
        const uint16_t surface = s.Model.PolySurface[first];
        const int block = scenery.PolyBlock[first];
        ++groups;
        // SurfGroups is 1-based, so its length must exceed groups before entry groups exists; it
        // grows by kSurfGroupStep at a time.
        if (static_cast<long long>(tables.SurfGroups.Length()) <= groups)
            tables.SurfGroups.SetLength(tables.SurfGroups.Length() + kSurfGroupStep);
        TSurfGroup& group = tables.SurfGroups[groups];
        group = {pos - 1, 0, surface - 1};
        while (pos <= n) {
            const int t = scenery.PolyOrder[pos];
            if (s.Model.PolySurface[t] != surface || scenery.PolyBlock[t] != block) break;
            ++group.Count;
            ++pos;
        }
        ++tables.BlockGroups[block].Count;
    } while (pos <= n);
    header.Field[kSurfaceGroups] = groups;
    // A block's groups are consecutive in sorted order, so this running sum turns the counts into
    // each block's 0-based first group.
    int first = 0;
    const int blocks = CheckedMul(s.Grid.GridX, s.Grid.GridZ);
    for (int b = 1; b <= blocks; ++b) {
        tables.BlockGroups[b].First = first;
        first += tables.BlockGroups[b].Count;
    }
    LogDone(log);
    log.AddLine("Surface groups - " + std::to_string(groups));
}

// The 1-based block of a placement coordinate along one axis, as the triangles' blocks are found.
int ObjectCell(double coordinate, int size) {
    // Shifting by half the grid puts its low edge at 0. For example, size 3 and coordinate 0 give
    // 1.5, which is block 2, the middle one.
    return TruncInt((size / 2.0 * BlockGrid::kBlockSize + coordinate) / BlockGrid::kBlockSize) + 1;
}

// Only the per-block counts go into BlockToc here, and BuildTableOfContents turns them into first
// positions. This needs the counts to start at zero, as CompileV1 ensures.
void LocateObjects(const QadSources& s, const QadHeaderFields& header, QadTables& tables, ProgressLog& log) {
    log.AddLine("Locating objects");
    const int places = header.ObjPlaceCount();
    tables.ObjCell.SetLength(static_cast<std::size_t>(places) + 1);
    for (int i = 1; i <= places; ++i) {
        const TObjPlacement& place = s.Objects.ObjPlace[i];
        int col = ObjectCell(place.X(), s.Grid.GridX);
        int row = ObjectCell(place.Z(), s.Grid.GridZ);
        if (col < 1 || col > BlockGrid::kMaxBlocks || row < 1 || row > BlockGrid::kMaxBlocks)
            ThrowRangeError();
        // Every counted placement gets a block of the grid, so the file holds a record for each.
        col = std::min(col, s.Grid.GridX);
        row = std::min(row, s.Grid.GridZ);
        if (col < 1 || row < 1) ThrowRangeError();
        tables.ObjCell[i] = {col, row};
        ++tables.BlockToc[col][row].ObjCount;
    }
    LogDone(log);
}

void BuildTableOfContents(const QadSources& s, QadTables& tables, ProgressLog& log) {
    log.AddLine("Building table of contents");
    int objects = 0;
    int part = 0;
    for (int row = 1; row <= s.Grid.GridZ; ++row)
        for (int col = 1; col <= s.Grid.GridX; ++col) {
            // This is the same block number that PolyBlock and BlockGroups use, so entry
            // [col][row] takes that block's triangle and group ranges.
            const int k = CheckedAdd(CheckedMul(row - 1, s.Grid.GridX), col);
            TBlockTocEntry& e = tables.BlockToc[col][row];
            e.PolyFirst = s.Scenery.BlockPolys[k].First;
            e.PolyCount = s.Scenery.BlockPolys[k].Count;
            e.GroupFirst = tables.BlockGroups[k].First;
            e.GroupCount = tables.BlockGroups[k].Count;
            // ObjFirst is a running count taken in this row-then-column order, which is the order
            // WriteQad lays the placements out in. Blocks without placements get kNoObjects
            // instead.
            e.ObjFirst = e.ObjCount == 0 ? kNoObjects : objects;
            objects += e.ObjCount;
            e.Reserved6 = kReserved6;
            e.Reserved7 = 0;
            e.Reserved9 = 0;
            // Part is 0-based while MeshParts is 1-based, and part moves on once k passes the
            // current part's LastBlock. With MeshParts[1].LastBlock = 5, blocks 1..5 get part 0
            // and block 6 gets part 1.
            if (k > s.Scenery.MeshParts[part + 1].LastBlock) ++part;
            e.Part = part;
        }
    LogDone(log);
}

} // namespace

void CompileV1(const QadSources& s, QadHeaderFields& header, QadTables& tables, ProgressLog& log,
               HeaderListing& listing) {
    int textures = 0;
    while (!s.TexList[textures + 1].empty())
        ++textures;
    header.TexCount() = textures;

    log.AddLine("<<< Preparing QAD Data >>>");
    header.Field[kWidth] = header.Field[kLength] = kScenarioSize;
    header.Field[kBlocksX] = s.Grid.GridX;
    header.Field[kBlocksZ] = s.Grid.GridZ;
    header.Field[kTotalBlocks] = CheckedMul(s.Grid.GridX, s.Grid.GridZ);
    header.Field[kTotalPolys] = s.Model.PolysPerLayer[0];
    header.Field[kSurfaceTypes] = s.Model.SurfaceCount;
    header.Field[kTotalLights] = header.Field[kSpare14] = header.Field[kSpare15] = 0;

    // Every compile starts from empty tables.
    tables.SurfGroups.Clear();
    tables.BlockGroups.Fill(TIndexRange{});
    tables.ObjCell.Clear();
    for (auto& column : tables.BlockToc)
        column.Fill(TBlockTocEntry{});

    // BuildCollisionGroups reads the C-Block lists that this call leaves, and it sets header field
    // 12 before the file is written.
    IntersectPolysWithCBlocks(s.Model, s.Grid, s.Scenery, s.CollideWater, tables.Collision, log);
    BuildCollisionGroups(s.Grid, s.Scenery, tables.Collision, header, log);
    BuildSurfaceGroups(s, header, tables, log);
    LocateObjects(s, header, tables, log);
    BuildTableOfContents(s, tables, log);

    log.AddLine("Writing QAD");
    WriteQad(s.Scenery.SavePrefix + "qad", s, header, tables);
    for (int i = 1; i <= kListedFields; ++i)
        listing.AddRow(StatLabels[static_cast<std::size_t>(i)], std::to_string(header.Field[i - 1]));
    LogDone(log);
}

} // namespace vastrel
