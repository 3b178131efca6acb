/*
 * Checks the material and texture-assignment tables: adding and removing materials, moving
 * textures between materials, and reading and writing the two tab-separated text files. Each test
 * builds a Materials fixture, fills its tables directly, calls the function under test, then
 * compares names, the six properties per material and the header counters. File reads go through a
 * TextReader on an in-memory string and are reported as a VclError's message. A failed load is
 * therefore checked both for its message and for what it left in the tables.
 */
#include "model/MaterialTables.h"

#include "common/SK_VastrelSupport.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace vastrel;

namespace {

using Props = std::array<int32_t, kMaterialProps>;
using Names = std::vector<std::string>;

// Holds the state the functions under test share: material names and properties, the texture list
// with each entry's material number, and the header whose counters those functions keep up to
// date.
struct Materials {
    MaterialTables tables;
    TexListTable TexList;
    QadHeaderFields header;

    // Materials 1..n named from names, properties 10·m + k.
    void Fill(const Names& names) {
        // Slots are 1-based, and material 2 gets properties 21..26, so after a removal a test can
        // tell whose row now sits in a slot.
        for (int m = 1; m <= static_cast<int>(names.size()); ++m) {
            tables.MatName[m] = names[static_cast<std::size_t>(m - 1)];
            for (int k = 1; k <= kMaterialProps; ++k)
                tables.MatProps[m][k] = 10 * m + k;
        }
        // Only the count is set, so a later Fill with fewer names leaves the older names in the
        // slots above the count.
        header.MatCount() = static_cast<int>(names.size());
    }
    // A texture list with the names on the given materials; the count as GetTextures leaves it.
    void Textures(const Names& names, const std::vector<int>& materials) {
        for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
            TexList[i] = names[static_cast<std::size_t>(i - 1)];
            tables.TexMaterial[i] = materials[static_cast<std::size_t>(i - 1)];
        }
        // An empty list still counts as one, as GetTextures leaves it for a model without
        // textures.
        header.TexCount() = names.empty() ? 1 : static_cast<int>(names.size());
    }
    // Returns every slot up to kMaxMaterials, not just those below the count, so emptied and stale
    // slots are compared too.
    Names MatNames() const {
        Names names;
        for (int m = 1; m <= kMaxMaterials; ++m)
            names.push_back(tables.MatName[m]);
        return names;
    }
    Props PropsOf(int m) const {
        Props p{};
        for (int k = 1; k <= kMaterialProps; ++k)
            p[static_cast<std::size_t>(k - 1)] = tables.MatProps[m][k];
        return p;
    }
    // Turns a VclError into its message so a case table can hold the expected outcome as one
    // string; other exceptions propagate.
    template <typename F> std::string Run(F f) {
        try {
            f();
            return "ok";
        } catch (const VclError& e) {
            return e.what();
        }
    }
    std::string LoadProps(const std::string& text) {
        return Run([&] {
            TextReader in(text);
            ReadMaterialProperties(in, tables, header);
        });
    }
    std::string LoadTass(const std::string& text) {
        return Run([&] {
            TextReader in(text);
            ReadTextureAssignments(in, tables, TexList, header);
        });
    }
};

Names Numbered(int n) {
    Names names;
    for (int m = 1; m <= n; ++m)
        names.push_back("M" + std::to_string(m));
    return names;
}

Names Padded(Names names) {
    names.resize(kMaxMaterials);
    return names;
}

