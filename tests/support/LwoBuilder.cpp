/*
 * Encodes LWO2 field types big-endian and builds chunks from them. Each builder method encodes its
 * entries, wraps them in a chunk and appends it to one growing string, and Bytes prefixes the FORM
 * header. The padding switch affects only chunks appended after it is set.
 */
#include "support/LwoBuilder.h"

#include <cstring>

namespace testing_support {

namespace lwo {

std::string U2(uint16_t v) {
    // Most significant byte first: U2(0x1234) gives 12 34.
    return {char(v >> 8), char(v & 0xFF)};
}

std::string U4(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

std::string F4(float v) {
    uint32_t bits;
    // The float's bit pattern is written unchanged as an unsigned 32-bit value, so 1.0f gives 3F
    // 80 00 00.
    std::memcpy(&bits, &v, 4);
    return U4(bits);
}

std::string VX(uint32_t index) {
    // Indices from 0xFF00 on take four bytes with 0xFF in the top byte, so 0xFF00 becomes FF 00 FF
    // 00 while 0xFEFF stays FE FF.
    return index < 0xFF00 ? U2(uint16_t(index)) : U4(0xFF000000u | index);
}

std::string S0(const std::string& name) {
    std::string out = name + '\0';
    // The terminator plus this pad keep the length even: "ab" and "abc" both take 4 bytes, and an
    // empty name takes 2.
    if (out.size() % 2 != 0) out += '\0';
    return out;
}

std::string Chunk(const std::string& id, const std::string& data, bool pad) {
    // The size field counts the data only and leaves out the pad byte, so 3 data bytes give size 3
    // but 12 bytes in all.
    std::string out = id + U4(uint32_t(data.size())) + data;
    if (pad && data.size() % 2 != 0) out += '\0';
    return out;
}

std::string SubChunk(const std::string& id, const std::string& data) {
    // Sub-chunks carry a 2-byte size and get no pad byte here.
    return id + U2(uint16_t(data.size())) + data;
}

} // namespace lwo

using namespace lwo;

LwoBuilder& LwoBuilder::Chunk(const std::string& id, const std::string& data) {
    chunks_ += lwo::Chunk(id, data, pad_);
    return *this;
}

LwoBuilder& LwoBuilder::Padding(bool on) {
    pad_ = on;
    return *this;
}

LwoBuilder& LwoBuilder::Tags(const std::vector<std::string>& names) {
    std::string data;
    for (const auto& n : names)
        data += S0(n);
    return Chunk("TAGS", data);
}

LwoBuilder& LwoBuilder::Layr(uint16_t number, const std::string& name) {
    // Layer number, zero flags, a pivot of three zero floats, then the name.
    return Chunk("LAYR", U2(number) + U2(0) + F4(0) + F4(0) + F4(0) + S0(name));
}

LwoBuilder& LwoBuilder::Pnts(const std::vector<LwoVec>& points) {
    std::string data;
    data.reserve(points.size() * 12);
    for (const auto& p : points)
        data += F4(p.x) + F4(p.y) + F4(p.z);
    return Chunk("PNTS", data);
}

LwoBuilder& LwoBuilder::Vmap(const std::string& type, uint16_t dimension, const std::string& name,
                             const std::string& entries) {
    return Chunk("VMAP", type + U2(dimension) + S0(name) + entries);
}

LwoBuilder& LwoBuilder::Txuv(const std::vector<LwoUV>& entries, const std::string& name) {
    std::string data;
    for (const auto& e : entries)
        data += VX(e.point) + F4(e.u) + F4(e.v);
    return Vmap("TXUV", 2, name, data);
}

LwoBuilder& LwoBuilder::Mnvw(const std::vector<LwoWeight>& entries, const std::string& name) {
    std::string data;
    for (const auto& e : entries)
        data += VX(e.point) + F4(e.value);
    return Vmap("MNVW", 1, name, data);
}

LwoBuilder& LwoBuilder::Pols(const std::vector<LwoPoly>& polys, const std::string& type) {
    std::string data = type;
    for (const auto& p : polys) {
        // The flags go in the upper 6 bits and the corner count in the lower 10, so a quad without
        // flags gives 00 04.
        data += U2(uint16_t((p.flags << 10) | p.points.size()));
        for (uint32_t i : p.points)
            data += VX(i);
    }
    return Chunk("POLS", data);
}

LwoBuilder& LwoBuilder::Ptag(const std::vector<LwoTag>& entries, const std::string& type) {
    std::string data = type;
    for (const auto& e : entries)
        data += VX(e.poly) + U2(e.tag);
    return Chunk("PTAG", data);
}

LwoBuilder& LwoBuilder::Vmad(const std::string& type, uint16_t dimension, const std::string& name,
                             const std::string& entries) {
    return Chunk("VMAD", type + U2(dimension) + S0(name) + entries);
}

LwoBuilder& LwoBuilder::VmadTxuv(const std::vector<LwoPolyUV>& entries, const std::string& name) {
    std::string data;
    // Each entry gives the point, then the polygon it belongs to in this map, then u and v.
    for (const auto& e : entries)
        data += VX(e.point) + VX(e.poly) + F4(e.u) + F4(e.v);
    return Vmad("TXUV", 2, name, data);
}

LwoBuilder& LwoBuilder::Clip(uint32_t index, const std::string& path, const std::string& subchunk) {
    // The clip index is a full 4-byte value rather than the variable index form.
    return Chunk("CLIP", U4(index) + SubChunk(subchunk, S0(path)));
}

LwoBuilder& LwoBuilder::Surf(const std::string& name, const std::vector<uint32_t>& imageClips,
                             const std::string& source) {
    std::string data = S0(name) + S0(source);
    // Every surface gets a 0.8 grey colour with envelope index 0 ahead of any texture blocks.
    data += SubChunk("COLR", F4(0.8f) + F4(0.8f) + F4(0.8f) + VX(0));
    for (uint32_t clip : imageClips) {
        const std::string header = SubChunk("IMAP", S0("\x80") + SubChunk("CHAN", "COLR"));
        const std::string block = header + SubChunk("PROJ", U2(5)) + SubChunk("IMAG", VX(clip));
        data += SubChunk("BLOK", block);
    }
    return Chunk("SURF", data);
}

std::string LwoBuilder::Bytes(const std::string& formType) const {
    // The FORM size counts the form type and all chunks, so an empty builder yields FORM, 00 00 00
    // 04, LWO2: 12 bytes.
    return "FORM" + U4(uint32_t(formType.size() + chunks_.size())) + formType + chunks_;
}

} // namespace testing_support
