// The optimiser as it runs in the program: the rules of OptimiseIdealLinePlain over arrays of single fields
// (one array per coordinate) that the compiler turns into vector code, split over worker threads that live
// for the whole optimisation (and wait parked for the next one). Every sweep reads only values of the sweep
// before it, so neither the vector width nor the number of threads changes a single bit of the result.
//
// Each thread owns a range of points and works on a window of them plus a margin of neighbours on either
// side. A round copies the margin in, runs several passes on the window alone (recomputing the margin, which
// goes stale from its outer edge inwards, two points a pass) and hands the points near its edges out. A
// thread waits only for the threads whose points lie in its margin, never for all of them; the test that
// ends the optimisation after a block is the only thing all threads share, and it is worked out while the
// threads already run the next block (kept aside until the answer is known).
//
// Threads that meet this often pay only while each has a processor of its own. When the processors are
// shared with other work, a thread that waits for a neighbour the system has set aside waits for a whole
// time slice. So when the blocks of a tenth of a second show that the threads together got the time of less
// than half their number of processors (or of less than one and a half), they stop and half as many threads
// (a single one below one and a half) go on from the end of the last block, and are judged the same way; the
// values are the same either way.
#include "IdealLine.h"

#include "IdealLineRules.h"
#include "Processors.h"
#include "Radius.h"
#include "Workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVEX_PAUSE() _mm_pause()
#else
#define CORVEX_PAUSE() ((void)0)
#endif

// Wider vectors where the processor has them; the same values either way. The clones are chosen by the
// processor's features, not by its model name, so that every processor with those features gets them.
// Not under ThreadSanitizer: the function that picks the clone runs while the program is being loaded,
// before the sanitizer's runtime is set up, and crashes there once it is instrumented.
#if defined(__SANITIZE_THREAD__)
#define CORVEX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CORVEX_THREAD_SANITIZER 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(CORVEX_THREAD_SANITIZER)
#define CORVEX_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define CORVEX_VECTOR_CLONES
#endif

