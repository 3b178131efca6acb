// Compiles a generated model of about 1,000,000 triangles into IDX, VTX and QAD: eight layers of 62,500
// points, each a 249 x 249 grid of quads tiled over 40 x 20 blocks, on two surfaces with one texture each,
// and 1,000 placed objects.
#include "compiler/BlockGrid.h"
#include "compiler/QadCompiler.h"
#include "compiler/SceneryWriter.h"
#include "model/LwoReader.h"
#include "support/LwoBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace vastrel;
using namespace testing_support;

namespace {

constexpr int kLayers = 8;
constexpr uint32_t kSide = 250;     // points per row and column of a layer
constexpr float kTile = 1024;       // metres per layer tile: 4 x 2 tiles, 40 x 20 blocks
constexpr float kStep = kTile / (kSide - 1);
constexpr int kPlacements = 1000;

std::string MakeModel() {
    LwoBuilder b;
    b.Clip(1, "Textures/Grass.tga").Clip(2, "Textures/Road.tga");
    b.Tags({"Ground", "Road"});
    for (int layer = 0; layer < kLayers; ++layer) {
        const float x0 = (layer % 4 - 2) * kTile, z0 = (layer / 4 - 1) * kTile;
        std::vector<LwoVec> points;
        std::vector<LwoUV> uvs;
        for (uint32_t z = 0; z < kSide; ++z)
            for (uint32_t x = 0; x < kSide; ++x) {
                points.push_back({x0 + x * kStep, float((x * z) % 7), z0 + z * kStep});
                uvs.push_back({z * kSide + x, float(x) / kSide, float(z) / kSide});
            }
        std::vector<LwoPoly> polys;
        std::vector<LwoTag> tags;
        for (uint32_t z = 0; z + 1 < kSide; ++z)
            for (uint32_t x = 0; x + 1 < kSide; ++x) {
                const uint32_t a = z * kSide + x, c = a + kSide;
                polys.push_back({{a, c, c + 1, a + 1}});
            }
        for (uint32_t p = 0; p < polys.size(); ++p)
            tags.push_back({p, uint16_t(p % 5 == 0)});
        b.Layr(uint16_t(layer)).Pnts(points).Txuv(uvs).Pols(polys).Ptag(tags);
    }
    b.Surf("Ground", {1}).Surf("Road", {2});
    return b.Bytes();
}

struct Quiet : Reporter, ProgressLog, LoadCounters, GridSizeDisplay, HeaderListing {
    void MajorError(int, int) override { std::abort(); }
    void Message(const std::string&, const std::string&) override {}
    void AddLine(const std::string&) override {}
    std::string LastLine() const override { return {}; }
    void SetLastLine(const std::string&) override {}
    void ShowCounter(LoadCounter, const std::string&) override {}
    void ShowGridSize(int, int) override {}
    void AddRow(const std::string&, const std::string&) override {}
};

struct Tables {
    ModelStore model;
    BlockGrid grid;
    SceneryTables scenery;
    QadTables qad;
    QadHeaderFields header;
    TexListTable texList;
    MaterialTables materials;
    ObjectTables objects;
};

void BM_SceneryCompile(benchmark::State& state) {
    auto t = std::make_unique<Tables>();
    Quiet quiet;
    if (!LoadLwoBytes(MakeModel(), t->model, quiet, quiet, quiet)) std::abort();
    Prepare(t->model, t->grid, quiet, quiet);
    SetSurfaceDefaults(t->model);
    GetTextures(t->model, t->texList, t->materials.TexMaterial, t->header);
    t->header.MatCount() = 1;
    t->materials.MatName[1] = "Default";
    t->header.ObjNameCount() = 1;
    t->objects.ObjName[1] = "Tree";
    t->header.ObjPlaceCount() = kPlacements;
    t->objects.ObjPlace.SetLength(kPlacements + 1);
    t->objects.ObjRef.SetLength(kPlacements + 1);
    for (int i = 1; i <= kPlacements; ++i) {
        t->objects.ObjPlace[i].Value[0] = (i * 37 % 400 - 200) * 100.0;
        t->objects.ObjPlace[i].Value[2] = (i * 53 % 200 - 100) * 100.0;
        t->objects.ObjRef[i].NameIndex = 1;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vastrel-bench-scenery";
    std::filesystem::create_directory(dir);
    t->scenery.SavePrefix = (dir / "scene.").string();

    for (auto _ : state) {
        if (!WriteScenery(t->model, t->grid, t->scenery, quiet, quiet)) std::abort();
        CompileV1({t->model, t->grid, t->scenery, t->texList, t->materials, t->objects, false}, t->header, t->qad,
                  quiet, quiet);
    }
    state.counters["triangles"] = t->model.PolysPerLayer[0];
    state.counters["blocks"] = t->grid.GridX * t->grid.GridZ;
    state.counters["surface groups"] = t->header.Field[5];
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SceneryCompile)->Unit(benchmark::kMillisecond);

} // namespace
