/*
 * Converts between numbers and little-endian byte strings: 4-byte IEEE singles read into and
 * written from doubles, 2- and 4-byte integers, and fixed-width strings padded with NUL. Reading a
 * single uses the hardware conversion, except when the exponent field is 0 or 255, which is
 * decoded by hand. PutSingleSlow encodes through frexp and rounding, and never writes subnormals,
 * infinities or NaNs. RasterizeTriangle scales a triangle's corners to grid units, orders them by
 * v, and writes the cells of each grid row it covers into the caller's span.
 */
#include "common/PelkoUtils.h"

#include "common/Errors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vastrel {

double BytesToSingle(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    // b0 is the lowest byte.
    return SingleBitsToDouble(uint32_t(b0) | (uint32_t(b1) << 8) | (uint32_t(b2) << 16) | (uint32_t(b3) << 24));
}

double SingleBitsToDouble(uint32_t bits) {
    const uint32_t exponentBits = (bits >> 23) & 255;
    // An ordinary exponent: the IEEE single is exactly the value.
    if (exponentBits != 0 && exponentBits != 255) return static_cast<double>(std::bit_cast<float>(bits));
    const uint8_t b0 = bits & 255, b1 = (bits >> 8) & 255, b2 = (bits >> 16) & 255, b3 = bits >> 24;
    const int exponent = 2 * (b3 & 127) + (b2 >> 7);
    // Zero and subnormal patterns both read as +0.0, so their sign is lost.
    if (exponent == 0) return 0.0;
    const double mantissa = 65536.0 * (b2 & 127) + 256.0 * b1 + b0;
    // Reached for field 255, the infinity and NaN patterns, which are decoded as a finite number:
    // an all-zero mantissa gives 2^128.
    const double value = std::ldexp(1.0 + mantissa / 8388608.0, exponent - 127);
    return (b3 & 128) ? -value : value;
}

std::string SingleToBytes(double number) {
    std::string out(4, '\0');
    PutSingle(out.data(), number);
    return out;
}

void PutSingleSlow(char* out, double number) {
    std::memset(out, 0, 4);
    // Zero and NaN both write four zero bytes.
    if (number == 0.0 || std::isnan(number)) return;
    const bool negative = number < 0;
    double b = std::fabs(number);
    int e = 0;
    if (std::isinf(b)) {
        // Infinity skips the mantissa and is clamped below to the largest finite single.
        e = 128;
    } else {
        // frexp gives b = f * 2^k with 0.5 <= f < 1: the same scaling as halving/doubling, without the loop.
        int k = 0;
        const double f = std::frexp(b, &k);
        b = f * 2.0;
        e = k - 1;
    }
    uint32_t m = 0;
    if (e < 128) {
        double scaled = std::nearbyint((b - 1.0) * 8388608.0);
        m = static_cast<uint32_t>(scaled);
        // A value just under a power of two can round up to 2^23. The mantissa then becomes 0 and
        // the exponent rises by one.
        if (m == 8388608u) {
            m = 0;
            ++e;
        }
    }
    // Values that would need a subnormal are written as four zero bytes, sign included.
    if (e < -126) {
        return; // below the smallest normal single: zero
    }
    if (e > 127) {
        e = 127; // beyond the largest single: the largest finite single
        m = 8388607u;
    }
    // 1.0: frexp gives 0.5 with k 1, so e is 0, m is 0 and biased is 127, giving the bytes 00 00
    // 80 3F.
    const int biased = e + 127;
    out[0] = static_cast<char>(m & 255);
    out[1] = static_cast<char>((m >> 8) & 255);
    // Byte 2 holds mantissa bits 16 to 22 and, in bit 7, the lowest exponent bit. Byte 3 holds the
    // other seven exponent bits and the sign.
    out[2] = static_cast<char>((m >> 16) + 128 * (biased & 1));
    out[3] = static_cast<char>(biased / 2 + (negative ? 128 : 0));
}

int BytesToWord(uint8_t lo, uint8_t hi) {
    return lo + 256 * hi;
}

int BytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    // A set top bit would make the value negative, so only 0 to 2^31 - 1 is returned.
    if (b3 >= 128) ThrowIntOverflow();
    return b0 + 256 * b1 + 65536 * b2 + 16777216 * b3;
}

