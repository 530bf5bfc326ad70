/*
 * Shows one of three calendar layouts to suit the screen's size. Start applies the first choice,
 * and Update compares the size with the one last applied, so the layouts are touched again only
 * after a change.
 */
#include "calendar/SmartOrientationCalendar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/log/Log.h"

namespace {
void Show(const Platform::Handle<Platform::GameObject>& layout, bool on) {
    if (Platform::GameObject* o = layout.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void SmartOrientationCalendar::Apply(int width, int height) {
    shown_ = std::make_pair(width, height);
    // A square screen counts as portrait.
    const bool vertical = height >= width;
    Show(portraitLayout, vertical);
    if (vertical) {
        Show(landscapeLayout, false);
        Show(landscapeLayoutiPad, false);
        return;
    }
    // 1024 x 768 gives 1.33 and the tablet layout, 1920 x 1080 gives 1.78 and the landscape one.
    // The inner max avoids dividing by a height of 0.
    const float r = static_cast<float>(std::max(width, height)) /
                    static_cast<float>(std::max(1, std::min(width, height)));
    Platform::Log::Debug("Calendar aspect = {}", r);
    Show(landscapeLayout, r >= kWideAspect);
    Show(landscapeLayoutiPad, r < kWideAspect);
}

void SmartOrientationCalendar::Start() {
    if (const Platform::Screen* screen = Platform::Screen::Instance())
        Apply(screen->size().x, screen->size().y);
}

void SmartOrientationCalendar::Update() {
    const Platform::Screen* screen = Platform::Screen::Instance();
    if (screen == nullptr) return;
    const std::pair<int, int> size{screen->size().x, screen->size().y};
    if (!shown_ || *shown_ != size) Apply(size.first, size.second);
}
