// Feeds arbitrary bytes to the path import: every input must end in paths, the no-curves error or one of
// the run-time errors, never in a crash, a hang or an access outside a table. What an import leaves is then
// listed and written as the editor and the path file would, which must stay inside the tables too.
#include "auxiliary/PathImport.h"
#include "auxiliary/PathEditor.h"
#include "auxiliary/SniWriter.h"
#include "common/Errors.h"
#include "SilentSink.h"

#include <cstddef>
#include <cstdint>
#include <string_view>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vastrel::PathTables paths;
    SilentSink sink;
    try {
        vastrel::ImportPathCurves(std::string_view(reinterpret_cast<const char*>(data), size), paths, sink);
    } catch (const vastrel::VclError&) {
    }
    try {
        vastrel::PathListItems(paths);
        vastrel::SniBytes(paths);
        for (long long k = 1; k <= paths.PathCount(); ++k)
            vastrel::PathGridColumns(paths, k, '.');
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
