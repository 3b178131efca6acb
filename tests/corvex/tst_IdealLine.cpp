#include "IdealLine.h"
#include "TestRoutes.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using namespace corvex;
using namespace corvex_test;

namespace {

// The points of a route as the loader makes them.
std::vector<TrackPoint> PointsOf(const Route& route) {
    std::vector<TrackPoint> points(route.records.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const trk::TrkRecord& r = route.records[i];
        points[i].CentrePoint = points[i].IdealPoint = {r.CentrePoint[0], r.CentrePoint[1], r.CentrePoint[2]};
        points[i].MinOffset = float(r.MinOffset * double(trk::LimitReadScale));
        points[i].MaxOffset = float(r.MaxOffset * double(trk::LimitReadScale));
    }
    return points;
}

TrackPoint Single(float minOffset, float maxOffset) {
    TrackPoint p;
    p.MinOffset = minOffset;
    p.MaxOffset = maxOffset;
    return p;
}

// Bitwise equality of every field the optimiser and the measuring pass produce.
void ExpectSameBits(const std::vector<TrackPoint>& a, const std::vector<TrackPoint>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size());
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TrackPoint& p = a[i];
        const TrackPoint& q = b[i];
        const float pf[] = {p.Offset,       p.Spill,        p.ScaledRadius, p.IdealDistance,
                            p.IdealPoint.x, p.IdealPoint.y, p.IdealPoint.z};
        const float qf[] = {q.Offset,       q.Spill,        q.ScaledRadius, q.IdealDistance,
                            q.IdealPoint.x, q.IdealPoint.y, q.IdealPoint.z};
        for (std::size_t k = 0; k < std::size(pf); ++k)
            ASSERT_EQ(bits(pf[k]), bits(qf[k])) << what << ": point " << i << " field " << k;
    }
}

TEST(PrepareTrack, FramesDistancesRadiiAndLimits) {
    // A bend towards Right on a circle of radius 30 through (0, 0, 0), centre (30, 0, 0).
    const float s = float(30 * std::sqrt(3.0) / 2);
    Route route;
    route.records = {RoutePoint(15, 0, -s), RoutePoint(0, 0, 0, -800, 800), RoutePoint(15, 0, s, -800, 100)};
    auto points = PointsOf(route);
    points[1].Offset = 5;
    points[1].Spill = 5;
    PrepareTrack(points.data(), 3, false);
    const TrackPoint& p = points[1];
    EXPECT_NEAR(p.CentreScaledRadius, 3.0f, 1e-5);
    EXPECT_EQ(p.ScaledRadius, p.CentreScaledRadius);
    EXPECT_NEAR(p.MaxOffset, 19.998f, 1e-4);            // two thirds of the radius, narrower than the route
    EXPECT_EQ(p.MinOffset, float(-800 * double(0.1f))); // the outer limit stays
    EXPECT_FLOAT_EQ(p.Frame.Forward.z, 1.0f);
    EXPECT_FLOAT_EQ(p.Frame.Right.x, 1.0f);
    EXPECT_EQ(p.Offset, 0.0f);
    EXPECT_EQ(p.Spill, 0.0f);
    EXPECT_EQ(p.IdealPoint.x, 0.0f);
    EXPECT_EQ(p.CentreDistance, 30.0f);
    EXPECT_EQ(p.IdealDistance, 30.0f);
    EXPECT_EQ(points[0].CentreDistance, 0.0f);
    EXPECT_EQ(points[2].CentreDistance, 60.0f);
    // A limit narrower than two thirds of the radius is never widened.
    EXPECT_EQ(points[2].MaxOffset, float(100 * double(0.1f)));
}

TEST(OptimiseIdealLine, StraightRouteStaysOnTheCentre) {
    for (bool plain : {true, false}) {
        auto points = PointsOf(Straight(50));
        PrepareTrack(points.data(), 50, false);
        const int blocks = plain ? OptimiseIdealLinePlain(points.data(), 50, false)
                                 : OptimiseIdealLine(points.data(), 50, false, 2);
        EXPECT_EQ(blocks, 1);
        for (const TrackPoint& p : points) {
            EXPECT_EQ(p.Offset, 0.0f);
            EXPECT_EQ(p.ScaledRadius, 0.0f);
        }
    }
}

TEST(OptimiseIdealLine, SinglePoint) {
    struct Case {
        bool closed;
        float minOffset, maxOffset, offset;
        int blocks;
    } cases[] = {
        {false, -5, 5, 0, 1},
        {true, -5, 5, 0, 1},
        {false, 2, 5, 2, 2}, // 0 lies below the limits: held at the lower one
        {false, -5, -2, -2, 2},
        // Limits the wrong way round: a pass below MinOffset ends at MinOffset, any other at MaxOffset, so
        // the point swings between the two and the 128th pass ends at the other one than the first.
        {false, 3, 1, 1, 2},
        {false, -1, -3, -1, 2},
    };
    for (const Case& c : cases) {
        for (bool plain : {true, false}) {
            TrackPoint p = Single(c.minOffset, c.maxOffset);
            PrepareTrack(&p, 1, c.closed);
            EXPECT_EQ(plain ? OptimiseIdealLinePlain(&p, 1, c.closed) : OptimiseIdealLine(&p, 1, c.closed),
                      c.blocks);
            EXPECT_EQ(p.Offset, c.offset) << c.minOffset << " " << c.maxOffset;
            EXPECT_EQ(p.ScaledRadius, 0.0f);
        }
    }
}

