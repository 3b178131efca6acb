/*
 * Turns the loaded model into the IDX and VTX files and the block tables the QAD compile reads.
 * WriteScenery adds the quads' second triangles once, then computes face and point normals. It
 * then assigns every triangle to a block and packs the blocks into vertex parts. Finally it writes
 * IDX, which fixes the sorted order, and then VTX in that order. The parallel steps write disjoint
 * entries, while every sum runs serially in triangle order.
 */
#include "compiler/SceneryWriter.h"

#include "common/Errors.h"
#include "common/Parallel.h"
#include "compiler/IdxVtxWriter.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace vastrel {

namespace {

// Common to every face normal; it does not change the point normals.
constexpr double kFaceNormalScale = 964;
constexpr int kQuadCountLayer = 256;
// Triangles or points that one thread takes at least.
constexpr std::size_t kNormalsRange = 16384;

} // namespace

// Errors from creating or entering the folder are ignored, so an existing folder is reused; the
// current directory changes as well. The prefix ends in a dot so that callers append the
// extension: folder out and name scene give out/scene., and then out/scene.idx.
std::string PrepareSaveFolder(const std::string& folder, const std::string& name) {
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
    std::filesystem::current_path(folder, ignored);
    return folder + "/" + name + ".";
}

// Each quad record adds one triangle after the existing ones, built from corners V0, V2 and V3
// with the surface of the quad's first triangle q.Poly. With 100 triangles and 3 quads, the new
// triangles are 101..103 and the count becomes 103. QuadTrianglesAdded lets a later save skip this
// step, which would otherwise add the triangles again.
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
        // UVFlag -1 means the quad carries its own UV for this corner; otherwise the point's UV is
        // used.
        uv[3] = q.UVFlag == -1 ? TUVPair{q.U4, q.V4} : store.PointUV[q.V3];
    }
    store.PolysPerLayer[kQuadCountLayer] = quads;
    store.PolysPerLayer[0] = first + quads;
    store.QuadTrianglesAdded = true;
}

// The face normal is the unnormalised cross product (p2 - p1) x (p3 - p1), so larger triangles
// weigh more in the point sums. Face normals and the final normalising run in parallel over
// disjoint triangles or points, while the sums run serially, so the result does not depend on the
// thread count.
void GenerateNormals(ModelStore& store, SceneryTables& tables) {
    const int n = store.PolysPerLayer[0];
    const int threads = ThreadCount(tables.Threads);
    tables.FaceNormal.Clear();
    tables.FaceNormal.SetLength(static_cast<std::size_t>(n) + 1);
    ParallelRanges(static_cast<std::size_t>(n), threads, kNormalsRange,
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                       // ParallelRanges hands out 0-based half-open ranges, while triangles and
                       // points are 1-based, hence the loop runs from begin + 1 to end.
                       for (int t = static_cast<int>(begin) + 1; t <= static_cast<int>(end); ++t) {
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
                   });
    const int points = store.PointsPerLayer[0];
    for (int i = 1; i <= points; ++i)
        store.PointNormal[i] = {};
    // A point's sum is taken in triangle order.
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
    ParallelRanges(static_cast<std::size_t>(points), threads, kNormalsRange,
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                       for (int i = static_cast<int>(begin) + 1; i <= static_cast<int>(end); ++i) {
                           TModelPoint& normal = store.PointNormal[i];
                           double length =
                               std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
                           // A point used by no triangle, or whose face normals cancel, keeps a
                           // zero normal instead of dividing by zero. WriteVtx then writes 127 * 0
                           // + 128 = 128 for each of its normal bytes.
                           if (length == 0) length = 1;
                           normal.X /= length;
                           normal.Y /= length;
                           normal.Z /= length;
                       }
                   });
}

namespace {

// The 1-based grid cell along one axis of a centroid coordinate; the grid is laid around the origin with
// half its size (a real half for odd sizes) on either side. Centroids beyond the grid go to its border and
// set outside.
int CellOf(double coordinate, int size, bool& outside) {
    const int cell = TruncInt((size / 2.0 * BlockGrid::kBlockSize + coordinate) / BlockGrid::kBlockSize) + 1;
    if (cell < 1) {
        outside = true;
        return 1;
    }
    if (cell > size) {
        outside = true;
        return size;
    }
    return cell;
}

// Triangles that one thread puts into blocks at least.
constexpr std::size_t kGroupingRange = 16384;

} // namespace

