#include "compiler/BlockGrid.h"

#include "common/Errors.h"

namespace vastrel {

void Prepare(const ModelStore& store, BlockGrid& grid, ProgressLog& log, GridSizeDisplay& display) {
    log.AddLine("Setting bounds and grid");
    TModelBounds& b = grid.ModelBounds;
    b = TModelBounds{};
    for (int i = 1; i <= store.PointsPerLayer[0]; ++i) {
        const TModelPoint& p = store.Points[i];
        if (p.X < b.MinX) b.MinX = p.X;
        if (p.X > b.MaxX) b.MaxX = p.X;
        if (p.Z < b.MinZ) b.MinZ = p.Z;
        if (p.Z > b.MaxZ) b.MaxZ = p.Z;
    }
    const int columns = RoundInt((b.MaxX - b.MinX) / BlockGrid::kBlockSize);
    const int rows = RoundInt((b.MaxZ - b.MinZ) / BlockGrid::kBlockSize);
    display.ShowGridSize(columns, rows);
    grid.GridX = columns;
    grid.GridZ = rows;
    // With no columns the row loop touches nothing; skipping it keeps a huge row count from spinning
    // through billions of empty rows. Any other oversized grid meets the table's range check at once.
    for (int r = 1; grid.GridX > 0 && r <= grid.GridZ; ++r) {
        for (int c = 1; c <= grid.GridX; ++c) {
            grid.BlockSphere[c][r] = {(c - grid.GridX / 2 - 1) * BlockGrid::kBlockSize + 512, 0,
                                      (r - grid.GridZ / 2 - 1) * BlockGrid::kBlockSize + 512,
                                      BlockGrid::kSphereRadius};
        }
    }
    LogDone(log);
}

} // namespace vastrel
