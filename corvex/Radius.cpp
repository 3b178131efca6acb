/*
 * Computes a point's signed radius by moving both neighbours into a local frame and summing their
 * half-radius terms. The centre line uses the point's stored frame; the ideal line builds its own.
 */
#include "Radius.h"

namespace corvex {

namespace {
// Sum of the radius terms of both neighbours, measured on the line the member names.
double RadiusInFrame(const Mat3& frame, const TrackPoint* points, Vec3 TrackPoint::*line, int prev, int c,
                     int next) {
    double r = 0.0;
    for (int n : {prev, next}) {
        Vec3 v, local;
        MatMulVec(local, VecSub(v, points[n].*line, points[c].*line), frame);
        // Neighbours straight ahead or behind are skipped, so the division by x never meets a
        // near-zero x. A route end whose neighbour is the point itself has x of 0 and adds
        // nothing.
        if (OffAxis(local.x)) r = r + RadiusTerm(local.x, local.z);
    }
    return r;
}
} // namespace

double CentreRadius(const TrackPoint* points, int prev, int c, int next) {
    return RadiusInFrame(points[c].Frame, points, &TrackPoint::CentrePoint, prev, c, next);
}

double IdealRadius(const TrackPoint* points, int prev, int c, int next) {
    Vec3 a, b, d;
    VecNormalize(a, VecSub(a, points[next].IdealPoint, points[c].IdealPoint));
    VecNormalize(b, VecSub(b, points[c].IdealPoint, points[prev].IdealPoint));
    Mat3 frame;
    // The frame is built from the sum of two unit directions, so the incoming and outgoing legs
    // weigh equally whatever their lengths.
    MakeFrame(frame, VecAdd(d, a, b));
    return RadiusInFrame(frame, points, &TrackPoint::IdealPoint, prev, c, next);
}

} // namespace corvex
