#include "common/FloatText.h"

#include <gtest/gtest.h>

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(vastrel::FloatToStr(c.value, c.separator), c.text) << c.value;
}

} // namespace
