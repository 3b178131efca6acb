#pragma once
// File channels of the core: whole-file reads, a bounds-checked byte reader, a line reader for the CR LF text
// tables and a buffered writer. Every failure raises VclError: "Read beyond end of file" for a read past the
// data, a file error naming the file otherwise.
#include <cstdint>
#include <cstdio>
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

    uint8_t U8();
    uint16_t U16BE();
    uint32_t U32BE();
    uint16_t U16LE();
    uint32_t U32LE();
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
    void Need(std::size_t n) const;
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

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

// A buffered binary writer: bytes are written exactly as given. The file is created (or truncated) on Open.
class OutFile {
public:
    OutFile() = default;
    explicit OutFile(const std::string& path) { Open(path); }
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    void Open(const std::string& path);
    void Write(std::string_view bytes);
    // Writes the text followed by CR LF.
    void WriteLine(std::string_view text);
    void Flush();
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

} // namespace vastrel
