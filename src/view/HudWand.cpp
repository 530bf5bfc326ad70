/*
 * Finds a face-down column card that a foundation needs next, turns it up, moves it to the end of
 * its column and plays it after a delay. The search is a pure function over counts and a
 * predicate, while the lift feeds it from the live table. The lifted id and the named call
 * "RunMagic" carry the move from the lift to the play, so cancelling has to clear both.
 */
#include "view/HudWand.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/PileId.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "view/CardItem.h"
#include "view/IHUDActions.h"
#include "view/SolitaireStageViewHelperClass.h"

std::int32_t HudWand::FindCard(const std::array<int, 4>& foundationCounts,
                               const std::function<bool(std::int32_t)>& buried) {
    // The foundations -101..-104 hold Hearts, Diamonds, Clubs and Spades.
    constexpr std::array<std::int32_t, 4> aces{14, 1, 27, 40};
    // The next id is the ace plus the cards already there: three cards on the first foundation
    // give 14 + 3 = 17, its four. A full foundation gives NULL_CARD, which equals no id tried
    // below.
    std::array<std::int32_t, 4> needed{};
    for (std::size_t f = 0; f < 4; ++f)
        needed[f] = foundationCounts[f] < 13 ? aces[f] + foundationCounts[f] : NULL_CARD;
    // Rank is the outer loop, so low cards win over suit order: with 17, 2, 27 and 40 needed, the
    // ids are tried as 27, 40, 2, 17.
    for (std::int32_t r = 1; r <= 13; ++r) {
        for (std::int32_t s = 0; s < 4; ++s) {
            const std::int32_t id = r + 13 * s;
            if (std::find(needed.begin(), needed.end(), id) == needed.end()) continue;
            if (buried && buried(id)) return id;
        }
    }
    return NULL_CARD;
}

void HudWand::Shake() {
    constexpr const char* kShake = "WandShake";
    constexpr float kDegrees = 14;
    constexpr float kSwings = 3;
    // Ends a wobble still running, so that two tweens don't write the same rotation when the
    // button is pressed quickly.
    Platform::UI::Tweens::KillById(kShake);
    for (Platform::UI::RectTransform* icon : w_.icons) {
        if (!icon) continue;
        icon->localRotation = 0;
        // A swing to each side that dies away, ending where it started.
        Platform::UI::Tweens::Float(
            *icon, [] { return 0.0f; },
            [icon](float t) {
                // Three full sine swings under a falling factor: at t = 1/12 the sine is 1 and the
                // angle 14 * 11/12, about 12.8 degrees.
                icon->localRotation =
                    kDegrees * std::sin(t * kSwings * 2 * glm::pi<float>()) * (1 - t);
            },
            1, kShakeSeconds)
            ->SetEase(Platform::Ease::Linear)
            .SetId(kShake)
            .OnComplete([icon] { icon->localRotation = 0; });
    }
}

bool HudWand::Lift() {
    if (lifted_ != NULL_CARD || !view_) return false;
    SolitaireStageViewHelperClass& view = *view_;
    std::array<int, 4> counts{};
    for (int f = 0; f < 4; ++f) {
        const CardItem* root = view.FindCardItemObject(SolitaireEngine::PileId::Foundation(f));
        counts[static_cast<std::size_t>(f)] =
            root ? static_cast<int>(root->getChildCardsList().size()) : 0;
    }
    const std::int32_t id = FindCard(counts, [&view](std::int32_t card) {
        const CardItem* item = view.FindCardItemObject(card);
        if (!item || item->isOppened) return false;
        const CardItem* root = item->rootCard;
        // The pile root must be a column, so a face-down card in the stock is not picked.
        return root && root->isRoot && SolitaireEngine::PileId::IsColumn(root->Id);
    });
    if (id == NULL_CARD) return false;

    CardItem* wand = view.FindCardItemObject(id);
    active_ = true;
    view.TurnCard(wand, true);
    if (CardItem* above = wand->childCard()) {
        // The cards that lay on the wand's card close the gap; the card itself goes on top of
        // the column, so it is drawn over it and leaves alone when it is played.
        CardItem* below = wand->parentCard;
        // The gap is closed first, then the wand's card goes on the end: A, W, B, C becomes A, B,
        // C, W.
        view.attachCard(above, below);
        view.updateOffset(above, true);
        CardItem* top = above->getChildestCard();
        view.attachCard(wand, top);
        view.updateOffset(wand, true);
        view.SetDistanceBetweenCard(false);
    }
    if (actions_) actions_->OnMagicWandLift(id);
    lifted_ = id;
    host_.Invoke("RunMagic", kRunMagicDelay, [this] { Run(); });
    return true;
}

void HudWand::Run() {
    const std::int32_t id = lifted_;
    // On success active_ stays true after the card is handed over; it is cleared through
    // SetActive(false).
    lifted_ = NULL_CARD;
    const CardItem* card = view_ ? view_->FindCardItemObject(id) : nullptr;
    if (!card || !actions_) {
        active_ = false;
        return;
    }
    const std::int32_t parent = card->parentCard ? card->parentCard->Id : NULL_CARD;
    actions_->PlayMagicWandCard(id, parent);
}

void HudWand::SetActive(bool value) {
    active_ = value;
    if (!value) {
        host_.CancelInvoke("RunMagic");
        lifted_ = NULL_CARD;
    }
}
