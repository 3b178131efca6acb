#pragma once
// Route models for the route tests: straight strips of quads built as LWO2 files and loaded.
#include "route/RouteModel.h"
#include "support/LwoBuilder.h"

#include <vector>

namespace route_strips {

// A straight strip of `quads` quads along +z in LightWave units: point 2r at (0, 0, r * spacing) on the
// left, point 2r + 1 at (width, 0, r * spacing) on the right; quad r is (2r, 2r + 1, 2r + 3, 2r + 2),
// listed in order around it. In model units the cross edges are 10 * width long and 10 * spacing apart.
inline testing_support::LwoBuilder Strip(int quads, float width = 4, float spacing = 1) {
    std::vector<testing_support::LwoVec> points;
    std::vector<testing_support::LwoPoly> polys;
    for (int r = 0; r <= quads; ++r) {
        points.push_back({0, 0, r * spacing});
        points.push_back({width, 0, r * spacing});
    }
    for (uint32_t r = 0; r < static_cast<uint32_t>(quads); ++r)
        polys.push_back({{2 * r, 2 * r + 1, 2 * r + 3, 2 * r + 2}});
    testing_support::LwoBuilder b;
    b.Layr().Pnts(points).Pols(polys);
    return b;
}

inline vastrel::RouteModel Loaded(const testing_support::LwoBuilder& b) {
    vastrel::RouteModel route;
    vastrel::LoadRouteModel(b.Bytes(), route);
    return route;
}

} // namespace route_strips
