#pragma once
// File channels of the core: whole-file reads, a bounds-checked byte reader, a line reader for the CR LF text
// tables and a buffered writer. Every failure raises VclError: "Read beyond end of file" for a read past the
// data, a file error naming the file otherwise.
#include "common/Errors.h"
#include "common/PelkoUtils.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel {

// The whole file as bytes.
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// Deletes a file; false when it could not be deleted (a missing file included).
bool DeleteFile(const std::string& path);

// Reads little- and big-endian values from a byte buffer it does not own.
class ByteReader {
public:
    ByteReader(const char* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}
    explicit ByteReader(const std::string& bytes) : ByteReader(bytes.data(), bytes.size()) {}
    ByteReader(std::string&&) = delete; // the reader does not own its buffer

    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return size_; }
    std::size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }

    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint16_t U16BE() {
        Need(2);
        const uint16_t v = static_cast<uint16_t>((Byte(0) << 8) | Byte(1));
        pos_ += 2;
        return v;
    }
    uint32_t U32BE() {
        Need(4);
        const uint32_t v = (uint32_t(Byte(0)) << 24) | (uint32_t(Byte(1)) << 16) | (uint32_t(Byte(2)) << 8) | Byte(3);
        pos_ += 4;
        return v;
    }
    uint16_t U16LE() {
        Need(2);
        const uint16_t v = static_cast<uint16_t>(Byte(0) | (Byte(1) << 8));
        pos_ += 2;
        return v;
    }
    uint32_t U32LE() {
        Need(4);
        const uint32_t v =
            uint32_t(Byte(0)) | (uint32_t(Byte(1)) << 8) | (uint32_t(Byte(2)) << 16) | (uint32_t(Byte(3)) << 24);
        pos_ += 4;
        return v;
    }
    // A big-endian IEEE single as a Double, by the rules of BytesToSingle.
    double SingleBE() { return SingleBitsToDouble(U32BE()); }
    // A big-endian 32-bit Integer; 2^31 and above raise "Integer overflow".
    int32_t IntBE() {
        const uint32_t v = U32BE();
        if (v >= 0x80000000u) ThrowIntOverflow();
        return static_cast<int32_t>(v);
    }
    // n bytes as a byte string.
    std::string Bytes(std::size_t n);
    // A view of the next n bytes, valid while the buffer lives.
    std::string_view View(std::size_t n);
    void Skip(std::size_t n);
    void Seek(std::size_t pos);
    // After an IFF chunk of chunkSize bytes: when the size is odd and the next byte is the NUL pad byte,
    // skips it and returns true. A chunk ID never starts with NUL, so files written without the pad read too.
    bool SkipIffPad(long long chunkSize);

private:
    void Need(std::size_t n) const {
        if (n > size_ - pos_) ThrowReadBeyondEof();
    }
    unsigned Byte(std::size_t i) const { return static_cast<unsigned char>(data_[pos_ + i]); }
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The big-endian single and Integer at byte pos of bytes, as ByteReader reads them.
double SingleBEAt(std::string_view bytes, std::size_t pos);
int32_t IntBEAt(std::string_view bytes, std::size_t pos);

// Reads a text file line by line as the text tables need it: a line ends at CR LF, LF or CR; the line end
// is not part of the line. Reading at the end of the file gives an empty line, as a text file does.
class TextReader {
public:
    explicit TextReader(std::string bytes) : text_(std::move(bytes)) {}
    static TextReader FromFile(const std::string& path) { return TextReader(ReadFileBytes(path)); }

    bool Eof() const { return pos_ >= text_.size(); }
    std::string ReadLine();

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// A buffered binary writer: bytes are written exactly as given, in system writes of 1 MiB (a larger piece
// goes out at once). The file is created (or truncated) on Open. Closing, or the writer's end, writes what
// is buffered: a writer left by an error leaves the file as far as its bytes got.
class OutFile {
public:
    static constexpr std::size_t kBufferSize = 1 << 20;

    OutFile() = default;
    explicit OutFile(const std::string& path) { Open(path); }
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    void Open(const std::string& path);
    void Write(std::string_view bytes);
    // Writes the text followed by CR LF.
    void WriteLine(std::string_view text);
    // Little-endian numbers: the low 16 or 32 bits of an Integer, and an IEEE single by SingleToBytes.
    void U16(int32_t value) {
        char* at = Room(2);
        at[0] = static_cast<char>(value & 0xFF);
        at[1] = static_cast<char>((value >> 8) & 0xFF);
    }
    void U32(int32_t value) {
        char* at = Room(4);
        const uint32_t u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void Single(double value) { PutSingle(Room(4), value); }
    void Flush();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

private:
    // n bytes at the end of the buffer (n at most kBufferSize), for the caller to fill.
    char* Room(std::size_t n) {
        if (fd_ < 0) ThrowFileError("write", path_, EBADF);
        if (used_ + n > kBufferSize) Flush();
        if (!buffer_) Allocate();
        char* at = buffer_.get() + used_;
        used_ += n;
        return at;
    }
    void Allocate();
    void Release();
    void WriteOut(const char* data, std::size_t n, const char* action);

    int fd_ = -1;
    std::string path_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace vastrel
