// Feeds arbitrary bytes to the stick reader and writes the placements of whatever it read.
#include "auxiliary/Dedoz.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Discards every progress line, so the reader can log while the fuzzer stays quiet.
class NoLog : public vastrel::ProgressLog {
  public:
    void AddLine(const std::string&) override {}
    std::string LastLine() const override { return {}; }
    void SetLastLine(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vastrel::StickTables tables;
    NoLog log;
    try {
        // Only VclError is expected and swallowed; any other exception escapes to the fuzzer as a
        // finding.
        vastrel::ReadSticks(bytes, tables, log);
    } catch (const vastrel::VclError&) {
    }
    // Placement runs even after a failed read, over whatever the tables hold, and the parity of
    // the input size switches the flag so both settings are exercised.
    vastrel::RotationGenerator rotations;
    try {
        (void)vastrel::StickLocations(tables, "x", size % 2 == 0, 1.5, rotations, '.');
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
