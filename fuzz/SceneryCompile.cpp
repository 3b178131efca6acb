// Loads arbitrary bytes as a model and compiles whatever loaded into IDX, VTX and QAD files: every model
// must end in written files, a coded error or one of the run-time errors, never in a crash, a hang or an
// access outside a table.
#include "SilentSink.h"
#include "common/Errors.h"
#include "compiler/SceneState.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string prefix =
        (std::filesystem::temp_directory_path() / "vastrel-fuzz-scene.").string();
    auto scene = vastrel::MakeSceneState();
    SilentSink sink;
    try {
        if (!vastrel::LoadLwoBytes(std::string_view(reinterpret_cast<const char*>(data), size), scene->Model,
                                   sink, sink, sink))
            return 0;
        vastrel::SetUpLoadedModel(*scene, sink, sink);
        scene->Scenery.SavePrefix = prefix;
        scene->CollideWater = size % 2 == 0;
        // One thread or several: both must hold.
        scene->Scenery.Threads = size % 3 == 0 ? 1 : 3;
        vastrel::SaveScene(*scene, sink, sink, sink);
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
