#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "view/eCardType.h"

class CardItem;
class SolitaireStageViewHelperClass;
namespace Platform {
class Preferences;
}
namespace SolitaireEngine {
class Solitaire;
}

// One player step of the deal as the match save records it, or one card of a saved pile. For a
// draw, id and bestPlaceId are -99 and parentID the cards the draw took (1 to 3); for a recycle
// all three are 0. In a step, isOpen and mCardType describe the object the card lay on before
// the move; in a pile entry, isOpen is the card's own face.
struct DataCardResume {
    std::int32_t id = 0;
    std::int32_t bestPlaceId = 0;
    std::int32_t parentID = 0;
    bool isOpen = false;
    std::int32_t mCardType = 0;
    // A step of the magic wand: the card was lifted from under the cards on it before it moved
    // (stored as "wand":true, only when set). The wand closes the undo history, so a rebuild
    // lifts the card, moves it and starts the undo history afresh after it.
    bool wand = false;

    bool ShiftDeck() const { return id == -99 && bestPlaceId == -99; }
    bool TurnDeck() const { return id == 0 && bestPlaceId == 0; }
    bool operator==(const DataCardResume&) const = default;
};

struct DataCardResumeGroup {
    std::int32_t id = 0;
    std::vector<DataCardResume> dataCardResumes;
    bool operator==(const DataCardResumeGroup&) const = default;
};

// The match in progress survives the end of the program: every accepted step of the deal, and
// after every card landing the layout of the whole table, go to the preferences under
// "ClickCard" and "DataInMatch". The deal pair itself is the settings' calendarData. At the next
// start the stage deals the same deal, this object lays the cards out as saved, brings the
// engine to the same layout and rebuilds the undo stack from the steps.
//
// Crash safety: both keys are written in one preferences transaction (one commit), so a kill at
// any moment leaves either the pair of the previous landing or the pair of this one, never a
// layout with the other landing's steps. The restore checks the pair against the deal anyway:
// steps that do not lead to the layout leave the layout in place with an empty undo stack
// (logged). A layout that cannot be used (a card or face that does not read, cards missing, a
// layout of another deal) costs nothing while the steps replay on the deal: the table is
// rebuilt from them, undo steps and all. Only when neither can be used is the deal dealt
// afresh, and the player is told.
//
// One object in the stage scene; `instance` is set while it is awake. Main thread only.
class ContinueModeGame : public Platform::Component {
public:
    static constexpr const char* kClickCardKey = "ClickCard";
    static constexpr const char* kDataInMatchKey = "DataInMatch";
    // The match's moves, time and score, stored in the same commit as its layout so a resumed
    // match goes on counting where it stood: {"moves":M,"time":T,"score":S}; empty without a
    // match. Saves from before it resume with the counters at zero.
    static constexpr const char* kMatchCountersKey = "MatchCounters";
    // The deal pair (its first text) that has been counted as played, set in the commit that
    // counts it; the stored match's clearing (a new deal, a restart, a win) clears it too. A
    // deal touched but not moved yet resumes counted, so no run of the program counts it again
    // and no kill loses its count.
    static constexpr const char* kCountedDealKey = "CountedDeal";
    struct Counters {
        std::int32_t moves = 0;
        float time = 0;
        std::int32_t score = 0;
        bool operator==(const Counters&) const = default;
    };
    static std::string CountersToJson(const Counters& counters);
    static std::optional<Counters> CountersFromJson(const std::string& text);
    // The member that wraps the layout array in "DataInMatch".
    static constexpr const char* kLayoutMember = "private_ad";
    // Pile roots in the order the layout lists them: columns, foundations, stock, waste.
    static const std::vector<std::int32_t>& LayoutRoots();
    // The engine's table in the layout's form, groups in LayoutRoots() order.
    static std::vector<DataCardResumeGroup> EngineLayoutOf(
        const SolitaireEngine::Solitaire& solitaire);
    // `layout` with its groups in LayoutRoots() order (missing groups empty).
    static std::vector<DataCardResumeGroup> InRootOrder(
        const std::vector<DataCardResumeGroup>& layout);

