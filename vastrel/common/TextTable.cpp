/*
 * Tests for comment lines and reads decimal digits with conversion and overflow errors.
 */
#include "common/TextTable.h"

#include "common/Errors.h"

#include <limits>

namespace vastrel {

bool IsCommentLine(const std::string& line) {
    if (line.size() < 2) ThrowRangeError();
    return line[0] == '/' && line[1] == '/';
}

int32_t DigitValue(char c) {
    if (c < '0' || c > '9') ThrowConvertError(std::string(1, c));
    return c - '0';
}

// The product is formed in long long, so 214748364 followed by '8' gives 2147483648 and raises the
// overflow error instead of wrapping.
int32_t AppendDigit(int32_t value, char c) {
    const long long next = static_cast<long long>(value) * 10 + DigitValue(c);
    if (next > std::numeric_limits<int32_t>::max()) ThrowIntOverflow();
    return static_cast<int32_t>(next);
}

} // namespace vastrel
