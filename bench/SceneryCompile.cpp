// Compiles a generated model of about 1,000,000 triangles into IDX, VTX and QAD: eight layers of 62,500
// points, each a 249 x 249 grid of quads tiled over 40 x 20 blocks, on two surfaces with one texture each,
// and 1,000 placed objects.
#include "GridModel.h"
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
constexpr uint32_t kSide = 250; // points per row and column of a layer
constexpr float kTile = 1024;   // metres per layer tile: 4 x 2 tiles, 40 x 20 blocks
constexpr float kStep = kTile / (kSide - 1);
constexpr int kPlacements = 1000;

std::string MakeModel() {
    LwoBuilder b;
    b.Clip(1, "Textures/Grass.tga").Clip(2, "Textures/Road.tga");
    b.Tags({"Ground", "Road"});
    for (int layer = 0; layer < kLayers; ++layer)
        bench_model::AddGridLayer(b, layer, kSide, (layer % 4 - 2) * kTile, (layer / 4 - 1) * kTile, kStep,
                                  true);
    b.Surf("Ground", {1}).Surf("Road", {2});
    return b.Bytes();
}

struct Quiet : bench_model::Quiet, GridSizeDisplay, HeaderListing {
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
        CompileV1({t->model, t->grid, t->scenery, t->texList, t->materials, t->objects, false}, t->header,
                  t->qad, quiet, quiet);
    }
    state.counters["triangles"] = t->model.PolysPerLayer[0];
    state.counters["blocks"] = t->grid.GridX * t->grid.GridZ;
    state.counters["surface groups"] = t->header.Field[5];
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SceneryCompile)->Unit(benchmark::kMillisecond);

} // namespace
