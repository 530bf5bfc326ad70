#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"

namespace Economy {

struct PlayerData;
class RewardPanel;

// One sector of the wheel: the draws of `a` (a uniform integer in [0, 999]) from `first` to
// `last` give it, and it grants `amount` of `grants` (the cash prize draws its amount when it is
// won instead).
struct LuckPrize {
    ResourceType id;
    int first;
    int last;
    ResourceType grants;
    float amount;
    const char* suffix;
};

// The prize wheel. Two free spins for the life of the record, then one rewarded video a spin.
// A spin draws the prize first and then turns the wheel for kSpinSeconds so that the prize
// stops under the pointer: prize k sits under the pointer after a turn of k x 45 degrees, less
// whole turns. The spin is a tween of the wheel's rotation, so the frame loop sees it move. The
// prize is shown on the result panel; taking it opens the reward window, a video triples it
// (not for cash). The spin's cost, its prize and its amount are stored together when the wheel
// starts turning; the payment clears the owed prize in the same write, and a prize still owed
// at the next start is paid then (PayOwedPrize).
class LuckTrunPanel : public Platform::Component {
public:
    static constexpr const char* kVideoSpin = "LuckPanelAdd";
    static constexpr const char* kVideoDouble = "LuckPanelAddDouble";
    static constexpr const char* kRewardTitle = "Surprise";
    static constexpr double kSpinSeconds = 4.0;
    static constexpr double kFinishDelay = 0.5;
    static constexpr int kSectors = 8;
    static constexpr float kSectorDegrees = 45;
    static constexpr float kWholeTurnsDegrees = 3600;
    // The spin's random offset inside the sector: [-20, 19] degrees.
    static constexpr int kJitterMin = -20, kJitterMax = 19;
    static constexpr int kMultiple = 3;
    static constexpr std::int32_t kLuckTurnCDTime = 120;

    // Set by the window's template.
    Platform::Handle<Platform::UI::RectTransform> zhuanpan;
    Platform::Handle<Platform::UI::Text> goCount;
    Platform::Handle<RewardPanel> rewardPanel;
    Platform::Handle<Platform::GameObject> _startBtn, _freeBtn;
    // The idle glow and the lights that run while the wheel turns.
    Platform::Handle<Platform::GameObject> idleEffect, spinEffect;
    // The result panel's look: the plain take of a cash prize (true) or the tripling offer.
    bool IsNormal = true;
    // Multiplier the take button passes (0 and 1 both take the prize as drawn).
    int takeMultiplier = 1;

    // The eight prizes in sector order.
    static const std::array<LuckPrize, kSectors>& Prizes();
    // The prize of a draw `a` in [0, 999]; out of range counts as the nearest end.
    static ResourceType PrizeOf(int a);
    // A fresh draw over the shared generator (CulcTools::Rng).
    static ResourceType GetRandomItemId();
    // The wheel's final rotation for sector `index` (1..8) and offset `j`, in degrees
    // counter-clockwise: ten turns back plus the sector.
    static float SpinAngle(int index, int j) {
        return static_cast<float>(j) + index * kSectorDegrees - kWholeTurnsDegrees;
    }
    // The result text: "3 Undo", "150 Gold", "$ 0.52".
    static std::string PrizeText(ResourceType prize, float amount);
    // The kind the reward window grants for a prize.
    static ResourceType GrantKind(ResourceType prize);
    // A spin is spent: one free spin less (below zero for the video spins), one more click, the
    // time noted (epoch milliseconds), and the cool-down started when none runs.
    static void CostLuckTrun(PlayerData& player, std::int64_t nowMillis);
    // Pays the record's owed prize (a spin whose game ended before the prize was taken or
    // turned down) through the reward wallet, and clears it. False when none was owed.
    static bool PayOwedPrize(PlayerData& player);

    // Pop-up hooks: made, and opened.
    void Init();
    void ButtonOpen();
    void Refresh();

    // The controls.
    void Run();
    void RunVideo();
    void Receive(int mul);
    void DoubleReceive();
    void CloseRewardPanel();
    void CloseSelf(Platform::GameObject& target);
    void ButtonClose();

    bool IsPlay() const { return isPlay_; }
    int index() const { return index_; }
    ResourceType trunRewardId() const { return trunRewardId_; }
    float prizeValue() const { return _tempSaveValue; }
    // The draw behind the next spin; tests set it to choose the prize. Empty: GetRandomItemId.
    static std::function<ResourceType()> drawPrize;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"LuckTrunPanel",
                {Platform::Optional(
                    "drawPrize", drawPrize,
                    "tests set it to choose the prize; empty, the wheel draws at random")}};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void VideoSpin();
    // Plays the video `id`; `watched` runs when it was watched to the end, "No Ads Now!" shows
    // otherwise. A press while it is asked for is ignored.
    void PlayVideo(const char* id, std::function<void(LuckTrunPanel&)> watched);
    void LuckPlay();
    void LuckTrunFinish();
    void ShowReward();
    void SetEffects(bool spinning);

    bool isPlay_ = false;
    bool inited_ = false;
    int index_ = 0;
    ResourceType trunRewardId_ = ResourceType::None;
    float _tempSaveValue = 0;
    // A video request is in flight: another press must not start a second one.
    bool waitingVideo_ = false;
    Platform::UI::TweenPtr spin_;
    float spinTarget_ = 0;
};

}  // namespace Economy
