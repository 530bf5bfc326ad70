#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace SolitaireEngine::Utility {

// The random source and id counter of one table, rule set or solver.
class Utils {
public:
    // Seeded from the system clock: every Utils gets a fresh sequence.
    Utils() : random(Random::ClockSeed()) {}
    // A reproducible sequence, for tools and tests.
    explicit Utils(std::uint64_t seed) : random(seed) {}

    Random random;
    std::uint16_t uniqueID = 0;

    // Reorders `list` in place by sorting it with a comparison that answers at random; returns
    // the same list. The sort stays within the list's bounds whatever the comparison answers (a
    // random comparison must never reach std::sort, whose loops trust the ordering).
    template <typename T>
    std::vector<T>& ShuffleList(std::vector<T>& list);

    // A uniformly chosen element; the list must not be empty.
    template <typename T>
    const T& RandomElement(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(random.Below(static_cast<int>(list.size())))];
    }

    // Appends every element of `from` to `to` in order and returns `to`.
    template <typename T>
    std::vector<T>& AddTo(const std::vector<T>& from, std::vector<T>& to) {
        to.insert(to.end(), from.begin(), from.end());
        return to;
    }

    // Increments the id counter and returns the new value (the first call gives 1).
    int GenerateUniqueID() { return ++uniqueID; }

private:
    // The random comparison: "greater" when a draw in [0, 100) is above 49, "less" otherwise.
    bool RandomLess() { return random.Below(100) <= 49; }

    template <typename T>
    void InsertionSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi);
    template <typename T>
    void HeapSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi);
    template <typename T>
    void IntroSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi, int depth);
};

// ---------------------------------------------------------------------------------------------
// Sorting with an untrustworthy comparison. Every loop checks its index against the ends of
// the range it works on; nothing relies on a sentinel element stopping a scan.

inline constexpr std::ptrdiff_t kInsertionSortLimit = 16;

template <typename T>
std::vector<T>& Utils::ShuffleList(std::vector<T>& list) {
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n <= kInsertionSortLimit) {
        InsertionSort(list, 0, n);
    } else {
        int depth = 0;
        for (auto m = n; m > 1; m >>= 1)
            depth += 2;
        IntroSort(list, 0, n, depth);
    }
    return list;
}

template <typename T>
void Utils::InsertionSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    for (std::ptrdiff_t i = lo + 1; i < hi; ++i) {
        for (std::ptrdiff_t j = i; j > lo && RandomLess(); --j)
            std::swap(a[j], a[j - 1]);
    }
}

template <typename T>
void Utils::HeapSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    const std::ptrdiff_t n = hi - lo;
    auto siftDown = [&](std::ptrdiff_t root, std::ptrdiff_t end) {
        while (2 * root + 1 < end) {
            std::ptrdiff_t child = 2 * root + 1;
            if (child + 1 < end && RandomLess()) ++child;
            if (!RandomLess()) return;
            std::swap(a[lo + root], a[lo + child]);
            root = child;
        }
    };
    for (std::ptrdiff_t start = n / 2 - 1; start >= 0; --start)
        siftDown(start, n);
    for (std::ptrdiff_t end = n - 1; end > 0; --end) {
        std::swap(a[lo], a[lo + end]);
        siftDown(0, end);
    }
}

template <typename T>
void Utils::IntroSort(std::vector<T>& a, std::ptrdiff_t lo, std::ptrdiff_t hi, int depth) {
    while (hi - lo > kInsertionSortLimit) {
        if (depth-- == 0) {
            HeapSort(a, lo, hi);
            return;
        }
        // Hoare partition around the middle element, moved to the front first. The scans stop
        // at the range's ends even if the comparison keeps answering "less".
        std::swap(a[lo], a[lo + (hi - lo) / 2]);
        std::ptrdiff_t i = lo;
        std::ptrdiff_t j = hi;
        for (;;) {
            do
                ++i;
            while (i < hi - 1 && RandomLess());
            do
                --j;
            while (j > lo && RandomLess());
            if (i >= j) break;
            std::swap(a[i], a[j]);
        }
        std::swap(a[lo], a[j]);
        // Recurse into the smaller side, loop on the larger one: the stack stays logarithmic.
        if (j - lo < hi - (j + 1)) {
            IntroSort(a, lo, j, depth);
            lo = j + 1;
        } else {
            IntroSort(a, j + 1, hi, depth);
            hi = j;
        }
    }
    InsertionSort(a, lo, hi);
}

}  // namespace SolitaireEngine::Utility
