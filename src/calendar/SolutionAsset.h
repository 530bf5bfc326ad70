#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Parsed.h"
#include "engine/Utils.h"

// A deal file: pairs of lines, a deal line and its solution line, each line ended by a
// carriage return and a line feed.
class SolutionAsset {
public:
    using Pair = std::array<std::string, 2>;

    // Reads the file's text. Lines are split at "\n"; a line's trailing "\r" is dropped when it
    // is there; only lines that hold text count.
    explicit SolutionAsset(std::string_view text);
    // The same with Get's draws following `seed` instead of the clock.
    SolutionAsset(std::string_view text, std::uint64_t seed);

    // The lines that hold text; an odd count leaves the last line without a partner.
    int LineCount() const { return static_cast<int>(txtLines_.size()); }
    // The number of whole pairs in the file.
    int Count() const { return static_cast<int>(txtLines_.size() / 2); }
    // Pair k (0 .. Count() - 1) as [deal line, solution line].
    Pair At(int k) const { return {txtLines_[2 * k], txtLines_[2 * k + 1]}; }
    // A uniformly drawn pair; fails with a message when the file holds no pair.
    SolitaireEngine::Parsed<Pair> Get();

private:
    std::vector<std::string> txtLines_;
    SolitaireEngine::Utility::Utils utils_;
};
