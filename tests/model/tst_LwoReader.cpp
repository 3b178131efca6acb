/*
 * Builds LWO2 byte streams with LwoBuilder, feeds them to LoadModel or LoadModelInto, and checks
 * the resulting ModelStore together with the recorded log lines, counter updates, reporter boxes
 * and error string. The checks pin the store's layout: tables count from 1, slot 0 of the
 * per-layer arrays holds the total over all layers, and point numbers in later layers are shifted
 * past the points of earlier layers. Two failure styles are told apart: run-time failures set
 * `error` and raise no reporter code, while coded refusals raise one reporter code and leave
 * `error` empty.
 */
#include "common/Errors.h"
#include "model/LwoReader.h"
#include "support/LoadRecorder.h"
#include "support/LwoBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vastrel;
using namespace testing_support;
using testing_support::lwo::F4;
using testing_support::lwo::U2;
using testing_support::lwo::U4;

namespace {

// Four corners of a unit square in the X-Z plane plus an apex above its centre, so a triangle
// 0-1-4 and a quad 0-1-2-3 can share points.
const std::vector<LwoVec> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0.5f, 2, 0.5f}};

// One layer: a triangle 0-1-4 and a quad 0-1-2-3, UVs for every point, both polygons on surface "Road".
LwoBuilder SmallModel() {
    LwoBuilder b;
    b.Tags({"Road"}).Layr().Pnts(kSquare);
    b.Txuv({{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}, {4, 0.5f, 0.5f}});
    b.Pols({{{0, 1, 4}}, {{0, 1, 2, 3}}}).Ptag({{0, 0}, {1, 0}});
    b.Surf("Road");
    return b;
}

// Exact comparison is enough here because the test UVs are binary fractions that convert from
// float without loss; values like 0.6 need EXPECT_FLOAT_EQ instead.
bool SameUV(const TUVPair& a, double u, double v) {
    return a.U == u && a.V == v;
}

