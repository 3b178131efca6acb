/*
 * Checks the conversion of a shadow map into an uncompressed 24-bit TGA. A map is an eight-byte
 * size header, then fifteen singles handed one at a time to a ShadowMapHeaderView, then width ×
 * height single samples. ShadowMapPixel maps each sample to one blue-green-red pixel.
 * RecordedHeader records the header values so a test can count how many arrived before a failure.
 */
#include "auxiliary/ShadowMap.h"
#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vastrel;
using testing_support::Hex;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

class RecordedHeader : public ShadowMapHeaderView {
  public:
    void SetHeaderValue(int index, double value) override { values[index] = value; }
    // Keyed by the index the converter passes in; the tests expect 1 to 15.
    std::map<int, double> values;
};

// A map of the given size with header values 1 .. 15 and the samples given.
std::string Map(int width, int height, std::initializer_list<double> samples) {
    // A two-byte width, two filler bytes, a two-byte height and two more filler bytes. The 07 and
    // 09 fillers must not leak into the sizes the tests check.
    std::string smp = IntToBytes(width, 2) + "\x07\x07" + IntToBytes(height, 2) + "\x09\x09";
    for (int i = 1; i <= 15; ++i)
        smp += SingleToBytes(i);
    for (double s : samples)
        smp += SingleToBytes(s);
    return smp;
}

// An 18-byte TGA header with image type 2, width 2, height 1 and 24 bits per pixel. The two pixels
// follow in blue-green-red order: 0 gives black and 0.5 gives green 7F.
constexpr const char* kTwoByOneTga = "00 00 02 00 00 00 00 00 00 00 00 00 02 00 01 00 18 00 "
                                     "00 00 00 00 7F 00";

TEST(ShadowMap, ColourRamp) {
    // Samples travel as singles, so the cases use the single nearest each fraction, as the
    // converter will see it.
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    struct Case {
        double sample;
        uint8_t blue, green, red;
    } cases[] = {
        {0, 0, 0, 0},
        {single(1.0 / 765), 1, 0, 0},
        {single(1.0 / 3), 255, 0, 0}, // f = 255
        {single(256.0 / 765), 0, 1, 0},
        {0.5, 0, 127, 0},             // 382.5 goes to the even 382
        {single(2.0 / 3), 0, 255, 0}, // f = 510
        {single(511.0 / 765), 0, 0, 1},
        {single(764.0 / 765), 0, 0, 254},
        {1.0, 0, 0, 0}, // f = 765: black, as everything above it
        {2.0, 0, 0, 0},
        {-0.1, 0, 0, 0},
        {-1e6, 0, 0, 0},
    };
    // f is the sample times 765, rounded half to even. Values 1..255 go to blue as f, 256..510 to
    // green as f − 255 and 511..764 to red as f − 510. Zero, negatives and 765 upwards give black.
    // Samples of ±3e6 and beyond throw kRangeCheckError.
    for (const auto& c : cases) {
        const auto p = ShadowMapPixel(c.sample);
        EXPECT_EQ(p[0], c.blue) << c.sample;
        EXPECT_EQ(p[1], c.green) << c.sample;
        EXPECT_EQ(p[2], c.red) << c.sample;
    }
    for (double beyond : {3e6, -3e6, 3.4e38}) {
        try {
            ShadowMapPixel(beyond);
            ADD_FAILURE() << beyond;
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kRangeCheckError);
        }
    }
}

TEST(ShadowMap, ConvertsToTgaBytes) {
    struct Case {
        int width, height;
        std::initializer_list<double> samples;
        const char* tga;
    } cases[] = {
        {2, 1, {0.0, 0.5}, kTwoByOneTga},
        {0, 0, {}, "00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 18 00"},
        {300, 0, {}, "00 00 02 00 00 00 00 00 00 00 00 00 2C 01 00 00 18 00"},
        {1,
         2,
         {1.0 / 3, 0.9, 7.0}, // 0.9 as a single: f = 688; the third sample is not read
         "00 00 02 00 00 00 00 00 00 00 00 00 01 00 02 00 18 00 FF 00 00 00 00 B2"},
    };
    // In the last case, 1/3 gives blue FF and 0.9 gives red 688 − 510 = 178, which is B2. A 1 × 2
    // map reads two samples, so 7.0 is left unread. A map with no area gives the header alone;
    // width 300 shows as 2C 01.
    for (const auto& c : cases) {
        ShadowMapSize size;
        RecordedHeader header;
        std::string tga;
        ConvertShadowMap(Map(c.width, c.height, c.samples), size, header, tga);
        EXPECT_EQ(Hex(tga), c.tga);
        EXPECT_EQ(size.MapWidth, c.width);
        EXPECT_EQ(size.MapHeight, c.height);
        ASSERT_EQ(header.values.size(), 15u);
        EXPECT_EQ(header.values[1], 1);
        EXPECT_EQ(header.values[15], 15);
    }
}

