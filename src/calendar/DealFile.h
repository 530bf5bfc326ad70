#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/SolutionAsset.h"

// A deal file read for one deal: the lines are found where they lie in the text, so choosing a
// pair copies only that pair. Counts lines as SolutionAsset does (split at "\n", a trailing
// "\r" dropped, empty lines skipped), so pair k is the same pair in both.
class DealFile {
public:
    explicit DealFile(std::string text);

    // The number of whole pairs (counted once, on the first call).
    int Count() const;
    // Pair k as [deal line, solution line]; nullopt when k is outside 0 .. Count() - 1.
    std::optional<SolutionAsset::Pair> At(int k) const;

private:
    // The next line that holds text at or after `from`; `from` is moved past it.
    std::optional<std::string_view> NextLine(std::size_t& from) const;

    std::string text_;
    mutable int count_ = -1;
};
