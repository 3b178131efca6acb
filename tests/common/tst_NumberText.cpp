#include "common/NumberText.h"

#include <gtest/gtest.h>

using namespace vastrel;

namespace {

TEST(NumberText, ParseAcceptsBothSeparators) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5", 2.5},
        {"2,5", 2.5},
        {"1,234", 1.234},
        {" 12 ", 12},
        {"-0.5", -0.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1,5E-2", 0.015},
        {"-0", 0},
        {"255.0", 255},
        {"12.3456800", 12.34568},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_TRUE(ParseFloatText(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.expected) << c.text;
    }
}

TEST(NumberText, ParseRefusesWhatIsNoNumber) {
    for (const char* text : {"", " ", "-", "+", ".", "1.2.3", "1,2.3", "abc", "1 2", "e5", "1e", "1e+", "1-",
                             "--1", "1e999", "0x10", "1.5f"}) {
        double v = -99;
        EXPECT_FALSE(ParseFloatText(text, v)) << text;
        EXPECT_EQ(v, -99) << text;
    }
}

TEST(NumberText, CheckClampsOnlyBetweenDifferentLimits) {
    struct Case {
        double value, min, max, expected;
    } cases[] = {
        {500, 0, 0, 500}, {-7, 3, 3, -7}, {300, 0.1, 255, 255}, {-3, 0.1, 255, 0.1}, {100, 0.1, 255, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFloatValue(c.value, c.min, c.max), c.expected);
}

TEST(NumberText, FixedSevenDigits) {
    struct Case {
        double value;
        int decimals;
        char separator;
        const char* expected;
    } cases[] = {
        {12.3456789, 7, '.', "12.3456800"}, // 7 significant digits, then zeros
        {2.5, 1, ',', "2,5"},
        {255, 1, '.', "255.0"},
        {0.1, 1, '.', "0.1"},
        {1.01, 0, '.', "1"},
        {0, 7, '.', "0.0000000"},
        {-90, 7, '.', "-90.0000000"},
        {-0.04, 1, '.', "0.0"},  // no sign on a value that rounds to zero
        {-1.25, 1, '.', "-1.2"}, // an exact half goes to the even neighbour
        {0.06, 1, '.', "0.1"},
        {1e-10, 7, '.', "0.0000000"},
        {9.99999996, 7, '.', "10.0000000"},
        {1234567.4, 2, '.', "1234567.00"},
        {-0.5, 7, '.', "-0.5000000"},
        {0.5, 5, ',', "0,50000"},
        {269.99999, 1, '.', "270.0"},
        {123456789, 0, '.', "1.234568E+8"}, // more than 7 integer digits
        {9999999.6, 0, '.', "1.000000E+7"}, // rounds up to 8 integer digits
        {-2.5e20, 3, ',', "-2,500000E+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed7(c.value, c.decimals, c.separator), c.expected) << c.value << " " << c.decimals;
}

TEST(NumberText, FixedTextReadsBack) {
    double v = 0;
    ASSERT_TRUE(ParseFloatText(FormatFixed7(12.3456789, 7, ','), v));
    EXPECT_DOUBLE_EQ(v, 12.34568);
    ASSERT_TRUE(ParseFloatText(FormatFixed7(-6.02e23, 5, ','), v));
    EXPECT_DOUBLE_EQ(v, -6.02e23);
}

TEST(NumberText, GeneralFifteenDigits) {
    struct Case {
        double value;
        char separator;
        const char* expected;
    } cases[] = {
        {0, '.', "0"},
        {2, '.', "2"},
        {1.25, '.', "1.25"},
        {1.25, ',', "1,25"},
        {-0.001, '.', "-0.001"},
        {1.9, '.', "1.9"},
        {1234.0 / 1000, '.', "1.234"},
        {1.0 / 3, '.', "0.333333333333333"},
        {123456789012345, '.', "123456789012345"},
        {1e15, '.', "1E15"},
        {-1.5e20, ',', "-1,5E20"},
        {0.0001, '.', "0.0001"},
        {0.00001, '.', "1E-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral15(c.value, c.separator), c.expected) << c.value;
}

} // namespace
