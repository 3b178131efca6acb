#pragma once
// Work spread over the processors the process may run on. Every helper gives the same result on any thread
// count: the work is cut into ranges that do not depend on the thread count where the outcome depends on
// them, each range is done in ascending order by one thread, and of several failures the one of the lowest
// range is raised, which is the failure a single thread would have met first.
#include "Processors.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vastrel {

using host::UsableProcessors;

// The thread count a computation uses: requested when above 0, else UsableProcessors().
int ThreadCount(int requested);

// The number of ranges ParallelRanges cuts count items into: at most threads, each of minRange items at
// least (one range when count is below 2 * minRange).
std::size_t RangeCount(std::size_t count, int threads, std::size_t minRange);

// Calls body(range, begin, end) for the RangeCount consecutive ranges covering 0 .. count - 1, each on its
// own thread (the calling thread takes the first). An exception of body is raised after every range has
// finished or failed: that of the lowest range.
void ParallelRanges(std::size_t count, int threads, std::size_t minRange,
                    const std::function<void(std::size_t range, std::size_t begin, std::size_t end)>& body);

// Produces pieces 0 .. pieces - 1 on up to threads threads and consumes them in order on the calling thread
// while later pieces are produced: produce(i, buffer) appends piece i to an empty buffer, consume(i, buffer)
// takes it. The buffers are the caller's, kept from call to call so that their memory is reused. At the first
// failure in piece order the piece is consumed as far as produce had appended it (nothing when consume itself
// failed), no later piece is consumed, and the failure is raised once the threads have stopped.
void OrderedPieces(std::size_t pieces, int threads, std::vector<std::string>& buffers,
                   const std::function<void(std::size_t, std::string&)>& produce,
                   const std::function<void(std::size_t, const std::string&)>& consume);

} // namespace vastrel
