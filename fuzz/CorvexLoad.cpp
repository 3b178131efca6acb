// Any bytes as a TRK file: loading never crashes or hangs, and a small route goes through the whole run, with
// the program's sweeps checked against the plain rules.
#include "CommandLine.h"
#include "Corvex.h"
#include "IdealLine.h"
#include "Track.h"

#include <TrkFormat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Routes up to MaxRunPoints go through the whole program (all 3072 blocks of 128 passes stay within a
// second); up to MaxComparePoints the sweeps are compared with the plain rules over a few blocks. Larger
// routes are loaded and written back.
constexpr int32_t MaxRunPoints = 2;
constexpr int32_t MaxComparePoints = 9;
constexpr int CompareBlocks = 3;

std::string TempName(const char* what) {
    return (std::filesystem::temp_directory_path() /
            ("corvex-fuzz-" + std::to_string(getpid()) + "-" + what + ".trk"))
        .string();
}

bool SameOrBothNan(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
}

// The sweeps and the plain rules agree on every point.
void Compare(const corvex::Track& track) {
    const int n = track.Count;
    std::vector<corvex::TrackPoint> plain(track.Points(), track.Points() + n);
    std::vector<corvex::TrackPoint> fast = plain;
    corvex::PrepareTrack(plain.data(), n, track.Closed);
    corvex::PrepareTrack(fast.data(), n, track.Closed);
    const int plainBlocks = corvex::OptimiseIdealLinePlain(plain.data(), n, track.Closed, CompareBlocks);
    const int fastBlocks =
        corvex::OptimiseIdealLine(fast.data(), n, track.Closed, n > 2 ? 2 : 1, CompareBlocks);
    if (plainBlocks != fastBlocks) __builtin_trap();
    for (int i = 0; i < n; ++i) {
        const corvex::TrackPoint& p = plain[std::size_t(i)];
        const corvex::TrackPoint& q = fast[std::size_t(i)];
        if (!SameOrBothNan(p.Offset, q.Offset) || !SameOrBothNan(p.Spill, q.Spill) ||
            !SameOrBothNan(p.ScaledRadius, q.ScaledRadius) ||
            !SameOrBothNan(p.IdealPoint.x, q.IdealPoint.x) ||
            !SameOrBothNan(p.IdealPoint.y, q.IdealPoint.y) || !SameOrBothNan(p.IdealPoint.z, q.IdealPoint.z))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    corvex::CommandLineNames names;
    corvex::ParseCommandLine(bytes, names);

    static const std::string input = TempName("in");
    static const std::string output = TempName("out");
    if (FILE* f = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    int32_t count = 0;
    if (size >= trk::TrkLayout::HeaderSize) count = trk::DecodeHeader(data).RecordCount;

    if (count > 0 && count <= MaxRunPoints) corvex::Run({input, output});
    if (count > 0 && count <= MaxComparePoints) {
        corvex::Track track;
        if (track.Load(input) == corvex::LoadOk) Compare(track);
    } else {
        corvex::Track track;
        if (track.Load(input) == corvex::LoadOk) track.Save(output);
    }
    std::remove(output.c_str());
    return 0;
}
