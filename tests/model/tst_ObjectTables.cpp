/*
 * Tests the object tables: reading the object-locations file into names and placements, reading
 * and writing the object-types file, and the captions of the object lists. A locations row
 * registers its name on first sight. A row with a nonzero position, or a known name at the origin,
 * adds a placement whose position, angle and size are derived from the text. Types rows then set
 * the type of names already registered, and the writer lists the filled name slots with their
 * types. Failed reads are checked for their VclError message and for the counts they leave.
 */
#include "model/ObjectTables.h"

#include "common/SK_VastrelSupport.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vastrel;

namespace {

constexpr double kPi = std::numbers::pi;

// LoadLocations prepends the file's header line, so rows can be given alone; LoadLocationsFile
// passes the text unchanged.
struct Objects {
    ObjectTables tables;
    QadHeaderFields header;

    void LoadLocations(const std::string& rows) { LoadLocationsFile(ObjLocHeader + "\r\n" + rows); }
    void LoadLocationsFile(const std::string& text) {
        TextReader in(text);
        ReadObjectLocations(in, tables, header);
    }
    void LoadTypes(const std::string& text) {
        TextReader in(text);
        ReadObjectTypes(in, tables, header);
    }
    // Takes a loader by member pointer so one case table can run either; a read that throws
    // nothing gives "no error".
    std::string ErrorOf(void (Objects::*load)(const std::string&), const std::string& text) {
        try {
            (this->*load)(text);
        } catch (const VclError& e) {
            return e.what();
        }
        return "no error";
    }
    // Reads only up to the header counts, so slots that an earlier load left above them are not
    // compared.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int s = 1; s <= header.ObjNameCount(); ++s)
            names.push_back(tables.ObjName[s]);
        return names;
    }
    std::vector<int> NameIndices() const {
        std::vector<int> refs;
        for (int k = 1; k <= header.ObjPlaceCount(); ++k)
            refs.push_back(tables.ObjRef[k].NameIndex);
        return refs;
    }
};

void ExpectPlace(const TObjPlacement& p, double x, double y, double z, double angle, double size) {
    EXPECT_DOUBLE_EQ(p.X(), x);
    EXPECT_DOUBLE_EQ(p.Y(), y);
    EXPECT_DOUBLE_EQ(p.Z(), z);
    EXPECT_DOUBLE_EQ(p.Angle(), angle);
    EXPECT_DOUBLE_EQ(p.Size(), size);
}

TEST(ObjectLocations, DynamicObjectThenPlacement) {
    Objects o;
    // A lone name is registered without a placement. Pylon's position is multiplied by ten, so 10
    // becomes X 100 and 5 becomes Z 50. Rotation 0 gives angle π/2, and size 1 is kept.
    o.LoadLocations("Heli\r\nPylon\t10\t0\t5\t0\t1\r\n");
    EXPECT_EQ(o.Names(), (std::vector<std::string>{"Heli", "Pylon"}));
    EXPECT_EQ(o.header.ObjNameCount(), 2);
    EXPECT_EQ(o.header.ObjPlaceCount(), 1);
    EXPECT_EQ(o.header.Field[7], 2); // the header fields are the counters
    EXPECT_EQ(o.header.Field[10], 1);
    EXPECT_EQ(o.tables.ObjRef[1].NameIndex, 2);
    EXPECT_EQ(o.tables.ObjRef[1].Reserved1, 0);
    EXPECT_EQ(o.tables.ObjRef[1].Reserved2, 0);
    ExpectPlace(o.tables.ObjPlace[1], 100, 0, 50, kPi / 2, 1);
}

