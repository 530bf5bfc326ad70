#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace App {

// What a page builder gets: the object to build under (it fills the page area below the tab
// bar, inside the safe area), that area's size in canvas units and the orientation.
struct GalleryPageContext {
    Platform::Engine& engine;
    Platform::GameObject& area;
    glm::vec2 size;
    bool portrait;
};

struct GalleryPage {
    std::string title;
    std::function<void(GalleryPageContext&)> build;
};

// The gallery's pages in the order its tabs show them. This is where pages are added: every
// page is one {"Title", BuildFunction} entry of the list in GalleryPages.cpp. A page may also
// be added at run time with RegisterGalleryPage before the gallery scene loads.
const std::vector<GalleryPage>& GalleryPages();
void RegisterGalleryPage(GalleryPage page);

// The built-in pages.
void BuildWidgetsPage(GalleryPageContext& context);
void BuildMotionPage(GalleryPageContext& context);
// The game's art: every face set, every card back, every table, the icons and frames.
void BuildFacesPage(GalleryPageContext& context);
void BuildBacksPage(GalleryPageContext& context);
void BuildTablesPage(GalleryPageContext& context);
void BuildIconsPage(GalleryPageContext& context);
// The synthesised effects and the music loop, playable.
void BuildSoundsPage(GalleryPageContext& context);
// Every window of the game, opened through the pop-up service.
void BuildWindowsPage(GalleryPageContext& context);

}  // namespace App
