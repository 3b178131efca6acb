#include "common/NumberText.h"

#include "common/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>

namespace vastrel {

namespace {

constexpr int kDecimalDigits = 18;
constexpr int kGeneralPrecision = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// |value| as significant digits without trailing zeros and the decimal exponent of the first one:
// |value| = d1.d2d3... x 10^exponent. No digits (and exponent 0) for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

void DropTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// The 18-digit decimal form of |value|, value finite.
Decimal ToDecimal(double value) {
    Decimal d;
    if (value == 0) return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kDecimalDigits - 1, std::fabs(value));
    // The point printf writes is the process locale's: take the digits, whatever stands between them.
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (IsDigit(*p)) d.digits += *p;
    d.exponent = std::atoi(p + 1);
    DropTrailingZeros(d);
    return d;
}

// d cut to `keep` significant digits, rounded half away from zero on the digits it has; keep below 0 gives
// zero, keep 0 gives zero or one unit of the next higher power of ten.
Decimal Rounded(Decimal d, int keep) {
    if (keep < 0) return {};
    const auto size = static_cast<int>(d.digits.size());
    if (keep >= size) return d;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.assign(1, '1');
            ++d.exponent;
        } else {
            ++d.digits.back();
        }
    }
    DropTrailingZeros(d);
    return d;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// d.ddd...En with the digits of d (at least one).
std::string ExponentForm(const Decimal& d, bool negative, char separator) {
    std::string out = negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += separator;
        out.append(d.digits, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent);
    return out;
}

// The digits of d around the separator with exactly `decimals` decimals, zeros filling in.
std::string FixedForm(const Decimal& d, bool negative, int decimals, char separator) {
    // The digit standing for 10^power.
    auto digitFor = [&d](int power) {
        const int i = d.exponent - power;
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    };
    std::string out = negative ? "-" : "";
    for (int power = std::max(d.exponent, 0); power >= 0; --power)
        out += digitFor(power);
    if (decimals > 0) {
        out += separator;
        for (int power = -1; power >= -decimals; --power)
            out += digitFor(power);
    }
    return out;
}

// The number in text as StrToFloat describes it, with either of two characters as the separator; nothing
// for text that is no number or a number beyond the range of a Double.
std::optional<double> ScanFloat(const std::string& text, char separator, char otherSeparator) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    // The number rewritten in the C form.
    std::string plain;
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            plain += c;
            ++digits;
        } else if ((c == separator || c == otherSeparator) && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;
    // The GUI runs in the user's locale, whose decimal point may not be "."; the C form needs the C locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double value = strtod_l(plain.c_str(), nullptr, cLocale);
    // Overflow is a conversion error; an underflow to zero or a subnormal is a number.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

} // namespace

std::string FloatToStrFixed(double value, int precision, int digits, char decimalSeparator) {
    if (!std::isfinite(value)) return NonFinite(value);
    precision = std::clamp(precision, 1, kDecimalDigits);
    digits = std::clamp(digits, 0, kDecimalDigits);
    const Decimal exact = ToDecimal(value);
    const Decimal d = Rounded(exact, std::min(precision, exact.exponent + 1 + digits));
    const bool negative = value < 0 && !d.digits.empty();
    if (d.exponent >= precision) return ExponentForm(d, negative, decimalSeparator);
    return FixedForm(d, negative, digits, decimalSeparator);
}

std::string FloatToStr(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal d = Rounded(ToDecimal(value), kGeneralPrecision);
    if (d.digits.empty()) return "0";
    const bool negative = value < 0;
    if (d.exponent < -4 || d.exponent >= kGeneralPrecision)
        return ExponentForm(d, negative, decimalSeparator);
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
    return FixedForm(d, negative, decimals, decimalSeparator);
}

double StrToFloat(const std::string& text, char decimalSeparator) {
    const std::optional<double> value = ScanFloat(text, decimalSeparator, decimalSeparator);
    if (!value) ThrowFloatConvertError(text);
    return *value;
}

bool ParseFloatText(const std::string& text, double& value) {
    const std::optional<double> v = ScanFloat(text, '.', ',');
    if (!v) return false;
    value = *v;
    return true;
}

double CheckFloatValue(double value, double minValue, double maxValue) {
    if (maxValue == minValue) return value;
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

} // namespace vastrel
