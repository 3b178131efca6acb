/*
 * Implements the core's file channels: whole-file reading, the bounds-checked ByteReader,
 * TextReader's line splitting and the OutFile writer. OutFile gathers small writes in a 1 MiB
 * buffer taken from a shared pool. It sends them with write calls that continue after partial
 * writes and interrupts, and hands the buffer back to the pool when it is closed or destroyed.
 * Every failure goes through ThrowFileError or the read-beyond-end error.
 */
#include "common/FileIO.h"

#include "common/Errors.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vastrel {

std::string ReadFileBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) ThrowFileError("open", path, errno);
    std::string out;
    // Read straight into a string of the file's size; a file that grows meanwhile is read to its end.
    struct stat st {};
    // When the size is unknown (fstat fails, the file is not regular, or its size is 0), out stays
    // empty, the first fread reads nothing and the loop below reads everything.
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.resize(static_cast<std::size_t>(st.st_size));
    out.resize(std::fread(out.data(), 1, out.size(), f));
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    // errno is taken before fclose, which may change it.
    const int err = errno;
    std::fclose(f);
    if (failed) ThrowFileError("read", path, err);
    return out;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string ByteReader::Bytes(std::size_t n) { return std::string(View(n)); }

std::string_view ByteReader::View(std::size_t n) {
    // Need throws before the view is formed, so the position never moves past the end.
    Need(n);
    std::string_view v(data_ + pos_, n);
    pos_ += n;
    return v;
}

void ByteReader::Skip(std::size_t n) {
    Need(n);
    pos_ += n;
}

bool ByteReader::SkipIffPad(long long chunkSize) {
    // An even chunk size has no pad, so nothing is skipped whatever byte follows.
    if (chunkSize % 2 == 0 || AtEnd() || data_[pos_] != '\0') return false;
    ++pos_;
    return true;
}

void ByteReader::Seek(std::size_t pos) {
    // A pos equal to the size is allowed and places the reader at the end.
    if (pos > size_) ThrowReadBeyondEof();
    pos_ = pos;
}

double SingleBEAt(std::string_view bytes, std::size_t pos) {
    // Each call uses a fresh reader, so pos is counted from the start of bytes.
    ByteReader in(bytes);
    in.Seek(pos);
    return in.SingleBE();
}

int32_t IntBEAt(std::string_view bytes, std::size_t pos) {
    ByteReader in(bytes);
    in.Seek(pos);
    return in.IntBE();
}

std::string TextReader::ReadLine() {
    if (Eof()) return std::string();
    const std::size_t start = pos_;
    const std::size_t end = text_.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        pos_ = text_.size();
        return text_.substr(start);
    }
    pos_ = end + 1;
    // A CR followed by LF counts as one line end. "a\r\nb" reads as "a" then "b", while "a\r\rb"
    // gives "a", an empty line and "b".
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return text_.substr(start, end - start);
}

OutFile::~OutFile() {
    if (fd_ >= 0) {
        try {
            // Errors are caught here because a destructor may run while another exception is
            // already leaving.
            Flush();
        } catch (const VclError&) {
            // Already leaving by an error: the file stays as far as it got.
        }
        ::close(fd_);
    }
    // The buffer goes back to the pool even after a failed Close; Release does nothing when there
    // is no buffer.
    Release();
}

void OutFile::Open(const std::string& path) {
    // If Close throws here, the writer keeps its old path and stays closed.
    if (fd_ >= 0) Close();
    path_ = path;
    used_ = 0;
    // O_TRUNC empties an existing file; the mode is further limited by the process umask.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowFileError("create", path, errno);
}

namespace {

// Buffers of writers that have finished, kept for the next ones: fresh memory is costly to touch first.
std::mutex poolMutex;
std::vector<std::unique_ptr<char[]>> bufferPool;
constexpr std::size_t kPooledBuffers = 4;

} // namespace

void OutFile::Allocate() {
    {
        std::lock_guard lock(poolMutex);
        // Only the pool access is locked; a fresh allocation below runs outside the lock.
        if (!bufferPool.empty()) {
            buffer_ = std::move(bufferPool.back());
            bufferPool.pop_back();
            return;
        }
    }
    // make_unique_for_overwrite leaves the memory uninitialised, since Room hands it out only to
    // be filled.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

void OutFile::Release() {
    if (!buffer_) return;
    std::lock_guard lock(poolMutex);
    // At most kPooledBuffers are kept; a buffer beyond that is freed by the reset below.
    if (bufferPool.size() < kPooledBuffers) bufferPool.push_back(std::move(buffer_));
    buffer_.reset();
}

void OutFile::WriteOut(const char* data, std::size_t n, const char* action) {
    while (n > 0) {
        const ssize_t done = ::write(fd_, data, n);
        if (done < 0) {
            // A write interrupted by a signal is retried, and a partial write continues with the
            // rest of the bytes.
            if (errno == EINTR) continue;
            ThrowFileError(action, path_, errno);
        }
        data += done;
        n -= static_cast<std::size_t>(done);
    }
}

void OutFile::Write(std::string_view bytes) {
    if (fd_ < 0) ThrowFileError("write", path_, EBADF);
    // A piece that would fill the buffer on its own is written directly, after the buffer is
    // flushed so the bytes keep their order.
    if (bytes.size() >= kBufferSize) {
        Flush();
        WriteOut(bytes.data(), bytes.size(), "write");
        return;
    }
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
}

void OutFile::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void OutFile::Flush() {
    if (fd_ < 0) ThrowFileError("write", path_, EBADF);
    const std::size_t n = used_;
    // used_ is cleared before writing, so after a failed write the destructor does not send the
    // same bytes again.
    used_ = 0;
    WriteOut(buffer_.get(), n, "write");
}

void OutFile::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    const std::size_t n = used_;
    used_ = 0;
    try {
        // The final write reports as a close error. On failure the descriptor is still closed and
        // marked closed, so the destructor neither closes it twice nor fails to return the buffer.
        WriteOut(buffer_.get(), n, "close");
    } catch (...) {
        fd_ = -1;
        ::close(fd);
        throw;
    }
    fd_ = -1;
    // The buffer is released before close, so a close error still leaves it in the pool.
    Release();
    if (::close(fd) != 0) ThrowFileError("close", path_, errno);
}

} // namespace vastrel
