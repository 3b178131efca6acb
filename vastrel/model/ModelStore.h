#pragma once
// The model store: the geometry, texture coordinates, shades and surfaces of the loaded scenery model, and
// the per-surface tables that the surface editor edits. Every table is 1-based (element 0 holds no data; the
// per-layer counters keep their total there) and range-checked: a bad index raises "Range check error".
// Positions are in model units (the file's metres times 10), y up. Point and polygon numbers are global over
// all layers.
#include "common/Table.h"

#include <cstdint>
#include <string>

namespace vastrel {

struct TModelPoint {
    double X = 0, Y = 0, Z = 0;
};

struct TUVPair {
    double U = 0, V = 0;
};

// A triangle, or the first triangle (corners 0, 1, 2) of a quad. V1..V3 are point numbers.
struct TModelPoly {
    int Count = 0;
    int V1 = 0, V2 = 0, V3 = 0;
};

// The second triangle of a quad: corners 0, 2 and 3. U4, V4 hold corner 3's own texture coordinate when a
// discontinuous map gave it one (UVFlag -1).
struct TQuadHalf {
    int Poly = 0;
    int V0 = 0, V2 = 0, V3 = 0;
    float U4 = 0, V4 = 0;
    int UVFlag = 0;
};

// Texture coordinates of a polygon's stored corners V1, V2, V3.
using TPolyUV = FixedTable<TUVPair, 1, 3>;
using LayerCounts = FixedTable<int, 0, 256>;

struct ModelStore {
    // Capacity steps of the growing tables; each keeps at least 2 spare entries above the highest used.
    static constexpr int kPolysStep = 1000;
    static constexpr int kQuadsStep = 100;
    // Spare entries of PolySurface above the polygon total when a surface tag chunk sizes it.
    static constexpr int kPolySurfaceSpare = 1000;
    static constexpr int kMaxClips = 512;
    static constexpr int kMaxSurfaceRows = 512;

    DynTable<TModelPoint> Points;      // 0 .. PointsPerLayer[0]
    DynTable<TUVPair> PointUV;         // same length as Points; (0, 0) where no map names the point
    DynTable<uint16_t> PointShade;     // same length; Round(shade * 255)
    DynTable<TModelPoint> PointNormal; // same length; filled by the scenery writer
    DynTable<TModelPoly> Polys;        // 1 .. PolysPerLayer[0]; spare entries are zero
    DynTable<TQuadHalf> Quads;         // 1 .. QuadCount, in polygon order
    int QuadCount = 0;
    DynTable<TPolyUV> PolyUV;       // 0 .. PolysPerLayer[0]
    DynTable<uint16_t> PolySurface; // 1-based surface number of each polygon; empty without surface tags
    DynTable<std::string> SurfName; // 1 .. SurfaceCount
    FixedTable<std::string, 1, kMaxClips> ClipName;
    int SurfaceCount = 0;
    int TagCount = 0;
    LayerCounts PointsPerLayer;
    LayerCounts TxuvPerLayer;
    LayerCounts MnvwPerLayer;
    LayerCounts VmadPerLayer;
    LayerCounts PolysPerLayer; // polygons of each layer's most recent polygon chunk; total at [0]
    int LayerIndex = 0;
    int SurfCounter = 1;
    // True once the scenery writer has appended the quads' second triangles to the polygon tables, so a
    // later save of the same model does not append them again.
    bool QuadTrianglesAdded = false;

    // Surface tables (rows 1 .. SurfaceCount used): textures of layers 1..3, the integer properties
    // (fields 1..3 texture positions, 4 mapping mode, 5..7 zero) and the procedural scales (entry 8L is
    // layer L's X scale, 8L + 6 its Z scale).
    FixedTable<FixedTable<std::string, 1, 3>, 1, kMaxSurfaceRows> SurfTex;
    FixedTable<FixedTable<int32_t, 1, 8>, 1, kMaxSurfaceRows> SurfProps;
    FixedTable<FixedTable<double, 0, 23>, 1, kMaxSurfaceRows> SurfProc;

    // Empties the store for a new load: every table empty, every count 0, no clip names and no first
    // textures; Polys keeps one empty element.
    void Clear();
};

// The defaults every surface 1 .. SurfaceCount gets after a model load: mapping mode 32, fields 5..7 zero,
// the fixed default X and Z scales of the three procedural layers, every other scale entry zero.
void SetSurfaceDefaults(ModelStore& store);

} // namespace vastrel