TEST(LwoReader, LoadsOneLayerWithLogAndCounters) {
    LwoBuilder b;
    b.Tags({"Road"}).Layr().Pnts(kSquare);
    b.Txuv({{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}, {4, 0.5f, 0.5f}});
    // Two MNVW entries produce the second VMAP log line, and the shadow-UV counter ends at "2".
    b.Mnvw({{2, 0.5f}, {3, 1.0f}});
    // A chunk kind the store has no table for is still logged as read, and the load carries on
    // past it.
    b.Chunk("BBOX", std::string(24, '\0'));
    b.Pols({{{0, 1, 4}}, {{0, 1, 2, 3}}}).Ptag({{0, 0}, {1, 0}}).Surf("Road");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    EXPECT_TRUE(r->reporter.codes.empty());
    const ModelStore& s = r->store;

    // File point i is stored at index i + 1, so five points fill Points[1..5] and the table's
    // length of 6 includes the unused slot 0.
    EXPECT_EQ(s.PointsPerLayer[0], 5);
    EXPECT_EQ(s.Points.Length(), 6u);
    EXPECT_EQ(s.PointNormal.Length(), 6u);
    // File point 4 is {0.5, 2, 0.5}, stored at index 5; the X of 5.0 and the Y of 20.0 show
    // coordinates scaled by 10.
    EXPECT_EQ(s.Points[5].X, 5.0);
    EXPECT_EQ(s.Points[5].Y, 20.0);
    // MNVW point 2 lands in PointShade[3], and point 3 in PointShade[4]; 0.5 becomes 128 and 1.0
    // becomes 255, so the weight is scaled by 255.
    EXPECT_EQ(s.PointShade[3], 128); // 127.5 rounds to even
    EXPECT_EQ(s.PointShade[4], 255);
    EXPECT_EQ(s.PointShade[1], 0);

    EXPECT_EQ(s.PolysPerLayer[0], 2);
    // The triangle is polygon 1, and its third corner (file point 4) reads back as point 5.
    EXPECT_EQ(s.Polys[1].Count, 3);
    EXPECT_EQ(s.Polys[1].V3, 5);
    EXPECT_EQ(s.Polys[2].Count, 4);
    EXPECT_EQ((std::vector<int>{s.Polys[2].V1, s.Polys[2].V2, s.Polys[2].V3}), (std::vector<int>{1, 2, 3}));
    EXPECT_GE(s.Polys.Length(), 4u);
    // The quad keeps its first three corners in Polys[2] and has a Quads record that points back
    // to polygon 2 and holds point 4 (file point 3) as V3.
    ASSERT_EQ(s.QuadCount, 1);
    EXPECT_EQ(s.Quads[1].Poly, 2);
    EXPECT_EQ((std::vector<int>{s.Quads[1].V0, s.Quads[1].V2, s.Quads[1].V3}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(s.Quads[1].UVFlag, 0);
    // PolyUV[p][k] is the UV of corner k of polygon p, taken from TXUV: triangle corner 3 is point
    // 4 (0.5, 0.5) and quad corner 3 is point 2 (1, 1).
    EXPECT_TRUE(SameUV(s.PolyUV[1][3], 0.5, 0.5));
    EXPECT_TRUE(SameUV(s.PolyUV[2][3], 1, 1));
    EXPECT_EQ(s.PolySurface[1], 1);
    EXPECT_EQ(s.PolySurface[2], 1);
    EXPECT_EQ(s.PolySurface.Length(), 1002u);
    EXPECT_EQ(s.SurfaceCount, 1);
    EXPECT_EQ(s.SurfName[1], "Road");
    EXPECT_EQ(s.TagCount, 1);

    // One line for each chunk in file order, then the part-removal step marked done, then the
    // success line.
    const std::vector<std::string> expected = {"TAGS chunk read", "LAYR chunk read",
                                               "PNTS chunk read", "VMAP chunk read",
                                               "VMAP chunk read", "BBOX chunk read",
                                               "POLS chunk read", "PTAG chunk read",
                                               "SURF chunk read", MarkLineDone("Removing parts ..."),
                                               "LWO file loaded"};
    EXPECT_EQ(r->log.lines, expected);

    const RecordingCounters& c = r->counters;
    // The chunk counter shows each chunk name in turn and is reset to the idle text once the load
    // finishes.
    EXPECT_EQ(c.shown.at(LoadCounter::Chunk),
              (std::vector<std::string>{"TAGS", "LAYR", "PNTS", "VMAP", "VMAP", "BBOX", "POLS", "PTAG",
                                        "SURF", kIdleCounterText}));
    EXPECT_EQ(c.Last(LoadCounter::Layers), "1");
    EXPECT_EQ(c.Last(LoadCounter::Points), "5");
    EXPECT_EQ(c.Last(LoadCounter::TextureUVs), "5");
    EXPECT_EQ(c.Last(LoadCounter::ShadowUVs), "2");
    EXPECT_EQ(c.Last(LoadCounter::ExtendedUVs), kIdleCounterText);
    EXPECT_EQ(c.Last(LoadCounter::Polygons), "2");
    // The surface counter starts at "0" and is updated once per SURF chunk.
    EXPECT_EQ(c.shown.at(LoadCounter::Surfaces), (std::vector<std::string>{"0", "1"}));
}

TEST(LwoReader, SecondLayerFollowsTheFirst) {
    std::vector<LwoVec> eight(8), four(4);
    for (int i = 0; i < 8; ++i)
        eight[i] = {float(i), 0, 0};
    for (int i = 0; i < 4; ++i)
        four[i] = {float(100 + i), 0, 0};
    LwoBuilder b;
    // Layer 1 has eight points; its second polygon uses points 5-7, which are still inside this
    // layer.
    b.Tags({"A", "B"}).Layr(0).Pnts(eight).Pols({{{0, 1, 2}}, {{5, 6, 7}}}).Ptag({{0, 0}, {1, 0}});
    b.Layr(1).Pnts(four).Txuv({{0, 0.25f, 0.75f}}).Pols({{{0, 1, 2, 3}}}).Ptag({{0, 1}});
    b.VmadTxuv({{3, 0, 0.5f, 0.5f}});
    b.Surf("A").Surf("B");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.LayerIndex, 2);
    EXPECT_EQ(s.PointsPerLayer[1], 8);
    EXPECT_EQ(s.PointsPerLayer[2], 4);
    // Layer 1 has 8 points, layer 2 has 4, and slot 0 holds their sum of 12.
    EXPECT_EQ(s.PointsPerLayer[0], 12);
    // Layer 2's first point lands at 8 + 0 + 1 = 9, and its X of 100 is scaled to 1000.
    EXPECT_EQ(s.Points[9].X, 1000.0);
    EXPECT_EQ(s.PolysPerLayer[1], 2);
    EXPECT_EQ(s.PolysPerLayer[2], 1);
    EXPECT_EQ(s.PolysPerLayer[0], 3);
    // Layer-local point 0 of layer 2 becomes 9, and layer-local point 3 becomes 8 + 3 + 1 = 12,
    // the quad's V3.
    EXPECT_EQ(s.Polys[3].V1, 9);
    EXPECT_EQ(s.Quads[1].Poly, 3);
    EXPECT_EQ(s.Quads[1].V3, 12);
    EXPECT_TRUE(SameUV(s.PointUV[9], 0.25, 0.75));
    EXPECT_TRUE(SameUV(s.PolyUV[3][1], 0.25, 0.75));
    // The VMAD entry names point 3 of layer 2's polygon 0, which is the quad's fourth corner, so
    // its UV goes into the Quads record and the flag becomes -1.
    EXPECT_EQ(s.Quads[1].UVFlag, -1);
    EXPECT_EQ(s.PolySurface[2], 1);
    EXPECT_EQ(s.PolySurface[3], 2);
}

TEST(LwoReader, CornerUVsDoNotDependOnMapOrder) {
    const std::vector<LwoUV> uvs = {{0, 0.1f, 0.2f}, {1, 0.3f, 0.4f}, {2, 0.5f, 0.6f}, {3, 0.7f, 0.8f}};
    const std::vector<LwoPoly> polys = {{{2, 1, 0}}, {{0, 1, 2, 3}}};
    LwoBuilder before, after;
    before.Tags({"S"}).Layr().Pnts(kSquare).Txuv(uvs).Pols(polys).Ptag({{0, 0}, {1, 0}}).Surf("S");
    after.Tags({"S"}).Layr().Pnts(kSquare).Pols(polys).Txuv(uvs).Ptag({{0, 0}, {1, 0}}).Surf("S");
    auto a = LoadModel(before.Bytes());
    auto b = LoadModel(after.Bytes());
    ASSERT_TRUE(a->loaded && b->loaded);
    // The same TXUV and POLS data is given in both orders, so every stored corner UV must match
    // between the two loads.
    for (int p = 1; p <= 2; ++p)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(a->store.PolyUV[p][j].U, b->store.PolyUV[p][j].U);
            EXPECT_EQ(a->store.PolyUV[p][j].V, b->store.PolyUV[p][j].V);
        }
    // Triangle {2, 1, 0} has point 2 as corner 1, whose UV is (0.5, 0.6); quad corner 3 is also
    // point 2, which gives V = 0.6.
    EXPECT_FLOAT_EQ(float(a->store.PolyUV[1][1].U), 0.5f);
    EXPECT_FLOAT_EQ(float(a->store.PolyUV[2][3].V), 0.6f);
}

