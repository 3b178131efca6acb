#pragma once
// 1-based tables with range checks. Element 0 of every model table holds no data (per-layer counters keep
// their total there), so indices run from 0 to High(). Any index outside a table raises the range-check
// error: no input can read or write outside a table.
#include "common/Errors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace vastrel {

// A dynamic array of Length() elements, indices 0 .. Length() - 1, grown by the owner in its own steps.
template <typename T> class DynTable {
public:
    DynTable() = default;
    explicit DynTable(std::size_t length) : items_(length) {}

    std::size_t Length() const { return items_.size(); }
    long long High() const { return static_cast<long long>(items_.size()) - 1; }
    // Keeps the elements below the new length; new elements are value-initialised (zero).
    void SetLength(std::size_t length) { items_.resize(length); }
    void Clear() { items_.clear(); }
    // Room for at least length elements (growing by half at least), so that later SetLength calls up to
    // it do not move the elements. The length does not change.
    void Reserve(std::size_t length) {
        if (length > items_.capacity()) items_.reserve(std::max(length, items_.capacity() + items_.capacity() / 2));
    }

    T& operator[](long long i) {
        if (i < 0 || i >= static_cast<long long>(items_.size())) ThrowRangeError();
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](long long i) const {
        if (i < 0 || i >= static_cast<long long>(items_.size())) ThrowRangeError();
        return items_[static_cast<std::size_t>(i)];
    }
    // Unchecked access to the storage for bulk work whose bounds are already established.
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    std::vector<T> items_;
};

// A fixed array with indices Lo .. Hi.
template <typename T, long long Lo, long long Hi> class FixedTable {
    static_assert(Hi >= Lo);

public:
    static constexpr long long Low = Lo;
    static constexpr long long HighIndex = Hi;
    static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](long long i) {
        if (i < Lo || i > Hi) ThrowRangeError();
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](long long i) const {
        if (i < Lo || i > Hi) ThrowRangeError();
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    void Fill(const T& value) { items_.fill(value); }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + Count; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + Count; }

private:
    std::array<T, Count> items_{};
};

} // namespace vastrel