namespace corvex {

namespace {

// Fewer points than this per thread cost more in meeting the neighbours than they save.
constexpr int MinPointsPerThread = 100;

// Processor time the calling thread has had, in seconds.
double ThreadSeconds() {
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A count that one thread raises and others wait for. A waiter spins for about as long as going to sleep and
// being woken again would cost (the neighbour it waits for is usually about to get there), then sleeps until
// the count is raised, so that waiting threads leave the processors to the threads still working.
class alignas(64) Progress {
  public:
    static constexpr unsigned Stopped = ~0u; // the owner has finished early; nothing more will come
    static constexpr double SpinSeconds = 30e-6;

    unsigned Load() const { return value_.load(std::memory_order_acquire); }

    void Raise(unsigned value) {
        value_.store(value, std::memory_order_seq_cst);
        if (sleepers_.load(std::memory_order_seq_cst) > 0) value_.notify_all();
    }

    // The count once it has reached target; adds the seconds spent spinning to spun.
    unsigned WaitFor(unsigned target, double& spun) {
        unsigned value = value_.load(std::memory_order_acquire);
        if (value >= target) return value;
        const double start = WallSeconds();
        for (double now = start;; now = WallSeconds()) {
            for (int spins = 0; value < target && spins < 32; ++spins) {
                CORVEX_PAUSE();
                value = value_.load(std::memory_order_acquire);
            }
            if (value >= target || now - start > SpinSeconds) {
                spun += now - start;
                break;
            }
        }
        if (value >= target) return value;
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        while ((value = value_.load(std::memory_order_seq_cst)) < target)
            value_.wait(value, std::memory_order_acquire);
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
        return value;
    }

  private:
    std::atomic<unsigned> value_{0};
    std::atomic<int> sleepers_{0};
};

// The sweeps over plain arrays, each over the slots lo .. hi - 1 of a window. Every value is computed for
// every slot and the rules' choices are made by selection afterwards, so the loops have no branches and
// vectorise. A product or sum of two singles is exact in double precision, so rounding it to a single equals
// the single-precision operation; those steps run in single precision, twice as many to a vector.

// Bend push, spill smoothing, clamping and the new ideal points; slot i - 1 and i + 1 are its neighbours.
CORVEX_VECTOR_CLONES void
SettleKernel(int lo, int hi, const double* __restrict weight, const float* __restrict oldSpill,
             const float* __restrict minOffset, const float* __restrict maxOffset, const float* __restrict cx,
             const float* __restrict cy, const float* __restrict cz, const float* __restrict rx,
             const float* __restrict ry, const float* __restrict rz, float* __restrict offset,
             float* __restrict newSpill, float* __restrict ix, float* __restrict iy, float* __restrict iz) {
    for (int i = lo; i < hi; ++i) {
        const double t = weight[i - 1] + 4.0 * weight[i] + weight[i + 1];
        const float proposed = rules::ProposeOffset(offset[i], t);
        const float smoothed = rules::SmoothSpill(oldSpill[i - 1], oldSpill[i], oldSpill[i + 1]);
        float o = offset[i], s;
        rules::SettleOffset(proposed, smoothed, minOffset[i], maxOffset[i], o, s);
        offset[i] = o;
        newSpill[i] = s;
        ix[i] = rules::ShiftAlong(cx[i], o, rx[i]);
        iy[i] = rules::ShiftAlong(cy[i], o, ry[i]);
        iz[i] = rules::ShiftAlong(cz[i], o, rz[i]);
    }
}

// Segment j runs from slot j to slot j + 1: s[j] = the difference, u[j] = s[j] normalised.
CORVEX_VECTOR_CLONES void SegmentKernel(int lo, int hi, const float* __restrict ix,
                                        const float* __restrict iy, const float* __restrict iz,
                                        float* __restrict sx, float* __restrict sy, float* __restrict sz,
                                        float* __restrict ux, float* __restrict uy, float* __restrict uz) {
    for (int j = lo; j < hi; ++j) {
        const float dx = ix[j + 1] - ix[j];
        const float dy = iy[j + 1] - iy[j];
        const float dz = iz[j + 1] - iz[j];
        sx[j] = dx;
        sy[j] = dy;
        sz[j] = dz;
        const double s = double(dx) * dx + double(dy) * dy + double(dz) * dz;
        const float r = float(1.0 / std::sqrt(s));
        const bool has = s > NoDirection;
        const float nx = dx * r, ny = dy * r, nz = dz * r;
        ux[j] = has ? nx : 0.0f;
        uy[j] = has ? ny : 0.0f;
        uz[j] = has ? nz : 0.0f;
    }
}

// The ideal line's radius at slot i, which lies between segment i - 1 (into it) and segment i (out of it),
// and the bend weight of that radius for the next pass.
CORVEX_VECTOR_CLONES void RadiusKernel(int lo, int hi, const float* __restrict sx, const float* __restrict sy,
                                       const float* __restrict sz, const float* __restrict ux,
                                       const float* __restrict uy, const float* __restrict uz,
                                       float* __restrict radius, double* __restrict weight) {
    for (int i = lo; i < hi; ++i) {
        // Direction of the line at the point: the sum of the unit segments out of it and into it.
        const float dx = ux[i] + ux[i - 1];
        const float dy = uy[i] + uy[i - 1];
        const float dz = uz[i] + uz[i - 1];
        // Right = normalised (dz, 0, -dx); Forward = normalised d.
        const double sr = double(dz) * dz + double(dx) * dx;
        const float rr = float(1.0 / std::sqrt(sr));
        const bool hasRight = sr > NoDirection;
        const float rightXs = dz * rr, rightZs = -dx * rr;
        const float rightX = hasRight ? rightXs : 0.0f;
        const float rightZ = hasRight ? rightZs : 0.0f;
        const double sf = double(dx) * dx + double(dy) * dy + double(dz) * dz;
        const float fr = float(1.0 / std::sqrt(sf));
        const bool hasForward = sf > NoDirection;
        const float fwdXs = dx * fr, fwdYs = dy * fr, fwdZs = dz * fr;
        const float fwdX = hasForward ? fwdXs : 0.0f;
        const float fwdY = hasForward ? fwdYs : 0.0f;
        const float fwdZ = hasForward ? fwdZs : 0.0f;
        // The neighbours in that frame: the next point along segment i, the previous one back along
        // segment i - 1. Right's y is 0; its product stays in so that an infinite coordinate gives what it
        // gives in the plain rules.
        const float ax = sx[i], ay = sy[i], az = sz[i];
        const float nx = float(double(rightX) * ax + 0.0 * ay + double(rightZ) * az);
        const float nz = float(double(fwdX) * ax + double(fwdY) * ay + double(fwdZ) * az);
        const float bx = -sx[i - 1], by = -sy[i - 1], bz = -sz[i - 1];
        const float px = float(double(rightX) * bx + 0.0 * by + double(rightZ) * bz);
        const float pz = float(double(fwdX) * bx + double(fwdY) * by + double(fwdZ) * bz);
        const double prevTerm = RadiusTerm(px, pz);
        const double nextTerm = RadiusTerm(nx, nz);
        const double sum = (OffAxis(px) ? prevTerm : 0.0) + (OffAxis(nx) ? nextTerm : 0.0);
        const float k = rules::ScaleRadius(sum);
        radius[i] = k;
        weight[i] = rules::BendWeight(k, 10.0);
    }
}

// What the threads hand each other between rounds, one entry per point (0-based), in two generations: a
// round reads one and writes the other. Only points near the edges of the threads' ranges are used.
struct Exchange {
    explicit Exchange(int n)
        : offset{std::vector<float>(std::size_t(n)), std::vector<float>(std::size_t(n))},
          spill{std::vector<float>(std::size_t(n)), std::vector<float>(std::size_t(n))},
          weight{std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n))} {}

