#pragma once
// Every event handler runs inside Guard: an error the handler does not handle itself ends the handler and
// is shown in the box captioned "V5" with the error's own message; the program goes on.
#include <functional>

class QAbstractButton;

namespace ui {

inline constexpr const char* kApplicationTitle = "V5";

void Guard(const std::function<void()>& handler);
// Connects the button's clicked signal to handler, through the guard.
void OnClick(QAbstractButton* button, std::function<void()> handler);

} // namespace ui
