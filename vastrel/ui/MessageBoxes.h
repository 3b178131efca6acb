#pragma once
// Modal message boxes. While a MessageRecorder lives, boxes are recorded instead of shown, so tests never
// block on them.
#include <string>
#include <vector>

namespace ui {

enum class Icon { None, Error, Stop, Information, Warning };

struct ShownBox {
    std::string caption;
    std::string text;
    Icon icon = Icon::None;
};

void ShowBox(const std::string& caption, const std::string& text, Icon icon);

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    friend void ShowBox(const std::string&, const std::string&, Icon);
    std::vector<ShownBox> boxes_;
    MessageRecorder* previous_;
};

} // namespace ui
