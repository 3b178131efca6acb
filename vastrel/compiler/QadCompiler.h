#pragma once
// The second half of the scenery compiler: the collision index, the surface groups, the blocks of the
// placed objects and the table of contents, then the QAD file (QadWriter) and the header listing.
#include "common/QadHeader.h"
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "compiler/BlockGrid.h"
#include "compiler/CollisionCells.h"
#include "compiler/SceneryWriter.h"
#include "model/MaterialTables.h"
#include "model/ModelStore.h"
#include "model/ObjectTables.h"
#include "model/SurfaceTable.h"

#include <cstdint>
#include <string>

namespace vastrel {

// A maximal run of sorted triangles of one surface in one block: First is the 0-based sorted position of its
// first triangle, Surface the 0-based surface.
struct TSurfGroup {
    int32_t First = 0;
    int32_t Count = 0;
    int32_t Surface = 0;
};

// The block column and row of a placement.
struct TCellPos {
    int32_t Col = 0;
    int32_t Row = 0;
};

// Unused words of a table-of-contents entry carry these fixed values.
inline constexpr int32_t kNoObjects = 65535;
inline constexpr int32_t kReserved6 = 65535;

struct TBlockTocEntry {
    int32_t PolyFirst = 0, PolyCount = 0;
    int32_t GroupFirst = 0, GroupCount = 0;
    int32_t ObjFirst = 0, ObjCount = 0;
    int32_t Reserved6 = 0, Reserved7 = 0;
    int32_t Part = 0; // 0-based vertex part of the block
    int32_t Reserved9 = 0;
};

struct QadTables {
    DynTable<TSurfGroup> SurfGroups; // 1 .. header field 5
    FixedTable<TIndexRange, 1, kMaxBlockNumbers> BlockGroups;
    DynTable<TCellPos> ObjCell; // 1 .. ObjPlaceCount
    // [column][row]
    FixedTable<FixedTable<TBlockTocEntry, 1, BlockGrid::kMaxBlocks>, 1, BlockGrid::kMaxBlocks> BlockToc;
    CollisionTables Collision;
};

// What the compile reads besides the scenery writer's tables.
struct QadSources {
    const ModelStore& Model;
    const BlockGrid& Grid;
    const SceneryTables& Scenery;
    const TexListTable& TexList;
    const MaterialTables& Materials;
    const ObjectTables& Objects;
    bool CollideWater; // water triangles (mapping mode 208) take part in collisions
};

// Where the header is listed once the file is written: key and decimal value of fields 0..13.
class HeaderListing {
  public:
    virtual ~HeaderListing() = default;
    virtual void AddRow(const std::string& key, const std::string& value) = 0;
};

// Compiles and writes Scenery.SavePrefix + "qad", logging each step, and lists the header. Recomputes header
// field 6 and sets fields 0..5, 8, 9 and 12..15; fields 7, 10 and 11 are taken as the tabs left them.
// Raises "Range check error" (no file written before the writing step; the part written so far during
// it) for: a 512th texture name, no triangles, a placement outside 60 x 60 blocks, more than 16
// materials, more than 256 object names or a placement naming a slot outside 1..256. A placement outside
// the grid but within 60 x 60 blocks goes to the nearest border block.
void CompileV1(const QadSources& sources, QadHeaderFields& header, QadTables& tables, ProgressLog& log,
               HeaderListing& listing);

} // namespace vastrel
