/*
 * Tests the path editor's operations on PathTables built by PathTablesOf from a point count and
 * each curve's point numbers. The operations are list captions, one grid column per point of a
 * path, storing an edited grid back, and storing a path's settings. Failures are compared by the
 * VclError text that ErrorOf returns.
 */
#include "auxiliary/PathEditor.h"

#include "common/Errors.h"

#include "support/PathFixture.h"

#include <gtest/gtest.h>

using namespace vastrel;

namespace {

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VclError& e) {
        return e.what();
    }
    return "";
}

TEST(PathEditor, ListCaptions) {
    PathTables t = testing_support::PathTablesOf(5, {{1, 2, 3, 4, 5}, {3, 2, 1}, {}});
    t.PathObjectId[2] = 7;
    // A caption gives the path number, its point count and its object ID. Tables without paths
    // give no items.
    EXPECT_EQ(PathListItems(t), std::vector<std::string>({"1.5-point curve. (0)", "2.3-point curve. (7)",
                                                          "3.0-point curve. (0)"}));
    EXPECT_TRUE(PathListItems(PathTables{}).empty());
}

TEST(PathEditor, GridColumnsShowThePointsOfThePath) {
    PathTables t = testing_support::PathTablesOf(3, {{1, 2}, {3, 1}});
    t.PathPoints[3] = {15.0, 0.0, -20.0};
    t.PathSpeeds[1].X = 100.5;
    const std::vector<PathGridColumn> columns = PathGridColumns(t, 2, ',');
    ASSERT_EQ(columns.size(), 2u);
    // Captions number positions within the path, so point #1 of path 2 is point 3. The rows are X,
    // Y, Z and speed, shown with three decimals and the given separator.
    EXPECT_EQ(columns[0].Caption, "point #1");
    EXPECT_EQ(columns[0].Values, (std::array<std::string, 4>{"15,000", "0,000", "-20,000", "30,000"}));
    EXPECT_EQ(columns[1].Caption, "point #2");
    EXPECT_EQ(columns[1].Values, (std::array<std::string, 4>{"1,000", "2,000", "-3,000", "100,500"}));

    // A point number beyond the points.
    t.PathCurves[1][2] = 4;
    EXPECT_EQ(ErrorOf([&] { PathGridColumns(t, 1, '.'); }), kRangeCheckError);
}

TEST(PathEditor, GridStoresCellByCellUntilOneIsNoNumber) {
    // Point 2 is on both paths: editing it through path 1 changes it for path 2.
    PathTables t = testing_support::PathTablesOf(3, {{1, 2}, {2, 3}});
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
    // Cells are stored column by column until one fails. The failing column keeps the rows it
    // stored before that cell, and its later cells keep their old values.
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
    PathTables t = testing_support::PathTablesOf(2, {{1, 2}, {2, 1}});
    StorePathSettings(t, 2, 255, "cessna", 6);
    EXPECT_EQ(t.PathObjectId[2], 255);
    EXPECT_EQ(t.PathSound[2], "cessna");
    EXPECT_EQ(t.PathMoveMode[2], 6);
    for (int id : {256, 1024, -1}) {
        EXPECT_EQ(ErrorOf([&] { StorePathSettings(t, 2, id, "jet", 1); }), kRangeCheckError) << id;
        // An object ID outside 0 to 255 fails before anything is stored, so the sound and the move
        // mode stay as well.
        EXPECT_EQ(t.PathObjectId[2], 255);
        EXPECT_EQ(t.PathSound[2], "cessna");
        EXPECT_EQ(t.PathMoveMode[2], 6);
    }
    EXPECT_EQ(t.PathSound[1], "");
}

} // namespace
