#pragma once
// Worker threads kept for the life of the process. Starting threads can cost milliseconds, more than the
// optimisation of a short route takes, so the threads of one call wait parked (asleep) for the next.
#include <functional>

namespace corvex {

// Runs work(t) for t = 0 .. count - 1 at the same time: t = 0 on the calling thread, the others on kept
// threads, which take on the calling thread's CPU affinity mask for the call. Returns when every call has
// returned. Calls from several threads take turns. False, without running anything, when the threads cannot
// be had.
bool RunOnWorkers(int count, const std::function<void(int)>& work);

} // namespace corvex
