// Feeds arbitrary bytes to the SCI reader, then writes what it read back out when the track count allows.
#include "auxiliary/SciFile.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vastrel::SciScenery scenery;
    vastrel::TrackTable tracks;
    std::string notes;
    int trackCount = 0;
    try {
        if (!vastrel::ReadSci(bytes, scenery, trackCount, tracks, notes)) return 0;
        (void)vastrel::BuildSci(scenery, tracks, trackCount, notes);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
