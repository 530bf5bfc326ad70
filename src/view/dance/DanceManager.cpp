/*
 * Moves the dance cards through waking, circling and scattering, one fixed step at a time. Init
 * lays out the cards and takes the programme, Run starts the clock, and from then on Step picks
 * the frame function by the phase flags, of which only one is set at a time. DanceStop turns
 * either earlier phase into the scatter, whose last frame calls DirectStop to hide the cards and
 * run the callback. Tracks hold no list of their cards: they claim consecutive ones in programme
 * order, so each walk over the tracks carries a running index, first.
 */
#include "view/dance/DanceManager.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "view/CardImage.h"
#include "view/DeviceOrientationHandler.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::UI::RectTransform;

namespace Dance {

namespace {
constexpr int kRanks = 13;
// Waking ends this long after it began: the last cards are released at 2 s and fly 0.6 s.
constexpr float kWakingTime = DanceManager::WAKE_UP_DECK_TIME + DanceManager::START_FLY_TIME;
constexpr float kScatterSpeed = 2.0f;  // the scatter takes 1 / 2 s
}  // namespace

void DanceManager::Init(const std::array<RectTransform*, 4>& rt, const DancerData& data) {
    countCard = 0;
    for (int suit = 0; suit < 4; ++suit)
        InitCards(suit, rt[static_cast<std::size_t>(suit)]);
    countCard = 0;
    // New records for all cards, so that no flight of an earlier dance is carried over. Waking
    // indexes this list, which is empty until Init has run.
    danceCard.assign(kCards, DancerCard{});
    dancerData = data;
    inited = true;
    startOutsizeCardPos.assign(cardRT.size(), glm::vec2(0));
    finalOutsizeCardPos.assign(cardRT.size(), glm::vec2(0));
}

void DanceManager::InitCards(int suit, RectTransform* rt) {
    glm::vec2 scale{1, 1};
    if (cardScale) {
        scale = cardScale();
    } else if (const SolitaireStageViewHelperClass* view =
                   SolitaireStageViewHelperClass::instance()) {
        const DeviceOrientationHandler* handler = DeviceOrientationHandler::instance();
        // Without an orientation handler the cards get their portrait size.
        scale = view->ConvertSizeCard(handler ? handler->isVertical : true);
    }
    // countCard runs on from suit to suit, which is why Init zeroes it before the first: rank 5 of
    // suit 2 is card 31.
    for (int rank = 0; rank < kRanks; ++rank, ++countCard) {
        const auto i = static_cast<std::size_t>(countCard);
        if (i >= cardRT.size()) return;
        if (RectTransform* card = cardRT[i]) {
            if (rt) card->SetPosition(rt->position());
            card->localScale = scale;
        }
        if (i < cardsImage.size() && cardsImage[i]) cardsImage[i]->SetCard(suit, rank);
    }
}

void DanceManager::Run(std::function<void()> end) {
    callback = std::move(end);
    SetActiveCards(true);
    // Only the manager's own clocks restart here. The tracks' lap times and the cards' flights are
    // renewed by Init, so each Run needs an Init before it.
    workAnimationTime = 0;
    startDeckCurrentTime = 0;
    isAnimate = true;
    isWakingDeck = true;
    isCircleAnimate = false;
    isOutsideFlying = false;
}

void DanceManager::DanceStop() {
    if (!isAnimate || isOutsideFlying) return;
    CreateFinalCardPosition();
    // The scatter reads its progress from this clock; time left over from the earlier phase would
    // throw the cards to their targets in one frame.
    workAnimationTime = 0;
    isWakingDeck = false;
    isCircleAnimate = false;
    isOutsideFlying = true;
}

void DanceManager::SetActiveCards(bool value) {
    for (Platform::GameObject* card : cardObj)
        if (card) card->SetActive(value);
}

void DanceManager::CreateFinalCardPosition() {
    const glm::vec2 size = dancePlace ? dancePlace->size() : glm::vec2(0);
    const float w = size.x, h = size.y;
    auto uniform = [this](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    startOutsizeCardPos.resize(cardRT.size());
    finalOutsizeCardPos.resize(cardRT.size());
    for (std::size_t i = 0; i < cardRT.size(); ++i) {
        const glm::vec2 from = CardPosition(static_cast<int>(i));
        startOutsizeCardPos[i] = from;
        glm::vec2 to;
        // Each axis draws from a range twice the area's size, half of it inside, and a point is
        // drawn again only when both axes fall inside, about one time in four. In an area 800
        // wide, a card at x = 600 draws from 0 to 1600. An area of zero size draws 0 and leaves
        // the loop at once.
        do {
            to.x = from.x > w / 2 ? uniform(0, 2 * w) : uniform(-w, w);
            to.y = from.y > h / 2 ? uniform(0, 2 * h) : uniform(-h, h);
        } while (to.x > 0 && to.x < w && to.y > 0 && to.y < h);
        finalOutsizeCardPos[i] = to;
    }
}

void DanceManager::DirectStop() {
    SetActiveCards(false);
    // Cleared before the callback runs, since a Run made from inside it sets these flags again and
    // they have to stay set.
    isAnimate = isWakingDeck = isCircleAnimate = isOutsideFlying = false;
    workAnimationTime = 0;
    startDeckCurrentTime = 0;
    MoveCards(glm::vec2(0));
    // The callback may start the next dance: take it out first.
    if (auto end = std::move(callback)) {
        callback = nullptr;
        end();
    }
}

void DanceManager::MoveCards(glm::vec2 position) {
    for (std::size_t i = 0; i < cardRT.size(); ++i)
        SetCardPosition(static_cast<int>(i), position);
}

void DanceManager::RefreshFaces() {
    for (CardImage* image : cardsImage)
        if (image) image->Refresh();
}

void DanceManager::FixedUpdate() {
    if (!isAnimate) return;
    KeepAnimating();
    Step(static_cast<float>(engine().time().deltaTime()));
}

void DanceManager::Step(float dt) {
    if (!isAnimate) return;
    workAnimationTime += dt;
    if (isWakingDeck) {
        WaikingFrame(dt);
        // The branches exclude each other, so the first circling frame comes with the next step,
        // on a clock that starts from zero.
        if (workAnimationTime > kWakingTime) {
            isWakingDeck = false;
            workAnimationTime = 0;
            isCircleAnimate = true;
        }
    } else if (isCircleAnimate) {
        ShowAllCircleCards(dt);
        if (workAnimationTime > autoStopTime) DanceStop();
    } else if (isOutsideFlying) {
        ShowAllOutsideFlyingCards();
    }
}

glm::vec2 DanceManager::CardPosition(int card) const {
    // A negative index becomes a huge one in the cast and fails the same bounds test, giving (0,
    // 0).
    const auto i = static_cast<std::size_t>(card);
    return i < cardRT.size() && cardRT[i] ? cardRT[i]->anchoredPosition() : glm::vec2(0);
}

glm::vec2 DanceManager::PositionInDancePlace(glm::vec2 normalize) const {
    const glm::vec2 size = dancePlace ? dancePlace->size() : glm::vec2(0);
    // Track points are fractions of the area: (0.5, 0.25) in 800 x 600 is (400, 150).
    return normalize * size;
}

void DanceManager::SetCardPosition(int card, glm::vec2 position) {
    const auto i = static_cast<std::size_t>(card);
    if (i < cardRT.size() && cardRT[i]) cardRT[i]->SetAnchoredPosition(position);
}

int DanceManager::CardsOf(int track, int first) const {
    // A programme naming more cards than there are runs the ones there are.
    const int available = std::max(0, static_cast<int>(cardRT.size()) - first);
    // A track asking for 26 cards when 40 of 52 are taken gets 12.
    return std::clamp(dancerData.CardCount(track), 0, available);
}

void DanceManager::WaikingFrame(float dt) {
    startDeckCurrentTime = std::min(startDeckCurrentTime + dt, WAKE_UP_DECK_TIME);
    int first = 0;
    for (int t = 0; t < dancerData.Count(); ++t) {
        const int n = CardsOf(t, first);
        // Taking the first point needs a track that has one, which is why the programme must have
        // passed its Init.
        const glm::vec2 start =
            PositionInDancePlace(dancerData.track[static_cast<std::size_t>(t)].front());
        // The 0.5 is one over WAKE_UP_DECK_TIME and has to change with it. A track of 26 cards has
        // 13 awake after 1 s and all 26 at 2 s, where the clock is held.
        const int woken = static_cast<int>(startDeckCurrentTime * 0.5f * static_cast<float>(n));
        WaikeCards(first, std::min(woken, n), start, dt);
        first += n;
    }
}

void DanceManager::WaikeCards(int first, int count, glm::vec2 start, float dt) {
    for (int c = first; c < first + count; ++c) {
        DancerCard& card = danceCard[static_cast<std::size_t>(c)];
        // The same cards come by again on each step, so a flight is set up only for one still
        // asleep, from wherever it lies. Once its flight is over, a card is left where it landed.
        if (card.IsSleep()) card.SetFlyToStart(CardPosition(c), start, START_FLY_TIME);
        if (card.isFlyingToStart) SetCardPosition(c, card.NextFrameToStart(dt));
    }
}

void DanceManager::MoveCards(int first, int count, const std::vector<glm::vec2>& to) {
    // Stops at the shorter of the two, so cards without a point stay where they are.
    for (int k = 0; k < count && k < static_cast<int>(to.size()); ++k)
        SetCardPosition(first + k, PositionInDancePlace(to[static_cast<std::size_t>(k)]));
}

void DanceManager::ShowAllCircleCards(float dt) {
    int first = 0;
    for (int t = 0; t < dancerData.Count(); ++t) {
        ShowTrackCircleCards(t, first, dt);
        // Advances by the clamped count, the same one the track used, so no card belongs to two
        // tracks.
        first += CardsOf(t, first);
    }
}

void DanceManager::ShowTrackCircleCards(int track, int first, float dt) {
    // The lap time moves on first, so the position and the loop flag read below belong to this
    // step.
    dancerData.AddTimeToCircle(track, dt);
    const float u = dancerData.NormalizeCircleTime(track);
    // With 26 cards and a first lap half done (u = 0.5), 13 move and the others wait at the start
    // point.
    const int n = CardsOf(track, first);
    // In the first lap the snake comes out of the start point: only the cards already out move.
    const int moving = dancerData.isLoop[static_cast<std::size_t>(track)]
                           ? n
                           : std::min(n, static_cast<int>(static_cast<float>(n) * u));
    MoveCards(first, moving, dancerData.GetTrackPivots(track, u));
}

void DanceManager::ShowAllOutsideFlyingCards() {
    // Held at 1 so that the last frame lands exactly on the targets: 0.25 s gives 0.5, and 0.5 s
    // or more gives 1. Mixing from the stored start rather than the current place keeps the speed
    // even.
    const float p = std::min(kScatterSpeed * workAnimationTime, 1.0f);
    for (std::size_t i = 0; i < cardRT.size() && i < finalOutsizeCardPos.size(); ++i)
        SetCardPosition(static_cast<int>(i),
                        glm::mix(startOutsizeCardPos[i], finalOutsizeCardPos[i], p));
    if (p >= 1) DirectStop();
}

}  // namespace Dance
