/*
 * Checks Track's loading and saving of TRK files. The tests cover which broken files are refused
 * and with which code, how each record field maps to a TrackPoint, and when a closed route's last
 * point is dropped. They also cover how offset limits survive scaling in both directions, the
 * exact bytes Save writes, that a failed save leaves no file, and how Allocate and Free manage the
 * points. Every load reads a real file written into a temporary folder.
 */
#include "TestRoutes.h"
#include "Track.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace corvex;
using namespace corvex_test;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Loads bytes through a file; the load result.
int LoadBytes(Track& track, const std::string& bytes) {
    // The folder lives until Load has returned, so the file is there for the whole read.
    TempDir dir;
    WriteFile(dir.File("in.trk"), bytes);
    return track.Load(dir.File("in.trk"));
}

// Writes v over four bytes at offset at, in the file's byte order through PutU32; the cases use it
// on the record count at 0 and the reserved words at 8 and 12.
std::string SetInt32(std::string bytes, std::size_t at, int32_t v) {
    unsigned char b[4];
    trk::detail::PutU32(b, uint32_t(v));
    bytes.replace(at, 4, reinterpret_cast<char*>(b), 4);
    return bytes;
}

TEST(Track, LoadRejectsBadFiles) {
    const std::string valid = TrkBytes(Straight(3));
    // Straight(3) is 16 + 3 x 72 = 232 bytes. A count of 4 needs 304 bytes, and INT32_MAX records
    // would need about 155 GB, so both fail on size with a read error. A negative count is
    // reported as out of memory instead.
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    } cases[] = {
        {"header only", valid.substr(0, 16), LoadReadError},
        {"15 bytes", valid.substr(0, 15), LoadReadError},
        {"empty", "", LoadReadError},
        {"body one byte short", valid.substr(0, valid.size() - 1), LoadReadError},
        {"no records", SetInt32(valid, 0, 0), LoadBadHeader},
        {"reserved 1", SetInt32(valid, 8, 1), LoadBadHeader},
        {"reserved 2", SetInt32(valid, 12, -1), LoadBadHeader},
        {"negative count", SetInt32(valid, 0, -1), LoadOutOfMemory},
        {"most negative count", SetInt32(valid, 0, INT32_MIN), LoadOutOfMemory},
        // A count the file cannot hold is found short before anything is allocated for it.
        {"huge count", SetInt32(valid, 0, INT32_MAX), LoadReadError},
        {"one record too many", SetInt32(valid, 0, 4), LoadReadError},
    };
    // Every failure leaves Count at 0, so no part of a track is kept.
    for (const Case& c : cases) {
        Track track;
        EXPECT_EQ(LoadBytes(track, c.bytes), c.result) << c.what;
        EXPECT_EQ(track.Count, 0) << c.what;
    }
    Track track;
    // A path whose folder does not exist cannot be opened at all.
    EXPECT_EQ(track.Load("/nonexistent/folder/in.trk"), LoadCannotOpen);
    TempDir dir;
    EXPECT_EQ(track.Load(dir.Path()), LoadReadError); // a folder opens but does not read
}

TEST(Track, EveryTruncationIsAReadError) {
    const std::string valid = TrkBytes(BendyLoop(4));
    // Every prefix shorter than the whole file must be a read error, including an empty file and a
    // header alone; BendyLoop(4) is 304 bytes.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        Track track;
        EXPECT_EQ(LoadBytes(track, valid.substr(0, size)), LoadReadError) << size;
    }
}

