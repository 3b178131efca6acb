#include "common/Errors.h"
#include "route/TrkWriter.h"
#include "support/Fixtures.h"
#include "support/RouteStrips.h"

#include <TrkFormat.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vastrel;
using namespace testing_support;

namespace {

struct Walked {
    RouteModel route;
    RouteWalkTables walk;
};

// Centre points 1.. in x-z (y = 0), RoutePolyCount = centres - 1 (one more edge than quads).
Walked FromCentres(const std::vector<std::pair<double, double>>& xz) {
    Walked w;
    w.route.RoutePolyCount = static_cast<uint16_t>(xz.size() - 1);
    w.route.RouteCentre.SetLength(xz.size() + 10);
    for (std::size_t i = 0; i < xz.size(); ++i)
        w.route.RouteCentre[static_cast<long long>(i + 1)] = {xz[i].first, 0, xz[i].second};
    return w;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string Written(const Walked& w, bool loop) {
    TempDir dir;
    WriteTrk(dir.File("r.trk"), w.route, w.walk, loop);
    return ReadFile(dir.File("r.trk"));
}

trk::TrkRecord Record(const std::string& file, int k) {
    return trk::DecodeRecord(reinterpret_cast<const unsigned char*>(file.data()) +
                             trk::TrkLayout::HeaderSize +
                             trk::TrkLayout::RecordSize * static_cast<std::size_t>(k));
}

TEST(TrkWriter, WritesTheRouteByteForByte) {
    // Five quads: records for edges 1 to 3. A right turn, then a slight left one; y and distances carried.
    Walked w;
    w.route.RoutePolyCount = 5;
    w.route.RouteCentre.SetLength(16);
    const RoutePoint centres[] = {{0, 1.5, 0}, {0, 1.5, 100}, {30, 2, 190}, {20, 2.5, 290}, {0, 3, 390}};
    for (int i = 0; i < 5; ++i)
        w.route.RouteCentre[i + 1] = centres[i];
    w.walk.RouteSegments[2].Distance = 100.25;
    w.walk.RouteSegments[3].Distance = 195.5;
    w.walk.RouteWidths[1] = {35, 40};
    w.walk.RouteWidths[2] = {20, 20};
    w.walk.RouteWidths[3] = {65535, 0}; // limits keep their low 16 bits
    const std::string expected = FromHex(
        // header: 3 records, closed
        "03000000010000000000000000000000"
        // record 1: centre, distance 0, radius / 15, frame of heading 0 (no negative zero), offset 0,
        // ideal distance, limits -250 and 300, flag and reserved
        "000000000000c03f00000000"
        "00000000"
        "fbb8cf40"
        "0000803f0000000000000000000000000000803f0000000000000000000000000000803f"
        "0000000000000000"
        "06ff2c01"
        "00000000"
        // record 2
        "000000000000c03f0000c842"
        "0080c842"
        "251b7743"
        "09de7c3f00000000a7b41f3e000000000000803f00000000a7b41fbe0000000009de7c3f"
        "000000000080c842"
        "9cff6400"
        "00000000"
        // record 3: a left turn gives a negative radius
        "0000f04100000040"
        "00003e43"
        "00804343"
        "4e324fc2"
        "e9977e3f00000000fa64d63d000000000000803f00000000fa64d6bd00000000e9977e3f"
        "0000000000804343"
        "6e009cff"
        "00000000");
    EXPECT_EQ(Written(w, true), expected);
}

TEST(TrkWriter, HeaderCountsAndLoopFlag) {
    const struct {
        int polys;
        bool loop;
        const char* header;
    } cases[] = {
        {2, false, "00000000000000000000000000000000"}, // no records: Corvex refuses such a file
        {1, true, "ffffffff010000000000000000000000"},
        {3, true, "01000000010000000000000000000000"},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<double, double>> xz;
        for (int i = 0; i <= c.polys; ++i)
            xz.emplace_back(0, 10 * i);
        const std::string file = Written(FromCentres(xz), c.loop);
        EXPECT_EQ(file.substr(0, 16), FromHex(c.header)) << c.polys;
        EXPECT_EQ(file.size(), 16u + 72u * static_cast<std::size_t>(std::max(0, c.polys - 2)));
    }
}

// The sign of the radius and the frame follow the heading at each record.
TEST(TrkWriter, RadiusSignAndHeading) {
    const double d = std::numbers::pi / 180;
    auto towards = [d](double degrees, double length) {
        return std::pair<double, double>{length * std::sin(degrees * d), length * std::cos(degrees * d)};
    };
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> centres;
        int record;
        bool negative;
        double heading;
    } cases[] = {
        // Record 1 takes the sign of its own heading.
        {"first record heading -90", {{0, 0}, {-100, 0}, {-200, 0}, {-300, 0}}, 0, true, -90},
        {"first record heading 90", {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, 0, false, 90},
        // 170 to -170 degrees is a turn of +20 after wrapping.
        {"wrap from 170 to -170",
         {{0, 0}, towards(170, 100), towards(-170, 200), towards(-170, 300), towards(-170, 400)},
         1,
         false,
         -170},
        // A change of less than half a degree rounds to 0 and keeps the radius positive.
        {"change of -0.4 degrees",
         {{0, 0}, towards(10, 100), towards(9.6, 200), towards(9.6, 300), towards(9.6, 400)},
         1,
         false,
         9.6},
        {"straight along -z", {{0, 0}, {0, -100}, {0, -200}, {0, -300}}, 0, false, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Written(FromCentres(c.centres), false);
        ASSERT_GE(file.size(), 16u + 72u * static_cast<std::size_t>(c.record + 1));
        const trk::TrkRecord r = Record(file, c.record);
        EXPECT_EQ(r.ScaledRadius < 0, c.negative) << r.ScaledRadius;
        EXPECT_NEAR(r.Frame[0][2], std::sin(c.heading * d), 1e-6);
        EXPECT_NEAR(r.Frame[0][0], std::cos(c.heading * d), 1e-6);
        EXPECT_EQ(r.Frame[2][0], -r.Frame[0][2]);
        EXPECT_EQ(r.Frame[1][1], 1.0f);
    }
}

TEST(TrkWriter, RadiusOfCollinearAndCircularMidpoints) {
    // Midpoints on one slanted line: k1 = k2, the parameter is 32768.
    const trk::TrkRecord line =
        Record(Written(FromCentres({{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}}), false), 1);
    EXPECT_FLOAT_EQ(line.ScaledRadius, static_cast<float>(std::hypot(32768 - 10, -32768 - 10) / 15));
    // Centres on a circle of radius 1000, so the midpoints lie on one of radius 1000 cos 0.025: the normal
    // through M0 and the one through M2 meet at the point opposite M1, so R is that circle's diameter.
    std::vector<std::pair<double, double>> circle;
    for (int k = 0; k < 8; ++k)
        circle.emplace_back(1000 - 1000 * std::cos(k * 0.05), 1000 * std::sin(k * 0.05));
    const std::string file = Written(FromCentres(circle), false);
    for (int k = 1; k < 5; ++k)
        EXPECT_NEAR(Record(file, k).ScaledRadius * 15, 2000 * std::cos(0.025), 0.01) << k;
}

TEST(TrkWriter, FirstRecordOfAnOpenRouteHasItsOwnLimits) {
    Walked w;
    w.route = route_strips::Loaded(route_strips::Strip(4, 4, 10));
    ComputeRoute(w.route, w.walk, 0, false);
    const trk::TrkRecord first = Record(Written(w, false), 0);
    EXPECT_EQ(first.MinOffset, -100);
    EXPECT_EQ(first.MaxOffset, 100);
    EXPECT_EQ(first.CentrePoint[0], 20.0f);
}

TEST(TrkWriter, FailuresKeepWhatWasWritten) {
    TempDir dir;
    const std::string path = dir.File("r.trk");
    // C3 has the x and z of C1: record 2 has no heading.
    Walked w = FromCentres({{0, 0}, {0, 100}, {0, 0}, {0, 300}, {0, 400}});
    EXPECT_THROW(
        try { WriteTrk(path, w.route, w.walk, false); } catch (const VclError& e) {
            EXPECT_STREQ(e.what(), kRangeCheckError);
            throw;
        },
        VclError);
    // Header, record 1 and the centre and distance of record 2.
    EXPECT_EQ(ReadFile(path).size(), 16u + 72u + 16u);

    // Record 8,193 is beyond the tables.
    std::vector<std::pair<double, double>> xz;
    for (int i = 0; i < 8196; ++i)
        xz.emplace_back(0, i);
    Walked longRoute = FromCentres(xz);
    EXPECT_THROW(WriteTrk(path, longRoute.route, longRoute.walk, false), VclError);
    EXPECT_EQ(ReadFile(path).size(), 16u + 72u * 8192u + 12u);

    EXPECT_THROW(WriteTrk(dir.File("missing/r.trk"), w.route, w.walk, false), VclError);
}

} // namespace