TEST(ObjectLocations, RowsAfterDynamicObjectAndRepeatedNames) {
    Objects o;
    o.LoadLocations(
        "Heli\t0\t0\t0\t45\t2\r\n"              // dynamic: its rotation and size must not carry over
        "Pylon\t10\r\n"                         // takes only its own values
        "Heli\r\n"                              // second row of Heli at the origin: a placement
        "Big Tree\t-1\t2\t3\t90\t0,5\t7\t8\r\n" // blanks in the name, fields after the sixth ignored
        "Pylon\t0\t0\t0\r\n");                  // a known name at the origin is placed
    EXPECT_EQ(o.Names(), (std::vector<std::string>{"Heli", "Pylon", "Big Tree"}));
    // Placements in order: Pylon, Heli, Big Tree, Pylon. The first Heli row added none. Big Tree's
    // -1,2,3 becomes -10,20,30, rotation 90 gives π, and "0,5" reads as 0.5.
    EXPECT_EQ(o.NameIndices(), (std::vector<int>{2, 1, 3, 2}));
    ExpectPlace(o.tables.ObjPlace[1], 100, 0, 0, kPi / 2, 0);
    ExpectPlace(o.tables.ObjPlace[2], 0, 0, 0, kPi / 2, 0);
    ExpectPlace(o.tables.ObjPlace[3], -10, 20, 30, kPi, 0.5);
    ExpectPlace(o.tables.ObjPlace[4], 0, 0, 0, kPi / 2, 0);
    EXPECT_EQ(o.tables.ObjRow, 4);
}

TEST(ObjectLocations, NumberFields) {
    struct Case {
        const char* field;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"-0.25", -0.25}, {"1.5 ", 0.15},    {"3-", -3},
        {"", 0},        {"1e3", 13},    {"1.2,3", 0.123}, {"0.2-5", -0.025},
    };
    // As these cases expect, the digits are joined and divided by ten once per character after the
    // first "." or ",", and a "-" anywhere negates. "1.5 " has two characters after the point, so
    // 15 becomes 0.15, and "1e3" has no separator and reads as 13.
    for (const auto& c : cases) {
        Objects o;
        // The size field is kept as read, so it shows the number itself.
        o.LoadLocations(std::string("P\t1\t0\t0\t0\t") + c.field + "\r\n");
        ASSERT_EQ(o.header.ObjPlaceCount(), 1) << c.field;
        EXPECT_NEAR(o.tables.ObjPlace[1].Size(), c.value, 1e-15) << '"' << c.field << '"';
    }
}

