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

namespace {

std::string U16(int32_t value) {
    return IntToBytes(value, 2);
}
std::string U32(int32_t value) {
    return IntToBytes(value, 4);
}

} // namespace

void WriteQad(const std::string& path, const QadSources& s, const QadHeaderFields& header,
              const QadTables& tables) {
    using namespace QadLayout;
    const int textures = header.TexCount();
    const int names = header.ObjNameCount();
    const int gridX = s.Grid.GridX, gridZ = s.Grid.GridZ;
    const int blocks = CheckedMul(gridX, gridZ);
    OutFile out(path);

    for (int f = 0; f < kHeaderFields; ++f)
        out.Write(U32(header.Field[f]));
    for (int i = 1; i <= textures; ++i)
        out.Write(PadString(s.TexList[i], kNameWidth));
    for (int i = 1; i <= names; ++i)
        out.Write(PadString(s.Objects.ObjName[i], kNameWidth));
    for (int i = 1; i <= names; ++i)
        out.Write(U16(s.Objects.ObjType[i]));

    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col) {
            const TBlockTocEntry& e = tables.BlockToc[col][row];
            const TBlockSphere& sphere = s.Grid.BlockSphere[col][row];
            out.Write(U16(col - 1) + U16(row - 1) + U32(e.PolyFirst) + U32(e.PolyCount) + U32(e.GroupFirst) +
                      U32(e.GroupCount) + SingleToBytes(sphere.X) + SingleToBytes(sphere.Y) +
                      SingleToBytes(sphere.Z) + SingleToBytes(sphere.Radius) + U16(e.ObjFirst) +
                      U16(e.ObjCount) + U16(e.Reserved6) + U16(e.Reserved7) + U16(e.Part) + U16(e.Reserved9));
        }

    const CollisionTables& collision = tables.Collision;
    const int cblocks = CheckedMul(16, blocks);
    for (int c = 1; c <= cblocks; ++c)
        out.Write(U32(collision.CBlockOffset[c]));
    std::string words;
    words.reserve(2 * collision.CBlockData.size());
    for (uint16_t w : collision.CBlockData)
        words += U16(w);
    out.Write(words);

    for (int g = 1; g <= header.Field[5]; ++g) {
        const TSurfGroup& group = tables.SurfGroups[g];
        out.Write(U32(group.First) + U32(group.Count) + U32(group.Surface));
    }

    for (int i = 1; i <= s.Model.SurfaceCount; ++i) {
        const auto& props = s.Model.SurfProps[i];
        const auto& scales = s.Model.SurfProc[i];
        std::string record;
        for (int f = 1; f <= kSurfaceTextureFields; ++f)
            record += U16(props[f]);
        for (int j = 0; j < kSurfaceScales; ++j)
            record += SingleToBytes(scales[j]);
        for (int f = kSurfaceTextureFields + 1; f <= kSurfaceLastField; ++f)
            record += U32(props[f]);
        out.Write(record);
    }

    // Placements block by block in table order, each block's in placement order.
    const int places = header.ObjPlaceCount();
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
        std::string record = PadString(s.Objects.ObjName[slot], kNameWidth) + U32(slot - 1);
        for (double value : s.Objects.ObjPlace[i].Value)
            record += SingleToBytes(value);
        record += std::string(kObjectPadding, '\0');
        out.Write(record);
    }

    for (int m = 1; m <= header.MatCount(); ++m) {
        std::string record = PadString(s.Materials.MatName[m], kMaterialNameWidth);
        for (int p = 1; p <= kMaterialProps; ++p)
            record += U16(s.Materials.MatProps[m][p]);
        record += std::string(kMaterialPadding, '\0');
        out.Write(record);
    }

    for (int i = 1; i <= textures; ++i)
        out.Write(U16(s.Materials.TexMaterial[i] - 1));
    for (int i = textures + 1; i <= kTexMaterialEntries; ++i)
        out.Write(U16(0));
    out.Close();
}

} // namespace vastrel
