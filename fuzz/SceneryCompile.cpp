// Loads arbitrary bytes as a model and compiles whatever loaded into IDX, VTX and QAD files: every model
// must end in written files, a coded error or one of the run-time errors, never in a crash, a hang or an
// access outside a table.
#include "common/Errors.h"
#include "SilentSink.h"
#include "compiler/BlockGrid.h"
#include "compiler/QadCompiler.h"
#include "compiler/SceneryWriter.h"
#include "model/LwoReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

struct Tables {
    vastrel::ModelStore model;
    vastrel::BlockGrid grid;
    vastrel::SceneryTables scenery;
    vastrel::QadTables qad;
    vastrel::QadHeaderFields header;
    vastrel::TexListTable texList;
    vastrel::MaterialTables materials;
    vastrel::ObjectTables objects;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string prefix =
        (std::filesystem::temp_directory_path() / "vastrel-fuzz-scene.").string();
    auto t = std::make_unique<Tables>();
    SilentSink sink;
    try {
        if (!vastrel::LoadLwoBytes(std::string_view(reinterpret_cast<const char*>(data), size), t->model,
                                   sink, sink, sink))
            return 0;
        vastrel::Prepare(t->model, t->grid, sink, sink);
        vastrel::SetSurfaceDefaults(t->model);
        vastrel::GetTextures(t->model, t->texList, t->materials.TexMaterial, t->header);
        t->scenery.SavePrefix = prefix;
        if (!vastrel::WriteScenery(t->model, t->grid, t->scenery, sink, sink)) return 0;
        vastrel::CompileV1(
            {t->model, t->grid, t->scenery, t->texList, t->materials, t->objects, size % 2 == 0}, t->header,
            t->qad, sink, sink);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
