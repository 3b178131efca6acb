/*
 * Spreads work over threads so that the outcome does not depend on which thread finishes first.
 * ParallelRanges cuts an index span into contiguous ranges sized by RangeCount, runs them on new
 * threads and on the caller, joins all of them and rethrows the stored exception of the lowest
 * range. OrderedPieces lets producer threads fill caller-owned string buffers used as a ring,
 * while the calling thread consumes the pieces strictly in index order. One mutex guards the
 * ring's bookkeeping, and condition variables pass control between the two sides. When a thread
 * cannot be created, ParallelRanges runs the unstarted ranges on the caller. OrderedPieces does so
 * only if no producer started at all, and otherwise stops and raises the error.
 */
#include "common/Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace vastrel {

int ThreadCount(int requested) {
    if (requested > 0) return requested;
    // The static keeps the first answer for the life of the process.
    static const int usable = UsableProcessors();
    return usable;
}

std::size_t RangeCount(std::size_t count, int threads, std::size_t minRange) {
    // count 1000, minRange 300 and 8 threads give most = 3, so 3 ranges. A minRange of 0 is
    // treated as 1.
    const std::size_t most = std::max<std::size_t>(1, count / std::max<std::size_t>(minRange, 1));
    return std::min(most, static_cast<std::size_t>(std::max(threads, 1)));
}

void ParallelRanges(std::size_t count, int threads, std::size_t minRange,
                    const std::function<void(std::size_t, std::size_t, std::size_t)>& body) {
    if (count == 0) return;
    const std::size_t ranges = RangeCount(count, threads, minRange);
    if (ranges == 1) {
        body(0, 0, count);
        return;
    }
    // One slot per range, so threads never write the same slot. They are checked in range order
    // below.
    std::vector<std::exception_ptr> errors(ranges);
    auto run = [&](std::size_t r) {
        try {
            // Range r runs from count*r/ranges to count*(r+1)/ranges: count 10 in 3 ranges gives
            // 0-3, 3-6 and 6-10.
            body(r, count * r / ranges, count * (r + 1) / ranges);
        } catch (...) {
            errors[r] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(ranges - 1);
    try {
        for (std::size_t r = 1; r < ranges; ++r)
            workers.emplace_back(run, r);
    } catch (...) {
        // No thread to be had: the ranges not started run here.
        for (std::size_t r = workers.size() + 1; r < ranges; ++r)
            run(r);
    }
    // The caller takes range 0 only after the other threads have started.
    run(0);
    // All threads must be joined before returning or rethrowing, because run and errors live in
    // this frame.
    for (std::thread& w : workers)
        w.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

void OrderedPieces(std::size_t pieces, int threads, std::vector<std::string>& buffers,
                   const std::function<void(std::size_t, std::string&)>& produce,
                   const std::function<void(std::size_t, const std::string&)>& consume) {
    if (pieces == 0) return;
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    const std::size_t producers = std::min(pieces, static_cast<std::size_t>(std::max(threads, 1)));
    // Producer w makes pieces w, w + producers, ... into buffers i % slots: piece i waits for piece i -
    // slots, made by the same producer, to be consumed.
    const std::size_t slots = 2 * producers;
    // Buffers only grow, so their memory from earlier calls is kept.
    if (buffers.size() < slots) buffers.resize(slots);
    std::vector<std::size_t> held(slots, kNone); // the piece each buffer holds, ready to be consumed
    std::size_t consumed = 0;                    // pieces 0 .. consumed - 1 are taken
    std::size_t failedAt = kNone;
    std::exception_ptr failure;
    std::mutex mutex;
    // Each side wakes only the one that waits for it: the consumer, or the producer of a freed buffer.
    std::condition_variable pieceReady;
    // bufferFree[w] is waited on only by producer w.
    std::vector<std::condition_variable> bufferFree(producers);

    auto wakeAll = [&] {
        pieceReady.notify_one();
        for (std::condition_variable& cv : bufferFree)
            cv.notify_one();
    };
    // Only the lowest failing piece is kept, so a lower failure found later replaces an
    // earlier-found one.
    auto fail = [&](std::size_t piece) {
        std::lock_guard lock(mutex);
        if (piece < failedAt) {
            failedAt = piece;
            failure = std::current_exception();
        }
        wakeAll();
    };
    auto producer = [&](std::size_t first) {
        for (std::size_t i = first; i < pieces; i += producers) {
            {
                std::unique_lock lock(mutex);
                // Waits until piece i - slots, which used the same buffer, has been consumed, or
                // stops once a piece at or before i has failed.
                bufferFree[first].wait(lock, [&] { return consumed + slots > i || failedAt <= i; });
                if (failedAt <= i) return;
            }
            // Slots w and w + producers are used only by producer w, so filling the buffer outside
            // the lock is fine. The consumer reads it only after held says so.
            std::string& buffer = buffers[i % slots];
            buffer.clear();
            bool failed = false;
            try {
                produce(i, buffer);
            } catch (...) {
                fail(i);
                failed = true;
            }
            std::lock_guard lock(mutex);
            // The piece is published even after a failure, so the consumer takes whatever produce
            // appended.
            held[i % slots] = i;
            pieceReady.notify_one();
            if (failed) return;
        }
    };

    std::vector<std::thread> workers;
    workers.reserve(producers);
    try {
        for (std::size_t w = 0; w < producers; ++w)
            workers.emplace_back(producer, w);
    } catch (...) {
        // Here each piece is consumed before the next is produced, so one buffer is enough.
        if (workers.empty()) { // no thread at all: produce and consume in turn here
            for (std::size_t i = 0; i < pieces; ++i) {
                buffers[0].clear();
                try {
                    produce(i, buffers[0]);
                } catch (...) {
                    consume(i, buffers[0]);
                    throw;
                }
                consume(i, buffers[0]);
            }
            return;
        }
        // Too few threads: the started ones stop, nothing is consumed.
        {
            std::lock_guard lock(mutex);
            // failedAt 0 makes every started producer return before its next piece.
            failedAt = 0;
            failure = std::current_exception();
            wakeAll();
        }
        for (std::thread& w : workers)
            w.join();
        std::rethrow_exception(failure);
    }
    for (std::size_t i = 0; i < pieces; ++i) {
        {
            std::unique_lock lock(mutex);
            // When failedAt equals i, it still waits for the failed piece's partial output.
            pieceReady.wait(lock, [&] { return held[i % slots] == i || failedAt < i; });
            if (held[i % slots] != i) break;
        }
        try {
            consume(i, buffers[i % slots]);
        } catch (...) {
            fail(i);
            break;
        }
        std::lock_guard lock(mutex);
        if (failedAt == i) break; // the piece that failed, as far as it got
        consumed = i + 1;
        // Piece i's producer is i % producers, and it also makes piece i + slots, which reuses
        // this buffer.
        bufferFree[i % producers].notify_one();
    }
    for (std::thread& w : workers)
        w.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace vastrel
