/*
 * Loads object placements and object types from two text tables into ObjectTables, and builds the
 * list texts the object editor shows. ReadObjectLocations splits each row into a name and five
 * numbers, turns them into model units, radians and a rotation matrix, and registers names in
 * order of first appearance while counting names and placements in the header. ReadObjectTypes
 * only sets the type of names already in slots 1..ObjNameCount, so it relies on a locations load
 * having filled those slots. The list builders read the same tables and header counts.
 */
#include "model/ObjectTables.h"

#include "common/Errors.h"
#include "common/SK_VastrelSupport.h"
#include "common/TextTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

namespace vastrel {

namespace {

// The name plus the five numbers X, Y, Z, rotation and size.
constexpr int kLocationFields = 6;

// One number field of the locations table: all digits of the field form the number, every character after
// the first separator is one decimal place, and a "-" anywhere makes it negative.
class NumberField {
  public:
    // Every character after the first separator adds a decimal place, digit or not, while the
    // separator itself adds none; for "12.5" value_ ends at 125 with one decimal.
    void Take(char c) {
        if (decimalsStarted_) ++decimals_;
        if (c >= '0' && c <= '9') {
            value_ = value_ * 10 + (c - '0');
        } else if ((c == '.' || c == ',') && !decimalsStarted_) {
            decimalsStarted_ = true;
        } else if (c == '-') {
            negative_ = true;
        }
    }
    // Example: value_ 125, one decimal and a "-" seen give -12.5.
    double Value() const {
        double v = negative_ ? -value_ : value_;
        for (std::size_t i = 0; i < decimals_; ++i)
            v /= 10;
        return v;
    }

