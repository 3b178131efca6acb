/*
 * Tests the QAD stage on scenes built with SceneBuilder: after Save writes IDX and VTX, Compile
 * builds collision groups, surface groups, object locations and the table of contents, then writes
 * the QAD file and a listing. Tests read the file back through Qad() and compare exact bytes or
 * section sizes, header fields, BlockToc entries, listing rows and log lines. Failures are
 * expected as a VclError carrying kRangeCheckError.
 */
#include "common/Errors.h"
#include "compiler/QadCompiler.h"
#include "support/SceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vastrel;
using namespace testing_support;

namespace {

// Pads a name with NUL bytes to a fixed field width: 32 for texture and object names, 64 for
// material names. Callers pass names no longer than the width.
std::string Name(const std::string& name, std::size_t width = 32) {
    return name + std::string(width - name.size(), '\0');
}

// Returns the message of a VclError thrown by Compile, or "no error"; other exception types pass
// through.
std::string ErrorOf(Scene& s) {
    try {
        s.Compile();
    } catch (const VclError& e) {
        return e.what();
    }
    return "no error";
}

// One block, one triangle, one texture, one material, one placed object.
std::unique_ptr<Scene> SmallScene() {
    auto s = MakeScene();
    s->Grid(1, 1);
    s->Tri({-100, 0, -100}, {-100, 0, 100}, {100, 0, -100});
    s->model.SurfProc[1][0] = 0.0030517578125;
    s->model.SurfProps[1][5] = 7;
    s->texList[1] = "Road";
    s->materials.TexMaterial[1] = 1;
    // The material count is set by hand because the material table is filled directly instead of
    // being read from a file.
    s->header.MatCount() = 1;
    s->materials.MatName[1] = "Asphalt";
    for (int p = 1; p <= 6; ++p)
        s->materials.MatProps[1][p] = std::array<int, 6>{0, 100, 100, 0, 0, 1}[std::size_t(p) - 1];
    s->Place("Tree", 10, 20);
    s->objects.ObjType[1] = 3;
    s->objects.ObjPlace[1].Value[4] = 1;
    return s;
}

// The expected file is the header of 16 LE32 fields, then the texture name, the object name and
// its type word 3, the table of contents, the collision offsets and data, the surface groups, the
// surface, object and material records, and the texture-material table.
TEST(QadCompiler, SmallSceneWritesExactFile) {
    auto s = SmallScene();
    ASSERT_TRUE(s->SaveAndCompile());

    std::string header;
    for (int v : {112, 112, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 72, 0, 0, 0})
        header += LE32(v);
    const std::string toc =
        LE16(0) + LE16(0) + LE32(0) + LE32(1) + LE32(0) + LE32(1) +
        Hex("00 00 00 44  00 00 00 00  00 00 00 44  D7 B3 5D 44") + // sphere 512, 0, 512, 886.81
        LE16(0) + LE16(1) + LE16(65535) + LE16(0) + LE16(0) + LE16(0);
    // The triangle reaches C-Block 1 only: 16 offsets, then its group (one run of block 0, index 0).
    std::string offsets = LE32(64);
    for (int c = 2; c <= 16; ++c)
        offsets += LE32(72);
    const std::string collision = LE16(1) + LE16(0) + LE16(0) + LE16(0);
    // One surface group, as three LE32 values: First 0, Count 1, Surface 0. That is 12 bytes per
    // group.
    const std::string groups = LE32(0) + LE32(1) + LE32(0);
    // A surface record is 8 + 4 + 92 + 12 = 116 bytes; the 7 comes from SurfProps[1][5].
    const std::string surface = LE16(0) + LE16(0) + LE16(0) + LE16(32) + Hex("00 00 48 3B") +
                                std::string(23 * 4, '\0') + LE32(7) + LE32(0) + LE32(0);
    // An object record is 32 + 4 + 16 + 4 + 44 = 100 bytes.
    const std::string object = Name("Tree") + LE32(0) +
                               Hex("00 00 20 41  00 00 00 00  00 00 A0 41  00 00 00 00") +
                               Hex("00 00 80 3F") + std::string(9 * 4 + 8, '\0');
    // A material record is 64 + 12 + 80 = 156 bytes, with the six properties as LE16 words.
    const std::string material = Name("Asphalt", 64) + LE16(0) + LE16(100) + LE16(100) + LE16(0) + LE16(0) +
                                 LE16(1) + std::string(80, '\0');
    // Texture 1 maps to material 1, which is written 0-based as 0. The table fills out to 256
    // words.
    const std::string texMaterials = LE16(0) + std::string(255 * 2, '\0');
    EXPECT_EQ(s->Qad(), header + Name("Road") + Name("Tree") + LE16(3) + toc + offsets + collision + groups +
                            surface + object + material + texMaterials);

    EXPECT_EQ(
        std::vector<std::string>(s->log.lines.end() - 9, s->log.lines.end()),
        (std::vector<std::string>{
            "<<< Preparing QAD Data >>>", MarkLineDone("Intersecting polys with C-Blocks"),
            MarkLineDone("Building collision groups"), "Longest collision group = 4",
            MarkLineDone("Optimizing surface groups"), "Surface groups - 1", MarkLineDone("Locating objects"),
            MarkLineDone("Building table of contents"), MarkLineDone("Writing QAD")}));
    // The listing holds 14 rows: row 0 reports header field 0 as the width and row 12 reports the
    // collision length.
    ASSERT_EQ(s->listing.rows.size(), 14u);
    EXPECT_EQ(s->listing.rows[0], (std::pair<std::string, std::string>{"Scenario width (X)", "112"}));
    EXPECT_EQ(s->listing.rows[12], (std::pair<std::string, std::string>{"Collision length", "72"}));
    EXPECT_EQ(s->listing.rows[13], (std::pair<std::string, std::string>{"Total lights", "0"}));
}

// First case: all three triangles are in block 2, and the surfaces 3, 5, 3 are not adjacent, so
// there are three groups written as surface minus one. Block 1 gets First 0 and Count 0. Third
// case: triangles sort by block first, so the x -100 triangle comes first and the two in block 2
// form one group.
TEST(QadCompiler, SurfaceGroupsRunWithinOneBlock) {
    struct Tri {
        double x;
        int surface;
    };
    struct Case {
        std::vector<Tri> tris; // on a 2 x 1 grid: x < 0 block 1, x > 0 block 2
        std::vector<std::array<int, 3>> groups;
        std::array<int, 4> blockGroups; // First and Count of blocks 1 and 2
    } cases[] = {
        {{{100, 3}, {200, 5}, {300, 3}}, {{0, 1, 2}, {1, 1, 4}, {2, 1, 2}}, {0, 0, 0, 3}},
        {{{-100, 1}, {100, 1}}, {{0, 1, 0}, {1, 1, 0}}, {0, 1, 1, 1}},
        {{{100, 2}, {-100, 2}, {200, 2}}, {{0, 1, 1}, {1, 2, 1}}, {0, 1, 1, 1}}, // sorted by block first
    };
    for (const Case& c : cases) {
        auto s = MakeScene();
        s->Grid(2, 1);
        for (const Tri& t : c.tris)
            s->Tri({t.x - 3, 0, 0}, {t.x + 3, 0, 0}, {t.x, 0, 30}, t.surface);
        ASSERT_TRUE(s->SaveAndCompile());
        EXPECT_EQ(s->header.Field[5], int(c.groups.size()));
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            const TSurfGroup& group = s->qad.SurfGroups[long(g) + 1];
            EXPECT_EQ((std::array<int, 3>{group.First, group.Count, group.Surface}), c.groups[g]) << g;
        }
        const TBlockTocEntry& b1 = s->qad.BlockToc[1][1];
        const TBlockTocEntry& b2 = s->qad.BlockToc[2][1];
        EXPECT_EQ((std::array<int, 4>{b1.GroupFirst, b1.GroupCount, b2.GroupFirst, b2.GroupCount}),
                  c.blockGroups);
    }
}

