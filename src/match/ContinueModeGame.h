#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "view/eCardType.h"

// One player step of the deal as the match save records it. For a draw, id and bestPlaceId are
// -99 and parentID the cards per draw (1 or 3); for a recycle all three are 0.
struct DataCardResume {
    std::int32_t id = 0;
    std::int32_t bestPlaceId = 0;
    std::int32_t parentID = 0;
    bool isOpen = false;
    std::int32_t mCardType = 0;

    bool ShiftDeck() const { return id == -99 && bestPlaceId == -99; }
    bool TurnDeck() const { return id == 0 && bestPlaceId == 0; }
};

struct DataCardResumeGroup {
    std::int32_t id = 0;
    std::vector<DataCardResume> dataCardResumes;
};

// The match in progress: the steps of the deal, and the guards the commands and the view read
// while a saved match is being rebuilt.
//
// For now the steps live in memory only: nothing is written to the preferences and nothing is
// read back at start, so every deal is a fresh one and the match counts as loaded from the
// moment this object exists. Storing and resuming the match is still to come; the guards are
// already here so the commands and the view obey them from the start.
class ContinueModeGame : public Platform::Component {
public:
    // The scene's object; null when there is none (while awake).
    static ContinueModeGame* instance;

    // Whether play may change the table: true with no match save in the scene.
    static bool IsMatchLoaded() { return instance == nullptr || instance->loadSuccess; }

    DataCardResumeGroup dataUserClickCard;
    std::vector<DataCardResumeGroup> dataInMatch;
    bool loadSuccess = true;
    bool isDataInMatch = false;
    bool mIsLadingContinueMatchData = false;

    bool LoadSuccess() const { return loadSuccess; }
    bool HasDataInMatch() const { return isDataInMatch; }
    void SetLoadSuccess(bool value) { loadSuccess = value; }

    // Appends one accepted step (tap, drop, draw or recycle).
    void AddDataStep(std::int32_t id, std::int32_t best_place_id, std::int32_t parent_id,
                     bool isOpen, eCardType cardType_);
    // Drops the last step, if any (every undo).
    void UndoCardInMatch();
    // Forgets the match: the steps and the layout; with resetGameData also the deal pair, so
    // the next deal is drawn afresh.
    void ClearAllDataCard(bool resetGameData);
    void AddDataGroup(DataCardResumeGroup group) { dataInMatch.push_back(std::move(group)); }
    void ClearDataGroup() { dataInMatch.clear(); }

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
