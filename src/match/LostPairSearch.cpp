#include "match/LostPairSearch.h"

#include <algorithm>
#include <string_view>

#include "calendar/CalendarParser.h"
#include "calendar/DealFile.h"
#include "engine/Data.h"
#include "engine/PileId.h"
#include "engine/Solitaire.h"
#include "match/DealChoice.h"
#include "match/ManagerLogic.h"
#include "platform/log/Log.h"

namespace ManagerUtils {

namespace {

using SolitaireEngine::Card;
using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;

constexpr std::size_t kColumns = 7;
constexpr std::size_t kDealtToColumns = 28;

// Whether `part` is `whole` with some cards left out, the order kept.
bool IsSubsequence(const std::vector<std::int32_t>& part, const std::vector<std::int32_t>& whole) {
    std::size_t at = 0;
    for (std::int32_t id : whole)
        if (at < part.size() && part[at] == id) ++at;
    return at == part.size();
}

// What any play of a deal keeps of it, read from a layout in LayoutRoots() order: a face-down
// card never moves but to be lifted by the wand, so each column's face-down cards are the
// deal's face-down cards of that column, some perhaps gone; and the waste bottom up followed by
// the stock from its top down is the dealt stock in drawing order, some perhaps gone (a draw,
// a recycle and a card played off the waste all keep that order).
struct Trace {
    std::array<std::vector<std::int32_t>, kColumns> hidden;
    std::vector<std::int32_t> stock;
};
Trace TraceOf(const std::vector<DataCardResumeGroup>& ordered) {
    Trace t;
    for (std::size_t k = 0; k < kColumns; ++k)
        for (const auto& c : ordered[k].dataCardResumes)
            if (!c.isOpen) t.hidden[k].push_back(c.id);
    const auto& roots = ContinueModeGame::LayoutRoots();
    for (std::size_t g = 0; g < ordered.size(); ++g)
        if (roots[g] == SolitaireEngine::PileId::Waste)
            for (const auto& c : ordered[g].dataCardResumes)
                t.stock.push_back(c.id);
    for (std::size_t g = 0; g < ordered.size(); ++g)
        if (roots[g] == SolitaireEngine::PileId::Stock)
            for (auto c = ordered[g].dataCardResumes.rbegin();
                 c != ordered[g].dataCardResumes.rend(); ++c)
                t.stock.push_back(c->id);
    return t;
}

// The card ids of a deal line in its order (each card "id:rank:suit:faceUp", "*" between
// cards), read without checking the rest: only a deal that fits is parsed in full.
std::vector<std::int32_t> LineIds(std::string_view line) {
    std::vector<std::int32_t> ids;
    std::int32_t id = 0;
    bool inId = true;
    for (const char ch : line) {
        if (ch == '*') {
            ids.push_back(id);
            id = 0;
            inId = true;
        } else if (ch == ':') {
            inId = false;
        } else if (inId && ch >= '0' && ch <= '9' && id < 1000) {
            id = id * 10 + (ch - '0');
        }
    }
    ids.push_back(id);
    return ids;
}

// Whether the deal (card ids in deal-line order: the columns left to right, each bottom first,
// then the stock from its top down) can have led to the traced layout.
bool Fits(const std::vector<std::int32_t>& deck, const Trace& t) {
    if (deck.size() != 52) return false;
    std::size_t at = 0;
    for (std::size_t k = 0; k < kColumns; ++k) {
        const std::vector<std::int32_t> dealt(deck.begin() + static_cast<std::ptrdiff_t>(at),
                                              deck.begin() + static_cast<std::ptrdiff_t>(at + k));
        if (!IsSubsequence(t.hidden[k], dealt)) return false;
        at += k + 1;
    }
    const std::vector<std::int32_t> stock(
        deck.begin() + static_cast<std::ptrdiff_t>(kDealtToColumns), deck.end());
    return IsSubsequence(t.stock, stock);
}

}  // namespace

bool LostPairSearch::CanLeadTo(const std::vector<std::int32_t>& deck,
                               const std::vector<DataCardResumeGroup>& layout) {
    return Fits(deck, TraceOf(ContinueModeGame::InRootOrder(layout)));
}

std::vector<LostPairSearch::Source> LostPairSearch::Sources(bool oneCardFirst,
                                                            const std::string& first,
                                                            const std::string& oneCardDaily,
                                                            const std::string& threeCardsDaily) {
    using Grade = Shell::GameSettings::DealGrade;
    std::vector<Source> out;
    for (const bool one : {oneCardFirst, !oneCardFirst})
        for (const int limit :
             {-1, ManagerLogic::DECK_TURN_LIMIT, ManagerLogic::DECK_TURN_LIMIT_VEGAS_CUMULATIVE})
            for (const Grade grade : {Grade::Medium, Grade::Easy, Grade::Hard})
                out.push_back({DealFilePath(one, limit, grade), one, limit, grade});
    // The file the game would deal from now is the likeliest.
    std::stable_partition(out.begin(), out.end(),
                          [&first](const Source& s) { return s.path == first; });
    out.push_back({oneCardFirst ? oneCardDaily : threeCardsDaily, oneCardFirst, {}, {}});
    out.push_back({oneCardFirst ? threeCardsDaily : oneCardDaily, !oneCardFirst, {}, {}});
    return out;
}

std::optional<LostPairSearch::Found> LostPairSearch::Find(
    const std::vector<DataCardResumeGroup>& layout, const std::vector<DataCardResume>& steps,
    const std::vector<Source>& sources, const Loader& load) {
    const std::vector<DataCardResumeGroup> wanted = ContinueModeGame::InRootOrder(layout);
    const Trace trace = TraceOf(wanted);
    std::optional<Found> fitting;
    int fits = 0;
    for (const Source& source : sources) {
        const std::optional<std::string> text = load ? load(source.path) : std::nullopt;
        if (!text) continue;
        const DealFile file(*text);
        for (int k = 0, n = file.Count(); k < n; ++k) {
            std::optional<SolutionAsset::Pair> pair = file.At(k);
            if (!pair) continue;
            if (!Fits(LineIds((*pair)[0]), trace)) continue;
            auto deck = CalendarParser::DeckParse((*pair)[0]);
            if (!deck) continue;
            if (!steps.empty()) {
                Solitaire engine(deck.value(), {});
                if (ContinueModeGame::ReplaySteps(engine, steps) &&
                    ContinueModeGame::EngineLayoutOf(engine) == wanted)
                    return Found{source, k, std::move(*pair), true};
            }
            // The same deal in two files is one deal.
            if (fitting && fitting->pair[0] == (*pair)[0]) continue;
            if (!fitting) fitting = Found{source, k, std::move(*pair), false};
            ++fits;
        }
    }
    if (fits == 1) return fitting;
    if (fits > 1)
        Platform::Log::Error("{} deals fit the stored layout; none is taken for its lost pair",
                             fits);
    return std::nullopt;
}

}  // namespace ManagerUtils