TEST(LwoReader, DiscontinuousUVs) {
    // Each VMAD entry is {point, polygon, u, v}, counted within the layer from 0; the expected
    // fields give the corners it should change.
    struct Case {
        const char* name;
        std::vector<LwoPolyUV> vmad;
        bool vmapAfter;
        TUVPair triangleCorner1; // PolyUV of polygon 1, corner 1
        TUVPair quadCorner2;     // PolyUV of polygon 2, corner 2
        int quadFlag;
    } cases[] = {
        {"corner 3 of the quad", {{3, 1, 0.25f, 0.75f}}, false, {0, 0}, {0, 0}, -1},
        {"corner 1 of the quad keeps the record", {{1, 1, 0.25f, 0.75f}}, false, {0, 0}, {0.25, 0.75}, 0},
        {"triangle corner", {{0, 0, 0.25f, 0.75f}}, false, {0.25, 0.75}, {0, 0}, 0},
        {"a later map refreshes the corner", {{0, 0, 0.25f, 0.75f}}, true, {0, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        LwoBuilder b;
        // Only point 0 gets a TXUV entry, so every other corner starts at (0, 0).
        b.Tags({"S"}).Layr().Pnts(kSquare).Txuv({{0, 0, 0}}).Pols({{{0, 1, 4}}, {{0, 1, 2, 3}}});
        // A VMAD for the quad's fourth corner (point 3) only sets U4 and the -1 flag; a VMAD for
        // corners 1-3 writes into PolyUV and leaves the flag at 0.
        b.Ptag({{0, 0}, {1, 0}}).VmadTxuv(c.vmad);
        // A TXUV chunk that comes after the VMAD, even one naming only point 4, resets triangle
        // corner 1 to its per-point UV (0, 0) while VmadPerLayer still counts the VMAD.
        if (c.vmapAfter) b.Txuv({{4, 0.5f, 0.5f}});
        b.Surf("S");
        auto r = LoadModel(b.Bytes());
        ASSERT_TRUE(r->loaded) << c.name << r->error;
        const ModelStore& s = r->store;
        EXPECT_EQ(s.VmadPerLayer[0], 1) << c.name;
        EXPECT_TRUE(SameUV(s.PolyUV[1][1], c.triangleCorner1.U, c.triangleCorner1.V)) << c.name;
        EXPECT_EQ(s.Quads[1].UVFlag, c.quadFlag) << c.name;
        EXPECT_EQ(s.Quads[1].U4, c.quadFlag ? 0.25f : 0.0f) << c.name;
        EXPECT_TRUE(SameUV(s.PolyUV[2][2], c.quadCorner2.U, c.quadCorner2.V)) << c.name;
    }
}

// Chunk kinds the model does not use are logged and passed over; what follows them still reads.
TEST(LwoReader, SkippedKinds) {
    struct Case {
        std::function<void(LwoBuilder&)> add;
        const char* line;
    } cases[] = {
        {[](LwoBuilder& b) {
             b.Pols({{{0, 1}}, {{1, 2, 3}}}, "CURV");
         },
         "CURV POLS skipped"},
        {[](LwoBuilder& b) {
             b.Ptag({{0, 0}}, "PART");
         },
         "PART PTAG skipped"},
        {[](LwoBuilder& b) {
             b.Ptag({{0, 1}}, "SMGP");
         },
         "SMGP PTAG skipped"},
        {[](LwoBuilder& b) { b.Vmap("RGB ", 3, "Colour", F4(1) + F4(1) + F4(1) + U2(0)); },
         "RGB  vertex map skipped"},
        {[](LwoBuilder& b) { b.Vmad("WGHT", 1, "W", U2(0) + U2(0) + F4(1)); },
         "WGHT vertex map displacement skipped"},
    };
    for (const auto& c : cases) {
        LwoBuilder b;
        // Polygon 0 uses tag 1 ("S"); tag 0 ("P") has no SURF chunk.
        b.Tags({"P", "S"}).Layr().Pnts(kSquare).Pols({{{0, 1, 4}}}).Ptag({{0, 1}});
        c.add(b);
        // The second layer's five points follow the first five, so the totals are 10 points and
        // polygon 2 starts at point 6.
        b.Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 1}}).Surf("S");
        auto r = LoadModel(b.Bytes());
        ASSERT_TRUE(r->loaded) << c.line << r->error;
        EXPECT_NE(std::find(r->log.lines.begin(), r->log.lines.end(), c.line), r->log.lines.end()) << c.line;
        // These checks show the skipped chunk did not shift the data read after it.
        EXPECT_EQ(r->store.PointsPerLayer[0], 10) << c.line;
        EXPECT_EQ(r->store.Polys[2].V1, 6) << c.line;
        EXPECT_EQ(r->store.PolySurface[2], 1) << c.line;
    }
}

