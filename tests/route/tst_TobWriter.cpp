/*
 * Tests ReadTobRows, which parses a tab-separated object table with CRLF lines into TobRow values,
 * and WriteTob, which writes those rows as a binary file; Tob runs both through a temporary file
 * and returns its bytes. The file is a 16-byte header whose first word is the row count, then one
 * record per row: a 32-byte name, four zero bytes, the X, Y and Z fields times ten as
 * little-endian floats, and the fixed tail. Lines starting with // are skipped, and malformed
 * tables make ReadTobRows throw the range check error.
 */
#include "common/Errors.h"
#include "route/TobWriter.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace vastrel;
using namespace testing_support;

namespace {

std::string Tob(const std::string& table) {
    TextReader in(table);
    const std::vector<TobRow> rows = ReadTobRows(in);
    TempDir dir;
    WriteTob(dir.File("o.tob"), rows);
    return ReadFile(dir.File("o.tob"));
}

std::string Zeros(std::size_t n) {
    return std::string(n, '\0');
}

// Builds a byte string from byte values, least significant byte first where they form a word.
std::string Le(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes)
        s += static_cast<char>(b);
    return s;
}

// The identity matrix, the zero word, the tag and the trailing zeros of every record (offset 48 on).
const std::string kRecordTail = Le({0, 0, 0x80, 0x3F}) + Zeros(12) + Le({0, 0, 0x80, 0x3F}) + Zeros(12) +
                                Le({0, 0, 0x80, 0x3F}) + Zeros(4) + Le({0x14, 0x23, 0xC7, 0x00}) + Zeros(20);

TEST(TobWriter, WritesOneRecordPerRowByteForByte) {
    const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const std::string table = "// Object Locations\r\n"
                              "// name\tX\tY\tZ\trotation\tsize\r\n"
                              "Pyl\t12.5\t0,25\t-1.5\t90\t1\r\n"
                              "// a comment between rows\r\n" +
                              name40 + "\t0\t1\t2\t45\t3\textra\tfields\r\n";
    // The header holds row count 2 and then 12 zero bytes; the floats 0x42FA0000, 0x40200000 and
    // 0xC1700000 are 125, 2.5 and -15, so 12.5, 0,25 and -1.5 are each multiplied by ten, the
    // comma reads as a decimal point, and fields past the sixth are dropped.
    const std::string expected = Le({2, 0, 0, 0}) + Zeros(12) +
                                 // "Pyl", position 125, 2.5, -15, whatever the rotation and size
                                 "Pyl" + Zeros(29) + Zeros(4) + Le({0, 0, 0xFA, 0x42}) +
                                 Le({0, 0, 0x20, 0x40}) + Le({0, 0, 0x70, 0xC1}) + kRecordTail +
                                 // the name cut to 32 bytes without a terminator; position 0, 10, 20
                                 name40.substr(0, 32) + Zeros(4) + Zeros(4) + Le({0, 0, 0x20, 0x41}) +
                                 Le({0, 0, 0xA0, 0x41}) + kRecordTail;
    EXPECT_EQ(Tob(table), expected);
}

TEST(TobWriter, CommentsOnlyGiveAnEmptyFile) {
    // With no rows the file is only the header, its count 0.
    EXPECT_EQ(Tob("// one\r\n// two\r\n"), Zeros(16));
}

TEST(TobWriter, Numbers) {
    const struct {
        const char* field;
        double value;
    } cases[] = {
        {"12.5", 12.5},  {"12,5", 12.5}, {"0.25", 0.25}, {"-1.5", -1.5}, {"1-5", -15},
        {"1.2.5", 1.25}, {"a7b", 7},     {"-0", 0},      {".5", 0.5},    {"007", 7},
    };
    // Field[0] is X before scaling; digits are taken in order, a minus even between digits
    // negates, the first point or comma starts the fraction and later ones are skipped, other
    // characters are ignored: "1-5" gives -15 and "1.2.5" gives 1.25.
    for (const auto& c : cases) {
        TextReader in(std::string("n\t") + c.field + "\t0\t0\t0\t0\r\n");
        EXPECT_EQ(ReadTobRows(in).at(0).Field[0], c.value) << c.field;
    }
}

TEST(TobWriter, BadTablesWriteNothing) {
    std::string rows1025;
    for (int i = 0; i < 1025; ++i)
        rows1025 += "n\t1\t2\t3\t4\t5\r\n";
    const struct {
        const char* name;
        std::string table;
    } cases[] = {
        {"empty line", "n\t1\t2\t3\t4\t5\r\n\r\nm\t1\t2\t3\t4\t5\r\n"},
        {"five fields", "n\t1\t2\t3\t4\r\n"},
        {"empty field", "n\t1\t\t3\t4\t5\r\n"},
        {"empty sixth field", "n\t1\t2\t3\t4\t\r\n"},
        {"1025 rows", rows1025},
    };
    // Each table breaks one row rule (an empty line, fewer than six fields, an empty field, or
    // more than 1,024 rows), and each must give kRangeCheckError.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader in(c.table);
        try {
            ReadTobRows(in);
            ADD_FAILURE() << "no error";
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kRangeCheckError);
        }
    }
    // Dropping the last 13-character row leaves 1,024 rows, which load.
    TextReader in(rows1025.substr(0, rows1025.size() - 13));
    EXPECT_EQ(ReadTobRows(in).size(), 1024u);
}

TEST(TobWriter, ReadingGoesOnAfterATrailingTab) {
    // The tab after row a's sixth field is not taken as an empty field; Field[4] still holds that
    // sixth field's 5, and row b is still read.
    TextReader in("a\t1\t2\t3\t4\t5\t\r\nb\t1\t2\t3\t4\t5\r\n");
    const std::vector<TobRow> rows = ReadTobRows(in);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Name, "b");
    EXPECT_EQ(rows[0].Field[4], 5);
}

} // namespace