// Objects are listed row by row, column by column within a row, keeping placement order inside a
// block. So C (row 1) gets index 0, B gets 1, and A and D share column 3 from index 2. An empty
// block gets ObjFirst 65535 and count 0.
TEST(QadCompiler, ObjectsListedBlockByBlockInTableOrder) {
    auto s = MakeScene();
    s->Grid(5, 2);
    s->Tri({-10, 0, -10}, {-10, 0, 10}, {10, 0, -10});
    s->Place("A", -1, 10);    // column Trunc(2559 / 1024) + 1 = 3, row 2
    s->Place("B", -2600, 10); // column Trunc(-40 / 1024) + 1 = 1, row 2
    s->Place("C", 5000, -10); // beyond the grid: its last column, row 1
    s->Place("D", -1, 20);    // with A
    ASSERT_TRUE(s->SaveAndCompile());
    const auto first = [&](int col, int row) { return s->qad.BlockToc[col][row].ObjFirst; };
    EXPECT_EQ(first(5, 1), 0);
    EXPECT_EQ(first(1, 2), 1);
    EXPECT_EQ(first(3, 2), 2);
    EXPECT_EQ(s->qad.BlockToc[3][2].ObjCount, 2);
    EXPECT_EQ(first(2, 2), 65535);
    EXPECT_EQ(s->qad.BlockToc[2][2].ObjCount, 0);

    // Section 10 comes before the 256 texture materials (no materials).
    const std::string qad = s->Qad();
    // The file ends with 512 bytes of texture materials, preceded by four 100-byte object records;
    // the first name byte of each record gives the written order.
    const std::size_t objects = qad.size() - 512 - 4 * 100;
    std::string order;
    for (int i = 0; i < 4; ++i)
        order += qad[objects + 100 * std::size_t(i)];
    EXPECT_EQ(order, "CBAD");
}

