/*
 * Paints today's win count and the taken boxes onto the widgets of both layouts at once. Show
 * lights glows by count, then has UpdateTaken grey out what the player record lists. Nothing but
 * Clear restores full colour, so a greyed box stays grey until Clear runs.
 */
#include "view/HudDailyBoxes.h"

#include <algorithm>
#include <string>

#include "economy/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void SetActive(Platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// The boxes ascend, so the count is also a prefix length: 6 wins pass 3 and 5 but not 7, giving 2,
// and glows 0 and 1 light.
int HudDailyBoxes::GlowCount(std::int32_t winCount) {
    int lit = 0;
    for (const std::int32_t box : kBoxes)
        if (winCount > box - 1) ++lit;
    return lit;
}

void HudDailyBoxes::Clear() {
    for (const Row& row : w_.rows) {
        for (Platform::UI::Image* image : row.images)
            if (image) image->color = {1, 1, 1, 1};
        for (Platform::GameObject* glow : row.glows)
            SetActive(glow, false);
    }
}

void HudDailyBoxes::Show(std::int32_t winCount) {
    const float fill = std::clamp(static_cast<float>(winCount) / kBoxes.back(), 0.0f, 1.0f);
    for (Platform::UI::Image* bar : w_.bars)
        if (bar) bar->SetFillAmount(fill);
    for (Platform::UI::Text* t : w_.counts)
        if (t) t->text = std::to_string(std::min(winCount, kBoxes.back())) + "/10";
    const int lit = GlowCount(winCount);
    for (const Row& row : w_.rows)
        for (std::size_t k = 0; k < row.glows.size(); ++k)
            SetActive(row.glows[k], static_cast<int>(k) < lit);
    // Must come last: the loop above relights taken boxes too.
    UpdateTaken();
}

void HudDailyBoxes::UpdateTaken() {
    const Economy::PlayerData* p = Economy::GameDataManager::Instance().mPlayerData.get();
    if (!p) return;
    for (const std::int32_t value : p->mDialyBox) {
        const auto at = std::find(kBoxes.begin(), kBoxes.end(), value);
        // An unlisted value would give index 4, past the end of both row arrays.
        if (at == kBoxes.end()) continue;
        const auto k = static_cast<std::size_t>(at - kBoxes.begin());
        for (const Row& row : w_.rows) {
            if (row.images[k]) row.images[k]->color = {0.45f, 0.45f, 0.45f, 0.8f};
            SetActive(row.glows[k], false);
        }
    }
}
