#pragma once
// The scenery's objects: registered object names with their types, and the placements that put those names
// into the scene. Two TAB-separated CR LF text tables carry them: Object Locations (one row per placement,
// read here, written by the placement generator) and Object Types (one row per name, read and written here).
//
// The name and placement counts are QAD header fields 7 and 10 (QadHeaderFields::ObjNameCount and
// ObjPlaceCount): the same storage, so the caller passes its header to every operation.
#include "common/FileIO.h"
#include "common/QadHeader.h"
#include "common/Table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel {

inline constexpr int kMaxObjNames = 256;

// Fourteen Doubles: 0 X, 1 Y (up), 2 Z in model units (metres x 10); 3 Angle in radians, (rotation in
// degrees + 90) x pi / 180; 4 Size, the multiplier as read; 5..13 the rotation about the vertical axis by
// Angle, row by row: cos, 0, sin; 0, 1, 0; -sin, 0, cos.
struct TObjPlacement {
    static constexpr int kX = 0, kY = 1, kZ = 2, kAngle = 3, kSize = 4, kMatrix = 5;
    std::array<double, 14> Value{};

    double X() const { return Value[kX]; }
    double Y() const { return Value[kY]; }
    double Z() const { return Value[kZ]; }
    double Angle() const { return Value[kAngle]; }
    double Size() const { return Value[kSize]; }
    // row, column in 0..2
    double Matrix(int row, int column) const { return Value[kMatrix + 3 * row + column]; }
};

// The name a placement places: NameIndex is the 1-based slot in ObjName. The other two stay 0.
struct TObjRef {
    int32_t NameIndex = 0;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
};

struct ObjectTables {
    // Slots 1..ObjNameCount are the registered names, distinct after a load. Slots above the count are never
    // cleared and keep names of an earlier load; ObjType is never reset, so a slot keeps its last type.
    FixedTable<std::string, 1, kMaxObjNames> ObjName;
    FixedTable<int32_t, 1, kMaxObjNames> ObjType;
    // Placements 1..ObjPlaceCount and their names, same indices; element 0 holds nothing.
    DynTable<TObjPlacement> ObjPlace;
    DynTable<TObjRef> ObjRef;
    // Placement rows taken so far by the current Object Locations load.
    int32_t ObjRow = 0;
};

// Reads an Object Locations table, replacing the registered names (from slot 1, in order of first
// appearance) and every placement. A row whose name is new and whose X, Y and Z are all 0 registers the name
// without a placement (a dynamic object). Numbers are read character by character, "." or "," alike.
// Failures (VclError), leaving the rows taken before in the tables with their counts:
// "Range check error" for a line shorter than two characters (also the read after a last comment line and
// the one line read from an empty file) and for a 257th distinct name.
void ReadObjectLocations(TextReader& in, ObjectTables& tables, QadHeaderFields& header);

// Reads an Object Types table into ObjType of the registered names; other names are ignored. The last
// character of the type field gives the type. Failures (VclError), leaving the types set before:
// the integer-conversion error for a non-digit in the type field; "Range check error" for a row without a
// TAB or with nothing after its first TAB.
void ReadObjectTypes(TextReader& in, ObjectTables& tables, const QadHeaderFields& header);

// Writes the Object Types table: the header, then one row per slot from 1 up to the last filled slot before
// the first empty name (slot 1 always). File errors raise VclError.
void WriteObjectTypes(const std::string& path, const ObjectTables& tables);

// The items of the name list: "s-1. name (type)" for slots 1..ObjNameCount.
std::vector<std::string> ObjectListItems(const ObjectTables& tables, const QadHeaderFields& header);

// The items of the placement list of name slot: "n.name" for its placements in order, n from 1.
std::vector<std::string> PlacementListItems(const ObjectTables& tables, const QadHeaderFields& header,
                                            int32_t slot);

} // namespace vastrel
