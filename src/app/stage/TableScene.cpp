#include "app/stage/TableScene.h"

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "economy/SkinShopScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/ShapeRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "view/BetweenDistanceCard.h"
#include "view/CardImage.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/DeviceOrientationHandler.h"
#include "view/LandscapeTableLayout.h"
#include "view/SaluteAnimator.h"
#include "view/SmartOrientationStage.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/dance/DanceIniter.h"
#include "view/dance/DanceManager.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {

// The card in canvas units at scale 1; the pile steps and the waste fan are sized for it.
constexpr float kCardW = 140;
constexpr float kCardH = 196;
// Portrait: seven columns across the 1080 units of the canvas's width, as large as they go with
// a narrow gap between them and at the edges; the top row sits under the display's bar.
constexpr float kPortraitGap = 6;
constexpr float kPortraitScale = (1080 - 8 * kPortraitGap) / (7 * kCardW);
constexpr float kColumnStep = kCardW * kPortraitScale + kPortraitGap;
constexpr float kPortraitTop = -300 - (kPortraitScale - 1) * kCardH / 2;
constexpr float kRowGap = 236 * kPortraitScale;

// The skins the player record selects (a new player's when there is no record yet).
struct SkinChoice {
    int table = Economy::PlayerData{}.mDeskBGSet;
    int faces = Economy::PlayerData{}.mCardFrontSet;
    int back = Economy::PlayerData{}.mCardBackSet;
    bool operator==(const SkinChoice&) const = default;
};
std::string SuitSprite(int suit) {
    return "table/suit/" + std::to_string(suit);
}

SkinChoice ChosenSkins() {
    SkinChoice choice;
    if (!Economy::GameDataManager::Exists()) return choice;
    const auto& data = Economy::GameDataManager::Instance().mPlayerData;
    if (data) choice = {data->mDeskBGSet, data->mCardFrontSet, data->mCardBackSet};
    return choice;
}

// Keeps the pictures of cards and table at the pixel size they are drawn at and in the skins
// the player chose: drawn again when the window changes size, the cards change scale or the
// choice changes, so nothing is scaled on every frame. Only the chosen skins are ever drawn.
class TableArt : public Component {
public:
    SolitaireStageViewHelperClass* view = nullptr;
    Canvas* canvas = nullptr;
    std::vector<UI::Image*> slots;
    UI::Image* felt = nullptr;
    ParticleBurst* salute = nullptr;

    void Update() override {
        Refresh(false);
        const bool dealing = view && view->isDealingCards();
        if (wasDealing_ && !dealing) LetGoOfFacesNotShown();
        wasDealing_ = dealing;
    }

