/*
 * Tests the stick reader and the object-location writer. ReadSticks turns a LightWave model's
 * points and two-point polygons into StickTables and logs one line per chunk. StickLocations turns
 * each stick into a row giving the object name, its foot, a rotation and a height.
 * StickLocationsName derives the output names. The helpers build models with LwoBuilder, read them
 * with a discarded log and strip the checked header, so that each case compares rows only.
 */
#include "auxiliary/Dedoz.h"
#include "common/Errors.h"
#include "common/SK_VastrelSupport.h"
#include "support/Fixtures.h"
#include "support/LwoBuilder.h"

#include <gtest/gtest.h>

using namespace vastrel;
using testing_support::LwoBuilder;
using testing_support::LwoPoly;
using testing_support::LwoVec;
using testing_support::VectorLog;
namespace lwo = testing_support::lwo;

namespace {

using Lines = std::vector<std::string>;

// Any VclError from reading propagates to the caller; Message relies on this.
StickTables Read(const std::string& model) {
    StickTables t;
    VectorLog log;
    ReadSticks(model, t, log);
    return t;
}

// The rows of the table written from the model, without the header.
std::string Rows(const std::string& model, double multiplier = 1, char separator = '.') {
    RotationGenerator rotations;
    // Rotations are off here, so the fourth field reads 0 in every case. The header, like every
    // row, ends in CRLF.
    const std::string table = StickLocations(Read(model), "trees", false, multiplier, rotations, separator);
    const std::string header = ObjLocHeader + "\r\n";
    EXPECT_EQ(table.substr(0, header.size()), header);
    return table.substr(header.size());
}

std::string OneStick(LwoVec a, LwoVec b) {
    return LwoBuilder().Pnts({a, b}).Pols({{{0, 1}}}).Bytes();
}

// Returns the VclError text that f throws, or an empty string when f returns normally.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const VclError& e) {
        return e.what();
    }
    return "";
}

TEST(Dedoz, LogAndTables) {
    const std::string model = LwoBuilder()
                                  .Tags({"Default"})
                                  .Layr()
                                  .Pnts({{0, 0, 0}, {1, 2, 3}, {-1, 0.5f, 4}})
                                  .Pols({{{0, 1}}, {{2, 1, 0}}, {{1}}})
                                  .Ptag({{0, 0}})
                                  .Bytes();
    StickTables t;
    VectorLog log;
    ReadSticks(model, t, log);
    EXPECT_EQ(log.lines,
              Lines({"LWO file accepted", "TAGS chunk skipped", "LAYR chunk skipped", "Reading points ...",
                     "Reading polygons ...", "PTAG chunk skipped", "LWO file closed"}));
    // Stored points are numbered from 1 and hold ten times the model's coordinates. For example,
    // (1, 2, 3) becomes point 2 with X 10 and Y 20, and (-1, 0.5, 4) becomes point 3 with Z 40.
    ASSERT_EQ(t.StickPointCount, 3);
    EXPECT_EQ(t.StickPoints[2].X, 10);
    EXPECT_EQ(t.StickPoints[2].Y, 20);
    EXPECT_EQ(t.StickPoints[3].Z, 40);
    // The one-point polygon is no stick; the three-point one gives its first two points.
    ASSERT_EQ(t.StickPolyCount, 2);
    // Stick ends are one-based point numbers: polygon {0, 1} gives 1 and 2, and polygon {2, 1, 0}
    // gives 3 and 2.
    EXPECT_EQ(t.StickPolys[1].V1, 1);
    EXPECT_EQ(t.StickPolys[1].V2, 2);
    EXPECT_EQ(t.StickPolys[2].V1, 3);
    EXPECT_EQ(t.StickPolys[2].V2, 2);
}

