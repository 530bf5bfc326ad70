#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/windows/UIScrollRectFocus.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/ui/Text.h"

namespace Frame {

// The guide: one page per guide picture in a paged view, with the description of the page in
// view under it.
class GuideScreen : public Platform::Component {
public:
    // What closing the guide tells the rest of the game (the player's online-screen flag, the
    // offline gift check of the heads-up display); set by whoever owns those.
    static std::function<void()> onGuideClosed;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"GuideScreen", {Platform::Required("onGuideClosed", onGuideClosed)}};
    }

    Platform::Handle<UIScrollRectFocus> pages;
    Platform::Handle<Platform::UI::Text> description;
    // One per page, in page order.
    std::vector<std::string> descriptions;

    // The close button. The guide is taken off the open windows when it is the last of them, so
    // it can be shown again; otherwise it only hides.
    void OnClose();
    // The "Next" button (and the Right arrow key): the next page; on the last page it closes
    // the guide. The Left arrow key turns back a page.
    void OnNext();
    void OnPrevious();

protected:
    void Update() override;
};

}  // namespace Frame
