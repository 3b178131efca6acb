/*
 * Catches standard exceptions that escape a handler and shows each one as a stop box captioned
 * with the application title.
 */
#include "ui/Guard.h"

#include "common/Errors.h"
#include "ui/MessageBoxes.h"

#include <QAbstractButton>

#include <exception>
#include <new>

namespace ui {

void Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ShowBox(kApplicationTitle, "Out of memory", Icon::Stop);
    } catch (const std::exception& e) {
        ShowBox(kApplicationTitle, e.what(), Icon::Stop);
    }
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
    // The button is the connection's context object, so the connection goes away when the button
    // does.
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { Guard(h); });
}

} // namespace ui
