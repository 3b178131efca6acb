/*
 * Tests LoadRouteModel, which reads an LWO2 FORM of PNTS and POLS chunks into the 1-based tables
 * of a RouteModel, and RecordRouteModel, which draws the loaded model as a wireframe. Helpers
 * build files by hand: Form wraps chunks in a FORM header, Points lays out points along x, RawPols
 * writes POLS words exactly as given, and LoadError turns a thrown VclError into its message so
 * each case compares one string, empty on success. The cases cover table sizes, use counts, chunk
 * quirks, how a later load overwrites an earlier one, and which message each bad file stops with
 * while keeping what was read before it.
 */
#include "common/Errors.h"
#include "route/RouteModel.h"
#include "support/LwoBuilder.h"
#include "support/RouteStrips.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vastrel;
using namespace testing_support;
using testing_support::lwo::Chunk;
using testing_support::lwo::U2;
using testing_support::lwo::U4;

namespace {

// Row i of RoutePolys holds its vertex count in slot 0 and its 1-based point numbers in slots 1 to
// count; polygon numbers start at 1 as well.
std::vector<int> PolyVertices(const RouteModel& route, int i) {
    std::vector<int> v;
    for (int k = 1; k <= route.RoutePolys[i][0]; ++k)
        v.push_back(route.RoutePolys[i][k]);
    return v;
}

std::string Form(const std::string& chunks) {
    // The FORM size counts the four-byte LWO2 type as well as the chunks, so 24 bytes of chunks
    // give a declared size of 28.
    return "FORM" + U4(static_cast<uint32_t>(chunks.size() + 4)) + "LWO2" + chunks;
}

// Raw POLS data: the type, then for each polygon its count word and 2-byte indices.
std::string RawPols(const std::string& type, const std::vector<std::vector<uint16_t>>& polys) {
    // Each inner vector is written word for word, so its first element must be the count word,
    // which lets a case write a bad count on purpose.
    std::string data = type;
    for (const auto& p : polys)
        for (uint16_t w : p)
            data += U2(w);
    return Chunk("POLS", data);
}

std::string Points(int count) {
    std::string data;
    // Point i lies at (i, 0, 0) as three floats, twelve bytes each point, so the file's point 0
    // becomes route point 1 at the origin.
    for (int i = 0; i < count; ++i)
        data += lwo::F4(static_cast<float>(i)) + lwo::F4(0) + lwo::F4(0);
    return Chunk("PNTS", data);
}

// Returns the message of the VclError the load throws, or an empty string when it returns
// normally; the route keeps whatever the load stored before failing.
std::string LoadError(const std::string& bytes, RouteModel& route) {
    try {
        LoadRouteModel(bytes, route);
    } catch (const VclError& e) {
        return e.what();
    }
    return "";
}

TEST(RouteModel, StripOfThreeQuads) {
    LwoBuilder b = route_strips::Strip(3);
    RouteModel route = route_strips::Loaded(b);
    // Strip(3) has four cross edges of two points each, eight points; the point, centre and
    // polygon tables are each ten entries longer than their counts (8 + 10 = 18, 3 + 10 = 13).
    EXPECT_EQ(route.RoutePointCount, 8);
    EXPECT_EQ(route.RoutePolyCount, 3);
    EXPECT_EQ(route.RoutePoints.Length(), 18u);
    EXPECT_EQ(route.RouteCentre.Length(), 18u);
    EXPECT_EQ(route.RoutePolys.Length(), 13u);
    EXPECT_EQ(PolyVertices(route, 2), (std::vector<int>{3, 4, 6, 5}));
    // Points 1, 2, 7 and 8 belong to one quad and points 3 to 6 to two; slot 0 and spare slot 9
    // stay 0.
    const int expectedUse[] = {0, 1, 1, 2, 2, 2, 2, 1, 1, 0};
    for (int p = 0; p <= 9; ++p)
        EXPECT_EQ(route.RoutePointUse[p], expectedUse[p]) << p;
    EXPECT_EQ(route.RoutePointPolys[5][1], 2); // an inner border point lists its two quads in file order
    EXPECT_EQ(route.RoutePointPolys[5][2], 3);
    EXPECT_EQ(route.RoutePoints[4].X, 40.0);
    EXPECT_EQ(route.RoutePoints[4].Z, 10.0);

    // The wireframe: one grey outline per polygon through its points.
    const DrawRecording wire = RecordRouteModel(route);
    ASSERT_EQ(wire.Primitives.size(), 3u);
    // Primitive 1 is quad 2, (3, 4, 6, 5), so its vertex 2 is point 6 at x 40, z 20, drawn in
    // opaque grey with red 0.35.
    const DrawPrimitive& quad = wire.Primitives[1];
    EXPECT_EQ(quad.Mode, DrawMode::Polygon);
    ASSERT_EQ(quad.Vertices.size(), 4u);
    EXPECT_EQ(quad.Vertices[2].X, 40.0f);
    EXPECT_EQ(quad.Vertices[2].Z, 20.0f);
    EXPECT_EQ(quad.Vertices[2].Colour.R, 0.35f);
    EXPECT_EQ(quad.Vertices[2].Colour.A, 1.0f);
}

// File point 0 becomes route point 1; each coordinate is multiplied by ten where it stands, so y
// stays y and z keeps its sign.
TEST(RouteModel, PointsAreScaledByTenWithoutSwappingAxes) {
    LwoBuilder b;
    b.Pnts({{1.5f, 0, -2}, {0, 3, 0}});
    const RouteModel route = route_strips::Loaded(b);
    EXPECT_EQ(route.RoutePoints[1].X, 15.0);
    EXPECT_EQ(route.RoutePoints[1].Y, 0.0);
    EXPECT_EQ(route.RoutePoints[1].Z, -20.0);
    EXPECT_EQ(route.RoutePoints[2].Y, 30.0);
}

struct ChunkCase {
    const char* name;
    std::string bytes;
    int points;
    int polys;
    std::vector<int> lastPoly;
};

TEST(RouteModel, ChunkVariants) {
    // The Layr call starts a second layer after the one-quad strip; only that layer's three points
    // and triangle (2, 1, 0) are expected to remain, as polygon (3, 2, 1).
    LwoBuilder twoLayers = route_strips::Strip(1);
    twoLayers.Layr(1).Pnts({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}).Pols({{{2, 1, 0}}});
    // The count word 1028 sets bit 10 above a low value of 4, yet all 32 indices that follow
    // become vertices, cycling through points 1 to 3.
    std::vector<uint16_t> flagged = {static_cast<uint16_t>((1 << 10) | 4)};
    for (uint16_t i = 0; i < 32; ++i)
        flagged.push_back(static_cast<uint16_t>(i % 3));
    std::vector<int> flaggedVertices;
    for (int i = 0; i < 32; ++i)
        flaggedVertices.push_back(i % 3 + 1);

    // Points(2).substr(8) drops the chunk header of the two points, so the rebuilt PNTS chunk
    // holds 30 bytes; CURV polygons load like FACE ones; the odd TEXT chunk loads the same with or
    // without its pad byte.
    const ChunkCase cases[] = {
        // 12 points and 6 bytes more, read with the chunk and ignored.
        {"PNTS size not a multiple of 12",
         Form(Chunk("PNTS", Points(2).substr(8) + std::string(6, 'x')) + RawPols("FACE", {{3, 0, 1, 0}})),
         2,
         1,
         {1, 2, 1}},
        {"curves read as polygons",
         Form(Points(3) + RawPols("CURV", {{3, 0, 1, 2}, {2, 2, 0}})),
         3,
         2,
         {3, 1}},
        {"the last layer is the route", twoLayers.Bytes(), 3, 1, {3, 2, 1}},
        {"flag bits make a count above 32", Form(Points(3) + RawPols("FACE", {flagged})), 3, 1,
         flaggedVertices},
        {"odd chunk with its pad byte",
         Form(Chunk("TEXT", "abc") + Points(3) + RawPols("FACE", {{3, 0, 1, 2}})),
         3,
         1,
         {1, 2, 3}},
        {"odd chunk without a pad byte",
         Form(Chunk("TEXT", "abc", false) + Points(3) + RawPols("FACE", {{3, 0, 1, 2}})),
         3,
         1,
         {1, 2, 3}},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteModel route;
        ASSERT_EQ(LoadError(c.bytes, route), "");
        EXPECT_EQ(route.RoutePointCount, c.points);
        EXPECT_EQ(route.RoutePolyCount, c.polys);
        // Each case checks only its last polygon, found at index RoutePolyCount.
        EXPECT_EQ(PolyVertices(route, c.polys), c.lastPoly);
    }
}

// A file with PNTS only replaces the points and resets use counts but leaves the three quads of
// the earlier load, which still name points 5 to 8 beyond the four new ones.
TEST(RouteModel, NextLoadReplacesPointsAndKeepsPolygonsWithoutPols) {
    RouteModel route = route_strips::Loaded(route_strips::Strip(3));
    LwoBuilder pointsOnly;
    pointsOnly.Pnts({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    LoadRouteModel(pointsOnly.Bytes(), route);
    EXPECT_EQ(route.RoutePointCount, 4);
    EXPECT_EQ(route.RoutePointUse[1], 0); // use counts start again with the points
    EXPECT_EQ(route.RoutePolyCount, 3);
    EXPECT_EQ(PolyVertices(route, 3), (std::vector<int>{5, 6, 8, 7}));
}

TEST(RouteModel, EmptyPolsChunkHasNoPolygons) {
    using testing_support::lwo::S0;
    // Both files hold a triangle chunk and then a POLS of only its type word, once at the end of
    // the FORM and once followed by a TAGS chunk.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"last in the file", Form(Points(3) + RawPols("FACE", {{3, 0, 1, 2}}) + RawPols("FACE", {}))},
        {"before another chunk",
         Form(Points(3) + RawPols("FACE", {{3, 0, 1, 2}}) + RawPols("FACE", {}) + Chunk("TAGS", S0("Road")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouteModel route;
        ASSERT_EQ(LoadError(c.bytes, route), "");
        EXPECT_EQ(route.RoutePolyCount, 0); // it replaces the polygons before it
        for (int p = 1; p <= 4; ++p)        // and adds no uses to those of the polygons before it
            EXPECT_EQ(route.RoutePointUse[p], p <= 3 ? 1 : 0) << p;
    }
}

// bytes is a function so each file, some up to 2 MiB, is built only when its case runs.
struct FailureCase {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;
};

TEST(RouteModel, BadFilesEndTheLoadWithTheirMessage) {
    // Sizes with the top bit set fail as overflows; a FORM size of 26 over 24 bytes of chunks
    // reads past the end; chunks of 65,536 points or of 2 MiB fail the range check.
    const FailureCase cases[] = {
        {"FORM size with the top bit", [] { return "FORM" + U4(0x80000000u) + "LWO2" + Points(1); },
         kIntegerOverflow},
        {"chunk size with the top bit", [] { return Form("PNTS" + U4(0xFFFFFFF0u)); }, kIntegerOverflow},
        {"FORM size beyond the chunks", [] { return "FORM" + U4(4 + 8 + 12 + 2) + "LWO2" + Points(1); },
         kReadBeyondEof},
        {"65,536 points", [] { return Form(Chunk("PNTS", std::string(65536 * 12, '\0'))); },
         kRangeCheckError},
        {"PNTS beyond the 1 MiB buffer", [] { return Form(Chunk("PNTS", std::string(1 << 21, '\0'))); },
         kRangeCheckError},
        {"vertex count 0",
         [] {
             // Count word 0 is followed by 33 indices, all within the 40 points, and still fails.
             return Form(Points(40) + RawPols("FACE", {{0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                        11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                        23, 24, 25, 26, 27, 28, 29, 30, 31, 32}}));
         },
         kRangeCheckError},
        {"point number not below count + 10",
         [] {
             // File word 12 becomes point 13, which is not below 3 + 10.
             return Form(Points(3) + RawPols("FACE", {{3, 0, 1, 12}}));
         },
         kRangeCheckError},
        {"point of the spare entries",
         [] {
             // Word 11 becomes point 12, one of the ten spare entries, and loads without error.
             return Form(Points(3) + RawPols("FACE", {{3, 0, 1, 11}}));
         },
         ""},
        {"point used 33 times",
         [] {
             // Each polygon is count 1 and file point 0, so route point 1 gains one use per
             // polygon and fails on the 33rd.
             std::vector<std::vector<uint16_t>> polys(33, std::vector<uint16_t>{1, 0});
             return Form(Points(1) + RawPols("FACE", polys));
         },
         kRangeCheckError},
        {"65,536 polygons in one chunk",
         [] {
             // Polygon i uses point i / 32, so each of the 2,048 points is used exactly 32 times
             // and only the polygon count fails.
             std::vector<std::vector<uint16_t>> polys;
             for (int i = 0; i < 65536; ++i)
                 polys.push_back({1, static_cast<uint16_t>(i / 32)});
             return Form(Points(2048) + RawPols("FACE", polys));
         },
         kIntegerOverflow},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteModel route;
        EXPECT_EQ(LoadError(c.bytes(), route), c.message);
    }
}

TEST(RouteModel, EveryTruncationIsReadBeyondEndOfFile) {
    const std::string whole = route_strips::Strip(2).Bytes();
    // Every prefix, from the empty string to one byte short, must fail the same way, whether the
    // cut falls in a header, a size or chunk data.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        RouteModel route;
        ASSERT_EQ(LoadError(whole.substr(0, size), route), kReadBeyondEof) << size;
    }
}

TEST(RouteModel, FailureKeepsWhatWasRead) {
    RouteModel route;
    // The points are taken; the polygon naming a point beyond the table stops the load after its first
    // vertex was counted.
    EXPECT_EQ(LoadError(Form(Points(3) + RawPols("FACE", {{3, 0, 1, 200}})), route), kRangeCheckError);
    // The point count and polygon count are already stored, and points 1 and 2 keep the use they
    // got before point word 200 failed.
    EXPECT_EQ(route.RoutePointCount, 3);
    EXPECT_EQ(route.RoutePolyCount, 1);
    EXPECT_EQ(route.RoutePointUse[1], 1);
    EXPECT_EQ(route.RoutePointUse[2], 1);
}

} // namespace
