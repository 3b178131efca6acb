// Feeds arbitrary bytes to the Surface Properties reader over a small model, then rebuilds the texture
// list from whatever it set.
#include "model/SurfaceTable.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
class QuietReporter : public vastrel::Reporter {
  public:
    void MajorError(int, int) override {}
    void Message(const std::string&, const std::string&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vastrel::ModelStore store;
    store.SurfaceCount = 3;
    store.SurfName.SetLength(4);
    store.SurfName[1] = "Road";
    store.SurfName[2] = "Grass";
    store.SurfName[3] = "Road";
    vastrel::TexListTable texList;
    vastrel::TexMaterialTable texMaterial;
    vastrel::QadHeaderFields header;
    QuietReporter reporter;
    try {
        vastrel::TextReader in(std::string(reinterpret_cast<const char*>(data), size));
        vastrel::ReadSurfaceProperties(in, store, reporter);
    } catch (const vastrel::VclError&) {
    }
    vastrel::GetTextures(store, texList, texMaterial, header);
    (void)vastrel::SurfaceListItems(store);
    return 0;
}
