#pragma once
// The scenery's materials (a name and six integer properties each) and the material of every texture-list
// entry, with their two TAB-separated CR LF text tables: Material Properties (one row per material, in
// material order) and Texture Material Assignments (texture name, 0-based material ID).
//
// The material count is QAD header field 11 (QadHeaderFields::MatCount): the same storage, so the caller
// passes its header.
#include "common/FileIO.h"
#include "common/QadHeader.h"
#include "common/Table.h"
#include "model/SurfaceTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel {

inline constexpr int kMaxMaterials = 16;
inline constexpr int kMaterialProps = 6;
// Textures can be put on materials 1..10 only: the texture menu has ten items and the assignments table one
// digit per material.
inline constexpr int kAssignableMaterials = 10;
// Properties of a new material: dustiness, grip, ice effect, stickiness, the unknown fifth, skidmarks flag.
inline constexpr std::array<int32_t, kMaterialProps> kNewMaterialProps{0, 100, 100, 0, 0, 1};

using TMatProps = FixedTable<int32_t, 1, kMaterialProps>;

struct MaterialTables {
    // Slots 1..MatCount are the materials; the names after them are empty.
    FixedTable<std::string, 1, kMaxMaterials> MatName;
    FixedTable<TMatProps, 1, kMaxMaterials> MatProps;
    // Material (1-based) of each texture-list entry. GetTextures puts every listed texture on material 1;
    // entries after the listed ones keep their values.
    TexMaterialTable TexMaterial;
};

// Adds the material name as number listed + 1, where listed are the names the material list shows, with the
// new-material properties, and makes it the material count. Refuses (returns 0, nothing changed) an empty
// name, a seventeenth material and a name already listed (exact); otherwise returns the new number.
int AddMaterial(MaterialTables& tables, QadHeaderFields& header, const std::vector<std::string>& listed,
                const std::string& name);

// Removes material m (1-based; 0 when none is selected): the materials after it move down by one, the freed
// last slot gets an empty name, the count drops by one. Texture materials are not touched, so textures keep
// their numbers. "Range check error" for m = 0, with nothing changed.
void RemoveMaterial(MaterialTables& tables, QadHeaderFields& header, int m);

// The texture-list names on material mat, in list order (entry 1 is always looked at).
std::vector<std::string> MaterialTextures(const MaterialTables& tables, const TexListTable& TexList, int mat);

// Puts the named textures on material mat: for each name, the first of entries 1..TexCount that holds it.
void AssignTextures(MaterialTables& tables, const TexListTable& TexList, const QadHeaderFields& header,
                    const std::vector<std::string>& names, int mat);

// Reads a Material Properties table: clears all sixteen materials, then takes the rows in order as
// materials 1, 2, ...; each row is the name and six decimal properties, every field at least one character;
// characters after the seventh field are ignored; the material count is the number of rows taken.
// VclError, leaving the whole rows before the bad one as the materials (every other slot cleared, the count
// set to their number):
// "Range check error" for a row with fewer than seven fields, a line shorter than two characters (also the
// read after a last comment line) and a seventeenth row; the integer-conversion error for a non-digit in a
// property field (an empty one included); "Integer overflow" for a value above 2,147,483,647.
void ReadMaterialProperties(TextReader& in, MaterialTables& tables, QadHeaderFields& header);

// Writes the Material Properties table: the header, then materials 1..MatCount.
void WriteMaterialProperties(const std::string& path, const MaterialTables& tables,
                             const QadHeaderFields& header);

// Reads a Texture Material Assignments table into the texture-list entries 1..TexCount of each row's name
// (exact): the last digit of the ID field, plus 1, is the material; it is not checked against the materials.
// VclError, leaving the rows before applied: "Range check error" for a row without a TAB or with nothing
// after it, and a line shorter than two characters (also the read after a last comment line); the
// integer-conversion error for a non-digit in the ID field.
void ReadTextureAssignments(TextReader& in, MaterialTables& tables, const TexListTable& TexList,
                            const QadHeaderFields& header);

// Writes the Texture Material Assignments table: the header, then the texture-list rows (row 1 always) with
// their material minus 1.
void WriteTextureAssignments(const std::string& path, const MaterialTables& tables,
                             const TexListTable& TexList);

} // namespace vastrel
