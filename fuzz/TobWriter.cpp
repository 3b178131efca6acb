// Feeds arbitrary text to the Object Locations reader of the TOB compiler: every input must give rows or the
// range-check error, never a crash or a hang.
#include "route/TobWriter.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vastrel::TextReader in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        vastrel::ReadTobRows(in);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
