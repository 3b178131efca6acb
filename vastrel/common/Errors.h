#pragma once
// The errors that end a running operation without being handled by it. Every event handler of the window
// runs inside one guard that catches VclError and shows its message in the box captioned "V5"; whatever the
// operation had filled or written so far stays.
#include <stdexcept>
#include <string>

namespace vastrel {

class VclError : public std::runtime_error {
public:
    explicit VclError(const std::string& message) : std::runtime_error(message) {}
};

// The standard messages, exactly as the user sees them.
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kIntegerOverflow = "Integer overflow";
inline constexpr const char* kReadBeyondEof = "Read beyond end of file";
inline constexpr const char* kInvalidFloatOp = "Invalid floating point operation";

[[noreturn]] void ThrowRangeError();
[[noreturn]] void ThrowIntOverflow();
[[noreturn]] void ThrowReadBeyondEof();
[[noreturn]] void ThrowInvalidFloatOp();
// "'" + text + "' is not a valid integer value"
[[noreturn]] void ThrowConvertError(const std::string& text);
// A file that cannot be opened, read, written or closed: names the file and the system's reason.
[[noreturn]] void ThrowFileError(const std::string& action, const std::string& fileName, int errnoValue);

std::string ConvertErrorText(const std::string& text);
// "'" + text + "' is not a valid floating point value"
[[noreturn]] void ThrowFloatConvertError(const std::string& text);

// Range-checked conversions of reals and wide integers to the 32-bit Integer of the tables.
// Round goes to the nearest integer with ties to even; Trunc cuts toward zero. A value that does not fit,
// an infinity or a NaN raises the range-check error.
int RoundInt(double value);
int TruncInt(double value);
int CheckedInt(long long value);
// A value stored into a Byte: 0..255, else the range-check error.
unsigned char CheckedByte(long long value);
// Integer arithmetic on 32-bit Integers: a result that does not fit raises "Integer overflow".
int CheckedMul(int a, int b);
int CheckedAdd(int a, int b);

} // namespace vastrel
