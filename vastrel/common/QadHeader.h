#pragma once
// The sixteen 32-bit fields of the QAD header, indexed by field number 0..15. Four of them are the editing
// tabs' own counters, the same storage: 6 texture count, 7 object-name count, 10 object-placement count, 11
// material count.
#include "common/Table.h"

#include <cstdint>

namespace vastrel {

struct QadHeaderFields {
    FixedTable<int32_t, 0, 15> Field;

    int32_t& TexCount() { return Field[6]; }
    int32_t& ObjNameCount() { return Field[7]; }
    int32_t& ObjPlaceCount() { return Field[10]; }
    int32_t& MatCount() { return Field[11]; }
    int32_t TexCount() const { return Field[6]; }
    int32_t ObjNameCount() const { return Field[7]; }
    int32_t ObjPlaceCount() const { return Field[10]; }
    int32_t MatCount() const { return Field[11]; }
};

} // namespace vastrel
