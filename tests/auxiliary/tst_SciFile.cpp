/*
 * Checks the SCI writer and reader against hand-built byte strings. Split parses the writer's
 * output back into three keyed blocks (scenery, tracks, credits) so single values can be compared
 * by key. Reader tests build files with the support builder and often give entries placeholder
 * keys, since the reader takes each value from the entry's position in its block. Every read goes
 * through Loaded, which seeds the outputs with known values first, so a test can see what ReadSci
 * changed, what it left alone and which error it raised.
 */
#include "auxiliary/SciFile.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "support/Fixtures.h"
#include "support/SciBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vastrel;
using namespace std::string_literals;

namespace {

// ---- hand-made files ----

std::string Entry(const std::string& key, const std::string& value) {
    // Keeps the call sites short; the key is padded or cut to the ten bytes the format uses, as
    // the expected bytes further down show.
    return testing_support::SciEntry(key, value);
}

std::string File(const std::vector<std::string>& scenery, const std::vector<std::string>& tracks,
                 const std::vector<std::string>& credits, char version = 3) {
    return testing_support::SciFileBytes(scenery, tracks, credits, version);
}

// A scenery block with the given track count and last selection, other entries empty.
std::vector<std::string> SceneryBlock(const std::string& trackSight,
                                      const std::string& lastSelect = "\0\0"s) {
    // Nine entries in the order the writer emits them. The reader takes LastSelect from the fourth
    // and TrackSight from the eighth, each as a 16-bit little-endian number.
    return {Entry("Index", ""),       Entry("EngineName", "E"),
            Entry("SceneryBGr", "B"), Entry("LastSelect", lastSelect),
            Entry("NameTextID", "N"), Entry("SceneryOla", "O"),
            Entry("SceneryFla", "F"), Entry("TrackSight", trackSight),
            Entry("LoadBitmap", "L")};
}

// A track block whose entry at 1-based position k holds value, the entries before it empty.
std::vector<std::string> TrackBlockWith(int k, const std::string& value) {
    // Positions count from 1, so k - 1 empty fillers come first; k = 4 puts the value where the
    // writer puts TrackName. The key "x" shows that the reader goes by position, not by key.
    std::vector<std::string> entries(static_cast<std::size_t>(k - 1), Entry("x", ""));
    entries.push_back(Entry("x", value));
    return entries;
}

// ---- reading back what the writer wrote ----

struct Entries {
    // One list of (key, value) pairs per block, in file order. Keys keep their padding to ten
    // characters, such as "TrackName ".
    std::vector<std::vector<std::pair<std::string, std::string>>> blocks;
    // Returns the first entry whose key matches all ten characters and throws if the block has
    // none, so an unpadded key fails the test instead of comparing against nothing.
    const std::string& Value(int block, const std::string& key) const {
        for (const auto& [k, v] : blocks[static_cast<std::size_t>(block)])
            if (k == key) return v;
        throw std::runtime_error("no entry " + key);
    }
};

// Walks the file in order, so any misplaced length shifts every later entry and surfaces as a
// wrong value or an out-of-range throw from file.at.
Entries Split(const std::string& file) {
    Entries e;
    // Skips the seven-character magic and the version byte.
    std::size_t p = 8;
    auto u8 = [&](std::size_t at) { return static_cast<unsigned char>(file.at(at)); };
    for (int b = 0; b < 3; ++b) {
        // A block count takes four bytes, but only the low two are read, high byte first.
        const std::size_t count = (u8(p + 2) << 8) | u8(p + 3);
        p += 4;
        e.blocks.emplace_back();
        for (std::size_t k = 0; k < count; ++k) {
            // Each entry is a ten-byte key, a two-byte big-endian length and that many value
            // bytes. For example, 06 4f gives a length of 1615.
            const std::size_t length = (u8(p + 10) << 8) | u8(p + 11);
            e.blocks.back().emplace_back(file.substr(p, 10), file.substr(p + 12, length));
            p += 12 + length;
        }
    }
    // Bytes left over after the third block mean the writer emitted something that no count
    // covers.
    EXPECT_EQ(p, file.size());
    return e;
}

// EngineName is given in lower case so that the tests can see the writer store it upper-cased as
// ADD_ON. The remaining fields keep the support defaults.
SciScenery DefaultScenery() {
    SciScenery s = testing_support::InitialSciScenery();
    s.EngineName = "add_on";
    s.Author = "Me";
    return s;
}

void SetTrack(TrackTable& t, int i, const std::string& name, double length, const std::string& image) {
    t.TrackName[i] = name;
    t.TrackLength[i] = length;
    t.TrackImage[i] = image;
}

// Seeds each output with a value the test can recognise: count 1, notes "old notes", TrackQty and
// rows as passed in. A VclError is kept as text, leaving ok false and the fields as far as the
// reader got.
struct Loaded {
    SciScenery scenery;
    int trackCount = 1;
    TrackTable tracks;
    std::string notes = "old notes";
    bool ok = false;
    std::string error;

    explicit Loaded(const std::string& file, int trackQty = 1, const TrackTable& rows = {}) : tracks(rows) {
        scenery.TrackQty = trackQty;
        try {
            ok = ReadSci(file, scenery, trackCount, tracks, notes);
        } catch (const VclError& e) {
            error = e.what();
        }
    }
};

// ---- writer ----

TEST(SciWriter, OneTrackFileByteForByte) {
    // In the expected bytes, lengths are big-endian and numbers little-endian. kmDistance 2.5 is
    // the single 0x40200000, stored as 00 00 20 40. kmDistInte holds 2, so 2.5 rounds to the even
    // neighbour. Strasse and Gelaende hold 1 for a row left at 0.
    TrackTable t;
    SetTrack(t, 1, "Track (fwd)", 2.5, "Track\\tr01.tga");
    const std::string expected = "SKTRKV1\x03"s
                                 "\0\0\0\x09"s
                                 "Index     \0\0"s
                                 "EngineName\0\x06"s
                                 "ADD_ON"
                                 "SceneryBGr\0\x11"s
                                 "Track\\BGimage.tga"
                                 "LastSelect\0\x02\0\0"s
                                 "NameTextID\0\x06"s
                                 "Add-on"
                                 "SceneryOla\0\x11"s
                                 "Track\\Overlay.tga"
                                 "SceneryFla\0\x0e"s
                                 "Track\\Flag.tga"
                                 "TrackSight\0\x02\x01\0"s
                                 "LoadBitmap\0\x14"s
                                 "Track\\LoadScreen.tga"
                                 "\0\0\0\x17"s
                                 "Index     \0\0"s
                                 "SceneryID \0\0"s
                                 "TrackNo   \0\x02\x01\0"s
                                 "TrackName \0\x0b"s
                                 "Track (fwd)"
                                 "FlagStage \0\x01\0"s
                                 "FlagReleas\0\x01\0"s
                                 "UserMark  \0\x01\0"s
                                 "NoDrives  \0\x02\0\0"s
                                 "Order     \0\x02\x01\0"s
                                 "kmDistance\0\x04\0\0\x20\x40"s
                                 "kmDistInte\0\x02\x02\0"s
                                 "FlagCheckp\0\x01\0"s
                                 "TrackMaps \0\x0e"s
                                 "Track\\tr01.tga"
                                 "Strasse   \0\x01\x01"s
                                 "Gelaende  \0\x01\x01"s
                                 "FlagOFFRoa\0\x01\0"s
                                 "TRecordInt\0\x01\0"s
                                 "TRecordStr\0\x08"s
                                 "--:--.--"
                                 "TRecordDri\0\x03"s
                                 "---"
                                 "TRecordCar\0\x03"s
                                 "---"
                                 "TRecordDay\0\x02"s
                                 "--"
                                 "TRecordMon\0\x02"s
                                 "--"
                                 "TRecordYea\0\x04"s
                                 "----"
                                 "\0\0\0\x03"s
                                 "Author    \0\x02"s
                                 "Me"
                                 "Converter \0\0"s
                                 "Misc.     \0\x04"s
                                 "a\r\nb";
    // The in-memory builder and the file writer must give identical bytes; the CR LF in the notes
    // is kept as is.
    const std::string bytes = BuildSci(DefaultScenery(), t, 1, "a\r\nb");
    EXPECT_EQ(bytes, expected);

    testing_support::TempDir dir;
    WriteSci(dir.File("x.sci"), DefaultScenery(), t, 1, "a\r\nb");
    EXPECT_EQ(testing_support::ReadFile(dir.File("x.sci")), expected);
}

TEST(SciWriter, ListsOfSeveralTracks) {
    TrackTable t;
    for (int i = 1; i <= 16; ++i)
        SetTrack(t, i, "T" + std::to_string(i), 1.0, std::string(100, char('a' + i)));
    t.TrackLength[2] = 3.5;
    t.TrackLength[3] = 255.0;
    t.TrackDrives[2] = 255;
    t.TrackSurface[1] = 12;
    t.TrackSurface[2] = -1;
    t.TrackLandscape[3] = 6;
    t.TrackStage[2] = t.TrackReleased[1] = t.TrackUserMarked[3] = t.TrackCheckpoints[1] = t.TrackOffRoad[2] =
        true;
    SciScenery s = DefaultScenery();
    s.LastSelect = -1;

    // With three tracks, each track entry holds three items. Strings are joined by NUL, 16-bit
    // values take two little-endian bytes and lengths take four-byte singles. LastSelect -1
    // becomes ff ff. Surface and landscape take one byte each as value plus one: 12 gives 0d, -1
    // gives 0 and 6 gives 7.
    const Entries three = Split(BuildSci(s, t, 3, ""));
    EXPECT_EQ(three.Value(0, "LastSelect"), "\xff\xff"s);
    EXPECT_EQ(three.Value(0, "TrackSight"), "\x03\0"s);
    EXPECT_EQ(three.Value(1, "TRecordCar"), "---\0---\0---"s);
    EXPECT_EQ(three.Value(1, "TrackName "), "T1\0T2\0T3"s);
    EXPECT_EQ(three.Value(1, "TrackNo   "), "\x01\0\x02\0\x03\0"s);
    EXPECT_EQ(three.Value(1, "Order     "), "\x01\0\x02\0\x03\0"s);
    EXPECT_EQ(three.Value(1, "NoDrives  "), "\0\0\xff\0\0\0"s);
    EXPECT_EQ(three.Value(1, "kmDistance"), "\0\0\x80\x3f\0\0\x60\x40\0\0\x7f\x43"s);
    EXPECT_EQ(three.Value(1, "kmDistInte"), "\x01\0\x04\0\xff\0"s); // 3.5 rounds to 4
    EXPECT_EQ(three.Value(1, "Strasse   "), "\x0d\0\x01"s);
    EXPECT_EQ(three.Value(1, "Gelaende  "), "\x01\x01\x07"s);
    EXPECT_EQ(three.Value(1, "FlagStage "), "\0\x01\0"s);
    EXPECT_EQ(three.Value(1, "FlagReleas"), "\x01\0\0"s);
    EXPECT_EQ(three.Value(1, "UserMark  "), "\0\0\x01"s);
    EXPECT_EQ(three.Value(1, "FlagCheckp"), "\x01\0\0"s);
    EXPECT_EQ(three.Value(1, "FlagOFFRoa"), "\0\x01\0"s);
    EXPECT_EQ(three.Value(1, "TRecordInt"), "\0\0\0"s);

    // Sixteen 100-character images: 1,615 bytes, a length above 255.
    const std::string file = BuildSci(s, t, 16, "");
    const std::size_t at = file.find("TrackMaps ");
    ASSERT_NE(at, std::string::npos);
    // The length covers 16 × 100 characters plus 15 NUL separators, which is 1615. It is written
    // high byte first as 06 4f.
    EXPECT_EQ(file.substr(at + 10, 2), "\x06\x4f"s);
    EXPECT_EQ(Split(file).Value(1, "TrackMaps ").size(), 1615u);
}

TEST(SciWriter, RefusesEmptyFields) {
    TrackTable t;
    SetTrack(t, 1, "A", 1.0, "a.tga");
    SetTrack(t, 2, "B", 1.0, "b.tga");
    const SciScenery good = DefaultScenery();
    EXPECT_TRUE(SciSaveAllowed(good, t, 2));

    // Each of the six required scenery strings is emptied in turn on a fresh copy of the valid
    // scenery. Author and Converter, checked next, may be empty.
    for (std::string SciScenery::*field :
         {&SciScenery::EngineName, &SciScenery::SceneryImage, &SciScenery::SceneryName,
          &SciScenery::OverlayImage, &SciScenery::FlagImage, &SciScenery::LoadImage}) {
        SciScenery s = good;
        s.*field = "";
        EXPECT_FALSE(SciSaveAllowed(s, t, 2));
    }
    SciScenery noCredits = good;
    noCredits.Author = noCredits.Converter = "";
    EXPECT_TRUE(SciSaveAllowed(noCredits, t, 2));

    struct Case {
        std::string name;
        double length;
        std::string image;
    };
    // An empty name, a zero length or an empty image each make row 2 fail the check.
    for (const Case& c : {Case{"", 1.0, "b"}, Case{"B", 0.0, "b"}, Case{"B", 1.0, ""}}) {
        TrackTable bad = t;
        SetTrack(bad, 2, c.name, c.length, c.image);
        EXPECT_FALSE(SciSaveAllowed(good, bad, 2));
        EXPECT_TRUE(SciSaveAllowed(good, bad, 1)); // rows above the count are not looked at
    }
}

TEST(SciWriter, ValueTooLongForItsLengthWritesNothing) {
    TrackTable t;
    SetTrack(t, 1, "A", 1.0, "a.tga");
    // 65535 is the largest value the two-byte length can hold, so it must fit and add exactly its
    // own size.
    EXPECT_EQ(BuildSci(DefaultScenery(), t, 1, std::string(65535, 'x')).size(),
              BuildSci(DefaultScenery(), t, 1, "").size() + 65535);

    testing_support::TempDir dir;
    try {
        // One byte more must throw before the file is opened, so no partial file is left behind.
        WriteSci(dir.File("x.sci"), DefaultScenery(), t, 1, std::string(65536, 'x'));
        ADD_FAILURE() << "no error";
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), "The SCI entry \"Misc.\" is too long: 65536 bytes, at most 65535");
    }
    EXPECT_FALSE(FileExists(dir.File("x.sci")));
}

// ---- reader ----

TEST(SciReader, ReadsBackWhatWasWritten) {
    // A full round trip over three rows with different values in every column. The notes carry an
    // embedded NUL, which must survive.
    TrackTable t;
    SetTrack(t, 1, "Track (fwd)", 2.5, "Track\\tr01.tga");
    SetTrack(t, 2, "Back", 12.25, "Track\\tr02.tga");
    SetTrack(t, 3, "Third", 255.0, "t3");
    t.TrackDrives[2] = 7;
    t.TrackSurface[1] = 12;
    t.TrackSurface[3] = -1;
    t.TrackLandscape[2] = 6;
    t.TrackStage[1] = t.TrackReleased[2] = t.TrackUserMarked[3] = t.TrackCheckpoints[2] = t.TrackOffRoad[1] =
        true;
    SciScenery s = DefaultScenery();
    s.LastSelect = 2;
    s.Converter = "Conv";

    Loaded l(BuildSci(s, t, 3, "line 1\r\nline\0 2"s));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.trackCount, 3);
    EXPECT_EQ(l.scenery.TrackQty, 3);
    EXPECT_EQ(l.scenery.EngineName, "ADD_ON");
    EXPECT_EQ(l.scenery.SceneryImage, s.SceneryImage);
    EXPECT_EQ(l.scenery.LastSelect, 2);
    EXPECT_EQ(l.scenery.SceneryName, s.SceneryName);
    EXPECT_EQ(l.scenery.OverlayImage, s.OverlayImage);
    EXPECT_EQ(l.scenery.FlagImage, s.FlagImage);
    EXPECT_EQ(l.scenery.LoadImage, s.LoadImage);
    EXPECT_EQ(l.scenery.Author, "Me");
    EXPECT_EQ(l.scenery.Converter, "Conv");
    EXPECT_EQ(l.notes, "line 1\r\nline\0 2"s);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.tracks.TrackName[i], t.TrackName[i]);
        EXPECT_EQ(l.tracks.TrackImage[i], t.TrackImage[i]);
        EXPECT_EQ(l.tracks.TrackLength[i], t.TrackLength[i]);
        EXPECT_EQ(l.tracks.TrackDrives[i], t.TrackDrives[i]);
        EXPECT_EQ(l.tracks.TrackSurface[i], t.TrackSurface[i]);
        EXPECT_EQ(l.tracks.TrackLandscape[i], t.TrackLandscape[i]);
        EXPECT_EQ(l.tracks.TrackStage[i], t.TrackStage[i]);
        EXPECT_EQ(l.tracks.TrackReleased[i], t.TrackReleased[i]);
        EXPECT_EQ(l.tracks.TrackUserMarked[i], t.TrackUserMarked[i]);
        EXPECT_EQ(l.tracks.TrackCheckpoints[i], t.TrackCheckpoints[i]);
        EXPECT_EQ(l.tracks.TrackOffRoad[i], t.TrackOffRoad[i]);
    }
}

TEST(SciReader, ValueRules) {
    const auto credits = std::vector<std::string>{};
    // Version byte 4, LastSelect 2, TrackSight 3, names A NUL NUL B, a flag byte of 2, engine name a d NUL d.
    std::vector<std::string> scenery = SceneryBlock("\x03\0"s, "\x02\0"s);
    // A NUL inside EngineName is dropped on reading and the rest is upper-cased, so "ad NUL d"
    // gives ADD.
    scenery[1] = Entry("EngineName", "ad\0d"s);
    // An empty item between two NULs reads as a single space, as row 2 shows. Only a flag byte of
    // 1 counts as true; 2 reads as false.
    std::vector<std::string> tracks = TrackBlockWith(4, "A\0\0B"s);
    tracks.push_back(Entry("FlagStage", "\x01\x02\x00"s));
    Loaded l(File(scenery, tracks, credits, 4));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.scenery.LastSelect, 2);
    EXPECT_EQ(l.trackCount, 3);
    EXPECT_EQ(l.scenery.EngineName, "ADD");
    EXPECT_EQ(l.tracks.TrackName[1], "A");
    EXPECT_EQ(l.tracks.TrackName[2], " ");
    EXPECT_EQ(l.tracks.TrackName[3], "B");
    EXPECT_TRUE(l.tracks.TrackStage[1]);
    EXPECT_FALSE(l.tracks.TrackStage[2]);
    EXPECT_EQ(l.notes, "old notes"); // no credits block entries
}

TEST(SciReader, TrackCountFromTheFile) {
    struct Case {
        std::string trackSight;
        int count;
    };
    // TrackSight is clamped into 1..16: 0 reads as 1, while 17 and 0x0105 (261, little-endian)
    // read as 16. Rows within the count that the two-item name list does not reach read as a
    // space. So row 16 is " ", and only with a count of 1 is the row checked "a".
    for (const Case& c :
         {Case{"\0\0"s, 1}, Case{"\x10\0"s, 16}, Case{"\x11\0"s, 16}, Case{"\x05\x01"s, 16}}) {
        Loaded l(File(SceneryBlock(c.trackSight), TrackBlockWith(4, "a\0b"s), {}), 2);
        ASSERT_TRUE(l.ok) << l.error;
        EXPECT_EQ(l.trackCount, c.count);
        EXPECT_EQ(l.scenery.TrackQty, c.count);
        EXPECT_EQ(l.tracks.TrackName[c.count], c.count == 1 ? "a" : " ");
    }
    // Without a TrackSight entry the count field's value stands; without a scenery entry at all the count
    // stays as it was.
    Loaded kept(File({Entry("Index", "")}, TrackBlockWith(4, "a\0b\0c"s), {}), 2);
    // With TrackQty 2 as the count, row 3 keeps its empty seed value.
    EXPECT_EQ(kept.trackCount, 2);
    EXPECT_EQ(kept.tracks.TrackName[2], "b");
    EXPECT_EQ(kept.tracks.TrackName[3], "");
    // With an empty scenery block, the seeded count of 1 stays, so row 2 is never touched.
    Loaded none(File({}, TrackBlockWith(4, "a\0b\0c"s), {}), 5);
    EXPECT_EQ(none.trackCount, 1);
    EXPECT_EQ(none.tracks.TrackName[2], "");
}

