/*
 * Implements the shared test helpers: a self-removing temporary folder, whole-file binary read and
 * write, a reporter and a progress log that record into vectors, and a hex dump for comparing
 * bytes.
 */
#include "support/Fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

std::string SourceDir() {
    return VASTREL_SOURCE_DIR;
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in the buffer in place, so the string names the created
    // folder afterwards; a failure throws.
    std::string pattern = (std::filesystem::temp_directory_path() / "vastrel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void RecordingReporter::MajorError(int code, int number) {
    codes.push_back(code);
    // A major error is kept twice: its bare code, and the box the user would see, with the
    // standard caption and text built from the code and number.
    boxes.push_back({vastrel::kMajorErrorCaption, vastrel::MajorErrorText(code, number)});
}

void RecordingReporter::Message(const std::string& caption, const std::string& text) {
    boxes.push_back({caption, text});
}

void VectorLog::SetLastLine(const std::string& line) {
    // With no lines there is nothing to replace, so the call does nothing.
    if (!lines.empty()) lines.back() = line;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // A blank goes before every pair but the first; byte 0x7F becomes "7F" from its high and
        // low nibble.
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace testing_support