// The table holds max(textures, 256) words. Material 2 is written as 1 and the padding is 0. The
// last texture's name sits at 64 + 32 * (textures - 1), just after the 64-byte header.
TEST(QadCompiler, TextureMaterialsFillTo256Entries) {
    for (int textures : {1, 256, 300}) {
        auto s = MakeScene();
        s->Grid(1, 1);
        s->Tri({-10, 0, -10}, {-10, 0, 10}, {10, 0, -10});
        for (int i = 1; i <= textures; ++i) {
            s->texList[i] = "T" + std::to_string(i);
            s->materials.TexMaterial[i] = 2;
        }
        ASSERT_TRUE(s->SaveAndCompile());
        EXPECT_EQ(s->header.TexCount(), textures);
        const std::string qad = s->Qad();
        const std::size_t entries = std::size_t(std::max(textures, 256));
        std::string expected;
        for (std::size_t i = 0; i < entries; ++i)
            expected += LE16(int(i) < textures ? 1 : 0);
        EXPECT_EQ(qad.substr(qad.size() - 2 * entries), expected) << textures;
        EXPECT_EQ(qad.substr(64 + 32 * std::size_t(textures - 1), 32), Name("T" + std::to_string(textures)));
    }
}

// Worked size for a 60 x 60 grid: 3600 blocks with 16 C-Blocks each gives 57600 offsets. The file
// is the 64-byte header, a 48-byte TOC entry per block, 4 bytes per offset plus 16 group bytes,
// two 12-byte surface groups, one 116-byte surface and 512 texture-material bytes.
TEST(QadCompiler, FullGridCompiles) {
    auto s = MakeScene();
    s->Grid(60, 60);
    s->Tri({10, 0, 10}, {10, 0, 30}, {30, 0, 10});
    s->Tri({30000, 0, 30000}, {30000, 0, 30100}, {30100, 0, 30000});
    ASSERT_TRUE(s->SaveAndCompile());
    EXPECT_EQ(s->header.Field[4], 3600);
    EXPECT_EQ(s->header.Field[12], 4 * 57600 + 16); // two C-Blocks of one triangle each
    // The near triangle sorts first, so the last block's triangle starts at 0-based position 1.
    EXPECT_EQ(s->scenery.BlockPolys[3600].First, 1);
    EXPECT_EQ(s->Qad().size(), 64u + 48 * 3600 + 4 * 57600 + 16 + 2 * 12 + 116 + 512);
}

// Each case spoils an already saved scene and then compiles. The last log line shows the step that
// stopped, and the QAD file exists only when the error arose during its writing. The listing stays
// empty on every failure.
TEST(QadCompiler, FailuresStopWithTheRangeError) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> spoil;
        std::string lastLine;
        bool qadWritten;
    } cases[] = {
        {"512 texture names",
         [](Scene& s) {
             for (int i = 1; i <= 512; ++i)
                 s.texList[i] = "T" + std::to_string(i);
         },
         MarkLineDone("Writing VTX ..."), false},
        {"placement beyond 60 blocks", [](Scene& s) { s.Place("Far", 100000, 0); }, "Locating objects",
         false},
        {"17 materials", [](Scene& s) { s.header.MatCount() = 17; }, "Writing QAD", true},
        {"257 object names", [](Scene& s) { s.header.ObjNameCount() = 257; }, "Writing QAD", true},
        {"placement naming no slot",
         [](Scene& s) {
             s.Place("Tree", 0, 0);
             s.objects.ObjRef[1].NameIndex = 0;
         },
         "Writing QAD", true},
    };
    for (const Case& c : cases) {
        auto s = MakeScene();
        s->Grid(2, 2);
        s->Tri({-10, 0, -10}, {-10, 0, 10}, {10, 0, -10});
        ASSERT_TRUE(s->Save());
        c.spoil(*s);
        EXPECT_EQ(ErrorOf(*s), kRangeCheckError) << c.what;
        EXPECT_EQ(s->log.lines.back(), c.lastLine) << c.what;
        EXPECT_EQ(std::filesystem::exists(s->Prefix() + "qad"), c.qadWritten) << c.what;
        EXPECT_TRUE(s->listing.rows.empty());
    }
}

} // namespace
