/*
 * Walks the text with a cursor held by the caller, so counting and picking a pair share one rule
 * for what a line is.
 */
#include "calendar/DealFile.h"

DealFile::DealFile(std::string text) : text_(std::move(text)) {}

std::optional<std::string_view> DealFile::NextLine(std::size_t& from) const {
    const std::string_view text(text_);
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        // For a last line without "\n" this lands one past the end, which the loop condition
        // treats as finished.
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) return line;
    }
    return std::nullopt;
}

int DealFile::Count() const {
    if (count_ >= 0) return count_;
    int lines = 0;
    for (std::size_t from = 0; NextLine(from);)
        ++lines;
    // Integer division leaves out a last line without a partner: 5 lines make 2 pairs.
    count_ = lines / 2;
    return count_;
}

std::optional<SolutionAsset::Pair> DealFile::At(int k) const {
    if (k < 0) return std::nullopt;
    std::size_t from = 0;
    for (int skip = 0; skip < 2 * k; ++skip)
        if (!NextLine(from)) return std::nullopt;
    const auto deal = NextLine(from);
    const auto solution = deal ? NextLine(from) : std::nullopt;
    if (!solution) return std::nullopt;
    return SolutionAsset::Pair{std::string(*deal), std::string(*solution)};
}
