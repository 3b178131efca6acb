#pragma once
// The two geometry files of a scenery, little-endian without padding:
//  IDX: u32 index count 3N, then per triangle in sorted order three u16 indices c, c + 1, c + 2, where c
//       counts the vertices already written in the triangle's part (0 at the first block of every part).
//  VTX: 64 u32 part vertex counts, then 32 bytes per triangle corner in sorted order (see WriteVtx).
#include "compiler/SceneryWriter.h"
#include "model/ModelStore.h"

#include <string>

namespace vastrel {

// Fixes the sorted order PolyOrder (block number ascending, then index in Polys) of the n triangles and
// writes the IDX file. Needs PolyBlock, BlockPolys and MeshParts of the blockCount blocks.
void WriteIdx(const std::string& path, int n, int blockCount, SceneryTables& tables);

// Writes the VTX file in PolyOrder: per corner the point's X, Y, Z (singles), its normal as bytes
// Round(127 n + 128) in the order Z, Y, X, 0, the corner's U and 1 - V (singles), then 0, the blend byte
// (127 for mapping mode 17), the water byte (255 for mode 208), the shade (plus 127 for mode 81, at most
// 255) and four zero bytes. A surface number outside the surface tables raises "Range check error".
void WriteVtx(const std::string& path, const ModelStore& store, SceneryTables& tables);

} // namespace vastrel
