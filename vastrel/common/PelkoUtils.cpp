#include "common/PelkoUtils.h"

#include "common/Errors.h"

#include <algorithm>
#include <cmath>

namespace vastrel {

double BytesToSingle(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    const int exponent = 2 * (b3 & 127) + (b2 >> 7);
    if (exponent == 0) return 0.0;
    const double mantissa = 65536.0 * (b2 & 127) + 256.0 * b1 + b0;
    const double value = std::ldexp(1.0 + mantissa / 8388608.0, exponent - 127);
    return (b3 & 128) ? -value : value;
}

std::string SingleToBytes(double number) {
    std::string out(4, '\0');
    if (number == 0.0 || std::isnan(number)) return out;
    const bool negative = number < 0;
    double b = std::fabs(number);
    int e = 0;
    if (std::isinf(b)) {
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
        if (m == 8388608u) {
            m = 0;
            ++e;
        }
    }
    if (e < -126) {
        return out; // below the smallest normal single: zero
    }
    if (e > 127) {
        e = 127; // beyond the largest single: the largest finite single
        m = 8388607u;
    }
    const int biased = e + 127;
    out[0] = static_cast<char>(m & 255);
    out[1] = static_cast<char>((m >> 8) & 255);
    out[2] = static_cast<char>((m >> 16) + 128 * (biased & 1));
    out[3] = static_cast<char>(biased / 2 + (negative ? 128 : 0));
    return out;
}

int BytesToWord(uint8_t lo, uint8_t hi) { return lo + 256 * hi; }

int BytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    if (b3 >= 128) ThrowIntOverflow();
    return b0 + 256 * b1 + 65536 * b2 + 16777216 * b3;
}

std::string IntToBytes(int32_t number, int width) {
    const uint32_t u = static_cast<uint32_t>(number);
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(width, 0)));
    for (int i = 0; i < width; ++i) out.push_back(i < 4 ? static_cast<char>((u >> (8 * i)) & 255) : '\0');
    return out;
}

std::string PadString(const std::string& source, int width) {
    std::string out = source.substr(0, static_cast<std::size_t>(std::max(width, 0)));
    out.resize(static_cast<std::size_t>(std::max(width, 0)), '\0');
    return out;
}

std::string ReverseString(const std::string& source) { return std::string(source.rbegin(), source.rend()); }

} // namespace vastrel