    std::vector<float> offset[2];
    std::vector<float> spill[2];
    std::vector<double> weight[2]; // bend weight of the ideal line's radius for A = 10
};

// One thread's points lo .. hi - 1 with a margin of neighbours on either side, one array per field.
//
// A margin slot is either brought in from the exchange at the start of a round, or follows another slot of
// the window after every sweep: slots beyond the ends of an open route stand for the end point itself (its
// own outer neighbour), and a window over a whole closed route wraps its one-slot margins round. A margin of
// the first kind goes stale by two slots a pass, so it is twice as wide as the passes of a round; the slots
// computed shrink with it, pass by pass. The own points stay exact in the window from round to round.
class Window {
  public:
    // passes per round; whole: the window covers the whole route alone (one thread).
    Window(int n, bool closed, int lo, int hi, int passes, bool whole)
        : passes_(passes), margin_(whole ? 1 : 2 * passes), lo_(lo), hi_(hi), size_(hi - lo + 2 * margin_) {
        const std::size_t size = std::size_t(size_);
        source_.resize(size);
        for (int slot = 0; slot < size_; ++slot) {
            const int c = lo - margin_ + slot;
            source_[std::size_t(slot)] = closed ? ((c % n) + n) % n : std::clamp(c, 0, n - 1);
        }
        if (closed && whole) {
            follow_ = {{0, size_ - 2}, {size_ - 1, 1}};
            followLeft_ = followRight_ = 1;
        } else if (!closed) {
            const int first = std::max(0, margin_ - lo); // slot of point 0
            const int last = std::min(size_ - 1, n - 1 - lo + margin_);
            for (int slot = 0; slot < first; ++slot)
                follow_.push_back({slot, first});
            for (int slot = last + 1; slot < size_; ++slot)
                follow_.push_back({slot, last});
            followLeft_ = first;
            followRight_ = size_ - 1 - last;
        }
        for (int slot = 0; slot < size_; ++slot) {
            const bool own = slot >= margin_ && slot < margin_ + (hi - lo);
            const bool follows = slot < followLeft_ || slot >= size_ - followRight_;
            if (!own && !follows) imports_.push_back(slot);
        }
        for (auto* v : {&cx_,        &cy_,     &cz_,       &rx_,       &ry_, &rz_, &minOffset_,
                        &maxOffset_, &offset_, &spill_[0], &spill_[1], &ix_, &iy_, &iz_,
                        &radius_,    &sx_,     &sy_,       &sz_,       &ux_, &uy_, &uz_})
            v->resize(size);
        weight_.resize(size);
        for (auto* v : {&blockStart_, &keptOffset_, &keptSpill_, &keptRadius_})
            v->resize(std::size_t(hi - lo));
    }

