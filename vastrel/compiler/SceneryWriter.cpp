#include "compiler/SceneryWriter.h"

#include "common/Errors.h"
#include "compiler/IdxVtxWriter.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace vastrel {

namespace {

// Common to every face normal; it does not change the point normals.
constexpr double kFaceNormalScale = 964;
constexpr int kQuadCountLayer = 256;

} // namespace

std::string PrepareSaveFolder(const std::string& folder, const std::string& name) {
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
    std::filesystem::current_path(folder, ignored);
    return folder + "/" + name + ".";
}

void AddQuadTriangles(ModelStore& store) {
    const int first = store.PolysPerLayer[0];
    const int quads = store.QuadCount;
    store.Polys.SetLength(store.Polys.Length() + quads);
    store.PolySurface.SetLength(store.PolySurface.Length() + quads);
    store.PolyUV.SetLength(store.PolyUV.Length() + quads);
    for (int i = 1; i <= quads; ++i) {
        const TQuadHalf& q = store.Quads[i];
        const int t = first + i;
        TModelPoly& poly = store.Polys[t];
        poly.V1 = q.V0;
        poly.V2 = q.V2;
        poly.V3 = q.V3;
        store.PolySurface[t] = store.PolySurface[q.Poly];
        // Corners 0 and 2 keep the UVs the quad's first triangle holds for them.
        const TPolyUV firstUV = store.PolyUV[q.Poly];
        TPolyUV& uv = store.PolyUV[t];
        uv[1] = firstUV[1];
        uv[2] = firstUV[3];
        uv[3] = q.UVFlag == -1 ? TUVPair{q.U4, q.V4} : store.PointUV[q.V3];
    }
    store.PolysPerLayer[kQuadCountLayer] = quads;
    store.PolysPerLayer[0] = first + quads;
    store.QuadTrianglesAdded = true;
}

void GenerateNormals(ModelStore& store, SceneryTables& tables) {
    const int n = store.PolysPerLayer[0];
    tables.FaceNormal.Clear();
    tables.FaceNormal.SetLength(static_cast<std::size_t>(n) + 1);
    for (int t = 1; t <= n; ++t) {
        const TModelPoly& poly = store.Polys[t];
        const TModelPoint& p1 = store.Points[poly.V1];
        const TModelPoint& p2 = store.Points[poly.V2];
        const TModelPoint& p3 = store.Points[poly.V3];
        const double ax = p2.X - p1.X, ay = p2.Y - p1.Y, az = p2.Z - p1.Z;
        const double bx = p3.X - p1.X, by = p3.Y - p1.Y, bz = p3.Z - p1.Z;
        tables.FaceNormal[t] = {(ay * bz - az * by) / kFaceNormalScale,
                                (az * bx - ax * bz) / kFaceNormalScale,
                                (ax * by - ay * bx) / kFaceNormalScale};
    }
    const int points = store.PointsPerLayer[0];
    for (int i = 1; i <= points; ++i)
        store.PointNormal[i] = {};
    for (int t = 1; t <= n; ++t) {
        const TModelPoly& poly = store.Polys[t];
        const TModelPoint& f = tables.FaceNormal[t];
        for (int v : {poly.V1, poly.V2, poly.V3}) {
            TModelPoint& normal = store.PointNormal[v];
            normal.X += f.X;
            normal.Y += f.Y;
            normal.Z += f.Z;
        }
    }
    for (int i = 1; i <= points; ++i) {
        TModelPoint& normal = store.PointNormal[i];
        double length = std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
        if (length == 0) length = 1;
        normal.X /= length;
        normal.Y /= length;
        normal.Z /= length;
    }
}

namespace {

// The 1-based grid cell along one axis of a centroid coordinate; the grid is laid around the origin with
// half its size (a real half for odd sizes) on either side. Centroids beyond the grid go to its border.
int CellOf(double coordinate, int size) {
    const int cell = TruncInt((size / 2.0 * BlockGrid::kBlockSize + coordinate) / BlockGrid::kBlockSize) + 1;
    if (cell < 1) return 1;
    if (cell > size) return size;
    return cell;
}

} // namespace

