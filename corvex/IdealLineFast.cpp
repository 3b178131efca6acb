// The optimiser as it runs in the program: the rules of OptimiseIdealLinePlain over arrays of single fields
// (one array per coordinate) that the compiler turns into vector code, split over worker threads that live
// for the whole optimisation. Every sweep reads only values of the sweep before it, so neither the vector
// width nor the number of threads changes a single bit of the result. The threads meet only every few
// passes: each works on its own points plus enough neighbours to go that many passes alone.
#include "IdealLine.h"

#include "IdealLineRules.h"
#include "Radius.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVEX_PAUSE() _mm_pause()
#else
#define CORVEX_PAUSE() ((void)0)
#endif

// Wider vectors where the processor has them; the same values either way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CORVEX_VECTOR_CLONES __attribute__((target_clones("arch=skylake-avx512", "avx2", "default")))
#else
#define CORVEX_VECTOR_CLONES
#endif

namespace corvex {

namespace {

// Fewer points than this per thread cost more in waiting than they save.
constexpr int MinPointsPerThread = 256;

// All threads meet here after every round. Waiting spins briefly (a round takes microseconds), then sleeps
// so that on a busy machine the waiting threads leave the processors to the ones still working.
class Barrier {
  public:
    explicit Barrier(int parties) : parties_(parties) {}

    void Wait() {
        if (parties_ == 1) return;
        const unsigned generation = generation_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) == parties_ - 1) {
            arrived_.store(0, std::memory_order_relaxed);
            generation_.fetch_add(1, std::memory_order_release);
            generation_.notify_all();
            return;
        }
        for (int spins = 0; spins < 2000; ++spins) {
            if (generation_.load(std::memory_order_acquire) != generation) return;
            CORVEX_PAUSE();
        }
        while (generation_.load(std::memory_order_acquire) == generation)
            generation_.wait(generation);
    }

  private:
    const int parties_;
    std::atomic<int> arrived_{0};
    std::atomic<unsigned> generation_{0};
};

// The three sweeps over plain arrays. Every value is computed for every point and the rules' choices are
// made by selection afterwards, so the loops have no branches and vectorise. A product or sum of two singles
// is exact in double precision, so rounding it to a single equals the single-precision operation; those
// steps run in single precision, twice as many to a vector.

// Points lo .. hi - 1 (array indices; index - 1 and index + 1 are their neighbours).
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

