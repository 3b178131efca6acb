/*
 * Tests WriteLvl and ReadLvl, which move sixteen single-precision values between a fixed-size
 * block and controls 1 to 16. Controls 13 and 14 hold the sun's heading and pitch in degrees. The
 * block stores these as cosines and sines, and reading turns them back into angles and also
 * refreshes control 15. TextControls keeps every value as text, so each test checks what a control
 * would show.
 */
#include "auxiliary/LvlFile.h"
#include "common/Errors.h"
#include "common/NumberText.h"
#include "common/PelkoUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <array>

using namespace vastrel;
using testing_support::Hex;

namespace {

// Controls that keep their value as text with the level block's decimals, as the real ones do.
class TextControls : public LvlControls {
  public:
    // Slot 0 is unused. Every control starts as "0", which lets a test tell an untouched control
    // from one that was set.
    TextControls() { texts.fill("0"); }
    double Value(int i) const override {
        double v = 0;
        return ParseFloatText(texts.at(i), v) ? v : 0;
    }
    void SetValue(int i, double v) override {
        // Headings and pitches keep one decimal; other values keep seven.
        texts.at(i) = FormatFixed7(v, i == 13 || i == 14 ? 1 : 7, '.');
    }
    std::array<std::string, 17> texts;
};

std::string Singles(std::initializer_list<double> values) {
    std::string out;
    for (double v : values)
        out += SingleToBytes(v);
    return out;
}

TEST(LvlFile, WritesSixteenSinglesWithTheSunAsCosinesAndSines) {
    TextControls c;
    for (int i = 1; i <= 16; ++i)
        c.SetValue(i, i == 12 ? 12.5 : 0.1);
    c.SetValue(13, 270);
    c.SetValue(14, 30);
    c.SetValue(15, 45); // shown only: value 15 follows from the heading
    const std::string bytes = WriteLvl(c);
    ASSERT_EQ(bytes.size(), kLvlFileSize);
    const std::string tenth = "CD CC CC 3D ";
    std::string expected;
    for (int i = 1; i <= 11; ++i)
        expected += tenth;
    expected += "00 00 48 41 CA C9 53 A5 00 00 00 3F 00 00 80 BF CD CC CC 3D";
    EXPECT_EQ(Hex(bytes), expected);
}

TEST(LvlFile, SunAnglesRoundTrip) {
    struct Case {
        double heading, pitch;
        const char *shownHeading, *shownPitch, *shownZ;
    } cases[] = {
        {270, 30, "270.0", "30.0", "-90.0000000"}, {0, 0, "0.0", "0.0", "0.0000000"},
        {180, 0, "180.0", "0.0", "0.0000000"},     {400, 100, "40.0", "80.0", "40.0000000"},
        {90, -45, "90.0", "-45.0", "90.0000000"},  {359.9, 12.3, "359.9", "12.3", "-0.1000000"},
    };
    for (const auto& k : cases) {
        TextControls saved;
        saved.SetValue(13, k.heading);
        saved.SetValue(14, k.pitch);
        TextControls loaded;
        ReadLvl(WriteLvl(saved), loaded);
        // Angles come back from their cosines and sines, so a heading of 400 reads 40 and a pitch
        // of 100 reads 80. Control 15 is recomputed from the heading, and comes back negative for
        // 270 and 359.9.
        EXPECT_EQ(loaded.texts[13], k.shownHeading) << k.heading;
        EXPECT_EQ(loaded.texts[14], k.shownPitch) << k.pitch;
        EXPECT_EQ(loaded.texts[15], k.shownZ) << k.heading;
    }
}

TEST(LvlFile, ReadShowsValuesAndHeadingHalf) {
    struct Case {
        double sinHeading;
        const char* shownHeading;
    } cases[] = {{-0.866, "300.0"}, {0.866, "60.0"}};
    for (const auto& k : cases) {
        TextControls c;
        std::string bytes =
            Singles({1.5, -2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.3456789, 0.5, 0, k.sinHeading, 1e9});
        bytes += "trailing bytes are not read";
        ReadLvl(bytes, c);
        EXPECT_EQ(c.texts[1], "1.5000000");
        EXPECT_EQ(c.texts[2], "-2.0000000");
        EXPECT_EQ(c.texts[12], "12.3456800");
        // A value 13 of 0.5 fits both 60 and 300 degrees; the sign of value 15 picks between them.
        // Value 12 returns at single precision, and 1e9 returns in exponent form.
        EXPECT_EQ(c.texts[13], k.shownHeading);
        EXPECT_EQ(c.texts[16], "1.000000E+9");
    }
}

TEST(LvlFile, EveryTruncationKeepsTheValuesBefore) {
    std::string bytes;
    for (int i = 1; i <= 16; ++i)
        bytes += SingleToBytes(i == 13 || i == 14 || i == 15 ? 0 : i);
    for (std::size_t len = 0; len < kLvlFileSize; ++len) {
        TextControls c;
        try {
            ReadLvl(bytes.substr(0, len), c);
            ADD_FAILURE() << len;
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kReadBeyondEof);
        }
        // whole counts the values the prefix holds in full. Those values are shown and the next
        // one stays "0". Once value 13, which is 0, has been read, the heading already shows 90.
        const int whole = static_cast<int>(len / 4);
        if (whole >= 1 && whole <= 12) {
            EXPECT_EQ(c.texts[whole], FormatFixed7(whole, 7, '.')) << len;
        }
        if (whole + 1 <= 12) {
            EXPECT_EQ(c.texts[whole + 1], "0") << len;
        }
        if (whole >= 13) {
            EXPECT_EQ(c.texts[13], "90.0") << len;
        }
    }
}

TEST(LvlFile, SunValueOutsideUnitRangeIsInvalid) {
    for (int bad : {13, 14, 15}) {
        std::string bytes;
        for (int i = 1; i <= 16; ++i)
            bytes += SingleToBytes(i == bad ? -1.5 : i >= 13 && i <= 15 ? 1 : 7);
        TextControls c;
        try {
            ReadLvl(bytes, c);
            ADD_FAILURE() << bad;
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kInvalidFloatOp);
        }
        // Reading stops at the bad value. Value 12 is shown and the bad control stays "0". A bad
        // value 14 or 15 comes after the heading, which has already been shown as 0 from cosine 1.
        EXPECT_EQ(c.texts[12], "7.0000000");
        EXPECT_EQ(c.texts[bad], "0") << bad;
        if (bad > 13) {
            EXPECT_EQ(c.texts[13], "0.0");
        }
    }
}

} // namespace
