/*
 * Tests ImportPathCurves, which reads the CURV polygons of a LightWave model into PathTables.
 * Import runs one import and keeps its result, its error text and its reporter; CurveList flattens
 * the one-based paths into lists of point numbers. Points(n) places n points along X at 0 to n-1,
 * and Curve(first, n) joins n consecutive indices, so a test can predict which points a path
 * keeps. An optional callback runs once the tables are cleared, before any points are read.
 */
#include "auxiliary/PathImport.h"

#include "common/Errors.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vastrel;
using testing_support::LwoBuilder;
using testing_support::LwoPoly;
using testing_support::LwoVec;
using testing_support::RecordingReporter;

namespace {

using Curves = std::vector<std::vector<int>>;

struct Import {
    PathTables paths;
    RecordingReporter reporter;
    bool ok = false;
    std::string error;

    explicit Import(const std::string& bytes) { Run(bytes); }
    void Run(const std::string& bytes) {
        error.clear();
        try {
            // ok is what the import returns. A thrown VclError counts as a failure and keeps its
            // text.
            ok = ImportPathCurves(bytes, paths, reporter);
        } catch (const VclError& e) {
            ok = false;
            error = e.what();
        }
    }
    Curves CurveList() const {
        Curves out;
        // Paths and their points are numbered from 1, with slot 0 unused, as the lengths checked
        // below show.
        for (long long k = 1; k <= paths.PathCount(); ++k) {
            std::vector<int> curve;
            for (long long j = 1; j <= paths.PointCount(k); ++j)
                curve.push_back(paths.PathCurves[k][j]);
            out.push_back(curve);
        }
        return out;
    }
};

std::vector<LwoVec> Points(int n) {
    std::vector<LwoVec> points;
    for (int i = 0; i < n; ++i)
        points.push_back({static_cast<float>(i), 0, 0});
    return points;
}

LwoPoly Curve(int first, int n, uint16_t flags = 0) {
    LwoPoly poly;
    for (int i = 0; i < n; ++i)
        poly.points.push_back(static_cast<uint32_t>(first + i));
    poly.flags = flags;
    return poly;
}

TEST(PathImport, CurvesKeepTheirSecondToThirdLastVertex) {
    // Vertex j of a curve is stored as its point index + 1; the count's top six bits are flags.
    struct Case {
        LwoPoly curve;
        std::vector<int> points;
    };
    const std::vector<Case> cases = {
        {Curve(10, 8), {12, 13, 14, 15, 16}},
        {Curve(10, 8, 0xFC00), {12, 13, 14, 15, 16}},
        {Curve(3, 4), {5}},
        {Curve(3, 3), {}},
        {Curve(3, 2), {}}, // no point, but an ordinary empty path
    };
    std::vector<LwoPoly> polys;
    Curves expected;
    for (const Case& c : cases) {
        polys.push_back(c.curve);
        expected.push_back(c.points);
    }
    Import im(LwoBuilder().Layr().Pnts(Points(20)).Pols(polys, "CURV").Bytes());
    ASSERT_TRUE(im.ok) << im.error;
    // Curve(10, 8) covers indices 10 to 17. Dropping the first index and the last two keeps 11 to
    // 15, which are stored as 12 to 16. Flag bits in the count leave the result unchanged.
    EXPECT_EQ(im.CurveList(), expected);
    // The empty fifth path still has its slot 0, so its length is 1.
    EXPECT_EQ(im.paths.PathCurves[5].Length(), 1u);
    EXPECT_TRUE(im.reporter.boxes.empty());
}

TEST(PathImport, PointsAreScaledAndStartAt36KmH) {
    Import im(LwoBuilder().Pnts({{1.5f, 0, -2}, {0.25f, 3, 1e-3f}}).Pols({Curve(0, 4)}, "CURV").Bytes());
    ASSERT_TRUE(im.ok) << im.error;
    EXPECT_EQ(im.paths.PathPointCount, 2);
    ASSERT_EQ(im.paths.PathPoints.Length(), 3u);
    // Coordinates are stored ten times over, so 1.5 becomes 15 and -2 becomes -20. The array has
    // one slot more than there are points.
    EXPECT_EQ(im.paths.PathPoints[1].X, 15.0);
    EXPECT_EQ(im.paths.PathPoints[1].Y, 0.0);
    EXPECT_EQ(im.paths.PathPoints[1].Z, -20.0);
    EXPECT_EQ(im.paths.PathPoints[2].X, 2.5);
    EXPECT_EQ(im.paths.PathPoints[2].Z, static_cast<double>(1e-3f) * 10);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(im.paths.PathSpeeds[i].X, 36.0);
}

TEST(PathImport, TheLastLayersPointsAndCurvesStay) {
    Import im(LwoBuilder()
                  .Layr(0)
                  .Pnts(Points(6))
                  .Pols({Curve(0, 6), Curve(0, 5)}, "CURV")
                  .Layr(1)
                  .Pnts({{7, 8, 9}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}})
                  .Pols({Curve(0, 4)}, "CURV")
                  .Bytes());
    ASSERT_TRUE(im.ok) << im.error;
    EXPECT_EQ(im.paths.PathPointCount, 4);
    // Layer 1 replaces layer 0. Its four points are kept, the first with X 70, and its one curve
    // keeps index 1, stored as 2.
    EXPECT_EQ(im.paths.PathPoints[1].X, 70.0);
    EXPECT_EQ(im.CurveList(), Curves({{2}}));
}

