#pragma once
// The three passes that turn a route read from a TRK file into a route with an ideal line, run in this order
// on the same points: PrepareTrack, OptimiseIdealLine, MeasureIdealLine. n points, 0-based; for a closed
// route the last point is followed by the first, for an open route the end points are their own outer
// neighbours.
#include "Track.h"

namespace corvex {

constexpr int PassesPerBlock = 128;
constexpr int MaxBlocks = 3072;

// Neighbours of point c.
inline int PrevPoint(int c, int n, bool closed) {
    return c > 0 ? c - 1 : (closed ? n - 1 : 0);
}
inline int NextPoint(int c, int n, bool closed) {
    return c < n - 1 ? c + 1 : (closed ? 0 : n - 1);
}

// Frames, centre-line distances and radii; tightens the limits in bends to two thirds of the centre-line
// radius (never widens them); puts the ideal line on the centre line.
void PrepareTrack(TrackPoint* points, int n, bool closed);

// Moves every point's Offset, block after block of 128 passes, until no offset moves by 0.02 or more within
// a block, or 3072 blocks have run. Sets Offset, Spill, IdealPoint and ScaledRadius (the ideal line's).
// Without working memory it leaves the points as they are. threads: 0 picks OptimiserThreads(n); threads
// that turn out not to get their processors' time go on with fewer. The result does not depend on the
// threads. maxBlocks below MaxBlocks stops early (for measuring). Returns the number of blocks run.
int OptimiseIdealLine(TrackPoint* points, int n, bool closed, int threads = 0, int maxBlocks = MaxBlocks);

// The threads OptimiseIdealLine runs on n points when not told: one per processor the calling thread may use
// (UsableProcessors), as long as each gets enough points to pay for meeting its neighbours; 1 on short routes.
int OptimiserThreads(int n);

// The same rules as OptimiseIdealLine in their plain form: one point struct after the other, one IdealRadius
// per point and pass. Gives the same bytes; kept as the yardstick of the fast form.
int OptimiseIdealLinePlain(TrackPoint* points, int n, bool closed, int maxBlocks = MaxBlocks);

// Distances along the ideal line into IdealDistance.
void MeasureIdealLine(TrackPoint* points, int n, bool closed);

} // namespace corvex