    int Passes() const { return passes_; }
    int Lo() const { return lo_; }
    int Hi() const { return hi_; }
    // Points this window brings in from other windows.
    std::vector<int> ImportedPoints() const {
        std::vector<int> points;
        for (int slot : imports_)
            points.push_back(source_[std::size_t(slot)]);
        return points;
    }
    // The own points that some window brings in; marked[c] tells for every point.
    void SetExports(const std::vector<bool>& marked) {
        for (int c = lo_; c < hi_; ++c)
            if (marked[std::size_t(c)]) exports_.push_back(c - lo_ + margin_);
    }

    // Everything from the points as the optimisation starts.
    void Load(const TrackPoint* points) {
        for (int slot = 0; slot < size_; ++slot) {
            const std::size_t w = std::size_t(slot);
            const TrackPoint& p = points[source_[w]];
            cx_[w] = p.CentrePoint.x;
            cy_[w] = p.CentrePoint.y;
            cz_[w] = p.CentrePoint.z;
            rx_[w] = p.Frame.Right.x;
            ry_[w] = p.Frame.Right.y;
            rz_[w] = p.Frame.Right.z;
            minOffset_[w] = p.MinOffset;
            maxOffset_[w] = p.MaxOffset;
            offset_[w] = p.Offset;
            spill_[0][w] = p.Spill;
            weight_[w] = rules::BendWeight(p.ScaledRadius, 10.0);
        }
    }

    void CopyIn(const Exchange& x, int generation) {
        const float* offset = x.offset[generation].data();
        const float* spill = x.spill[generation].data();
        const double* weight = x.weight[generation].data();
        for (int slot : imports_) {
            const std::size_t w = std::size_t(slot);
            const int c = source_[w];
            offset_[w] = offset[c];
            spill_[0][w] = spill[c];
            weight_[w] = weight[c];
        }
    }

    void CopyOut(Exchange& x, int generation) const {
        float* offset = x.offset[generation].data();
        float* spill = x.spill[generation].data();
        double* weight = x.weight[generation].data();
        for (int slot : exports_) {
            const std::size_t w = std::size_t(slot);
            const int c = source_[w];
            offset[c] = offset_[w];
            spill[c] = spill_[0][w];
            weight[c] = weight_[w];
        }
    }

    void StartBlock() { std::copy_n(offset_.begin() + margin_, hi_ - lo_, blockStart_.begin()); }

    // The largest movement of the own points since the block started.
    float Movement() const {
        float moved = 0.0f;
        for (int i = 0; i < hi_ - lo_; ++i) {
            const float m = rules::Movement(offset_[std::size_t(margin_ + i)], blockStart_[std::size_t(i)]);
            if (m > moved) moved = m;
        }
        return moved;
    }

    // Sets the own points' results aside (at the end of a block whose verdict is not known yet).
    void Keep() {
        std::copy_n(offset_.begin() + margin_, hi_ - lo_, keptOffset_.begin());
        std::copy_n(spill_[0].begin() + margin_, hi_ - lo_, keptSpill_.begin());
        std::copy_n(radius_.begin() + margin_, hi_ - lo_, keptRadius_.begin());
    }

    // The results set aside into the own points.
    void Store(TrackPoint* points) const {
        for (int c = lo_; c < hi_; ++c) {
            const std::size_t i = std::size_t(c - lo_);
            TrackPoint& p = points[c];
            p.Offset = keptOffset_[i];
            p.Spill = keptSpill_[i];
            p.ScaledRadius = keptRadius_[i];
            const Vec3& right = p.Frame.Right;
            p.IdealPoint = {rules::ShiftAlong(p.CentrePoint.x, p.Offset, right.x),
                            rules::ShiftAlong(p.CentrePoint.y, p.Offset, right.y),
                            rules::ShiftAlong(p.CentrePoint.z, p.Offset, right.z)};
        }
    }

