#pragma once
// Rules shared by the readers of the TAB-separated CR LF text tables.
#include <cstdint>
#include <string>

namespace vastrel {

inline constexpr char kTab = '\t';

// True when the line is a comment (its first two characters are "//"). A line shorter than two characters
// has no two characters to test and raises "Range check error"; so does the empty line that a read past the
// end of the table gives.
bool IsCommentLine(const std::string& line);

// The value of the decimal digit c; any other character raises the integer-conversion error naming it.
int32_t DigitValue(char c);

// value * 10 + the digit c, as a number is read digit by digit: a non-digit raises the integer-conversion
// error, a result above 2,147,483,647 "Integer overflow".
int32_t AppendDigit(int32_t value, char c);

} // namespace vastrel
