/*
 * Builds compiler test scenes by writing straight into the scene state's model tables, growing
 * each 1-based table by one entry per new point or triangle. It then runs Prepare, the scenery
 * writer and the QAD compiler on that state. Triangles copy their points' UVs when created, and
 * object placements fill the name and placement tables the compile reads.
 */
#include "support/SceneBuilder.h"

#include "common/Errors.h"

#include <cctype>

namespace testing_support {

using namespace vastrel;

Scene::Scene() {
    model.Clear();
}

int Scene::Point(double x, double y, double z, uint16_t shade) {
    // Points are numbered from 1 in layer 0; each table is sized to p + 1 so index p is valid and
    // entry 0 stays unused.
    const int p = ++model.PointsPerLayer[0];
    const std::size_t length = static_cast<std::size_t>(p) + 1;
    model.Points.SetLength(length);
    model.PointUV.SetLength(length);
    model.PointShade.SetLength(length);
    model.PointNormal.SetLength(length);
    model.Points[p] = {x, y, z};
    model.PointShade[p] = shade;
    return p;
}

int Scene::Tri(int v1, int v2, int v3, int surface) {
    const int t = ++model.PolysPerLayer[0];
    const std::size_t length = static_cast<std::size_t>(t) + 1;
    // The loader keeps spare entries above the last polygon.
    model.Polys.SetLength(length + 2);
    model.PolyUV.SetLength(length);
    model.PolySurface.SetLength(length + 1000);
    // The first entry holds the corner count, followed by the three point numbers.
    model.Polys[t] = {3, v1, v2, v3};
    // Corner UVs are copied from the points now, so a point's UV must be set before the triangle
    // that uses it.
    model.PolyUV[t][1] = model.PointUV[v1];
    model.PolyUV[t][2] = model.PointUV[v2];
    model.PolyUV[t][3] = model.PointUV[v3];
    model.PolySurface[t] = static_cast<uint16_t>(surface);
    // Each surface above the old count, up to this one, is created with mapping mode 32; existing
    // surfaces keep their mode.
    while (model.SurfaceCount < surface)
        model.SurfProps[++model.SurfaceCount][4] = 32;
    return t;
}

int Scene::Tri(const TModelPoint& a, const TModelPoint& b, const TModelPoint& c, int surface) {
    const int p = Point(a.X, a.Y, a.Z);
    Point(b.X, b.Y, b.Z);
    Point(c.X, c.Y, c.Z);
    // Point numbers are consecutive, so the three new points are p, p + 1 and p + 2.
    return Tri(p, p + 1, p + 2, surface);
}

void Scene::SetMode(int surface, int mode) {
    // Only the mode is written; the surface count does not grow.
    model.SurfProps[surface][4] = mode;
}

namespace {
class NoDisplay : public GridSizeDisplay {
  public:
    void ShowGridSize(int, int) override {}
};
} // namespace

void Scene::Grid(int columns, int rows) {
    // The corners lie at plus or minus 512 per column and row. For example, Grid(2, 1) places them
    // at (-1024, 0, -512) and (1024, 0, 512).
    Point(-columns * 512.0, 0, -rows * 512.0);
    Point(columns * 512.0, 0, rows * 512.0);
    // Prepare's log and size display are discarded, so the scene's own log starts with later
    // steps.
    VectorLog gridLog;
    NoDisplay display;
    Prepare(model, grid, gridLog, display);
}

void Scene::Place(const std::string& name, double x, double z) {
    int slot = 0;
    // A name already registered is reused; a new name takes the next slot in the name table.
    for (int i = 1; i <= header.ObjNameCount(); ++i)
        if (objects.ObjName[i] == name) slot = i;
    if (slot == 0) {
        slot = ++header.ObjNameCount();
        objects.ObjName[slot] = name;
    }
    const int i = ++header.ObjPlaceCount();
    objects.ObjPlace.SetLength(static_cast<std::size_t>(i) + 1);
    objects.ObjRef.SetLength(static_cast<std::size_t>(i) + 1);
    // Only the first and third values (x and z) are set; the other values are left as they are.
    objects.ObjPlace[i].Value[0] = x;
    objects.ObjPlace[i].Value[2] = z;
    objects.ObjRef[i].NameIndex = slot;
}

bool Scene::Save() {
    // The writer takes the file prefix from the scenery tables, so it is set before every save.
    scenery.SavePrefix = Prefix();
    return WriteScenery(model, grid, scenery, log, reporter);
}

QadSources Scene::Sources() const {
    return state.Sources();
}

void Scene::Compile() {
    CompileScene(state, log, listing);
}

bool Scene::SaveAndCompile() {
    scenery.SavePrefix = Prefix();
    return SaveScene(state, log, reporter, listing);
}

std::unique_ptr<Scene> MakeScene() {
    return std::make_unique<Scene>();
}

std::string LE16(int value) {
    // Low byte first: LE16(0x1234) gives 34 12, and LE32 puts the low 16 bits before the high
    // ones.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string LE32(int value) {
    return LE16(value & 0xFFFF) + LE16((value >> 16) & 0xFFFF);
}

std::string FromHex(const std::string& text) {
    std::string out, digits;
    for (char ch : text) {
        // Whitespace may fall anywhere, even inside a pair, and a trailing single digit is
        // dropped.
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        digits += ch;
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return out;
}

} // namespace testing_support
