#include "common/Errors.h"
#include "compiler/CollisionCells.h"
#include "support/SceneBuilder.h"

#include <gtest/gtest.h>

using namespace vastrel;
using namespace testing_support;

namespace {

// Sorted triangles in blocks of a square grid with their C-Block lists given directly.
struct Lists {
    BlockGrid grid;
    SceneryTables scenery;
    CollisionTables tables;
    QadHeaderFields header;
    VectorLog log;

    // blocks: the block of each sorted position 1..N (ascending); cells: each position's C-Blocks.
    Lists(const std::vector<int>& blocks, const std::vector<std::vector<int32_t>>& cells, int size = 3) {
        grid.GridX = grid.GridZ = size;
        const int n = static_cast<int>(blocks.size());
        scenery.PolyOrder.SetLength(std::size_t(n) + 1);
        scenery.PolyBlock.SetLength(std::size_t(n) + 1);
        tables.PolyCBlockFirst.assign(std::size_t(n) + 2, 0);
        for (int p = 1; p <= n; ++p) {
            const int b = blocks[std::size_t(p) - 1];
            scenery.PolyOrder[p] = p;
            scenery.PolyBlock[p] = b;
            if (scenery.BlockPolys[b].Count++ == 0) scenery.BlockPolys[b].First = p - 1;
            tables.PolyCBlockFirst[std::size_t(p)] = int32_t(tables.PolyCBlockCells.size());
            for (int32_t c : cells[std::size_t(p) - 1])
                tables.PolyCBlockCells.push_back(c);
        }
        tables.PolyCBlockFirst[std::size_t(n) + 1] = int32_t(tables.PolyCBlockCells.size());
    }
    void Build() { BuildCollisionGroups(grid, scenery, tables, header, log); }
};

TEST(CollisionCells, GroupWordsRunByBlockAndOffsetsFollowTheSizes) {
    // Block 7 holds positions 1..5, block 9 positions 6..8. C-Block 10 is reached by position 5 (index 4 of
    // block 7) and positions 6 and 8 (indices 0 and 2 of block 9); C-Block 144, the last, by position 1.
    Lists l({7, 7, 7, 7, 7, 9, 9, 9}, {{144}, {}, {}, {}, {10}, {10}, {}, {10}});
    l.Build();
    EXPECT_EQ(l.tables.CBlockData, (std::vector<uint16_t>{1, 6, 4, 2, 8, 0, 2, 0, /* 144: */ 1, 6, 0, 0}));
    const int table = 4 * 144;
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(l.tables.CBlockOffset[c], table) << c; // empty C-Blocks share the next one's offset
    EXPECT_EQ(l.tables.CBlockOffset[11], table + 16);
    EXPECT_EQ(l.tables.CBlockOffset[144], table + 16);
    EXPECT_EQ(l.tables.CBlockOffset[145], table + 24);
    EXPECT_EQ(l.header.Field[12], table + 24);
    EXPECT_EQ(l.log.lines, (std::vector<std::string>{MarkLineDone("Building collision groups"),
                                                     "Longest collision group = 8"}));
}

TEST(CollisionCells, NoTrianglesLeaveOnlyTheOffsetTable) {
    Lists l({5}, {{}});
    l.Build();
    EXPECT_TRUE(l.tables.CBlockData.empty());
    EXPECT_EQ(l.header.Field[12], 4 * 144);
    EXPECT_EQ(l.log.lines.back(), "Longest collision group = 0");
}

TEST(CollisionCells, ATriangleReachesAtMost255CBlocks) {
    for (int reached : {255, 256}) {
        std::vector<std::vector<int32_t>> cells(17);
        for (int c = 1; c <= reached; ++c)
            cells[16].push_back(c);
        Lists l(std::vector<int>(17, 1), cells, 4);
        if (reached == 255) {
            l.Build();
            EXPECT_EQ(l.log.lines.back(), "Longest collision group = 4");
            continue;
        }
        try {
            l.Build();
            FAIL() << "a full list compiled";
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kRangeCheckError);
        }
        EXPECT_EQ(l.log.lines.back(), "Some poly uses too much space17");
    }
}

TEST(CollisionCells, AGridTooWideForItsCBlockNumbersIsAnIntegerOverflow) {
    // A model without triangles spanning 2^27 blocks in x and none in z: the grid passes, 16 * GridX does
    // not fit an Integer.
    auto s = MakeScene();
    s->Grid(1 << 27, 0);
    ASSERT_EQ(s->grid.GridX, 1 << 27);
    ASSERT_TRUE(s->Save());
    try {
        s->Compile();
        FAIL() << "the compile went through";
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), kIntegerOverflow);
    }
}

TEST(CollisionCells, WaterCollidesOnlyWhenAsked) {
    for (bool collide : {false, true}) {
        auto s = MakeScene();
        s->Grid(2, 3);
        s->Tri({-600, 0, -1000}, {-600, 0, -950}, {-550, 0, -1000}); // C-Block 2, in block 1
        s->SetMode(1, 208);
        ASSERT_TRUE(s->Save());
        s->collideWater = collide;
        IntersectPolysWithCBlocks(s->model, s->grid, s->scenery, collide, s->qad.Collision, s->log);
        BuildCollisionGroups(s->grid, s->scenery, s->qad.Collision, s->header, s->log);
        const int nc = 16 * 6;
        if (!collide) {
            for (int c = 1; c <= nc + 1; ++c)
                ASSERT_EQ(s->qad.Collision.CBlockOffset[c], 384);
            EXPECT_EQ(s->header.Field[12], 384);
            continue;
        }
        // Block 1 - 1 = 0, index 0 in its block; the C-Blocks before it are empty.
        EXPECT_EQ(s->qad.Collision.CBlockData, (std::vector<uint16_t>{1, 0, 0, 0}));
        EXPECT_EQ(s->qad.Collision.CBlockOffset[2], 384);
        EXPECT_EQ(s->qad.Collision.CBlockOffset[3], 392);
        EXPECT_EQ(s->header.Field[12], 392);
    }
}

} // namespace