bool GroupPolysToBlocks(const ModelStore& store, BlockGrid& grid, SceneryTables& tables, ProgressLog& log,
                        Reporter& reporter) {
    const int n = store.PolysPerLayer[0];
    const int gridX = grid.GridX, gridZ = grid.GridZ;
    const int blocks = CheckedMul(gridX, gridZ);
    for (int b = 1; b <= blocks; ++b)
        tables.BlockPolys[b].Count = 0;
    tables.MeshParts.Fill(TMeshPart{});
    tables.PolyBlock.Clear();
    tables.PolyBlock.SetLength(static_cast<std::size_t>(n) + 1);

    for (int t = 1; t <= n; ++t) {
        if (blocks == 0) ThrowRangeError(); // triangles but no block to hold them
        const TModelPoly& poly = store.Polys[t];
        const TModelPoint& p1 = store.Points[poly.V1];
        const TModelPoint& p2 = store.Points[poly.V2];
        const TModelPoint& p3 = store.Points[poly.V3];
        const int col = CellOf((p1.X + p2.X + p3.X) / 3, gridX);
        const int row = CellOf((p1.Z + p2.Z + p3.Z) / 3, gridZ);
        const int block = CheckedAdd(CheckedMul(row - 1, gridX), col);
        tables.PolyBlock[t] = block;
        ++tables.BlockPolys[block].Count;
    }

    int part = 1;
    for (int b = 1; b <= blocks; ++b) {
        TIndexRange& range = tables.BlockPolys[b];
        range.First = b == 1 ? 0 : tables.BlockPolys[b - 1].First + tables.BlockPolys[b - 1].Count;
        // A block is never split: a part closes when the next block would take it past the 16-bit limit.
        const int vertices = CheckedMul(3, range.Count);
        if (CheckedAdd(tables.MeshParts[part].VertexCount, vertices) > kMaxPartVertices) {
            tables.MeshParts[part].LastBlock = b - 1;
            ++part;
        }
        tables.MeshParts[part].VertexCount = CheckedAdd(tables.MeshParts[part].VertexCount, vertices);
    }
    tables.MeshParts[part].LastBlock = blocks;

    for (int k = 1; k <= kMaxMeshParts; ++k) {
        const int vertices = tables.MeshParts[k].VertexCount;
        if (vertices < 1) continue;
        log.AddLine("Part #" + std::to_string(k) + " - " + std::to_string(vertices));
        if (vertices > kMaxPartVertices) {
            LogFail(log);
            reporter.MajorError(5, 0);
            return false;
        }
    }

    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col)
            grid.BlockSphere[col][row].Y = 0;
    for (int t = 1; t <= n; ++t) {
        const TModelPoly& poly = store.Polys[t];
        const int b = tables.PolyBlock[t];
        grid.BlockSphere[(b - 1) % gridX + 1][(b - 1) / gridX + 1].Y +=
            (store.Points[poly.V1].Y + store.Points[poly.V2].Y + store.Points[poly.V3].Y) / 3;
    }
    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col) {
            const int count = tables.BlockPolys[CheckedAdd(CheckedMul(row - 1, gridX), col)].Count;
            if (count != 0) grid.BlockSphere[col][row].Y /= count;
        }
    LogDone(log);
    return true;
}

bool WriteScenery(ModelStore& store, BlockGrid& grid, SceneryTables& tables, ProgressLog& log,
                  Reporter& reporter) {
    log.AddLine("Adding Quad data");
    if (!store.QuadTrianglesAdded) AddQuadTriangles(store);

    log.AddLine("Generating Normals");
    GenerateNormals(store, tables);
    LogDone(log);

    log.AddLine("Grouping polys to Blocks");
    if (!GroupPolysToBlocks(store, grid, tables, log, reporter)) return false;

    log.AddLine("Writing IDX");
    WriteIdx(tables.SavePrefix + "idx", store.PolysPerLayer[0], CheckedMul(grid.GridX, grid.GridZ), tables);
    LogDone(log);

    log.AddLine("Writing VTX ...");
    WriteVtx(tables.SavePrefix + "vtx", store, tables);
    LogDone(log);
    return true;
}

} // namespace vastrel
