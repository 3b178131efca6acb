/*
 * Tests the little-endian byte helpers for singles, words and ints, the string padding and
 * reversal helpers, the checked RoundInt and TruncInt conversions, and RasterizeTriangle, which
 * writes into a fixed list the numbers of the C-Blocks a triangle covers. Most cases sit at the
 * edges: negative zero, subnormals, the infinity and NaN patterns, rounding across the single's
 * range, and a set sign bit read as overflow. Cells scales C-Block coordinates by 256 before
 * rasterizing and reads the list up to its first zero.
 */
#include "common/Errors.h"
#include "common/PelkoUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace vastrel;
using testing_support::Hex;

namespace {

TEST(PelkoUtils, BytesToSingle) {
    struct Case {
        uint8_t b0, b1, b2, b3;
        double expected;
    } cases[] = {
        {0x00, 0x00, 0x80, 0x3F, 1.0},
        {0xCD, 0xCC, 0xCC, 0x3D, static_cast<double>(0.1f)},
        {0x00, 0x00, 0x20, 0xC0, -2.5},
        {0x00, 0x00, 0x00, 0x80, 0.0},                  // negative zero reads as +0
        {0x01, 0x00, 0x00, 0x00, 0.0},                  // subnormal reads as +0
        {0xFF, 0xFF, 0x7F, 0x80, 0.0},                  // negative subnormal
        {0x00, 0x00, 0x80, 0x7F, std::ldexp(1.0, 128)}, // the infinity pattern is a finite 2^128
        {0x00, 0x00, 0xC0, 0x7F, 1.5 * std::ldexp(1.0, 128)},
    };
    for (const auto& c : cases) {
        const double v = BytesToSingle(c.b0, c.b1, c.b2, c.b3);
        EXPECT_EQ(v, c.expected);
        // No zero result may carry a minus sign, not even one read from a negative zero or a
        // negative subnormal.
        EXPECT_FALSE(std::signbit(v) && v == 0.0);
    }
}

TEST(PelkoUtils, SingleToBytes) {
    struct Case {
        double number;
        const char* hex;
    } cases[] = {
        {1.0, "00 00 80 3F"},        {0.1, "CD CC CC 3D"},          {-2.5, "00 00 20 C0"},
        {1.99999999, "00 00 00 40"}, {0.99999999, "00 00 80 3F"},   {-0.0, "00 00 00 00"},
        {0.0, "00 00 00 00"},        {std::nan(""), "00 00 00 00"}, {1024.0, "00 00 80 44"},
        {-123.456, "79 E9 F6 C2"},   {1e-40, "00 00 00 00"},        {1e39, "FF FF 7F 7F"},
        // The edges of the single's normal range: the smallest normal, a value just below it that rounds up
        // to it, the largest power of two, and a value that rounds up past the largest single.
        {0x1p-126, "00 00 80 00"},   {0x1p-126 * (1 - 0x1p-30), "00 00 80 00"},
        {0x1p127, "00 00 00 7F"},    {0x1.ffffffp127, "FF FF 7F 7F"},
    };
    // NaN, both zeros and 1e-40 must all give the same all-zero bytes, and 1e39 must give the same
    // bytes as 0x1.ffffffp127, a value that rounds past the largest single.
    for (const auto& c : cases)
        EXPECT_EQ(Hex(SingleToBytes(c.number)), c.hex) << c.number;
}

TEST(PelkoUtils, SingleRoundTrip) {
    for (float f : {3.14159f, -1e-20f, 65504.0f, 1.17549435e-38f, 3.4e38f}) {
        const std::string b = SingleToBytes(f);
        EXPECT_EQ(BytesToSingle(b[0], b[1], b[2], b[3]), static_cast<double>(f));
    }
}

TEST(PelkoUtils, WordsAndInts) {
    // Low byte first: 0x2C + 0x01 * 256 = 300.
    EXPECT_EQ(BytesToWord(0x2C, 0x01), 300);
    EXPECT_EQ(BytesToWord(0xFF, 0xFF), 65535);
    EXPECT_EQ(BytesToInt(0x78, 0x56, 0x34, 0x12), 0x12345678);
    EXPECT_EQ(BytesToInt(0xFF, 0xFF, 0xFF, 0x7F), 2147483647);
    try {
        // A high byte of 0x80 sets the sign bit, and BytesToInt raises "Integer overflow" rather
        // than giving a negative int.
        BytesToInt(0, 0, 0, 0x80);
        FAIL() << "no overflow";
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), "Integer overflow");
    }
}

TEST(PelkoUtils, IntToBytes) {
    struct Case {
        int32_t number;
        int width;
        const char* hex;
    } cases[] = {
        {300, 2, "2C 01"},      {70000, 2, "70 11"},         {65535, 2, "FF FF"}, {-1, 2, "FF FF"},
        {-150, 2, "6A FF"},     {-150, 4, "6A FF FF FF"},    {65536, 2, "00 00"}, {-32768, 2, "00 80"},
        {-1, 4, "FF FF FF FF"}, {1, 6, "01 00 00 00 00 00"}, {7, 0, ""},
    };
    // IntToBytes keeps the low width bytes, lowest first: 70000 is 0x11170, so width 2 keeps
    // 0x1170, written as 70 11; at width 6 the 1 is followed by zeros, and width 0 yields nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Hex(IntToBytes(c.number, c.width)), c.hex) << c.number;
}

