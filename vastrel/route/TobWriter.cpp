/*
 * Turns an Object Locations table into a TOB file in two passes: ReadTobRows parses each line into
 * a TobRow through ReadRow and FieldNumber, and WriteTob then serialises the whole vector. A parse
 * failure therefore throws before WriteTob opens any file. Each record is a fixed 112 bytes: 32
 * for the name, 2 + 2 zero bytes, 12 for the position, 36 for the matrix, 4 reserved, 4 for the
 * tag and 20 trailing zeros.
 */
#include "route/TobWriter.h"

#include "common/Errors.h"
#include "common/PelkoUtils.h"

#include <cmath>

namespace vastrel {

namespace TobLayout {
constexpr int kHeaderZeros = 12;
constexpr int kNameWidth = 32;
constexpr int kPositionScale = 10;
constexpr int kReservedAfterMatrix = 4;
constexpr std::string_view kTag{"\x14\x23\xC7\x00", 4};
constexpr int kTrailingZeros = 20;
constexpr int kFields = 6;
} // namespace TobLayout

namespace {

using namespace TobLayout;

double FieldNumber(std::string_view field) {
    double value = 0;
    bool negative = false;
    // Once set, later separators are simply ignored: "1.2.3" gives 1 + 2/10 + 3/100 = 1.23.
    int fractionDigits = -1; // -1 until the first separator
    for (const char ch : field) {
        if (ch == '-') {
            negative = true;
        } else if (ch == '.' || ch == ',') {
            if (fractionDigits < 0) fractionDigits = 0;
        } else if (ch >= '0' && ch <= '9') {
            const int d = ch - '0';
            if (fractionDigits < 0)
                value = value * 10 + d;
            else
                value += d / std::pow(10.0, ++fractionDigits);
        }
    }
    return negative ? -value : value;
}

TobRow ReadRow(const std::string& line) {
    TobRow row;
    std::size_t pos = 0;
    for (int field = 1; field <= kFields; ++field) {
        // Reached when the line ends before the sixth field; an empty line fails here on field 1.
        if (pos >= line.size()) ThrowRangeError(); // missing field
        std::size_t end = line.find('\t', pos);
        if (end == std::string::npos) end = line.size();
        if (end == pos) ThrowRangeError(); // empty field
        const std::string_view text(line.data() + pos, end - pos);
        if (field == 1)
            row.Name = std::string(text);
        else
            row.Field[static_cast<std::size_t>(field - 2)] = FieldNumber(text);
        // Steps past the tab; after the sixth field the rest of the line, further tabs included,
        // is never looked at.
        pos = end + 1;
    }
    return row;
}

} // namespace

std::vector<TobRow> ReadTobRows(TextReader& in) {
    std::vector<TobRow> rows;
    while (!in.Eof()) {
        const std::string line = in.ReadLine();
        // Comment lines are skipped before the count check, so they do not count towards the
        // 1,024-row limit.
        if (line.starts_with("//")) continue;
        if (rows.size() == kMaxTobRows) ThrowRangeError();
        rows.push_back(ReadRow(line));
    }
    return rows;
}

void WriteTob(const std::string& path, const std::vector<TobRow>& rows) {
    // Built once per process: nine singles in row order with ones on the diagonal, 36 bytes.
    static const std::string kIdentity = [] {
        std::string m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m += SingleToBytes(r == c ? 1 : 0);
        return m;
    }();
    OutFile out(path);
    out.Write(IntToBytes(static_cast<int32_t>(rows.size()), 4));
    out.Write(std::string(kHeaderZeros, '\0'));
    for (const TobRow& row : rows) {
        std::string record = PadString(row.Name, kNameWidth);
        record += IntToBytes(0, 2);
        record += IntToBytes(0, 2);
        for (std::size_t f = 0; f < 3; ++f)
            record += SingleToBytes(row.Field[f] * kPositionScale); // X, Y, Z
        record += kIdentity;
        record += std::string(kReservedAfterMatrix, '\0');
        record += kTag;
        record += std::string(kTrailingZeros, '\0');
        out.Write(record);
    }
    out.Close();
}

} // namespace vastrel
