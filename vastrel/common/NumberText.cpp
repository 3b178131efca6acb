#include "common/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vastrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// value rounded to `digits` significant digits, read as d1.d2d3... x 10^exponent; value finite, non-zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (IsDigit(*p)) d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// d.ddd...E<sign>n with the digits as given.
std::string Scientific(const Decimal& d, char separator, bool plusSign) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += separator;
        out.append(d.digits, 1);
    }
    out += 'E';
    if (d.exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    out += std::to_string(std::abs(d.exponent));
    return out;
}

// The digits of d placed around the separator with exactly `decimals` decimals (zeros appended).
std::string Fixed(const Decimal& d, int decimals, char separator) {
    std::string intPart, fraction;
    if (d.exponent >= 0) {
        const std::size_t n = static_cast<std::size_t>(d.exponent) + 1;
        intPart = d.digits.substr(0, std::min(n, d.digits.size()));
        intPart.append(n > d.digits.size() ? n - d.digits.size() : 0, '0');
        if (n < d.digits.size()) fraction = d.digits.substr(n);
    } else {
        intPart = "0";
        fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
        fraction += d.digits;
    }
    if (fraction.size() > static_cast<std::size_t>(decimals))
        fraction.resize(static_cast<std::size_t>(decimals));
    fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    const bool zero = std::all_of(intPart.begin(), intPart.end(), [](char c) { return c == '0'; }) &&
                      std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    std::string out = d.negative && !zero ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += separator;
        out += fraction;
    }
    return out;
}

} // namespace

bool ParseFloatText(const std::string& text, double& value) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    std::string normal;
    if (i < end && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    int digits = 0;
    bool separator = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            normal += c;
            ++digits;
        } else if ((c == '.' || c == ',') && !separator) {
            normal += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        int expDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++expDigits)
            normal += text[i];
        if (expDigits == 0) return false;
    }
    if (i != end) return false;
    const double v = std::strtod(normal.c_str(), nullptr);
    // Overflow is a conversion error; an underflow to zero or a subnormal is a number.
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

double CheckFloatValue(double value, double minValue, double maxValue) {
    if (maxValue == minValue) return value;
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

std::string FormatFixed7(double value, int decimals, char separator) {
    constexpr int kPrecision = 7;
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 18);
    Decimal d;
    if (value == 0) {
        d.digits = "0";
    } else {
        d = ToDecimal(value, kPrecision);
        if (d.exponent >= kPrecision) return Scientific(d, separator, true);
        // When the last decimal comes before the 7th significant digit, the value is rounded once, to it.
        if (d.exponent + 1 + decimals < kPrecision) {
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
            std::string out = buf;
            std::replace(out.begin(), out.end(), '.', separator);
            if (out.find_first_of("123456789") == std::string::npos && out[0] == '-') out.erase(0, 1);
            return out;
        }
    }
    return Fixed(d, decimals, separator);
}

std::string FormatGeneral15(double value, char separator) {
    constexpr int kPrecision = 15;
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    Decimal d = ToDecimal(value, kPrecision);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.exponent >= kPrecision || d.exponent < -4) return Scientific(d, separator, false);
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
    return Fixed(d, decimals, separator);
}

} // namespace vastrel
