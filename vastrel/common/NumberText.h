#pragma once
// Reals as the controls and text tables show them and as the user types them. The decimal separator of the
// user's locale is a parameter, so the rules depend neither on the process locale nor on a Qt locale.
// Every text is made from the value's 18-significant-digit decimal form, rounded half away from zero to the
// digits kept. Infinities and NaN give "INF", "-INF" and "NAN".
#include <string>

namespace vastrel {

// value in fixed-point form with exactly `digits` decimals after decimalSeparator (none when 0; zeros
// appended), rounded to at most `precision` significant digits and to `digits` decimals; no digit grouping,
// and a value that rounds to zero has no sign. A value whose rounded integer part needs more than
// `precision` digits comes out in exponent form instead: up to `precision` significant digits without
// trailing zeros, "E" and the exponent, signed only when negative (1234567890 at precision 9 gives
// "1.23456789E9"). precision is taken within 1 .. 18, digits within 0 .. 18.
std::string FloatToStrFixed(double value, int precision, int digits, char decimalSeparator);

// The general form of the text tables and labels: up to 15 significant digits and no trailing zeros, in
// fixed notation while the decimal exponent of the leading digit is -4 .. 14 (0.0001, 123456789012345),
// otherwise as mantissa and exponent ("1E-5", "1,5E-7", "1E15").
std::string FloatToStr(double value, char decimalSeparator);

// The number in text: blanks around it, an optional sign, digits with at most one decimalSeparator (at least
// one digit in all), an optional exponent "E" or "e" with optional sign and digits. Anything else, and a
// number beyond the range of a Double, raises VclError "'<text>' is not a valid floating point value"; a
// number too small for a Double reads as zero or a subnormal.
double StrToFloat(const std::string& text, char decimalSeparator);

// Reads a real as the float spin edit reads its text: the form StrToFloat takes, with "." and "," both
// standing for the decimal separator. False, value unchanged, where StrToFloat would raise.
bool ParseFloatText(const std::string& text, double& value);

// value limited to minValue .. maxValue; no limit when the two are equal.
double CheckFloatValue(double value, double minValue, double maxValue);

} // namespace vastrel
