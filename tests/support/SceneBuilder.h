#pragma once
// A scenery assembled directly in the model store of a scene state for the compiler's tests: points,
// triangles with their surface and corner UVs, a block grid sized through Prepare, and the tables the
// compile reads. Saving runs the scenery writer into a private folder; compiling runs the QAD compiler and
// records the listed rows.
#include "compiler/SceneState.h"
#include "support/Fixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class RecordingListing : public vastrel::HeaderListing {
  public:
    void AddRow(const std::string& key, const std::string& value) override { rows.emplace_back(key, value); }
    std::vector<std::pair<std::string, std::string>> rows;
};

struct Scene {
    vastrel::SceneState state;
    // The state's tables by the names the tests use.
    vastrel::ModelStore& model = state.Model;
    vastrel::BlockGrid& grid = state.Grid;
    vastrel::SceneryTables& scenery = state.Scenery;
    vastrel::QadTables& qad = state.Qad;
    vastrel::QadHeaderFields& header = state.QadHeader;
    vastrel::TexListTable& texList = state.TexList;
    vastrel::MaterialTables& materials = state.Materials;
    vastrel::ObjectTables& objects = state.Objects;
    bool& collideWater = state.CollideWater;
    VectorLog log;
    RecordingReporter reporter;
    RecordingListing listing;
    TempDir dir;

    Scene();
    // A new point; returns its number.
    int Point(double x, double y, double z, uint16_t shade = 0);
    // A new triangle on surface (1-based; the surface count grows to it, mapping mode 32); returns its
    // number. Corner UVs default to the points' UVs (0, 0).
    int Tri(int v1, int v2, int v3, int surface = 1);
    // A triangle with its own three points.
    int Tri(const vastrel::TModelPoint& a, const vastrel::TModelPoint& b, const vastrel::TModelPoint& c,
            int surface = 1);
    void SetMode(int surface, int mode);
    // Sizes the grid to columns x rows through Prepare by two unused points at its corners.
    void Grid(int columns, int rows);
    // Adds a placement of the named object (registered on first use) at x, z.
    void Place(const std::string& name, double x, double z);

    std::string Prefix() const { return dir.File("scene."); }
    // Runs the scenery writer into Prefix().
    bool Save();
    vastrel::QadSources Sources() const;
    void Compile();
    // Save, then compile when the save wrote its files.
    bool SaveAndCompile();
    std::string Idx() const { return ReadFile(Prefix() + "idx"); }
    std::string Vtx() const { return ReadFile(Prefix() + "vtx"); }
    std::string Qad() const { return ReadFile(Prefix() + "qad"); }
};

// The scene is large (fixed 60 x 60 tables): keep it off the stack.
std::unique_ptr<Scene> MakeScene();

// Little-endian encoders for expected bytes.
std::string LE16(int value);
std::string LE32(int value);
// Bytes from hex text such as "03 00 ff"; blanks are ignored.
std::string FromHex(const std::string& text);

} // namespace testing_support