TEST(ShadowMap, EveryTruncationKeepsWhatWasConverted) {
    const std::string smp = Map(2, 1, {0.0, 0.5});
    for (std::size_t len = 0; len < smp.size(); ++len) {
        ShadowMapSize size;
        RecordedHeader header;
        std::string tga;
        try {
            ConvertShadowMap(smp.substr(0, len), size, header, tga);
            ADD_FAILURE() << len;
        } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kReadBeyondEof);
        }
        // Header values arrive one per complete four bytes after the eight size bytes. Pixels
        // arrive one per four bytes after byte 68, which is 8 + 15 × 4.
        const std::size_t values = len < 8 ? 0 : std::min<std::size_t>(15, (len - 8) / 4);
        const std::size_t pixels = len < 68 ? 0 : (len - 68) / 4;
        EXPECT_EQ(header.values.size(), values) << len;
        // The TGA header is produced once the size is read, before any header value. Each hex byte
        // takes three characters, minus the final space.
        const std::size_t bytes = len < 8 ? 0 : 18 + 3 * pixels;
        EXPECT_EQ(Hex(tga), std::string(kTwoByOneTga).substr(0, bytes == 0 ? 0 : bytes * 3 - 1)) << len;
    }
}

TEST(ShadowMap, ImageName) {
    struct Case {
        const char *smp, *tga;
    } cases[] = {
        {"maps/ShdwMap.smp", "maps/ShdwMap.tga"}, {"X.sm", "Xtga"}, {"ab", "tga"}, {"a.SMP", "a.tga"}};
    // The last three characters, whatever they are, are replaced by tga, so "X.sm" gives "Xtga"
    // and "ab" gives "tga".
    for (const auto& c : cases)
        EXPECT_EQ(ShadowMapTgaName(c.smp), c.tga);
}

TEST(ShadowMap, FileNextToTheMap) {
    TempDir dir;
    const std::string smp = dir.File("ShdwMap.smp");
    const std::string tga = dir.File("ShdwMap.tga");
    ShadowMapSize size;
    RecordedHeader header;

    // An existing image is overwritten, and bytes after the last sample are ignored.
    WriteFile(tga, "an older image, overwritten without asking");
    WriteFile(smp, Map(2, 1, {0.0, 0.5}) + "bytes after the samples");
    EXPECT_EQ(ConvertShadowMapFile(smp, size, header), tga);
    EXPECT_EQ(Hex(ReadFile(tga)), kTwoByOneTga);

    // A sample beyond the ramp's range ends the conversion; the pixels before it stay written.
    WriteFile(smp, Map(3, 1, {1.0 / 3, 3.4e38, 0}));
    EXPECT_THROW(ConvertShadowMapFile(smp, size, header), VclError);
    // The header for a 3 × 1 image plus the one pixel of 1/3 is all that remains.
    EXPECT_EQ(Hex(ReadFile(tga)), "00 00 02 00 00 00 00 00 00 00 00 00 03 00 01 00 18 00 FF 00 00");

    // A map named like its image is not overwritten by it.
    const std::string named = dir.File("map.tga");
    WriteFile(named, Map(2, 1, {0.0, 0.5}));
    EXPECT_THROW(ConvertShadowMapFile(named, size, header), VclError);
    EXPECT_EQ(ReadFile(named), Map(2, 1, {0.0, 0.5}));

    // A missing map creates no image.
    EXPECT_THROW(ConvertShadowMapFile(dir.File("none.smp"), size, header), VclError);
    EXPECT_FALSE(FileExists(dir.File("none.tga")));
}

} // namespace