TEST(LwoReader, TagNumbersBecomeSurfaceNumbers) {
    struct Case {
        std::vector<std::string> tags;
        uint16_t firstTag;
    } cases[] = {{{"Default", "Road"}, 0}, {{"Part1", "Default", "Road"}, 1}};
    // Surface numbers follow the order of the SURF chunks matched by tag name, not the tag index;
    // tag 1 "Default" and tag 2 "Road" become surfaces 1 and 2 in the second case.
    for (const auto& c : cases) {
        LwoBuilder b;
        b.Tags(c.tags).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}, {{1, 2, 3}}});
        // PTAG comes before any SURF chunk, so the tag-to-surface mapping can only be resolved
        // after all chunks are read.
        b.Ptag({{0, c.firstTag}, {1, uint16_t(c.firstTag + 1)}}).Surf("Default").Surf("Road");
        auto r = LoadModel(b.Bytes());
        ASSERT_TRUE(r->loaded) << r->error;
        EXPECT_EQ(r->store.TagCount, int(c.tags.size()));
        EXPECT_EQ(r->store.PolySurface[1], 1);
        EXPECT_EQ(r->store.PolySurface[2], 2);
    }
}

TEST(LwoReader, SurfaceLimit) {
    for (int count : {256, 257}) {
        LwoBuilder b;
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i)
            names.push_back("S" + std::to_string(i));
        b.Tags(names).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, uint16_t(count - 1)}});
        for (const auto& n : names)
            b.Surf(n);
        auto r = LoadModel(b.Bytes());
        // Going past the limit is a coded refusal, not a run-time error, so `error` stays empty in
        // both runs.
        EXPECT_EQ(r->error, "");
        EXPECT_EQ(r->store.SurfaceCount, count);
        EXPECT_EQ(r->store.PolySurface[1], count);
        EXPECT_EQ(r->store.SurfName[count], names.back());
        // With 257 surfaces the count and the name of surface 257 are still stored, but the load
        // fails at the end with code 4 and the number 257.
        if (count == 256) {
            EXPECT_TRUE(r->loaded);
            EXPECT_TRUE(r->reporter.codes.empty());
        } else {
            EXPECT_FALSE(r->loaded);
            EXPECT_EQ(r->reporter.codes, std::vector<int>{4});
            EXPECT_EQ(r->reporter.boxes[0].text, MajorErrorText(4, 257));
            const auto& l = r->log.lines;
            EXPECT_EQ(std::vector<std::string>(l.end() - 2, l.end()),
                      (std::vector<std::string>{MarkLineDone("Removing parts ..."), "Loading failed"}));
            // The failure is raised after the last SURF chunk, so the chunk counter is never reset
            // to the idle text.
            EXPECT_EQ(r->counters.Last(LoadCounter::Chunk), "SURF");
        }
    }
}

