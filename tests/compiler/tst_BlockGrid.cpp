/*
 * Tests Prepare, which reads a model store's points, sets the model bounds and the grid size GridX
 * by GridZ in 1024-unit blocks, shows that size to a display once and logs one line. Each test
 * builds its points with StoreWith, takes a fresh BlockGrid, a VectorLog and a ShownSize recorder,
 * calls Prepare once and checks the grid fields, the shown sizes and the log. The cases show that
 * a half-block count rounds to even, that the bounds take in the origin, and that more than 60
 * blocks raises a range error after the size is already set and shown.
 */
#include "common/Errors.h"
#include "compiler/BlockGrid.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vastrel;
using testing_support::VectorLog;

namespace {

// Records every ShowGridSize call in order, so a test can check that Prepare reported the size
// exactly once.
struct ShownSize : GridSizeDisplay {
    void ShowGridSize(int columns, int rows) override { shown.push_back({columns, rows}); }
    std::vector<std::pair<int, int>> shown;
};

// A store holding the given points (x, z), y = 7.
std::unique_ptr<ModelStore> StoreWith(const std::vector<std::pair<double, double>>& xz) {
    auto s = std::make_unique<ModelStore>();
    s->Clear();
    // The length is one more than the point count because points are indexed from 1.
    s->Points.SetLength(xz.size() + 1);
    s->PointsPerLayer[0] = int(xz.size());
    for (std::size_t i = 0; i < xz.size(); ++i)
        s->Points[i + 1] = {xz[i].first, 7, xz[i].second};
    return s;
}

// Worked case "far from the origin": the bounds take in the origin, so x runs 0..6000 and 6000 /
// 1024 = 5.86 rounds to 6 columns. In "2.5 blocks", z gives 3584 / 1024 = 3.5, which rounds to 4
// rows.
TEST(BlockGrid, SizesAndCentres) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        int gridX, gridZ;
        std::vector<double> columnCentres;
    } cases[] = {
        {"symmetric 4 blocks", {{-2048, 0}, {2048, 1024}}, 4, 1, {-1536, -512, 512, 1536}},
        {"0 .. 3072 lies off the grid", {{0, 0}, {3072, 0}}, 3, 0, {-512, 512, 1536}},
        {"far from the origin", {{5000, 0}, {6000, 0}}, 6, 0, {-2560, -1536, -512, 512, 1536, 2560}},
        {"2.5 blocks round to even", {{0, 0}, {2560, 3584}}, 2, 4, {-512, 512}},
        {"no points", {}, 0, 0, {}},
        {"half a block", {{-256, 0}, {256, 512}}, 0, 0, {}},
        {"60.4 blocks", {{0, 0}, {60.4 * 1024, 0}}, 60, 0, {}},
        {"60.5 blocks round to even", {{0, 0}, {61952, 0}}, 60, 0, {}},
        {"no columns and a huge row count end at once", {{0, 0}, {100, 2e12}}, 0, 1953125000, {}},
    };
    for (const auto& c : cases) {
        auto store = StoreWith(c.points);
        auto grid = std::make_unique<BlockGrid>();
        grid->BlockSphere[1][2].Radius = -1; // outside a one-row grid: kept
        VectorLog log;
        ShownSize shown;
        Prepare(*store, *grid, log, shown);
        EXPECT_EQ(grid->GridX, c.gridX) << c.name;
        EXPECT_EQ(grid->GridZ, c.gridZ) << c.name;
        EXPECT_EQ(shown.shown, (std::vector<std::pair<int, int>>{{c.gridX, c.gridZ}})) << c.name;
        EXPECT_EQ(log.lines, std::vector<std::string>{MarkLineDone("Setting bounds and grid")}) << c.name;
        // Centres are read only when there is a row; column i + 1 of row 1 is checked, since
        // columns count from 1, and every block gets Y 0 and radius 886.81.
        for (std::size_t i = 0; c.gridZ > 0 && i < c.columnCentres.size(); ++i) {
            const TBlockSphere& b = grid->BlockSphere[long(i) + 1][1];
            EXPECT_EQ(b.X, c.columnCentres[i]) << c.name;
            EXPECT_EQ(b.Y, 0.0);
            EXPECT_EQ(b.Radius, 886.81);
        }
        // With at most one row, Prepare must leave row 2 untouched, so the -1 marker set before it
        // survives.
        if (c.gridZ <= 1) {
            EXPECT_EQ(grid->BlockSphere[1][2].Radius, -1) << c.name;
        }
    }
}

// Bounds start at x 0 although the points start at 1000. In z, 2600 / 1024 = 2.54 gives 3 rows,
// whose centres run -512, 512 and 1536.
TEST(BlockGrid, RowsAndBoundsIncludeTheOrigin) {
    auto store = StoreWith({{1000, 1500}, {2000, 2600}});
    auto grid = std::make_unique<BlockGrid>();
    VectorLog log;
    ShownSize shown;
    Prepare(*store, *grid, log, shown);
    EXPECT_EQ(grid->ModelBounds.MinX, 0);
    EXPECT_EQ(grid->ModelBounds.MaxX, 2000);
    EXPECT_EQ(grid->ModelBounds.MaxZ, 2600);
    EXPECT_EQ(grid->GridX, 2);
    EXPECT_EQ(grid->GridZ, 3); // 2.54 blocks
    EXPECT_EQ(grid->BlockSphere[2][3].X, 512);
    EXPECT_EQ(grid->BlockSphere[2][3].Z, 1536);
    EXPECT_EQ(grid->BlockSphere[1][1].Z, -512);
}

// 60.6 blocks round to 61 columns, past the limit of 60. The grid and the shown size are already
// set when the error is raised, and the log line is never marked done.
TEST(BlockGrid, MoreThanSixtyBlocksIsARangeError) {
    auto store = StoreWith({{0, 0}, {60.6 * 1024, 0}, {0, 2048}});
    auto grid = std::make_unique<BlockGrid>();
    VectorLog log;
    ShownSize shown;
    try {
        Prepare(*store, *grid, log, shown);
        FAIL() << "no error";
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), kRangeCheckError);
    }
    EXPECT_EQ(grid->GridX, 61);
    EXPECT_EQ(grid->GridZ, 2);
    EXPECT_EQ(shown.shown, (std::vector<std::pair<int, int>>{{61, 2}}));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Setting bounds and grid"});
}

} // namespace
