// Loads a generated LWO2 model of about 1,000,000 triangles in eight layers of 62,500 points each (the tag
// entries of each layer's upper polygons use the 4-byte index form), from memory and from a file.
#include "common/FileIO.h"
#include "model/LwoReader.h"
#include "support/LwoBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

using namespace vastrel;
using namespace testing_support;

namespace {

constexpr int kLayers = 8;
constexpr uint32_t kSide = 250; // points per row and column of a layer's grid

std::string MakeModel() {
    LwoBuilder b;
    b.Tags({"Ground", "Road"});
    for (int layer = 0; layer < kLayers; ++layer) {
        std::vector<LwoVec> points;
        std::vector<LwoUV> uvs;
        for (uint32_t z = 0; z < kSide; ++z)
            for (uint32_t x = 0; x < kSide; ++x) {
                points.push_back({float(x) + layer * float(kSide), float((x * z) % 7), float(z)});
                uvs.push_back({z * kSide + x, float(x) / kSide, float(z) / kSide});
            }
        std::vector<LwoPoly> polys;
        std::vector<LwoTag> tags;
        for (uint32_t z = 0; z + 1 < kSide; ++z)
            for (uint32_t x = 0; x + 1 < kSide; ++x) {
                const uint32_t a = z * kSide + x, c = a + kSide;
                polys.push_back({{a, a + 1, c + 1}});
                polys.push_back({{a, c + 1, c}});
            }
        for (uint32_t p = 0; p < polys.size(); ++p)
            tags.push_back({p, uint16_t(p % 5 == 0)});
        b.Layr(uint16_t(layer)).Pnts(points).Txuv(uvs).Pols(polys).Ptag(tags);
    }
    b.Surf("Ground").Surf("Road");
    return b.Bytes();
}

const std::string& Model() {
    static const std::string model = MakeModel();
    return model;
}

struct Quiet : Reporter, ProgressLog, LoadCounters {
    void MajorError(int, int) override { std::abort(); }
    void Message(const std::string&, const std::string&) override {}
    void AddLine(const std::string&) override {}
    std::string LastLine() const override { return {}; }
    void SetLastLine(const std::string&) override {}
    void ShowCounter(LoadCounter, const std::string&) override {}
};

void Report(benchmark::State& state, const ModelStore& store) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Model().size()));
    state.counters["triangles"] = store.PolysPerLayer[0];
    state.counters["MB"] = double(Model().size()) / 1e6;
}

void BM_LwoLoadFromMemory(benchmark::State& state) {
    const std::string& model = Model();
    auto store = std::make_unique<ModelStore>();
    Quiet quiet;
    for (auto _ : state)
        if (!LoadLwoBytes(model, *store, quiet, quiet, quiet)) std::abort();
    Report(state, *store);
}

void BM_LwoLoadFromFile(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "vastrel-bench-model.lwo").string();
    {
        OutFile out(path);
        out.Write(Model());
    }
    auto store = std::make_unique<ModelStore>();
    Quiet quiet;
    for (auto _ : state)
        if (!LoadLwo(path, *store, quiet, quiet, quiet)) std::abort();
    Report(state, *store);
    std::remove(path.c_str());
}

BENCHMARK(BM_LwoLoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LwoLoadFromFile)->Unit(benchmark::kMillisecond);

} // namespace
