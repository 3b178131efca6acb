// Loads every LightWave object of the installed assimp-testmodels package (LWO2 and the older LWOB): each
// loads with a consistent store, or is refused with the coded error or message its content calls for.
#include "common/Errors.h"
#include "common/FileIO.h"
#include "support/LoadRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace vastrel;
using namespace testing_support;

namespace {

const char* kModelDir = "/usr/share/assimp/models/LWO";

struct Refusal {
    int code;          // 0: a run-time error
    const char* error; // its message
};

// Files that do not load, by path below kModelDir.
const std::map<std::string, Refusal> kRefused = {
    {"LWOB/ConcavePolygon.lwo", {1, ""}},
    {"LWOB/MappingModes/bluewithcylindrictexz.lwo", {1, ""}},
    {"LWOB/sphere_with_mat_gloss_10pc.lwo", {1, ""}},
    {"LWOB/sphere_with_mat_gloss_50pc.lwo", {1, ""}},
    // Polygons of more than four corners.
    {"LWO2/UglyVertexColors.lwo", {2, ""}},
    {"LWO2/box_2vc_1unused.lwo", {2, ""}},
    {"LWO2/concave_polygon.lwo", {2, ""}},
    {"LWO2/concave_self_intersecting.lwo", {2, ""}},
    {"LWO2/nonplanar_polygon.lwo", {2, ""}},
    // Its clip names the image "any_texture", which has no extension.
    {"LWO2/box_2uv_1unused.lwo", {0, kRangeCheckError}},
};

void ExpectConsistentStore(const ModelStore& s, const std::string& name) {
    const int points = s.PointsPerLayer[0];
    for (int p = 1; p <= s.PolysPerLayer[0]; ++p) {
        const TModelPoly& poly = s.Polys[p];
        ASSERT_TRUE(poly.Count == 3 || poly.Count == 4) << name << " polygon " << p;
        for (int v : {poly.V1, poly.V2, poly.V3})
            ASSERT_TRUE(v >= 1 && v <= points) << name << " polygon " << p;
        if (s.SurfaceCount > 0) {
            ASSERT_LE(s.PolySurface[p], s.SurfaceCount) << name << " polygon " << p;
        }
    }
    for (int q = 1; q <= s.QuadCount; ++q) {
        const TQuadHalf& quad = s.Quads[q];
        if (q > 1) {
            ASSERT_GT(quad.Poly, s.Quads[q - 1].Poly) << name;
        }
        ASSERT_EQ(s.Polys[quad.Poly].Count, 4) << name;
        for (int v : {quad.V0, quad.V2, quad.V3})
            ASSERT_TRUE(v >= 1 && v <= points) << name << " quad " << q;
    }
    EXPECT_EQ(s.PolyUV.Length(), std::size_t(s.PolysPerLayer[0]) + 1) << name;
}

TEST(LwoRealFiles, EachLoadsOrIsRefused) {
    std::vector<std::string> files;
    ASSERT_TRUE(std::filesystem::is_directory(kModelDir)) << "install the assimp-testmodels package";
    for (const auto& e : std::filesystem::recursive_directory_iterator(kModelDir))
        if (e.path().extension() == ".lwo")
            files.push_back(std::filesystem::relative(e.path(), kModelDir).string());
    std::sort(files.begin(), files.end());

    int loaded = 0;
    for (const auto& f : files) {
        auto r = LoadModel(ReadFileBytes(std::string(kModelDir) + "/" + f));
        const auto refused = kRefused.find(f);
        if (refused == kRefused.end()) {
            EXPECT_TRUE(r->loaded) << f << ": " << r->error;
            EXPECT_TRUE(r->reporter.codes.empty()) << f;
            EXPECT_EQ(r->log.lines.back(), "LWO file loaded") << f;
            EXPECT_GT(r->store.PointsPerLayer[0], 0) << f;
            ExpectConsistentStore(r->store, f);
            loaded += r->loaded;
            continue;
        }
        EXPECT_FALSE(r->loaded) << f;
        EXPECT_EQ(r->error, refused->second.error) << f;
        if (refused->second.code == 0) {
            EXPECT_TRUE(r->reporter.codes.empty()) << f;
        } else {
            EXPECT_EQ(r->reporter.codes, std::vector<int>{refused->second.code}) << f;
        }
        if (refused->second.code == 2) {
            // The box names the corner count, which is above four.
            const std::string& text = r->reporter.boxes.at(0).text;
            EXPECT_GT(std::stoi(text), 4) << f << ": " << text;
        }
    }
    EXPECT_EQ(files.size(), 39u);
    EXPECT_EQ(loaded, 29);
    std::printf("%d of %zu LightWave objects loaded\n", loaded, files.size());
}

// A multi-layer real model: its layers' points and polygons follow each other.
TEST(LwoRealFiles, LayersOfARealModel) {
    auto r = LoadModel(ReadFileBytes(std::string(kModelDir) + "/LWO2/hierarchy.lwo"));
    ASSERT_TRUE(r->loaded) << r->error;
    const ModelStore& s = r->store;
    EXPECT_EQ(s.LayerIndex, 4);
    int points = 0, polys = 0;
    for (int L = 1; L <= 4; ++L) {
        points += s.PointsPerLayer[L];
        polys += s.PolysPerLayer[L];
    }
    EXPECT_EQ(points, s.PointsPerLayer[0]);
    EXPECT_EQ(polys, s.PolysPerLayer[0]);
    EXPECT_EQ(s.SurfaceCount, 3);
}

} // namespace
