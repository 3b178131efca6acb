#pragma once
// Reals as the program shows and writes them in text: the general form with up to 15 significant digits and
// no trailing zeros, in fixed notation while the number has at most 15 digits before the decimal separator
// and is at least 0.00001 in magnitude, otherwise as mantissa and exponent ("1.5E-7", "2E20").
#include <string>

namespace vastrel {

std::string FloatToStr(double value, char decimalSeparator);

} // namespace vastrel
