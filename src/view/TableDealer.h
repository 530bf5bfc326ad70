#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/device/Randomness.h"
#include "platform/routines/RoutineHandle.h"

class CardItem;
class SolitaireStageViewHelperClass;

// The deal of the table on screen: the cards fly from the stock to the columns cell by cell of
// the deal pattern, under the full shield, and the special cards are chosen as the last one
// lands (or kept, when the same deal is dealt again). A press or a key during a deal lays the
// rest down at once. Its routine runs on the table ("deal"). Main thread only.
class TableDealer {
public:
    using DealContract = std::array<std::array<std::string, 7>, 7>;

    explicit TableDealer(SolitaireStageViewHelperClass& table) : table_(table) {}

    // Deals `contract` from the stock after `waitTime` seconds; `callback` runs when the deal
    // is done. A deal still running gives way.
    void Start(const DealContract& contract, double waitTime, std::function<void()> callback);
    // Lays the rest of the deal in progress down at once (the cards in flight land) and ends
    // it as its last card would; nothing when no deal runs.
    void Finish();
    // Ends a deal in progress where it stands, without its end (the table is taken away).
    void Stop();
    // True from the start of a deal routine until its cards are dealt.
    bool Dealing() const { return dealing_; }
    // Flies `card` to `cardTo`, turning it face up on landing when asked.
    void DealOneCard(CardItem* card, CardItem* cardTo, bool isFaceUp);
    // Whether the next deal keeps the special cards the player record holds (the same deal
    // dealt again) or draws its own.
    void KeepSpecials(bool keep) { keepSpecials_ = keep; }
    // Picks the special cards; seed it for a repeatable choice.
    std::mt19937& SpecialsRandom() { return random_; }

private:
    Platform::Routine Deal(DealContract contract, double waitTime, std::function<void()> callback);
    // The steps of a deal: the shields go up and the marks are cleared, one cell of the pattern
    // is dealt (false when it holds no card), the special cards are chosen and the shields come
    // down.
    void Begin();
    bool DealCell(int cell, bool animate);
    void End();

    SolitaireStageViewHelperClass& table_;
    Platform::RoutineHandle routine_;
    DealContract pattern_{};
    int cell_ = 0;
    bool begun_ = false;
    bool dealing_ = false;
    std::function<void()> done_;
    bool keepSpecials_ = false;
    std::int32_t curGoldCard_ = 1;
    std::int32_t curRedCard_ = 1;
    // The face-down cards of the deal, from which the special cards are picked.
    std::vector<CardItem*> faceDown_;
    // The game's "special cards" stream, so seeding it (or the game's randomness) repeats the
    // choice.
    std::mt19937& random_ = Platform::Randomness::Game().Stream("special cards");
};
