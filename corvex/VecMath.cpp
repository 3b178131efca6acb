/*
 * Implements the vector helpers, each of which widens its single-precision operands to double,
 * computes, and rounds only the stored result back to single. SquaredLength is the shared core of
 * VecLength and VecNormalize, and MakeFrame builds its rows through VecNormalize.
 */
#include "VecMath.h"

#include <cmath>

namespace corvex {

namespace {
double SquaredLength(const Vec3& v) {
    return double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
}
} // namespace

double VecLength(const Vec3& v) {
    return std::sqrt(SquaredLength(v));
}

Vec3& VecNormalize(Vec3& dst, const Vec3& v) {
    const double s = SquaredLength(v);
    // Example: v = (0.0005, 0, 0) has a squared length of 2.5e-7, below NoDirection, so the result
    // is the zero vector.
    if (s > NoDirection) {
        const float r = float(1.0 / std::sqrt(s));
        dst = {float(double(v.x) * r), float(double(v.y) * r), float(double(v.z) * r)};
    } else {
        dst = {0, 0, 0};
    }
    return dst;
}

Vec3& VecAdd(Vec3& dst, const Vec3& a, const Vec3& b) {
    dst = {float(double(a.x) + b.x), float(double(a.y) + b.y), float(double(a.z) + b.z)};
    return dst;
}

Vec3& VecSub(Vec3& dst, const Vec3& a, const Vec3& b) {
    dst = {float(double(a.x) - b.x), float(double(a.y) - b.y), float(double(a.z) - b.z)};
    return dst;
}

Vec3& VecScale(Vec3& dst, float s, const Vec3& v) {
    dst = {float(double(s) * v.x), float(double(s) * v.y), float(double(s) * v.z)};
    return dst;
}

Vec3& MatMulVec(Vec3& dst, const Vec3& v, const Mat3& m) {
    auto dot = [&v](const Vec3& row) {
        return float(double(row.x) * v.x + double(row.y) * v.y + double(row.z) * v.z);
    };
    // The whole braced list is evaluated before the assignment, so dst may be v itself.
    dst = {dot(m.Right), dot(m.Up), dot(m.Forward)};
    return dst;
}

Mat3& MakeFrame(Mat3& dst, const Vec3& d) {
    // Right = up x d and Up = d x Right, with Right not yet normalised.
    const Vec3 right{d.z, 0.0f, -d.x};
    const Vec3 up{float(-(double(d.x) * d.y)), float(double(d.x) * d.x + double(d.z) * d.z),
                  float(-(double(d.y) * d.z))};
    Mat3 frame;
    VecNormalize(frame.Right, right);
    VecNormalize(frame.Up, up);
    VecNormalize(frame.Forward, d);
    // The rows are built in a local and copied at the end, so d may be one of dst's own rows.
    dst = frame;
    return dst;
}

Mat3& TransposeMatrix(Mat3& dst, const Mat3& src) {
    dst.Right = {src.Right.x, src.Up.x, src.Forward.x};
    dst.Up = {src.Right.y, src.Up.y, src.Forward.y};
    dst.Forward = {src.Right.z, src.Up.z, src.Forward.z};
    return dst;
}

} // namespace corvex