std::string IntToBytes(int32_t number, int width) {
    const uint32_t u = static_cast<uint32_t>(number);
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(width, 0)));
    // Two's complement, low byte first: -2 at width 2 gives bytes 254 and 255. Widths above 4 are
    // padded with zero bytes.
    for (int i = 0; i < width; ++i)
        out.push_back(i < 4 ? static_cast<char>((u >> (8 * i)) & 255) : '\0');
    return out;
}

std::string PadString(const std::string& source, int width) {
    // "ab" at width 4 gives "ab" plus two NULs. A shorter width truncates, and a negative width
    // gives "".
    std::string out = source.substr(0, static_cast<std::size_t>(std::max(width, 0)));
    out.resize(static_cast<std::size_t>(std::max(width, 0)), '\0');
    return out;
}

std::string ReverseString(const std::string& source) {
    return std::string(source.rbegin(), source.rend());
}

} // namespace vastrel

namespace vastrel {

namespace {

constexpr double kCellSize = 256;
// Keeps a corner on the far z edge inside the last row.
constexpr double kFarRowInset = 0.001;

// Writes cell numbers row * columns + column into list, with rows counted from 0 and columns from
// 1.
struct CellWriter {
    int columns, rows;
    std::span<int32_t> list;
    std::size_t next = 0;

    // Columns Trunc(min) + 1 .. Trunc(max) + 1 of the span between a and b in row.
    void Span(int row, double a, double b) {
        const int first = TruncInt(std::min(a, b)) + 1;
        const int last = TruncInt(std::max(a, b)) + 1;
        for (int column = first; column <= last; ++column) {
            // u equal to maxU yields column columns + 1, which is skipped.
            if (column > columns || row >= rows) continue;
            // A list too small for the cells raises a range error.
            if (next >= list.size()) ThrowRangeError();
            list[next++] = CheckedAdd(CheckedMul(row, columns), column);
        }
    }
};

} // namespace

int RasterizeTriangle(int gridX, int gridZ, double x1, double z1, double x2, double z2, double x3, double z3,
                      std::span<int32_t> list) {
    const double maxU = 4.0 * gridX, maxV = 4.0 * gridZ;
    double u[3] = {x1 / kCellSize, x2 / kCellSize, x3 / kCellSize};
    double v[3] = {z1 / kCellSize, z2 / kCellSize, z3 / kCellSize};
    for (int i = 0; i < 3; ++i) {
        if (u[i] < 0) u[i] = 0;
        if (u[i] > maxU) u[i] = maxU;
        if (v[i] < 0) v[i] = 0;
        // The inset keeps TruncInt(v) below the row count.
        if (v[i] >= maxV) v[i] = maxV - kFarRowInset;
    }
    // Top, middle and bottom corner by v; of two equal candidates for the middle, the later one.
    int top;
    // top has the largest v, so vB <= vM <= vT holds from here on.
    if (v[0] > v[1] && v[0] > v[2])
        top = 0;
    else if (v[1] > v[2])
        top = 1;
    else
        top = 2;
    const int a = top == 0 ? 1 : 0, b = top == 2 ? 1 : 2;
    const int mid = v[b] >= v[a] ? b : a;
    const int bot = mid == a ? b : a;
    const double uT = u[top], vT = v[top], uM = u[mid], vM = v[mid], uB = u[bot], vB = v[bot];

    CellWriter cells{CheckedMul(4, gridX), CheckedMul(4, gridZ), list};
    // u on the bottom-to-top edge at height at. It is only called when vT differs from vB.
    auto longEdge = [&](double at) { return uB + (at - vB) * (uT - uB) / (vT - vB); };
    // A flat bottom edge skips the lower part, which also avoids dividing by zero.
    if (vB != vM && vB != vT) {
        // Row j - 1 spans between the two edges where they cross the line v = j.
        for (int j = TruncInt(vB) + 1; j <= TruncInt(vM); ++j)
            cells.Span(j - 1, longEdge(j), uB + (j - vB) * (uM - uB) / (vM - vB));
    }
    // If vB equals vT, all three v are equal, and the row spans from uM to uB.
    cells.Span(TruncInt(vM), uM, vB == vT ? uB : longEdge(vM));
    if (vT != vB && vT != vM) {
        // Row j spans between the two edges where they cross v = j. With gridX 1, the corners
        // (0,0), (512,0) and (0,512) write cells 1, 2, 3, 5, 6 and 9.
        for (int j = TruncInt(vM) + 1; j <= TruncInt(vT); ++j)
            cells.Span(j, longEdge(j), uM + (j - vM) * (uT - uM) / (vT - vM));
    }
    return static_cast<int>(cells.next);
}

} // namespace vastrel
