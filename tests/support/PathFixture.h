#pragma once
// Path tables for tests: points 1..n at (i, 2 i, -3 i) with speed 10 i km/h, and paths listing the given
// point numbers.
#include "auxiliary/PathTables.h"

#include <vector>

namespace testing_support {

inline vastrel::PathTables PathTablesOf(int n, const std::vector<std::vector<int>>& curves) {
    vastrel::PathTables t;
    t.PathPointCount = static_cast<std::uint16_t>(n);
    t.PathPoints.SetLength(static_cast<std::size_t>(n) + 1);
    t.PathSpeeds.SetLength(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        t.PathPoints[i] = {1.0 * i, 2.0 * i, -3.0 * i};
        t.PathSpeeds[i].X = 10.0 * i;
    }
    t.PathCurves.SetLength(curves.size() + 1);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        vastrel::DynTable<std::int32_t>& curve = t.PathCurves[static_cast<long long>(k) + 1];
        curve.SetLength(curves[k].size() + 1);
        for (std::size_t j = 0; j < curves[k].size(); ++j)
            curve[static_cast<long long>(j) + 1] = curves[k][j];
    }
    return t;
}

} // namespace testing_support