    void Refresh(bool force) {
        Screen* screen = Screen::Instance();
        if (!screen || !view || !canvas) return;
        const glm::vec2 scale =
            view->GetFoundationStacks().empty() || !view->GetFoundationStacks()[0]->rect()
                ? glm::vec2(1, 1)
                : view->GetFoundationStacks()[0]->rect()->localScale;
        const int w =
            std::max(1, static_cast<int>(std::lround(kCardW * scale.x * canvas->scaleFactor())));
        const int h =
            std::max(1, static_cast<int>(std::lround(kCardH * scale.y * canvas->scaleFactor())));
        const glm::ivec2 size = screen->size();
        const SkinChoice choice = ChosenSkins();
        const bool resized = w != cardPixels_.x || h != cardPixels_.y;
        if (!force && !resized && size == screenPixels_ && choice == drawn_) return;
        SpriteRegistry& sprites = screen->sprites();
        if (size != screenPixels_ || choice.table != drawn_.table || force) {
            RegisterArtBackdrop(sprites, "table/felt",
                                Art::Background(choice.table, size.x > size.y, size.x, size.y));
            if (felt) felt->SetSprite("table/felt");
        }
        const bool faces = resized || choice.faces != drawn_.faces || force;
        const bool backs = resized || choice.back != drawn_.back || force;
        // A face is painted when its card first shows it (about half a millisecond, once): a
        // deal at rest shows a few of the 52, and each face held is 70 KB at 1280x800. Painted
        // ahead, the 52 were also painted twice at start (the first layout changes the size).
        if (faces)
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank)
                    RegisterFace(sprites, choice.faces, suit, rank, {w, h});
        if (backs)
            RegisterArtSprite(sprites, CardItem::BACK_SPRITE, Art::CardBack(choice.back, w, h));
        if (resized || force) {
            RegisterArtSprite(sprites, CardItem::GOLD_BACK_SPRITE,
                              Art::SpecialCardBack(Art::SpecialCard::Gold, w, h));
            RegisterArtSprite(sprites, CardItem::RED_BACK_SPRITE,
                              Art::SpecialCardBack(Art::SpecialCard::Red, w, h));
            RegisterArtSprite(sprites, "table/slot", Art::PileSlot(w, h));
            const int icon = std::max(1, w / 2);
            RegisterArtSprite(sprites, "table/stock-refresh",
                              Art::Icon(Art::IconId::StockRefresh, icon));
            RegisterArtSprite(sprites, "table/stock-lock", Art::Icon(Art::IconId::StockLock, icon));
            RegisterArtSprite(sprites, CardItem::GLOW_SPRITE, Art::CardGlow(w, h));
            for (int suit = 0; suit < 4; ++suit)
                RegisterArtSprite(sprites, SuitSprite(suit),
                                  Art::SuitSign(suit, std::max(1, w / 4)));
            for (UI::Image* slot : slots)
                slot->SetSprite(slot->spriteName());
        }
        if (faces || backs) view->RefreshCardPictures();
        cardPixels_ = {w, h};
        screenPixels_ = size;
        drawn_ = choice;
    }

    // When a deal's cards have landed, the faces painted for the last deal that this one does
    // not show are let go, to be painted again when a card first shows them: a long session
    // holds what one deal shows instead of all 52 (3.7 MB at 1280x800) after its first win.
    // The faces it shows stay, so a deal paints none again.
    void LetGoOfFacesNotShown() {
        Screen* screen = Screen::Instance();
        if (!screen || !view || cardPixels_.x == 0) return;
        std::set<std::string> shown;
        for (const auto& [id, card] : view->Registry().All())
            if (!card->isRoot && (card->isOppened || card->showsFace()))
                shown.insert(CardItem::FaceSpriteName(card->Suit, card->Rank));
        SpriteRegistry& sprites = screen->sprites();
        bool any = false;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                const std::string name = CardItem::FaceSpriteName(suit, rank);
                if (shown.count(name) || sprites.WaitsForPaint(name)) continue;
                RegisterFace(sprites, drawn_.faces, suit, rank, cardPixels_);
                any = true;
            }
        // The hidden faces of the cards still hold the freed textures: they look them up again.
        if (any) view->RefreshCardPictures();
    }

private:
    static void RegisterFace(SpriteRegistry& sprites, int set, int suit, int rank,
                             glm::ivec2 pixels) {
        RegisterArtSpriteWhenUsed(sprites, CardItem::FaceSpriteName(suit, rank),
                                  [set, rank, suit, pixels] {
                                      return Art::CardFace(set, rank, suit, pixels.x, pixels.y);
                                  });
    }

    glm::ivec2 cardPixels_{0, 0};
    glm::ivec2 screenPixels_{0, 0};
    SkinChoice drawn_;
    bool wasDealing_ = false;
};

// Moves the landscape anchors and the landscape card size to the table laid out for the
// canvas's size, so a 4:3 screen keeps the waste clear of the columns and a wide one grows the
// cards; the orientation component carries the roots to the anchors.
class LandscapeAnchors : public Component {
public:
    struct Pile {
        RectTransform* right = nullptr;
        RectTransform* left = nullptr;
    };
    // The anchors' parent: the safe area of the canvas.
    RectTransform* area = nullptr;
    RectTransform* cardSize = nullptr;
    RectTransform* portraitCardSize = nullptr;
    SmartOrientationStage* smart = nullptr;
    Pile stock, waste;
    std::array<Pile, 4> foundations{};
    std::array<Pile, 7> columns{};

    void Update() override { Apply(false); }

    void Apply(bool force) {
        if (!area) return;
        const glm::vec2 size = area->rect().size;
        // The safe area's scale (1 without insets) scales the cards of both layouts alike.
        const float k = area->localScale.x;
        if (!force && size == size_ && k == scale_) return;
        scale_ = k;
        // A safe area that changed under a window of the same size moves the piles too.
        if (!force && smart) smart->Refresh();
        size_ = size;
        const LandscapeTableLayout right = LandscapeTableLayout::For(size, false);
        const LandscapeTableLayout left = LandscapeTableLayout::For(size, true);
        auto place = [](RectTransform* rt, glm::vec2 at) {
            if (!rt) return;
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetAnchoredPosition({at.x, -at.y});
        };
        auto both = [&](const Pile& pile, glm::vec2 r, glm::vec2 l) {
            place(pile.right, r);
            place(pile.left, l);
        };
        both(stock, right.stock, left.stock);
        both(waste, right.waste, left.waste);
        for (std::size_t f = 0; f < foundations.size(); ++f)
            both(foundations[f], right.foundations[f], left.foundations[f]);
        for (std::size_t c = 0; c < columns.size(); ++c)
            both(columns[c], right.columns[c], left.columns[c]);
        if (cardSize) cardSize->SetSizeDelta(glm::vec2(kCardW, kCardH) * right.scale * k);
        if (portraitCardSize)
            portraitCardSize->SetSizeDelta(glm::vec2(kCardW, kCardH) * kPortraitScale * k);
    }

private:
    glm::vec2 size_{-1, -1};
    float scale_ = 0;
};

