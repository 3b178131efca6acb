#include "common/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vastrel {

namespace {
constexpr int kPrecision = 15;
} // namespace

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    // The 15 significant digits and the decimal exponent of the leading one.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kPrecision - 1, value);
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const int width = static_cast<int>(digits.size());
    if (exponent < kPrecision && std::fabs(value) >= 0.00001) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (width <= exponent + 1) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - width), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += decimalSeparator;
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits[0];
    if (width > 1) {
        out += decimalSeparator;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

} // namespace vastrel
