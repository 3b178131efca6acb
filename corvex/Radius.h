#pragma once
// Signed radius of curvature at a route point, from the point and its two neighbours. Positive when the line
// bends towards Right; 0 for a straight line (an infinite radius). prev and next are the neighbour indices
// (at the ends of an open route a neighbour is the point itself). The sum is returned in double precision.
#include "Track.h"

namespace corvex {

// The centre line's radius, in the frame stored in point c.
double CentreRadius(const TrackPoint* points, int prev, int c, int next);
// The ideal line's radius, in a frame built from the ideal line's own direction at c (the stored frame is
// neither used nor changed).
double IdealRadius(const TrackPoint* points, int prev, int c, int next);

// A neighbour at lateral distance x counts unless it lies straight ahead or behind.
inline bool OffAxis(float x) {
    return x < -StraightLimit || x > StraightLimit;
}
// Half the signed radius of the circle that touches the Forward axis at the point and passes through a
// neighbour at (x, ., z) in the point's frame.
inline double RadiusTerm(float x, float z) {
    return 0.25 * (double(x) + double(z) * (double(z) / x));
}

} // namespace corvex
