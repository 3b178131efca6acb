#pragma once
// The scenery being built, in one place: the model store, the block grid, the surface, material and object
// tables and the QAD header that the compiler reads, and the compiler's own tables. The window owns one;
// tests, benchmarks and fuzz targets build a scene the same way.
#include "common/QadHeader.h"
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"
#include "compiler/BlockGrid.h"
#include "compiler/QadCompiler.h"
#include "compiler/SceneryWriter.h"
#include "model/LwoReader.h"
#include "model/MaterialTables.h"
#include "model/ModelStore.h"
#include "model/ObjectTables.h"
#include "model/SurfaceTable.h"

#include <memory>

namespace vastrel {

struct SceneState {
    ModelStore Model;
    BlockGrid Grid;
    // Fields 6, 7, 10 and 11 are the counters of the texture list, the object names, the placements and
    // the materials.
    QadHeaderFields QadHeader;
    TexListTable TexList;
    MaterialTables Materials;
    ObjectTables Objects;
    // The scenery writer's tables (output prefix, sorted order, block ranges, vertex parts) and the QAD
    // compiler's; both live from one save to the next.
    SceneryTables Scenery;
    QadTables Qad;
    // Water triangles (mapping mode 208) take part in collisions.
    bool CollideWater = false;

    QadSources Sources() const {
        return QadSources{Model, Grid, Scenery, TexList, Materials, Objects, CollideWater};
    }
};

// The state is large (fixed tables): keep it off the stack.
inline std::unique_ptr<SceneState> MakeSceneState() {
    return std::make_unique<SceneState>();
}

// What follows a successful model load: the block grid, the surfaces' defaults and the texture list.
void SetUpLoadedModel(SceneState& scene, ProgressLog& log, GridSizeDisplay& display);

// Loads the model file into the scene and sets it up when it loaded; false as LoadLwo gives it.
bool LoadSceneModel(const std::string& fileName, SceneState& scene, Reporter& reporter, ProgressLog& log,
                    LoadCounters& counters, GridSizeDisplay& display);

// Compiles and writes the QAD file at Scenery.SavePrefix (CompileV1).
void CompileScene(SceneState& scene, ProgressLog& log, HeaderListing& listing);

// Writes the IDX and VTX files at Scenery.SavePrefix, then compiles the QAD file. False, with nothing
// written, when the scenery writer refused the model (MajorError 5).
bool SaveScene(SceneState& scene, ProgressLog& log, Reporter& reporter, HeaderListing& listing);

} // namespace vastrel
