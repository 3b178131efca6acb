#pragma once
// How core operations tell the user about coded input errors and show plain message boxes. The window
// implements it with real message boxes; tests record the calls.
#include <string>

namespace vastrel {

class Reporter {
public:
    virtual ~Reporter() = default;
    // The "Major Error" box with the text of code (see MajorErrorText); returns when the user closed it.
    virtual void MajorError(int code, int number) = 0;
    // A plain box with caption and text.
    virtual void Message(const std::string& caption, const std::string& text) = 0;
};

} // namespace vastrel
