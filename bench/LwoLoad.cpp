// Loads a generated LWO2 model of about 1,000,000 triangles in eight layers of 62,500 points each (the tag
// entries of each layer's upper polygons use the 4-byte index form), from memory and from a file, beside a
// raw write of as many bytes into a file of the same folder (1 MiB system writes): bytes_per_second of the
// loads is the load rate of LWO2 input.
#include "GridModel.h"
#include "common/FileIO.h"
#include "model/LwoReader.h"
#include "support/LwoBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using namespace vastrel;
using namespace testing_support;

namespace {

constexpr int kLayers = 8;
constexpr uint32_t kSide = 250; // points per row and column of a layer's grid

std::string MakeModel() {
    LwoBuilder b;
    b.Tags({"Ground", "Road"});
    for (int layer = 0; layer < kLayers; ++layer)
        bench_model::AddGridLayer(b, layer, kSide, float(layer * kSide), 0, 1, false);
    b.Surf("Ground").Surf("Road");
    return b.Bytes();
}

const std::string& Model() {
    static const std::string model = MakeModel();
    return model;
}

using bench_model::Quiet;

void Report(benchmark::State& state, const ModelStore& store) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Model().size()));
    state.counters["triangles"] = store.PolysPerLayer[0];
    state.counters["MB"] = double(Model().size()) / 1e6;
}

// One store for every run, loaded once before any is timed: its tables then have their room, as they keep
// it from load to load in the program.
ModelStore& Store() {
    static const std::unique_ptr<ModelStore> store = [] {
        auto loaded = std::make_unique<ModelStore>();
        Quiet quiet;
        if (!LoadLwoBytes(Model(), *loaded, quiet, quiet, quiet)) std::abort();
        return loaded;
    }();
    return *store;
}

void BM_LwoLoadFromMemory(benchmark::State& state) {
    const std::string& model = Model();
    ModelStore* store = &Store();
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
    ModelStore* store = &Store();
    Quiet quiet;
    for (auto _ : state)
        if (!LoadLwo(path, *store, quiet, quiet, quiet)) std::abort();
    Report(state, *store);
    std::remove(path.c_str());
}

void BM_RawWriteOfModelBytes(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "vastrel-bench-raw.bin").string();
    const std::string block(1 << 20, '\x5a');
    const std::size_t total = Model().size();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        for (std::size_t left = total; left > 0;) {
            const std::size_t n = std::min(left, block.size());
            if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
            left -= n;
        }
        if (::close(fd) != 0) std::abort();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
    state.counters["MB"] = double(total) / 1e6;
    std::remove(path.c_str());
}

BENCHMARK(BM_LwoLoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LwoLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteOfModelBytes)->Unit(benchmark::kMillisecond);

} // namespace
