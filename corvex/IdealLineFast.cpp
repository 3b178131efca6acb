// The optimiser as it runs in the program: the rules of OptimiseIdealLinePlain over arrays of single fields
// (one array per coordinate) that the compiler turns into vector code, split over worker threads that live
// for the whole optimisation. Every sweep reads only values of the sweep before it, so neither the vector
// width nor the number of threads changes a single bit of the result.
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

namespace corvex {

namespace {

// Fewer points than this per thread cost more in waiting than they save.
constexpr int MinPointsPerThread = 1024;

// All threads meet here twice per pass. Waiting spins briefly (a pass takes microseconds), then yields so
// that a busy machine is not blocked by spinning threads.
class Barrier {
  public:
    explicit Barrier(int parties) : parties_(parties) {}

    void Wait() {
        if (parties_ == 1) return;
        const unsigned generation = generation_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) == parties_ - 1) {
            arrived_.store(0, std::memory_order_relaxed);
            generation_.fetch_add(1, std::memory_order_release);
            return;
        }
        for (int spins = 0; generation_.load(std::memory_order_acquire) == generation; ++spins) {
            if (spins < 4000)
                CORVEX_PAUSE();
            else
                std::this_thread::yield();
        }
    }

  private:
    const int parties_;
    std::atomic<int> arrived_{0};
    std::atomic<unsigned> generation_{0};
};

// The route as one array per field. Point c lives at index c + 1; indices 0 and n + 1 are copies of the
// first point's and the last point's outer neighbours (the point itself at the ends of an open route), so
// every sweep reads index - 1 and index + 1 without a test.
struct Lanes {
    Lanes(int n, int threads)
        : size(std::size_t(n) + 2), cx(size), cy(size), cz(size), rx(size), ry(size), rz(size),
          minOffset(size), maxOffset(size), offset(size),
          blockStart(size), spill{std::vector<float>(size), std::vector<float>(size)}, ix(size), iy(size),
          iz(size), radius(size), weight(size), segments(std::size_t(threads)), moved(std::size_t(threads)) {}

    std::size_t size;
    std::vector<float> cx, cy, cz; // CentrePoint
    std::vector<float> rx, ry, rz; // Frame.Right
    std::vector<float> minOffset, maxOffset;
    std::vector<float> offset, blockStart;
    std::vector<float> spill[2];   // this pass's and the previous pass's
    std::vector<float> ix, iy, iz; // IdealPoint
    std::vector<float> radius;     // ScaledRadius
    std::vector<double> weight;    // bend weight of the radius for A = 10
    // Per thread: the segments from each of its points to the next, with the one that leads into its first
    // point; as differences and normalised.
    struct Segments {
        std::vector<float> sx, sy, sz, ux, uy, uz;
    };
    std::vector<Segments> segments;
    std::vector<float> moved; // per thread: the largest movement of its points in the last block
    int finalSpill = 0;
    int blocks = 0;
};

class Optimiser {
  public:
    Optimiser(int n, bool closed, int threads)
        : n_(n), closed_(closed), lanes_(n, threads), barrier_(threads) {
        bounds_.resize(std::size_t(threads) + 1);
        for (int t = 0; t <= threads; ++t)
            bounds_[std::size_t(t)] = 1 + int(int64_t(n) * t / threads);
        for (int t = 0; t < threads; ++t) {
            const std::size_t count = std::size_t(bounds_[std::size_t(t) + 1] - bounds_[std::size_t(t)]) + 1;
            auto& s = lanes_.segments[std::size_t(t)];
            for (auto* v : {&s.sx, &s.sy, &s.sz, &s.ux, &s.uy, &s.uz})
                v->resize(count);
        }
    }

    void Load(const TrackPoint* points) {
        Lanes& l = lanes_;
        for (int c = 0; c < n_; ++c) {
            const TrackPoint& p = points[c];
            const std::size_t i = std::size_t(c) + 1;
            l.cx[i] = p.CentrePoint.x;
            l.cy[i] = p.CentrePoint.y;
            l.cz[i] = p.CentrePoint.z;
            l.rx[i] = p.Frame.Right.x;
            l.ry[i] = p.Frame.Right.y;
            l.rz[i] = p.Frame.Right.z;
            l.minOffset[i] = p.MinOffset;
            l.maxOffset[i] = p.MaxOffset;
            l.offset[i] = p.Offset;
            l.spill[0][i] = p.Spill;
            l.ix[i] = p.IdealPoint.x;
            l.iy[i] = p.IdealPoint.y;
            l.iz[i] = p.IdealPoint.z;
            l.radius[i] = p.ScaledRadius;
            l.weight[i] = rules::BendWeight(p.ScaledRadius, 10.0);
        }
        for (auto* v : {&l.spill[0], &l.ix, &l.iy, &l.iz})
            FillGhosts(v->data(), 1, n_ + 1);
        FillGhosts(l.weight.data(), 1, n_ + 1);
    }

