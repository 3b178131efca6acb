#include "Radius.h"
#include "VecMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvex;

namespace {

void ExpectVec(const Vec3& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(VecMath, Normalize) {
    struct Case {
        Vec3 v;
        Vec3 expected;
    } cases[] = {
        {{0.0009f, 0, 0}, {0, 0, 0}}, // shorter than 0.001: no direction
        {{0.002f, 0, 0}, {1, 0, 0}},  {{0, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, -5, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Vec3 v = c.v;
        VecNormalize(v, v); // in place
        ExpectVec(v, c.expected.x, c.expected.y, c.expected.z);
    }
    // The reciprocal length is rounded to a single before it scales: 1/3 as a single times 1 is not 1/3 as a
    // double rounded once, but the single of (1/3 rounded to a single).
    Vec3 v{1, 1, 1}, n;
    VecNormalize(n, v);
    const float r = float(1.0 / std::sqrt(3.0));
    ExpectVec(n, r, r, r);
}

TEST(VecMath, Arithmetic) {
    Vec3 d;
    ExpectVec(VecAdd(d, {1, 2, 3}, {0.5f, -2, 1e-8f}), 1.5f, 0, 3);
    ExpectVec(VecSub(d, {1, 2, 3}, {0.5f, -2, 3}), 0.5f, 4, 0);
    ExpectVec(VecScale(d, 2, {1, -2, 0.25f}), 2, -4, 0.5f);
    EXPECT_EQ(VecLength({3, 4, 12}), 13.0);
    const Mat3 m{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    ExpectVec(MatMulVec(d, {1, 0, -1}, m), -2, -2, -2);
    Mat3 t;
    TransposeMatrix(t, m);
    ExpectVec(t.Right, 1, 4, 7);
    ExpectVec(t.Up, 2, 5, 8);
    ExpectVec(t.Forward, 3, 6, 9);
}

TEST(VecMath, MakeFrame) {
    struct Case {
        Vec3 d;
        Vec3 right, up, forward;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, // vertical: no right, no up
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, -2}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Mat3 f;
        MakeFrame(f, c.d);
        ExpectVec(f.Right, c.right.x, c.right.y, c.right.z);
        ExpectVec(f.Up, c.up.x, c.up.y, c.up.z);
        ExpectVec(f.Forward, c.forward.x, c.forward.y, c.forward.z);
    }
    // A climbing direction: Right stays horizontal, Up leans back.
    Mat3 f;
    MakeFrame(f, {0, 1, 1});
    const float h = float(1.0 / std::sqrt(2.0));
    ExpectVec(f.Right, 1, 0, 0);
    ExpectVec(f.Up, 0, h, -h);
    ExpectVec(f.Forward, 0, h, h);
}

TrackPoint At(float x, float y, float z) {
    TrackPoint p;
    p.CentrePoint = p.IdealPoint = {x, y, z};
    return p;
}

TEST(VecMath, Radii) {
    // The circle of radius 505 through the three points, its centre towards -Right.
    TrackPoint bend[] = {At(-10, 0, -100), At(0, 0, 0), At(-10, 0, 100)};
    MakeFrame(bend[1].Frame, {0, 0, 1});
    EXPECT_EQ(CentreRadius(bend, 0, 1, 2), -505.0);
    EXPECT_EQ(IdealRadius(bend, 0, 1, 2), -505.0);
    // Mirrored: towards +Right.
    TrackPoint mirrored[] = {At(10, 0, -100), At(0, 0, 0), At(10, 0, 100)};
    MakeFrame(mirrored[1].Frame, {0, 0, 1});
    EXPECT_EQ(CentreRadius(mirrored, 0, 1, 2), 505.0);

    TrackPoint line[] = {At(0, 0, 0), At(1, 2, 3), At(2, 4, 6)};
    MakeFrame(line[1].Frame, {1, 2, 3});
    EXPECT_EQ(CentreRadius(line, 0, 1, 2), 0.0);
    EXPECT_EQ(IdealRadius(line, 0, 1, 2), 0.0);

    // The first point of an open route is its own previous neighbour: only the next one counts, half its
    // circle's radius (100^2 + 10^2) / (2 * -10) = -505.
    TrackPoint open[] = {At(0, 0, 0), At(-10, 0, 100)};
    MakeFrame(open[0].Frame, {0, 0, 1});
    EXPECT_EQ(CentreRadius(open, 0, 0, 1), -252.5);
    // A neighbour within 0.001 of the forward axis is straight ahead.
    TrackPoint nearly[] = {At(0.0009f, 0, -100), At(0, 0, 0), At(0.0009f, 0, 100)};
    MakeFrame(nearly[1].Frame, {0, 0, 1});
    EXPECT_EQ(CentreRadius(nearly, 0, 1, 2), 0.0);
}

} // namespace