TEST(MaterialEditing, AddRefusesEmptyDuplicateAndSeventeenth) {
    Materials m;
    // On empty tables the new material takes slot 1 with the default properties 0,100,100,0,0,1,
    // and header field 11 reads the same count as MatCount().
    EXPECT_EQ(AddMaterial(m.tables, m.header, {}, "NewMaterial"), 1);
    EXPECT_EQ(m.tables.MatName[1], "NewMaterial");
    EXPECT_EQ(m.PropsOf(1), (Props{0, 100, 100, 0, 0, 1}));
    EXPECT_EQ(m.header.MatCount(), 1);
    EXPECT_EQ(m.header.Field[11], 1);

    struct Case {
        Names listed;
        std::string name;
        int result;
    };
    // A result of 0 is a refusal: a name already listed, an empty name, or a seventeenth with 16
    // listed. Names compare case-sensitively, so "newmaterial" is added as number 2.
    const Case cases[] = {
        {{"NewMaterial"}, "NewMaterial", 0}, {{"NewMaterial"}, "", 0},
        {{"NewMaterial"}, "newmaterial", 2}, // another name: case counts
        {Numbered(15), "Sixteenth", 16},     {Numbered(16), "Seventeenth", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Materials n;
        n.Fill(c.listed);
        EXPECT_EQ(AddMaterial(n.tables, n.header, c.listed, c.name), c.result);
        // A refusal leaves the count at the number already listed; a success sets it to the new
        // material's number.
        EXPECT_EQ(n.header.MatCount(), c.result ? c.result : static_cast<int>(c.listed.size()));
        if (c.result) {
            EXPECT_EQ(n.tables.MatName[c.result], c.name);
        }
    }
}

TEST(MaterialEditing, RemoveMovesLaterMaterialsDown) {
    Materials m;
    m.Fill(Numbered(16));
    // Removing number 3 of 16 moves 4..16 down one slot with their properties: slot 3 gets 41..46
    // and slot 15 gets 161..166, and slot 16 is emptied.
    RemoveMaterial(m.tables, m.header, 3);
    Names expected = Numbered(16);
    expected.erase(expected.begin() + 2);
    expected.push_back("");
    EXPECT_EQ(m.MatNames(), expected);
    EXPECT_EQ(m.header.MatCount(), 15);
    EXPECT_EQ(m.PropsOf(3), (Props{41, 42, 43, 44, 45, 46}));
    EXPECT_EQ(m.PropsOf(15), (Props{161, 162, 163, 164, 165, 166}));

    RemoveMaterial(m.tables, m.header, 15); // the last one
    EXPECT_EQ(m.tables.MatName[15], "");
    EXPECT_EQ(m.header.MatCount(), 14);

    Materials none;
    // Number 0 is out of range whether or not materials exist, and the failed removal changes
    // neither the count nor the names.
    EXPECT_EQ(none.Run([&] { RemoveMaterial(none.tables, none.header, 0); }), "Range check error");
    m.Fill(Numbered(2));
    EXPECT_EQ(m.Run([&] { RemoveMaterial(m.tables, m.header, 0); }), "Range check error");
    EXPECT_EQ(m.header.MatCount(), 2);
    EXPECT_EQ(m.tables.MatName[1], "M1");
}

// Textures keep their material numbers when a material goes.
TEST(MaterialEditing, RemoveLeavesTextureNumbers) {
    Materials m;
    m.Fill({"Asphalt", "Grass", "Sand"});
    m.Textures({"road", "lawn", "dune"}, {1, 2, 3});
    // Sand moves down into slot 2, but texture entries keep their numbers, so "lawn" stays under 2
    // and "dune" points at 3, which no longer exists.
    RemoveMaterial(m.tables, m.header, 2);
    EXPECT_EQ(m.tables.MatName[2], "Sand");
    EXPECT_EQ(MaterialTextures(m.tables, m.TexList, 1), Names{"road"});
    EXPECT_EQ(MaterialTextures(m.tables, m.TexList, 2), Names{"lawn"});
    EXPECT_EQ(m.tables.TexMaterial[3], 3); // listed under no existing material
}

TEST(MaterialEditing, AssignAndListTextures) {
    Materials m;
    m.Textures({"a", "b", "c", "d"}, {1, 1, 1, 1});
    m.header.TexCount() = 3; // "d" lies beyond the count
    // "d" lies beyond TexCount and "zz" is not listed, so only "a" and "c" move to 10; they come
    // back in list order, not in the order given.
    AssignTextures(m.tables, m.TexList, m.header, {"c", "a", "d", "zz"}, 10);
    EXPECT_EQ(MaterialTextures(m.tables, m.TexList, 10), (Names{"a", "c"}));
    // MaterialTextures takes no count and still lists "d" under material 1.
    EXPECT_EQ(MaterialTextures(m.tables, m.TexList, 1), (Names{"b", "d"}));
    EXPECT_EQ(MaterialTextures(m.tables, m.TexList, 2), Names{});

    Materials empty; // no texture: entry 1 is still looked at
    empty.Textures({}, {});
    empty.tables.TexMaterial[1] = 1;
    EXPECT_EQ(MaterialTextures(empty.tables, empty.TexList, 1), Names{""});
}

// Rows without the file header: a // line between rows is skipped, "080" reads as 80, and fields
// after the sixth number are ignored.
const std::string kMatRows = "Asphalt\t0\t100\t100\t0\t0\t1\r\n"
                             "//a comment between rows\r\n"
                             "Deep Sand\t100\t080\t150\t2\t7\t0\textra\tfields\r\n";

TEST(MaterialPropertiesFile, ReadsRowsInOrder) {
    Materials m;
    m.Fill(Numbered(5));
    // The load clears what was there before: five materials before, two after, and slots from 3 up
    // empty with zero properties.
    ASSERT_EQ(m.LoadProps(MatHeader + "\r\n" + kMatRows), "ok");
    EXPECT_EQ(m.header.MatCount(), 2);
    EXPECT_EQ(m.MatNames(), Padded({"Asphalt", "Deep Sand"}));
    EXPECT_EQ(m.PropsOf(1), (Props{0, 100, 100, 0, 0, 1}));
    EXPECT_EQ(m.PropsOf(2), (Props{100, 80, 150, 2, 7, 0})); // over 100 is kept as read
    EXPECT_EQ(m.PropsOf(3), (Props{}));

    // Every field is at least one character: a leading TAB belongs to the name.
    ASSERT_EQ(m.LoadProps("\tx\t1\t2\t3\t4\t5\t6"), "ok");
    EXPECT_EQ(m.tables.MatName[1], "\tx");
    EXPECT_EQ(m.PropsOf(1), (Props{1, 2, 3, 4, 5, 6}));

    // The last line needs no line end, and the largest 32-bit value is kept as read.
    ASSERT_EQ(m.LoadProps(std::string() + "A\t1\t2\t3\t4\t5\t2147483647\r\n"), "ok");
    EXPECT_EQ(m.PropsOf(1)[5], 2147483647);
}

TEST(MaterialPropertiesFile, FailuresKeepTheWholeRowsBefore) {
    struct Case {
        std::string rest; // after the Asphalt row
        std::string message;
        Names names;
    };
    // Rows M2..M17 follow Asphalt, so M16 fills the table and the M17 row is refused.
    const std::string seventeen = [] {
        std::string rows;
        for (int m = 2; m <= 17; ++m)
            rows += "M" + std::to_string(m) + "\t1\t1\t1\t1\t1\t1\r\n";
        return rows;
    }();
    Names sixteen = Numbered(16);
    sixteen[0] = "Asphalt";
    // Nothing of the row that stops the load stays, not even its name (it would show in the move menu).
    const Case cases[] = {
        {"Grass\t1\t2\t3\t4\t5\r\n", "Range check error", {"Asphalt"}},
        {"Grass\t1\t2\t3\t4\t5\t\r\n", "Range check error", {"Asphalt"}},
        {"Grass\t1\t\t3\t4\t5\t6\r\n", "'\t' is not a valid integer value", {"Asphalt"}},
        {"Grass\t1\t2\tx\t4\t5\t6\r\n", "'x' is not a valid integer value", {"Asphalt"}},
        {"Grass\t1\t2\t3\t4\t5\t2147483648\r\n", "Integer overflow", {"Asphalt"}},
        {"G\r\n", "Range check error", {"Asphalt"}},
        {"\r\nGrass\t1\t2\t3\t4\t5\t6\r\n", "Range check error", {"Asphalt"}},
        {"//the end\r\n", "Range check error", {"Asphalt"}},
        {seventeen, "Range check error", sixteen},
    };
    // A missing sixth field, or one ended by a TAB, is a range check. An empty middle field takes
    // its TAB as the value, so the message quotes a TAB. 2147483648 is one past the 32-bit
    // maximum. A one-character row, an empty line and a final comment stop the load too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        Materials m;
        m.Fill(Numbered(5));
        EXPECT_EQ(m.LoadProps("Asphalt\t0\t100\t100\t0\t0\t1\r\n" + c.rest), c.message);
        // The count equals the rows fully read, and slot 2 has zero properties when Grass was
        // refused: nothing of the failing row stays.
        EXPECT_EQ(m.header.MatCount(), static_cast<int>(c.names.size()));
        EXPECT_EQ(m.MatNames(), Padded(c.names));
        EXPECT_EQ(m.PropsOf(1), (Props{0, 100, 100, 0, 0, 1}));
        if (c.names.size() == 1) {
            EXPECT_EQ(m.PropsOf(2), (Props{0, 0, 0, 0, 0, 0}));
        }
    }
    Materials m;
    m.Fill(Numbered(5));
    // The header alone fails, and the five materials from before are already cleared.
    EXPECT_EQ(m.LoadProps(MatHeader + "\r\n"), "Range check error");
    EXPECT_EQ(m.MatNames(), Padded({}));
    EXPECT_EQ(m.header.MatCount(), 0);
}