  private:
    double value_ = 0;
    std::size_t decimals_ = 0;
    bool decimalsStarted_ = false;
    bool negative_ = false;
};

// Splits a row into the name (field 1) and the five numbers of fields 2..6 (values 0..4 of the placement);
// fields after the sixth are ignored.
std::string ParseLocationRow(std::string_view line, TObjPlacement& place) {
    std::string name;
    int field = 1;
    NumberField number;
    auto endField = [&] {
        // Field 2 goes to Value[0] (X) and field 6 to Value[4] (Size).
        if (field > 1) place.Value[field - 2] = number.Value();
        number = NumberField();
        ++field;
    };
    for (char c : line) {
        if (c == kTab) {
            endField();
            // The TAB after the sixth field ends the row, and the rest of the line is never looked
            // at.
            if (field > kLocationFields) return name;
        } else if (field == 1) {
            name += c;
        } else {
            number.Take(c);
        }
    }
    // The line end closes the last field; the values of fields that a short row lacks stay 0.
    endField();
    return name;
}

void DerivePlacement(TObjPlacement& p) {
    auto& v = p.Value;
    // Example: a rotation of 0 becomes 90 degrees, then pi/2 radians, so c is 0 and s is 1.
    v[TObjPlacement::kAngle] += 90;
    v[TObjPlacement::kX] *= 10;
    v[TObjPlacement::kY] *= 10;
    v[TObjPlacement::kZ] *= 10;
    v[TObjPlacement::kAngle] = v[TObjPlacement::kAngle] / 180 * std::numbers::pi;
    const double c = std::cos(v[TObjPlacement::kAngle]);
    const double s = std::sin(v[TObjPlacement::kAngle]);
    const std::array<double, 9> m{c, 0, s, 0, 1, 0, -s, 0, c};
    std::copy(m.begin(), m.end(), v.begin() + TObjPlacement::kMatrix);
}

} // namespace

void ReadObjectLocations(TextReader& in, ObjectTables& t, QadHeaderFields& header) {
    int32_t& nameCount = header.ObjNameCount();
    int32_t& placeCount = header.ObjPlaceCount();
    t.ObjRow = 0;
    nameCount = 0;
    placeCount = 0;
    // The registered names of this load, for a lookup that does not walk all slots per row.
    std::unordered_map<std::string, int32_t> slotOf;

    // At least one line is read: an empty file gives one empty line.
    do {
        std::string line = in.ReadLine();
        while (IsCommentLine(line))
            line = in.ReadLine();

        ++t.ObjRow;
        // Both tables grow to ObjRow + 1, so element ObjRow is valid while element 0 stays unused.
        t.ObjPlace.SetLength(static_cast<std::size_t>(t.ObjRow) + 1);
        t.ObjRef.SetLength(static_cast<std::size_t>(t.ObjRow) + 1);
        TObjPlacement& place = t.ObjPlace[t.ObjRow];
        place = TObjPlacement();
        std::string name = ParseLocationRow(line, place);
        DerivePlacement(place);

        // A known name always makes a placement, even at the origin; only a new name at the origin
        // is taken as dynamic.
        if (const auto found = slotOf.find(name); found != slotOf.end()) {
            t.ObjRef[t.ObjRow].NameIndex = found->second;
            ++placeCount;
            continue;
        }
        // The name is stored before the count changes, so a 257th name fails in ObjName with
        // nameCount still 256.
        const int32_t slot = nameCount + 1;
        t.ObjName[slot] = name;
        nameCount = slot;
        slotOf.emplace(std::move(name), slot);
        if (place.X() == 0 && place.Y() == 0 && place.Z() == 0) {
            --t.ObjRow; // a dynamic object: registered, never placed; the next row reuses the element
        } else {
            t.ObjRef[t.ObjRow].NameIndex = slot;
            ++placeCount;
        }
    } while (!in.Eof());
}

void ReadObjectTypes(TextReader& in, ObjectTables& t, const QadHeaderFields& header) {
    // The keys view the strings in ObjName, which this function does not change.
    std::unordered_multimap<std::string_view, int32_t> slotsOf;
    for (int32_t s = 1; s <= header.ObjNameCount(); ++s)
        slotsOf.emplace(t.ObjName[s], s);

    // Eof is checked before the first read, so an empty file sets no type.
    while (!in.Eof()) {
        const std::string line = in.ReadLine();
        // Lines of two characters or fewer are skipped here, while the locations reader raises a
        // range error for them.
        if (line.size() <= 2 || (line[0] == '/' && line[1] == '/')) continue;
        const std::size_t tab = line.find(kTab);
        if (tab == std::string::npos || tab + 1 >= line.size()) ThrowRangeError();
        int32_t type = 0;
        // Each digit replaces the one before, so "12" gives type 2.
        for (std::size_t i = tab + 1; i < line.size() && line[i] != kTab; ++i)
            type = DigitValue(line[i]);
        const auto [first, last] = slotsOf.equal_range(std::string_view(line).substr(0, tab));
        for (auto it = first; it != last; ++it)
            t.ObjType[it->second] = type;
    }
}

void WriteObjectTypes(const std::string& path, const ObjectTables& t) {
    OutFile out(path);
    out.WriteLine(ObjTypeHeader);
    // Rows follow the names, not ObjNameCount; the s == kMaxObjNames test stops before ObjName[s +
    // 1] would be past the table.
    for (int32_t s = 1;; ++s) {
        out.WriteLine(t.ObjName[s] + kTab + std::to_string(t.ObjType[s]));
        if (s == kMaxObjNames || t.ObjName[s + 1].empty()) break;
    }
    out.Close();
}

std::vector<std::string> ObjectListItems(const ObjectTables& t, const QadHeaderFields& header) {
    std::vector<std::string> items;
    // Numbering starts at 0, so slot 1 shows as "0. name (type)".
    for (int32_t s = 1; s <= header.ObjNameCount(); ++s)
        items.push_back(std::to_string(s - 1) + ". " + t.ObjName[s] + " (" + std::to_string(t.ObjType[s]) +
                        ")");
    return items;
}

std::vector<std::string> PlacementListItems(const ObjectTables& t, const QadHeaderFields& header,
                                            int32_t slot) {
    std::vector<std::string> items;
    for (int32_t k = 1; k <= header.ObjPlaceCount(); ++k)
        if (t.ObjRef[k].NameIndex == slot)
            items.push_back(std::to_string(items.size() + 1) + "." + t.ObjName[slot]);
    return items;
}

} // namespace vastrel
