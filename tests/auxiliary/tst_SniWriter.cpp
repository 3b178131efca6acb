/*
 * Checks the SNI bytes built from path tables. The layout is a 16-byte header (curve count and
 * total point count, each four bytes little-endian), then one 48-byte record per path, then one
 * 20-byte record for every point of every path in path order. WriteSni puts the same bytes that
 * SniBytes returns into a file.
 */
#include "auxiliary/SniWriter.h"

#include "common/PelkoUtils.h"
#include "support/Fixtures.h"

#include "support/PathFixture.h"

#include <gtest/gtest.h>

using namespace vastrel;

namespace {

// Thirty-two bytes that end every path record, the same for the paths tested here whatever they
// hold.
const std::string kFixed("\x60\x01\x00\x00\x1B\x09\x00\x00\x7D\x00\x00\x00\x1C\x00\x00\x00"
                         "\x0C\xDA\x01\x00\xD9\x00\x00\x00\x64\x00\x64\x00\x14\x00\x00\x00",
                         32);

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

std::string Singles(std::initializer_list<float> values) {
    std::string out;
    for (float v : values)
        out += SingleToBytes(v);
    return out;
}

TEST(SniWriter, OnePathByteForByte) {
    PathTables t = testing_support::PathTablesOf(5, {{1, 2, 3, 4, 5}});
    t.PathObjectId[1] = 7;
    t.PathMoveMode[1] = 2;
    t.PathSound[1] = "cessna";
    // A point at LightWave (1.5, 0, -2) is (15, 0, -20) in model units.
    t.PathPoints[3] = {15.0, 0.0, -20.0};
    t.PathSpeeds[3].X = 36.0;

    // The path record holds 16-bit values: point count 5, object id 7, index 0 of its first point
    // record, and move mode 2. The sound follows, padded with NULs to eight bytes.
    std::string expected = Bytes({1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    expected += Bytes({5, 0, 7, 0, 0, 0, 2, 0}) + std::string("cessna\0\0", 8) + kFixed;
    // Each point record holds x, y, z, speed X and a zero as singles. Edited point 3 is written as
    // stored.
    expected += Singles({1, 2, -3, 10, 0}) + Singles({2, 4, -6, 20, 0}) + Singles({15, 0, -20, 36, 0}) +
                Singles({4, 8, -12, 40, 0}) + Singles({5, 10, -15, 50, 0});
    ASSERT_EQ(expected.size(), 164u);
    EXPECT_EQ(SniBytes(t), expected);
    EXPECT_EQ(t.PathCurveCount, 1);
    EXPECT_EQ(t.PathTotalPoints, 5);

    // Through the file, exactly the same bytes.
    testing_support::TempDir dir;
    WriteSni(dir.File("Tolmerin.sni"), t);
    EXPECT_EQ(testing_support::ReadFile(dir.File("Tolmerin.sni")), expected);
}

TEST(SniWriter, PathsFollowEachOtherAndShareNoRecords) {
    // Point 2 is on both paths: written once for each.
    PathTables t = testing_support::PathTablesOf(6, {{1, 2, 3, 4, 5}, {6, 2, 6}});
    t.PathSound[2] = "eightchr";
    const std::string bytes = SniBytes(t);
    // Eight point records, five for path 1 and three for path 2, after two path records. Path 2's
    // record reads 3 points starting at record 5.
    ASSERT_EQ(bytes.size(), 16u + 2 * 48 + 8 * 20);
    EXPECT_EQ(bytes.substr(0, 8), Bytes({2, 0, 0, 0, 8, 0, 0, 0}));
    const std::string second = bytes.substr(16 + 48, 48);
    EXPECT_EQ(second.substr(0, 8), Bytes({3, 0, 0, 0, 5, 0, 0, 0})); // first point record 5
    EXPECT_EQ(second.substr(8, 8), "eightchr");                      // no NUL after eight characters
    EXPECT_EQ(second.substr(16), kFixed);
    const std::size_t points = 16 + 2 * 48;
    EXPECT_EQ(bytes.substr(points + 2 * 20, 20), Singles({3, 6, -9, 30, 0})); // third record: path 1
    EXPECT_EQ(bytes.substr(points + 6 * 20, 20), Singles({2, 4, -6, 20, 0})); // point 2 again, for path 2
}

TEST(SniWriter, WithoutPathsOnlyTheHeader) {
    // Before any import and after one that found no curves.
    PathTables none;
    EXPECT_EQ(SniBytes(none), std::string(16, '\0'));
    EXPECT_EQ(none.PathCurveCount, 0);
    // A path with no points still gets its 48-byte record: zero counts, an empty sound, then
    // kFixed.
    PathTables emptyPath = testing_support::PathTablesOf(0, {{}});
    EXPECT_EQ(SniBytes(emptyPath),
              Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + std::string(16, '\0') + kFixed);
}

} // namespace