TEST(MaterialPropertiesFile, WriterBytes) {
    testing_support::TempDir dir;
    const std::string path = dir.File("Materials.txt");
    Materials m;
    ASSERT_EQ(m.LoadProps(kMatRows), "ok");
    // The writer restores the header, writes numbers in plain decimal (080 becomes 80) and drops
    // the extra fields.
    WriteMaterialProperties(path, m.tables, m.header);
    const std::string expected =
        MatHeader + "\r\n" + "Asphalt\t0\t100\t100\t0\t0\t1\r\n" + "Deep Sand\t100\t80\t150\t2\t7\t0\r\n";
    EXPECT_EQ(testing_support::ReadFile(path), expected);
    // Pins the header's length, so any change to its text shows here.
    EXPECT_EQ(MatHeader.size(), 334u);

    Materials none;
    WriteMaterialProperties(path, none.tables, none.header);
    EXPECT_EQ(testing_support::ReadFile(path), MatHeader + "\r\n");
}

TEST(TextureAssignmentsFile, RowsSetMaterials) {
    struct Case {
        std::string row;
        int asphalt; // material of "asphalt" afterwards (2 before)
    };
    // The file's number is 0-based and the table's 1-based, so 3 stores 4. Only the field's last
    // character counts, so 12 stores 3. A TAB ends the field, so 0 followed by more fields stores
    // 1. A number with no such material is still stored. Names must match whole and in case, so
    // asphalt2 keeps 1.
    const Case cases[] = {
        {"asphalt\t3", 4},          {"asphalt\t12", 3}, // the last digit is the ID
        {"asphalt\t0\tignored", 1}, {"asphalt\t9", 10},
        {"asphalt\t7", 8}, // no such material: stored all the same
        {"Asphalt\t5", 2},          {"grass\t5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Materials m;
        m.Fill({"A", "B"});
        m.Textures({"grass", "asphalt", "asphalt2"}, {1, 2, 1});
        EXPECT_EQ(m.LoadTass(TassHeader + "\r\n" + c.row + "\r\n"), "ok");
        EXPECT_EQ(m.tables.TexMaterial[2], c.asphalt);
        EXPECT_EQ(m.tables.TexMaterial[3], 1);
    }
}

TEST(TextureAssignmentsFile, FailuresKeepRowsBefore) {
    struct Case {
        std::string rest;
        std::string message;
    };
    const Case cases[] = {
        {"asphalt 3\r\n", "Range check error"},
        {"asphalt\t\r\n", "Range check error"},
        {"\r\n", "Range check error"},
        {"//end\r\n", "Range check error"},
        {"asphalt\t3a\r\n", "'a' is not a valid integer value"},
    };
    // Each bad row gives its message, while grass keeps 5 (file value 4 plus one) from the row
    // before and asphalt stays 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        Materials m;
        m.Textures({"grass", "asphalt"}, {1, 1});
        EXPECT_EQ(m.LoadTass("grass\t4\r\n" + c.rest), c.message);
        EXPECT_EQ(m.tables.TexMaterial[1], 5);
        EXPECT_EQ(m.tables.TexMaterial[2], 1);
    }
    Materials m;
    // A file of only the header is refused.
    EXPECT_EQ(m.LoadTass(TassHeader + "\r\n"), "Range check error");
}

