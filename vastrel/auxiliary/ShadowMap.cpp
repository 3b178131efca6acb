/*
 * Converts a shadow map's bytes into a false-colour TGA image. The first eight bytes give the
 * size, which is stored and turned into the image header. The fifteen header singles then go one
 * by one to the view, and each sample single becomes one blue-green-red pixel appended to the
 * output. ConvertShadowMapFile wraps this with reading the map and writing the image, and it
 * writes whatever pixels were made even when conversion stops with an error.
 */
#include "auxiliary/ShadowMap.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <algorithm>

namespace vastrel {

namespace ShadowMapLayout {
constexpr std::size_t kWidthOffset = 0;
constexpr std::size_t kHeightOffset = 4;
constexpr std::size_t kSizeBytes = 8;
constexpr std::size_t kSampleBytes = 4;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kBitsPerPixel = 24;
constexpr std::size_t kTgaHeaderBytes = 18;
constexpr int kRampTop = 765;
constexpr int kChannelSpan = 255;
} // namespace ShadowMapLayout

namespace {

// Takes the four bytes in file order; a short map raises the read-beyond-end error at the first
// missing byte.
double ReadSingle(ByteReader& in) {
    const uint8_t b0 = in.U8(), b1 = in.U8(), b2 = in.U8(), b3 = in.U8();
    return BytesToSingle(b0, b1, b2, b3);
}

// The 16-bit sizes go low byte first at offsets 12 and 14, so a width of 640 is stored as the
// bytes 128 and 2. Byte 17 stays 0, which leaves the origin at the lower left.
std::string TgaHeader(int width, int height) {
    using namespace ShadowMapLayout;
    std::string h(kTgaHeaderBytes, '\0');
    h[2] = static_cast<char>(kTrueColour);
    h[12] = static_cast<char>(width % 256);
    h[13] = static_cast<char>(width / 256);
    h[14] = static_cast<char>(height % 256);
    h[15] = static_cast<char>(height / 256);
    h[16] = static_cast<char>(kBitsPerPixel);
    return h;
}

} // namespace

std::array<uint8_t, 3> ShadowMapPixel(double sample) {
    using namespace ShadowMapLayout;
    // Example: a sample of 0.5 gives f = round(382.5) = 382. Blue's share (382 - 0) exceeds 255
    // and is 0, green's is 127, and red's (382 - 510) is negative and 0, so the pixel is 0, 127,
    // 0. A sample of 1.0 gives 765 and a black pixel.
    const long long f = RoundInt(sample * kRampTop);
    // The channel's share of f when it lies in low .. low + top, else 0.
    const auto share = [f](long long low, long long top) {
        const long long c = f - low;
        return c >= 0 && c <= top ? static_cast<uint8_t>(c) : uint8_t{0};
    };
    // Red stops one short: the top of the ramp is black like everything above it.
    return {share(0, kChannelSpan), share(kChannelSpan, kChannelSpan),
            share(2 * kChannelSpan, kChannelSpan - 1)};
}

std::string ShadowMapTgaName(const std::string& smpName) {
    // "map.smp" gives "map.tga"; a name of three characters or fewer becomes just "tga".
    return smpName.substr(0, smpName.size() - std::min<std::size_t>(3, smpName.size())) + "tga";
}

void ConvertShadowMap(std::string_view smp, ShadowMapSize& size, ShadowMapHeaderView& view,
                      std::string& tga) {
    using namespace ShadowMapLayout;
    ByteReader in(smp);
    // Checks that all eight size bytes are present before either dimension is taken; the two
    // unused bytes after each word are passed over.
    const std::string_view dims = in.View(kSizeBytes);
    const auto byte = [dims](std::size_t i) { return static_cast<uint8_t>(dims[i]); };
    size.MapWidth = BytesToWord(byte(kWidthOffset), byte(kWidthOffset + 1));
    size.MapHeight = BytesToWord(byte(kHeightOffset), byte(kHeightOffset + 1));
    tga += TgaHeader(size.MapWidth, size.MapHeight);
    for (int i = 1; i <= kShadowMapHeaderValues; ++i)
        view.SetHeaderValue(i, ReadSingle(in));

    const uint64_t samples = static_cast<uint64_t>(size.MapWidth) * static_cast<uint64_t>(size.MapHeight);
    // The reservation is bounded by the samples the data can actually hold, so a large size in a
    // short file does not reserve memory for pixels that can never be read.
    tga.reserve(tga.size() + 3 * std::min<uint64_t>(samples, in.Remaining() / kSampleBytes));
    for (uint64_t k = 0; k < samples; ++k) {
        // The sample is read and coloured before any byte is appended, so an error leaves only
        // whole pixels in tga.
        const auto [blue, green, red] = ShadowMapPixel(ReadSingle(in));
        tga += static_cast<char>(blue);
        tga += static_cast<char>(green);
        tga += static_cast<char>(red);
    }
}

std::string ConvertShadowMapFile(const std::string& smpName, ShadowMapSize& size, ShadowMapHeaderView& view) {
    // The map is read whole before the image is created, so a map that cannot be read leaves no
    // image file.
    const std::string smp = ReadFileBytes(smpName);
    const std::string tgaName = ShadowMapTgaName(smpName);
    // A map whose name ends in "tga" would be overwritten by its own image.
    if (tgaName == smpName)
        throw VclError("Cannot create file \"" + tgaName + "\": it is the shadow map being converted");
    OutFile out(tgaName);
    std::string tga;
    try {
        ConvertShadowMap(smp, size, view, tga);
    } catch (const VclError&) {
        out.Write(tga); // the file keeps the pixels converted before the error
        throw;
    }
    // Close writes the buffer and reports a close error; on the error path above, the writer's
    // destructor writes and closes instead.
    out.Write(tga);
    out.Close();
    return tgaName;
}

} // namespace vastrel
