#include "route/TrkWriter.h"

#include "common/Errors.h"
#include "common/FileIO.h"
#include "common/PelkoUtils.h"

#include <TrkFormat.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace vastrel {

namespace {

using trk::TrkLayout::CentreDistanceAt;
using trk::TrkLayout::CentrePointAt;
using trk::TrkLayout::HeaderSize;
using trk::TrkLayout::RecordSize;
using trk::TrkLayout::ScaledRadiusAt;

constexpr double kPi = std::numbers::pi;
// Slopes of a segment parallel to the x axis, of one parallel to the z axis, and the parameter used for
// parallel normals.
constexpr double kFlatSlope = 10000;
constexpr double kZeroSlope = 0.00001;
constexpr double kParallelT = 32768;
constexpr double kRadiusScale = 15;
constexpr int kLimitInset = 100; // 10 model units, in tenths
constexpr int kLimitScale = 10;

struct XZ {
    double x = 0, z = 0;
};

// The single that SingleToBytes writes for `value`, so the shared layout stores exactly those bytes.
float Single(double value) {
    const std::string bytes = SingleToBytes(value);
    const uint32_t bits = ByteReader(bytes).U32LE();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

XZ Mid(const RoutePoint& a, const RoutePoint& b) {
    return {(a.X + b.X) / 2, (a.Z + b.Z) / 2};
}

double Slope(const XZ& from, const XZ& to) {
    const double dz = to.z - from.z;
    return dz == 0 ? kFlatSlope : (to.x - from.x) / dz;
}

// The radius through the midpoints m0, m1, m2: the normal to m0->m1 through m0 meets the normal to m1->m2
// through m2 in the centre; the radius is the centre's distance to m1.
double Radius(const XZ& m0, const XZ& m1, const XZ& m2) {
    const double k1 = Slope(m0, m1);
    double k2 = Slope(m1, m2);
    if (k2 == 0) k2 = kZeroSlope;
    const double a = (m2.x - m0.x) + (m2.z - m0.z) * (1 / k2);
    const double t = k1 - k2 == 0 ? kParallelT : a / (1 - (1 / k2) * k1);
    const double ex = t + m0.x - m1.x;
    const double ez = -k1 * t + m0.z - m1.z;
    return std::sqrt(ex * ex + ez * ez);
}

// Heading in degrees, (-180, 180], of the direction (dx, dz): 0 along +z, positive towards +x.
double HeadingDegrees(double dx, double dz) {
    const double length = std::sqrt(dx * dx + dz * dz);
    dx = dx / length;
    dz = dz / length;
    double h = std::acos(dz) * 180 / kPi;
    if (std::asin(dx) < 0) h = -h;
    return h;
}

class TrkOut {
  public:
    explicit TrkOut(const std::string& path) : out_(path) {}
    void Write(const unsigned char* bytes, std::size_t from, std::size_t to) {
        out_.Write(std::string_view(reinterpret_cast<const char*>(bytes) + from, to - from));
    }
    void Close() { out_.Close(); }

  private:
    OutFile out_;
};

} // namespace

void WriteTrk(const std::string& path, const RouteModel& route, const RouteWalkTables& walk, bool loop) {
    const auto& C = route.RouteCentre;
    TrkOut out(path);

    trk::TrkHeader header;
    header.RecordCount = route.RoutePolyCount - 2;
    header.LoopFlag = loop ? 1 : 0;
    unsigned char headerBytes[HeaderSize];
    trk::EncodeHeader(header, headerBytes);
    out.Write(headerBytes, 0, HeaderSize);

    FixedTable<double, 1, kMaxRouteEdges> heading; // degrees while a record is computed, radians after
    unsigned char bytes[RecordSize];
    for (int i = 1; i <= route.RoutePolyCount - 2; ++i) {
        // Each part goes out before the next is computed: a failure leaves the record's earlier parts.
        trk::TrkRecord r;
        const RoutePoint& centre = C[i];
        r.CentrePoint[0] = Single(centre.X);
        r.CentrePoint[1] = Single(centre.Y);
        r.CentrePoint[2] = Single(centre.Z);
        trk::EncodeRecord(r, bytes);
        out.Write(bytes, CentrePointAt, CentreDistanceAt);
        const double distance = walk.RouteSegments[i].Distance;
        r.CentreDistance = Single(distance);
        trk::EncodeRecord(r, bytes);
        out.Write(bytes, CentreDistanceAt, ScaledRadiusAt);

        const XZ m2 = Mid(C[i + 1], C[i + 2]);
        const XZ m1 = Mid(C[i], C[i + 1]);
        const XZ m0 = i > 1 ? Mid(C[i - 1], C[i]) : m1;
        double radius = Radius(m0, m1, m2);

        const RoutePoint& behind = i > 1 ? C[i - 1] : C[i];
        const double h = HeadingDegrees(C[i + 1].X - behind.X, C[i + 1].Z - behind.Z);
        heading[i] = h;
        // The radius takes the sign of the heading change (of the heading itself at the first record).
        int turn = RoundInt(i == 1 ? h : h - heading[i - 1] * 180 / kPi);
        if (turn < -180) turn += 360;
        if (turn > 180) turn -= 360;
        if (turn < 0) radius = -radius;
        r.ScaledRadius = Single(radius / kRadiusScale);

        heading[i] = h * kPi / 180;
        const double rad = heading[i];
        const float c = Single(std::cos(rad)), s = Single(std::sin(rad)), minusS = Single(-std::sin(rad));
        r.Frame[0][0] = c;
        r.Frame[0][2] = s;
        r.Frame[1][1] = Single(1);
        r.Frame[2][0] = minusS;
        r.Frame[2][2] = c;
        r.Offset = Single(0);
        r.IdealDistance = Single(distance);
        const TRouteWidth& w = walk.RouteWidths[i];
        // The limits keep their low 16 bits, as the file's 2-byte fields do.
        r.MinOffset = static_cast<int16_t>(kLimitInset - kLimitScale * w.HalfWidthA);
        r.MaxOffset = static_cast<int16_t>(kLimitScale * w.HalfWidthB - kLimitInset);
        trk::EncodeRecord(r, bytes);
        out.Write(bytes, ScaledRadiusAt, RecordSize);
    }
    out.Close();
}

} // namespace vastrel
