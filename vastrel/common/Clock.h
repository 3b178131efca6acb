#pragma once
// The system tick count: milliseconds since an arbitrary start, unsigned 32-bit, wrapping. Tests replace the
// source to drive timings.
#include <cstdint>
#include <functional>

namespace vastrel {

uint32_t GetTickCount();
// An empty function restores the system clock.
void SetTickSource(std::function<uint32_t()> source);

} // namespace vastrel
