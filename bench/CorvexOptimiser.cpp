// Throughput of the ideal-line optimiser on closed routes with bends, in point-passes per second: the plain
// rules (one point struct after the other) against the program's sweeps on one thread and on all cores.
#include "IdealLine.h"
#include "corvex/TestRoutes.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace corvex;

namespace {

// The route after preparation, as the optimiser first sees it.
std::vector<TrackPoint> PreparedLoop(int n) {
    const corvex_test::Route route = corvex_test::BendyLoop(n);
    std::vector<TrackPoint> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const trk::TrkRecord& r = route.records[std::size_t(i)];
        points[std::size_t(i)].CentrePoint = {r.CentrePoint[0], r.CentrePoint[1], r.CentrePoint[2]};
        points[std::size_t(i)].MinOffset = float(r.MinOffset * double(trk::LimitReadScale));
        points[std::size_t(i)].MaxOffset = float(r.MaxOffset * double(trk::LimitReadScale));
    }
    PrepareTrack(points.data(), n, true);
    return points;
}

// One block of 128 passes per iteration, always from the prepared route.
template <class Optimise> void RunBlocks(benchmark::State& state, Optimise optimise) {
    const int n = int(state.range(0));
    const std::vector<TrackPoint> prepared = PreparedLoop(n);
    std::vector<TrackPoint> points;
    for (auto _ : state) {
        points = prepared;
        const int blocks = optimise(points.data(), n);
        benchmark::DoNotOptimize(points.data());
        if (blocks != 1) state.SkipWithError("the route settled");
    }
    state.counters["point_passes"] = benchmark::Counter(
        double(n) * PassesPerBlock * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Plain(benchmark::State& state) {
    RunBlocks(state, [](TrackPoint* p, int n) { return OptimiseIdealLinePlain(p, n, true, 1); });
}

void SweepsOneThread(benchmark::State& state) {
    RunBlocks(state, [](TrackPoint* p, int n) { return OptimiseIdealLine(p, n, true, 1, 1); });
}

void SweepsAllCores(benchmark::State& state) {
    RunBlocks(state, [](TrackPoint* p, int n) { return OptimiseIdealLine(p, n, true, 0, 1); });
}

BENCHMARK(Plain)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SweepsOneThread)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SweepsAllCores)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