TEST(TextureAssignmentsFile, WriterBytesAndRoundTrip) {
    testing_support::TempDir dir;
    const std::string path = dir.File("t.txt");
    Materials m;
    m.Textures({"grass", "asphalt"}, {3, 1});
    // Each row is an entry's name and its material minus one, in list order; no header is passed,
    // so the rows come from the list alone.
    WriteTextureAssignments(path, m.tables, m.TexList);
    EXPECT_EQ(testing_support::ReadFile(path), TassHeader + "\r\ngrass\t2\r\nasphalt\t0\r\n");
    EXPECT_EQ(TassHeader.size(), 116u);

    Materials back;
    back.Textures({"asphalt", "grass"}, {1, 1});
    // Rows match by name, not position: grass is entry 2 in this list and gets material 3 back.
    ASSERT_EQ(back.LoadTass(testing_support::ReadFile(path)), "ok");
    EXPECT_EQ(back.tables.TexMaterial[2], 3);

    // No texture at all: one row of an empty name, which reads back onto the empty first entry.
    Materials none;
    none.Textures({}, {});
    none.tables.TexMaterial[1] = 1;
    WriteTextureAssignments(path, none.tables, none.TexList);
    EXPECT_EQ(testing_support::ReadFile(path), TassHeader + "\r\n\t0\r\n");
    // Set to another value, so the read is seen to write material 1 back from the "\t0" row.
    none.tables.TexMaterial[1] = 6;
    ASSERT_EQ(none.LoadTass(testing_support::ReadFile(path)), "ok");
    EXPECT_EQ(none.tables.TexMaterial[1], 1);
}

} // namespace
