// Feeds arbitrary bytes to the level file reader, with controls that keep their values as text the way the
// level block's controls do, then writes the file back from them.
#include "auxiliary/LvlFile.h"
#include "common/Errors.h"
#include "common/NumberText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class TextControls : public vastrel::LvlControls {
  public:
    double Value(int i) const override {
        double v = 0;
        return vastrel::ParseFloatText(texts_.at(i), v) ? v : 0;
    }
    void SetValue(int i, double v) override {
        texts_.at(i) = vastrel::FormatFixed7(v, i == 13 || i == 14 ? 1 : 7, ',');
    }

  private:
    std::array<std::string, 17> texts_{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TextControls controls;
    try {
        vastrel::ReadLvl(bytes, controls);
    } catch (const vastrel::VclError&) {
    }
    if (vastrel::WriteLvl(controls).size() != vastrel::kLvlFileSize) __builtin_trap();
    return 0;
}
