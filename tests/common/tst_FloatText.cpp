/*
 * Checks the number-text conversions. FloatToStrFixed is tested with nine significant digits and
 * three decimals, and StrToFloat with a chosen decimal separator and its error text. FloatToStr is
 * tested in its general form.
 */
#include "common/FloatText.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vastrel;

namespace {

TEST(FloatText, FixedWithThreeDecimalsAndNineSignificantDigits) {
    struct Case {
        double value;
        char separator;
        const char* text;
    };
    // Digits past the ninth significant one become zeros. Once the integer part needs more than
    // nine digits, the text switches to exponent form with trailing zeros and any plus sign
    // dropped.
    const Case cases[] = {
        {36.0, '.', "36.000"},
        {36.0, ',', "36,000"},
        {-20.0, '.', "-20.000"},
        {0.0, '.', "0.000"},
        {-0.0001, '.', "0.000"}, // rounds to zero: no sign
        {0.0005, '.', "0.001"},  // half rounds away from zero
        {-0.0005, '.', "-0.001"},
        {1.0625, '.', "1.063"},      // an exact tie goes up too
        {2.9996, '.', "3.000"},      // carry into the integer part
        {999.9996, '.', "1000.000"}, // carry adds a digit
        {123456.789012, '.', "123456.789"},
        {1234567.891234, '.', "1234567.890"}, // nine significant digits, then zeros
        {12.7, '.', "12.700"},
        {999999999.4, '.', "999999999.000"},
        {1234567890.0, '.', "1.23456789E9"}, // integer part longer than nine digits
        {-2.5e12, ',', "-2,5E12"},
        {1e20, '.', "1E20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrFixed(c.value, 9, 3, c.separator), c.text) << c.value;
}

TEST(FloatText, ReadsNumbersWithTheGivenSeparator) {
    struct Case {
        const char* text;
        char separator;
        double value;
    };
    // Blanks around the number, a sign, a bare leading or trailing separator and an exponent with
    // or without a sign are all accepted.
    const Case cases[] = {
        {"36.000", '.', 36.0}, {"36,5", ',', 36.5},   {" -20.25 ", '.', -20.25}, {"+7", '.', 7.0},
        {".5", '.', 0.5},      {"5.", '.', 5.0},      {"1e3", '.', 1000.0},      {"2,5E-1", ',', 0.25},
        {"1E+2", '.', 100.0},  {"15.000", '.', 15.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToFloat(c.text, c.separator), c.value) << c.text;
}

TEST(FloatText, RefusesWhatIsNoNumber) {
    // Each text is refused with the same message quoting it, including an overflowing exponent and
    // a hex prefix.
    const char* bad[] = {"",    " ",   "-",   ".",   "1.5",   "1,5,0", "1e",
                         "1e+", "abc", "12a", "1 2", "1e999", "0x10"};
    for (const char* text : bad) {
        // "1.5" is no number where the separator is a comma.
        try {
            StrToFloat(text, ',');
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const VclError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' is not a valid floating point value");
        }
    }
}

TEST(FloatText, GeneralForm) {
    const struct {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {0, '.', "0"},
        {1, '.', "1"},
        {1.24, '.', "1.24"},
        {1.24, ',', "1,24"},
        {-2.5, '.', "-2.5"},
        {0.07, '.', "0.07"},
        {0.00001, '.', "0.00001"},
        {0.000001, '.', "1E-6"},
        {0.00000015, ',', "1,5E-7"},
        {123456789012345, '.', "123456789012345"},
        {1e15, '.', "1E15"},
        {2.5e20, '.', "2.5E20"},
        {1.0 / 3, '.', "0.333333333333333"},
        {100, '.', "100"},
    };
    // Up to fifteen significant digits are shown. Exponent form is used below 1e-5 and from 1e15
    // up, with no plus sign or leading zeros in the exponent.
    for (const auto& c : cases)
        EXPECT_EQ(vastrel::FloatToStr(c.value, c.separator), c.text) << c.value;
}

} // namespace
