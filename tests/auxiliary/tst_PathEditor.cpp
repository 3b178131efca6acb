#include "auxiliary/PathEditor.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

using namespace vastrel;

namespace {

// Points 1..n at (10 i, 20 i, -30 i), speed 36; paths listing the given point numbers.
PathTables Tables(int n, const std::vector<std::vector<int>>& curves) {
    PathTables t;
    t.PathPointCount = static_cast<std::uint16_t>(n);
    t.PathPoints.SetLength(n + 1);
    t.PathSpeeds.SetLength(n + 1);
    for (int i = 1; i <= n; ++i) {
        t.PathPoints[i] = {10.0 * i, 20.0 * i, -30.0 * i};
        t.PathSpeeds[i].X = 36.0;
    }
    t.PathCurves.SetLength(curves.size() + 1);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        t.PathCurves[k + 1].SetLength(curves[k].size() + 1);
        for (std::size_t j = 0; j < curves[k].size(); ++j)
            t.PathCurves[k + 1][j + 1] = curves[k][j];
    }
    return t;
}

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VclError& e) {
        return e.what();
    }
    return "";
}

TEST(PathEditor, ListCaptions) {
    PathTables t = Tables(5, {{1, 2, 3, 4, 5}, {3, 2, 1}, {}});
    t.PathObjectId[2] = 7;
    EXPECT_EQ(PathListItems(t), std::vector<std::string>({"1.5-point curve. (0)", "2.3-point curve. (7)",
                                                          "3.0-point curve. (0)"}));
    EXPECT_TRUE(PathListItems(PathTables{}).empty());
}

TEST(PathEditor, GridColumnsShowThePointsOfThePath) {
    PathTables t = Tables(3, {{1, 2}, {3, 1}});
    t.PathPoints[3] = {15.0, 0.0, -20.0};
    t.PathSpeeds[1].X = 100.5;
    const std::vector<PathGridColumn> columns = PathGridColumns(t, 2, ',');
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Caption, "point #1");
    EXPECT_EQ(columns[0].Values, (std::array<std::string, 4>{"15,000", "0,000", "-20,000", "36,000"}));
    EXPECT_EQ(columns[1].Caption, "point #2");
    EXPECT_EQ(columns[1].Values, (std::array<std::string, 4>{"10,000", "20,000", "-30,000", "100,500"}));

    // A point number beyond the points.
    t.PathCurves[1][2] = 4;
    EXPECT_EQ(ErrorOf([&] { PathGridColumns(t, 1, '.'); }), kRangeCheckError);
}

TEST(PathEditor, GridStoresCellByCellUntilOneIsNoNumber) {
    // Point 2 is on both paths: editing it through path 1 changes it for path 2.
    PathTables t = Tables(3, {{1, 2}, {2, 3}});
    StorePathGrid(t, 1, {{"1.5", "2", "3", "40"}, {"4", "5", "6", "70.25"}}, '.');
    EXPECT_EQ(t.PathPoints[1].X, 1.5);
    EXPECT_EQ(t.PathSpeeds[1].X, 40.0);
    EXPECT_EQ(t.PathPoints[2].Z, 6.0);
    EXPECT_EQ(PathGridColumns(t, 2, '.')[0].Values[3], "70.250");

    // Column 2, row 3 is being typed: column 1 and the first two rows of column 2 are stored.
    EXPECT_EQ(ErrorOf([&] {
                  StorePathGrid(t, 1, {{"9", "9", "9", "9"}, {"8", "8", "-", "8"}}, '.');
              }),
              "'-' is not a valid floating point value");
    EXPECT_EQ(t.PathPoints[1].Z, 9.0);
    EXPECT_EQ(t.PathSpeeds[1].X, 9.0);
    EXPECT_EQ(t.PathPoints[2].X, 8.0);
    EXPECT_EQ(t.PathPoints[2].Y, 8.0);
    EXPECT_EQ(t.PathPoints[2].Z, 6.0);
    EXPECT_EQ(t.PathSpeeds[2].X, 70.25);

    // Cells missing from the grid read as empty.
    EXPECT_EQ(ErrorOf([&] {
                  StorePathGrid(t, 1, {{"1", "1", "1", "1"}}, '.');
              }),
              "'' is not a valid floating point value");
}

TEST(PathEditor, SettingsStoreOnlyObjectIdsOfOneByte) {
    PathTables t = Tables(2, {{1, 2}, {2, 1}});
    StorePathSettings(t, 2, 255, "cessna", 6);
    EXPECT_EQ(t.PathObjectId[2], 255);
    EXPECT_EQ(t.PathSound[2], "cessna");
    EXPECT_EQ(t.PathMoveMode[2], 6);
    for (int id : {256, 1024, -1}) {
        EXPECT_EQ(ErrorOf([&] { StorePathSettings(t, 2, id, "jet", 1); }), kRangeCheckError) << id;
        EXPECT_EQ(t.PathObjectId[2], 255);
        EXPECT_EQ(t.PathSound[2], "cessna");
        EXPECT_EQ(t.PathMoveMode[2], 6);
    }
    EXPECT_EQ(t.PathSound[1], "");
}

} // namespace
