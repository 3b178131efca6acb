#pragma once
// The first half of the scenery compiler: the quads' second triangles, point normals, the triangles' blocks
// and their sorted order, the vertex-buffer parts and the blocks' heights, then the IDX and VTX files
// (IdxVtxWriter). Every table is 1-based and range-checked.
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "compiler/BlockGrid.h"
#include "model/ModelStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel {

inline constexpr int kMaxBlockNumbers = BlockGrid::kMaxBlocks * BlockGrid::kMaxBlocks;
inline constexpr int kMaxMeshParts = 64;
// A part's vertices are addressed by 16-bit indices.
inline constexpr int kMaxPartVertices = 65535;

// A range of 0-based sorted positions (or surface groups): First, then Count entries.
struct TIndexRange {
    int32_t First = 0;
    int32_t Count = 0;
};

// A vertex-buffer part: the number of its last block and its vertices (3 per triangle).
struct TMeshPart {
    int32_t LastBlock = 0;
    int32_t VertexCount = 0;
};

struct SceneryTables {
    // Output path and name ending in "."; the writers append "idx", "vtx" and "qad".
    std::string SavePrefix;
    // Threads the compile may use; 0: one per processor the process may run on. The files do not depend
    // on it.
    int Threads = 0;
    DynTable<TModelPoint> FaceNormal; // 1..N, not normalised
    DynTable<int32_t> PolyBlock;      // 1..N: block number of each triangle (by its index in Polys)
    DynTable<int32_t> PolyOrder;      // sorted position 1..N -> index in Polys
    // Per block number (row - 1) * GridX + column: the block's sorted positions First + 1 .. First + Count.
    FixedTable<TIndexRange, 1, kMaxBlockNumbers> BlockPolys;
    // Parts cover consecutive block numbers; the parts after the last one used hold 0, 0.
    FixedTable<TMeshPart, 1, kMaxMeshParts> MeshParts;
    // Working memory kept from one save to the next: each triangle's height, the bytes each point gives
    // its vertices, the pieces of the VTX file being encoded.
    std::vector<double> PolyHeight;
    std::vector<char> VtxPoints;
    std::vector<std::string> VtxPieces;
};

// Makes folder (one level; a failure, such as an existing folder, is ignored) the current directory
// (a failure is ignored too: opening the first file then fails) and returns folder + "/" + name + ".".
std::string PrepareSaveFolder(const std::string& folder, const std::string& name);

// Appends one triangle per quad (corners 0, 2, 3) to Polys, PolySurface and PolyUV and counts them in
// PolysPerLayer[0] and [256], once per loaded model.
void AddQuadTriangles(ModelStore& store);

// Face normals ((P2 - P1) x (P3 - P1)) / 964 and unit point normals (the sum of the face normals of the
// triangles that use the point, (0, 0, 0) when that sum is zero).
void GenerateNormals(ModelStore& store, SceneryTables& tables);

// Puts every triangle into the block of its centroid, fixes the blocks' ranges, the vertex parts and the
// blocks' heights, logging one "Part #" line per used part. A centroid outside the grid goes to the nearest
// border block; the count of such triangles, when there are any, follows the parts as the line
// "Triangles outside the grid - n". Triangles on a grid without blocks raise "Range check error". Returns
// false after a part of more than 65,535 vertices (its line marked " fail", MajorError 5); a 65th part raises
// "Range check error".
bool GroupPolysToBlocks(const ModelStore& store, BlockGrid& grid, SceneryTables& tables, ProgressLog& log,
                        Reporter& reporter);

// The save from the model store to the IDX and VTX files at tables.SavePrefix: quad triangles, normals,
// blocks and parts, then both files, each step logged. Returns true when both files are written; false,
// with no file written, when a block needs more than one part (MajorError 5). File errors and range
// violations raise VclError and leave what the steps before produced.
bool WriteScenery(ModelStore& store, BlockGrid& grid, SceneryTables& tables, ProgressLog& log,
                  Reporter& reporter);

} // namespace vastrel