    void Store(TrackPoint* points) const {
        const Lanes& l = lanes_;
        for (int c = 0; c < n_; ++c) {
            TrackPoint& p = points[c];
            const std::size_t i = std::size_t(c) + 1;
            p.Offset = l.offset[i];
            p.Spill = l.spill[l.finalSpill][i];
            p.IdealPoint = {l.ix[i], l.iy[i], l.iz[i]};
            p.ScaledRadius = l.radius[i];
        }
    }

    int Blocks() const { return lanes_.blocks; }

    // The whole optimisation for the points of one thread; every thread runs it at the same time.
    void Work(int thread) {
        Lanes& l = lanes_;
        const int lo = bounds_[std::size_t(thread)];
        const int hi = bounds_[std::size_t(thread) + 1];
        int current = 0;
        for (int block = 1;; ++block) {
            std::copy(l.offset.begin() + lo, l.offset.begin() + hi, l.blockStart.begin() + lo);
            for (int pass = 0; pass < PassesPerBlock; ++pass) {
                SettleSweep(lo, hi, l.spill[current].data(), l.spill[current ^ 1].data());
                current ^= 1;
                barrier_.Wait();
                RadiusSweep(thread, lo, hi);
                if (pass == PassesPerBlock - 1) l.moved[std::size_t(thread)] = Movement(lo, hi);
                barrier_.Wait();
            }
            const float moved = *std::max_element(l.moved.begin(), l.moved.end());
            if (moved < rules::SettleLimit || block == MaxBlocks) {
                if (thread == 0) {
                    l.finalSpill = current;
                    l.blocks = block;
                }
                return;
            }
        }
    }

  private:
    // Copies the end points' values into the outer neighbour slots, by the thread that owns the end point.
    template <class T> void FillGhosts(T* v, int lo, int hi) const {
        if (lo == 1) v[closed_ ? n_ + 1 : 0] = v[1];
        if (hi == n_ + 1) v[closed_ ? 0 : n_ + 1] = v[n_];
    }

    // Bend push, spill smoothing, clamping and the new ideal points.
    void SettleSweep(int lo, int hi, const float* __restrict oldSpill, float* __restrict newSpill) {
        Lanes& l = lanes_;
        const double* __restrict weight = l.weight.data();
        float* __restrict offset = l.offset.data();
        const float* __restrict minOffset = l.minOffset.data();
        const float* __restrict maxOffset = l.maxOffset.data();
        const float* __restrict cx = l.cx.data();
        const float* __restrict cy = l.cy.data();
        const float* __restrict cz = l.cz.data();
        const float* __restrict rx = l.rx.data();
        const float* __restrict ry = l.ry.data();
        const float* __restrict rz = l.rz.data();
        float* __restrict ix = l.ix.data();
        float* __restrict iy = l.iy.data();
        float* __restrict iz = l.iz.data();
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
        FillGhosts(newSpill, lo, hi);
        FillGhosts(ix, lo, hi);
        FillGhosts(iy, lo, hi);
        FillGhosts(iz, lo, hi);
    }