    void RunPasses() {
        for (int pass = 0; pass < passes_; ++pass) {
            // Slots still exact after this pass; a margin that follows the window never goes stale.
            const int stale = 2 * pass;
            const int left = followLeft_ > 0 ? followLeft_ : stale + 1;
            const int right = followRight_ > 0 ? size_ - followRight_ : size_ - stale - 1;
            const int segmentRight = followRight_ > 0 ? right : right - 1;
            const int radiusLeft = followLeft_ > 0 ? left : left + 1;
            // The spill of this pass goes to spill_[1] while spill_[0] still holds the last pass's.
            SettleKernel(left, right, weight_.data(), spill_[0].data(), minOffset_.data(), maxOffset_.data(),
                         cx_.data(), cy_.data(), cz_.data(), rx_.data(), ry_.data(), rz_.data(),
                         offset_.data(), spill_[1].data(), ix_.data(), iy_.data(), iz_.data());
            spill_[0].swap(spill_[1]);
            for (auto* v : {&spill_[0], &ix_, &iy_, &iz_})
                Follow(v->data());
            SegmentKernel(radiusLeft - 1, segmentRight, ix_.data(), iy_.data(), iz_.data(), sx_.data(),
                          sy_.data(), sz_.data(), ux_.data(), uy_.data(), uz_.data());
            RadiusKernel(radiusLeft, segmentRight, sx_.data(), sy_.data(), sz_.data(), ux_.data(), uy_.data(),
                         uz_.data(), radius_.data(), weight_.data());
            Follow(weight_.data());
        }
    }

  private:
    template <class T> void Follow(T* v) const {
        for (const auto& [slot, from] : follow_)
            v[slot] = v[from];
    }

    struct Follower {
        int slot, from;
    };

    const int passes_, margin_, lo_, hi_, size_;
    std::vector<int> source_;              // point of each slot
    std::vector<Follower> follow_;         // margin slots that copy another slot after every sweep
    int followLeft_ = 0, followRight_ = 0; // how many of them at either end
    std::vector<int> imports_;             // margin slots brought in from the exchange
    std::vector<int> exports_;             // own slots handed out to the exchange
    std::vector<float> cx_, cy_, cz_, rx_, ry_, rz_, minOffset_, maxOffset_;
    std::vector<float> offset_, spill_[2], ix_, iy_, iz_, radius_;
    std::vector<double> weight_;
    std::vector<float> sx_, sy_, sz_, ux_, uy_, uz_; // segment from each slot to the next, and normalised
    std::vector<float> blockStart_, keptOffset_, keptSpill_, keptRadius_;
};

// Passes per round (a divisor of the passes of a block) for threads with this many points each. A round of
// p passes recomputes on average 2p margin slots a pass, so at most points / 16 passes keep that within an
// eighth of the work; more passes make the meetings rarer, up to one in 16 passes.
int PassesPerRound(int points) {
    int passes = 1;
    while (passes < 16 && passes * 16 <= points)
        passes *= 2;
    return passes;
}

// What each thread tells the others, on a cache line of its own. The per-block entries are indexed by block
// parity: a thread writes those of block b + 2 only once every thread has read those of block b.
struct alignas(64) ThreadState {
    Progress rounds;              // rounds run
    Progress blocks;              // blocks run and their verdict given
    std::atomic<bool> settled[2]; // no own point moved as far as the limit
    std::atomic<double> busy[2];  // processor time the thread had for work during the block, in seconds
    std::atomic<double> took[2];  // time the block took the thread, in seconds
    std::vector<int> waitFor;     // threads whose points this thread brings in, and those bringing its in
};

class Optimiser {
  public:
    Optimiser(TrackPoint* points, int n, bool closed, int threads, int maxBlocks)
        : points_(points), maxBlocks_(maxBlocks), exchange_(threads > 1 ? n : 0),
          states_(std::size_t(threads)) {
        const int passes = threads > 1 ? PassesPerRound(n / threads) : PassesPerBlock;
        std::vector<int> owner(std::size_t(n), 0);
        for (int t = 0; t < threads; ++t) {
            const int lo = int(int64_t(n) * t / threads);
            const int hi = int(int64_t(n) * (t + 1) / threads);
            windows_.emplace_back(n, closed, lo, hi, passes, threads == 1);
            std::fill(owner.begin() + lo, owner.begin() + hi, t);
        }
        std::vector<bool> exported(std::size_t(n), false);
        for (int t = 0; t < threads; ++t) {
            for (int c : windows_[std::size_t(t)].ImportedPoints()) {
                exported[std::size_t(c)] = true;
                const int u = owner[std::size_t(c)];
                if (u == t) continue;
                states_[std::size_t(t)].waitFor.push_back(u);
                states_[std::size_t(u)].waitFor.push_back(t);
            }
        }
        for (auto& state : states_) {
            std::sort(state.waitFor.begin(), state.waitFor.end());
            state.waitFor.erase(std::unique(state.waitFor.begin(), state.waitFor.end()), state.waitFor.end());
        }
        for (Window& window : windows_)
            window.SetExports(exported);
    }

