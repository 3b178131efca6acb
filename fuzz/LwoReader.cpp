// Feeds arbitrary bytes to the model reader: every input must end in a load, a coded error or one of the
// run-time errors, never in a crash, a hang or an access outside a table.
#include "model/LwoReader.h"
#include "common/Errors.h"
#include "SilentSink.h"

#include <cstddef>
#include <cstdint>
#include <memory>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto store = std::make_unique<vastrel::ModelStore>();
    SilentSink sink;
    try {
        vastrel::LoadLwoBytes(std::string_view(reinterpret_cast<const char*>(data), size), *store, sink, sink,
                              sink);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
