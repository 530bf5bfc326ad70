#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/gfx/Screen.h"

namespace Platform {
class Engine;
}

namespace App {

// The scene that shows every widget of the UI kit and, page by page, everything else the game
// draws (see GalleryPages.h). A tab bar on top switches pages; turning the window (F2) lays the
// page out again for the new orientation.
constexpr const char* kGallerySceneName = "Gallery";

// Registers the gallery scene. `firstPage` names the page it opens on (the first page when
// empty or unknown).
void RegisterGalleryScene(Platform::Engine& engine, std::string firstPage = {});

// The component that owns the gallery's layout.
class Gallery : public Platform::Component {
public:
    explicit Gallery(std::string firstPage) : firstPage_(std::move(firstPage)) {}
    void ShowPage(std::size_t index);
    std::size_t currentPage() const { return page_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Build();

    std::string firstPage_;
    std::size_t page_ = 0;
    bool rebuild_ = true;
    Platform::Orientation built_ = Platform::Orientation::Portrait;
    glm::ivec2 builtSize_{0, 0};
};

}  // namespace App
