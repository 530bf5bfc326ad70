#include "match/ContinueModeGame.h"

#include "match/SettingsStore.h"
#include "shell/GameSettings.h"

ContinueModeGame* ContinueModeGame::instance = nullptr;

void ContinueModeGame::AddDataStep(std::int32_t id, std::int32_t best_place_id,
                                   std::int32_t parent_id, bool isOpen, eCardType cardType_) {
    dataUserClickCard.dataCardResumes.push_back(
        DataCardResume{id, best_place_id, parent_id, isOpen, static_cast<std::int32_t>(cardType_)});
}

void ContinueModeGame::UndoCardInMatch() {
    if (!dataUserClickCard.dataCardResumes.empty()) dataUserClickCard.dataCardResumes.pop_back();
}

void ContinueModeGame::ClearAllDataCard(bool resetGameData) {
    if (resetGameData) {
        Shell::GameSettings::Instance().calendarData = {"", ""};
        ManagerUtils::StoreSettings();
    }
    dataUserClickCard.dataCardResumes.clear();
    dataInMatch.clear();
    loadSuccess = true;
    isDataInMatch = false;
}