TEST(PelkoUtils, StringsPadAndReverse) {
    // PadString fills with NUL bytes up to the width, cuts longer text down to it and keeps
    // embedded NULs.
    EXPECT_EQ(PadString("", 4), std::string(4, '\0'));
    EXPECT_EQ(PadString("ab", 4), std::string("ab\0\0", 4));
    const std::string forty(40, 'x');
    EXPECT_EQ(PadString(forty + "", 32), std::string(32, 'x'));
    EXPECT_EQ(PadString(std::string("a\0b", 3), 3), std::string("a\0b", 3));
    EXPECT_EQ(ReverseString(""), "");
    EXPECT_EQ(ReverseString("C:\\a\\b.lwo"), "owl.b\\a\\:C");
}

TEST(Errors, CheckedConversions) {
    // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. TruncInt drops the
    // fraction toward zero.
    EXPECT_EQ(RoundInt(2.5), 2);
    EXPECT_EQ(RoundInt(3.5), 4);
    EXPECT_EQ(RoundInt(-2.5), -2);
    EXPECT_EQ(TruncInt(-2.7), -2);
    // Besides infinities and NaN, values as far out as 3e9 and -3e9 must make both conversions
    // throw.
    for (double bad : {double(INFINITY), -double(INFINITY), double(NAN), 3e9, -3e9}) {
        EXPECT_THROW(RoundInt(bad), VclError);
        EXPECT_THROW(TruncInt(bad), VclError);
    }
    EXPECT_EQ(ConvertErrorText("x"), "'x' is not a valid integer value");
}

} // namespace

namespace {

// The C-Blocks of a triangle given in C-Block units (u, v), in the order listed.
std::vector<int32_t> Cells(int gridX, int gridZ, std::array<double, 6> uv) {
    std::array<int32_t, 256> list{};
    for (double& c : uv)
        c *= 256;
    vastrel::RasterizeTriangle(gridX, gridZ, uv[0], uv[1], uv[2], uv[3], uv[4], uv[5], list);
    return {list.begin(), std::find(list.begin(), list.end(), 0)};
}

TEST(PelkoUtils, RasterizeTriangle) {
    struct Case {
        const char* what;
        int gridX, gridZ;
        std::array<double, 6> uv;
        std::vector<int32_t> cells;
    } cases[] = {
        // Corner-only C-Blocks (row 0 column 4, row 2 column 8) are not reached.
        {"three rows", 4, 4, {3.5, 0.2, 5.5, 0.8, 7.5, 2.5}, {5, 6, 21, 22, 39}},
        {"corners in any order", 4, 4, {7.5, 2.5, 3.5, 0.2, 5.5, 0.8}, {5, 6, 21, 22, 39}},
        {"one row: between the first two corners", 4, 4, {0, 0.5, 3.9, 0.5, 11.7, 0.5}, {1, 2, 3, 4}},
        {"left of the grid: column 1", 4, 4, {-3, 0.2, -1, 1.5, -2, 0.7}, {1, 17}},
        {"beyond the far x edge: nothing", 4, 4, {17, 0.2, 18, 1.5, 20, 0.7}, {}},
        {"beyond the far z edge: last row", 4, 4, {1.5, 20, 2.5, 21, 1.5, 22}, {242, 243}},
        {"inside one C-Block, on its low-x border", 4, 4, {1.0, 0.2, 1.5, 0.5, 1.2, 0.8}, {2}},
        {"one corner: one C-Block", 1, 1, {2.5, 3.5, 2.5, 3.5, 2.5, 3.5}, {15}},
    };
    // The expected numbers count C-Blocks row by row from 1, as row * 4 * gridX + column + 1 with
    // a zero-based row and column. On the 1 by 1 grid the point (2.5, 3.5) is in row 3, column 2,
    // giving 3 * 4 + 2 + 1 = 15.
    for (const Case& c : cases)
        EXPECT_EQ(Cells(c.gridX, c.gridZ, c.uv), c.cells) << c.what;
}

TEST(PelkoUtils, RasterizeTriangleStopsAtTheEndOfTheList) {
    std::array<int32_t, 3> list{};
    // Row 0 columns 1..4 need four entries.
    EXPECT_THROW(vastrel::RasterizeTriangle(4, 4, 0, 128, 1000, 128, 3000, 128, list), vastrel::VclError);
    // The three slots keep what was written before the throw.
    EXPECT_EQ(list, (std::array<int32_t, 3>{1, 2, 3}));
}

TEST(PelkoUtils, RasterizeTriangleOnAGridBeyondIntegerCBlocks) {
    std::array<int32_t, 4> list{};
    // 2^29 columns hold 2^31 C-Blocks a row.
    try {
        // A row holds 4 * gridX C-Blocks, here 4 * 2^29 = 2^31, one past the largest int32_t, so
        // even a small triangle at the origin raises kIntegerOverflow.
        vastrel::RasterizeTriangle(1 << 29, 1, 0, 0, 10, 0, 0, 10, list);
        FAIL() << "no error";
    } catch (const vastrel::VclError& e) {
        EXPECT_STREQ(e.what(), vastrel::kIntegerOverflow);
    }
}

} // namespace
