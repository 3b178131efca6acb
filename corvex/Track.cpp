/*
 * Converts between TRK files and a Track's in-memory points. Load reads and checks a fixed-size
 * header, checks the body size against the file, allocates the points through Allocate, reads the
 * whole body in one block, then decodes each record into a TrackPoint. Save does the reverse: it
 * encodes every point into a buffer before opening the file, then writes the header and the body.
 * Each descriptor is held by a FileHandle, so every early return closes it. ReadFully and
 * WriteFully loop over short transfers and EINTR, and SizeOf guards every byte count before
 * anything is allocated.
 */
#include "Track.h"

#include <TrkFormat.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace corvex {

namespace {

// Closes the descriptor when the scope ends.
class FileHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // False when the system reports a failure on closing (a late write error).
    bool Close() {
        // Close can be called more than once: after the first call fd_ is -1, so the destructor's
        // later call does nothing and reports true.
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        // The descriptor is given up even when close fails, so the destructor never closes it a
        // second time.
        fd_ = -1;
        return ok;
    }

  private:
    int fd_;
};

// Reads up to size bytes; the number read, or -1 on an error.
ssize_t ReadFully(int fd, unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0) {
            // A signal that interrupts the read before any data arrives retries the read rather
            // than failing it.
            if (errno == EINTR) continue;
            return -1;
        }
        // End of file stops the loop early, and the caller spots a short file by comparing the
        // returned count with the size it asked for.
        if (got == 0) break;
        done += std::size_t(got);
    }
    return ssize_t(done);
}

bool WriteFully(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes no bytes counts as a failure, so the loop cannot spin forever.
        if (put == 0) return false;
        done += std::size_t(put);
    }
    return true;
}

// The integer part, towards zero, of limit * 10, as the file's 16-bit field (low 16 bits).
int16_t LimitToFile(float limit) {
    const double scaled = std::trunc(double(limit) * double(trk::LimitWriteScale));
    // Limits read from a file always fit; anything else is kept from undefined conversions.
    const int64_t whole = std::fabs(scaled) < 9.0e18 ? int64_t(scaled) : 0;
    // Keeping the low 16 bits wraps values that are out of range: a scaled value of 32768 is
    // stored as -32768.
    return int16_t(uint16_t(uint64_t(whole) & 0xFFFFu));
}

float LimitFromFile(int16_t stored) {
    return float(double(stored) * double(trk::LimitReadScale));
}

// Byte size of count items of itemSize, or false when it does not fit in memory sizes.
bool SizeOf(int32_t count, std::size_t itemSize, std::size_t& bytes) {
    // A negative count is rejected before the cast, which would otherwise turn it into a huge
    // size.
    if (count < 0) return false;
    // The PTRDIFF_MAX cap keeps the byte count representable as a signed size, which the read
    // comparisons in Load rely on.
    return !__builtin_mul_overflow(std::size_t(count), itemSize, &bytes) && bytes <= PTRDIFF_MAX;
}

} // namespace

bool Track::Allocate(int32_t n) {
    // This returns before Free, so n = 0 leaves the existing points and Closed untouched.
    if (n == 0) return false;
    // Freeing first means any failure below leaves no points, Count 0 and Closed false.
    Free();
    std::size_t bytes;
    if (!SizeOf(n, sizeof(TrackPoint), bytes)) return false;
    // With nothrow new, an out-of-memory failure gives a null pointer instead of throwing, and
    // Allocate returns false.
    PointArray.reset(new (std::nothrow) TrackPoint[std::size_t(n)]);
    if (!PointArray) return false;
    Count = n;
    return true;
}

void Track::Free() {
    PointArray.reset();
    Count = 0;
    Closed = false;
}