// count segments: s[j] = point j + 1 - point j, u[j] = s[j] normalised.
CORVEX_VECTOR_CLONES void SegmentKernel(int count, const float* __restrict ix, const float* __restrict iy,
                                        const float* __restrict iz, float* __restrict sx,
                                        float* __restrict sy, float* __restrict sz, float* __restrict ux,
                                        float* __restrict uy, float* __restrict uz) {
    for (int j = 0; j < count; ++j) {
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

// count points; point j lies between segment j (into it) and segment j + 1 (out of it).
CORVEX_VECTOR_CLONES void RadiusKernel(int count, const float* __restrict sx, const float* __restrict sy,
                                       const float* __restrict sz, const float* __restrict ux,
                                       const float* __restrict uy, const float* __restrict uz,
                                       float* __restrict radius, double* __restrict weight) {
    for (int j = 0; j < count; ++j) {
        // Direction of the line at the point: the sum of the unit segments out of it and into it.
        const float dx = ux[j + 1] + ux[j];
        const float dy = uy[j + 1] + uy[j];
        const float dz = uz[j + 1] + uz[j];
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
        // The neighbours in that frame: the next point along segment j + 1, the previous one back along
        // segment j. Right's y is 0; its product stays in so that an infinite coordinate gives what it gives
        // in the plain rules.
        const float ax = sx[j + 1], ay = sy[j + 1], az = sz[j + 1];
        const float nx = float(double(rightX) * ax + 0.0 * ay + double(rightZ) * az);
        const float nz = float(double(fwdX) * ax + double(fwdY) * ay + double(fwdZ) * az);
        const float bx = -sx[j], by = -sy[j], bz = -sz[j];
        const float px = float(double(rightX) * bx + 0.0 * by + double(rightZ) * bz);
        const float pz = float(double(fwdX) * bx + double(fwdY) * by + double(fwdZ) * bz);
        const double prevTerm = RadiusTerm(px, pz);
        const double nextTerm = RadiusTerm(nx, nz);
        const double sum = (OffAxis(px) ? prevTerm : 0.0) + (OffAxis(nx) ? nextTerm : 0.0);
        const float k = rules::ScaleRadius(sum);
        radius[j] = k;
        weight[j] = rules::BendWeight(k, 10.0);
    }
}

// What the threads hand each other between rounds, one entry per point (0-based), in two generations: a
// round reads one and writes the other, so a slow reader never sees a value of the round after.
struct Exchange {
    Exchange(int n, int threads)
        : offset{std::vector<float>(std::size_t(n)), std::vector<float>(std::size_t(n))},
          spill{std::vector<float>(std::size_t(n)), std::vector<float>(std::size_t(n))},
          weight{std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n))},
          radius(std::size_t(n)), moved(std::size_t(threads)) {}

    std::vector<float> offset[2];
    std::vector<float> spill[2];
    std::vector<double> weight[2]; // bend weight of the ideal line's radius for A = 10
    std::vector<float> radius;     // ScaledRadius, written by each point's owner
    std::vector<float> moved;      // per thread: the largest movement of its points in the last block
    int generation = 0;            // the one holding the final values
    int blocks = 0;
};

// One thread's points lo .. hi - 1 with `halo` neighbours on either side, one array per field. A round copies
// the window in, runs `passes` passes on it alone and hands its own points back. Each pass spoils two more
// values at either edge of the window, so a halo of twice the passes keeps the own points exact. Slots beyond
// the ends of an open route stand for the end point itself (its own outer neighbour); a closed route wraps.
class Window {
  public:
    Window(int n, bool closed, int lo, int hi, int passes)
        : passes_(passes), halo_(2 * passes), lo_(lo), hi_(hi), size_(hi - lo + 2 * halo_) {
        const std::size_t size = std::size_t(size_);
        source_.resize(size);
        for (int slot = 0; slot < size_; ++slot) {
            const int c = lo - halo_ + slot;
            source_[std::size_t(slot)] = closed ? ((c % n) + n) % n : std::clamp(c, 0, n - 1);
        }
        firstReal_ = closed ? 0 : std::max(0, halo_ - lo);
        lastReal_ = closed ? size_ - 1 : std::min(size_ - 1, n - 1 - lo + halo_);
        for (auto* v : {&cx_,        &cy_,     &cz_,       &rx_,       &ry_, &rz_, &minOffset_,
                        &maxOffset_, &offset_, &spill_[0], &spill_[1], &ix_, &iy_, &iz_,
                        &radius_,    &sx_,     &sy_,       &sz_,       &ux_, &uy_, &uz_})
            v->resize(size);
        weight_.resize(size);
        blockStart_.resize(std::size_t(hi - lo));
    }

