// Throughput of the ideal-line optimiser in point-passes per second, side by side in one run, on closed
// routes with bends that never settle: the plain rules on one thread (one point struct after the other: the
// yardstick), the program's sweeps on one thread, and the program's sweeps on the threads it picks for the
// processors the process may use (run under `taskset -c 7` to allow it one processor). x_plain is the rate
// over the plain rules' at the same route length, measured earlier in the same run.
//
// Each iteration runs 8 blocks (1,024 passes) from the prepared route. The worker threads start in the first
// iteration and wait parked between iterations (the program starts them once per run).
#include "IdealLine.h"
#include "corvex/TestRoutes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

using namespace corvex;

namespace {

constexpr int Blocks = 8;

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

std::map<int, double> plainRate; // point-passes per second of the plain rules, by route length

template <class Optimise> double RunBlocks(benchmark::State& state, Optimise optimise) {
    const int n = int(state.range(0));
    const std::vector<TrackPoint> prepared = PreparedLoop(n);
    std::vector<TrackPoint> points;
    double seconds = 0;
    for (auto _ : state) {
        points = prepared;
        const auto start = std::chrono::steady_clock::now();
        const int blocks = optimise(points.data(), n);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(points.data());
        if (blocks != Blocks) state.SkipWithError("the route settled");
    }
    const double pointPasses = double(n) * PassesPerBlock * Blocks * double(state.iterations());
    state.counters["point_passes"] = benchmark::Counter(pointPasses, benchmark::Counter::kIsRate);
    return pointPasses / seconds;
}

void AgainstPlain(benchmark::State& state, double rate) {
    const auto plain = plainRate.find(int(state.range(0)));
    if (plain != plainRate.end()) state.counters["x_plain"] = rate / plain->second;
}

void Plain(benchmark::State& state) {
    plainRate[int(state.range(0))] =
        RunBlocks(state, [](TrackPoint* p, int n) { return OptimiseIdealLinePlain(p, n, true, Blocks); });
}

void FastOneThread(benchmark::State& state) {
    AgainstPlain(state, RunBlocks(state, [](TrackPoint* p, int n) {
                     return OptimiseIdealLine(p, n, true, 1, Blocks);
                 }));
}

void FastUsableProcessors(benchmark::State& state) {
    AgainstPlain(state, RunBlocks(state, [](TrackPoint* p, int n) {
                     return OptimiseIdealLine(p, n, true, 0, Blocks);
                 }));
    state.counters["threads"] = OptimiserThreads(int(state.range(0)));
}

BENCHMARK(Plain)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FastOneThread)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FastUsableProcessors)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
