// Feeds arbitrary bytes to both object table readers: the Object Locations reader first, so that the
// Object Types reader runs against the names it registered.
#include "common/Errors.h"
#include "model/ObjectTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vastrel::ObjectTables tables;
    vastrel::QadHeaderFields header;
    try {
        vastrel::TextReader in(bytes);
        vastrel::ReadObjectLocations(in, tables, header);
    } catch (const vastrel::VclError&) {
    }
    try {
        vastrel::TextReader in(bytes);
        vastrel::ReadObjectTypes(in, tables, header);
    } catch (const vastrel::VclError&) {
    }
    (void)vastrel::ObjectListItems(tables, header);
    if (header.ObjNameCount() > 0) (void)vastrel::PlacementListItems(tables, header, 1);
    return 0;
}
