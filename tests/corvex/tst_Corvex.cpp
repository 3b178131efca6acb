/*
 * Runs the built program as a child process and checks what it writes. The output must equal what
 * the library calls produce in this process on the same input, and it must match a fixed hash. The
 * input must be left untouched, and every failure must exit with 1 and create no output file.
 * PlainResult fixes the order the program is expected to match: load, prepare, plain optimise,
 * measure, save.
 */
#include "IdealLine.h"
#include "TestRoutes.h"
#include "Track.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

// The process environment, handed unchanged to the spawned program.
extern char** environ;

using namespace corvex;
using namespace corvex_test;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Runs the built program with these arguments (no shell); its exit code.
int RunCorvex(const std::vector<std::string>& arguments) {
    // CORVEX_EXE serves both as argv[0] and as the path that is spawned.
    std::vector<std::string> words{CORVEX_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    // posix_spawn needs a null-terminated argv whose pointers point into the strings of words, so
    // words must outlive the call.
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, CORVEX_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A failed wait or a child ended by a signal gives -1, which no test expects, so it fails the
    // exit-code checks.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The file the plain optimiser makes of these bytes.
std::string PlainResult(const std::string& input) {
    TempDir dir;
    WriteFile(dir.File("in.trk"), input);
    Track track;
    EXPECT_EQ(track.Load(dir.File("in.trk")), LoadOk);
    PrepareTrack(track.Points(), track.Count, track.Closed);
    OptimiseIdealLinePlain(track.Points(), track.Count, track.Closed);
    MeasureIdealLine(track.Points(), track.Count, track.Closed);
    EXPECT_EQ(track.Save(dir.File("out.trk")), SaveOk);
    return ReadFile(dir.File("out.trk"));
}

uint64_t Fnv1a(const std::string& bytes) {
    // 64-bit FNV-1a: each byte is xored in and then multiplied by the FNV prime, so a single
    // constant pins down every output byte.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST(Corvex, WritesTheCompletedRoute) {
    TempDir dir;
    const std::string input = TrkBytes(BendyLoop(60, 300));
    // Both names contain a space, and the input ends in .trk.tmp, so the program must take each
    // argument whole.
    const std::string in = dir.File("my route.trk.tmp");
    const std::string out = dir.File("my route.trk");
    WriteFile(in, input);
    ASSERT_EQ(RunCorvex({in, out}), 0);
    const std::string result = ReadFile(out);
    EXPECT_EQ(ReadFile(in), input);
    EXPECT_EQ(result, PlainResult(input));
    // The same bytes at every optimisation level and on every machine with IEEE arithmetic.
    EXPECT_EQ(Fnv1a(result), 0xeb1907adfd1360b2u) << std::hex << Fnv1a(result);
    ASSERT_EQ(result.size(), input.size());
    EXPECT_EQ(HeaderOf(result).LoopFlag, 1);
    // A non-zero offset shows that the line was moved, not just copied through.
    EXPECT_NE(RecordAt(result, 10).Offset, 0.0f);
}

TEST(Corvex, OneNameOverwritesTheInput) {
    TempDir dir;
    const std::string input = TrkBytes(Opened(BendyLoop(40, 60)));
    WriteFile(dir.File("route.trk"), input);
    // -I with no output name makes the program write its result over the input file.
    ASSERT_EQ(RunCorvex({"-I", dir.File("route.trk")}), 0);
    EXPECT_EQ(ReadFile(dir.File("route.trk")), PlainResult(input));
}

TEST(Corvex, NamesAreTheBytesOfTheArguments) {
    TempDir dir;
    const std::string input = TrkBytes(Straight(4));
    // UTF-8 names, and one that is not UTF-8 at all.
    for (const std::string name : {"трасса été", "\xE9t\xE9"}) {
        WriteFile(dir.File(name + ".trk.tmp"), input);
        ASSERT_EQ(RunCorvex({dir.File(name + ".trk.tmp"), dir.File(name + ".trk")}), 0);
        EXPECT_EQ(ReadFile(dir.File(name + ".trk")), PlainResult(input));
    }
}

TEST(Corvex, FailuresExitWithOneAndWriteNothing) {
    TempDir dir;
    WriteFile(dir.File("good.trk"), TrkBytes(Straight(4)));
    // Straight(4) takes 16 + 4 x 72 = 304 bytes, so 100 bytes ends inside the second record.
    WriteFile(dir.File("short.trk"), TrkBytes(Straight(4)).substr(0, 100));
    WriteFile(dir.File("single.trk"),
              TrkBytes(Route{true, {RoutePoint(1, 2, 3)}})); // loses its closing point
    const std::string out = dir.File("out.trk");
    // Each argument list must fail: none at all, an unknown option, a missing file, a short file,
    // a one-point closed route, a second output name, an output with no input, and an output
    // folder that does not exist.
    const std::vector<std::string> cases[] = {
        {},
        {"-x"},
        {dir.File("missing.trk"), out},
        {dir.File("short.trk"), out},
        {dir.File("single.trk"), out},
        {dir.File("good.trk"), out, "-o", dir.File("other.trk")},
        {"-o", out, dir.File("good.trk")},
        {dir.File("good.trk"), dir.File("no folder/out.trk")},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(RunCorvex(arguments), 1) << arguments.size();
        // Every case names the same output file, so a file left behind by any case fails this
        // check for that case and for every later one.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

} // namespace
