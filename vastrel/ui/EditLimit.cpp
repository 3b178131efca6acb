#include "ui/EditLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace ui {

namespace {

// The longest text the program itself may put into a limited edit: any 16-bit file length.
constexpr int kLongestText = 65535;

// A validator sees the text after the change; it compares with the length it last saw accepted. A text set
// by the program is never undone by the edit, whatever the validator says.
class TypingLimit : public QValidator {
  public:
    TypingLimit(QLineEdit* edit, int maxChars)
        : QValidator(edit), max_(maxChars), accepted_(edit->text().size()) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { accepted_ = text.size(); });
    }
    State validate(QString& input, int& /*pos*/) const override {
        return input.size() <= max_ || input.size() <= accepted_ ? Acceptable : Invalid;
    }

  private:
    int max_;
    qsizetype accepted_;
};

} // namespace

void LimitTyping(QLineEdit* edit, int maxChars) {
    edit->setMaxLength(kLongestText);
    edit->setValidator(new TypingLimit(edit, maxChars));
}

} // namespace ui
