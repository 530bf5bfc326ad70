/*
 * Registers the gallery's scene and lays it out: a backdrop, a top bar with one tab per page, and
 * a page area that the chosen page's build function fills. A tab press or a change of screen size
 * only sets a flag; the next Update then destroys the canvas's children and builds them all again.
 * The page index lives in the component and not in the widgets, so it outlasts a rebuild and
 * decides which tab starts selected.
 */
#include "app/gallery/GalleryScene.h"

#include "app/gallery/GalleryPages.h"
#include "app/stage/VideoOverlay.h"
#include "app/ui/UiKit.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiFactory.h"
#include "services/SDKManager.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr float kBarHeight = 150;
constexpr float kTabRowHeight = 90;
constexpr float kMargin = 30;
}  // namespace

void RegisterGalleryScene(Engine& engine, std::string firstPage) {
    // The name is captured by copy because this function runs later, when the scene loads.
    engine.scenes().Register(kGallerySceneName, [firstPage](Engine& e) {
        GameObject& events = e.CreateObject("EventSystem");
        events.AddComponent<EventSystem>();
        GameObject& root = e.CreateObject("Gallery Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<Gallery>(firstPage);
        // The stand-in video service and its picture, as the stage has them: a video button of
        // a window opened here plays the video a player would see, never one unseen.
        auto& videos = e.CreateObject("Services").AddComponent<Services::SDKManager>();
        Frame::Facade::AddManager(Frame::ManagerName::SDK, videos);
        videos.InitAds();
        e.CreateObject("Video Overlay").AddComponent<VideoOverlay>();
    });
}

void Gallery::Awake() {
    const auto& pages = GalleryPages();
    // The loop does not stop at a match, so of two pages with the same title the later one opens.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].title == firstPage_) page_ = i;
    // Must come before Build, whose images ask for sprites by name.
    if (Screen* screen = Screen::Instance()) RegisterUiSprites(screen->sprites());
    Build();
}

void Gallery::OnDestroy() {}

void Gallery::ShowPage(std::size_t index) {
    if (index >= GalleryPages().size() || index == page_) return;
    page_ = index;
    // Usually called from a tab's own event. Build destroys the tabs, so the work waits for
    // Update.
    rebuild_ = true;
}

void Gallery::Update() {
    const Screen* screen = Screen::Instance();
    if (screen && screen->size() != builtSize_) rebuild_ = true;
    if (rebuild_) Build();
}

void Gallery::Build() {
    // Cleared first, so that a page asking for another one while it is being built is still served
    // by the next Update.
    rebuild_ = false;
    const Screen* screen = Screen::Instance();
    builtSize_ = screen ? screen->size() : glm::ivec2(1080, 1920);
    const bool portrait = builtSize_.y >= builtSize_.x;
    built_ = portrait ? Orientation::Portrait : Orientation::Landscape;

    GameObject& root = gameObject();
    auto* canvas = root.GetComponent<Canvas>();
    // Portrait screens are laid out 1080 units wide, landscape ones 1080 units tall.
    canvas->scaler.referenceResolution = portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
    canvas->scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    canvas->Sync();
    // Tweens may hold bare references to widgets, as the ring on the Motion page does, so they end
    // before the widgets are destroyed.
    Tweens::KillAll();
    // Counting down keeps the remaining indices valid if a child leaves the list at once.
    for (std::size_t i = root.childCount(); i-- > 0;)
        engine().Destroy(root.child(i));

    RectTransform& background = UiKit::Fill(root, "Background");
    auto& felt = background.gameObject().AddComponent<UI::Image>();
    felt.SetSprite("ui/felt");
    felt.raycastTarget = false;

    RectTransform& safe = CreateRect(root, "Safe Area");
    safe.gameObject().AddComponent<SafeAreaFitter>().Apply();
    const glm::vec2 canvasSize = canvas->canvasSize();
    const glm::vec2 size = safe.rect().size.x > 0 ? safe.rect().size : canvasSize;

    // The bar along the top: the game's name and one tab per page. A portrait screen has no
    // room for all the tabs beside the name, so they take a row of their own under it.
    const float barHeight = portrait ? kBarHeight + kTabRowHeight : kBarHeight;
    RectTransform& bar =
        CreateRect(safe.gameObject(), "Top Bar", {0, 1}, {1, 1}, {0, -barHeight}, {0, 0});
    auto& barImage = bar.gameObject().AddComponent<UI::Image>();
    barImage.color = Palette::Bar;
    UiKit::Label(bar.gameObject(), {.text = "<b><color=#f7b733>Solitaire</color></b>  Gallery",
                                    .box = {kMargin, 0, 520, kBarHeight},
                                    .size = 48,
                                    .colour = Palette::White});
    std::vector<std::string> titles;
    for (const auto& page : GalleryPages())
        titles.push_back(page.title);
    // In landscape 560 units are kept for the name. At 1920 wide, eight tabs want 1600 but get
    // 1330.
    const float tabsWidth =
        portrait ? size.x - 2 * kMargin : std::min(size.x - 560 - kMargin, 200.0f * titles.size());
    auto tabs =
        UiKit::Segmented(bar.gameObject(), titles, size.x - tabsWidth - kMargin,
                         portrait ? kBarHeight - 10 : 35, tabsWidth, 80, static_cast<int>(page_));
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->onValueChanged.Subscribe([this, i](bool on) {
            if (on) ShowPage(i);
        });

    RectTransform& area = CreateRect(safe.gameObject(), "Page", {0, 0}, {1, 1}, {kMargin, kMargin},
                                     {-kMargin, -barHeight - kMargin});
    // The size repeats the margins of the rect above: a 1080 by 1920 portrait screen gives 1020 by
    // 1620. The context is a local, so a builder must not keep a reference to it.
    GalleryPageContext context{engine(),
                               area.gameObject(),
                               {size.x - 2 * kMargin, size.y - barHeight - 2 * kMargin},
                               portrait};
    const auto& pages = GalleryPages();
    if (page_ < pages.size()) pages[page_].build(context);
}

}  // namespace App