// A press on the bare table.
class TablePress : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override {
        if (auto* view = SolitaireStageViewHelperClass::instance()) view->pressByVoid();
    }
};

// An invisible point of the canvas, fixed to one of its corners or edges.
RectTransform* Anchor(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at) {
    RectTransform& rt = CreateRect(parent, name);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta({kCardW, kCardH});
    rt.SetAnchoredPosition(at);
    return &rt;
}

CardItem* Root(GameObject& parent, const std::string& name, bool slot,
               std::vector<UI::Image*>& slots) {
    RectTransform& rt = CreateRect(parent, name);
    rt.SetSizeDelta({kCardW, kCardH});
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.raycastTarget = false;
    if (slot) {
        image.SetSprite("table/slot");
        slots.push_back(&image);
    } else {
        image.color = {0, 0, 0, 0};
    }
    auto& root = rt.gameObject().AddComponent<CardItem>();
    root.isRoot = true;
    return &root;
}

// The dance area over the piles and its 52 dance cards (card 13 * suit + rank), hidden until
// a dance shows them. The area keeps half a card from the canvas's edges, so a card on a
// track's edge stays whole on the screen; its pivot is its lower-left corner, so that card
// positions run from (0, 0) to its size.
DanceIniter& BuildDance(GameObject& table) {
    RectTransform& place = CreateRect(table, "Dance Place");
    place.Stretch({kCardW / 2, kCardH / 2}, {-kCardW / 2, -kCardH / 2});
    place.SetPivot({0, 0});
    auto& manager = place.gameObject().AddComponent<Dance::DanceManager>();
    manager.dancePlace = &place;
    for (int i = 0; i < Dance::DanceManager::kCards; ++i) {
        RectTransform& card = CreateRect(place.gameObject(), "Dance Card " + std::to_string(i));
        card.SetAnchors({0, 0}, {0, 0});
        card.SetSizeDelta({kCardW, kCardH});
        auto& face = card.gameObject().AddComponent<UI::Image>();
        face.raycastTarget = false;
        auto& picture = card.gameObject().AddComponent<CardImage>();
        picture.image = &face;
        card.gameObject().SetActive(false);
        manager.cardObj.push_back(&card.gameObject());
        manager.cardRT.push_back(&card);
        manager.cardsImage.push_back(&picture);
    }
    auto& initer = place.gameObject().AddComponent<DanceIniter>();
    initer.manager = &manager;
    return initer;
}
}  // namespace

