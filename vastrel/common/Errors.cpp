/*
 * Throws VclError with the fixed messages, and range-checks conversions into 32-bit Integers and
 * Bytes, raising those errors for values that do not fit.
 */
#include "common/Errors.h"

#include <cmath>
#include <cstring>

namespace vastrel {

void ThrowRangeError() { throw VclError(kRangeCheckError); }
void ThrowIntOverflow() { throw VclError(kIntegerOverflow); }
void ThrowReadBeyondEof() { throw VclError(kReadBeyondEof); }
void ThrowInvalidFloatOp() { throw VclError(kInvalidFloatOp); }

std::string ConvertErrorText(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

void ThrowConvertError(const std::string& text) { throw VclError(ConvertErrorText(text)); }

void ThrowFloatConvertError(const std::string& text) {
    throw VclError("'" + text + "' is not a valid floating point value");
}

void ThrowFileError(const std::string& action, const std::string& fileName, int errnoValue) {
    // errno 0 carries no reason, so the message then ends in "unknown error".
    std::string reason = errnoValue != 0 ? std::strerror(errnoValue) : "unknown error";
    throw VclError("Cannot " + action + " file \"" + fileName + "\": " + reason);
}

int CheckedInt(long long value) {
    if (value < -2147483648LL || value > 2147483647LL) ThrowRangeError();
    return static_cast<int>(value);
}

unsigned char CheckedByte(long long value) {
    if (value < 0 || value > 255) ThrowRangeError();
    return static_cast<unsigned char>(value);
}

int CheckedMul(int a, int b) {
    int result;
    // The compiler builtin computes at full width and reports overflow instead of wrapping, so any
    // result returned is exact.
    if (__builtin_mul_overflow(a, b, &result)) ThrowIntOverflow();
    return result;
}

int CheckedAdd(int a, int b) {
    int result;
    if (__builtin_add_overflow(a, b, &result)) ThrowIntOverflow();
    return result;
}

int RoundInt(double value) {
    // Written as a negated in-range test so that a NaN, which fails every comparison, also raises
    // the range error.
    if (!(value > -2147483648.5 && value < 2147483647.5)) ThrowRangeError();
    // nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
    // even: 2.5 gives 2 and 3.5 gives 4.
    return CheckedInt(static_cast<long long>(std::nearbyint(value)));
}

int TruncInt(double value) {
    // The bounds are one wider than for rounding because truncation pulls toward zero:
    // -2147483648.9 becomes -2147483648 and is accepted.
    if (!(value > -2147483649.0 && value < 2147483648.0)) ThrowRangeError();
    return CheckedInt(static_cast<long long>(std::trunc(value)));
}

} // namespace vastrel
