#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/WindowData.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Frame {

// Six months of medals.
class CollectionWindowScreen : public Platform::Component {
public:
    static constexpr std::size_t kSlots = 6;

    Platform::Handle<Platform::UI::Text> headText;
    std::array<Platform::Handle<Platform::UI::Image>, kSlots> medals;
    std::array<Platform::Handle<Platform::UI::Text>, kSlots> months;
    Platform::Handle<Platform::GameObject> buttonRoot;

    void Init(std::string head, std::vector<UserWindow::CollectionData> data,
              std::vector<UserWindow::ResultButtonData> buttons);
    // Shows entry i in slot i and makes the buttons. Throws std::out_of_range "range error."
    // unless there are exactly six entries (nothing is shown then).
    void Build();

private:
    std::vector<UserWindow::CollectionData> data_;
    std::vector<UserWindow::ResultButtonData> buttons_;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
};

}  // namespace Frame