    // Play waits for nothing but the layout: a fresh table takes taps from its first frame (a
    // press during the deal lays the deal down) and a resumed one once it is laid out. Pauses
    // here (two seconds, a second) only swallowed the first taps of every start.
    static constexpr double kFreshStartSeconds = 0.0;
    static constexpr double kRestoreDelaySeconds = 0.0;
    static constexpr double kRestoreSettleSeconds = 0.0;

    // The scene's object; null when there is none.
    static ContinueModeGame* instance;

    // Whether play may change the table: true with no match save in the scene.
    static bool IsMatchLoaded() { return instance == nullptr || instance->loadSuccess; }
    // Runs once a saved match has been laid out again and play may go on (the rating prompt
    // asks then whether its day has come); may be empty.
    static std::function<void()> onMatchResumed;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"ContinueModeGame", {Platform::Required("onMatchResumed", onMatchResumed)}};
    }
    // Whether the engine halves of commands apply: once loaded, and while the saved steps are
    // rebuilt (the engine follows them to the saved layout; the view is laid out separately).
    static bool EngineFollows() {
        return instance == nullptr || instance->loadSuccess || instance->mIsLadingContinueMatchData;
    }
    static bool IsRebuilding() { return instance && instance->mIsLadingContinueMatchData; }

    DataCardResumeGroup dataUserClickCard;
    std::vector<DataCardResumeGroup> dataInMatch;
    bool loadSuccess = false;
    bool isDataInMatch = false;
    bool mIsLadingContinueMatchData = false;

    // Where the match is stored; null takes the running game's preferences (and with neither
    // nothing is stored or read).
    Platform::Preferences* store = nullptr;
    // `store`, else the running game's preferences; null with neither.
    Platform::Preferences* Store() const;
    // The card object or pile root of an id on the table; empty takes the stage controller's.
    std::function<CardItem*(std::int32_t)> findCardItem;

    bool LoadSuccess() const { return loadSuccess; }
    bool HasDataInMatch() const { return isDataInMatch; }
    void SetLoadSuccess(bool value);

    // Connects the table view: the view reads the flags through its links, calls the save after
    // every landing and starts the restore when it is laid out with a match to resume.
    void Attach(SolitaireStageViewHelperClass& view);

    // Appends one accepted step (tap, drop, draw or recycle).
    void AddDataStep(std::int32_t id, std::int32_t best_place_id, std::int32_t parent_id,
                     bool isOpen, eCardType cardType_);
    // Drops the last step, if any (every undo), and gives it back for a redo.
    std::optional<DataCardResume> UndoCardInMatch();
    // Appends a step an undo dropped, as it was (a redo).
    void RedoCardInMatch(const DataCardResume& step);
    // Marks the last step as the magic wand's (see DataCardResume::wand).
    void MarkLastStepWand();
    // Reads the layout from the table and stores the steps and the layout in one commit; with
    // stringEmpty the layout is stored as the empty string (no match to resume). The pile roots
    // are only told by the view; the whole table is stored every time. False (logged) when the
    // store refuses.
    bool SaveDataCardInMatch(bool stringEmpty, CardItem* cardFrom, CardItem* cardTo);
    // Forgets the match: the steps and the layout, stored in the same commit as the settings
    // when resetGameData also forgets the deal pair (so the next deal is drawn afresh).
    void ClearAllDataCard(bool resetGameData);
    void AddDataGroup(DataCardResumeGroup group) { dataInMatch.push_back(std::move(group)); }
    void ClearDataGroup() { dataInMatch.clear(); }

    // Whether the deal being laid out is the first since BeginMatch, the only one that may
    // resume the stored match (true once). The match is playable within the first frames, so
    // loadSuccess cannot tell.
    bool TakeFirstDeal() { return std::exchange(firstDeal_, false); }
    // What a start of the stage does: play waits, the stored match is read, and without a
    // layout to resume the fresh start begins (play is allowed kFreshStartSeconds later).
    void BeginMatch();
    // Reads the stored match: the steps and, when "DataInMatch" is not empty, the layout (then
    // isDataInMatch is set). Text that does not parse is logged and gives a fresh start; it is
    // kept under the key with ".corrupt" appended, and the keys themselves are cleared.
    void ReadStoredMatch();
    // The start-up empties the settings' deal pair; the deal in progress (the pair last stored
    // with the settings) comes back, so a saved layout is laid over its own deal and a restarted
    // deal is the same deal after the program ends. A won or abandoned deal stored an empty
    // pair. Runs when the object wakes, before the stage's first deal is chosen.
    void RestoreDealPair();
    // Set by RestoreDealPair when the stored settings hold no deal pair: their text does not
    // read (then `storedSettingsLost` too) or lacks the pair. A layout stored with it was then
    // stored with a pair that is gone, and its deal is looked for by its cards.
    bool storedPairLost = false;
    bool storedSettingsLost = false;
    // Called by the stage controller with the engine of the deal it is about to lay out: a
    // saved layout that does not hold exactly this deal's cards, or could not come about, gives
    // way to the steps when they replay on this deal; else the match is dropped (fresh start,
    // logged and told).
    void CheckAgainstDeal(const SolitaireEngine::Solitaire& deal);
    // Plays the engine half of every stored step on `solitaire`, as the restore plays them
    // (StageManager::RebuildUndoStack); false at the first step the table cannot take (with
    // `byRules`, also at a move the rules do not allow), with the steps before it played.
    static bool ReplaySteps(SolitaireEngine::Solitaire& solitaire,
                            const std::vector<DataCardResume>& steps, bool byRules = false);
    // Makes stored step `index` happen: kind 1 a draw of `drawn` cards (the step's count, cut
    // to what the stock can give), 2 a recycle, 0 a card move (its wand card already lifted).
    using StepPlayer = std::function<void(int kind, std::size_t index, int drawn)>;
    // Walks the stored steps on `solitaire`, each checked against the table as it stands
    // before `play` makes it happen: a draw needs a card on the stock, a recycle an empty stock
    // and a waste, a move a card and a place that exist and differ (and, with `byRules`, a move
    // the rules allow); a wand step is a move whose card lifts. The index of the first step
    // that does not fit, with the steps before it played; none when every step played.
    static std::optional<std::size_t> WalkSteps(SolitaireEngine::Solitaire& solitaire,
                                                const std::vector<DataCardResume>& steps,
                                                bool byRules, const StepPlayer& play);
    // The restore: started by the view when it has been laid out with a match to resume.
    void LoadContinueMatch();

    // The stored forms.
    static std::string StepsToJson(const DataCardResumeGroup& steps);
    static std::string LayoutToJson(const std::vector<DataCardResumeGroup>& layout);
    static std::optional<DataCardResumeGroup> StepsFromJson(const std::string& text);
    // The layout, read pile by pile and card by card. Null when the text is no layout at all
    // (not JSON, no layout array). Without `whole`, also null when any pile root, card or face
    // does not read; with it, what reads comes back (a card whose face does not read lies face
    // down) and *whole says whether that was everything.
    static std::optional<std::vector<DataCardResumeGroup>> LayoutFromJson(const std::string& text,
                                                                          bool* whole = nullptr);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A quit stores the table as the engine holds it: a card still flying to its drop has
    // moved there already for the rules, and its step is recorded.
    void OnApplicationQuit() override;

private:
    bool firstDeal_ = true;
    // Whether the saved layout holds exactly this deal's cards, each pile once, in a shape the
    // rules can reach (logged when not).
    bool LayoutFits(const SolitaireEngine::Solitaire& deal) const;
    Platform::Routine FreshStart();
    Platform::Routine Restore();
    void RebuildSteps();
    void LayOutTable();
    std::vector<DataCardResumeGroup> ReadTable() const;
    CardItem* Find(std::int32_t id) const;
    bool WritePair(const std::string& steps, const std::string& layout, bool withSettings);
    void Mirror();

    Platform::RoutineHandle restore_;
    Platform::Handle<SolitaireStageViewHelperClass> view_;
    // The counters read with the stored match, put back once its table is laid out.
    std::optional<Counters> storedCounters_;
    // The stored steps did not read (the match resumes from its layout alone, if at all).
    bool stepsLost_ = false;
    // The stored layout cannot be used: the table is rebuilt from the steps on the deal.
    bool fromSteps_ = false;
};
