#pragma once
// The scenery-info file (SCI) and the track table it carries.
//
// Layout: the magic "SKTRKV1", a version byte (3), then three blocks (scenery, tracks, credits). A block is a
// 32-bit big-endian entry count and that many entries; an entry is a 10-character blank-padded key, a 16-bit
// big-endian value length L and L value bytes. Values are little-endian. The writer always writes 9, 23 and
// 3 entries; the reader applies an entry by its position in its block and never looks at the key.
#include "common/Table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel {

inline constexpr int kMaxTracks = 16;

// One row per track, rows 1..16. Rows above the track count keep their values.
struct TrackTable {
    FixedTable<std::string, 1, kMaxTracks> TrackName;
    FixedTable<std::string, 1, kMaxTracks> TrackImage; // path of the map image, as the game reads it
    FixedTable<bool, 1, kMaxTracks> TrackStage;
    FixedTable<bool, 1, kMaxTracks> TrackReleased;
    FixedTable<bool, 1, kMaxTracks> TrackUserMarked;
    FixedTable<bool, 1, kMaxTracks> TrackCheckpoints;
    FixedTable<bool, 1, kMaxTracks> TrackOffRoad;
    FixedTable<int32_t, 1, kMaxTracks> TrackDrives;
    FixedTable<int32_t, 1, kMaxTracks> TrackSurface;   // road-surface item index, -1 none
    FixedTable<int32_t, 1, kMaxTracks> TrackLandscape; // landscape item index, -1 none
    FixedTable<double, 1, kMaxTracks> TrackLength;     // km
};

// The scenery's own values, as the tab's controls hold them.
struct SciScenery {
    std::string EngineName;   // upper-cased (a-z only) when written and when read
    std::string SceneryImage; // menu background
    int LastSelect = 0;       // item index of the last selected track, -1 none
    std::string SceneryName;
    std::string OverlayImage;
    std::string FlagImage;
    int TrackQty = 1; // the track-count field; a read clamps the file's count to 1..16
    std::string LoadImage;
    std::string Author;
    std::string Converter;
};

// The engine name as the file stores it: a-z upper-cased, every other byte as it is.
std::string SciEngineName(std::string text);

// False when a save must be refused: an empty scenery text (engine name, the four images, scenery name), or a
// track 1..trackCount with an empty name, a length of 0 or an empty image. A trackCount above 16 raises
// "Range check error".
bool SciSaveAllowed(const SciScenery& scenery, const TrackTable& tracks, int trackCount);

// The whole file for tracks 1..trackCount (1..16). A value longer than 65,535 bytes does not fit its length
// field and raises VclError naming the entry; a length whose rounding does not fit an Integer raises
// "Range check error".
std::string BuildSci(const SciScenery& scenery, const TrackTable& tracks, int trackCount,
                     const std::string& releaseNotes);

// Builds the file and writes it; nothing is created when building fails. File errors raise VclError.
void WriteSci(const std::string& path, const SciScenery& scenery, const TrackTable& tracks, int trackCount,
              const std::string& releaseNotes);

// Applies a file to the scenery values, the track count, rows 1..n of the track table and the release notes,
// entry by entry. trackCount follows TrackQty after every entry of the scenery block; the track block uses
// n = trackCount as it then stands. Texts drop their NUL bytes; a text list gives track i its i-th
// NUL-separated piece, " " for a missing or empty piece; a flag is set by the byte 1 only; road surface and
// landscape are the stored byte - 1. Bytes of a number list beyond its value read as 0. The last-selected
// index is applied after the last entry of the scenery block.
// Returns false, changing nothing, when the magic is wrong. A file shorter than its counts and lengths say
// raises "Read beyond end of file"; a track count above 16 "Range check error"; a TrackQty outside 0..255
// "Range check error". What was applied before a failure stays.
bool ReadSci(std::string_view bytes, SciScenery& scenery, int& trackCount, TrackTable& tracks,
             std::string& releaseNotes);

} // namespace vastrel
