/*
 * Converts between the 64-byte level file and the sixteen level controls. On reading, the stored
 * cosine and sines become angles; on writing, they become cosine and sines again. ReadLvl sets
 * every control in file order before it corrects the heading from control 15 as read back.
 * WriteLvl derives values 13 and 15 from control 13 alone.
 */
#include "auxiliary/LvlFile.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <cmath>
#include <numbers>

namespace vastrel {

namespace LvlLayout {
constexpr int kHeadingCos = 13;
constexpr int kPitchSin = 14;
constexpr int kHeadingSin = 15;
} // namespace LvlLayout

namespace {

double ToDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The cosine or sine of an angle must lie in -1 .. 1: the root of a negative number is no real.
double CoRoot(double v) {
    const double square = 1 - v * v;
    if (square < 0) ThrowInvalidFloatOp();
    return std::sqrt(square);
}

double ArcCosDegrees(double v) {
    // atan2 of the root and the cosine gives 0 .. 180 degrees, e.g. -1 gives 180.
    return ToDegrees(std::atan2(CoRoot(v), v));
}

double ArcSinDegrees(double v) {
    // The second argument, the root, is never negative, so the result stays in -90 .. 90.
    return ToDegrees(std::atan2(v, CoRoot(v)));
}

} // namespace

void ReadLvl(std::string_view bytes, LvlControls& controls) {
    using namespace LvlLayout;
    ByteReader in(bytes);
    for (int i = 1; i <= kLvlValueCount; ++i) {
        // The four bytes are taken one by one in file order and combined by BytesToSingle.
        const uint8_t b0 = in.U8(), b1 = in.U8(), b2 = in.U8(), b3 = in.U8();
        const double v = BytesToSingle(b0, b1, b2, b3);
        switch (i) {
        case kHeadingCos:
            controls.SetValue(i, ArcCosDegrees(v));
            break;
        case kPitchSin:
        case kHeadingSin:
            controls.SetValue(i, ArcSinDegrees(v));
            break;
        default:
            controls.SetValue(i, v);
        }
    }
    // The cosine alone gives 0 .. 180; a negative sine puts the heading on the other half of the circle.
    if (controls.Value(kHeadingSin) < 0) controls.SetValue(kHeadingCos, 360 - controls.Value(kHeadingCos));
}

std::string WriteLvl(const LvlControls& controls) {
    using namespace LvlLayout;
    // Values 13 and 15 both come from this one angle, e.g. 270 degrees gives a cosine near 0 and a
    // sine of -1, which ReadLvl turns back into 270.
    const double heading = ToRadians(controls.Value(kHeadingCos));
    std::string out;
    // Sixteen 4-byte values fill exactly this size.
    out.reserve(kLvlFileSize);
    for (int i = 1; i <= kLvlValueCount; ++i) {
        double v = 0;
        switch (i) {
        case kHeadingCos:
            v = std::cos(heading);
            break;
        case kPitchSin:
            v = std::sin(ToRadians(controls.Value(kPitchSin)));
            break;
        case kHeadingSin:
            v = std::sin(heading);
            break;
        default:
            v = controls.Value(i);
        }
        out += SingleToBytes(v);
    }
    return out;
}

} // namespace vastrel
