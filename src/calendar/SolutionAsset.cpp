/*
 * Splits a deal file's text into its non-empty lines and draws deal and solution pairs from them
 * at random.
 */
#include "calendar/SolutionAsset.h"

SolutionAsset::SolutionAsset(std::string_view text, std::uint64_t seed) : SolutionAsset(text) {
    utils_ = SolitaireEngine::Utility::Utils(seed);
}

SolutionAsset::SolutionAsset(std::string_view text) {
    std::size_t start = 0;
    // Text ending in a line feed gets one more pass with an empty line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) txtLines_.emplace_back(line);
        start = end + 1;
    }
}

SolitaireEngine::Parsed<SolutionAsset::Pair> SolutionAsset::Get() {
    using Result = SolitaireEngine::Parsed<Pair>;
    // Checked before the draw, which needs at least one pair to choose from.
    if (Count() == 0) return Result::Fail("the deal file holds no pair of deal and solution lines");
    return Result::Ok(At(utils_.random.Below(Count())));
}
