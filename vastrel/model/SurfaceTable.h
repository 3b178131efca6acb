#pragma once
// The surfaces' textures and mapping modes, kept between runs in the Surface Properties table (CR LF rows of
// five TAB-separated fields: surface name, the texture file names of layers 1..3, the mapping mode), and the
// texture list built from them: the distinct texture names of all surfaces, first appearance first.
//
// The texture count is QAD header field 6 (QadHeaderFields::TexCount): the same storage, so the caller
// passes its header.
#include "common/FileIO.h"
#include "common/QadHeader.h"
#include "common/Reporter.h"
#include "common/Table.h"
#include "model/ModelStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel {

inline constexpr int kMaxTextures = 512;
// Fields of a SurfProps row: 1..3 the 0-based texture-list positions of layers 1..3, 4 the mapping mode.
inline constexpr int kMappingModeField = 4;

// The texture list, 1-based; the entries after the last name are empty. At most kMaxTextures - 1 names are
// ever listed (see GetTextures), so the entry kMaxTextures is always empty.
using TexListTable = FixedTable<std::string, 1, kMaxTextures>;
// The 1-based material of each texture-list entry.
using TexMaterialTable = FixedTable<int32_t, 1, kMaxTextures>;

// Reads a Surface Properties table into the surfaces whose names its rows give (exact, case-sensitive; the
// first surface of a name; a later row for the same surface wins). First sets the texture positions of every
// surface to 0; GetTextures recomputes them. Rows naming no surface change nothing. The mode field is read
// digit by digit; anything after the fifth field's TAB is ignored.
// Returns true when the whole table was read. A row that ends before its fifth field has begun reports
// MajorError code 10 with its line number (comment lines counted) and returns false. VclError:
// "Range check error" for a line shorter than two characters (also the read after a last comment line) and
// for any row when no surface is loaded; the integer-conversion error for a non-digit in the mode field;
// "Integer overflow" for a mode above 2,147,483,647. Every way out leaves the rows before applied.
bool ReadSurfaceProperties(TextReader& in, ModelStore& store, Reporter& reporter);

// Writes the Surface Properties table: the header, then one row per surface in surface order.
void WriteSurfaceProperties(const std::string& path, const ModelStore& store);

// Rebuilds the texture list from the textures of all surfaces (surface order, layers 1..3, exact names),
// the texture positions of every layer (0 for a layer without texture, as for the first texture), the
// texture count (1 when no surface has a texture) and puts every listed texture (entry 1 at least) on
// material 1. The texture list of the game's file has room for fewer names than the table: a 512th distinct
// name raises "Range check error" once the 511 before it are listed, and positions, count and materials are
// then left as they were.
void GetTextures(ModelStore& store, TexListTable& TexList, TexMaterialTable& TexMaterial,
                 QadHeaderFields& header);

// The texture-list names, in order (entries up to the first empty one).
std::vector<std::string> TextureListItems(const TexListTable& TexList);

// The rows that the texture list spans for the material view and the assignments table: entry 1 always,
// then each entry while the next is not empty.
int TexListRows(const TexListTable& TexList);

// The lines of the surface list: "name [mode]" for surfaces 1..SurfaceCount.
std::vector<std::string> SurfaceListItems(const ModelStore& store);

} // namespace vastrel