TEST(LwoReader, ClipNames) {
    struct Case {
        const char* path;
        const char* name; // nullptr: the range-check error
    } cases[] = {
        {"C:/Textures/Road01.tga", "Road01"}, {"Textures/set.2/road.tga", "set"}, {"Road.tga", "Road"},
        {".hidden.tga", ".hidden"},           {"images/Road", nullptr},           {"", nullptr},
    };
    // As the cases show, a clip name starts after the last slash before the first dot past the
    // path's start and ends at that dot; a path with no such dot fails the range check.
    for (const auto& c : cases) {
        LwoBuilder b;
        // The surface names clip 7, so its first texture slot gets the clip's short name.
        b.Clip(7, c.path).Tags({"S"}).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 0}}).Surf("S", {7});
        auto r = LoadModel(b.Bytes());
        if (c.name) {
            ASSERT_TRUE(r->loaded) << c.path << r->error;
            EXPECT_EQ(r->store.ClipName[7], c.name);
            EXPECT_EQ(r->store.SurfTex[1][1], c.name);
        } else {
            EXPECT_EQ(r->error, kRangeCheckError) << c.path;
            EXPECT_EQ(r->log.lines.back(), "CLIP chunk read");
        }
    }
}

TEST(LwoReader, SurfaceImages) {
    LwoBuilder b;
    b.Clip(1, "a/First.tga").Clip(3, "Third.png").Clip(4, "Seq", "ISEQ");
    b.Tags({"Two", "None", "Late", "Seq"}).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 0}});
    // Surface "Two" lists images 3 and 1, and its first texture slot ends up with clip 1's name;
    // "Late" names clip 5, which is only defined after the SURF chunk.
    b.Surf("Two", {3, 1}, "src").Surf("None").Surf("Late", {5}).Surf("Seq", {4});
    b.Clip(5, "Late.tga");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.SurfTex[1][1], "First");
    EXPECT_EQ(s.SurfTex[2][1], "");
    EXPECT_EQ(s.SurfTex[3][1], ""); // its clip comes later
    EXPECT_EQ(s.SurfTex[4][1], ""); // an image sequence has no single name
    EXPECT_EQ(s.ClipName[5], "Late");
    EXPECT_EQ(s.SurfName[1], "Two");
}

