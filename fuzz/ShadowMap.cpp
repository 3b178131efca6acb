// Feeds arbitrary bytes to the shadow map conversion; the image it builds must never hold a partial pixel.
#include "auxiliary/ShadowMap.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class NoHeader : public vastrel::ShadowMapHeaderView {
  public:
    void SetHeaderValue(int, double) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vastrel::ShadowMapSize mapSize;
    NoHeader header;
    std::string tga;
    try {
        vastrel::ConvertShadowMap(bytes, mapSize, header, tga);
    } catch (const vastrel::VclError&) {
    }
    if (!tga.empty() && (tga.size() < 18 || (tga.size() - 18) % 3 != 0)) __builtin_trap();
    return 0;
}