TEST(PathImport, AnotherPolygonKindEndsTheReading) {
    // FACE first: the curves that follow are never read.
    Import faceFirst(LwoBuilder().Pnts(Points(5)).Pols({Curve(0, 3)}).Pols({Curve(0, 5)}, "CURV").Bytes());
    EXPECT_FALSE(faceFirst.ok);
    EXPECT_EQ(faceFirst.error, "");
    // Reading stops at the first polygon chunk that holds no curves. With no curve read, the
    // import returns false, shows message 20 and throws nothing.
    EXPECT_EQ(faceFirst.reporter.codes, std::vector<int>{20});
    EXPECT_EQ(faceFirst.reporter.boxes[0].text,
              "File contains no closed curves. Use Ctrl+P to make closed curve in LW.");
    EXPECT_EQ(faceFirst.paths.PathCurves.Length(), 0u);
    EXPECT_EQ(faceFirst.paths.PathPointCount, 5); // the points read before the end stay

    // Curves first: they are kept, and a later layer's points are not read.
    Import curvesFirst(
        LwoBuilder().Pnts(Points(5)).Pols({Curve(0, 5)}, "CURV").Pols({Curve(0, 3)}).Pnts(Points(2)).Bytes());
    ASSERT_TRUE(curvesFirst.ok) << curvesFirst.error;
    // Curve(0, 5) keeps indices 1 and 2. The FACE chunk ends the reading, so the two later points
    // never replace the five.
    EXPECT_EQ(curvesFirst.CurveList(), Curves({{2, 3}}));
    EXPECT_EQ(curvesFirst.paths.PathPointCount, 5);

    Import none(LwoBuilder().Pnts(Points(5)).Bytes());
    EXPECT_EQ(none.reporter.codes, std::vector<int>{20});
}

TEST(PathImport, ReadsWhatLightWaveWritesBeyondTheBasics) {
    // Indices from 0xFF00 on come in the 4-byte form; the curve after them is read in step.
    Import longIndices(
        LwoBuilder().Pnts(Points(65300)).Pols({{{0, 65290, 1, 2, 3}}, Curve(5, 4)}, "CURV").Bytes());
    ASSERT_TRUE(longIndices.ok) << longIndices.error;
    // The long index 65290 is the polygon's second vertex, so it is kept and stored as 65291.
    // Curve(5, 4) is then read in step and keeps index 6, stored as 7.
    EXPECT_EQ(longIndices.CurveList(), Curves({{65291, 2}, {7}}));

    // An odd-sized chunk with or without its pad byte.
    for (bool pad : {true, false}) {
        Import odd(LwoBuilder()
                       .Padding(pad)
                       .Chunk("ODDS", "abc")
                       .Pnts(Points(4))
                       .Pols({Curve(0, 4)}, "CURV")
                       .Bytes());
        ASSERT_TRUE(odd.ok) << pad << odd.error;
        EXPECT_EQ(odd.CurveList(), Curves({{2}}));
    }

    // A curve chunk without curves: no path, and the next chunk is read as a chunk.
    Import empty(LwoBuilder().Pols({}, "CURV").Pnts(Points(3)).Bytes());
    ASSERT_TRUE(empty.ok) << empty.error;
    // PathCurves holds only its slot 0, and the points of the next chunk are still read.
    EXPECT_EQ(empty.paths.PathCurves.Length(), 1u);
    EXPECT_EQ(empty.paths.PathPointCount, 3);
}