// Each run-time failure ends the load where it happens; what was read before stays.
TEST(LwoReader, RunTimeFailures) {
    // One tag, one layer and the five square points, as the prefix for the cases that need
    // existing geometry.
    auto base = [] {
        LwoBuilder b;
        b.Tags({"S"}).Layr().Pnts(kSquare);
        return b;
    };
    // A null lastLine means no log line is written before the failure, as for a bad FORM header;
    // an oversized size field yields kIntegerOverflow, and data that runs short yields
    // kReadBeyondEof.
    struct Case {
        const char* name;
        std::function<std::string()> file;
        const char* error;
        const char* lastLine;
    } cases[] = {
        {"257th layer",
         [] {
             LwoBuilder b;
             // 256 LAYR chunks are accepted; the 257th fails the range check.
             for (int i = 0; i < 257; ++i)
                 b.Layr();
             return b.Bytes();
         },
         kRangeCheckError, "LAYR chunk read"},
        {"clip index 0", [] { return LwoBuilder().Clip(0, "a.tga").Bytes(); }, kRangeCheckError,
         "CLIP chunk read"},
        {"clip index 513", [] { return LwoBuilder().Clip(513, "a.tga").Bytes(); }, kRangeCheckError,
         "CLIP chunk read"},
        {"surface image 513", [] { return LwoBuilder().Surf("S", {513}).Bytes(); }, kRangeCheckError,
         "SURF chunk read"},
        {"tag 65535",
         [&] {
             return base().Pols({{{0, 1, 2}}}).Ptag({{0, 65535}}).Bytes();
         },
         kRangeCheckError, "PTAG chunk read"},
        {"tag beyond the polygon table",
         [&] {
             // Polygon 1001 in a PTAG lies past the polygon table and fails the range check even
             // though only one polygon exists.
             return base().Pols({{{0, 1, 2}}}).Ptag({{1001, 0}}).Bytes();
         },
         kRangeCheckError, "PTAG chunk read"},
        {"shade below 0",
         [&] {
             return base().Mnvw({{0, -0.01f}}).Bytes();
         },
         kRangeCheckError, "VMAP chunk read"},
        {"shade above 65535",
         [&] {
             // 300 scaled by 255 gives 76500, which exceeds 65535; a negative weight fails the
             // same range check.
             return base().Mnvw({{0, 300}}).Bytes();
         },
         kRangeCheckError, "VMAP chunk read"},
        {"point beyond the table",
         [&] {
             return base().Txuv({{5, 0, 0}}).Bytes();
         },
         kRangeCheckError, "VMAP chunk read"},
        {"polygon naming a missing point",
         [&] {
             // The model has five points (0-4), so point 9 is out of range.
             return base().Pols({{{0, 1, 9}}}).Bytes();
         },
         kRangeCheckError, "POLS chunk read"},
        {"untagged polygon with part tags",
         [&] {
             // The second TAGS chunk tags only polygon 1; polygon 0 is left without a tag, and the
             // failure surfaces in the part-removal step.
             return base().Tags({"Part"}).Pols({{{0, 1, 2}}, {{1, 2, 3}}}).Ptag({{1, 0}}).Surf("S").Bytes();
         },
         kRangeCheckError, "Removing parts ..."},
        {"polygons without surface tags",
         [&] {
             return base().Pols({{{0, 1, 2}}}).Surf("S").Bytes();
         },
         kRangeCheckError, "Removing parts ..."},
        {"FORM size of 2 GiB", [] { return "FORM" + U4(0x80000000u) + "LWO2"; }, kIntegerOverflow, nullptr},
        {"chunk size of 2 GiB", [] { return "FORM" + U4(12) + "LWO2PNTS" + U4(0x80000000u); },
         kIntegerOverflow, "PNTS chunk read"},
        {"FORM without chunks", [] { return "FORM" + U4(4) + "LWO2"; }, kReadBeyondEof, nullptr},
        {"points past the end", [] { return "FORM" + U4(40) + "LWO2PNTS" + U4(24) + std::string(12, '\0'); },
         kReadBeyondEof, "PNTS chunk read"},
        {"file shorter than a header", [] { return std::string("FORM"); }, kReadBeyondEof, nullptr},
    };
    // None of these raise a reporter code; the error string and the last log line show where the
    // load stopped.
    for (const auto& c : cases) {
        auto r = LoadModel(c.file());
        EXPECT_FALSE(r->loaded) << c.name;
        EXPECT_EQ(r->error, c.error) << c.name;
        EXPECT_TRUE(r->reporter.codes.empty()) << c.name;
        const std::string last = r->log.lines.empty() ? "" : r->log.lines.back();
        EXPECT_EQ(last, c.lastLine ? c.lastLine : "") << c.name;
    }
}

TEST(LwoReader, CodedRefusals) {
    struct Case {
        const char* name;
        std::string file;
        int code, number;
    } cases[] = {
        {"older object form", SmallModel().Bytes("LWOB"), 1, 0},
        {"not a FORM", "RIFF" + SmallModel().Bytes().substr(4), 1, 0},
        {"five corners", LwoBuilder().Layr().Pnts(kSquare).Pols({{{0, 1, 2}}, {{0, 1, 2, 3, 4}}}).Bytes(), 2,
         5},
        {"flag bits", LwoBuilder().Layr().Pnts(kSquare).Pols({{{0, 1, 2}}, {{0, 1, 2}, 1}}).Bytes(), 2, 1027},
    };
    // Code 1 rejects the header before any chunk is logged; code 2 rejects a polygon inside POLS
    // with a number taken from that polygon.
    for (const auto& c : cases) {
        auto r = LoadModel(c.file);
        EXPECT_FALSE(r->loaded) << c.name;
        EXPECT_EQ(r->error, "") << c.name;
        EXPECT_EQ(r->reporter.codes, std::vector<int>{c.code}) << c.name;
        EXPECT_EQ(r->reporter.boxes.at(0).text, MajorErrorText(c.code, c.number)) << c.name;
        if (c.code == 1) {
            EXPECT_TRUE(r->log.lines.empty());
        } else {
            // The polygons read before the bad one stay; nothing after the chunk runs.
            EXPECT_EQ(r->log.lines.back(), "POLS chunk read");
            // The triangle before the bad polygon is stored, but the per-layer total is never
            // written.
            EXPECT_EQ(r->store.Polys[1].Count, 3);
            EXPECT_EQ(r->store.PolysPerLayer[0], 0);
        }
    }
}

TEST(LwoReader, OverrunIsReportedAndTheLoadGoesOn) {
    std::string bytes = SmallModel().Bytes();
    // The FORM size is set 10 bytes short of the real data, which is reported as code 3 with -10
    // while all chunks still load.
    const uint32_t formSize = uint32_t(bytes.size() - 8 - 10);
    bytes.replace(4, 4, U4(formSize));
    auto r = LoadModel(bytes);
    EXPECT_TRUE(r->loaded) << r->error;
    EXPECT_EQ(r->reporter.codes, std::vector<int>{3});
    EXPECT_EQ(r->reporter.boxes[0].text, MajorErrorText(3, -10));
    EXPECT_EQ(r->log.lines.back(), "LWO file loaded");
}

