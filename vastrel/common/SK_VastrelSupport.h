#pragma once
// The coded error texts, the progress-line markers and the fixed texts shared by the program's operations.
#include <array>
#include <string>

namespace vastrel {

// Text of a coded input error (codes 1, 2, 3, 4, 5, 10, 20). number is the code's argument; codes that do
// not use it ignore it. An unknown code gives an empty text.
std::string MajorErrorText(int code, int number);
inline constexpr const char* kMajorErrorCaption = "Major Error";

// The progress line a long operation has just written, finished with dot pairs and " done" / " fail".
// An empty line and a line ending in "l" (for instance one already marked " fail") come back unchanged.
std::string MarkLineDone(const std::string& line);
std::string MarkLineFail(const std::string& line);

// A multi-line progress log (the load log and the save log). Core operations write to it through this
// interface; the window implements it with its memo controls.
class ProgressLog {
public:
    virtual ~ProgressLog() = default;
    virtual void AddLine(const std::string& line) = 0;
    // The last line, empty when the log is empty.
    virtual std::string LastLine() const = 0;
    virtual void SetLastLine(const std::string& line) = 0;
};

void LogDone(ProgressLog& log);
void LogFail(ProgressLog& log);

// Captions of the sixteen QAD header fields, 1-based (index 0 is empty).
extern const std::array<std::string, 17> StatLabels;
// Captions of the eight batch steps, 1-based (index 0 is empty).
extern const std::array<std::string, 9> BatchStepNames;
// LF CR, between the lines of the About box.
extern const std::string LineBreak;

// Comment headers of the text tables: lines joined by CR LF, no line end after the last.
extern const std::string SurfHeader;
extern const std::string TassHeader;
extern const std::string MatHeader;
extern const std::string ObjTypeHeader;
extern const std::string ObjLocHeader;
extern const std::string BatchHeader;

} // namespace vastrel
