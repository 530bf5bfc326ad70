#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "view/ICardActions.h"

class StageView;
class SolitaireStageViewHelperClass;
class CardItemsDeck;
namespace SolitaireEngine {
class Solitaire;
}

namespace App {

// A small controller that lets a person play the table until the real stage controller takes
// its place: taps, drops and the stock answered by the engine's rules, reading the table
// through the view. No undo, no score, no save. Keys: N a new deal, R the same deal again,
// H a hint, A auto-complete (which also starts by itself once every card is face up and the
// stock and waste are empty).
//
// How the real controller replaces it: it implements ICardActions, sets itself as
// `view->manager` and `deck->manager`, builds its engine facade per deal and hands it the view
// (`Solitaire::SetTableReader(view)`), and drives the table through a StageView made from the
// same view and deck (`IViewBaseCommands`): `RemoveCards()` before each new deal, then `Init`.
class StandInStageController : public Platform::Component, public ICardActions {
public:
    StandInStageController(SolitaireStageViewHelperClass& view, CardItemsDeck& deck,
                           std::filesystem::path assetsDir);
    ~StandInStageController() override;

    // Deals a random pair of the one-card deal file.
    bool NewDeal();
    void Restart();
    void Hint();
    void AutoComplete();

    void OnClickCard(std::int32_t id, std::int32_t parent_id) override;
    void OnDropCard(std::int32_t id, std::int32_t parent_id,
                    const std::vector<std::int32_t>& nearest_cards_id, CardItem* cardItem) override;
    void OnClickDeck() override;
    void OnTurnDeck() override;
    void OnClickAnywhere() override {}
    void OnAutoMoveCard(std::int32_t id, std::int32_t parent_id) override;

    SolitaireEngine::Solitaire* engineFacade() const { return solitaire_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Plays card `id` onto `to` in the engine and on the table, turning what it uncovers.
    void Play(std::int32_t id, std::int32_t to);
    bool PlayToBetterPlace(std::int32_t id);
    void AfterMove();

    SolitaireStageViewHelperClass* view_;
    CardItemsDeck* deck_;
    std::filesystem::path assetsDir_;
    std::unique_ptr<SolitaireEngine::Solitaire> solitaire_;
    std::unique_ptr<StageView> stage_;
    std::uint64_t keys_ = 0;
    bool won_ = false;
};

}  // namespace App
