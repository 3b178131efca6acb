#pragma once
// The per-point rules of the ideal-line passes, shared by the plain and the fast optimiser so that both give
// the same bytes. Constants are the single-precision values as stored; arithmetic runs in double precision
// and is rounded to a single where a value is stored.
#include <cmath>

namespace corvex::rules {

constexpr double RadiusScale = double(0.1f);  // stored radii are 0.1 x the radius
constexpr double LimitShare = double(6.666f); // 6.666 x scaled radius: two thirds of the radius
constexpr double Third = double(0.33333334f);
constexpr float SettleLimit = 0.02f; // a block in which no offset moves this far ends the run

inline float ScaleRadius(double radius) {
    return float(RadiusScale * radius);
}

// Bend push weight A / (k +- 5) of a scaled radius k; 0 on a straight. Written without branches (the divisor
// is never 0) so that the fast sweeps vectorise; A = 40 gives exactly 4 times the weight of A = 10.
inline double BendWeight(float k, double a) {
    const double divisor = k > 0 ? double(k) + 5.0 : double(k) - 5.0;
    const double weight = a / divisor;
    return ((k > 0) | (k < 0)) ? weight : 0.0;
}

// The offset pushed by the signed square of the mean weight t / 3.
inline float ProposeOffset(float offset, double t) {
    const double push = t * Third;
    return float(double(offset) + push * std::fabs(push));
}

// 1-2-1 smoothing of the spill.
inline float SmoothSpill(float prev, float c, float next) {
    return float((2.0 * double(c) + double(next) + double(prev)) * 0.25);
}

// Adds the smoothed spill to the proposed offset and holds the result within the limits (lower limit tested
// first). A point held at a limit keeps the smoothed spill minus the whole step it was given.
inline void SettleOffset(float proposed, float smoothed, float minOffset, float maxOffset, float& offset,
                         float& spill) {
    const double wanted = double(proposed) + double(smoothed);
    const float step = float(wanted - double(offset));
    const bool low = wanted < double(minOffset);
    const bool high = wanted > double(maxOffset);
    const float held = float(double(smoothed) - double(step));
    const float free = float(wanted);
    offset = low ? minOffset : (high ? maxOffset : free);
    spill = (low | high) ? held : smoothed;
}

// IdealPoint = CentrePoint + Offset * Right, one component, rounded once.
inline float ShiftAlong(float centre, float offset, float right) {
    return float(double(centre) + double(offset) * double(right));
}

// How far an offset moved within a block.
inline float Movement(float offset, float blockStart) {
    return std::fabs(float(double(offset) - blockStart));
}

} // namespace corvex::rules
