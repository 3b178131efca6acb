#pragma once
// Shadow map (SMP) to a 24-bit false-colour TGA image. The SMP file, little-endian: width (16 bits), 2 unused
// bytes, height (16 bits), 2 unused bytes, fifteen header singles, then width x height sample singles.
// The TGA: the 18-byte header of an uncompressed true-colour image with its origin at the lower left, then
// one blue-green-red pixel per sample, in sample order. Bytes after the last sample are not read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel {

inline constexpr int kShadowMapHeaderValues = 15;

// The size of the last map converted.
struct ShadowMapSize {
    int MapWidth = 0;
    int MapHeight = 0;
};

// Shows header value index (1 .. 15) of the map.
class ShadowMapHeaderView {
  public:
    virtual ~ShadowMapHeaderView() = default;
    virtual void SetHeaderValue(int index, double value) = 0;
};

// The false colour of a sample, blue-green-red: f = round(v x 765) (ties to even) ramps blue over 0 .. 255,
// green over 255 .. 510, red over 510 .. 764; anything else is black. An f beyond the 32-bit range raises
// "Range check error".
std::array<uint8_t, 3> ShadowMapPixel(double sample);

// The image's name: the map's name without its last three characters, then "tga".
std::string ShadowMapTgaName(const std::string& smpName);

// Converts the map's bytes, appending the image to tga and showing the size and the header values as they
// are read. Raises "Read beyond end of file" for a map shorter than its size says, or the pixel's range
// error; tga then holds the image up to the last whole pixel and the values read stay shown.
void ConvertShadowMap(std::string_view smp, ShadowMapSize& size, ShadowMapHeaderView& view, std::string& tga);

// Reads the map file, creates (or overwrites) the image next to it and converts. What was converted before
// an error is written all the same. A map whose name ends in "tga" is refused before anything is written,
// as its image would replace it. Returns the image's name.
std::string ConvertShadowMapFile(const std::string& smpName, ShadowMapSize& size, ShadowMapHeaderView& view);

} // namespace vastrel
