/*
 * Builds SCI file bytes by hand for tests. Entries are joined into blocks, and three blocks
 * (scenery, tracks, credits) follow the magic text and a version byte.
 */
#include "support/SciBuilder.h"

namespace testing_support {

std::string SciEntry(std::string key, const std::string& value) {
    key.resize(10, ' ');
    // The length is written as two bytes, high byte first, so a 300-byte value gets 0x01 0x2C. A
    // key longer than ten characters is cut to ten.
    return key + char(value.size() >> 8) + char(value.size() & 0xFF) + value;
}

std::string SciBlock(const std::vector<std::string>& entries) {
    std::string out(3, '\0');
    // Three zero bytes and then the low byte of the size form a four-byte big-endian count, which
    // is exact only below 256 entries.
    out += char(entries.size());
    for (const std::string& e : entries)
        out += e;
    return out;
}

std::string SciFileBytes(const std::vector<std::string>& scenery, const std::vector<std::string>& tracks,
                         const std::vector<std::string>& credits, char version) {
    return std::string("SKTRKV1") + version + SciBlock(scenery) + SciBlock(tracks) + SciBlock(credits);
}

vastrel::SciScenery InitialSciScenery() {
    vastrel::SciScenery s;
    s.EngineName = "ADD_ON";
    s.SceneryImage = "Track\\BGimage.tga";
    s.LastSelect = 0;
    s.SceneryName = "Add-on";
    s.OverlayImage = "Track\\Overlay.tga";
    s.FlagImage = "Track\\Flag.tga";
    s.LoadImage = "Track\\LoadScreen.tga";
    return s;
}

} // namespace testing_support