    // The ideal line's radius at every point, and its bend weight for the next pass.
    void RadiusSweep(int thread, int lo, int hi) {
        Lanes& l = lanes_;
        Lanes::Segments& seg = l.segments[std::size_t(thread)];
        const float* __restrict ix = l.ix.data();
        const float* __restrict iy = l.iy.data();
        const float* __restrict iz = l.iz.data();
        float* __restrict sx = seg.sx.data();
        float* __restrict sy = seg.sy.data();
        float* __restrict sz = seg.sz.data();
        float* __restrict ux = seg.ux.data();
        float* __restrict uy = seg.uy.data();
        float* __restrict uz = seg.uz.data();
        // Segment j leads from point lo - 1 + j to the next one.
        const int count = hi - lo + 1;
        const int first = lo - 1;
        for (int j = 0; j < count; ++j) {
            const int i = first + j;
            const float dx = ix[i + 1] - ix[i];
            const float dy = iy[i + 1] - iy[i];
            const float dz = iz[i + 1] - iz[i];
            sx[j] = dx;
            sy[j] = dy;
            sz[j] = dz;
            const double s = double(dx) * dx + double(dy) * dy + double(dz) * dz;
            const float r = float(1.0 / std::sqrt(s));
            const bool has = s > NoDirection;
            ux[j] = has ? float(double(dx) * r) : 0.0f;
            uy[j] = has ? float(double(dy) * r) : 0.0f;
            uz[j] = has ? float(double(dz) * r) : 0.0f;
        }
        float* __restrict radius = l.radius.data();
        double* __restrict weight = l.weight.data();
        for (int j = 1; j < count; ++j) {
            // Direction of the line at the point: the sum of the unit segments out of it and into it.
            const float dx = ux[j] + ux[j - 1];
            const float dy = uy[j] + uy[j - 1];
            const float dz = uz[j] + uz[j - 1];
            // Right = normalised (dz, 0, -dx); Forward = normalised d.
            const double sr = double(dz) * dz + double(dx) * dx;
            const float rr = float(1.0 / std::sqrt(sr));
            const bool hasRight = sr > NoDirection;
            const float rightX = hasRight ? float(double(dz) * rr) : 0.0f;
            const float rightZ = hasRight ? float(double(-dx) * rr) : 0.0f;
            const double sf = double(dx) * dx + double(dy) * dy + double(dz) * dz;
            const float fr = float(1.0 / std::sqrt(sf));
            const bool hasForward = sf > NoDirection;
            const float fwdX = hasForward ? float(double(dx) * fr) : 0.0f;
            const float fwdY = hasForward ? float(double(dy) * fr) : 0.0f;
            const float fwdZ = hasForward ? float(double(dz) * fr) : 0.0f;
            // The neighbours in that frame: the next point along segment j, the previous one back along j
            // - 1. Right's y is 0; its product stays in so that an infinite coordinate gives what it gives
            // elsewhere.
            const float nx = float(double(rightX) * sx[j] + 0.0 * sy[j] + double(rightZ) * sz[j]);
            const float nz = float(double(fwdX) * sx[j] + double(fwdY) * sy[j] + double(fwdZ) * sz[j]);
            const float bx = -sx[j - 1], by = -sy[j - 1], bz = -sz[j - 1];
            const float px = float(double(rightX) * bx + 0.0 * by + double(rightZ) * bz);
            const float pz = float(double(fwdX) * bx + double(fwdY) * by + double(fwdZ) * bz);
            const double prevTerm = OffAxis(px) ? RadiusTerm(px, pz) : 0.0;
            const double nextTerm = OffAxis(nx) ? RadiusTerm(nx, nz) : 0.0;
            const float k = rules::ScaleRadius(prevTerm + nextTerm);
            radius[first + j] = k;
            weight[first + j] = rules::BendWeight(k, 10.0);
        }
        FillGhosts(weight, lo, hi);
    }

    float Movement(int lo, int hi) const {
        float moved = 0.0f;
        for (int i = lo; i < hi; ++i) {
            const float m = rules::Movement(lanes_.offset[std::size_t(i)], lanes_.blockStart[std::size_t(i)]);
            if (m > moved) moved = m;
        }
        return moved;
    }

    const int n_;
    const bool closed_;
    Lanes lanes_;
    Barrier barrier_;
    std::vector<int> bounds_;
};

int ThreadCount(int n, int requested) {
    if (requested > 0) return std::max(1, std::min(requested, n));
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(cores, n / MinPointsPerThread));
}

} // namespace

int OptimiseIdealLine(TrackPoint* points, int n, bool closed, int threads) {
    if (n <= 0) return 1;
    threads = ThreadCount(n, threads);
    std::unique_ptr<Optimiser> optimiser;
    try {
        optimiser = std::make_unique<Optimiser>(n, closed, threads);
    } catch (const std::bad_alloc&) {
        // Without working memory the ideal line stays on the centre line.
        return 0;
    }
    optimiser->Load(points);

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
            optimiser = std::make_unique<Optimiser>(n, closed, 1);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        optimiser->Load(points);
    }
    gate.store(Go, std::memory_order_release);
    optimiser->Work(0);
    for (auto& worker : workers)
        worker.join();
    optimiser->Store(points);
    return optimiser->Blocks();
}

} // namespace corvex
