/*
 * Runs the compiler stages on one SceneState. Loading is followed by grid setup, surface defaults
 * and the texture list. Saving writes IDX and VTX before compiling QAD, and stops at the first
 * step that returns false.
 */
#include "compiler/SceneState.h"

namespace vastrel {

void SetUpLoadedModel(SceneState& scene, ProgressLog& log, GridSizeDisplay& display) {
    Prepare(scene.Model, scene.Grid, log, display);
    SetSurfaceDefaults(scene.Model);
    GetTextures(scene.Model, scene.TexList, scene.Materials.TexMaterial, scene.QadHeader);
}

bool LoadSceneModel(const std::string& fileName, SceneState& scene, Reporter& reporter, ProgressLog& log,
                    LoadCounters& counters, GridSizeDisplay& display) {
    if (!LoadLwo(fileName, scene.Model, reporter, log, counters)) return false;
    SetUpLoadedModel(scene, log, display);
    return true;
}

void CompileScene(SceneState& scene, ProgressLog& log, HeaderListing& listing) {
    CompileV1(scene.Sources(), scene.QadHeader, scene.Qad, log, listing);
}

bool SaveScene(SceneState& scene, ProgressLog& log, Reporter& reporter, HeaderListing& listing) {
    // The QAD compile reads the sorted order, block ranges and vertex parts that this step leaves,
    // so it must come second.
    if (!WriteScenery(scene.Model, scene.Grid, scene.Scenery, log, reporter)) return false;
    CompileScene(scene, log, listing);
    return true;
}

} // namespace vastrel