TEST(Track, LoadReadsEveryField) {
    Route route = Straight(2);
    trk::TrkRecord& r = route.records[1];
    r.Frame[0][0] = 0.5f; // file rows become working columns
    r.Frame[0][1] = 2.0f;
    r.Frame[1][0] = 3.0f;
    r.Offset = 2.0f;
    r.CentreDistance = 7.5f;
    r.IdealDistance = 8.5f;
    r.ScaledRadius = -3.25f;
    r.MinOffset = -7;
    r.MaxOffset = 14;
    r.PointFlag = 5;
    r.Reserved = 99;
    Track track;
    // Loop flag 0 gives an open route, and bytes after the last record are ignored.
    ASSERT_EQ(LoadBytes(track, TrkBytes(route, 0) + "trailing bytes"), LoadOk);
    ASSERT_EQ(track.Count, 2);
    EXPECT_FALSE(track.Closed);
    const TrackPoint& p = track.Points()[1];
    EXPECT_EQ(p.CentrePoint.z, 10.0f);
    EXPECT_EQ(p.Frame.Right.x, 0.5f);
    EXPECT_EQ(p.Frame.Right.y, 3.0f);
    EXPECT_EQ(p.Frame.Up.x, 2.0f);
    EXPECT_EQ(p.Offset, 2.0f);
    EXPECT_EQ(p.CentreDistance, 7.5f);
    EXPECT_EQ(p.IdealDistance, 8.5f);
    EXPECT_EQ(p.ScaledRadius, -3.25f);
    // CentreScaledRadius and Spill are not taken from the file and load as 0.
    EXPECT_EQ(p.CentreScaledRadius, 0.0f);
    EXPECT_EQ(p.Spill, 0.0f);
    // A stored limit is multiplied by 0.1 as it loads: -7 becomes about -0.7.
    EXPECT_EQ(p.MinOffset, float(-7 * double(0.1f)));
    EXPECT_EQ(p.MaxOffset, float(14 * double(0.1f)));
    // Any non-zero point flag loads as true.
    EXPECT_TRUE(p.PointFlag);
    EXPECT_FALSE(track.Points()[0].PointFlag);
    // IdealPoint = CentrePoint + Offset * Right.
    EXPECT_EQ(p.IdealPoint.x, 1.0f);
    EXPECT_EQ(p.IdealPoint.y, 6.0f);
    EXPECT_EQ(p.IdealPoint.z, 10.0f);
}

TEST(Track, ClosingPointIsDropped) {
    struct Case {
        float lastZ;
        int32_t loopFlag;
        int32_t count;
        bool closed;
    } cases[] = {
        {0.5f, 1, 2, true},                      // 0.5 from the first point
        {0.99f, 1, 2, true}, {1.0f, 1, 3, true}, // exactly 1.0 stays
        {0.5f, 0, 3, false},                     // an open route keeps all
        {0.5f, 2, 2, true},                      // any non-zero loop flag closes
    };
    // A closed route drops its last point when that point lies less than 1.0 from the first point:
    // 0.5 and 0.99 are dropped, 1.0 is kept.
    for (const Case& c : cases) {
        Route route;
        // The first point is at the origin, so lastZ is the distance of the last point from the
        // first.
        route.records = {RoutePoint(0, 0, 0), RoutePoint(50, 0, 50), RoutePoint(0, 0, c.lastZ)};
        Track track;
        ASSERT_EQ(LoadBytes(track, TrkBytes(route, c.loopFlag)), LoadOk);
        EXPECT_EQ(track.Count, c.count) << c.lastZ << " " << c.loopFlag;
        EXPECT_EQ(track.Closed, c.closed);
    }
}

TEST(Track, LimitsAndFlagsRoundTrip) {
    // A limit goes through x 0.1 and x 10 as singles and loses what the singles cannot hold.
    struct Case {
        // stored is the value in the input file and written is the value Save puts back: 7 returns
        // as 6, while 100 and -32768 return unchanged.
        int16_t stored, written;
    } cases[] = {{7, 6},     {14, 13},     {19, 18}, {-7, -6},       {100, 100},      {-90, -90},
                 {150, 150}, {-140, -140}, {0, 0},   {32767, 32766}, {-32768, -32768}};
    Route route;
    for (const Case& c : cases)
        route.records.push_back(RoutePoint(0, 0, 10.0f * float(route.records.size()), c.stored, c.stored));
    route.records[0].PointFlag = 5;
    TempDir dir;
    WriteFile(dir.File("in.trk"), TrkBytes(route, 2));
    Track track;
    ASSERT_EQ(track.Load(dir.File("in.trk")), LoadOk);
    ASSERT_EQ(track.Save(dir.File("out.trk")), SaveOk);
    const std::string out = ReadFile(dir.File("out.trk"));
    // A 16-byte header plus 72 bytes for each of the 11 records, so no record was dropped.
    ASSERT_EQ(out.size(), 16 + 72 * std::size(cases));
    // The non-zero loop flag is written back as 1, and point flag 5 as 1.
    EXPECT_EQ(HeaderOf(out).LoopFlag, 1);
    EXPECT_EQ(RecordAt(out, 0).PointFlag, 1);
    EXPECT_EQ(RecordAt(out, 1).PointFlag, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(RecordAt(out, i).MinOffset, cases[i].written) << cases[i].stored;
        EXPECT_EQ(RecordAt(out, i).MaxOffset, cases[i].written) << cases[i].stored;
    }
}

