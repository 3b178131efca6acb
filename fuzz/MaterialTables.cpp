// Feeds arbitrary bytes to both material table readers: as Material Properties, then as Texture Material
// Assignments over a small texture list.
#include "model/MaterialTables.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vastrel::MaterialTables tables;
    vastrel::TexListTable texList;
    vastrel::QadHeaderFields header;
    texList[1] = "asphalt";
    texList[2] = "grass";
    header.TexCount() = 2;
    try {
        vastrel::TextReader in(bytes);
        vastrel::ReadMaterialProperties(in, tables, header);
    } catch (const vastrel::VclError&) {
    }
    try {
        vastrel::TextReader in(bytes);
        vastrel::ReadTextureAssignments(in, tables, texList, header);
    } catch (const vastrel::VclError&) {
    }
    (void)vastrel::MaterialTextures(tables, texList, 1);
    return 0;
}
