#pragma once
// Reals as the user reads and types them in the window's cells. The decimal separator is the user's
// locale's, passed in by the caller (the core knows no locale).
#include <string>

namespace vastrel {

// value in fixed-point form with `digits` decimals after decimalSeparator, rounded to at most `precision`
// significant digits (half away from zero on the value's 18-digit decimal form); a value that rounds to
// zero has no sign. A value whose integer part needs more than `precision` digits comes out in exponent
// form instead: up to `precision` significant digits without trailing zeros, "E", the exponent with "-"
// when negative (1234567890 at precision 9 gives "1.23456789E9"). Infinities and NaN give "INF", "-INF"
// and "NAN".
std::string FloatToStrFixed(double value, int precision, int digits, char decimalSeparator);

// The number in text: blanks around it are allowed, then an optional sign, digits with at most one
// decimalSeparator (at least one digit in all), an optional exponent "E" or "e" with optional sign and
// digits. Anything else, and a number beyond the range of Double, raises VclError
// "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text, char decimalSeparator);

// The general form reals take in the text tables: up to 15 significant digits and no trailing zeros, in
// fixed notation while the number has at most 15 digits before the decimal separator and is at least
// 0.00001 in magnitude, otherwise as mantissa and exponent ("1.5E-7", "2E20").
std::string FloatToStr(double value, char decimalSeparator);

} // namespace vastrel
