#pragma once
// Routes built in code for the generator's tests and benchmarks.
#include <TrkFormat.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvex_test {

struct Route {
    bool closed = false;
    std::vector<trk::TrkRecord> records;
};

// A record at (x, y, z) with the limits given in tenths of a model unit, other fields as Vastrel leaves them.
inline trk::TrkRecord RoutePoint(float x, float y, float z, int16_t minOffset = -800,
                                 int16_t maxOffset = 800) {
    trk::TrkRecord r;
    r.CentrePoint[0] = x;
    r.CentrePoint[1] = y;
    r.CentrePoint[2] = z;
    r.Frame[0][0] = r.Frame[1][1] = r.Frame[2][2] = 1.0f;
    r.MinOffset = minOffset;
    r.MaxOffset = maxOffset;
    return r;
}

// A closed loop of n points about 10 units apart with bends both ways: a circle whose radius swings by a
// third five times around, gently rising and falling.
inline Route BendyLoop(int n, int16_t halfWidth = 800) {
    Route route;
    route.closed = true;
    const double pi = std::acos(-1.0);
    const double mean = 10.0 * n / (2 * pi);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n;
        const double r = mean * (1.0 + 0.3 * std::sin(5 * a));
        route.records.push_back(RoutePoint(float(r * std::cos(a)), float(20.0 * std::sin(3 * a)),
                                           float(r * std::sin(a)), int16_t(-halfWidth), halfWidth));
    }
    return route;
}

inline Route Opened(Route r) {
    r.closed = false;
    return r;
}

// An open straight line along +z, step units apart.
inline Route Straight(int n, float step = 10.0f) {
    Route route;
    for (int i = 0; i < n; ++i)
        route.records.push_back(RoutePoint(0, 0, step * float(i)));
    return route;
}

// The TRK file of a route.
inline std::string TrkBytes(const Route& route, int32_t loopFlag = -1) {
    std::string bytes(trk::TrkLayout::HeaderSize + trk::TrkLayout::RecordSize * route.records.size(), '\0');
    trk::TrkHeader header;
    header.RecordCount = int32_t(route.records.size());
    header.LoopFlag = loopFlag >= 0 ? loopFlag : (route.closed ? 1 : 0);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    trk::EncodeHeader(header, out);
    for (std::size_t i = 0; i < route.records.size(); ++i)
        trk::EncodeRecord(route.records[i],
                          out + trk::TrkLayout::HeaderSize + i * trk::TrkLayout::RecordSize);
    return bytes;
}

inline trk::TrkRecord RecordAt(const std::string& bytes, std::size_t i) {
    return trk::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) +
                             trk::TrkLayout::HeaderSize + i * trk::TrkLayout::RecordSize);
}

inline trk::TrkHeader HeaderOf(const std::string& bytes) {
    return trk::DecodeHeader(reinterpret_cast<const unsigned char*>(bytes.data()));
}

} // namespace corvex_test