    int Blocks() const { return blocks_.load(std::memory_order_relaxed); }
    // The threads stopped after Blocks() for this many threads to go on; 0: they did not.
    int GoOnWith() const { return goOnWith_.load(std::memory_order_relaxed); }

    // The whole optimisation for the points of one thread; every thread runs it at the same time.
    void Work(int thread) {
        Window& window = windows_[std::size_t(thread)];
        ThreadState& self = states_[std::size_t(thread)];
        window.Load(points_);
        const int rounds = PassesPerBlock / window.Passes();
        unsigned round = 0;
        int pending = 0; // a block whose verdict is not known yet; its results are kept aside
        // Processor time for work: the thread's time less the time it spun waiting.
        double busy = ThreadSeconds(), wall = WallSeconds(), spun = 0;
        double busySum = 0, tookSum = 0; // since the threads' share of the processors was last judged
        for (int block = 1;; ++block) {
            window.StartBlock();
            for (int r = 0; r < rounds; ++r, ++round) {
                if (pending > 0) {
                    const Verdict verdict = VerdictOf(pending);
                    if (verdict == Stop || verdict == Fewer) return Finish(window, self, pending);
                    if (verdict != Unknown) pending = 0;
                    if (verdict == Judged) busySum = tookSum = 0;
                }
                if (round > 0) {
                    for (int u : self.waitFor)
                        if (states_[std::size_t(u)].rounds.WaitFor(round, spun) == Progress::Stopped)
                            return Finish(window, self, pending); // the threads end after `pending`
                    window.CopyIn(exchange_, int(round % 2));
                }
                window.RunPasses();
                window.CopyOut(exchange_, int((round + 1) % 2));
                self.rounds.Raise(round + 1);
            }
            const bool settled = window.Movement() < rules::SettleLimit;
            if (pending > 0) {
                const Verdict verdict = VerdictOf(pending, &spun);
                if (verdict == Stop || verdict == Fewer) return Finish(window, self, pending);
                if (verdict == Judged) busySum = tookSum = 0;
                pending = 0;
            }
            window.Keep();
            const double busyNow = ThreadSeconds(), wallNow = WallSeconds();
            self.settled[block % 2].store(settled, std::memory_order_relaxed);
            if (block > 1) { // in the first block the threads also wait for each other's start
                busySum += std::max(0.0, busyNow - busy - spun);
                tookSum += wallNow - wall;
            }
            self.busy[block % 2].store(busySum, std::memory_order_relaxed);
            self.took[block % 2].store(tookSum, std::memory_order_relaxed);
            busy = busyNow;
            wall = wallNow;
            spun = 0;
            self.blocks.Raise(unsigned(block));
            if (block >= maxBlocks_) return Finish(window, self, block);
            const Verdict verdict = VerdictOf(block);
            if (verdict == Stop || verdict == Fewer) return Finish(window, self, block);
            if (verdict == Judged) busySum = tookSum = 0;
            pending = verdict == Unknown ? block : 0;
        }
    }

