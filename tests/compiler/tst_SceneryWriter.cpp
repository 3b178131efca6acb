/*
 * Tests the save stage that turns a scene into IDX and VTX files. It splits quads into triangles,
 * generates normals, sorts triangles into blocks by centroid, and gathers blocks into parts of at
 * most 65535 vertices, writing each part's 16-bit indices and 32-byte vertices. Scenes come from
 * SceneBuilder or from LWO bytes through LwoBuilder and LoadModel; tests call Save and compare
 * exact bytes, MeshParts, block heights and the log, built by SaveLog. The last test covers
 * PrepareSaveFolder and a save into a folder that cannot be made.
 */
#include "common/Errors.h"
#include "compiler/SceneryWriter.h"
#include "support/LoadRecorder.h"
#include "support/LwoBuilder.h"
#include "support/SceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vastrel;
using namespace testing_support;

namespace {

// Builds the expected save log: the fixed opening lines, then the part lines, of which only the
// last is marked done. With no part lines, the grouping line is marked instead.
std::vector<std::string> SaveLog(const std::vector<std::string>& partLines) {
    std::vector<std::string> lines = {"Adding Quad data", MarkLineDone("Generating Normals"),
                                      "Grouping polys to Blocks"};
    lines.insert(lines.end(), partLines.begin(), partLines.end());
    // Only the final part line carries the done mark, matching a two-part save where "Part #1"
    // stays plain.
    lines.back() = MarkLineDone(lines.back());
    lines.push_back(MarkLineDone("Writing IDX"));
    lines.push_back(MarkLineDone("Writing VTX ..."));
    return lines;
}

// IDX is a 4-byte index count then 16-bit indices 0, 1, 2. VTX is a 256-byte header led by the
// vertex count, then 32 bytes per vertex.
TEST(SceneryWriter, OneTriangleWritesExactIdxAndVtx) {
    auto s = MakeScene();
    s->Grid(2, 2);
    const int p = s->Point(-150, 6, -150, 100);
    s->Point(-150, 6, 0);
    s->Point(0, 6, -150);
    const int t = s->Tri(p, p + 1, p + 2);
    s->SetMode(1, 17);
    s->model.PolyUV[t][1] = {0, 0.25};
    s->model.PolyUV[t][2] = {0.5, 1};
    s->model.PolyUV[t][3] = {1, 0};
    ASSERT_TRUE(s->Save());

    EXPECT_EQ(s->Idx(), FromHex("03 00 00 00  00 00 01 00 02 00"));
    const std::string vertices = FromHex(
        // x -150, y 6, z -150; normal +y as Z, Y, X; u 0, 1 - v = 0.75; blend 127, shade 100
        "00 00 16 C3  00 00 C0 40  00 00 16 C3  80 FF 80 00  00 00 00 00  00 00 40 3F  00 7F 00 64  00 00 00 "
        "00"
        // x -150, y 6, z 0; u 0.5, 1 - v = 0
        "00 00 16 C3  00 00 C0 40  00 00 00 00  80 FF 80 00  00 00 00 3F  00 00 00 00  00 7F 00 00  00 00 00 "
        "00"
        // x 0, y 6, z -150; u 1, 1 - v = 1
        "00 00 00 00  00 00 C0 40  00 00 16 C3  80 FF 80 00  00 00 80 3F  00 00 80 3F  00 7F 00 00  00 00 00 "
        "00");
    EXPECT_EQ(s->Vtx(), LE32(3) + std::string(63 * 4, '\0') + vertices);

    // The part runs to block 4, the last block of the 2 x 2 grid, even though the triangle lies in
    // block 1; part 2 stays empty.
    EXPECT_EQ(s->scenery.MeshParts[1].LastBlock, 4);
    EXPECT_EQ(s->scenery.MeshParts[1].VertexCount, 3);
    EXPECT_EQ(s->scenery.MeshParts[2].VertexCount, 0);
    // A block's sphere takes the height of its triangles, so block 1 gets Y 6 and the empty block
    // 2 keeps 0.
    EXPECT_EQ(s->grid.BlockSphere[1][1].Y, 6.0);
    EXPECT_EQ(s->grid.BlockSphere[2][1].Y, 0.0);
    EXPECT_EQ(s->scenery.BlockPolys[2].First, 1); // an empty block starts where the next one does
    EXPECT_EQ(s->log.lines, SaveLog({"Part #1 - 3"}));
}

// Bytes 25, 26 and 27 of each vertex are blend, water and shade. Mode 208 sets water 255 and
// zeroes shade. Mode 81 turns shade 100 into 227 and reaches the 255 cap by shade 200, and mode 32
// caps shade 300 at 255.
TEST(SceneryWriter, VertexModeAndShadeBytes) {
    struct Case {
        int mode, shade;
        uint8_t blend, water, shadeByte;
    } cases[] = {
        {17, 100, 127, 0, 100}, {208, 0, 0, 255, 0},  {81, 100, 0, 0, 227},
        {81, 200, 0, 0, 255},   {32, 300, 0, 0, 255},
    };
    for (const Case& c : cases) {
        auto s = MakeScene();
        s->Grid(2, 2);
        const int p = s->Point(-150, 0, -150, static_cast<uint16_t>(c.shade));
        s->Point(-150, 0, 0, static_cast<uint16_t>(c.shade));
        s->Point(0, 0, -150, static_cast<uint16_t>(c.shade));
        s->Tri(p, p + 1, p + 2);
        s->SetMode(1, c.mode);
        ASSERT_TRUE(s->Save());
        const std::string vtx = s->Vtx();
        for (int corner = 0; corner < 3; ++corner) {
            const std::string v = vtx.substr(256 + 32 * corner, 32);
            EXPECT_EQ(uint8_t(v[25]), c.blend) << c.mode;
            EXPECT_EQ(uint8_t(v[26]), c.water) << c.mode;
            EXPECT_EQ(uint8_t(v[27]), c.shadeByte) << c.mode << " " << c.shade;
        }
    }
}

// Two triangles on the same points with opposite winding: their face normals cancel, and every
// vertex gets the middle normal bytes.
TEST(SceneryWriter, CancellingFacesGiveTheMiddleNormal) {
    auto s = MakeScene();
    s->Grid(2, 2);
    const int p = s->Point(-150, 0, -150);
    s->Point(-150, 0, 0);
    s->Point(0, 40, -150);
    s->Tri(p, p + 1, p + 2);
    s->Tri(p, p + 2, p + 1);
    ASSERT_TRUE(s->Save());
    const std::string vtx = s->Vtx();
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(vtx.substr(256 + 32 * v + 12, 4), FromHex("80 80 80 00"));
}

// The quad is written as triangle 1 plus an added triangle 1, 3, 4 on the same surface. Its third
// corner takes the polygon's own VMAD UV when one exists, else the point's TXUV.
TEST(SceneryWriter, QuadBecomesTwoTrianglesWithCornerThreeUV) {
    for (bool ownUV : {false, true}) {
        LwoBuilder b;
        b.Tags({"Road"}).Layr().Pnts({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
        b.Txuv({{0, 0.1f, 0.1f}, {1, 0.2f, 0.2f}, {2, 0.3f, 0.3f}, {3, 0.4f, 0.4f}});
        b.Pols({{{0, 1, 2, 3}}}).Ptag({{0, 0}}).Surf("Road");
        if (ownUV) b.VmadTxuv({{3, 0, 0.75f, 0.5f}});
        auto r = LoadModel(b.Bytes());
        ASSERT_TRUE(r->loaded) << r->error;
        ModelStore& m = r->store;
        AddQuadTriangles(m);
        EXPECT_EQ(m.PolysPerLayer[0], 2);
        EXPECT_EQ(m.PolysPerLayer[256], 1);
        EXPECT_EQ((std::vector<int>{m.Polys[2].V1, m.Polys[2].V2, m.Polys[2].V3}),
                  (std::vector<int>{1, 3, 4}));
        EXPECT_EQ(m.PolySurface[2], 1);
        EXPECT_FLOAT_EQ(m.PolyUV[2][1].U, 0.1f);
        EXPECT_FLOAT_EQ(m.PolyUV[2][2].U, 0.3f);
        EXPECT_FLOAT_EQ(m.PolyUV[2][3].U, ownUV ? 0.75f : 0.4f);
        EXPECT_FLOAT_EQ(m.PolyUV[2][3].V, ownUV ? 0.5f : 0.4f);
    }
}

// The column is Trunc((x + 512 * GridX) / 1024) + 1, clamped to 1..GridX. For GridX 3 and x 600,
// (600 + 1536) / 1024 = 2.09 gives column 3; x -5000 clamps to 1.
TEST(SceneryWriter, CentroidColumn) {
    struct Case {
        int gridX;
        double x;
        int column;
    } cases[] = {
        {4, 0, 3},     {3, 500, 2}, {3, 600, 3}, {4, -2048, 1}, // the low edge
        {2, -5000, 1},                                          // beyond the grid: its border block
        {2, 5000, 2},
    };
    for (const Case& c : cases) {
        auto s = MakeScene();
        s->Grid(c.gridX, 1);
        const int t = s->Tri({c.x - 3, 0, 0}, {c.x + 3, 0, 0}, {c.x, 0, 30});
        ASSERT_TRUE(s->Save());
        EXPECT_EQ(s->scenery.PolyBlock[t], c.column) << c.gridX << " " << c.x;
        // The triangle stays in the IDX file (4 + 6 bytes) even when its centroid lies beyond the
        // grid.
        EXPECT_EQ(s->Idx().size(), 4u + 6u);
    }
}

// Three triangles count as outside: the one on the +x edge, the far -x one and the one beyond z
// only. All four are still written, 4 * 6 index bytes, and the count line follows the part line.
TEST(SceneryWriter, TrianglesOutsideTheGridAreCountedInTheLog) {
    auto s = MakeScene();
    s->Grid(2, 1); // x from -1024 to 1024, z from -512 to 512
    s->Tri({-3, 0, 0}, {3, 0, 0}, {0, 0, 30});
    s->Tri({1021, 0, 0}, {1027, 0, 0}, {1024, 0, 0});       // centroid on the +x edge
    s->Tri({-5003, 0, 0}, {-4997, 0, 0}, {-5000, 0, 30});   // far beyond -x
    s->Tri({-3, 0, 900}, {3, 0, 900}, {0, 0, 930});         // beyond +z only
    ASSERT_TRUE(s->Save());
    std::vector<std::string> lines = SaveLog({"Part #1 - 12"});
    lines.insert(lines.begin() + 4, "Triangles outside the grid - 3");
    EXPECT_EQ(s->log.lines, lines);
    EXPECT_EQ(s->Idx().size(), 4u + 4 * 6);
}

// Each triangle adds 3 vertices. 10000 + 11845 triangles make 30000 + 35535 = 65535 vertices,
// which fit one part ending at block 2. One more triangle makes 65538, so block 1 becomes part 1
// and block 2 part 2.
TEST(SceneryWriter, BlocksGatherIntoPartsOfAtMost65535Vertices) {
    struct Case {
        int left, right;
        std::vector<std::string> parts;
        int firstLastBlock;
    } cases[] = {
        {10000, 11845, {"Part #1 - 65535"}, 2},
        {10000, 11846, {"Part #1 - 30000", "Part #2 - 35538"}, 1},
    };
    for (const Case& c : cases) {
        auto s = MakeScene();
        s->Grid(2, 1);
        const int l = s->Point(-100, 0, 0), r = s->Point(100, 0, 0);
        for (int i = 0; i < c.left + c.right; ++i)
            i < c.left ? s->Tri(l, l, l) : s->Tri(r, r, r);
        ASSERT_TRUE(s->Save());
        EXPECT_EQ(s->log.lines, SaveLog(c.parts));
        EXPECT_EQ(s->scenery.MeshParts[1].LastBlock, c.firstLastBlock);
        // Indices restart in every part.
        const std::string idx = s->Idx();
        // The second part's indices begin after the 4-byte count and 2 bytes per vertex of part 1,
        // and restart at 0, 1.
        const std::size_t second = 4 + 2 * std::size_t(s->scenery.MeshParts[1].VertexCount);
        if (second < idx.size()) {
            EXPECT_EQ(idx.substr(second, 4), FromHex("00 00 01 00"));
        }
        // The last index equals the final part's vertex count minus one, because indices restart
        // in every part.
        EXPECT_EQ(idx.substr(idx.size() - 2), LE16(s->scenery.MeshParts[c.parts.size()].VertexCount - 1));
    }
}

// 21846 triangles put 65538 vertices in one block, more than a part can hold. Save returns false,
// reports code 5 and leaves neither IDX nor VTX on disk.
TEST(SceneryWriter, BlockBeyondOnePartFailsWithCode5AndWritesNothing) {
    auto s = MakeScene();
    s->Grid(2, 1);
    const int p = s->Point(-100, 0, 0);
    for (int i = 0; i < 21846; ++i)
        s->Tri(p, p, p);
    EXPECT_FALSE(s->Save());
    // The empty part before the block is closed first.
    EXPECT_EQ(s->log.lines.back(), MarkLineFail("Part #2 - 65538"));
    EXPECT_EQ(s->reporter.codes, std::vector<int>{5});
    EXPECT_FALSE(std::filesystem::exists(s->Prefix() + "idx"));
    EXPECT_FALSE(std::filesystem::exists(s->Prefix() + "vtx"));
}

// Without points, IDX is its 4-byte count and VTX its 256-byte header, all zero. Compile then
// stops at the surface groups step with a range error and writes no QAD.
TEST(SceneryWriter, NoModelWritesEmptyFilesAndTheCompileStops) {
    auto s = MakeScene();
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(s->Idx(), std::string(4, '\0'));
    EXPECT_EQ(s->Vtx(), std::string(256, '\0'));
    try {
        s->Compile();
        FAIL() << "compiled without triangles";
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), kRangeCheckError);
    }
    EXPECT_EQ(s->log.lines.back(), "Optimizing surface groups");
    EXPECT_FALSE(std::filesystem::exists(s->Prefix() + "qad"));
}

// PrepareSaveFolder makes the folder, makes it the current directory and returns folder + "/" +
// name + "."; a trailing slash is kept, giving "//".
TEST(SceneryWriter, SaveFolderIsCreatedAndBecomesCurrent) {
    const auto before = std::filesystem::current_path();
    TempDir dir;
    const std::string folder = dir.File("out");
    EXPECT_EQ(PrepareSaveFolder(folder, "track"), folder + "/track.");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder));
    // An existing folder is taken as it is.
    EXPECT_EQ(PrepareSaveFolder(folder + "/", "track"), folder + "//track.");
    // Restores the working directory so the next steps and later tests do not run inside the
    // temporary folder.
    std::filesystem::current_path(before);

    // A folder that cannot be made: the save ends when the IDX file is opened.
    auto s = MakeScene();
    s->Grid(2, 2);
    s->Tri({-10, 0, -10}, {-10, 0, 10}, {10, 0, -10});
    // The parent folder does not exist, so the folder is not made and the current directory is
    // unchanged.
    s->scenery.SavePrefix = PrepareSaveFolder(dir.File("missing/out"), "track");
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_THROW(WriteScenery(s->model, s->grid, s->scenery, s->log, s->reporter), VclError);
    EXPECT_EQ(s->log.lines.back(), "Writing IDX");
}

} // namespace
