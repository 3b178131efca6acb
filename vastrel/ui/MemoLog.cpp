/*
 * Writes log lines into a plain-text memo, where each document block is one line, and repaints
 * after each change. LastLine and SetLastLine read and replace the last block.
 */
#include "ui/MemoLog.h"

#include "ui/Text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {

void MemoLog::AddLine(const std::string& line) {
    memo_->appendPlainText(ToQ(line));
    // repaint paints synchronously, unlike update, so the line shows even while the caller keeps
    // the event loop busy.
    memo_->repaint();
}

std::string MemoLog::LastLine() const {
    if (memo_->document()->isEmpty()) return std::string();
    return FromQ(memo_->document()->lastBlock().text());
}

void MemoLog::SetLastLine(const std::string& line) {
    if (memo_->document()->isEmpty()) {
        // An empty document given an empty line stays as it is; any other line becomes its only
        // line.
        if (!line.empty()) memo_->setPlainText(ToQ(line));
        return;
    }
    QTextCursor cursor(memo_->document()->lastBlock());
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(ToQ(line));
    memo_->repaint();
}

std::vector<std::string> MemoLines(QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    // An empty document still has one empty block, so returning early gives no lines rather than
    // one empty line.
    if (memo->document()->isEmpty()) return lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines.push_back(FromQ(b.text()));
    return lines;
}

} // namespace ui
