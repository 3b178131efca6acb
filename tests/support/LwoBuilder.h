#pragma once
// Builds LightWave object files (LWO2, big-endian IFF) in memory for tests: chunks are appended in the order
// of the calls and the FORM size is computed. Indices are written in LWO2's variable form (2 bytes, or 4
// bytes starting with 0xFF from 0xFF00 on); names are NUL-terminated and padded to an even length; an
// odd-sized chunk gets its pad byte unless padding is switched off.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct LwoVec {
    float x = 0, y = 0, z = 0;
};

struct LwoPoly {
    std::vector<uint32_t> points; // 0-based indices within the layer
    uint16_t flags = 0;           // the upper 6 bits of the corner-count word
};

struct LwoUV {
    uint32_t point = 0;
    float u = 0, v = 0;
};

struct LwoWeight {
    uint32_t point = 0;
    float value = 0;
};

struct LwoPolyUV {
    uint32_t point = 0, poly = 0;
    float u = 0, v = 0;
};

struct LwoTag {
    uint32_t poly = 0;
    uint16_t tag = 0;
};

// Encoders of the LWO2 field types.
namespace lwo {
std::string U2(uint16_t v);
std::string U4(uint32_t v);
std::string F4(float v);
std::string VX(uint32_t index);
std::string S0(const std::string& name); // NUL-terminated, padded to even length
std::string Chunk(const std::string& id, const std::string& data, bool pad = true);
std::string SubChunk(const std::string& id, const std::string& data); // 16-bit size
} // namespace lwo

class LwoBuilder {
  public:
    LwoBuilder& Tags(const std::vector<std::string>& names);
    LwoBuilder& Layr(uint16_t number = 0, const std::string& name = "");
    LwoBuilder& Pnts(const std::vector<LwoVec>& points);
    LwoBuilder& Txuv(const std::vector<LwoUV>& entries, const std::string& name = "UV");
    LwoBuilder& Mnvw(const std::vector<LwoWeight>& entries, const std::string& name = "Shade");
    // A vertex map of any type with raw entry bytes.
    LwoBuilder& Vmap(const std::string& type, uint16_t dimension, const std::string& name,
                     const std::string& entries);
    LwoBuilder& Pols(const std::vector<LwoPoly>& polys, const std::string& type = "FACE");
    LwoBuilder& Ptag(const std::vector<LwoTag>& entries, const std::string& type = "SURF");
    LwoBuilder& VmadTxuv(const std::vector<LwoPolyUV>& entries, const std::string& name = "UV");
    // A discontinuous map of any type with raw entry bytes.
    LwoBuilder& Vmad(const std::string& type, uint16_t dimension, const std::string& name,
                     const std::string& entries);
    // A clip whose first sub-chunk (a still image by default) names the path.
    LwoBuilder& Clip(uint32_t index, const std::string& path, const std::string& subchunk = "STIL");
    // A surface with a colour and one image texture block per clip index.
    LwoBuilder& Surf(const std::string& name, const std::vector<uint32_t>& imageClips = {},
                     const std::string& source = "");
    // Any chunk with raw data.
    LwoBuilder& Chunk(const std::string& id, const std::string& data);
    // Odd-sized chunks appended from now on get (true) or lack (false) their pad byte.
    LwoBuilder& Padding(bool on);

    // The file: "FORM", size of what follows, form type, chunks.
    std::string Bytes(const std::string& formType = "LWO2") const;

  private:
    std::string chunks_;
    bool pad_ = true;
};

} // namespace testing_support
