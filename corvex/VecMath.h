#pragma once
// Vectors and 3 x 3 matrices of singles, the frame of a driving direction. Every stored result is a single;
// the arithmetic in between runs in double precision, so results do not depend on the compiler's choice of
// instructions. Model units, y up.
namespace corvex {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Row by row. As a frame the rows are Right (horizontal, perpendicular to the driving direction), Up and
// Forward (the unit driving direction); a row is the zero vector where its direction is undefined.
struct Mat3 {
    Vec3 Right, Up, Forward;
};

// Single-precision constants of the ideal-line rules, as stored.
constexpr double NoDirection = double(1e-6f);    // squared length at or below which a vector has no direction
constexpr double StraightLimit = double(0.001f); // lateral distance within which a neighbour lies straight on

double VecLength(const Vec3& v);
// v / |v|, or the zero vector when |v|^2 <= 1e-6. The reciprocal length is rounded to a single first.
// dst may be v itself.
Vec3& VecNormalize(Vec3& dst, const Vec3& v);
Vec3& VecAdd(Vec3& dst, const Vec3& a, const Vec3& b);
Vec3& VecSub(Vec3& dst, const Vec3& a, const Vec3& b);
Vec3& VecScale(Vec3& dst, float s, const Vec3& v);
// (row 0 . v, row 1 . v, row 2 . v): for a frame, v's components along Right, Up and Forward.
Vec3& MatMulVec(Vec3& dst, const Vec3& v, const Mat3& m);
// The frame of direction d with world up (0, 1, 0): no roll, Right always horizontal. A vertical or zero d
// gives zero Right and Up rows.
Mat3& MakeFrame(Mat3& dst, const Vec3& d);
// dst(r, c) = src(c, r). dst must not be src.
Mat3& TransposeMatrix(Mat3& dst, const Mat3& src);

} // namespace corvex