TEST(LwoReader, EveryTruncationEndsWithReadBeyondEnd) {
    LwoBuilder b = SmallModel();
    b.Mnvw({{0, 0.5f}}).VmadTxuv({{3, 1, 0.5f, 0.5f}}).Clip(1, "x/y.tga").Surf("T", {1});
    const std::string full = b.Bytes();
    ASSERT_TRUE(LoadModel(full)->loaded);
    // Every cut from 0 bytes up to one byte short must fail the same way; the extra MNVW, VMAD,
    // CLIP and SURF data puts cuts inside each chunk kind.
    for (std::size_t n = 0; n < full.size(); ++n) {
        auto r = LoadModel(full.substr(0, n));
        EXPECT_FALSE(r->loaded) << n;
        EXPECT_EQ(r->error, kReadBeyondEof) << n;
    }
}

TEST(LwoReader, LongIndicesAboveFF00) {
    // n is 65380, so the last 100 point and polygon numbers are at or above 0xFF00.
    const uint32_t n = 0xFF00 + 100;
    std::vector<LwoVec> points(n);
    for (uint32_t i = 0; i < n; ++i)
        points[i] = {float(i % 1000), 0, float(i / 1000)};
    std::vector<LwoPoly> polys(n);
    std::vector<LwoTag> tags(n);
    for (uint32_t i = 0; i < n; ++i) {
        // Each polygon uses three consecutive points, wrapping at n; polygon n-1 is {n-1, 0, 1},
        // giving V1 = n and V2 = 1.
        polys[i] = {{i, (i + 1) % n, (i + 2) % n}};
        // Only the last polygon gets tag 1 ("B"), so it alone becomes surface 2.
        tags[i] = {i, uint16_t(i == n - 1 ? 1 : 0)};
    }
    LwoBuilder b;
    b.Tags({"A", "B"}).Layr().Pnts(points).Txuv({{n - 1, 0.5f, 0.25f}}).Pols(polys).Ptag(tags);
    b.VmadTxuv({{n - 3, n - 3, 0.75f, 0.75f}}).Surf("A").Surf("B");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.PolysPerLayer[0], int(n));
    EXPECT_EQ(s.Polys[n].V1, int(n));
    EXPECT_EQ(s.Polys[n].V2, 1);
    EXPECT_EQ(s.PolySurface[n], 2);
    EXPECT_EQ(s.PolySurface[n - 1], 1);
    // Polygon n-2 is {n-2, n-1, 0}, so its corner 2 is point n-1 with the TXUV (0.5, 0.25).
    EXPECT_TRUE(SameUV(s.PolyUV[n - 1][2], 0.5, 0.25));
    // The VMAD names point n-3 in polygon n-3, which is that polygon's first corner.
    EXPECT_TRUE(SameUV(s.PolyUV[n - 2][1], 0.75, 0.75));
    EXPECT_EQ(s.VmadPerLayer[0], 1);
    EXPECT_EQ(s.TxuvPerLayer[0], 1);
}

// An odd-sized chunk may or may not be followed by its pad byte; both forms load alike.
TEST(LwoReader, OddChunkSizes) {
    // The odd chunks hold 3 bytes and 1 byte; the second one ends the file, so the unpadded run
    // also checks that nothing is read past it.
    for (bool pad : {true, false}) {
        LwoBuilder b;
        b.Padding(pad)
            .Chunk("ODD1", "abc")
            .Tags({"S"})
            .Layr()
            .Pnts(kSquare)
            .Pols({{{0, 1, 2}}})
            .Ptag({{0, 0}});
        b.Surf("S").Chunk("ODD2", "x");
        auto r = LoadModel(b.Bytes());
        EXPECT_TRUE(r->loaded) << pad << r->error;
        EXPECT_TRUE(r->reporter.codes.empty()) << pad;
        EXPECT_EQ(r->store.PolySurface[1], 1) << pad;
    }
}

TEST(LwoReader, GeometryBeforeTheFirstLayerIsLayerOne) {
    LwoBuilder b;
    // PNTS, POLS and PTAG given before any LAYR chunk are counted as layer 1, and the LAYR that
    // follows starts layer 2.
    b.Tags({"S"}).Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 0}});
    b.Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 0}}).Surf("S");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.LayerIndex, 2);
    // Layer 2's first point is 5 + 0 + 1 = 6, the V1 of polygon 2.
    EXPECT_EQ(s.PointsPerLayer[0], 10);
    EXPECT_EQ(s.PointsPerLayer[1], 5);
    EXPECT_EQ(s.Polys[2].V1, 6);
    EXPECT_EQ(r->counters.shown.at(LoadCounter::Layers), (std::vector<std::string>{"1", "2"}));
}

