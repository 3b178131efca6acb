#pragma once
// The collision index of a scenery: every block divided into 4 x 4 C-Blocks of 256 x 256 units, numbered
// row * 4 * GridX + column (row 0-based from the low-z side, column 1-based, 1 .. NC = 16 * GridX * GridZ),
// laid from x = -(GridX div 2) * 1024, z = -(GridZ div 2) * 1024. Each C-Block's collision group lists the
// triangles that reach it as 16-bit words, in runs of one block: the run's triangle count, the block
// number - 1, then each triangle's index within its block; a final 0 ends the group. A C-Block that no
// triangle reaches has no words.
#include "common/QadHeader.h"
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "compiler/BlockGrid.h"
#include "compiler/SceneryWriter.h"
#include "model/ModelStore.h"

#include <cstdint>
#include <vector>

namespace vastrel {

// C-Blocks one triangle may be listed in; the list needs a free entry after the last to end it.
inline constexpr int kPolyCBlockEntries = 256;

struct CollisionTables {
    // The C-Block numbers of sorted position p (1..N), in the rasteriser's order:
    // PolyCBlockCells[PolyCBlockFirst[p] .. PolyCBlockFirst[p + 1] - 1].
    std::vector<int32_t> PolyCBlockFirst;
    std::vector<int32_t> PolyCBlockCells;
    // The collision groups of C-Blocks 1..NC, one after the other.
    std::vector<uint16_t> CBlockData;
    // 1..NC + 1: the byte offset of each C-Block's group from the start of the offset table; entry NC + 1
    // is the collision length.
    DynTable<int32_t> CBlockOffset;
    int32_t LongestGroup = 0; // in words
    // Working memory kept from one compile to the next: the cells of each range of triangles, and the
    // triangles of every C-Block with their start and fill marks.
    std::vector<std::vector<int32_t>> RangeCells;
    std::vector<int32_t> CBlockFirst, CBlockFill, CBlockPolys;
};

// Lists the C-Blocks of every sorted triangle ("Intersecting polys with C-Blocks"). Triangles of mapping
// mode 208 (water) reach none unless collideWater. "Range check error" for a triangle reaching more than
// 256 C-Blocks and, without collideWater, for a surface number outside the surface tables.
void IntersectPolysWithCBlocks(const ModelStore& store, const BlockGrid& grid, const SceneryTables& scenery,
                               bool collideWater, CollisionTables& tables, ProgressLog& log);

// Builds the collision groups and their offsets ("Building collision groups"), logs the longest group and
// sets header field 12 to the collision length. A triangle listed in 256 C-Blocks logs "Some poly uses too
// much space" with its sorted position and raises "Range check error".
void BuildCollisionGroups(const BlockGrid& grid, const SceneryTables& scenery, CollisionTables& tables,
                          QadHeaderFields& header, ProgressLog& log);

} // namespace vastrel