int Track::Load(const std::string& fileName) {
    FileHandle file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) return LoadCannotOpen;

    unsigned char headerBytes[trk::TrkLayout::HeaderSize];
    if (ReadFully(file.Get(), headerBytes, sizeof headerBytes) != ssize_t(sizeof headerBytes))
        return LoadReadError;
    const trk::TrkHeader header = trk::DecodeHeader(headerBytes);
    // A count that SizeOf later rejects, because it is negative or its bytes do not fit, is
    // reported as LoadOutOfMemory rather than as a bad header.
    if (header.Reserved[0] != 0 || header.Reserved[1] != 0 || header.RecordCount == 0) return LoadBadHeader;

    std::size_t bodySize;
    if (!SizeOf(header.RecordCount, trk::TrkLayout::RecordSize, bodySize)) return LoadOutOfMemory;
    // A body that the file cannot hold is a short read; finding that out first spares a huge allocation
    // for a file whose header promises more records than it has.
    struct stat info;
    // The check applies only to regular files whose size is known. If fstat fails, or the file is
    // a pipe or device, the check is skipped, and a short body is still caught by the read below.
    // Example: a header that promises 1000 records in a file holding 10 returns here before
    // anything is allocated.
    if (::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
        uint64_t(info.st_size) - trk::TrkLayout::HeaderSize < bodySize)
        return LoadReadError;

    // From here on the previous route is gone, so each later failure calls Free rather than leave
    // Count set over undecoded points.
    if (!Allocate(header.RecordCount)) return LoadOutOfMemory;
    // Closed is set after Allocate because Allocate's Free resets it.
    Closed = header.LoopFlag != 0;
    std::unique_ptr<unsigned char[]> body(new (std::nothrow) unsigned char[bodySize]);
    if (!body) {
        Free();
        return LoadOutOfMemory;
    }
    if (ReadFully(file.Get(), body.get(), bodySize) != ssize_t(bodySize)) {
        Free();
        return LoadReadError;
    }
    file.Close();

    TrackPoint* points = Points();
    for (int32_t i = 0; i < Count; ++i) {
        const trk::TrkRecord record =
            trk::DecodeRecord(body.get() + std::size_t(i) * trk::TrkLayout::RecordSize);
        TrackPoint& p = points[i];
        p.CentrePoint = {record.CentrePoint[0], record.CentrePoint[1], record.CentrePoint[2]};
        const Mat3 fileFrame{{record.Frame[0][0], record.Frame[0][1], record.Frame[0][2]},
                             {record.Frame[1][0], record.Frame[1][1], record.Frame[1][2]},
                             {record.Frame[2][0], record.Frame[2][1], record.Frame[2][2]}};
        // The file stores the frame as columns, so it is transposed into the rows Right, Up and
        // Forward.
        TransposeMatrix(p.Frame, fileFrame);
        p.Offset = record.Offset;
        // Spill and CentreScaledRadius are not in the file, so they start at 0.
        p.Spill = 0;
        p.CentreDistance = record.CentreDistance;
        p.IdealDistance = record.IdealDistance;
        p.CentreScaledRadius = 0;
        p.ScaledRadius = record.ScaledRadius;
        p.MinOffset = LimitFromFile(record.MinOffset);
        p.MaxOffset = LimitFromFile(record.MaxOffset);
        p.PointFlag = record.PointFlag != 0;
        Vec3 shift;
        // This uses the transposed Right row, so it must come after TransposeMatrix.
        VecAdd(p.IdealPoint, p.CentrePoint, VecScale(shift, p.Offset, p.Frame.Right));
    }

    // A closed route may repeat its first point at the end; the loop closes by itself.
    if (Closed) {
        Vec3 gap;
        // Example: a first point at (0,0,0) and a last at (0.5,0,0) give a gap of 0.5, so Count
        // drops by one while the allocation stays the same. A closed route of a single point has a
        // gap of 0 and ends with Count 0.
        if (VecLength(VecSub(gap, points[0].CentrePoint, points[Count - 1].CentrePoint)) < 1.0) --Count;
    }
    return LoadOk;
}

int Track::Save(const std::string& fileName) const {
    // An empty track returns here, before the file is opened, so an existing file is left as it
    // was.
    if (Count <= 0 || !PointArray) return SaveNothing;
    std::size_t bodySize;
    if (!SizeOf(Count, trk::TrkLayout::RecordSize, bodySize)) return SaveOutOfMemory;
    std::unique_ptr<unsigned char[]> body(new (std::nothrow) unsigned char[bodySize]);
    // The whole body is built before the file is opened, so a memory failure never truncates an
    // existing file.
    if (!body) return SaveOutOfMemory;

    const TrackPoint* points = Points();
    for (int32_t i = 0; i < Count; ++i) {
        const TrackPoint& p = points[i];
        trk::TrkRecord record;
        record.CentrePoint[0] = p.CentrePoint.x;
        record.CentrePoint[1] = p.CentrePoint.y;
        record.CentrePoint[2] = p.CentrePoint.z;
        record.CentreDistance = p.CentreDistance;
        record.ScaledRadius = p.ScaledRadius;
        Mat3 fileFrame;
        // Transposing back turns the rows into the file's columns, and the rows of fileFrame fill
        // the record's Frame rows in the order Right, Up, Forward.
        TransposeMatrix(fileFrame, p.Frame);
        const Vec3* rows[3] = {&fileFrame.Right, &fileFrame.Up, &fileFrame.Forward};
        for (int r = 0; r < 3; ++r) {
            record.Frame[r][0] = rows[r]->x;
            record.Frame[r][1] = rows[r]->y;
            record.Frame[r][2] = rows[r]->z;
        }
        record.Offset = p.Offset;
        record.IdealDistance = p.IdealDistance;
        record.MinOffset = LimitToFile(p.MinOffset);
        record.MaxOffset = LimitToFile(p.MaxOffset);
        record.PointFlag = p.PointFlag ? 1 : 0;
        record.Reserved = 0;
        trk::EncodeRecord(record, body.get() + std::size_t(i) * trk::TrkLayout::RecordSize);
    }
    trk::TrkHeader header;
    header.RecordCount = Count;
    header.LoopFlag = Closed ? 1 : 0;
    unsigned char headerBytes[trk::TrkLayout::HeaderSize];
    trk::EncodeHeader(header, headerBytes);

    // O_TRUNC replaces any existing contents, and the 0666 mode is reduced by the process umask.
    FileHandle file(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.Valid()) return SaveCannotCreate;
    const bool written = WriteFully(file.Get(), headerBytes, sizeof headerBytes) &&
                         WriteFully(file.Get(), body.get(), bodySize);
    // Close is evaluated first, so the descriptor is always released before the unlink, and a
    // write error reported only when the file closes still counts as a failure.
    if (!file.Close() || !written) {
        ::unlink(fileName.c_str());
        return SaveWriteFailed;
    }
    return SaveOk;
}

} // namespace corvex