// Finds each triangle's block from its centroid's x and z, and its height from the mean y of its
// corners. It then counts the triangles per block, gives each block a 0-based First as a running
// sum, and packs whole blocks into vertex parts; WriteIdx uses First + 1 as a block's first sorted
// position. It returns false, after MajorError 5 and before any file is written, when a part
// exceeds kMaxPartVertices.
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
    if (n > 0 && blocks == 0) ThrowRangeError(); // triangles but no block to hold them

    // Each triangle's block and height (the mean y of its corners), and the triangles outside the grid.
    std::vector<double>& height = tables.PolyHeight;
    height.resize(static_cast<std::size_t>(n) + 1);
    const int threads = ThreadCount(tables.Threads);
    // Each range has its own counter, so threads never add to the same one.
    std::vector<long long> outsideIn(RangeCount(static_cast<std::size_t>(n), threads, kGroupingRange), 0);
    ParallelRanges(static_cast<std::size_t>(n), threads, kGroupingRange,
                   [&](std::size_t range, std::size_t begin, std::size_t end) {
                       for (int t = static_cast<int>(begin) + 1; t <= static_cast<int>(end); ++t) {
                           const TModelPoly& poly = store.Polys[t];
                           const TModelPoint& p1 = store.Points[poly.V1];
                           const TModelPoint& p2 = store.Points[poly.V2];
                           const TModelPoint& p3 = store.Points[poly.V3];
                           bool outside = false;
                           const int col = CellOf((p1.X + p2.X + p3.X) / 3, gridX, outside);
                           const int row = CellOf((p1.Z + p2.Z + p3.Z) / 3, gridZ, outside);
                           // This is the row-major block number that BlockPolys and the table of
                           // contents use.
                           tables.PolyBlock[t] = CheckedAdd(CheckedMul(row - 1, gridX), col);
                           height[static_cast<std::size_t>(t)] = (p1.Y + p2.Y + p3.Y) / 3;
                           if (outside) ++outsideIn[range];
                       }
                   });
    long long outside = 0;
    for (long long count : outsideIn)
        outside += count;
    const int32_t* polyBlock = tables.PolyBlock.data();
    // The counts are taken serially because many triangles share a block.
    for (int t = 1; t <= n; ++t)
        ++tables.BlockPolys[polyBlock[t]].Count;

    int part = 1;
    for (int b = 1; b <= blocks; ++b) {
        TIndexRange& range = tables.BlockPolys[b];
        range.First = b == 1 ? 0 : tables.BlockPolys[b - 1].First + tables.BlockPolys[b - 1].Count;
        // A block is never split: a part closes when the next block would take it past the 16-bit limit.
        const int vertices = CheckedMul(3, range.Count);
        // When adding block b would pass the limit, the current part ends at b - 1 and b starts
        // the next part. A block holding more vertices than the limit by itself still ends up in a
        // part over the limit, which the check below rejects.
        if (CheckedAdd(tables.MeshParts[part].VertexCount, vertices) > kMaxPartVertices) {
            tables.MeshParts[part].LastBlock = b - 1;
            ++part;
        }
        tables.MeshParts[part].VertexCount = CheckedAdd(tables.MeshParts[part].VertexCount, vertices);
    }
    tables.MeshParts[part].LastBlock = blocks;

    for (int k = 1; k <= kMaxMeshParts; ++k) {
        const int vertices = tables.MeshParts[k].VertexCount;
        // Unused parts are neither logged nor checked.
        if (vertices < 1) continue;
        log.AddLine("Part #" + std::to_string(k) + " - " + std::to_string(vertices));
        if (vertices > kMaxPartVertices) {
            LogFail(log);
            reporter.MajorError(5, 0);
            return false;
        }
    }

    // The heights are summed in triangle order, block by block.
    std::vector<double> sums(static_cast<std::size_t>(blocks) + 1, 0.0);
    for (int t = 1; t <= n; ++t)
        sums[static_cast<std::size_t>(polyBlock[t])] += height[static_cast<std::size_t>(t)];
    for (int row = 1; row <= gridZ; ++row)
        for (int col = 1; col <= gridX; ++col) {
            const int b = CheckedAdd(CheckedMul(row - 1, gridX), col);
            // Only the sphere's Y is set here: the mean height of the block's triangles, or 0 for
            // a block without any.
            double& y = grid.BlockSphere[col][row].Y;
            y = sums[static_cast<std::size_t>(b)];
            const int count = tables.BlockPolys[b].Count;
            if (count != 0) y /= count;
        }
    LogDone(log);
    // Those triangles went to the nearest border block, whose sphere need not hold them.
    if (outside > 0) log.AddLine("Triangles outside the grid - " + std::to_string(outside));
    return true;
}

bool WriteScenery(ModelStore& store, BlockGrid& grid, SceneryTables& tables, ProgressLog& log,
                  Reporter& reporter) {
    log.AddLine("Adding Quad data");
    // A second save reuses the triangles already added.
    if (!store.QuadTrianglesAdded) AddQuadTriangles(store);

    log.AddLine("Generating Normals");
    GenerateNormals(store, tables);
    LogDone(log);

    log.AddLine("Grouping polys to Blocks");
    if (!GroupPolysToBlocks(store, grid, tables, log, reporter)) return false;

    log.AddLine("Writing IDX");
    // WriteIdx fixes PolyOrder, which WriteVtx reads, so IDX must be written first.
    WriteIdx(tables.SavePrefix + "idx", store.PolysPerLayer[0], CheckedMul(grid.GridX, grid.GridZ), tables);
    LogDone(log);

    log.AddLine("Writing VTX ...");
    WriteVtx(tables.SavePrefix + "vtx", store, tables);
    LogDone(log);
    return true;
}

} // namespace vastrel