TEST(Dedoz, RowsFromSticks) {
    struct Case {
        LwoVec a, b;
        double multiplier;
        char separator;
        const char* row;
    } cases[] = {
        {{0, 0, 0}, {0, 2, 0}, 1, '.', "trees\t0\t0\t0\t0\t2\r\n"},
        {{0, 2, 0}, {0, 0, 0}, 1, '.', "trees\t0\t0\t0\t0\t2\r\n"}, // the lower end is the foot either way
        {{1, 3, 0}, {5, 3, 0}, 1, '.', "trees\t1\t3\t0\t0\t0\r\n"}, // equal heights: the first point
        {{0, 0, 0}, {0, 0.25f, 0}, 1, '.', "trees\t0\t0\t0\t0\t0.2\r\n"},   // Round(2.5) = 2
        {{0, 1, 0}, {0, 2.25f, 0}, 1.5, '.', "trees\t0\t1\t0\t0\t1.9\r\n"}, // Round(18.75) = 19
        {{1.25f, -0.5f, 7.125f}, {1.25f, 1, 7}, 1, ',', "trees\t1,25\t-0,5\t7,125\t0\t1,5\r\n"},
        {{0.0004f, 0, -0.0006f}, {0, 1, 0}, 2, '.', "trees\t0\t0\t-0.001\t0\t2\r\n"},
        {{0, 0, 0}, {0, 10, 0}, 0, '.', "trees\t0\t0\t0\t0\t0\r\n"}, // a multiplier that is no number reads 0
    };
    // A row holds the name, the foot's X, Y and Z, the rotation and the height, separated by tabs.
    // Coordinates are in model units with at most three decimals, so 0.0004 prints 0 and -0.0006
    // prints -0.001. The multiplier scales only the height, and the separator replaces every
    // decimal point.
    for (const auto& c : cases)
        EXPECT_EQ(Rows(OneStick(c.a, c.b), c.multiplier, c.separator), c.row) << c.row;
}

TEST(Dedoz, LastPointsAndPolygonsOfSeveralLayers) {
    const std::string model = LwoBuilder()
                                  .Layr(0)
                                  .Pnts({{9, 9, 9}, {9, 8, 9}})
                                  .Pols({{{0, 1}}, {{1, 0}}, {{0, 1}}})
                                  .Layr(1)
                                  .Pnts({{1, 0, 0}, {1, 3, 0}, {2, 0, 0}})
                                  .Pols({{{2, 1, 0}}})
                                  .Bytes();
    // Only the last layer counts. Its stick joins (2,0,0) and (1,3,0), so the foot is (2,0,0) and
    // the height is 3.
    EXPECT_EQ(Rows(model), "trees\t2\t0\t0\t0\t3\r\n");
}

TEST(Dedoz, RandomRotationsCarryOn) {
    const std::string model =
        LwoBuilder().Pnts({{0, 0, 0}, {0, 1, 0}}).Pols(std::vector<LwoPoly>(5, LwoPoly{{0, 1}})).Bytes();
    StickTables t = Read(model);
    RotationGenerator rotations;
    // Collects the fifth field of every row. Each row is found by the CRLF that ends the line
    // before it, which the header supplies for the first row.
    const auto rotationsOf = [&] {
        std::string table = StickLocations(t, "x", true, 1, rotations, '.');
        std::string out;
        for (std::size_t at = table.find("\r\nx\t"); at != std::string::npos;
             at = table.find("\r\nx\t", at + 1)) {
            std::size_t field = at;
            for (int tabs = 0; tabs < 4; ++tabs)
                field = table.find('\t', field + 1);
            out += table.substr(field + 1, table.find('\t', field + 1) - field - 1) + " ";
        }
        return out;
    };
    EXPECT_EQ(rotationsOf(), "0 11 309 72 98 ");
    t.StickPolyCount = 3;
    // The generator continues its sequence: the second table, cut to three sticks, does not repeat
    // the first table's values.
    EXPECT_EQ(rotationsOf(), "241 114 58 ");
}

TEST(Dedoz, OutputNames) {
    struct Case {
        const char *chosen, *file, *object;
    } cases[] = {
        {"/d/trees.txt", "/d/trees.txt", "trees"},   {"/d/trees", "/d/trees.txt", "trees"},
        {"trees.dat", "trees.dat.txt", "trees.dat"}, {"/d/trees.TXT", "/d/trees.TXT.txt", "trees.TXT"},
        {"/d.txt/.txt", "/d.txt/.txt", ""},
    };
    for (const auto& c : cases) {
        // The file name gains .txt unless it already ends in lower-case .txt. The object name is
        // the last path part without that ending, which leaves "/d.txt/.txt" with an empty name.
        const StickOutputName n = StickLocationsName(c.chosen);
        EXPECT_EQ(n.FileName, c.file);
        EXPECT_EQ(n.ObjectName, c.object);
    }
}

