#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/SolutionAsset.h"
#include "match/ContinueModeGame.h"
#include "settings/GameSettings.h"

namespace ManagerUtils {

// A stored match whose deal pair is lost (the settings text that holds it does not read) is
// found again among the deal files by its cards: the deal whose cards, as dealt, can have led
// to the stored layout. Pure: the files come from a loader, nothing is stored.
class LostPairSearch {
public:
    // A deal file the game may deal from and the settings it deals under; no recycle limit or
    // grade for the daily challenge's files, which serve every scoring and grade.
    struct Source {
        std::string path;
        bool oneCard = true;
        std::optional<int> recycleLimit;
        std::optional<Shell::GameSettings::DealGrade> grade;
    };
    struct Found {
        Source source;
        int index = 0;  // 0-based pair of the file
        SolutionAsset::Pair pair;
        // The stored steps replayed from this deal lead to the stored layout (else the layout
        // alone fits this deal and no other).
        bool bySteps = false;
    };
    using Loader = std::function<std::optional<std::string>(const std::string& path)>;

    // Every graded deal file of both draw modes, the draw mode `oneCardFirst` names first (its
    // files in the order `first` would deal from them), then the daily challenge's files.
    static std::vector<Source> Sources(bool oneCardFirst, const std::string& first,
                                       const std::string& oneCardDaily,
                                       const std::string& threeCardsDaily);

    // Whether some play of the deal whose cards, as dealt, are `deck` (deal-line order: the
    // columns left to right, each bottom first, then the stock from its top down) can have led
    // to `layout`: its face-down cards still where the deal put them, the stock and waste in
    // the deal's stock order.
    static bool CanLeadTo(const std::vector<std::int32_t>& deck,
                          const std::vector<DataCardResumeGroup>& layout);

    // The deal of `sources` the stored match was played on. A deal whose replayed `steps` lead
    // exactly to `layout` is taken at once. Without one, a deal is taken when its dealt cards
    // fit the layout (the face-down cards still where the deal put them, the stock and waste in
    // the deal's stock order) and no other deal's do; several such deals give nullopt, as does
    // none (a deal made by the generator).
    static std::optional<Found> Find(const std::vector<DataCardResumeGroup>& layout,
                                     const std::vector<DataCardResume>& steps,
                                     const std::vector<Source>& sources, const Loader& load);
};

}  // namespace ManagerUtils