TEST(OptimiseIdealLine, BendPullsTheLineInside) {
    auto points = PointsOf(BendyLoop(60, 300));
    PrepareTrack(points.data(), 60, true);
    OptimiseIdealLine(points.data(), 60, true);
    int inside = 0;
    for (const TrackPoint& p : points) {
        EXPECT_GE(p.Offset, p.MinOffset);
        EXPECT_LE(p.Offset, p.MaxOffset);
        if (p.CentreScaledRadius != 0 && (p.Offset > 0) == (p.CentreScaledRadius > 0)) ++inside;
    }
    EXPECT_GT(inside, 40);
}

// The fast optimiser gives the plain one's bits, whatever the number of threads and passes per round, also
// with more threads than have points enough to share (down to one point a thread). Long routes run two blocks
// only, which is enough to bring every point off the centre line.
TEST(OptimiseIdealLine, FastEqualsPlain) {
    Route twoPoints;
    twoPoints.closed = true;
    twoPoints.records = {RoutePoint(0, 0, 0, -50, 70), RoutePoint(40, 5, 30, 20, 10)};
    struct Case {
        const char* what;
        Route route;
        int maxBlocks, blocks;
        std::vector<int> threads;
    } cases[] = {
        {"loop", BendyLoop(60, 300), MaxBlocks, 32, {1, 2, 3, 5, 16}},
        {"narrow loop", BendyLoop(30, 20), MaxBlocks, 2, {1, 2, 3, 5, 30}}, // held at the limits
        {"open", Opened(BendyLoop(40, 60)), MaxBlocks, 2, {1, 2, 3, 5, 13, 40}},
        {"unsettled loop", BendyLoop(5, 300), MaxBlocks, MaxBlocks, {1, 2}}, // stops at the block limit
        {"two points", twoPoints, MaxBlocks, 2, {1, 2}},
        {"long loop", BendyLoop(1100, 300), 2, 2, {1, 2, 3, 5, 8, 64}},
        {"long open", Opened(BendyLoop(700, 300)), 2, 2, {1, 2, 3, 8, 50}},
    };
    for (const Case& c : cases) {
        const int n = int(c.route.records.size());
        auto plain = PointsOf(c.route);
        PrepareTrack(plain.data(), n, c.route.closed);
        const int blocks = OptimiseIdealLinePlain(plain.data(), n, c.route.closed, c.maxBlocks);
        EXPECT_EQ(blocks, c.blocks) << c.what;
        MeasureIdealLine(plain.data(), n, c.route.closed);
        for (int threads : c.threads) {
            auto fast = PointsOf(c.route);
            PrepareTrack(fast.data(), n, c.route.closed);
            EXPECT_EQ(OptimiseIdealLine(fast.data(), n, c.route.closed, threads, c.maxBlocks), blocks)
                << c.what;
            MeasureIdealLine(fast.data(), n, c.route.closed);
            ExpectSameBits(plain, fast, c.what);
        }
    }
}

// Threads that share one processor hand the work to a single thread once they have run long enough to
// tell (a tenth of a second); the bits stay those of one thread (which the test above ties to the plain
// rules).
TEST(OptimiseIdealLine, ThreadsSharingOneProcessor) {
    const int n = 2000, blocks = 150; // a loop that does not settle that soon
    auto alone = PointsOf(BendyLoop(n));
    PrepareTrack(alone.data(), n, true);
    auto shared = alone;
    ASSERT_EQ(OptimiseIdealLine(alone.data(), n, true, 1, blocks), blocks);
    int run = 0;
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        sched_setaffinity(0, sizeof set, &set); // the workers take it on
        run = OptimiseIdealLine(shared.data(), n, true, 4, blocks);
    }).join();
    EXPECT_EQ(run, blocks);
    ExpectSameBits(alone, shared, "one processor");
}

TEST(MeasureIdealLine, DistancesAlongTheLine) {
    // A square of side 10 with the line 1 unit inside on two points.
    for (bool closed : {false, true}) {
        std::vector<TrackPoint> points(4);
        const Vec3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 13}};
        for (int i = 0; i < 4; ++i)
            points[std::size_t(i)].IdealPoint = corners[i];
        MeasureIdealLine(points.data(), 4, closed);
        EXPECT_EQ(points[0].IdealDistance, 0.0f);
        EXPECT_EQ(points[1].IdealDistance, 10.0f);
        EXPECT_EQ(points[2].IdealDistance, 20.0f);
        EXPECT_FLOAT_EQ(points[3].IdealDistance,
                        float(20 + std::sqrt(109.0))); // the closing side is not stored
    }
}

} // namespace