TEST(Dedoz, ChunksAreReadWithinTheirOwnBytes) {
    // A polygon chunk with no polygons and a point chunk with a stray byte do not shift the chunks after
    // them.
    const std::string model = LwoBuilder()
                                  .Chunk("POLS", "FACE")
                                  .Chunk("PNTS", lwo::F4(0) + lwo::F4(0) + lwo::F4(0) + lwo::F4(0) +
                                                     lwo::F4(1) + lwo::F4(0) + std::string(2, '\x7F'))
                                  .Pols({{{1, 0}}})
                                  .Bytes();
    // The stray bytes are skipped with their chunk, so the polygon still joins the two points
    // read: foot (0,0,0), height 1.
    EXPECT_EQ(Rows(model), "trees\t0\t0\t0\t0\t1\r\n");
    // An empty form has no chunks.
    VectorLog log;
    StickTables t;
    ReadSticks(LwoBuilder().Bytes(), t, log);
    EXPECT_EQ(log.lines, Lines({"LWO file accepted", "LWO file closed"}));
    EXPECT_EQ(t.StickPolyCount, 0);
}

TEST(Dedoz, EveryTruncationIsReadBeyondEnd) {
    const std::string model =
        LwoBuilder().Tags({"Default"}).Layr().Pnts({{0, 0, 0}, {0, 2, 0}}).Pols({{{0, 1}}}).Bytes();
    // A chunk whose header was read logs its line before its data is read, so a chunk cut short shows it.
    const char* chunkLines[] = {"TAGS chunk skipped", "LAYR chunk skipped", "Reading points ...",
                                "Reading polygons ..."};
    std::vector<std::size_t> headerEnds;
    // Chunks start after the 12-byte FORM header. Each chunk header takes 8 bytes, and its size is
    // read from the low two bytes of its big-endian length, which is enough for this small model.
    for (std::size_t at = 12; at < model.size();) {
        const std::size_t size =
            (static_cast<uint8_t>(model[at + 6]) << 8) | static_cast<uint8_t>(model[at + 7]);
        headerEnds.push_back(at + 8);
        at += 8 + size;
    }
    ASSERT_EQ(headerEnds.size(), std::size(chunkLines));
    for (std::size_t len = 0; len < model.size(); ++len) {
        StickTables t;
        VectorLog log;
        EXPECT_EQ(Message([&] { ReadSticks(model.substr(0, len), t, log); }), kReadBeyondEof) << len;
        // Every prefix fails with the end-of-file error. Its last log line is that of the last
        // chunk whose header fits, or the accept line once the FORM header fits.
        std::string last = len < 12 ? "" : "LWO file accepted";
        for (std::size_t c = 0; c < headerEnds.size(); ++c)
            if (headerEnds[c] <= len) last = chunkLines[c];
        EXPECT_EQ(log.lines.empty() ? "" : log.lines.back(), last) << len;
    }
}

TEST(Dedoz, BadSizesAndIndices) {
    const std::string big("\x80\0\0\0", 4);
    // A size with its top bit set overflows, whether it is the FORM size or a chunk size. The
    // second case keeps the 12-byte form header and the PNTS ID, then appends that size.
    EXPECT_EQ(Message([&] { Read("FORM" + big + "LWO2"); }), kIntegerOverflow);
    EXPECT_EQ(Message([&] { Read(LwoBuilder().Chunk("PNTS", "").Bytes().substr(0, 16) + big); }),
              kIntegerOverflow);
    // A polygon that runs past its chunk.
    EXPECT_EQ(Message([&] { Read(LwoBuilder().Chunk("POLS", "FACE" + lwo::U2(2) + lwo::U2(0)).Bytes()); }),
              kReadBeyondEof);
    // A stick naming a point that the last point chunk lacks.
    const StickTables t = Read(LwoBuilder().Pnts({{0, 0, 0}}).Pols({{{0, 1}}}).Bytes());
    RotationGenerator rotations;
    EXPECT_EQ(Message([&] { StickLocations(t, "x", false, 1, rotations, '.'); }), kRangeCheckError);
}

} // namespace