TEST(PathImport, LimitsEndTheImportWithTheRangeError) {
    std::vector<LwoPoly> maxPaths(kMaxPaths, Curve(0, 4));
    std::vector<LwoPoly> tooMany(kMaxPaths + 1, Curve(0, 4));
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
        long long pathsAfter;
    };
    const Case cases[] = {
        {"one vertex", LwoBuilder().Pnts(Points(4)).Pols({Curve(0, 4), Curve(0, 1)}, "CURV").Bytes(),
         kRangeCheckError, 1},
        {"no vertex", LwoBuilder().Pnts(Points(4)).Pols({Curve(0, 0)}, "CURV").Bytes(), kRangeCheckError, 0},
        {"1024 paths", LwoBuilder().Pnts(Points(4)).Pols(maxPaths, "CURV").Bytes(), "", kMaxPaths},
        {"1025 paths", LwoBuilder().Pnts(Points(4)).Pols(tooMany, "CURV").Bytes(), kRangeCheckError,
         kMaxPaths},
        {"65536 points", LwoBuilder().Pnts(Points(65536)).Pols({Curve(0, 4)}, "CURV").Bytes(),
         kRangeCheckError, 0},
    };
    for (const Case& c : cases) {
        Import im(c.bytes);
        // A curve with one vertex or none, a path past kMaxPaths and 65536 points each fail with
        // the range error. The paths stored before the failure stay.
        EXPECT_EQ(im.error, c.error) << c.name;
        EXPECT_EQ(im.paths.PathCount(), c.pathsAfter) << c.name;
    }
}

TEST(PathImport, EveryTruncationIsReadBeyondTheEnd) {
    const std::string whole = LwoBuilder()
                                  .Layr()
                                  .Pnts(Points(4))
                                  .Chunk("BBOX", std::string(24, '\0'))
                                  .Pols({Curve(0, 4), Curve(1, 3)}, "CURV")
                                  .Bytes();
    for (std::size_t n = 0; n < whole.size(); ++n) {
        PathTables paths;
        RecordingReporter reporter;
        bool cleared = false;
        try {
            // Every prefix fails with the end-of-file error and shows no message box. The callback
            // records whether clearing was reached.
            ImportPathCurves(std::string_view(whole).substr(0, n), paths, reporter, [&] { cleared = true; });
            ADD_FAILURE() << "prefix " << n << " was read";
        } catch (const VclError& e) {
            EXPECT_EQ(std::string(e.what()), kReadBeyondEof) << n;
        }
        // A file without its FORM header changes nothing.
        EXPECT_EQ(cleared, n >= 12) << n;
        EXPECT_TRUE(reporter.boxes.empty());
    }
}

TEST(PathImport, ClearsFirstAndKeepsThePathSettings) {
    Import im(LwoBuilder().Pnts(Points(8)).Pols({Curve(0, 8), Curve(0, 4)}, "CURV").Bytes());
    im.paths.PathObjectId[1] = 7;
    im.paths.PathSound[1] = "cessna";
    im.paths.PathMoveMode[1] = 2;

    bool sawCleared = false;
    const std::string next = LwoBuilder().Pnts(Points(3)).Pols({Curve(0, 3)}, "CURV").Bytes();
    ASSERT_TRUE(ImportPathCurves(next, im.paths, im.reporter, [&] {
        // Checked inside the callback: by then the points and curves are gone.
        sawCleared = im.paths.PathPointCount == 0 && im.paths.PathCurves.Length() == 0;
    }));
    EXPECT_TRUE(sawCleared);
    EXPECT_EQ(im.paths.PathCount(), 1);
    // Object ID, sound and move mode of path 1 survive the re-import, while the curves are
    // replaced by the one new path.
    EXPECT_EQ(im.paths.PathObjectId[1], 7);
    EXPECT_EQ(im.paths.PathSound[1], "cessna");
    EXPECT_EQ(im.paths.PathMoveMode[1], 2);
}

} // namespace
