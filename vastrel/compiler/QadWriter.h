#pragma once
// The QAD scenery database, little-endian (u16, u32, f32 IEEE single), in this order: the 16 header fields
// (u32); the texture names and the object names (32 bytes each, NUL-padded); the object types (u16); the
// table of contents (48 bytes per block, rows from the low-z side, columns inside); the C-Block offsets
// (u32) and the collision data (u16 words); the surface groups (3 x u32); the surfaces (116 bytes); the
// placed objects (100 bytes, block by block in table order); no lights; the materials (156 bytes); the
// 0-based material of every texture (u16, zero-filled to 256 entries).
#include "compiler/QadCompiler.h"

#include <string>

namespace vastrel {

void WriteQad(const std::string& path, const QadSources& sources, const QadHeaderFields& header,
              const QadTables& tables);

} // namespace vastrel
