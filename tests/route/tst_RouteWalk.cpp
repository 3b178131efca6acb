#include "common/Errors.h"
#include "route/RouteWalk.h"
#include "support/LwoBuilder.h"
#include "support/RouteStrips.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vastrel;
using namespace testing_support;
using route_strips::Loaded;
using route_strips::Strip;

namespace {

std::vector<std::pair<int, int>> Edges(const RouteWalkTables& walk, int count) {
    std::vector<std::pair<int, int>> edges;
    for (int n = 1; n <= count; ++n)
        edges.emplace_back(walk.RouteEdges[n].A, walk.RouteEdges[n].B);
    return edges;
}

bool SameColour(const DrawColour& a, const DrawColour& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// The lines of the overlay that start at (x, z) in the given colour, as their end points.
std::vector<std::pair<float, float>> LinesFrom(const DrawRecording& overlay, float x, float z,
                                               const DrawColour& colour) {
    std::vector<std::pair<float, float>> ends;
    for (const DrawPrimitive& p : overlay.Primitives) {
        if (p.Mode != DrawMode::Lines) continue;
        for (std::size_t i = 0; i + 1 < p.Vertices.size(); i += 2)
            if (p.Vertices[i].X == x && p.Vertices[i].Z == z && SameColour(p.Vertices[i].Colour, colour))
                ends.emplace_back(p.Vertices[i + 1].X, p.Vertices[i + 1].Z);
    }
    return ends;
}

const DrawColour kCyan{0, 1, 1, 1};
const DrawColour kYellow{1, 1, 0, 1};
const DrawColour kRedLine{0.75f, 0, 0, 1};
const DrawColour kWhite{1, 1, 1, 1};

TEST(RouteWalk, StraightStripGivesMidpointsEqualWidthsAndDistances) {
    RouteModel route = Loaded(Strip(3));
    RouteWalkTables walk;
    ComputeRoute(route, walk, 0, false);
    EXPECT_EQ((std::vector<int>{walk.RouteCorners[1], walk.RouteCorners[2], walk.RouteCorners[3],
                                walk.RouteCorners[4]}),
              (std::vector<int>{1, 2, 7, 8}));
    EXPECT_EQ(Edges(walk, 4), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(route.RouteCentre[n].X, 20.0);
        EXPECT_EQ(route.RouteCentre[n].Z, 10.0 * (n - 1));
        EXPECT_EQ(walk.RouteSegments[n].Distance, 10.0 * (n - 1));
        if (n > 1) {
            EXPECT_EQ(walk.RouteSegments[n].LengthA, 10.0);
            EXPECT_EQ(walk.RouteSegments[n].LengthMid, 10.0);
            EXPECT_EQ(walk.RouteWidths[n].HalfWidthA, 20);
            EXPECT_EQ(walk.RouteWidths[n].HalfWidthB, 20);
        }
    }
    EXPECT_EQ(walk.RouteSegments[1].LengthA, 0.0);
}

TEST(RouteWalk, StartEdgesOfTwoQuads) {
    // Quad 1 is (1, 2, 4, 3) and quad 2 is (3, 4, 6, 5); the corners are 1, 2, 5 and 6.
    const RouteModel model = Loaded(Strip(2));
    // Quad 2 listed the other way round, (3, 5, 6, 4), must walk the same.
    LwoBuilder reversed;
    reversed.Pnts({{0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {4, 0, 1}, {0, 0, 2}, {4, 0, 2}})
        .Pols({{{0, 1, 3, 2}}, {{2, 4, 5, 3}}});
    const RouteModel reversedModel = Loaded(reversed);
    using E = std::vector<std::pair<int, int>>;
    const E expected[] = {{{1, 2}, {3, 4}, {5, 6}},
                          {{2, 1}, {4, 3}, {6, 5}},
                          {{5, 6}, {3, 4}, {1, 2}},
                          {{6, 5}, {4, 3}, {2, 1}}};
    for (int item = 0; item < 4; ++item) {
        for (const RouteModel* m : {&model, &reversedModel}) {
            SCOPED_TRACE(item);
            RouteModel route = *m;
            RouteWalkTables walk;
            ComputeRoute(route, walk, item, false);
            EXPECT_EQ(Edges(walk, 3), expected[item]);
        }
    }
}

TEST(RouteWalk, SingleQuadTakesTheLastOtherCornerAsB) {
    LwoBuilder b;
    b.Pnts({{0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {4, 0, 1}}).Pols({{{0, 1, 3, 2}}});
    RouteModel route = Loaded(b);
    RouteWalkTables walk;
    ComputeRoute(route, walk, 1, false); // corner 2; the quad's other vertices in slot order: 1, 4, 3
    EXPECT_EQ(walk.RouteEdges[1].A, 2);
    EXPECT_EQ(walk.RouteEdges[1].B, 3); // a diagonal, not a side
}

TEST(RouteWalk, OverlayShowsStartPointsBordersCentresAndWidthVectors) {
    RouteModel route = Loaded(Strip(2));
    RouteWalkTables walk;
    const DrawRecording overlay = ComputeRoute(route, walk, 0, false);
    ASSERT_FALSE(overlay.Primitives.empty());
    const DrawPrimitive& start = overlay.Primitives.front();
    EXPECT_EQ(start.Mode, DrawMode::Points);
    EXPECT_EQ(start.PointSize, 3.0f);
    ASSERT_EQ(start.Vertices.size(), 2u);
    EXPECT_TRUE(SameColour(start.Vertices[0].Colour, {1, 1, 0.25f, 1}));
    EXPECT_EQ(overlay.Primitives[1].PointSize, 2.0f);

    // Travelling +z with border A on the left (x = 0): yellow points right (+x), cyan left, both 20 long.
    EXPECT_EQ(LinesFrom(overlay, 20, 10, kYellow), (std::vector<std::pair<float, float>>{{40, 10}}));
    EXPECT_EQ(LinesFrom(overlay, 20, 10, kCyan), (std::vector<std::pair<float, float>>{{0, 10}}));
    EXPECT_EQ(LinesFrom(overlay, 0, 0, kRedLine), (std::vector<std::pair<float, float>>{{0, 10}}));
    // Point 1 has no white centre point and no width vectors when the route is open.
    EXPECT_TRUE(LinesFrom(overlay, 20, 0, kYellow).empty());
    int whitePoints = 0;
    for (const DrawPrimitive& p : overlay.Primitives)
        for (const DrawVertex& v : p.Vertices)
            if (p.Mode == DrawMode::Points && SameColour(v.Colour, kWhite)) {
                ++whitePoints;
                EXPECT_NE(v.Z, 0.0f);
            }
    EXPECT_EQ(whitePoints, 2);
}

TEST(RouteWalk, LoopClosesFromEdgeOneToEdgeN) {
    RouteModel route = Loaded(Strip(3, 6));
    RouteWalkTables walk;
    walk.RouteWidths[1] = {7, 7};
    const DrawRecording open = ComputeRoute(route, walk, 0, false);
    // Point 1's widths hold for an open route too (the first TRK record's limits), without their vectors.
    EXPECT_EQ(walk.RouteWidths[1].HalfWidthA, 30);
    EXPECT_EQ(walk.RouteWidths[1].HalfWidthB, 30);
    EXPECT_TRUE(LinesFrom(open, 30, 0, kYellow).empty());
    EXPECT_TRUE(LinesFrom(open, 0, 0, kRedLine) == (std::vector<std::pair<float, float>>{{0, 10}}));

    const DrawRecording closed = ComputeRoute(route, walk, 0, true);
    EXPECT_EQ(walk.RouteWidths[1].HalfWidthA, 30);
    // Border A from point 1 to edge N = 3 (z = 20), not to the last edge.
    EXPECT_EQ(LinesFrom(closed, 0, 0, kRedLine), (std::vector<std::pair<float, float>>{{0, 10}, {0, 20}}));
    // The closing direction runs from C_N back to C_1 (-z): yellow points to -x.
    EXPECT_EQ(LinesFrom(closed, 30, 0, kYellow), (std::vector<std::pair<float, float>>{{0, 0}}));
    // Everything else is the same either way.
    EXPECT_EQ(walk.RouteSegments[4].Distance, 30.0);
    EXPECT_EQ(walk.RouteWidths[4].HalfWidthB, 30);
}

TEST(RouteWalk, Failures) {
    struct Case {
        const char* name;
        LwoBuilder model;
    };
    LwoBuilder fiveCorners = Strip(2);
    fiveCorners
        .Pnts({{0, 0, 0},
               {4, 0, 0},
               {0, 0, 1},
               {4, 0, 1},
               {0, 0, 2},
               {4, 0, 2},
               {9, 0, 9},
               {9, 0, 8},
               {8, 0, 8}})
        .Pols({{{0, 1, 3, 2}}, {{2, 3, 5, 4}}, {{6, 7, 8}}});
    const Case cases[] = {
        {"a fifth corner", fiveCorners},
        {"half width above 65,535", Strip(2, 13107.2f)},
        {"edge 8,193", Strip(8192, 4, 0.01f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteModel route = Loaded(c.model);
        RouteWalkTables walk;
        EXPECT_THROW(
            try { ComputeRoute(route, walk, 0, false); } catch (const VclError& e) {
                EXPECT_STREQ(e.what(), kRangeCheckError);
                throw;
            },
            VclError);
    }
    // The corners found before the fifth stay.
    RouteModel route = Loaded(fiveCorners);
    RouteWalkTables walk;
    EXPECT_THROW(ComputeRoute(route, walk, 0, false), VclError);
    EXPECT_EQ(walk.RouteCorners[4], 6);
}

TEST(RouteWalk, ARouteIsWholeOnlyAfterALoadAndAWalkThatEnd) {
    const std::string good = Strip(3).Bytes();
    const std::string longer = Strip(7).Bytes();
    const std::string cut = longer.substr(0, longer.size() - 3);
    const std::string tooWide = Strip(2, 13107.2f).Bytes();
    const auto walks = [](RouteModel& route, RouteWalkTables& walk) {
        try {
            ComputeRoute(route, walk, 0, false);
        } catch (const VclError&) {
        }
    };
    RouteModel route;
    RouteWalkTables walk;
    EXPECT_FALSE(RouteIsWhole(route, walk));
    LoadRouteModel(good, route);
    EXPECT_FALSE(RouteIsWhole(route, walk)); // loaded, not walked
    walks(route, walk);
    EXPECT_TRUE(RouteIsWhole(route, walk));

    // A load cut short leaves the new points beside polygons and walk tables of the old model; walking
    // them again does not make them one model.
    EXPECT_THROW(LoadRouteModel(cut, route), VclError);
    EXPECT_FALSE(RouteIsWhole(route, walk));
    walks(route, walk);
    EXPECT_FALSE(RouteIsWhole(route, walk));

    // A load that ends without a walk after it: the walk tables still hold the old model.
    LoadRouteModel(good, route);
    walks(route, walk);
    LoadRouteModel(good, route);
    EXPECT_FALSE(RouteIsWhole(route, walk));
    walks(route, walk);
    EXPECT_TRUE(RouteIsWhole(route, walk));

    // A walk that stops leaves tables of two walks until one ends.
    LoadRouteModel(tooWide, route);
    EXPECT_THROW(ComputeRoute(route, walk, 0, false), VclError);
    EXPECT_FALSE(RouteIsWhole(route, walk));
    LoadRouteModel(good, route);
    walks(route, walk);
    EXPECT_TRUE(RouteIsWhole(route, walk));
}

TEST(RouteWalk, HalfWidthRoundsToEven) {
    // Cross edges 5 units long give half widths of 2.5, rounded to 2.
    RouteModel route = Loaded(Strip(2, 0.5f));
    RouteWalkTables walk;
    ComputeRoute(route, walk, 0, false);
    EXPECT_EQ(walk.RouteWidths[2].HalfWidthA, 2);
}

TEST(RouteWalk, LengthCaption) {
    struct Case {
        double distance;
        char separator;
        const char* caption;
    };
    const Case cases[] = {
        {10000, '.', "Length 1 km"},        {12350, '.', "Length 1.24 km"}, {12250, '.', "Length 1.22 km"},
        {12350, ',', "Length 1,24 km"},     {70, '.', "Length 0.01 km"},    {49, '.', "Length 0 km"},
        {1234567, '.', "Length 123.46 km"},
    };
    RouteModel route;
    route.RoutePolyCount = 5;
    RouteWalkTables walk;
    for (const Case& c : cases) {
        walk.RouteSegments[5].Distance = c.distance;
        EXPECT_EQ(RouteLengthCaption(route, walk, c.separator), c.caption) << c.distance;
    }
}

TEST(RouteWalk, LongStraightStripsShowTheirLength) {
    // N quads 10 units apart: the distance to edge N is 10 (N - 1).
    const std::pair<int, const char*> cases[] = {{1001, "Length 1 km"}, {1236, "Length 1.24 km"}};
    for (const auto& [quads, caption] : cases) {
        RouteModel route = Loaded(Strip(quads));
        RouteWalkTables walk;
        ComputeRoute(route, walk, 0, false);
        EXPECT_EQ(RouteLengthCaption(route, walk, '.'), caption);
    }
}

} // namespace
