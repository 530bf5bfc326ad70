// A stored match whose deal pair is lost is matched to its deal by its cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Data.h"
#include "engine/Solitaire.h"
#include "match/LostPairSearch.h"
#include "platform/storage/Resources.h"

namespace {

using ManagerUtils::LostPairSearch;
using SolitaireEngine::ContractCommand;
using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;
using State = ContractCommand::State;

// Three small deal files made of shipped pairs of draw one: "a" and "b" are searched, "c" is
// not (its deals stand for deals the generator made).
class LostPairSearchTest : public ::testing::Test {
protected:
    std::map<std::string, std::vector<SolutionAsset::Pair>> files;
    std::vector<LostPairSearch::Source> sources{{"a", true, -1, {}}, {"b", true, 2, {}}};

    LostPairSearchTest() {
        const Platform::Resources assets(Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR));
        const SolutionAsset shipped(*assets.LoadText("deals/OneCard-RecycleAny-Medium"));
        for (int k = 0; k < 9; ++k)
            files[k < 3 ? "a" : k < 6 ? "b" : "c"].push_back(shipped.At(k));
    }
    std::optional<std::string> Load(const std::string& path) const {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        std::string text;
        for (const auto& pair : it->second)
            text += pair[0] + "\r\n" + pair[1] + "\r\n";
        return text;
    }
    std::optional<LostPairSearch::Found> Find(const std::vector<DataCardResumeGroup>& layout,
                                              const std::vector<DataCardResume>& steps) const {
        return LostPairSearch::Find(layout, steps, sources,
                                    [this](const std::string& p) { return Load(p); });
    }

    // Plays the first `count` commands of the pair's solution on its deal through the engine's
    // own operations, as the table does (a move turns the card it uncovers; the solution's own
    // turns are then no-ops); `steps` gets the match save's record of them.
    static std::vector<DataCardResumeGroup> Played(const SolutionAsset::Pair& pair,
                                                   std::size_t count,
                                                   std::vector<DataCardResume>& steps) {
        auto parsed = CalendarParser::PairParse(pair[0], pair[1], true, -1);
        EXPECT_TRUE(parsed) << parsed.error();
        Solitaire e(parsed.value().deck, parsed.value().solution);
        const std::vector<ContractCommand> solution = e.GetSolution();
        count = std::min(count, solution.size());
        auto faceUp = [&e](int id) {
            const auto at = e.GetData().Locate(id);
            return !at || e.GetData()
                              .GetHolder()[static_cast<std::size_t>(at->conteinerIndex)]
                              .element[static_cast<std::size_t>(at->elementIndex)]
                              .isOpened;
        };
        for (std::size_t i = 0; i < count; ++i) {
            const ContractCommand& c = solution[i];
            switch (c.action) {
                case State::Move: {
                    const int below = e.ShouldOpenDownCard(c.idFrom);
                    const bool open = faceUp(below);
                    steps.push_back({c.idFrom, c.idTo, below, open, 0});
                    e.Move(c.idFrom, c.idTo);
                    if (!open) e.TurnCard(below);
                    break;
                }
                case State::ShiftDeckOnece:
                case State::ShiftDeckTwice:
                case State::ShiftDeckThird: {
                    const int n =
                        static_cast<int>(c.action) - static_cast<int>(State::ShiftDeckOnece) + 1;
                    steps.push_back({-99, -99, n, false, 0});
                    for (int k = 0; k < n; ++k)
                        e.ShiftDeck();
                    break;
                }
                case State::ReverseDeck:
                    steps.push_back({0, 0, 0, false, 0});
                    e.ReverseDeck(false);
                    break;
                default:
                    break;
            }
        }
        return ContinueModeGame::EngineLayoutOf(e);
    }
};

TEST_F(LostPairSearchTest, TheDealIsFoundByItsStepsOrItsLayoutAndOnlyWhenOneFits) {
    struct Case {
        const char* name;
        const char* file;
        int pair;
        std::size_t commands;  // of its solution played
        bool withSteps;
        // The found file and pair; none when nothing may be taken.
        std::optional<std::pair<std::string, int>> found;
        bool bySteps;
    };
    const Case cases[] = {
        {"steps that lead to the layout", "b", 1, 25, true, std::pair<std::string, int>{"b", 1},
         true},
        {"no steps: the layout alone fits one deal", "a", 2, 25, false,
         std::pair<std::string, int>{"a", 2}, false},
        // The solution turns a card before the move that uncovers it.
        {"the first move only", "a", 0, 2, true, std::pair<std::string, int>{"a", 0}, true},
        // Every card on the foundations: every deal fits, only the steps can tell.
        {"a won table with its steps", "b", 2, 1000, true, std::pair<std::string, int>{"b", 2},
         true},
        {"a won table without steps", "b", 2, 1000, false, std::nullopt, false},
        {"a deal in no file", "c", 0, 25, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DataCardResume> steps;
        const auto layout =
            Played(files[c.file][static_cast<std::size_t>(c.pair)], c.commands, steps);
        if (!c.withSteps) steps.clear();
        const auto found = Find(layout, steps);
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (!found) continue;
        EXPECT_EQ(found->source.path, c.found->first);
        EXPECT_EQ(found->index, c.found->second);
        EXPECT_EQ(found->pair, files[c.file][static_cast<std::size_t>(c.pair)]);
        EXPECT_EQ(found->bySteps, c.bySteps);
    }
}

TEST_F(LostPairSearchTest, StepsOfAnotherDealDoNotMakeItFit) {
    // The layout of deal b/0 with the steps of deal a/1: the steps lead elsewhere, and the
    // layout alone still tells its deal.
    std::vector<DataCardResume> ignored, steps;
    const auto layout = Played(files["b"][0], 25, ignored);
    Played(files["a"][1], 25, steps);
    const auto found = Find(layout, steps);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->source.path, "b");
    EXPECT_EQ(found->index, 0);
    EXPECT_FALSE(found->bySteps);
}

TEST(LostPairSources, EveryShippedDealFileIsSearchedTheOneInForceFirst) {
    const Platform::Resources assets(Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR));
    const auto sources = LostPairSearch::Sources(false, "deals/ThreeCards-Recycle2-Hard",
                                                 "deals/OneCard", "deals/ThreeCards");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front().path, "deals/ThreeCards-Recycle2-Hard");
    std::set<std::string> paths;
    for (const auto& source : sources) {
        SCOPED_TRACE(source.path);
        EXPECT_TRUE(paths.insert(source.path).second) << "searched twice";
        const auto text = assets.LoadText(source.path);
        ASSERT_TRUE(text) << "no such deal file";
        // The file's name tells the draw mode it deals for.
        EXPECT_EQ(source.oneCard, source.path.find("OneCard") != std::string::npos);
    }
    for (const auto& file : std::filesystem::directory_iterator(
             Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR) / "deals"))
        EXPECT_TRUE(paths.count("deals/" + file.path().stem().string()))
            << file.path() << " is never searched";
}

}  // namespace
