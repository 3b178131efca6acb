// Feeds arbitrary bytes to the model reader: every input must end in a load, a coded error or one of the
// run-time errors, never in a crash, a hang or an access outside a table.
#include "model/LwoReader.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Sink : vastrel::Reporter, vastrel::ProgressLog, vastrel::LoadCounters {
    void MajorError(int, int) override {}
    void Message(const std::string&, const std::string&) override {}
    void AddLine(const std::string& line) override { last = line; }
    std::string LastLine() const override { return last; }
    void SetLastLine(const std::string& line) override { last = line; }
    void ShowCounter(vastrel::LoadCounter, const std::string&) override {}
    std::string last;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto store = std::make_unique<vastrel::ModelStore>();
    Sink sink;
    try {
        vastrel::LoadLwoBytes(std::string_view(reinterpret_cast<const char*>(data), size), *store, sink, sink,
                              sink);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