TEST(Track, SaveWritesTheLayout) {
    Track track;
    ASSERT_TRUE(track.Allocate(1));
    TrackPoint& p = track.Points()[0];
    p.CentrePoint = {1, 2, 3};
    p.CentreDistance = 4;
    p.ScaledRadius = 5;
    // The frame is given here as working columns; the expected bytes below hold it in the file's
    // row order.
    p.Frame = {{6, 7, 8}, {9, 10, 11}, {12, 13, 14}};
    p.Offset = 15;
    p.IdealDistance = 16;
    // Limits are written times ten: -1.5 becomes -15 and 2.5 becomes 25, seen in the last eight
    // bytes.
    p.MinOffset = -1.5f;
    p.MaxOffset = 2.5f;
    TempDir dir;
    ASSERT_EQ(track.Save(dir.File("out.trk")), SaveOk);
    const float f[] = {1, 2, 3, 4, 5, 6, 9, 12, 7, 10, 13, 8, 11, 14, 15, 16}; // the frame's rows as columns
    // A count of 1 in little-endian order and zeros elsewhere, including loop flag 0 for a track
    // that is not closed.
    std::string expected = std::string("\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    for (float v : f)
        expected.append(reinterpret_cast<const char*>(&v), 4);
    expected += std::string("\xF1\xFF\x19\x00\x00\x00\x00\x00", 8); // -15, 25, flag 0, reserved 0
    EXPECT_EQ(ReadFile(dir.File("out.trk")), expected);
}

TEST(Track, SaveFailures) {
    TempDir dir;
    Track empty;
    // An empty track saves nothing and creates no file, and Allocate(0) refuses.
    EXPECT_EQ(empty.Save(dir.File("out.trk")), SaveNothing);
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.trk")));
    EXPECT_FALSE(empty.Allocate(0));

    Track track;
    ASSERT_TRUE(track.Allocate(20));
    EXPECT_EQ(track.Save(dir.File("missing/out.trk")), SaveCannotCreate);
    EXPECT_EQ(track.Save(dir.Path()), SaveCannotCreate); // a folder

    // A file that may grow to only 100 bytes fails part-way and is removed.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 20 points need 16 + 20 x 72 = 1456 bytes, far beyond 100, so a write fails part-way.
    const int result = track.Save(dir.File("full.trk"));
    // The old limit and handler are restored before any check, so a failing expectation cannot
    // leave the process limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, SaveWriteFailed);
    // The partly written file must be gone.
    EXPECT_FALSE(std::filesystem::exists(dir.File("full.trk")));
}

TEST(Track, AllocateAndFree) {
    Track track;
    ASSERT_TRUE(track.Allocate(3));
    track.Closed = true;
    EXPECT_EQ(track.Count, 3);
    EXPECT_FALSE(track.Allocate(0));
    EXPECT_EQ(track.Count, 3);        // 0 keeps the points
    EXPECT_FALSE(track.Allocate(-1)); // cannot be had: the old points are gone
    EXPECT_EQ(track.Count, 0);
    EXPECT_EQ(track.Points(), nullptr);
    // A failed allocation also clears Closed, leaving the same state as a new Track.
    EXPECT_FALSE(track.Closed);
    ASSERT_TRUE(track.Allocate(2));
    // Free leaves the same empty state as a failed Allocate.
    track.Free();
    EXPECT_EQ(track.Count, 0);
    EXPECT_EQ(track.Points(), nullptr);
}

} // namespace
