// The whole batch chain through the core beside the raw write of its output bytes, in one run: a generated
// model of 1,002,528 triangles (sixteen layers of 178 x 178 points, each a grid of quads over a 10 x 10
// block tile, 40 x 40 blocks) on two textured surfaces, read from a file, then the five tables (surface
// properties, materials, texture assignments, object locations and types), the block grid, and the save of
// IDX, VTX and QAD. Every iteration times the chain and a plain write of as many bytes into three files of
// the same folder (1 MiB system writes), alternating which goes first; the counters are the medians:
//   chain_ms   load + tables + save       load_ms   the model load     save_ms  IDX, VTX and QAD
//   raw_ms     the raw write              ratio     chain_ms / raw_ms  load_MBps  LWO2 bytes per second
// VASTREL_BENCH_THREADS=n compiles on n threads instead of one per usable processor.
#include "GridModel.h"
#include "common/FileIO.h"
#include "common/Parallel.h"
#include "compiler/SceneState.h"
#include "support/LwoBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vastrel;
using namespace testing_support;

namespace {

constexpr int kTiles = 4;       // layers per side: 4 x 4
constexpr uint32_t kSide = 178; // points per row and column of a layer
constexpr float kTile = 1024;   // metres per layer tile: 10 x 10 blocks
constexpr float kStep = kTile / (kSide - 1);
constexpr int kPlacements = 1000;
constexpr int kObjectNames = 20;

std::string MakeModel() {
    LwoBuilder b;
    b.Clip(1, "Textures/Grass.tga").Clip(2, "Textures/Road.tga");
    b.Tags({"Ground", "Road"});
    for (int layer = 0; layer < kTiles * kTiles; ++layer)
        bench_model::AddGridLayer(b, layer, kSide, (layer % kTiles - kTiles / 2) * kTile,
                                  (layer / kTiles - kTiles / 2) * kTile, kStep, true);
    b.Surf("Ground", {1}).Surf("Road", {2});
    return b.Bytes();
}

// The five tables of a batch list, as CR LF text.
struct TableTexts {
    std::string surfaces = "//surfaces\r\nGround\tGrass\t\t\t32\r\nRoad\tRoad\t\t\t0081\r\n";
    std::string materials = "//materials\r\nGrass\t0\t80\t100\t0\t0\t1\r\nAsphalt\t0\t100\t100\t0\t0\t1\r\n";
    std::string assignments = "//assignments\r\nGrass\t0\r\nRoad\t1\r\n";
    std::string locations = "//locations\r\n";
    std::string types = "//types\r\n";

    TableTexts() {
        for (int i = 1; i <= kPlacements; ++i)
            locations += "Object" + std::to_string(i % kObjectNames) + "\t" +
                         std::to_string(i * 37 % 400 - 200) + "0\t0\t" + std::to_string(i * 53 % 400 - 200) +
                         "0\t" + std::to_string(i % 360) + "\t1\r\n";
        for (int i = 0; i < kObjectNames; ++i)
            types += "Object" + std::to_string(i) + "\t" + std::to_string(i % 4) + "\r\n";
    }
};

struct Quiet : bench_model::Quiet, GridSizeDisplay, HeaderListing {
    void ShowGridSize(int, int) override {}
    void AddRow(const std::string&, const std::string&) override {}
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::uintmax_t OutputBytes(const std::string& prefix) {
    std::uintmax_t total = 0;
    for (const char* ext : {"idx", "vtx", "qad"})
        total += std::filesystem::file_size(prefix + ext);
    return total;
}

// The yardstick: the same bytes written into three files of the same folder in 1 MiB system writes.
void RawWrite(const std::string& prefix, const std::vector<std::uintmax_t>& sizes, const std::string& block) {
    int file = 0;
    for (const char* ext : {"idx", "vtx", "qad"}) {
        const int fd = ::open((prefix + ext).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        for (std::uintmax_t left = sizes[static_cast<std::size_t>(file)]; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
            if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
            left -= n;
        }
        if (::close(fd) != 0) std::abort();
        ++file;
    }
}

void BM_SceneryChainBesideRawWrite(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vastrel-bench-scenery";
    std::filesystem::create_directories(dir);
    const std::string modelPath = (dir / "model.lwo").string();
    const std::string model = MakeModel();
    {
        OutFile out(modelPath);
        out.Write(model);
    }
    const TableTexts texts;
    const std::string prefix = (dir / "scene.").string();
    const std::string rawPrefix = (dir / "raw.").string();
    Quiet quiet;

    auto scene = MakeSceneState();
    if (const char* threads = std::getenv("VASTREL_BENCH_THREADS"))
        scene->Scenery.Threads = std::atoi(threads);
    double loadMs = 0, saveMs = 0;
    auto chain = [&] {
        const Clock::time_point start = Clock::now();
        if (!LoadLwo(modelPath, scene->Model, quiet, quiet, quiet)) std::abort();
        loadMs = MsSince(start);
        SetUpLoadedModel(*scene, quiet, quiet);
        TextReader surfaces(texts.surfaces), materials(texts.materials), assignments(texts.assignments),
            locations(texts.locations), types(texts.types);
        if (!ReadSurfaceProperties(surfaces, scene->Model, quiet)) std::abort();
        ReadMaterialProperties(materials, scene->Materials, scene->QadHeader);
        ReadTextureAssignments(assignments, scene->Materials, scene->TexList, scene->QadHeader);
        ReadObjectLocations(locations, scene->Objects, scene->QadHeader);
        ReadObjectTypes(types, scene->Objects, scene->QadHeader);
        const Clock::time_point save = Clock::now();
        scene->Scenery.SavePrefix = prefix;
        if (!SaveScene(*scene, quiet, quiet, quiet)) std::abort();
        saveMs = MsSince(save);
        return MsSince(start);
    };

    chain(); // warms the page cache and fixes the output sizes
    std::vector<std::uintmax_t> sizes;
    for (const char* ext : {"idx", "vtx", "qad"})
        sizes.push_back(std::filesystem::file_size(prefix + ext));
    const std::string block(1 << 20, '\x5a');

    std::vector<double> chainMs, loads, saves, rawMs;
    bool rawFirst = false;
    for (auto _ : state) {
        double raw = 0;
        auto timeRaw = [&] {
            const Clock::time_point start = Clock::now();
            RawWrite(rawPrefix, sizes, block);
            raw = MsSince(start);
        };
        if (rawFirst) timeRaw();
        const double whole = chain();
        if (!rawFirst) timeRaw();
        rawFirst = !rawFirst;
        chainMs.push_back(whole);
        loads.push_back(loadMs);
        saves.push_back(saveMs);
        rawMs.push_back(raw);
        state.SetIterationTime(whole / 1000);
    }
    const double chainMedian = Median(chainMs), rawMedian = Median(rawMs), loadMedian = Median(loads);
    state.counters["chain_ms"] = chainMedian;
    state.counters["load_ms"] = loadMedian;
    state.counters["save_ms"] = Median(saves);
    state.counters["raw_ms"] = rawMedian;
    state.counters["ratio"] = chainMedian / rawMedian;
    state.counters["load_MBps"] = double(model.size()) / 1e6 / (loadMedian / 1000);
    state.counters["out_MB"] = double(OutputBytes(prefix)) / 1e6;
    state.counters["lwo_MB"] = double(model.size()) / 1e6;
    state.counters["triangles"] = scene->Model.PolysPerLayer[0];
    state.counters["blocks"] = scene->Grid.GridX * scene->Grid.GridZ;
    state.counters["threads"] = ThreadCount(scene->Scenery.Threads);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SceneryChainBesideRawWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace
