/*
 * Writes and reads the scenery description file: a 7-byte magic and a version byte, then three
 * blocks of keyed entries for the scenery, the per-track columns and the credits. BuildSci lays
 * out every entry through BlockWriter. Its per-track entries join one item per track back to back
 * or join texts with NULs. WriteSci only puts the finished bytes into a file. ReadSci walks the
 * same three blocks in order with ReadBlock and assigns each value by its position through
 * ApplyScenery, ApplyTracks and the credits switch. The track count learnt in the first block sets
 * how many items of each track entry are read.
 */
#include "auxiliary/SciFile.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vastrel {

namespace SciLayout {
constexpr std::string_view kMagic = "SKTRKV1";
// Written as the byte after the magic; ReadSci reads it as part of an 8-byte head but does not
// compare it.
constexpr char kVersion = 3;
constexpr std::size_t kKeySize = 10;
// The largest length that the 2-byte length field can hold.
constexpr std::size_t kMaxValue = 65535;

// Keys in file order; the reader goes by position only.
constexpr const char* kSceneryKeys[] = {"Index",      "EngineName", "SceneryBGr", "LastSelect", "NameTextID",
                                        "SceneryOla", "SceneryFla", "TrackSight", "LoadBitmap"};
constexpr const char* kTrackKeys[] = {"Index",      "SceneryID",  "TrackNo",    "TrackName",  "FlagStage",
                                      "FlagReleas", "UserMark",   "NoDrives",   "Order",      "kmDistance",
                                      "kmDistInte", "FlagCheckp", "TrackMaps",  "Strasse",    "Gelaende",
                                      "FlagOFFRoa", "TRecordInt", "TRecordStr", "TRecordDri", "TRecordCar",
                                      "TRecordDay", "TRecordMon", "TRecordYea"};
constexpr const char* kCreditKeys[] = {"Author", "Converter", "Misc."};

// Placeholders of the game's track records, one per track.
constexpr const char* kRecordTime = "--:--.--";
constexpr const char* kRecordDriver = "---";
constexpr const char* kRecordCar = "---";
constexpr const char* kRecordDay = "--";
constexpr const char* kRecordMonth = "--";
constexpr const char* kRecordYear = "----";
} // namespace SciLayout

namespace {

// ---- writing ----

class BlockWriter {
  public:
    explicit BlockWriter(std::string& out) : out_(out) {}

    // Four bytes, most significant first, e.g. 9 entries give 00 00 00 09.
    void Block(std::size_t entries) {
        const auto n = static_cast<uint32_t>(entries);
        for (int shift = 24; shift >= 0; shift -= 8)
            out_ += static_cast<char>((n >> shift) & 0xFF);
    }
    void Entry(const char* key, const std::string& value) {
        // The check runs before any byte of the entry is appended, so a value that is too long
        // adds nothing for its entry.
        if (value.size() > SciLayout::kMaxValue)
            throw VclError("The SCI entry \"" + std::string(key) +
                           "\" is too long: " + std::to_string(value.size()) + " bytes, at most 65535");
        std::string padded(key);
        // Keys are padded with spaces to 10 bytes; ten-letter keys such as "TrackSight" fill the
        // field exactly.
        padded.resize(SciLayout::kKeySize, ' ');
        out_ += padded;
        // The length follows the key as two bytes, high byte first, e.g. a 300-byte value gives 01
        // 2C.
        out_ += static_cast<char>(value.size() >> 8);
        out_ += static_cast<char>(value.size() & 0xFF);
        out_ += value;
    }

  private:
    std::string& out_;
};

// One item per track 1..n, back to back.
std::string Items(int n, const std::function<std::string(int)>& item) {
    std::string value;
    for (int i = 1; i <= n; ++i)
        value += item(i);
    return value;
}

// Texts of tracks 1..n with one NUL between neighbours.
std::string TextList(int n, const std::function<std::string(int)>& text) {
    std::string value;
    for (int i = 1; i <= n; ++i) {
        // No NUL follows the last text, e.g. "A" and "B" give "A\0B"; with n = 0 the value is
        // empty.
        if (i > 1) value += '\0';
        value += text(i);
    }
    return value;
}

std::string Flag(bool set) {
    // One byte per flag; ApplyTracks reads only a byte of 1 as set.
    return std::string(1, set ? '\1' : '\0');
}

// ---- reading ----

// Byte i of a value; bytes past its end read as 0 so that a short list never reaches outside its value.
uint8_t At(std::string_view value, std::size_t i) {
    return i < value.size() ? static_cast<uint8_t>(value[i]) : 0;
}

int Word(std::string_view value, std::size_t i) {
    return BytesToWord(At(value, i), At(value, i + 1));
}

std::string WithoutNuls(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (char c : value)
        if (c != '\0') text += c;
    return text;
}

// Piece i (1-based) of a NUL-separated list; " " when it is missing or empty.
std::vector<std::string> Pieces(std::string_view value, int n) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The test start <= size lets a trailing NUL, or an empty value, yield a final empty piece.
    while (static_cast<int>(pieces.size()) < n && start <= value.size()) {
        const std::size_t end = std::min(value.find('\0', start), value.size());
        pieces.emplace_back(value.substr(start, end - start));
        start = end + 1;
    }
    // Pads with empty pieces up to n or cuts to n; a negative n gives none. E.g. "A\0\0C" with n =
    // 4 gives "A", " ", "C", " ".
    pieces.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::string& piece : pieces)
        if (piece.empty()) piece.assign(1, ' ');
    return pieces;
}

// Reads one block: calls apply(position, value) for entries 1..count.
template <typename Apply> void ReadBlock(ByteReader& in, Apply apply) {
    // Only the low two bytes of BlockWriter's four-byte count are used, so counts of 65536 or more
    // are not read in full.
    in.Skip(2); // the count is the low 16 bits of the big-endian value
    const int count = in.U16BE();
    for (int k = 1; k <= count; ++k) {
        // The key is skipped unread: entries are told apart only by their position k.
        in.Skip(SciLayout::kKeySize);
        const std::size_t length = in.U16BE();
        // Taking the value as a view moves the reader to the next entry, whatever apply does with
        // the value.
        apply(k, in.View(length));
    }
}

void ApplyScenery(int k, std::string_view value, SciScenery& s, int& pendingLastSelect) {
    switch (k) {
    case 2:
        s.EngineName = SciEngineName(WithoutNuls(value));
        break;
    case 3:
        s.SceneryImage = WithoutNuls(value);
        break;
    case 4:
        // Held back instead of stored, so ReadSci can tell whether entry 4 was present.
        pendingLastSelect = Word(value, 0);
        break;
    case 5:
        s.SceneryName = WithoutNuls(value);
        break;
    case 6:
        s.OverlayImage = WithoutNuls(value);
        break;
    case 7:
        s.FlagImage = WithoutNuls(value);
        break;
    case 8:
        // Clamped to 1 .. kMaxTracks, so a stored count of 0 reads as 1 track.
        s.TrackQty = std::clamp(Word(value, 0), 1, kMaxTracks);
        break;
    case 9:
        s.LoadImage = WithoutNuls(value);
        break;
    default:
        break; // Index and entries past the known ones
    }
}

void ApplyTracks(int k, std::string_view value, int n, TrackTable& t) {
    const auto flags = [&](FixedTable<bool, 1, kMaxTracks>& column) {
        for (int i = 1; i <= n; ++i)
            column[i] = At(value, static_cast<std::size_t>(i - 1)) == 1;
    };
    const auto texts = [&](FixedTable<std::string, 1, kMaxTracks>& column) {
        const std::vector<std::string> pieces = Pieces(value, n);
        for (int i = 1; i <= n; ++i)
            column[i] = pieces[static_cast<std::size_t>(i - 1)];
    };
    const auto indices = [&](FixedTable<int32_t, 1, kMaxTracks>& column) {
        for (int i = 1; i <= n; ++i)
            column[i] = At(value, static_cast<std::size_t>(i - 1)) - 1;
    };
    switch (k) {
    case 4:
        texts(t.TrackName);
        break;
    case 5:
        flags(t.TrackStage);
        break;
    case 6:
        flags(t.TrackReleased);
        break;
    case 7:
        flags(t.TrackUserMarked);
        break;
    case 8:
        for (int i = 1; i <= n; ++i)
            t.TrackDrives[i] = Word(value, static_cast<std::size_t>(2 * i - 2));
        break;
    case 10:
        for (int i = 1; i <= n; ++i) {
            // Four bytes per track, track i starting at 4i - 4, e.g. track 3 at offset 8.
            const auto b = static_cast<std::size_t>(4 * i - 4);
            t.TrackLength[i] =
                BytesToSingle(At(value, b), At(value, b + 1), At(value, b + 2), At(value, b + 3));
        }
        break;
    case 12:
        flags(t.TrackCheckpoints);
        break;
    case 13:
        texts(t.TrackImage);
        break;
    case 14:
        indices(t.TrackSurface);
        break;
    case 15:
        indices(t.TrackLandscape);
        break;
    case 16:
        flags(t.TrackOffRoad);
        break;
    default:
        break; // numbering, order, track records and entries past the known ones
    }
}

} // namespace

std::string SciEngineName(std::string text) {
    // Only the ASCII letters a .. z are changed; every other byte passes as it is.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SciSaveAllowed(const SciScenery& s, const TrackTable& t, int trackCount) {
    // Author and Converter are not among the required texts.
    for (const std::string* text :
         {&s.EngineName, &s.SceneryImage, &s.SceneryName, &s.OverlayImage, &s.FlagImage, &s.LoadImage})
        if (text->empty()) return false;
    for (int i = 1; i <= trackCount; ++i)
        if (t.TrackName[i].empty() || t.TrackLength[i] == 0.0 || t.TrackImage[i].empty()) return false;
    return true;
}

std::string BuildSci(const SciScenery& s, const TrackTable& t, int n, const std::string& releaseNotes) {
    // n must fit the track tables, whose entries run 1 .. kMaxTracks.
    if (n < 0 || n > kMaxTracks) ThrowRangeError();
    using namespace SciLayout;
    std::string out(kMagic);
    out += kVersion;
    BlockWriter w(out);

    // std::size of each key array gives the block's entry count: 9, 23 and 3.
    w.Block(std::size(kSceneryKeys));
    w.Entry(kSceneryKeys[0], "");
    w.Entry(kSceneryKeys[1], SciEngineName(s.EngineName));
    w.Entry(kSceneryKeys[2], s.SceneryImage);
    // Written as 2 bytes; ReadSci reads it back with Word at offset 0.
    w.Entry(kSceneryKeys[3], IntToBytes(s.LastSelect, 2));
    w.Entry(kSceneryKeys[4], s.SceneryName);
    w.Entry(kSceneryKeys[5], s.OverlayImage);
    w.Entry(kSceneryKeys[6], s.FlagImage);
    // The TrackSight entry carries n, which ReadSci uses as the track count for the track block.
    w.Entry(kSceneryKeys[7], IntToBytes(n, 2));
    w.Entry(kSceneryKeys[8], s.LoadImage);

    const auto number = [](int i) { return IntToBytes(i, 2); };
    const auto constant = [](const char* text) { return [text](int) { return std::string(text); }; };
    w.Block(std::size(kTrackKeys));
    w.Entry(kTrackKeys[0], "");
    w.Entry(kTrackKeys[1], "");
    // TrackNo and Order both hold the track numbers 1 .. n, 2 bytes each.
    w.Entry(kTrackKeys[2], Items(n, number));
    w.Entry(kTrackKeys[3], TextList(n, [&](int i) { return t.TrackName[i]; }));
    w.Entry(kTrackKeys[4], Items(n, [&](int i) { return Flag(t.TrackStage[i]); }));
    w.Entry(kTrackKeys[5], Items(n, [&](int i) { return Flag(t.TrackReleased[i]); }));
    w.Entry(kTrackKeys[6], Items(n, [&](int i) { return Flag(t.TrackUserMarked[i]); }));
    w.Entry(kTrackKeys[7], Items(n, [&](int i) { return IntToBytes(t.TrackDrives[i], 2); }));
    w.Entry(kTrackKeys[8], Items(n, number));
    w.Entry(kTrackKeys[9], Items(n, [&](int i) { return SingleToBytes(t.TrackLength[i]); }));
    // Holds each length rounded to an integer in 2 bytes; ReadSci does not read it back.
    w.Entry(kTrackKeys[10], Items(n, [&](int i) { return IntToBytes(RoundInt(t.TrackLength[i]), 2); }));
    w.Entry(kTrackKeys[11], Items(n, [&](int i) { return Flag(t.TrackCheckpoints[i]); }));
    w.Entry(kTrackKeys[12], TextList(n, [&](int i) { return t.TrackImage[i]; }));
    // Surface and landscape indices are written 1-based in one byte each, undoing the reader's -
    // 1.
    w.Entry(kTrackKeys[13], Items(n, [&](int i) { return IntToBytes(t.TrackSurface[i] + 1, 1); }));
    w.Entry(kTrackKeys[14], Items(n, [&](int i) { return IntToBytes(t.TrackLandscape[i] + 1, 1); }));
    w.Entry(kTrackKeys[15], Items(n, [&](int i) { return Flag(t.TrackOffRoad[i]); }));
    // TrackRecordInt gets a clear flag for every track.
    w.Entry(kTrackKeys[16], Items(n, [](int) { return Flag(false); }));
    // Every track gets the same placeholder record texts, joined by NULs.
    w.Entry(kTrackKeys[17], TextList(n, constant(kRecordTime)));
    w.Entry(kTrackKeys[18], TextList(n, constant(kRecordDriver)));
    w.Entry(kTrackKeys[19], TextList(n, constant(kRecordCar)));
    w.Entry(kTrackKeys[20], TextList(n, constant(kRecordDay)));
    w.Entry(kTrackKeys[21], TextList(n, constant(kRecordMonth)));
    w.Entry(kTrackKeys[22], TextList(n, constant(kRecordYear)));

    w.Block(std::size(kCreditKeys));
    w.Entry(kCreditKeys[0], s.Author);
    w.Entry(kCreditKeys[1], s.Converter);
    w.Entry(kCreditKeys[2], releaseNotes);
    return out;
}

void WriteSci(const std::string& path, const SciScenery& scenery, const TrackTable& tracks, int trackCount,
              const std::string& releaseNotes) {
    // The bytes are built before the file is opened, so a value that is too long raises before
    // anything is written.
    const std::string bytes = BuildSci(scenery, tracks, trackCount, releaseNotes);
    OutFile out(path);
    out.Write(bytes);
    out.Close();
}

bool ReadSci(std::string_view bytes, SciScenery& scenery, int& trackCount, TrackTable& tracks,
             std::string& releaseNotes) {
    ByteReader in(bytes);
    const std::string_view head = in.View(8);
    // Only the 7 magic bytes are compared; without them the function returns false with nothing
    // changed.
    if (head.substr(0, SciLayout::kMagic.size()) != SciLayout::kMagic) return false;

    int lastSelect = -1;
    bool lastSelectRead = false;
    ReadBlock(in, [&](int k, std::string_view value) {
        ApplyScenery(k, value, scenery, lastSelect);
        lastSelectRead = lastSelectRead || k == 4;
        // This runs after every scenery entry, so after the block trackCount matches TrackQty as
        // entry 8 left it, or as it already was when entry 8 is absent.
        trackCount = CheckedByte(scenery.TrackQty);
    });
    // Without entry 4, the earlier LastSelect is kept.
    if (lastSelectRead) scenery.LastSelect = lastSelect;

    // The count is fixed here, so the track block must follow the scenery block.
    const int n = trackCount;
    ReadBlock(in, [&](int k, std::string_view value) { ApplyTracks(k, value, n, tracks); });

    ReadBlock(in, [&](int k, std::string_view value) {
        switch (k) {
        case 1:
            scenery.Author = WithoutNuls(value);
            break;
        case 2:
            scenery.Converter = WithoutNuls(value);
            break;
        case 3:
            // The release notes keep their NUL bytes, unlike Author and Converter.
            releaseNotes = std::string(value);
            break;
        default:
            break;
        }
    });
    return true;
}

} // namespace vastrel
