#include "model/ModelStore.h"

namespace vastrel {

void ModelStore::Clear() {
    Points.Clear();
    PointUV.Clear();
    PointShade.Clear();
    PointNormal.Clear();
    Polys.Clear();
    Polys.SetLength(1);
    Quads.Clear();
    QuadCount = 0;
    PolyUV.Clear();
    PolySurface.Clear();
    SurfName.Clear();
    ClipName.Fill(std::string());
    // All three layers: a surface of the new model must not inherit the textures of an earlier model's
    // surface in the same slot.
    for (auto& layers : SurfTex)
        for (std::string& texture : layers)
            texture.clear();
    SurfaceCount = 0;
    TagCount = 0;
    PointsPerLayer.Fill(0);
    TxuvPerLayer.Fill(0);
    MnvwPerLayer.Fill(0);
    VmadPerLayer.Fill(0);
    PolysPerLayer.Fill(0);
    LayerIndex = 0;
    SurfCounter = 1;
    QuadTrianglesAdded = false;
}

void SetSurfaceDefaults(ModelStore& store) {
    for (int s = 1; s <= store.SurfaceCount; ++s) {
        auto& props = store.SurfProps[s];
        props[4] = 32;
        props[5] = props[6] = props[7] = 0;
        auto& proc = store.SurfProc[s];
        proc.Fill(0.0);
        proc[0] = proc[6] = 0.0030517578125;
        proc[8] = proc[14] = 0.146484375;
        proc[16] = proc[22] = 0.00244140625;
    }
}

} // namespace vastrel
