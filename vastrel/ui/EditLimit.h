#pragma once
// A limit on what the user may type into an edit, not on what the program puts there: a text set by the
// program (for example a value read from a file) keeps its full length. Typing, pasting or dropping that
// would make the text longer than the limit and longer than it already is is refused.
class QLineEdit;

namespace ui {

void LimitTyping(QLineEdit* edit, int maxChars);

} // namespace ui
