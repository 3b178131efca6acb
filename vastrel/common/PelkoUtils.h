#pragma once
// Byte and number helpers shared by every binary reader and writer. A "byte string" is a std::string in
// which each char is one byte of a file (value 0..255); NULs are ordinary content. Multi-byte results are
// little-endian. Byte arguments are given least significant first: a big-endian reader passes the file's
// bytes in reverse order.
#include <bit>
#include <cstdint>
#include <span>
#include <string>

namespace vastrel {

// The IEEE single whose bytes these are, as a Double. Exponent field 0 (zero and subnormals, either sign)
// gives +0.0; exponent field 255 is an ordinary exponent (2^128 range), never infinity or NaN.
double BytesToSingle(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
// The same for the single's bit pattern (b3 in the top byte).
double SingleBitsToDouble(uint32_t bits);
// The nearest IEEE single to number (ties to even), 4 bytes. Zero of either sign and NaN give four zero
// bytes. Magnitudes below the smallest normal single give zero; at 2^128 and above, the largest finite
// single of that sign.
std::string SingleToBytes(double number);
// The same 4 bytes, stored at out.
void PutSingleSlow(char* out, double number);
inline void PutSingle(char* out, double number) {
    // Between the smallest normal single and 2^127 the rule is the IEEE conversion (nearest, ties to even).
    const double magnitude = number < 0 ? -number : number;
    if (magnitude >= 0x1p-126 && magnitude < 0x1p127) {
        const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(number));
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<char>((bits >> (8 * i)) & 255);
        return;
    }
    PutSingleSlow(out, number);
}
// lo + 256 * hi (0 .. 65535).
int BytesToWord(uint8_t lo, uint8_t hi);
// b0 + 256*b1 + 65536*b2 + 16777216*b3; b3 of 128 or more raises "Integer overflow".
int BytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
// number in two's complement, low bytes first; width below 4 keeps the low bytes, above 4 appends zeros.
std::string IntToBytes(int32_t number, int width);
// source cut or NUL-padded to exactly width characters.
std::string PadString(const std::string& source, int width);
std::string ReverseString(const std::string& source);

// The collision cells (256 x 256 units; 4 * gridX columns, 4 * gridZ rows) that a triangle's x-z projection
// reaches. The corners are in model units shifted by the cell grid's low corner. Each row between the
// lowest and the highest corner is sampled once (along its upper edge below the middle corner, at the
// middle corner's height in its row, along its lower edge above it); the numbers row * 4 * gridX + column
// (row 0-based, column 1-based) go into list from its first entry on, row by row, columns ascending. Corners
// beyond the grid are clamped to it. Writing past the list's end raises "Range check error"; the caller
// passes a zeroed list and finds the end at the first 0.
// Returns the number of entries written (the numbers are never 0).
int RasterizeTriangle(int gridX, int gridZ, double x1, double z1, double x2, double z2, double x3, double z3,
                      std::span<int32_t> list);

} // namespace vastrel
