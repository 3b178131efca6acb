#pragma once
// A memo control used as a progress log: each added line is painted at once, so a long operation shows its
// progress while it runs.
#include "common/SK_VastrelSupport.h"

#include <vector>

class QPlainTextEdit;

namespace ui {

class MemoLog : public vastrel::ProgressLog {
public:
    explicit MemoLog(QPlainTextEdit* memo) : memo_(memo) {}
    void AddLine(const std::string& line) override;
    std::string LastLine() const override;
    void SetLastLine(const std::string& line) override;

private:
    QPlainTextEdit* memo_;
};

// The memo's lines (for tests and for callers that read the log back).
std::vector<std::string> MemoLines(QPlainTextEdit* memo);

} // namespace ui