    void LoadConstants(const TrackPoint* points) {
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
        }
    }

    int Passes() const { return passes_; }

    void CopyIn(const Exchange& x, int generation, bool blockStart) {
        const float* offset = x.offset[generation].data();
        const float* spill = x.spill[generation].data();
        const double* weight = x.weight[generation].data();
        for (int slot = 0; slot < size_; ++slot) {
            const std::size_t w = std::size_t(slot);
            const int c = source_[w];
            offset_[w] = offset[c];
            spill_[0][w] = spill[c];
            weight_[w] = weight[c];
        }
        if (blockStart) std::copy_n(offset_.begin() + halo_, hi_ - lo_, blockStart_.begin());
    }

    void CopyOut(Exchange& x, int generation) const {
        const std::size_t own = std::size_t(halo_);
        const std::size_t count = std::size_t(hi_ - lo_);
        std::copy_n(offset_.begin() + long(own), count, x.offset[generation].begin() + lo_);
        std::copy_n(spill_[0].begin() + long(own), count, x.spill[generation].begin() + lo_);
        std::copy_n(weight_.begin() + long(own), count, x.weight[generation].begin() + lo_);
        std::copy_n(radius_.begin() + long(own), count, x.radius.begin() + lo_);
    }

    // The largest movement of the own points since the block started.
    float Movement() const {
        float moved = 0.0f;
        for (int i = 0; i < hi_ - lo_; ++i) {
            const float m = rules::Movement(offset_[std::size_t(halo_ + i)], blockStart_[std::size_t(i)]);
            if (m > moved) moved = m;
        }
        return moved;
    }

    void RunPasses() {
        for (int pass = 0; pass < passes_; ++pass) {
            // Bend push, spill smoothing, clamping and the new ideal points; the spill of this pass goes to
            // spill_[1] while spill_[0] still holds the last pass's.
            SettleKernel(1, size_ - 1, weight_.data(), spill_[0].data(), minOffset_.data(), maxOffset_.data(),
                         cx_.data(), cy_.data(), cz_.data(), rx_.data(), ry_.data(), rz_.data(),
                         offset_.data(), spill_[1].data(), ix_.data(), iy_.data(), iz_.data());
            spill_[0].swap(spill_[1]);
            for (auto* v : {&spill_[0], &ix_, &iy_, &iz_})
                FillBeyondEnds(v->data());
            // The ideal line's radius at every point, and its bend weight for the next pass.
            SegmentKernel(size_ - 1, ix_.data(), iy_.data(), iz_.data(), sx_.data(), sy_.data(), sz_.data(),
                          ux_.data(), uy_.data(), uz_.data());
            RadiusKernel(size_ - 2, sx_.data(), sy_.data(), sz_.data(), ux_.data(), uy_.data(), uz_.data(),
                         radius_.data() + 1, weight_.data() + 1);
            FillBeyondEnds(weight_.data());
        }
    }

  private:
    template <class T> void FillBeyondEnds(T* v) const {
        for (int slot = 0; slot < firstReal_; ++slot)
            v[slot] = v[firstReal_];
        for (int slot = lastReal_ + 1; slot < size_; ++slot)
            v[slot] = v[lastReal_];
    }

    const int passes_, halo_, lo_, hi_, size_;
    int firstReal_ = 0, lastReal_ = 0; // slots of the first and last point of an open route
    std::vector<int> source_;          // point of each slot
    std::vector<float> cx_, cy_, cz_, rx_, ry_, rz_, minOffset_, maxOffset_;
    std::vector<float> offset_, spill_[2], ix_, iy_, iz_, radius_;
    std::vector<double> weight_;
    std::vector<float> sx_, sy_, sz_, ux_, uy_, uz_; // segment from each slot to the next, and normalised
    std::vector<float> blockStart_;
};

// Passes per round for a thread with this many points: the halo costs 4 points per pass of a round, the
// meeting of the threads after each round costs more than that.
int PassesPerRound(int points) {
    int passes = 1;
    while (passes < 16 && passes * 2 * 32 <= points)
        passes *= 2;
    return passes;
}

class Optimiser {
  public:
    Optimiser(const TrackPoint* points, int n, bool closed, int threads, int maxBlocks)
        : maxBlocks_(maxBlocks), exchange_(n, threads), barrier_(threads) {
        const int passes = PassesPerRound(n / threads);
        for (int t = 0; t < threads; ++t) {
            const int lo = int(int64_t(n) * t / threads);
            const int hi = int(int64_t(n) * (t + 1) / threads);
            windows_.emplace_back(n, closed, lo, hi, passes);
            windows_.back().LoadConstants(points);
        }
        for (int c = 0; c < n; ++c) {
            const TrackPoint& p = points[c];
            exchange_.offset[0][std::size_t(c)] = p.Offset;
            exchange_.spill[0][std::size_t(c)] = p.Spill;
            exchange_.weight[0][std::size_t(c)] = rules::BendWeight(p.ScaledRadius, 10.0);
        }
    }

