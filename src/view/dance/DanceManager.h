#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/device/Randomness.h"
#include "view/dance/DancerCard.h"
#include "view/dance/DancerData.h"

class CardImage;
namespace Platform {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

namespace Dance {

// Runs one dance of the 52 dance cards over the dance area, stepped at the fixed rate: the
// cards rise from the four foundations and fly to their tracks' start points (waking,
// 2.6 s), run along the tracks as snakes (20 s), then scatter out of the area (0.5 s); the
// end runs the dance's callback. The cards are permanent objects, only shown, moved and
// hidden; their positions are local to the dance area, whose pivot is its lower-left corner.
//
// Main thread only.
class DanceManager : public Platform::Component {
public:
    static constexpr float autoStopTime = 20.0f;
    static constexpr float WAKE_UP_DECK_TIME = 2.0f;
    static constexpr float START_FLY_TIME = 0.6f;
    static constexpr int kCards = 52;

    // Set in the scene: the dance cards in one order (card 13 * suit + rank), their rectangles
    // and faces, all children of the dance area.
    std::vector<Platform::GameObject*> cardObj;
    std::vector<Platform::UI::RectTransform*> cardRT;
    std::vector<CardImage*> cardsImage;
    Platform::UI::RectTransform* dancePlace = nullptr;
    // The cards' scale; empty gives the table's card scale for the current orientation.
    std::function<glm::vec2()> cardScale;

    DancerData dancerData;
    std::function<void()> callback;

    bool isAnimate = false;
    bool isWakingDeck = false;
    bool isCircleAnimate = false;
    bool isOutsideFlying = false;
    float workAnimationTime = 0;
    float startDeckCurrentTime = 0;

    std::vector<DancerCard> danceCard;
    std::vector<glm::vec2> startOutsizeCardPos;
    std::vector<glm::vec2> finalOutsizeCardPos;
    std::int32_t countCard = 0;
    bool inited = false;

    // Draws the scatter targets: the game's "dance" stream, so seeding it (or the game's
    // randomness) repeats the scatter.
    std::mt19937& random = Platform::Randomness::Game().Stream("dance");

    // Lays the cards of suit i on foundation rectangle rt[i] and keeps the programme (which
    // must have passed its Init).
    void Init(const std::array<Platform::UI::RectTransform*, 4>& rt, const DancerData& data);
    // Puts the 13 cards of `suit` on `rt`, faces drawn, scaled as the table's cards.
    void InitCards(int suit, Platform::UI::RectTransform* rt);
    // Shows the cards and starts waking; `end` runs when the dance stops.
    void Run(std::function<void()> end);
    // Starts the scatter from wherever the cards are. Nothing while no dance runs or the
    // cards already scatter.
    void DanceStop();
    void SetActiveCards(bool value);
    // Scatter targets outside the dance area, each towards the side nearer its card.
    void CreateFinalCardPosition();
    // Ends the dance at once: cards hidden and at (0, 0), every flag and clock cleared, then
    // the callback.
    void DirectStop();
    void MoveCards(glm::vec2 position);
    // Every face takes its sprite again (after the faces were drawn anew).
    void RefreshFaces();

    // One fixed-rate step of `dt` seconds; FixedUpdate calls it while a dance runs.
    void Step(float dt);

    // A dance card's place, local to the dance area.
    glm::vec2 CardPosition(int card) const;
    glm::vec2 PositionInDancePlace(glm::vec2 normalize) const;

protected:
    void FixedUpdate() override;

private:
    void WaikingFrame(float dt);
    void WaikeCards(int first, int count, glm::vec2 start, float dt);
    void MoveCards(int first, int count, const std::vector<glm::vec2>& to);
    void ShowAllCircleCards(float dt);
    void ShowTrackCircleCards(int track, int first, float dt);
    void ShowAllOutsideFlyingCards();
    void SetCardPosition(int card, glm::vec2 position);
    int CardsOf(int track, int first) const;
};

}  // namespace Dance