TEST(ObjectLocations, AngleAndMatrix) {
    struct Case {
        const char* rotation;
        double angle;
        double matrix[9];
    } cases[] = {
        {"0", kPi / 2, {0, 0, 1, 0, 1, 0, -1, 0, 0}},
        {"90", kPi, {-1, 0, 0, 0, 1, 0, 0, 0, -1}},
        {"-90", 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    // The angle is the rotation plus 90 degrees, in radians. The matrix rows are (cos a, 0, sin
    // a), (0, 1, 0), (-sin a, 0, cos a), so π/2 gives 0,0,1 / 0,1,0 / -1,0,0.
    for (const auto& c : cases) {
        Objects o;
        o.LoadLocations(std::string("P\t1\t0\t0\t") + c.rotation + "\t1\r\n");
        const TObjPlacement& p = o.tables.ObjPlace[1];
        EXPECT_DOUBLE_EQ(p.Angle(), c.angle) << c.rotation;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(p.Matrix(i / 3, i % 3), c.matrix[i], 1e-15) << c.rotation << " " << i;
    }
}

TEST(ObjectLocations, SameFileTwiceGivesSameTables) {
    const std::string rows =
        "Heli\r\nPylon\t1\t2\t3\t4\t5\r\nVan\t0\t0\t0\r\nPylon\t-1\t0\t0\r\nHeli\t0\t0\t0\r\n";
    Objects o;
    // Seven names first fill slots 4..7. Each later load restarts the counts, and the third load
    // matches the second, so names above the count are never matched.
    o.LoadLocations("A\t1\r\nB\t1\r\nC\t1\r\nD\t1\r\nE\t1\r\nF\t1\r\nG\t1\r\n");
    o.LoadLocations(rows);
    const auto names = o.Names();
    const auto refs = o.NameIndices();
    const TObjPlacement first = o.tables.ObjPlace[1];
    o.LoadLocations(rows);
    EXPECT_EQ(o.Names(), names);
    EXPECT_EQ(o.NameIndices(), refs);
    EXPECT_EQ(o.tables.ObjPlace[1].Value, first.Value);
    EXPECT_EQ(names, (std::vector<std::string>{"Heli", "Pylon", "Van"}));
    // Heli and Van at the origin on first sight are only registered. Pylon is placed twice and the
    // second Heli row is placed, giving indices 2, 2, 1.
    EXPECT_EQ(refs, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(o.tables.ObjName[4], "D"); // slots above the count keep the earlier load's names
}

TEST(ObjectLocations, FailuresKeepRowsTakenBefore) {
    struct Case {
        const char* name;
        std::string text;
        int names, places;
    } cases[] = {
        {"empty line", "A\t1\r\n\r\nB\t1\r\n", 1, 1},
        {"one character", "A\t1\r\nx\r\n", 1, 1},
        {"comment last", "A\t1\r\nBb\r\n//end\r\n", 2, 1},
        {"header only", "", 0, 0},
    };
    // An empty or one-character line stops the load after A; a final comment stops it after the
    // lone name Bb, which is registered but not placed.
    for (const auto& c : cases) {
        Objects o;
        EXPECT_EQ(o.ErrorOf(&Objects::LoadLocations, c.text), kRangeCheckError) << c.name;
        EXPECT_EQ(o.header.ObjNameCount(), c.names) << c.name;
        EXPECT_EQ(o.header.ObjPlaceCount(), c.places) << c.name;
    }

    // A 0-byte file: the counts restart, then the one line read is empty.
    Objects empty;
    empty.LoadLocations("A\t1\r\n");
    EXPECT_EQ(empty.ErrorOf(&Objects::LoadLocationsFile, ""), kRangeCheckError);
    EXPECT_EQ(empty.header.ObjNameCount(), 0);
    EXPECT_EQ(empty.header.ObjPlaceCount(), 0);
}

TEST(ObjectLocations, NameTableFull) {
    std::string rows;
    for (int i = 1; i <= 257; ++i)
        rows += "N" + std::to_string(i) + "\t1\r\n";
    Objects o;
    // The 257th distinct name is refused, and the first 256 stay registered and placed.
    EXPECT_EQ(o.ErrorOf(&Objects::LoadLocations, rows), kRangeCheckError);
    EXPECT_EQ(o.header.ObjNameCount(), 256);
    EXPECT_EQ(o.header.ObjPlaceCount(), 256);
    EXPECT_EQ(o.tables.ObjName[256], "N256");
    EXPECT_EQ(o.tables.ObjRef[256].NameIndex, 256);
}

TEST(ObjectTypes, RowsSetRegisteredNames) {
    Objects o;
    // Four lone names register Pylon, Heli, Van and Tree without placements; Tree's type is preset
    // to show that a name with no row keeps it.
    o.LoadLocations("Pylon\r\nHeli\r\nVan\r\nTree\r\n");
    o.tables.ObjType[4] = 5;
    o.LoadTypes(ObjTypeHeader + "\r\n"
                                "Pylon\t13\r\n" // the last character gives the type
                                "Heli\t3\tx\r\n"
                                "ab\r\n"
                                "\t0\r\n"
                                "Ghost\t5\r\n"
                                "Van\t\t4\r\n"
                                "//trailing comment\r\n"
                                "x\r\n");
    // Pylon and Heli get 3, Van reads 0 and Tree keeps 5. The rows "ab", the TAB-led row, the
    // unregistered Ghost, the comment and "x" raise no error.
    const int expected[] = {3, 3, 0, 5};
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(o.tables.ObjType[s], expected[s - 1]) << s;
    EXPECT_EQ(o.header.ObjNameCount(), 4); // an unknown name registers nothing
}

TEST(ObjectTypes, FailuresKeepTypesSetBefore) {
    struct Case {
        const char* row;
        std::string message;
    } cases[] = {
        {"Pylon\tx", "'x' is not a valid integer value"},
        {"Pylon\t1 ", "' ' is not a valid integer value"},
        {"Pylon", kRangeCheckError},
        {"Pylon\t", kRangeCheckError},
    };
    for (const auto& c : cases) {
        Objects o;
        o.LoadLocations("Heli\r\nPylon\r\n");
        // Only Heli's row before the failing one is applied, and Pylon keeps 0, since the later
        // Pylon row is never reached.
        EXPECT_EQ(o.ErrorOf(&Objects::LoadTypes, std::string("Heli\t4\r\n") + c.row + "\r\nPylon\t2\r\n"),
                  c.message)
            << c.row;
        EXPECT_EQ(o.tables.ObjType[1], 4) << c.row;
        EXPECT_EQ(o.tables.ObjType[2], 0) << c.row;
    }
}

TEST(ObjectTypesFile, WritesFilledSlots) {
    testing_support::TempDir dir;
    const std::string path = dir.File("ObjectTypes.txt");

    Objects none;
    // With no names, a single row of an empty name and type 0 is written.
    WriteObjectTypes(path, none.tables);
    EXPECT_EQ(testing_support::ReadFile(path), ObjTypeHeader + "\r\n\t0\r\n");
    none.LoadTypes(testing_support::ReadFile(path)); // the file written with no names loads back

    Objects o;
    o.LoadLocations("A\t1\r\nB\t1\r\nC\t1\r\nD\t1\r\nE\t1\r\n");
    o.LoadTypes("D\t3\r\nE\t9\r\n");
    // X, Y and Z take slots 1..3, while D and E stay in slots 4 and 5 with types 3 and 9.
    o.LoadLocations("X\t1\r\nY\t1\r\nZ\t1\r\n");
    o.tables.ObjType[2] = 1;
    // Rows follow the slots up to the first empty name rather than the header count, so D and E
    // are written too.
    WriteObjectTypes(path, o.tables);
    EXPECT_EQ(testing_support::ReadFile(path),
              ObjTypeHeader + "\r\nX\t0\r\nY\t1\r\nZ\t0\r\nD\t3\r\nE\t9\r\n");

    Objects reread;
    reread.LoadLocations("Z\t0\r\nE\t0\r\nY\t0\r\n"); // one-character lines would end the load
    // Types are matched by name: Z, E and Y get 0, 9 and 1, and the rows for X and D, unregistered
    // here, are passed over.
    reread.LoadTypes(testing_support::ReadFile(path));
    EXPECT_EQ(reread.tables.ObjType[1], 0);
    EXPECT_EQ(reread.tables.ObjType[2], 9);
    EXPECT_EQ(reread.tables.ObjType[3], 1);

    for (int s = 1; s <= kMaxObjNames; ++s)
        o.tables.ObjName[s] = "N";
    WriteObjectTypes(path, o.tables); // every slot filled: the walk ends after the last one
    const std::string all = testing_support::ReadFile(path);
    // The header and its line end account for seven line ends, then each slot adds one.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 7 + kMaxObjNames);

    // A path in a missing directory makes the writer throw.
    EXPECT_THROW(WriteObjectTypes(dir.File("missing/ObjectTypes.txt"), o.tables), VclError);
}

TEST(ObjectLists, Captions) {
    Objects o;
    o.LoadLocations("Heli\r\nPylon\t1\r\nVan\t2\r\nPylon\t3\r\n");
    o.tables.ObjType[3] = 4;
    // Object captions number names from 0 and show the type in parentheses. Placement captions for
    // Pylon count 1, 2, although they are placements 1 and 3. Heli has no placement and gives an
    // empty list.
    EXPECT_EQ(ObjectListItems(o.tables, o.header),
              (std::vector<std::string>{"0. Heli (0)", "1. Pylon (0)", "2. Van (4)"}));
    EXPECT_EQ(PlacementListItems(o.tables, o.header, 2), (std::vector<std::string>{"1.Pylon", "2.Pylon"}));
    EXPECT_EQ(PlacementListItems(o.tables, o.header, 1), std::vector<std::string>{});
}

} // namespace
