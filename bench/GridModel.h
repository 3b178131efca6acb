#pragma once
// Generated LWO2 models for the benchmarks: layers of square point grids with UVs, surface tags and a
// reporter that stays silent.
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"
#include "model/LwoReader.h"
#include "support/LwoBuilder.h"

#include <cstdlib>

namespace bench_model {

// Appends a layer of side x side points at (x0 + x * step, height, z0 + z * step) with UVs, covered by
// quads or by two triangles per grid cell; every fifth polygon is on tag 1, the others on tag 0.
inline void AddGridLayer(testing_support::LwoBuilder& b, int layer, uint32_t side, float x0, float z0,
                         float step, bool quads) {
    using namespace testing_support;
    std::vector<LwoVec> points;
    std::vector<LwoUV> uvs;
    for (uint32_t z = 0; z < side; ++z)
        for (uint32_t x = 0; x < side; ++x) {
            points.push_back({x0 + float(x) * step, float((x * z) % 7), z0 + float(z) * step});
            uvs.push_back({z * side + x, float(x) / float(side), float(z) / float(side)});
        }
    std::vector<LwoPoly> polys;
    for (uint32_t z = 0; z + 1 < side; ++z)
        for (uint32_t x = 0; x + 1 < side; ++x) {
            const uint32_t a = z * side + x, c = a + side;
            if (quads) {
                polys.push_back({{a, c, c + 1, a + 1}});
            } else {
                polys.push_back({{a, a + 1, c + 1}});
                polys.push_back({{a, c + 1, c}});
            }
        }
    std::vector<LwoTag> tags;
    for (uint32_t p = 0; p < polys.size(); ++p)
        tags.push_back({p, uint16_t(p % 5 == 0)});
    b.Layr(uint16_t(layer)).Pnts(points).Txuv(uvs).Pols(polys).Ptag(tags);
}

struct Quiet : vastrel::Reporter, vastrel::ProgressLog, vastrel::LoadCounters {
    void MajorError(int, int) override { std::abort(); }
    void Message(const std::string&, const std::string&) override {}
    void AddLine(const std::string&) override {}
    std::string LastLine() const override { return {}; }
    void SetLastLine(const std::string&) override {}
    void ShowCounter(vastrel::LoadCounter, const std::string&) override {}
};

} // namespace bench_model
