#pragma once
// Reals as the controls and text tables show them. The decimal separator of the user's locale is a parameter,
// so the rules do not depend on the process locale.
#include <string>

namespace vastrel {

// Reads a real as the float spin edit reads its text: "." and "," both stand for the decimal separator;
// optional blanks around the number, an optional sign, digits with at most one separator (at least one
// digit) and an optional exponent ("E" or "e", optional sign, digits). False, value unchanged, for anything
// else and for a number beyond the range of a Double.
bool ParseFloatText(const std::string& text, double& value);

// value limited to minValue .. maxValue; no limit when the two are equal.
double CheckFloatValue(double value, double minValue, double maxValue);

// Fixed-point text of value with exactly `decimals` digits after the separator (none when 0): the value is
// rounded to at most 7 significant digits and to `decimals` decimals, zeros are appended. A value whose
// rounded integer part has more than 7 digits is written as d.ddddddE+n instead. No digit grouping; a value
// that rounds to zero has no sign. decimals is taken within 0 .. 18.
std::string FormatFixed7(double value, int decimals, char separator);

// The general float-to-text form of the text tables: up to 15 significant digits, no trailing zeros, no
// separator for whole numbers; below 0.0001 and from 1E15 on, d.dddE-n / d.dddEn.
std::string FormatGeneral15(double value, char separator);

} // namespace vastrel
