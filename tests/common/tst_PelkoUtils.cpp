#include "common/Errors.h"
#include "common/PelkoUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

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
        {0x00, 0x00, 0x00, 0x80, 0.0},            // negative zero reads as +0
        {0x01, 0x00, 0x00, 0x00, 0.0},            // subnormal reads as +0
        {0xFF, 0xFF, 0x7F, 0x80, 0.0},            // negative subnormal
        {0x00, 0x00, 0x80, 0x7F, std::ldexp(1.0, 128)}, // the infinity pattern is a finite 2^128
        {0x00, 0x00, 0xC0, 0x7F, 1.5 * std::ldexp(1.0, 128)},
    };
    for (const auto& c : cases) {
        const double v = BytesToSingle(c.b0, c.b1, c.b2, c.b3);
        EXPECT_EQ(v, c.expected);
        EXPECT_FALSE(std::signbit(v) && v == 0.0);
    }
}

TEST(PelkoUtils, SingleToBytes) {
    struct Case {
        double number;
        const char* hex;
    } cases[] = {
        {1.0, "00 00 80 3F"},         {0.1, "CD CC CC 3D"},         {-2.5, "00 00 20 C0"},
        {1.99999999, "00 00 00 40"},  {0.99999999, "00 00 80 3F"},  {-0.0, "00 00 00 00"},
        {0.0, "00 00 00 00"},         {std::nan(""), "00 00 00 00"}, {1024.0, "00 00 80 44"},
        {-123.456, "79 E9 F6 C2"},    {1e-40, "00 00 00 00"},       {1e39, "FF FF 7F 7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(SingleToBytes(c.number)), c.hex) << c.number;
}

TEST(PelkoUtils, SingleRoundTrip) {
    for (float f : {3.14159f, -1e-20f, 65504.0f, 1.17549435e-38f, 3.4e38f}) {
        const std::string b = SingleToBytes(f);
        EXPECT_EQ(BytesToSingle(b[0], b[1], b[2], b[3]), static_cast<double>(f));
    }
}

TEST(PelkoUtils, WordsAndInts) {
    EXPECT_EQ(BytesToWord(0x2C, 0x01), 300);
    EXPECT_EQ(BytesToWord(0xFF, 0xFF), 65535);
    EXPECT_EQ(BytesToInt(0x78, 0x56, 0x34, 0x12), 0x12345678);
    EXPECT_EQ(BytesToInt(0xFF, 0xFF, 0xFF, 0x7F), 2147483647);
    try {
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
        {300, 2, "2C 01"},      {70000, 2, "70 11"},    {65535, 2, "FF FF"},  {-1, 2, "FF FF"},
        {-150, 2, "6A FF"},     {-150, 4, "6A FF FF FF"}, {65536, 2, "00 00"}, {-32768, 2, "00 80"},
        {-1, 4, "FF FF FF FF"}, {1, 6, "01 00 00 00 00 00"}, {7, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(IntToBytes(c.number, c.width)), c.hex) << c.number;
}

TEST(PelkoUtils, StringsPadAndReverse) {
    EXPECT_EQ(PadString("", 4), std::string(4, '\0'));
    EXPECT_EQ(PadString("ab", 4), std::string("ab\0\0", 4));
    const std::string forty(40, 'x');
    EXPECT_EQ(PadString(forty + "", 32), std::string(32, 'x'));
    EXPECT_EQ(PadString(std::string("a\0b", 3), 3), std::string("a\0b", 3));
    EXPECT_EQ(ReverseString(""), "");
    EXPECT_EQ(ReverseString("C:\\a\\b.lwo"), "owl.b\\a\\:C");
}

TEST(Errors, CheckedConversions) {
    EXPECT_EQ(RoundInt(2.5), 2);
    EXPECT_EQ(RoundInt(3.5), 4);
    EXPECT_EQ(RoundInt(-2.5), -2);
    EXPECT_EQ(TruncInt(-2.7), -2);
    for (double bad : {double(INFINITY), -double(INFINITY), double(NAN), 3e9, -3e9}) {
        EXPECT_THROW(RoundInt(bad), VclError);
        EXPECT_THROW(TruncInt(bad), VclError);
    }
    EXPECT_EQ(ConvertErrorText("x"), "'x' is not a valid integer value");
}

} // namespace
