// The whole compile from a loaded model and its edited tables to the three scenery files.
#include "common/Errors.h"
#include "common/FileIO.h"
#include "model/MaterialTables.h"
#include "model/ObjectTables.h"
#include "model/SurfaceTable.h"
#include "support/LoadRecorder.h"
#include "support/LwoBuilder.h"
#include "support/SceneBuilder.h"

#include <gtest/gtest.h>

using namespace vastrel;
using namespace testing_support;

namespace {

class NoDisplay : public GridSizeDisplay {
  public:
    void ShowGridSize(int, int) override {}
};

// Two layers spanning 2 x 2 blocks: a ground quad per block on "Grass" and a road strip of triangles and
// a quad on "Road", with textures from two clips, a shade map and a discontinuous UV.
std::string Model() {
    LwoBuilder b;
    b.Tags({"Part1", "Grass", "Road"});
    b.Clip(1, "C:/Textures/Grass01.tga").Clip(2, "Textures/Road.tga");
    b.Layr().Pnts({{-102.4f, 0, -102.4f},
                   {0, 0, -102.4f},
                   {102.4f, 0, -102.4f},
                   {-102.4f, 0, 0},
                   {0, 1, 0},
                   {102.4f, 0, 0},
                   {-102.4f, 0, 102.4f},
                   {0, 0, 102.4f},
                   {102.4f, 0, 102.4f}});
    b.Pols({{{0, 3, 4, 1}}, {{1, 4, 5, 2}}, {{3, 6, 7, 4}}, {{4, 7, 8, 5}}});
    b.Txuv({{0, 0, 0}, {2, 1, 0}, {6, 0, 1}, {8, 1, 1}});
    b.Mnvw({{4, 0.5f}});
    b.Ptag({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    b.Layr(1).Pnts({{-5, 0.1f, -50}, {5, 0.1f, -50}, {-5, 0.1f, 50}, {5, 0.1f, 50}, {0, 0.1f, 60}});
    b.Pols({{{0, 2, 3, 1}}, {{2, 4, 3}}});
    b.Ptag({{0, 2}, {1, 2}});
    b.VmadTxuv({{1, 0, 0.5f, 0.25f}});
    b.Surf("Grass", {1}).Surf("Road", {2});
    return b.Bytes();
}

struct Compile {
    std::unique_ptr<LoadRecord> load;
    std::unique_ptr<Scene> scene = MakeScene();

    Compile() {
        load = LoadModel(Model());
        EXPECT_TRUE(load->loaded) << load->error;
        Scene& s = *scene;
        s.model = load->store;
        NoDisplay display;
        VectorLog gridLog;
        SetUpLoadedModel(s.state, gridLog, display);
        s.SetMode(2, 81);
        TextReader mats(MatHeader + "\r\nAsphalt\t0\t100\t100\t0\t0\t1\r\nGrass\t50\t80\t100\t0\t0\t0\r\n");
        ReadMaterialProperties(mats, s.materials, s.header);
        TextReader tass(TassHeader + "\r\nRoad\t0\r\nGrass01\t1\r\n");
        ReadTextureAssignments(tass, s.materials, s.texList, s.header);
        TextReader places(ObjLocHeader +
                          "\r\nPylon\t10\t0\t5\t0\t1\r\nHeli\r\nPylon\t-30\t0\t-40\t90\t2\r\n");
        ReadObjectLocations(places, s.objects, s.header);
        TextReader types(ObjTypeHeader + "\r\nPylon\t3\r\n");
        ReadObjectTypes(types, s.objects, s.header);
    }
};

TEST(SceneryCompile, LoadedModelCompilesToConsistentFiles) {
    Compile c;
    Scene& s = *c.scene;
    ASSERT_EQ(s.grid.GridX, 2);
    ASSERT_TRUE(s.SaveAndCompile());
    EXPECT_TRUE(s.reporter.codes.empty());

    // 5 quads and 1 triangle: 11 triangles.
    const int n = 11;
    EXPECT_EQ(s.model.PolysPerLayer[0], n);
    EXPECT_EQ(s.log.lines,
              (std::vector<std::string>{
                  "Adding Quad data", MarkLineDone("Generating Normals"), "Grouping polys to Blocks",
                  MarkLineDone("Part #1 - 33"), MarkLineDone("Writing IDX"), MarkLineDone("Writing VTX ..."),
                  "<<< Preparing QAD Data >>>", MarkLineDone("Intersecting polys with C-Blocks"),
                  MarkLineDone("Building collision groups"),
                  "Longest collision group = " + std::to_string(s.qad.Collision.LongestGroup),
                  MarkLineDone("Optimizing surface groups"),
                  "Surface groups - " + std::to_string(s.header.Field[5]), MarkLineDone("Locating objects"),
                  MarkLineDone("Building table of contents"), MarkLineDone("Writing QAD")}));
    EXPECT_EQ(s.Idx().size(), 4u + 6 * n);
    EXPECT_EQ(s.Vtx().size(), 256u + 96 * n);

    const QadHeaderFields& h = s.header;
    EXPECT_EQ(h.TexCount(), 2);
    EXPECT_EQ(h.ObjNameCount(), 2);
    EXPECT_EQ(h.ObjPlaceCount(), 2);
    EXPECT_EQ(h.MatCount(), 2);
    EXPECT_EQ(h.Field[8], n);
    EXPECT_EQ(h.Field[9], 2);
    // Every block holds ground of one surface; the road adds a group in each block it reaches.
    EXPECT_GE(h.Field[5], 4);
    const std::size_t size = 64 + 2 * 32 + 2 * 32 + 2 * 2 + 4 * 48 + std::size_t(h.Field[12]) +
                             12 * std::size_t(h.Field[5]) + 2 * 116 + 2 * 100 + 2 * 156 + 2 * 256;
    EXPECT_EQ(s.Qad().size(), size);
    // Texture materials: "Road" on material 1, "Grass01" on 2, as 0-based words after the materials.
    const std::string qad = s.Qad();
    EXPECT_EQ(qad.substr(qad.size() - 512, 4), LE16(1) + LE16(0));
    EXPECT_EQ(qad.substr(64, 7), "Grass01");
}

TEST(SceneryCompile, SecondSaveWritesTheSameFiles) {
    Compile c;
    Scene& s = *c.scene;
    ASSERT_TRUE(s.SaveAndCompile());
    const std::string idx = s.Idx(), vtx = s.Vtx(), qad = s.Qad();
    const int n = s.model.PolysPerLayer[0];
    ASSERT_TRUE(s.SaveAndCompile());
    EXPECT_EQ(s.model.PolysPerLayer[0], n); // the quads' triangles are added once
    EXPECT_EQ(s.Idx(), idx);
    EXPECT_EQ(s.Vtx(), vtx);
    EXPECT_EQ(s.Qad(), qad);
    EXPECT_EQ(s.listing.rows.size(), 28u);
}

// A ground of 150 x 150 points, 44,402 triangles over 4 x 3 blocks, on three surfaces (one blended, one
// water): enough triangles for every step that spreads its work to cut it into several pieces.
std::string LargeModel() {
    constexpr uint32_t side = 150;
    std::vector<LwoVec> points;
    std::vector<LwoUV> uvs;
    for (uint32_t z = 0; z < side; ++z)
        for (uint32_t x = 0; x < side; ++x) {
            points.push_back({-204.8f + 409.6f * float(x) / (side - 1), float((x * z) % 5) * 0.1f,
                              -153.6f + 307.2f * float(z) / (side - 1)});
            uvs.push_back({z * side + x, float(x) / side, float(z) / side});
        }
    std::vector<LwoPoly> polys;
    std::vector<LwoTag> tags;
    for (uint32_t z = 0; z + 1 < side; ++z)
        for (uint32_t x = 0; x + 1 < side; ++x) {
            const uint32_t a = z * side + x, c = a + side;
            tags.push_back({uint32_t(polys.size()), uint16_t(polys.size() % 5 == 0 ? 1 : polys.size() % 7 == 0)});
            polys.push_back({{a, c, c + 1, a + 1}});
        }
    for (auto& tag : tags)
        if (tag.poly % 11 == 0) tag.tag = 2;
    LwoBuilder b;
    b.Tags({"Ground", "Road", "Water"});
    b.Layr().Pnts(points).Txuv(uvs).Pols(polys).Ptag(tags);
    b.Surf("Ground").Surf("Road").Surf("Water");
    return b.Bytes();
}

struct ThreadedCompile {
    std::string idx, vtx, qad, error;
    std::vector<std::string> log;
    int failedPosition = 0; // sorted position of the first triangle on a surface outside the tables
};

// Loads and compiles the large model on the given thread count; with badQuad, the surface of that quad's
// triangles lies outside the surface tables, which stops the VTX file at the first of them.
ThreadedCompile CompileLarge(int threads, int badQuad = 0) {
    static const std::string model = LargeModel();
    auto load = LoadModel(model);
    EXPECT_TRUE(load->loaded) << load->error;
    auto scene = MakeScene();
    Scene& s = *scene;
    s.model = load->store;
    NoDisplay display;
    VectorLog gridLog;
    SetUpLoadedModel(s.state, gridLog, display);
    s.SetMode(2, 17);
    s.SetMode(3, 208);
    s.Place("Tree", 100, -200);
    s.Place("Tree", -1500, 1000);
    s.scenery.Threads = threads;
    if (badQuad != 0) s.model.PolySurface[badQuad] = 600;
    ThreadedCompile out;
    try {
        s.SaveAndCompile();
    } catch (const VclError& e) {
        out.error = e.what();
        for (int pos = s.model.PolysPerLayer[0]; pos >= 1; --pos)
            if (s.model.PolySurface[s.scenery.PolyOrder[pos]] == 600) out.failedPosition = pos;
    }
    out.idx = s.Idx();
    out.vtx = s.Vtx();
    if (out.error.empty()) out.qad = s.Qad();
    out.log = s.log.lines;
    return out;
}

TEST(SceneryCompile, FilesDoNotDependOnTheThreadCount) {
    const ThreadedCompile one = CompileLarge(1);
    ASSERT_EQ(one.error, "");
    ASSERT_EQ(one.vtx.size(), 256u + 96 * 44402);
    for (int threads : {2, 7}) {
        const ThreadedCompile many = CompileLarge(threads);
        EXPECT_EQ(many.error, "") << threads;
        EXPECT_TRUE(many.idx == one.idx) << threads;
        EXPECT_TRUE(many.vtx == one.vtx) << threads;
        EXPECT_TRUE(many.qad == one.qad) << threads;
        EXPECT_EQ(many.log, one.log) << threads;
    }
}

TEST(SceneryCompile, VtxStopsAtTheSameTriangleOnAnyThreadCount) {
    const int bad = 20000; // a quad late in the sorted order
    const ThreadedCompile one = CompileLarge(1, bad);
    ASSERT_EQ(one.error, kRangeCheckError);
    ASSERT_GT(one.failedPosition, 12000); // past the first piece of the file
    EXPECT_EQ(one.vtx.size(), 256u + 96 * std::size_t(one.failedPosition - 1));
    EXPECT_EQ(one.log.back(), "Writing VTX ...");
    const ThreadedCompile many = CompileLarge(5, bad);
    EXPECT_EQ(many.error, kRangeCheckError);
    EXPECT_TRUE(many.vtx == one.vtx);
    EXPECT_TRUE(many.idx == one.idx);
    EXPECT_EQ(many.log, one.log);
}

} // namespace
