/*
 * Formats doubles as text in fixed-point or general form, and parses text back into doubles, with
 * the decimal separator passed in by the caller. Both formatters start from printf's "%e" text.
 * FloatToStrFixed turns that text into a digit string and exponent through ToDecimal, which does
 * its own half-away-from-zero rounding, and then writes exponent form through ExponentForm when
 * the integer part is too long. FloatToStr takes its 15 digits straight from the printf text.
 * StrToFloat checks the text by hand, rebuilds it with "." as the point and only then calls
 * strtod.
 */
#include "common/FloatText.h"

#include "common/Errors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vastrel {

namespace {

// One digit before printf's point and 17 after it.
constexpr int kDecimalDigits = 18;

// |value| as decimal digits d1 d2 ... (no leading zero) and the exponent e with |value| = 0.d1d2... * 10^e,
// rounded to `keep` digits: half away from zero on the 18-digit form. Empty digits for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// With keep 0 the result is empty or a single carried "1": 0.7 prints as 7.0...e-01 (exponent 0),
// its '7' rounds up, the empty string becomes "1" and the exponent 1, that is 0.1 x 10^1 = 1.
Decimal ToDecimal(double magnitude, int keep) {
    Decimal d;
    if (magnitude == 0.0) return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kDecimalDigits - 1, magnitude);
    // buf: "d.ddddddddddddddddde+XX"
    std::string digits(1, buf[0]);
    // The point at buf[1] is skipped, whatever character printf wrote.
    digits.append(buf + 2, kDecimalDigits - 1);
    // Index 20 is the exponent's sign, after one digit, the point, 17 digits and 'e'. Adding 1
    // moves the point in front of the first digit: 123.456 prints as 1.23...e+02 and gets exponent
    // 3.
    d.exponent = std::atoi(buf + kDecimalDigits + 2) + 1;
    // Reached, for example, by 0.0004 with 2 decimals, which asks for keep -1.
    if (keep < 0) return {}; // below the last kept decimal: zero
    if (keep < kDecimalDigits) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        // The carry turns trailing 9s into 0s, and when all kept digits are 9 a new leading 1
        // raises the exponent: 0.996 kept to 2 gives "00", then "100" with exponent 1, stripped to
        // "1" (= 1).
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    // Once trailing zeros are dropped, zero is the empty string, and readers supply the missing
    // zeros themselves.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    d.digits = digits;
    return d;
}

std::string ExponentForm(const Decimal& d, bool negative, char separator) {
    std::string out = negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += separator;
        out.append(d.digits, 1);
    }
    out += 'E';
    // Converts back to the d.ddd form. d.digits must not be empty.
    out += std::to_string(d.exponent - 1);
    return out;
}

} // namespace

std::string FloatToStrFixed(double value, int precision, int digits, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // The unrounded exponent is the count of integer digits, so exponent + digits significant
    // digits reach exactly the last wanted decimal.
    const int exponent = ToDecimal(std::fabs(value), kDecimalDigits).exponent;
    // 123.456 at precision 15 with 2 decimals: exponent 3, keep 5, digits "12346", written
    // "123.46".
    const Decimal d = ToDecimal(std::fabs(value), std::min(precision, exponent + digits));
    // A value that rounds to nothing loses its sign: -0.0004 with 2 decimals gives "0.00".
    const bool negative = value < 0 && !d.digits.empty();
    // Uses the rounded exponent, so a carry into a new integer digit counts: 999999999.7 at
    // precision 9 becomes "1" with exponent 10 and is written "1E9".
    if (d.exponent > precision) return ExponentForm(d, negative, decimalSeparator);

    std::string out = negative ? "-" : "";
    // Positions count from the first significant digit. Positions before it or past the kept
    // digits read as '0'.
    auto digitAt = [&d](int pos) {
        return pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(pos)]
                                                                   : '0';
    };
    // Values below 1: 0.005 with 2 decimals rounds to "1" with exponent -1, giving "0.01".
    if (d.exponent <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += digitAt(i);
    }
    if (digits > 0) {
        out += decimalSeparator;
        for (int i = 0; i < digits; ++i)
            out += digitAt(d.exponent + i);
    }
    return out;
}

double StrToFloat(const std::string& text, char decimalSeparator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only the space character counts as a blank.
    auto blank = [&text](std::size_t k) { return text[k] == ' '; };
    auto digit = [&text](std::size_t k) { return std::isdigit(static_cast<unsigned char>(text[k])) != 0; };
    while (i < n && blank(i))
        ++i;
    // The number rewritten in the C form that strtod reads in any locale.
    std::string plain;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int mantissaDigits = 0;
    while (i < n && digit(i)) {
        plain += text[i++];
        ++mantissaDigits;
    }
    // Only the given separator is accepted, and only once, because only digits are read after it.
    if (i < n && text[i] == decimalSeparator) {
        plain += '.';
        ++i;
        while (i < n && digit(i)) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    // Rejects text such as "-" or "." alone.
    if (mantissaDigits == 0) ThrowFloatConvertError(text);
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        while (i < n && digit(i)) {
            plain += text[i++];
            ++exponentDigits;
        }
        // Rejects "1E" and "1E+".
        if (exponentDigits == 0) ThrowFloatConvertError(text);
    }
    while (i < n && blank(i))
        ++i;
    // Any other leftover, such as a second separator or letters, fails.
    if (i != n) ThrowFloatConvertError(text);
    const double value = std::strtod(plain.c_str(), nullptr);
    // Overflow fails. Underflow to zero or to a subnormal is accepted.
    if (std::isinf(value)) ThrowFloatConvertError(text);
    return value;
}

namespace {
constexpr int kGeneralPrecision = 15;
} // namespace

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Also covers -0, which prints without a sign.
    if (value == 0) return "0";
    // The 15 significant digits and the decimal exponent of the leading one.
    char buffer[40];
    // "%.14e" gives 15 significant digits, already rounded by printf.
    std::snprintf(buffer, sizeof buffer, "%.*e", kGeneralPrecision - 1, value);
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    // Collecting only the digit characters skips the point, whatever character printf used.
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const int width = static_cast<int>(digits.size());
    // The exponent comes from the rounded text, but the lower bound is tested on the unrounded
    // value.
    if (exponent < kGeneralPrecision && std::fabs(value) >= 0.00001) {
        // 0.00123: digits "123", exponent -3, giving "0." + "00" + "123".
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (width <= exponent + 1) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - width), '0');
        } else {
            // 12.5: digits "125", exponent 1, giving "12", the separator, then "5".
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += decimalSeparator;
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    // 1.5e-7 gives "1.5E-7", and 2e20 gives "2E20".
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