TableScene BuildTable(Engine& engine) {
    TableScene scene;
    if (!EventSystem::Current()) engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    DeviceOrientationHandler* handler = DeviceOrientationHandler::instance();

    GameObject& table = engine.CreateObject("Table Canvas");
    auto& canvas = table.AddComponent<Canvas>();
    scene.canvasObject = &table;

    RectTransform& background = CreateRect(table, "Background");
    background.Stretch();
    auto& felt = background.gameObject().AddComponent<UI::Image>();
    felt.color = {1, 1, 1, 1};
    background.gameObject().AddComponent<TablePress>();

    GameObject& anchors = CreateRect(table, "Anchors").gameObject();
    anchors.GetComponent<RectTransform>()->Stretch();
    // The piles are laid out in the screen's safe area; the felt still fills the screen.
    anchors.AddComponent<SafeAreaScaler>().Apply();
    RectTransform& piles = CreateRect(table, "Piles");
    piles.Stretch();

    GameObject& helperObject = engine.CreateObject("Stage Vew Helper");
    auto& view = helperObject.AddComponent<SolitaireStageViewHelperClass>();
    SolitaireStageViewHelperClass::Parts parts;
    parts.movementManager = &helperObject.AddComponent<SmoothMovementManager>();
    parts.bg = &felt;
    parts.gatherParent = &piles.gameObject();
    scene.view = &view;

    std::vector<UI::Image*> slots;
    // Roots: the stock, the waste, four foundations, seven columns.
    CardItem* stock = Root(piles.gameObject(), "Stock", true, slots);
    stock->isDeck = true;
    stock->offsetForAllChilds = stock->offsetForAllChildsOpened = {0, 0};
    // The stock's picture is the stock area: it takes the presses of an empty stock.
    auto* stockImage = stock->gameObject().GetComponent<UI::Image>();
    stockImage->raycastTarget = true;
    CardItem* waste = Root(piles.gameObject(), "Waste", false, slots);
    waste->isDeck = true;
    waste->offsetForAllChilds = waste->offsetForAllChildsOpened = {0, 0};
    auto& deck = stock->gameObject().AddComponent<CardItemsDeck>();
    deck.deckHiddenContainer = stock;
    deck.deckOpenedContainer = waste;
    parts.deckContainer = &deck;
    parts.stockStack = stock;
    parts.containerStack = waste;
    scene.deck = &deck;
    for (int f = 0; f < 4; ++f) {
        CardItem* root =
            Root(piles.gameObject(), "Foundation " + std::to_string(f + 1), true, slots);
        root->isFoundation = true;
        root->debugZoneIndex = f;
        root->offsetForAllChilds = root->offsetForAllChildsOpened = {0, 0};
        parts.foundationStacks.push_back(root);
    }
    for (int c = 0; c < 7; ++c) {
        CardItem* root = Root(piles.gameObject(), "Column " + std::to_string(c + 1), true, slots);
        root->isTableu = true;
        root->debugZoneIndex = c;
        root->offsetForAllChilds = {0, SolitaireStageViewHelperClass::rangeBetweenCloseCard};
        root->offsetForAllChildsOpened = {0, SolitaireStageViewHelperClass::rangeBetweenOpenCard};
        root->gameObject().AddComponent<BetweenDistanceCard>();
        parts.tableuStacks.push_back(root);
    }

    // The template every card is copied from, and the landing sparkle.
    RectTransform& effect = CreateRect(table, "Salute");
    effect.SetSizeDelta({kCardW, kCardH});
    auto& salute = effect.gameObject().AddComponent<ParticleBurst>();
    salute.count = 18;
    salute.lifetime = 0.6f;
    salute.speedMin = 250;
    salute.speedMax = 600;
    salute.startSize = 34;
    salute.endSize = 8;
    salute.sprite = std::nullopt;
    auto& saluteAnimator = effect.gameObject().AddComponent<SaluteAnimator>();
    saluteAnimator.suitParticle = &salute;
    for (int suit = 0; suit < 4; ++suit)
        saluteAnimator.suitTextures[static_cast<std::size_t>(suit)] = SuitSprite(suit);
    RectTransform& templateRect = CreateRect(piles.gameObject(), "Card Template");
    templateRect.SetSizeDelta({kCardW, kCardH});
    auto& origin = templateRect.gameObject().AddComponent<CardItem>();
    origin.salute = &saluteAnimator;
    RectTransform& back = CreateRect(templateRect.gameObject(), "Back");
    back.Stretch();
    origin.backImage = &back.gameObject().AddComponent<UI::Image>();
    RectTransform& face = CreateRect(templateRect.gameObject(), "Face");
    face.Stretch();
    origin.faceImage = &face.gameObject().AddComponent<UI::Image>();
    templateRect.gameObject().SetActive(false);
    parts.originCard = &origin;

    parts.dance = &BuildDance(table);

    // The frame over the place a hint points at or a dragged card would land on: a bright
    // rim with a faint wash, tinted gold.
    if (Screen* screen = Screen::Instance(); screen && !screen->sprites().Has("table/highlight")) {
        ShapeRaster::RoundedRectStyle style;
        style.radius = 18;
        style.fillTop = style.fillBottom = {1, 1, 1, 0.16f};
        style.borderWidth = 6;
        style.border = {1, 1, 1, 1};
        screen->sprites().Register("table/highlight", ShapeRaster::RoundedRect(64, 64, style),
                                   {24, 24, 24, 24});
    }
    RectTransform& highlight = CreateRect(piles.gameObject(), "Place Highlight");
    highlight.SetSizeDelta({kCardW, kCardH});
    auto& frame = highlight.gameObject().AddComponent<UI::Image>();
    frame.SetSprite("table/highlight");
    frame.type = UI::Image::Type::Sliced;
    frame.color = {1.0f, 0.84f, 0.3f, 0.95f};
    frame.raycastTarget = false;
    highlight.gameObject().SetActive(false);
    parts.placeHighlight = &highlight;

    RectTransform& touch = CreateRect(table, "Touch Point");
    touch.SetSizeDelta({1, 1});
    parts.touchPoint = &touch;
    RectTransform& portraitSize = CreateRect(anchors, "Card Size Portrait");
    portraitSize.SetSizeDelta({kCardW, kCardH});
    RectTransform& landscapeSize = CreateRect(anchors, "Card Size Landscape");
    landscapeSize.SetSizeDelta({kCardW, kCardH});
    parts.sizeCardPortrait = &portraitSize;
    parts.sizeCardLandSpace = &landscapeSize;

    // Anchors per orientation and hand. Portrait, right hand: foundations on the left, the
    // waste and the stock on the right; the left hand mirrors the top row.
    auto& smart = table.AddComponent<SmartOrientationStage>();
    smart.canvas = &canvas;
    scene.orientation = &smart;
    parts.smartOrientation = &smart;
    view.Attach(parts);
    const glm::vec2 top{0.5f, 1.0f};
    auto column = [](int c) { return (c - 3) * kColumnStep; };
    // The landscape anchors are placed by the table's landscape layout (LandscapeAnchors).
    auto hand = [&](CardItem* target, const std::string& name, glm::vec2 pl, glm::vec2 pr) {
        SmartOrientationStage::SmartTransformHand entry;
        entry.target = target;
        entry.portraitLeft = Anchor(anchors, name + " PL", top, pl);
        entry.portraitRight = Anchor(anchors, name + " PR", top, pr);
        entry.landscapeLeft = Anchor(anchors, name + " LL", {0, 1}, {0, 0});
        entry.landscapeRight = Anchor(anchors, name + " LR", {0, 1}, {0, 0});
        return entry;
    };
    const float pTop = kPortraitTop;
    smart.stackTransforms.push_back(hand(stock, "Stock", {column(0), pTop}, {column(6), pTop}));
    smart.stackTransforms.push_back(hand(waste, "Waste", {column(1), pTop}, {column(4), pTop}));
    for (int f = 0; f < 4; ++f)
        smart.foundationTransforms.push_back(hand(view.GetFoundationStacks()[f],
                                                  "Foundation " + std::to_string(f + 1),
                                                  {column(3 + f), pTop}, {column(f), pTop}));
    for (int c = 0; c < 7; ++c) {
        const glm::vec2 p{column(c), pTop - kRowGap};
        smart.tableuSmartHandTransforms.push_back(
            hand(view.GetTableuStacks()[c], "Column " + std::to_string(c + 1), p, p));
    }

    auto& landscape = table.AddComponent<LandscapeAnchors>();
    landscape.area = anchors.GetComponent<RectTransform>();
    landscape.smart = &smart;
    landscape.cardSize = &landscapeSize;
    landscape.portraitCardSize = &portraitSize;
    auto pile = [](const SmartOrientationStage::SmartTransformHand& entry) {
        return LandscapeAnchors::Pile{entry.landscapeRight, entry.landscapeLeft};
    };
    landscape.stock = pile(smart.stackTransforms[0]);
    landscape.waste = pile(smart.stackTransforms[1]);
    for (std::size_t f = 0; f < 4; ++f)
        landscape.foundations[f] = pile(smart.foundationTransforms[f]);
    for (std::size_t c = 0; c < 7; ++c)
        landscape.columns[c] = pile(smart.tableuSmartHandTransforms[c]);

    auto& art = table.AddComponent<TableArt>();
    art.view = &view;
    art.canvas = &canvas;
    art.slots = slots;
    art.felt = &felt;
    art.salute = &salute;
    view.links.drawChosenSkins = [art = Handle<TableArt>(&art)] {
        if (TableArt* a = art.Get()) a->Refresh(false);
    };
    // The shop asks the table of the running stage, whichever it is by then.
    Economy::SkinShopScreen::updateViewSettings = [] {
        if (auto* v = SolitaireStageViewHelperClass::instance()) v->UpdateViewSettings();
    };
    Economy::SkinShopScreen::changeCardFace = [] {
        if (auto* v = SolitaireStageViewHelperClass::instance()) v->ChangeCardFace();
    };
    const bool vertical = handler ? handler->isVertical : true;
    // The canvas takes its orientation's matching first, so the landscape table is laid out
    // for the size it will have.
    smart.ApplyLayoutNow(vertical);
    landscape.Apply(true);
    smart.ApplyLayoutNow(vertical);
    art.Refresh(true);
    return scene;
}

}  // namespace App
