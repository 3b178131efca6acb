/*
 * Returns a 32-bit millisecond tick from the steady clock, or from the function installed by
 * SetTickSource when one is set.
 */
#include "common/Clock.h"

#include <chrono>

namespace vastrel {

namespace {
// A function-local static, so the source exists before any call that uses it.
std::function<uint32_t()>& TickSource() {
    static std::function<uint32_t()> source;
    return source;
}
} // namespace

uint32_t GetTickCount() {
    if (TickSource()) return TickSource()();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Only the low 32 bits of the millisecond count are kept, so the tick wraps about every 49.7
    // days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(std::function<uint32_t()> source) { TickSource() = std::move(source); }

} // namespace vastrel
