#include "common/NumberText.h"

#include "common/Errors.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

using namespace vastrel;

namespace {

TEST(NumberText, FixedForm) {
    struct Case {
        double value;
        int precision, digits;
        char separator;
        const char* expected;
    } cases[] = {
        // The float spin edit: 7 significant digits, its Accuracy as decimals.
        {12.3456789, 7, 7, '.', "12.3456800"}, // 7 significant digits, then zeros
        {2.5, 7, 1, ',', "2,5"},
        {255, 7, 1, '.', "255.0"},
        {0.1, 7, 1, '.', "0.1"},
        {1.01, 7, 0, '.', "1"},
        {0, 7, 7, '.', "0.0000000"},
        {-90, 7, 7, '.', "-90.0000000"},
        {-0.04, 7, 1, '.', "0.0"},  // no sign on a value that rounds to zero
        {-1.25, 7, 1, '.', "-1.3"}, // an exact half goes away from zero
        {0.06, 7, 1, '.', "0.1"},
        {1e-10, 7, 7, '.', "0.0000000"},
        {9.99999996, 7, 7, '.', "10.0000000"},
        {1234567.4, 7, 2, '.', "1234567.00"},
        {-0.5, 7, 7, '.', "-0.5000000"},
        {0.5, 7, 5, ',', "0,50000"},
        {269.99999, 7, 1, '.', "270.0"},
        // Just below the half in binary, a half in the 18-digit decimal form: rounded up.
        {1.0001525, 7, 7, '.', "1.0001530"},
        {123456789, 7, 0, '.', "1.234568E8"}, // more than 7 integer digits
        {9999999.6, 7, 0, '.', "1E7"},        // rounds up to 8 integer digits
        {-2.5e20, 7, 3, ',', "-2,5E20"},
        // The path grid: 9 significant digits, 3 decimals.
        {36.0, 9, 3, '.', "36.000"},
        {36.0, 9, 3, ',', "36,000"},
        {-20.0, 9, 3, '.', "-20.000"},
        {-0.0001, 9, 3, '.', "0.000"},
        {0.0005, 9, 3, '.', "0.001"},
        {-0.0005, 9, 3, '.', "-0.001"},
        {1.0625, 9, 3, '.', "1.063"},
        {2.9996, 9, 3, '.', "3.000"},      // carry into the integer part
        {999.9996, 9, 3, '.', "1000.000"}, // carry adds a digit
        {123456.789012, 9, 3, '.', "123456.789"},
        {1234567.891234, 9, 3, '.', "1234567.890"}, // nine significant digits, then zeros
        {12.7, 9, 3, '.', "12.700"},
        {999999999.4, 9, 3, '.', "999999999.000"},
        {1234567890.0, 9, 3, '.', "1.23456789E9"},
        {-2.5e12, 9, 3, ',', "-2,5E12"},
        {1e20, 9, 3, '.', "1E20"},
        {NAN, 9, 3, '.', "NAN"},
        {-INFINITY, 7, 1, '.', "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrFixed(c.value, c.precision, c.digits, c.separator), c.expected)
            << c.value << " " << c.precision << " " << c.digits;
}

TEST(NumberText, FixedTextReadsBack) {
    double v = 0;
    ASSERT_TRUE(ParseFloatText(FloatToStrFixed(12.3456789, 7, 7, ','), v));
    EXPECT_DOUBLE_EQ(v, 12.34568);
    ASSERT_TRUE(ParseFloatText(FloatToStrFixed(-6.02e23, 7, 5, ','), v));
    EXPECT_DOUBLE_EQ(v, -6.02e23);
}

TEST(NumberText, GeneralForm) {
    struct Case {
        double value;
        char separator;
        const char* expected;
    } cases[] = {
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {1, '.', "1"},
        {100, '.', "100"},
        {1.25, '.', "1.25"},
        {1.24, ',', "1,24"},
        {-2.5, '.', "-2.5"},
        {-0.001, '.', "-0.001"},
        {0.07, '.', "0.07"},
        {1.9, '.', "1.9"},
        {1234.0 / 1000, '.', "1.234"},
        {1.0 / 3, '.', "0.333333333333333"},
        {1.000000000000145, '.', "1.00000000000015"}, // a half in the 18-digit form goes up
        {0.0001, '.', "0.0001"},
        {0.00009999999999999995, '.', "0.0001"}, // rounds up into the fixed range
        {0.0000999999999999999, '.', "9.99999999999999E-5"},
        {0.00001, '.', "1E-5"},
        {0.00000015, ',', "1,5E-7"},
        {123456789012345, '.', "123456789012345"},
        {999999999999999.4, '.', "999999999999999"},
        {999999999999999.5, '.', "1E15"},
        {1e15, '.', "1E15"},
        {2.5e20, '.', "2.5E20"},
        {-1.5e20, ',', "-1,5E20"},
        {INFINITY, '.', "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, c.separator), c.expected) << c.value;
}

// Texts both readers take: StrToFloat with the separator given, ParseFloatText with either.
TEST(NumberText, ReadsNumbers) {
    struct Case {
        const char* text;
        char separator;
        double expected;
    } cases[] = {
        {"2.5", '.', 2.5},
        {"2,5", ',', 2.5},
        {"1,234", ',', 1.234},
        {" -20.25 ", '.', -20.25},
        {" 12 ", '.', 12},
        {"+3", '.', 3},
        {".5", '.', 0.5},
        {"5.", '.', 5},
        {"1e3", '.', 1000},
        {"1E+2", '.', 100},
        {"1,5E-2", ',', 0.015},
        {"-0", '.', 0},
        {"15.000", '.', 15},
        {"12.3456800", '.', 12.34568},
        {"1e-400", '.', 0},          // too small for a Double: zero
        {"4.9e-324", '.', 4.9e-324}, // a subnormal
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_TRUE(ParseFloatText(c.text, v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
        EXPECT_EQ(StrToFloat(c.text, c.separator), c.expected) << c.text;
    }
}

TEST(NumberText, RefusesWhatIsNoNumber) {
    for (const char* text :
         {"",   " ",  "-",   "+",  ".",   "1.2.3", "1,2.3",  "1,5,0", "abc",  "12a", "1 2",
          "e5", "1e", "1e+", "1-", "--1", "1e999", "-1e999", "0x10",  "1.5f", "nan", "inf"}) {
        double v = -99;
        EXPECT_FALSE(ParseFloatText(text, v)) << text;
        EXPECT_EQ(v, -99) << text;
        for (const char separator : {'.', ','}) {
            try {
                StrToFloat(text, separator);
                ADD_FAILURE() << "accepted '" << text << "'";
            } catch (const VclError& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("'") + text + "' is not a valid floating point value");
            }
        }
    }
}

TEST(NumberText, StrictReaderTakesOnlyItsSeparator) {
    struct Case {
        const char* text;
        char separator;
    } cases[] = {{"1.5", ','}, {"1,5", '.'}, {"1,5e2", '.'}};
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_TRUE(ParseFloatText(c.text, v)) << c.text;
        EXPECT_THROW(StrToFloat(c.text, c.separator), VclError) << c.text;
    }
}

// The GUI runs with the user's locale set for the C library; its decimal point must not change the readings.
// LC_NUMERIC of a German locale compiled into a private folder with localedef (fresh machines carry only
// C and POSIX), restored with LOCPATH when the scope ends.
class CommaLocale {
  public:
    CommaLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        if (const char* path = std::getenv("LOCPATH")) savedPath_ = path;
        const std::string command =
            "localedef -i de_DE -f ISO-8859-1 '" + dir_.File("de_DE") + "' >/dev/null 2>&1";
        compiled = std::system(command.c_str()) == 0;
        setenv("LOCPATH", dir_.Path().c_str(), 1);
        active = std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        if (savedPath_)
            setenv("LOCPATH", savedPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool compiled = false, active = false;

  private:
    testing_support::TempDir dir_;
    std::string saved_;
    std::optional<std::string> savedPath_;
};

TEST(NumberText, ReadsTheSameInACommaLocale) {
    CommaLocale german;
    ASSERT_TRUE(german.compiled) << "localedef could not compile de_DE (package locales, scripts/deps.sh)";
    ASSERT_TRUE(german.active);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(std::strtod("2.5", nullptr), 2); // the C library now stops at the point
    double v = 0;
    EXPECT_TRUE(ParseFloatText("2.5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(StrToFloat("36.25", '.'), 36.25);
    EXPECT_EQ(FloatToStrFixed(12.3456789, 7, 7, '.'), "12.3456800");
    EXPECT_EQ(FloatToStr(1.25, '.'), "1.25");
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

} // namespace
