#include "common/FileIO.h"

#include "common/Errors.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vastrel {

std::string ReadFileBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) ThrowFileError("open", path, errno);
    std::string out;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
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

void ByteReader::Need(std::size_t n) const {
    if (n > size_ - pos_) ThrowReadBeyondEof();
}

uint8_t ByteReader::U8() {
    Need(1);
    return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t ByteReader::U16BE() {
    Need(2);
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 2;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t ByteReader::U32BE() {
    Need(4);
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t ByteReader::U16LE() {
    Need(2);
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::U32LE() {
    Need(4);
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 4;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::string ByteReader::Bytes(std::size_t n) { return std::string(View(n)); }

std::string_view ByteReader::View(std::size_t n) {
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
    if (chunkSize % 2 == 0 || AtEnd() || data_[pos_] != '\0') return false;
    ++pos_;
    return true;
}

void ByteReader::Seek(std::size_t pos) {
    if (pos > size_) ThrowReadBeyondEof();
    pos_ = pos;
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
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return text_.substr(start, end - start);
}

OutFile::~OutFile() {
    if (file_) std::fclose(file_);
}

void OutFile::Open(const std::string& path) {
    if (file_) Close();
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) ThrowFileError("create", path, errno);
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

void OutFile::Write(std::string_view bytes) {
    if (!file_) ThrowFileError("write", path_, EBADF);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ThrowFileError("write", path_, errno);
}

void OutFile::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void OutFile::Flush() {
    if (file_ && std::fflush(file_) != 0) ThrowFileError("write", path_, errno);
}

void OutFile::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) ThrowFileError("close", path_, errno);
}

} // namespace vastrel
