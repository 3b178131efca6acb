/*
 * Writes the QAD file front to back through one OutFile, in the section order the header lists.
 * Section lengths come from the header counters (texture names, object names, surface groups,
 * placements, materials) and from the grid size, so the header and the tables CompileV1 filled
 * must agree. Nothing is patched after it has been written.
 */
#include "compiler/QadWriter.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <vector>

namespace vastrel {

namespace QadLayout {
constexpr int kHeaderFields = 16;
constexpr int kNameWidth = 32;
constexpr int kMaterialNameWidth = 64;
constexpr int kMaterialPadding = 80;
constexpr int kObjectPadding = 8;
constexpr int kTexMaterialEntries = 256;
constexpr int kSurfaceTextureFields = 4; // the three layers' texture positions and the mapping mode
constexpr int kSurfaceScales = 24;
constexpr int kSurfaceLastField = 7;
} // namespace QadLayout

void WriteQad(const std::string& path, const QadSources& s, const QadHeaderFields& header,
              const QadTables& tables) {
    using namespace QadLayout;
    const int textures = header.TexCount();
    const int names = header.ObjNameCount();
    const int gridX = s.Grid.GridX, gridZ = s.Grid.GridZ;
    const int blocks = CheckedMul(gridX, gridZ);
    OutFile out(path);

    for (int f = 0; f < kHeaderFields; ++f)
        out.U32(header.Field[f]);
    for (int i = 1; i <= textures; ++i)
        out.Write(PadString(s.TexList[i], kNameWidth));
    for (int i = 1; i <= names; ++i)
        out.Write(PadString(s.Objects.ObjName[i], kNameWidth));
    for (int i = 1; i <= names; ++i)
        out.U16(s.Objects.ObjType[i]);

    // Each entry is 2 u16 + 4 u32 + 4 singles + 6 u16 = 48 bytes. Entries follow the same
    // row-then-column order that BuildTableOfContents used for ObjFirst, and column and row are
    // written 0-based.
    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col) {
            const TBlockTocEntry& e = tables.BlockToc[col][row];
            const TBlockSphere& sphere = s.Grid.BlockSphere[col][row];
            out.U16(col - 1);
            out.U16(row - 1);
            for (int32_t v : {e.PolyFirst, e.PolyCount, e.GroupFirst, e.GroupCount})
                out.U32(v);
            for (double v : {sphere.X, sphere.Y, sphere.Z, sphere.Radius})
                out.Single(v);
            for (int32_t v : {e.ObjFirst, e.ObjCount, e.Reserved6, e.Reserved7, e.Part, e.Reserved9})
                out.U16(v);
        }

    const CollisionTables& collision = tables.Collision;
    // There are sixteen C-Blocks per block. Only offsets 1..NC are written, because entry NC + 1,
    // the collision length, is in header field 12; the words follow straight after the offsets.
    const int cblocks = CheckedMul(16, blocks);
    for (int c = 1; c <= cblocks; ++c)
        out.U32(collision.CBlockOffset[c]);
    for (uint16_t w : collision.CBlockData)
        out.U16(w);

    for (int g = 1; g <= header.Field[5]; ++g) {
        const TSurfGroup& group = tables.SurfGroups[g];
        out.U32(group.First);
        out.U32(group.Count);
        out.U32(group.Surface);
    }

    // Each surface takes 4 u16 + 24 singles + 3 u32 = 116 bytes: fields 1..4, then the scales,
    // then fields 5..7.
    for (int i = 1; i <= s.Model.SurfaceCount; ++i) {
        const auto& props = s.Model.SurfProps[i];
        const auto& scales = s.Model.SurfProc[i];
        for (int f = 1; f <= kSurfaceTextureFields; ++f)
            out.U16(props[f]);
        for (int j = 0; j < kSurfaceScales; ++j)
            out.Single(scales[j]);
        for (int f = kSurfaceTextureFields + 1; f <= kSurfaceLastField; ++f)
            out.U32(props[f]);
    }

    // Placements block by block in table order, each block's in placement order.
    const int places = header.ObjPlaceCount();
    // This is a counting sort. next starts each block at its ObjFirst, a 0-based index into order,
    // and advances once per placement found in that block. Placements therefore land grouped by
    // block, and in ascending number within a block. Blocks holding kNoObjects have no placements,
    // so their next value is never used.
    std::vector<int32_t> next(static_cast<std::size_t>(blocks) + 1, 0);
    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col)
            next[static_cast<std::size_t>(CheckedAdd(CheckedMul(row - 1, gridX), col))] =
                tables.BlockToc[col][row].ObjFirst;
    std::vector<int32_t> order(static_cast<std::size_t>(places));
    for (int i = 1; i <= places; ++i) {
        const TCellPos& cell = tables.ObjCell[i];
        order[static_cast<std::size_t>(
            next[static_cast<std::size_t>(CheckedAdd(CheckedMul(cell.Row - 1, gridX), cell.Col))]++)] = i;
    }
    for (int i : order) {
        const int slot = s.Objects.ObjRef[i].NameIndex;
        out.Write(PadString(s.Objects.ObjName[slot], kNameWidth));
        // Name slots are 1-based in the tables and 0-based in the file.
        out.U32(slot - 1);
        for (double value : s.Objects.ObjPlace[i].Value)
            out.Single(value);
        out.Write(std::string(kObjectPadding, '\0'));
    }

    for (int m = 1; m <= header.MatCount(); ++m) {
        out.Write(PadString(s.Materials.MatName[m], kMaterialNameWidth));
        for (int p = 1; p <= kMaterialProps; ++p)
            out.U16(s.Materials.MatProps[m][p]);
        out.Write(std::string(kMaterialPadding, '\0'));
    }

    // Texture materials are written 0-based, and the entries after the last texture, up to 256,
    // are zero.
    for (int i = 1; i <= textures; ++i)
        out.U16(s.Materials.TexMaterial[i] - 1);
    for (int i = textures + 1; i <= kTexMaterialEntries; ++i)
        out.U16(0);
    out.Close();
}

} // namespace vastrel
