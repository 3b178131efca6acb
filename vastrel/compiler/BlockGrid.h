#pragma once
// The block grid: the scenery's ground plane divided into GridX x GridZ blocks of 1024 x 1024 model units,
// laid around the origin. Column c spans x from (c - GridX div 2 - 1) * 1024 to that + 1024 (rows likewise
// in z), so an odd grid reaches one block further on the +x (+z) side.
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "model/ModelStore.h"

namespace vastrel {

struct TModelBounds {
    double MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;
};

struct TBlockSphere {
    double X = 0, Y = 0, Z = 0, Radius = 0;
};

struct BlockGrid {
    static constexpr int kMaxBlocks = 60;
    static constexpr double kBlockSize = 1024;
    // 512 * sqrt(3), to two decimals: the same for every block.
    static constexpr double kSphereRadius = 886.81;

    TModelBounds ModelBounds;
    int GridX = 0;
    int GridZ = 0;
    // [column][row]; entries outside the current grid keep earlier values.
    FixedTable<FixedTable<TBlockSphere, 1, kMaxBlocks>, 1, kMaxBlocks> BlockSphere;
};

// Shows the grid size (columns, rows) where the user sees it.
class GridSizeDisplay {
  public:
    virtual ~GridSizeDisplay() = default;
    virtual void ShowGridSize(int columns, int rows) = 0;
};

// Measures the x-z extent of the store's points (always including the origin), sizes the grid by rounding
// the extent in blocks (ties to even) and gives every block its sphere centred on the ground plane. Logs
// "Setting bounds and grid" and marks it done. A grid of more than 60 columns or rows raises "Range check
// error" while the spheres are set, with GridX and GridZ already holding the oversized values.
void Prepare(const ModelStore& store, BlockGrid& grid, ProgressLog& log, GridSizeDisplay& display);

} // namespace vastrel
