#pragma once
// Shared helpers of the tests: a private temporary folder, file access, a recording reporter and log.
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"

#include <string>
#include <vector>

namespace testing_support {

// The source tree's root (for fixtures checked into the repository).
std::string SourceDir();

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// The bytes as upper-case hex pairs separated by blanks ("00 7F FF"), for comparing with expected bytes.
std::string Hex(const std::string& bytes);

struct RecordedBox {
    std::string caption;
    std::string text;
};

// Records every box instead of showing it.
class RecordingReporter : public vastrel::Reporter {
  public:
    void MajorError(int code, int number) override;
    void Message(const std::string& caption, const std::string& text) override;
    std::vector<RecordedBox> boxes;
    std::vector<int> codes;
};

// A progress log held in a vector of lines.
class VectorLog : public vastrel::ProgressLog {
  public:
    void AddLine(const std::string& line) override { lines.push_back(line); }
    std::string LastLine() const override { return lines.empty() ? std::string() : lines.back(); }
    void SetLastLine(const std::string& line) override;
    std::vector<std::string> lines;
};

} // namespace testing_support
