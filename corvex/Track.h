#pragma once
// The working route of one run: the points read from a TRK file, worked on in place and written back.
#include "VecMath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace corvex {

// One route point while the generator works. Reals are singles; offsets, limits and distances in model units.
struct TrackPoint {
    Vec3 CentrePoint;             // the route point on the centre line
    Vec3 IdealPoint;              // CentrePoint + Offset * Right once computed
    Mat3 Frame;                   // rows Right, Up, Forward (the file stores them as columns)
    float Offset = 0;             // lateral offset of the ideal line along Right
    float Spill = 0;              // correction a point held at a limit hands on to its neighbours
    float CentreDistance = 0;     // along the centre line from point 0
    float IdealDistance = 0;      // along the ideal line from point 0
    float CentreScaledRadius = 0; // 0.1 x signed radius of the centre line
    float ScaledRadius = 0; // 0.1 x signed radius: centre line after preparation, ideal line after optimising
    float MinOffset = 0;    // lower lateral limit (file value x 0.1)
    float MaxOffset = 0;    // upper lateral limit
    bool PointFlag = false; // carried unchanged
};

enum LoadResult { LoadOk = 0, LoadOutOfMemory = 1, LoadCannotOpen = 2, LoadReadError = 3, LoadBadHeader = 4 };
enum SaveResult {
    SaveOk = 0,
    SaveOutOfMemory = 1,
    SaveCannotCreate = 2,
    SaveWriteFailed = 3,
    SaveNothing = 4
};

class Track {
  public:
    Track() = default;
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Replaces the points by n new ones; false for n = 0 (the points stay) or when n points cannot be had
    // (a negative n included; then no points).
    bool Allocate(int32_t n);
    // Releases the points: Count 0, open.
    void Free();
    // Reads a TRK file (LoadResult). A closed route whose last point lies closer than 1.0 to its first
    // loses that last point.
    int Load(const std::string& fileName);
    // Writes the TRK file, replacing an existing one (SaveResult). A failed write deletes the file.
    int Save(const std::string& fileName) const;

    int32_t Count = 0;
    bool Closed = false;
    TrackPoint* Points() { return PointArray.get(); }
    const TrackPoint* Points() const { return PointArray.get(); }

  private:
    std::unique_ptr<TrackPoint[]> PointArray;
};

} // namespace corvex