    int Blocks() const { return exchange_.blocks; }

    void Store(TrackPoint* points, int n) const {
        const int g = exchange_.generation;
        for (int c = 0; c < n; ++c) {
            TrackPoint& p = points[c];
            p.Offset = exchange_.offset[g][std::size_t(c)];
            p.Spill = exchange_.spill[g][std::size_t(c)];
            p.ScaledRadius = exchange_.radius[std::size_t(c)];
            const Vec3& right = p.Frame.Right;
            p.IdealPoint = {rules::ShiftAlong(p.CentrePoint.x, p.Offset, right.x),
                            rules::ShiftAlong(p.CentrePoint.y, p.Offset, right.y),
                            rules::ShiftAlong(p.CentrePoint.z, p.Offset, right.z)};
        }
    }

    // The whole optimisation for the points of one thread; every thread runs it at the same time.
    void Work(int thread) {
        Window& window = windows_[std::size_t(thread)];
        const int rounds = PassesPerBlock / window.Passes();
        int generation = 0;
        for (int block = 1;; ++block) {
            for (int round = 0; round < rounds; ++round) {
                window.CopyIn(exchange_, generation, round == 0);
                window.RunPasses();
                generation ^= 1;
                window.CopyOut(exchange_, generation);
                if (round == rounds - 1) exchange_.moved[std::size_t(thread)] = window.Movement();
                barrier_.Wait();
            }
            const float moved = *std::max_element(exchange_.moved.begin(), exchange_.moved.end());
            if (moved < rules::SettleLimit || block >= maxBlocks_) {
                if (thread == 0) {
                    exchange_.generation = generation;
                    exchange_.blocks = block;
                }
                return;
            }
        }
    }

  private:
    const int maxBlocks_;
    Exchange exchange_;
    Barrier barrier_;
    std::vector<Window> windows_;
};

int ThreadCount(int n, int requested) {
    if (requested > 0) return std::max(1, std::min(requested, n));
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(cores, n / MinPointsPerThread));
}

} // namespace

int OptimiseIdealLine(TrackPoint* points, int n, bool closed, int threads, int maxBlocks) {
    if (n <= 0) return 1;
    threads = ThreadCount(n, threads);
    std::unique_ptr<Optimiser> optimiser;
    try {
        optimiser = std::make_unique<Optimiser>(points, n, closed, threads, maxBlocks);
    } catch (const std::bad_alloc&) {
        // Without working memory the ideal line stays on the centre line.
        return 0;
    }

    // Workers wait at the gate until all of them run; if one cannot be started the others are sent home
    // and this thread does the work alone.
    std::atomic<int> gate{0};
    enum { Waiting, Go, Cancel };
    std::vector<std::thread> workers;
    try {
        for (int t = 1; t < threads; ++t)
            workers.emplace_back([&optimiser, &gate, t] {
                int state;
                while ((state = gate.load(std::memory_order_acquire)) == Waiting)
                    std::this_thread::yield();
                if (state == Go) optimiser->Work(t);
            });
    } catch (...) {
        gate.store(Cancel, std::memory_order_release);
        for (auto& worker : workers)
            worker.join();
        workers.clear();
        try {
            optimiser = std::make_unique<Optimiser>(points, n, closed, 1, maxBlocks);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    gate.store(Go, std::memory_order_release);
    optimiser->Work(0);
    for (auto& worker : workers)
        worker.join();
    optimiser->Store(points, n);
    return optimiser->Blocks();
}

} // namespace corvex
