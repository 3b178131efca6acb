/*
 * Plain forms of the ideal-line passes. PrepareTrack sets frames, centre distances, radii and
 * tightened limits; OptimiseIdealLinePlain then moves the offsets pass by pass; MeasureIdealLine
 * sums distances along the result. Neighbours come from PrevPoint and NextPoint, so an open
 * route's end points serve as their own outer neighbours.
 */
#include "IdealLine.h"

#include "IdealLineRules.h"
#include "Radius.h"

#include <memory>
#include <new>

namespace corvex {

void PrepareTrack(TrackPoint* points, int n, bool closed) {
    float s = 0.0f;
    for (int c = 0; c < n; ++c) {
        const int prev = PrevPoint(c, n, closed);
        const int next = NextPoint(c, n, closed);
        TrackPoint& p = points[c];
        Vec3 a, b, d;
        VecNormalize(a, VecSub(a, points[next].CentrePoint, p.CentrePoint));
        VecNormalize(b, VecSub(b, p.CentrePoint, points[prev].CentrePoint));
        // The frame follows the sum of the unit directions into and out of the point, so it
        // bisects the bend.
        MakeFrame(p.Frame, VecAdd(d, a, b));

        p.CentreDistance = s;
        Vec3 segment;
        // The add runs in double, but the sum is kept as a single, so each step rounds as a
        // single-precision add would.
        s = float(double(s) + VecLength(VecSub(segment, points[next].CentrePoint, p.CentrePoint)));

        const float k = rules::ScaleRadius(CentreRadius(points, prev, c, next));
        p.CentreScaledRadius = k;
        const double twoThirds = rules::LimitShare * k;
        // Only tightens: a positive radius lowers MaxOffset to LimitShare times it, a negative one
        // raises MinOffset, and k of 0 leaves both.
        if (k > 0 && twoThirds < p.MaxOffset) p.MaxOffset = float(twoThirds);
        if (k < 0 && twoThirds > p.MinOffset) p.MinOffset = float(twoThirds);

        p.ScaledRadius = k;
        p.IdealPoint = p.CentrePoint;
        p.Offset = 0;
        p.Spill = 0;
        p.IdealDistance = p.CentreDistance;
    }
}

int OptimiseIdealLinePlain(TrackPoint* points, int n, bool closed, int maxBlocks) {
    struct Scratch {
        float BlockStartOffset, ProposedOffset, SmoothedSpill;
    };
    // Without this working memory it returns 0 before touching any point.
    std::unique_ptr<Scratch[]> scratch(new (std::nothrow) Scratch[std::size_t(n)]);
    if (!scratch) return 0;

    for (int block = 1;; ++block) {
        for (int c = 0; c < n; ++c)
            scratch[c].BlockStartOffset = points[c].Offset;
        for (int pass = 0; pass < PassesPerBlock; ++pass) {
            // Every proposal reads its neighbours as they were before this pass, since settling
            // waits for the next loop; the order of the points therefore cannot change the result.
            for (int c = 0; c < n; ++c) {
                const TrackPoint& prev = points[PrevPoint(c, n, closed)];
                const TrackPoint& next = points[NextPoint(c, n, closed)];
                const TrackPoint& p = points[c];
                const double t = rules::BendWeight(prev.ScaledRadius, 10.0) +
                                 rules::BendWeight(p.ScaledRadius, 40.0) +
                                 rules::BendWeight(next.ScaledRadius, 10.0);
                scratch[c].ProposedOffset = rules::ProposeOffset(p.Offset, t);
                scratch[c].SmoothedSpill = rules::SmoothSpill(prev.Spill, p.Spill, next.Spill);
            }
            for (int c = 0; c < n; ++c) {
                TrackPoint& p = points[c];
                rules::SettleOffset(scratch[c].ProposedOffset, scratch[c].SmoothedSpill, p.MinOffset,
                                    p.MaxOffset, p.Offset, p.Spill);
            }
            for (int c = 0; c < n; ++c) {
                TrackPoint& p = points[c];
                const Vec3& right = p.Frame.Right;
                p.IdealPoint = {rules::ShiftAlong(p.CentrePoint.x, p.Offset, right.x),
                                rules::ShiftAlong(p.CentrePoint.y, p.Offset, right.y),
                                rules::ShiftAlong(p.CentrePoint.z, p.Offset, right.z)};
            }
            // Radii come from the new ideal points and weight the next pass.
            for (int c = 0; c < n; ++c)
                points[c].ScaledRadius = rules::ScaleRadius(
                    IdealRadius(points, PrevPoint(c, n, closed), c, NextPoint(c, n, closed)));
        }
        float moved = 0.0f;
        for (int c = 0; c < n; ++c) {
            const float m = rules::Movement(points[c].Offset, scratch[c].BlockStartOffset);
            if (m > moved) moved = m;
        }
        // The count includes the block that settled; with maxBlocks of 1, exactly one block runs.
        if (moved < rules::SettleLimit || block >= maxBlocks) return block;
    }
}

void MeasureIdealLine(TrackPoint* points, int n, bool closed) {
    double s = 0.0;
    for (int c = 0; c < n; ++c) {
        points[c].IdealDistance = float(s);
        Vec3 segment;
        s += VecLength(VecSub(segment, points[NextPoint(c, n, closed)].IdealPoint, points[c].IdealPoint));
    }
}

} // namespace corvex