TEST(SciReader, ShortListsReadZero) {
    // Two tracks whose rows held other values; each list is shorter than two items.
    TrackTable before;
    for (int i = 1; i <= 2; ++i) {
        before.TrackStage[i] = true;
        before.TrackDrives[i] = 9;
        before.TrackLength[i] = 9.0;
        before.TrackSurface[i] = before.TrackLandscape[i] = 9;
    }
    using Field = std::function<double(const TrackTable&, int)>;
    // Each column is read back as a double, so one case table can cover flags, counts, lengths and
    // offsets.
    const Field stage = [](const TrackTable& t, int i) { return t.TrackStage[i] ? 1.0 : 0.0; };
    const Field drives = [](const TrackTable& t, int i) { return t.TrackDrives[i]; };
    const Field length = [](const TrackTable& t, int i) { return t.TrackLength[i]; };
    const Field surface = [](const TrackTable& t, int i) { return t.TrackSurface[i]; };
    const Field landscape = [](const TrackTable& t, int i) { return t.TrackLandscape[i]; };
    struct Case {
        int position;
        std::string value;
        Field field;
        double first, second;
    };
    // The count of 2 comes from TrackSight. A missing item reads as 0 before any offset, so
    // surface and landscape, stored plus one, give -1. A one-byte tail of a 16-bit list still
    // gives its byte: 05 00 07 yields 5 and 7.
    const Case cases[] = {
        {5, "\x01"s, stage, 1, 0},     {8, "\x05\0\x07"s, drives, 5, 7},
        {8, ""s, drives, 0, 0},        {10, "\0\0\x20\x40\0\0"s, length, 2.5, 0},
        {14, "\x02"s, surface, 1, -1}, {15, ""s, landscape, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Loaded l(File(SceneryBlock("\x02\0"s), TrackBlockWith(c.position, c.value), {}), 1, before);
        ASSERT_TRUE(l.ok) << l.error;
        EXPECT_EQ(c.field(l.tracks, 1), c.first);
        EXPECT_EQ(c.field(l.tracks, 2), c.second);
    }
}

TEST(SciReader, WrongMagicChangesNothing) {
    std::string file = File(SceneryBlock("\x03\0"s), {}, {Entry("Author", "X")});
    // Byte 6 is the last character of the seven-character magic. A wrong magic makes ReadSci
    // return false without throwing, and the count and Author keep their seeds.
    file[6] = '2';
    Loaded l(file);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, "");
    EXPECT_EQ(l.trackCount, 1);
    EXPECT_EQ(l.scenery.Author, "");
}

TEST(SciReader, ExtraEntriesAndCountHighBytesAreIgnored) {
    // Each block gets one surplus entry after the ones the reader uses. Credits are taken by
    // position: the first as Author, the second as Converter and the third as notes.
    std::vector<std::string> scenery = SceneryBlock("\x01\0"s);
    scenery.push_back(Entry("Extra", "zz"));
    std::vector<std::string> tracks = TrackBlockWith(23, "--");
    tracks[3] = Entry("TrackName", "Name");
    tracks.push_back(Entry("Extra", "zz"));
    std::string file =
        File(scenery, tracks, {Entry("A", "au"), Entry("C", "co"), Entry("M", "notes"), Entry("X", "zz")});
    // Setting the high count bytes to 7f 01 leaves the scenery block still read as nine entries.
    file[8] = '\x7f'; // the high 16 bits of the first count
    file[9] = '\x01';
    Loaded l(file);
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.scenery.LoadImage, "L");
    EXPECT_EQ(l.tracks.TrackName[1], "Name");
    EXPECT_EQ(l.scenery.Author, "au");
    EXPECT_EQ(l.scenery.Converter, "co");
    EXPECT_EQ(l.notes, "notes");
}

TEST(SciReader, EveryTruncationEndsWithReadBeyondEnd) {
    TrackTable t;
    SetTrack(t, 1, "A", 1.0, "a");
    SetTrack(t, 2, "B", 2.0, "b");
    const std::string file = BuildSci(DefaultScenery(), t, 2, "notes");
    // Every proper prefix, including the empty one and cuts inside the magic, must throw
    // kReadBeyondEof rather than return false.
    for (std::size_t n = 0; n < file.size(); ++n) {
        Loaded l(file.substr(0, n));
        ASSERT_EQ(l.error, kReadBeyondEof) << n;
    }
    // What was applied before the end stays: the whole scenery block, not the held-back selection's
    // effect beyond it.
    Loaded partial(file.substr(0, file.find("TrackName ")));
    // Cut just before the TrackName key, the scenery block is fully applied, with count 2 from
    // TrackSight, but no track name is.
    EXPECT_EQ(partial.scenery.EngineName, "ADD_ON");
    EXPECT_EQ(partial.trackCount, 2);
    EXPECT_EQ(partial.tracks.TrackName[1], "");
}

TEST(SciReader, CountAboveTheTableIsARangeError) {
    // A count field holding 17 (typed, not yet clamped) and no TrackSight entry in the file.
    Loaded l(File({Entry("Index", "")}, TrackBlockWith(4, "a"), {}), 17);
    // The table holds rows 1..16 only. Rows up to 16 are filled, with the one-item list giving
    // spaces, before the range error is raised.
    EXPECT_EQ(l.error, kRangeCheckError);
    EXPECT_EQ(l.tracks.TrackName[16], " ");
}

} // namespace
