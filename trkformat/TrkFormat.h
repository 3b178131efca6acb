#pragma once
// The TRK route file, shared by Vastrel's route writer and Corvex: one 16-byte header followed by RecordCount
// 72-byte point records, 16 + 72 * RecordCount bytes in all; no magic, no version, no trailer. Everything is
// little-endian; reals are IEEE singles, integers two's complement. Positions and distances are model units
// (LightWave coordinates times 10, y up).
//
// The structs below are the decoded fields; the byte layout lives in TrkLayout and is read and written only
// through the Decode/Encode functions, so the code does not depend on the host's struct packing or byte
// order.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace trk {

namespace TrkLayout {
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t RecordSize = 72;

// Header offsets.
constexpr std::size_t RecordCountAt = 0;
constexpr std::size_t LoopFlagAt = 4;
constexpr std::size_t Reserved1At = 8;
constexpr std::size_t Reserved2At = 12;

// Record offsets.
constexpr std::size_t CentrePointAt = 0; // 3 singles: X, Y, Z
constexpr std::size_t CentreDistanceAt = 12;
constexpr std::size_t ScaledRadiusAt = 16;
constexpr std::size_t FrameAt = 20; // 9 singles, row by row: element (r, c) at FrameAt + 4 * (3r + c)
constexpr std::size_t OffsetAt = 56;
constexpr std::size_t IdealDistanceAt = 60;
constexpr std::size_t MinOffsetAt = 64;      // int16, tenths of a model unit
constexpr std::size_t MaxOffsetAt = 66;      // int16, tenths of a model unit
constexpr std::size_t PointFlagAt = 68;      // int16
constexpr std::size_t RecordReservedAt = 70; // int16
} // namespace TrkLayout

// The limits are stored in tenths of a model unit. A reader turns the stored integer into a single by
// multiplying with LimitReadScale; a writer stores the integer part (towards zero) of limit *
// LimitWriteScale.
constexpr float LimitReadScale = 0.1f;
constexpr float LimitWriteScale = 10.0f;

struct TrkHeader {
    int32_t RecordCount = 0; // records that follow; 0 is invalid
    int32_t LoopFlag = 0;    // 0 = open route, otherwise closed (written as 0 or 1)
    int32_t Reserved[2] = {0, 0};
};

// The frame's columns are its axes: column 0 = right R, column 1 = up U, column 2 = forward D. The ideal-line
// point is CentrePoint + Offset * R.
struct TrkRecord {
    float CentrePoint[3] = {0, 0, 0};
    float CentreDistance = 0;
    float ScaledRadius = 0;
    float Frame[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}; // [row][column]
    float Offset = 0;
    float IdealDistance = 0;
    int16_t MinOffset = 0;
    int16_t MaxOffset = 0;
    int16_t PointFlag = 0;
    int16_t Reserved = 0;
};

namespace detail {
inline uint32_t GetU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void PutU32(unsigned char* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline int32_t GetI32(const unsigned char* p) {
    return int32_t(GetU32(p));
}
inline int16_t GetI16(const unsigned char* p) {
    return int16_t(uint16_t(p[0] | p[1] << 8));
}
inline void PutI16(unsigned char* p, int16_t v) {
    p[0] = uint8_t(uint16_t(v));
    p[1] = uint8_t(uint16_t(v) >> 8);
}
inline float GetF32(const unsigned char* p) {
    uint32_t bits = GetU32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
inline void PutF32(unsigned char* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(p, bits);
}
} // namespace detail

// Reads a header from HeaderSize bytes.
inline TrkHeader DecodeHeader(const unsigned char* bytes) {
    using namespace TrkLayout;
    TrkHeader h;
    h.RecordCount = detail::GetI32(bytes + RecordCountAt);
    h.LoopFlag = detail::GetI32(bytes + LoopFlagAt);
    h.Reserved[0] = detail::GetI32(bytes + Reserved1At);
    h.Reserved[1] = detail::GetI32(bytes + Reserved2At);
    return h;
}

// Writes a header into HeaderSize bytes.
inline void EncodeHeader(const TrkHeader& h, unsigned char* bytes) {
    using namespace TrkLayout;
    detail::PutU32(bytes + RecordCountAt, uint32_t(h.RecordCount));
    detail::PutU32(bytes + LoopFlagAt, uint32_t(h.LoopFlag));
    detail::PutU32(bytes + Reserved1At, uint32_t(h.Reserved[0]));
    detail::PutU32(bytes + Reserved2At, uint32_t(h.Reserved[1]));
}

// Reads a record from RecordSize bytes; reals keep their exact bits.
inline TrkRecord DecodeRecord(const unsigned char* bytes) {
    using namespace TrkLayout;
    TrkRecord r;
    for (int i = 0; i < 3; ++i)
        r.CentrePoint[i] = detail::GetF32(bytes + CentrePointAt + 4 * i);
    r.CentreDistance = detail::GetF32(bytes + CentreDistanceAt);
    r.ScaledRadius = detail::GetF32(bytes + ScaledRadiusAt);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.Frame[row][col] = detail::GetF32(bytes + FrameAt + 4 * (3 * row + col));
    r.Offset = detail::GetF32(bytes + OffsetAt);
    r.IdealDistance = detail::GetF32(bytes + IdealDistanceAt);
    r.MinOffset = detail::GetI16(bytes + MinOffsetAt);
    r.MaxOffset = detail::GetI16(bytes + MaxOffsetAt);
    r.PointFlag = detail::GetI16(bytes + PointFlagAt);
    r.Reserved = detail::GetI16(bytes + RecordReservedAt);
    return r;
}

// Writes a record into RecordSize bytes; reals keep their exact bits.
inline void EncodeRecord(const TrkRecord& r, unsigned char* bytes) {
    using namespace TrkLayout;
    for (int i = 0; i < 3; ++i)
        detail::PutF32(bytes + CentrePointAt + 4 * i, r.CentrePoint[i]);
    detail::PutF32(bytes + CentreDistanceAt, r.CentreDistance);
    detail::PutF32(bytes + ScaledRadiusAt, r.ScaledRadius);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            detail::PutF32(bytes + FrameAt + 4 * (3 * row + col), r.Frame[row][col]);
    detail::PutF32(bytes + OffsetAt, r.Offset);
    detail::PutF32(bytes + IdealDistanceAt, r.IdealDistance);
    detail::PutI16(bytes + MinOffsetAt, r.MinOffset);
    detail::PutI16(bytes + MaxOffsetAt, r.MaxOffset);
    detail::PutI16(bytes + PointFlagAt, r.PointFlag);
    detail::PutI16(bytes + RecordReservedAt, r.Reserved);
}

} // namespace trk