TEST(LwoReader, ChunksLargerThanAMebibyte) {
    // 1000 tags of 1100 bytes make the TAGS chunk larger than a mebibyte; tag 1000 is "S".
    std::vector<std::string> tags(1000, std::string(1100, 'p'));
    tags.push_back("S");
    LwoBuilder b;
    // The unnamed 1.5 MiB chunk is passed over, and the layer after it still loads.
    b.Tags(tags).Chunk("BIG ", std::string(1536 * 1024, 'x')).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}});
    b.Ptag({{0, 1000}}).Surf("S", {}, std::string(1100000, 's'));
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    EXPECT_EQ(r->store.TagCount, 1001);
    EXPECT_EQ(r->store.PolySurface[1], 1);
}

// Tags and discontinuous UVs that follow a polygon chunk of a kind that is not stored name no polygon.
TEST(LwoReader, TagsAfterSkippedPolygonsAreIgnored) {
    std::vector<LwoTag> curveTags;
    // 1200 tags for curve polygons, more than the polygon table holds; they must be passed over
    // rather than range-checked.
    for (uint32_t i = 0; i < 1200; ++i)
        curveTags.push_back({i, 0});
    LwoBuilder b;
    b.Tags({"S", "C"}).Layr().Pnts(kSquare).Pols({{{0, 1, 2}}}).Ptag({{0, 0}});
    b.Pols({{{0, 1}}}, "CURV").Ptag(curveTags).VmadTxuv({{0, 0, 1, 1}}).Surf("S").Surf("C");
    auto r = LoadModel(b.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const auto& l = r->log.lines;
    // A PTAG after a skipped POLS is logged by its tag kind as skipped, and the VMAD after it is
    // skipped too, so no VMAD is counted.
    EXPECT_NE(std::find(l.begin(), l.end(), "SURF PTAG skipped"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "TXUV vertex map displacement skipped"), l.end());
    EXPECT_EQ(r->store.PolySurface[1], 1);
    EXPECT_EQ(r->store.VmadPerLayer[0], 0);
}

TEST(LwoReader, EveryLoadStartsFromAnEmptyStore) {
    auto r = LoadModel(SmallModel().Clip(2, "c.tga").Surf("T", {2}).Bytes());
    ASSERT_TRUE(r->loaded);
    LwoBuilder other;
    other.Tags({"X"})
        .Layr()
        .Pnts({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}})
        .Pols({{{0, 1, 2}}})
        .Ptag({{0, 0}})
        .Surf("X");
    // Reuses the same result object; every table must reflect only the second file.
    LoadModelInto(*r, other.Bytes());
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.PointsPerLayer[0], 3);
    EXPECT_EQ(s.Points.Length(), 4u);
    EXPECT_EQ(s.QuadCount, 0);
    EXPECT_EQ(s.SurfaceCount, 1);
    // Clip 2 and surface T's texture came from the first load and must be cleared.
    EXPECT_EQ(s.ClipName[2], "");
    EXPECT_EQ(s.SurfTex[2][1], "");
    EXPECT_EQ(s.TxuvPerLayer[0], 0);
    EXPECT_EQ(s.LayerIndex, 1);
}

TEST(SurfaceDefaults, SetForEveryLoadedSurface) {
    auto r = LoadModel(SmallModel().Surf("Second").Bytes());
    ModelStore& s = r->store;
    // Values planted in surface 1 must be overwritten by the defaults.
    s.SurfProc[1][3] = 7;
    s.SurfProps[1][5] = 9;
    // Called on the store after the load, to set defaults for each loaded surface.
    SetSurfaceDefaults(s);
    for (int surf : {1, 2}) {
        EXPECT_EQ(s.SurfProps[surf][4], 32);
        EXPECT_EQ(s.SurfProps[surf][5], 0);
        // Only indices 0/6, 8/14 and 16/22 of the 24 procedural slots get non-zero defaults; the
        // rest are set to zero.
        for (int j = 0; j <= 23; ++j) {
            double expected = 0;
            if (j == 0 || j == 6) expected = 0.0030517578125;
            if (j == 8 || j == 14) expected = 0.146484375;
            if (j == 16 || j == 22) expected = 0.00244140625;
            EXPECT_EQ(s.SurfProc[surf][j], expected) << j;
        }
    }
    // Only two surfaces were loaded, so surface 3 keeps its zero.
    EXPECT_EQ(s.SurfProps[3][4], 0);
}

} // namespace
