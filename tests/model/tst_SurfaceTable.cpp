#include "model/SurfaceTable.h"

#include "common/SK_VastrelSupport.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <array>

using namespace vastrel;

namespace {

using Layers = std::array<std::string, 3>;

// A loaded model with the given surfaces, each at the default mode 32, and the tables that hang on it.
struct Surfaces {
    ModelStore store;
    TexListTable TexList;
    TexMaterialTable TexMaterial;
    QadHeaderFields header;
    testing_support::RecordingReporter reporter;

    explicit Surfaces(const std::vector<std::string>& names) {
        store.SurfaceCount = static_cast<int>(names.size());
        store.SurfName.SetLength(names.size() + 1);
        for (int s = 1; s <= store.SurfaceCount; ++s) {
            store.SurfName[s] = names[static_cast<std::size_t>(s - 1)];
            store.SurfProps[s][kMappingModeField] = 32;
        }
    }
    void SetTextures(int s, const Layers& layers) {
        for (int j = 1; j <= 3; ++j)
            store.SurfTex[s][j] = layers[static_cast<std::size_t>(j - 1)];
    }
    Layers Textures(int s) const { return {store.SurfTex[s][1], store.SurfTex[s][2], store.SurfTex[s][3]}; }
    std::array<int, 3> Positions(int s) const {
        return {store.SurfProps[s][1], store.SurfProps[s][2], store.SurfProps[s][3]};
    }
    int Mode(int s) const { return store.SurfProps[s][kMappingModeField]; }
    // Reads the table; the error's message, or "ok" / "stopped" for a read that ended normally.
    std::string Load(const std::string& text) {
        try {
            TextReader in(text);
            return ReadSurfaceProperties(in, store, reporter) ? "ok" : "stopped";
        } catch (const VclError& e) {
            return e.what();
        }
    }
    std::string Rebuild() {
        try {
            GetTextures(store, TexList, TexMaterial, header);
            return "ok";
        } catch (const VclError& e) {
            return e.what();
        }
    }
};

// The written header, with its line end (a function: the header is a global of another unit).
std::string Head() {
    return SurfHeader + "\r\n";
}

TEST(SurfaceProperties, RowFields) {
    struct Case {
        std::string row;
        Layers road; // textures of Road afterwards (it starts with old1, old2, old3)
        int mode;    // mode of Road afterwards (32 before)
    };
    const Case cases[] = {
        {"Road\tasphalt\t\t\t32", {"asphalt", "", ""}, 32},
        {"Road\ta\tb\tc\t0208", {"a", "b", "c"}, 208},
        {"Road\ta\tb\tc\t\t", {"a", "b", "c"}, 0},        // empty mode ended by a TAB
        {"Road\t\t\t\t17\tignored\tx", {"", "", ""}, 17}, // after the fifth field nothing counts
        {"Road\ta b.tga\t\t\t2147483647", {"a b.tga", "", ""}, 2147483647},
        {"road\tx\ty\tz\t16", {"old1", "old2", "old3"}, 32}, // names compare case-sensitively
        {"Unknown\tx\ty\tz\t16", {"old1", "old2", "old3"}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Surfaces m({"Grass", "Road"});
        m.SetTextures(2, {"old1", "old2", "old3"});
        m.store.SurfProps[2][1] = 5;
        EXPECT_EQ(m.Load(Head() + c.row + "\r\n"), "ok");
        EXPECT_EQ(m.Textures(2), c.road);
        EXPECT_EQ(m.Mode(2), c.mode);
        EXPECT_EQ(m.store.SurfProps[2][1], 0); // positions wait for the texture list
        EXPECT_EQ(m.Textures(1), Layers({"", "", ""}));
        EXPECT_EQ(m.Mode(1), 32);
        EXPECT_TRUE(m.reporter.codes.empty());
    }
}

TEST(SurfaceProperties, LaterRowWinsAndLastLineNeedsNoLineEnd) {
    Surfaces m({"Road", "Road", "Kerb"});
    EXPECT_EQ(m.Load("//c\r\nRoad\ta\t\t\t16\r\nKerb\tk\t\t\t48\r\nRoad\tb\t\t\t64"), "ok");
    EXPECT_EQ(m.Textures(1), Layers({"b", "", ""}));
    EXPECT_EQ(m.Mode(1), 64);
    EXPECT_EQ(m.Textures(2), Layers({"", "", ""})); // only the first surface of a name
    EXPECT_EQ(m.Mode(2), 32);
    EXPECT_EQ(m.Mode(3), 48);
}

TEST(SurfaceProperties, FailuresKeepRowsBefore) {
    struct Case {
        std::string rest; // after a comment line and a good Grass row
        std::string result;
        int line;    // line number of the coded error, 0 for none
        Layers road; // the failing row applies each field it has ended
    };
    const Case cases[] = {
        {"Road\ta\tb\tc\r\n", "stopped", 3, {"a", "b", ""}},
        {"//more\r\nRoad\ta\tb\tc\t\r\n", "stopped", 4, {"a", "b", ""}}, // ends right after its 4th TAB
        {"Road\r\n", "stopped", 3, {}},
        {"Road\ta\tb\tc\t1x\r\n", "'x' is not a valid integer value", 0, {"a", "b", "c"}},
        {"Unknown\ta\tb\tc\t-1\r\n", "'-' is not a valid integer value", 0, {}},
        {"Road\ta\tb\tc\t2147483648\r\n", "Integer overflow", 0, {"a", "b", "c"}},
        {"\r\nRoad\ta\t\t\t16\r\n", "Range check error", 0, {}},
        {"R\r\n", "Range check error", 0, {}},
        {"//a last comment\r\n", "Range check error", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        Surfaces m({"Grass", "Road"});
        m.store.SurfProps[1][2] = 3;
        EXPECT_EQ(m.Load("//c\r\nGrass\tg\t\t\t48\r\n" + c.rest), c.result);
        EXPECT_EQ(m.Textures(1), Layers({"g", "", ""}));
        EXPECT_EQ(m.Mode(1), 48);
        EXPECT_EQ(m.store.SurfProps[1][2], 0);
        EXPECT_EQ(m.Textures(2), c.road);
        EXPECT_EQ(m.Mode(2), 32);
        if (c.line == 0) {
            EXPECT_TRUE(m.reporter.boxes.empty());
        } else {
            ASSERT_EQ(m.reporter.boxes.size(), 1u);
            EXPECT_EQ(m.reporter.boxes[0].caption, "Major Error");
            EXPECT_EQ(m.reporter.boxes[0].text, MajorErrorText(10, c.line));
        }
    }
}

TEST(SurfaceProperties, EmptyFilesAndNoModel) {
    Surfaces loaded({"Road"});
    EXPECT_EQ(loaded.Load(Head()), "Range check error"); // the header alone
    EXPECT_EQ(loaded.Load(""), "Range check error");
    Surfaces none({});
    EXPECT_EQ(none.Load("Road\ta\tb\tc\t32\r\n"), "Range check error");
}

TEST(SurfaceProperties, WriterBytes) {
    testing_support::TempDir dir;
    Surfaces m({"Road", "Grass"});
    m.SetTextures(1, {"asphalt", "", ""});
    m.SetTextures(2, {"a", "b", "c"});
    m.store.SurfProps[2][kMappingModeField] = 17;
    const std::string path = dir.File("s.txt");
    WriteSurfaceProperties(path, m.store);
    const std::string rows = "Road\tasphalt\t\t\t32\r\nGrass\ta\tb\tc\t17\r\n";
    EXPECT_EQ(testing_support::ReadFile(path), Head() + rows);
    EXPECT_EQ(Head().size(), 1016u);

    // What was written reads back to the same tables.
    Surfaces back({"Road", "Grass"});
    EXPECT_EQ(back.Load(testing_support::ReadFile(path)), "ok");
    EXPECT_EQ(back.Textures(2), m.Textures(2));
    EXPECT_EQ(back.Mode(2), 17);

    Surfaces none({});
    WriteSurfaceProperties(path, none.store);
    EXPECT_EQ(testing_support::ReadFile(path), Head());
    EXPECT_THROW(WriteSurfaceProperties(dir.File("missing/s.txt"), m.store), VclError);
}

TEST(SurfaceList, Captions) {
    Surfaces m({"Road", "Grass Verge"});
    m.store.SurfProps[2][kMappingModeField] = 208;
    EXPECT_EQ(SurfaceListItems(m.store), (std::vector<std::string>{"Road [32]", "Grass Verge [208]"}));
}

TEST(TextureList, FirstAppearanceOrderAndPositions) {
    Surfaces m({"One", "Two", "Three"});
    m.SetTextures(1, {"a", "b", ""});
    m.SetTextures(2, {"b", "c", "A"}); // a name differing in case is another texture
    m.SetTextures(3, {"", "", "a"});
    m.TexList[7] = "stale";
    m.TexMaterial.Fill(9);
    EXPECT_EQ(m.Rebuild(), "ok");
    EXPECT_EQ(TextureListItems(m.TexList), (std::vector<std::string>{"a", "b", "c", "A"}));
    EXPECT_EQ(m.TexList[7], "");
    EXPECT_EQ(m.Positions(1), (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(m.Positions(2), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(m.Positions(3), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(m.header.TexCount(), 4);
    EXPECT_EQ(m.header.Field[6], 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m.TexMaterial[i], 1);
    EXPECT_EQ(m.TexMaterial[5], 9); // entries after the listed ones keep their material
    EXPECT_EQ(TexListRows(m.TexList), 4);
}

TEST(TextureList, ModelWithoutTextures) {
    Surfaces m({"Road"});
    m.TexMaterial.Fill(4);
    m.store.SurfProps[1][1] = 6;
    EXPECT_EQ(m.Rebuild(), "ok");
    EXPECT_EQ(m.header.TexCount(), 1);
    EXPECT_EQ(m.TexMaterial[1], 1);
    EXPECT_EQ(m.TexMaterial[2], 4);
    EXPECT_EQ(m.Positions(1), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(TextureListItems(m.TexList).empty());
    EXPECT_EQ(TexListRows(m.TexList), 1);
}

// 511 names fit; a 512th is refused, because the count that the game's file carries stops at 511.
TEST(TextureList, NameLimit) {
    for (const int names : {511, 512, 600}) {
        SCOPED_TRACE(names);
        const int surfaces = (names + 2) / 3;
        Surfaces m(std::vector<std::string>(static_cast<std::size_t>(surfaces), "S"));
        for (int t = 0; t < names; ++t)
            m.store.SurfTex[t / 3 + 1][t % 3 + 1] = "t" + std::to_string(t);
        m.store.SurfProps[1][2] = 77;
        m.header.TexCount() = 5;
        m.TexMaterial[1] = 3;
        const std::string result = m.Rebuild();
        if (names == 511) {
            EXPECT_EQ(result, "ok");
            EXPECT_EQ(m.header.TexCount(), 511);
            EXPECT_EQ(m.store.SurfProps[surfaces][1], 510);
            EXPECT_EQ(TexListRows(m.TexList), 511);
            continue;
        }
        EXPECT_EQ(result, "Range check error");
        EXPECT_EQ(TextureListItems(m.TexList).size(), 511u);
        EXPECT_EQ(m.TexList[512], "");
        EXPECT_EQ(m.header.TexCount(), 5);
        EXPECT_EQ(m.store.SurfProps[1][2], 77);
        EXPECT_EQ(m.TexMaterial[1], 3);
    }
}

} // namespace
