/*
 * Keeps a growing pool of parked threads behind RunOnWorkers. Run holds a mutex for the whole
 * call, creates threads until there are count - 1, publishes the work pointer and a new job number
 * to each worker it needs, runs index 0 itself, and then waits for the shared remaining counter to
 * reach zero. Each worker sleeps on its own job atomic until the number changes, takes on the
 * caller's affinity mask if it differs from its own, runs its index and decrements the counter.
 * The last worker to finish wakes Run.
 */
#include "Workers.h"

#include <sched.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvex {

namespace {

// Room for a mask of this many processors; the kernel takes and gives a smaller one as it is.
constexpr int MaskProcessors = 8192;

class Pool {
  public:
    bool Run(int count, const std::function<void(int)>& work) {
        const std::lock_guard<std::mutex> turn(turn_);
        try {
            // A thread's index is its worker's position plus one, which matches the workers_[t -
            // 1] lookup below.
            while (int(workers_.size()) < count - 1) {
                workers_.push_back(std::make_unique<Worker>());
                Worker* worker = workers_.back().get();
                worker->thread =
                    std::thread([this, worker, index = int(workers_.size())] { Serve(*worker, index); });
            }
        } catch (...) {
            // If starting a thread throws, the pushed Worker has no thread, so it is removed to
            // keep the positions aligned with the indices.
            if (!workers_.empty() && !workers_.back()->thread.joinable()) workers_.pop_back();
            return false;
        }
        // When the query fails the mask is emptied, so workers keep their own affinity. The resize
        // at the end restores the buffer for the next call.
        if (sched_getaffinity(0, mask_.size(), reinterpret_cast<cpu_set_t*>(mask_.data())) != 0)
            mask_.clear();
        work_ = &work;
        remaining_.store(count - 1, std::memory_order_relaxed);
        // Incrementing job_ on every call guarantees that the stored value differs from each
        // worker's last done value, which is what wakes the worker.
        ++job_;
        for (int t = 1; t < count; ++t) {
            Worker& worker = *workers_[std::size_t(t - 1)];
            worker.job.store(job_, std::memory_order_release);
            worker.job.notify_one();
        }
        work(0);
        for (int left; (left = remaining_.load(std::memory_order_acquire)) > 0;)
            remaining_.wait(left, std::memory_order_acquire);
        mask_.resize(CPU_ALLOC_SIZE(MaskProcessors));
        return true;
    }

  private:
    struct Worker {
        std::atomic<unsigned> job{0}; // the call to take part in next
        std::thread thread;
        std::vector<unsigned char> mask; // the affinity mask the thread runs with
    };

    void Serve(Worker& worker, int index) {
        for (unsigned done = 0;;) {
            worker.job.wait(done, std::memory_order_acquire);
            done = worker.job.load(std::memory_order_acquire);
            if (!mask_.empty() && worker.mask != mask_ &&
                sched_setaffinity(0, mask_.size(), reinterpret_cast<const cpu_set_t*>(mask_.data())) == 0)
                worker.mask = mask_;
            (*work_)(index);
            // A fetch_sub that returns 1 means this worker was the last one still running, so it
            // alone wakes Run.
            if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_all();
        }
    }

    std::mutex turn_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<unsigned char> mask_ = std::vector<unsigned char>(CPU_ALLOC_SIZE(MaskProcessors));
    const std::function<void(int)>* work_ = nullptr;
    std::atomic<int> remaining_{0};
    unsigned job_ = 0;
};

} // namespace

bool RunOnWorkers(int count, const std::function<void(int)>& work) {
    // Never destroyed: the parked threads outlive every static object and end with the process.
    static Pool* const pool = new Pool;
    return pool->Run(count, work);
}

} // namespace corvex