  private:
    // Judged: goes on on all threads, and the time they got since it was last judged starts anew.
    enum Verdict { Unknown, Continue, Judged, Stop, Fewer };

    // Time over which the threads' share of the processors is judged: long enough that a moment in which
    // other work takes the processors does not count for much.
    static constexpr double JudgeSeconds = 0.1;

    // Whether the optimisation ends after this block (no point of any thread moved as far as the limit), or
    // goes on, on all threads or on fewer (fewer: how many). Every thread works it out from the same values.
    // Unknown until every thread has given its part; with spun, waits until then (adding the time spun to
    // it).
    Verdict VerdictOf(int block, double* spun = nullptr, int* fewer = nullptr) {
        bool stop = true;
        double busy = 0, took = 0;
        for (ThreadState& state : states_) {
            const unsigned given = spun ? state.blocks.WaitFor(unsigned(block), *spun) : state.blocks.Load();
            if (given < unsigned(block)) return Unknown;
            stop = stop && state.settled[block % 2].load(std::memory_order_relaxed);
            busy += state.busy[block % 2].load(std::memory_order_relaxed);
            took = std::max(took, state.took[block % 2].load(std::memory_order_relaxed));
        }
        if (stop) return Stop;
        if (states_.size() == 1 || !(took >= JudgeSeconds)) return Continue;
        const double got = busy / took; // processors' time the threads got
        if (got >= std::max(1.5, 0.5 * double(states_.size()))) return Judged;
        // Threads that wait for each other get less than the processors would give fewer threads: halve them.
        if (fewer) *fewer = got < 1.5 ? 1 : int(states_.size()) / 2;
        return Fewer;
    }

    // Ends the thread's work with the results of this block. Every thread has loaded its window by then (it
    // has given its part of the block's verdict, or run the block's last round), so the points are free.
    void Finish(Window& window, ThreadState& self, int block) {
        if (block < maxBlocks_) {
            int fewer = 0;
            if (VerdictOf(block, nullptr, &fewer) == Fewer) goOnWith_.store(fewer, std::memory_order_relaxed);
            self.rounds.Raise(Progress::Stopped);
        } else {
            double spun = 0;
            for (ThreadState& state : states_)
                state.rounds.WaitFor(1, spun);
        }
        window.Store(points_);
        blocks_.store(block, std::memory_order_relaxed);
    }

    TrackPoint* const points_;
    const int maxBlocks_;
    Exchange exchange_;
    std::vector<ThreadState> states_;
    std::vector<Window> windows_;
    std::atomic<int> blocks_{0};
    std::atomic<int> goOnWith_{0};
};

} // namespace

int OptimiserThreads(int n) {
    return std::max(1, std::min(host::UsableProcessors(), n / MinPointsPerThread));
}

int OptimiseIdealLine(TrackPoint* points, int n, bool closed, int threads, int maxBlocks) {
    if (n <= 0) return 1;
    threads = threads > 0 ? std::min(threads, n) : OptimiserThreads(n);
    std::unique_ptr<Optimiser> optimiser;
    try {
        optimiser = std::make_unique<Optimiser>(points, n, closed, threads, maxBlocks);
    } catch (const std::bad_alloc&) {
        // Without working memory the ideal line stays on the centre line.
        return 0;
    }

    if (threads > 1 && !RunOnWorkers(threads, [&optimiser](int t) { optimiser->Work(t); })) {
        // Without the threads this one does the work alone.
        threads = 1;
        try {
            optimiser = std::make_unique<Optimiser>(points, n, closed, 1, maxBlocks);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    if (threads == 1) optimiser->Work(0);
    const int blocks = optimiser->Blocks();
    const int fewer = optimiser->GoOnWith();
    if (fewer == 0) return blocks;
    optimiser.reset();
    return blocks + OptimiseIdealLine(points, n, closed, fewer, maxBlocks - blocks);
}

} // namespace corvex
