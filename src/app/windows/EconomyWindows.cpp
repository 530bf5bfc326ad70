/*
 * Lays out the reward, task, gift and restart windows from buttons, labels and icons, and ties
 * their controls to the screen components that run them. Build registers sprites, then templates,
 * and then makes six hidden windows whose handles go to the pop-up service; the two task rows and
 * the gift box are only registered. A window's builder puts its screen component on the root
 * object, fills that component's handles as the parts come into being, and forwards clicks to it.
 * What shows at a given moment is left to the screens; ActiveRow and RowStack then close up around
 * hidden children.
 */
#include "app/windows/EconomyWindows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/MainButton.h"
#include "app/ui/UiKit.h"
#include "app/windows/EconomyWindowParts.h"
#include "app/windows/WindowTemplates.h"
#include "economy/AchievementTaskScreen.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/DailyTaskScreen.h"
#include "economy/FlyBoxGift.h"
#include "economy/NextLoginGiftScreen.h"
#include "economy/OnlineTaskScreen.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"

namespace App::EconomyWindows {

using namespace Platform;
using namespace Platform::UI;
using Art::IconId;
using Frame::UITemplates;

namespace {
// Size passed to Art::Icon for the names registered in RegisterSprites, whatever size a window
// later shows them at.
constexpr int kIconPixels = 192;
// The face of choices that lead nowhere new: a task that cannot be claimed yet, and Return in the
// restart window.
constexpr Color kGrey{0.62f, 0.64f, 0.66f, 1};
constexpr Color kRowTint{0.95f, 0.93f, 0.88f, 1};

}  // namespace

// The enum's number is the whole key, so the name comes from WindowTemplates and must be one that
// its RegisterSprites, called from ours, knows.
std::string Sprite(IconId id) {
    return WindowTemplates::IconSprite(static_cast<int>(id));
}

// Pass the text in English: it is translated in here, so a caller that has already translated it
// would have it looked up twice. The button gets its size but no position, because its callers put
// it in an ActiveRow, which centres the shown buttons by their widths. Both references point into
// the new object and are good only as long as it lives.
LabelledButton FaceButton(GameObject& parent, const std::string& name, const std::string& text,
                          float w, float h, Color color, bool video) {
    RectTransform& rt = CreateRect(parent, name);
    rt.SetSizeDelta({w, h});
    auto& bg = rt.gameObject().AddComponent<UI::Image>();
    bg.SetSprite("ui/button");
    bg.type = UI::Image::Type::Sliced;
    bg.color = color;
    auto& button = rt.gameObject().AddComponent<UI::Button>();
    // Follows the height up to a ceiling of 44: a button 124 high would give 52.08 and is held at
    // 44, while one 80 high would get 33.6.
    const float fontSize = std::min(44.0f, h * 0.42f);
    // Air between the label and the button's rim, and past the video mark: longer words shrink
    // rather than touch them.
    const float air = std::ceil(fontSize * 0.3f) + 8;
    // The video mark spans 22 to 90 from the left edge, so a label starting at 116 clears it by
    // 26. At font size 44 the plain air is ceil(13.2) + 8 = 22; a 280 wide video button therefore
    // leaves 280 - 116 - 22 = 142 units for its words.
    const float left = video ? 112 + 4 : air;
    if (video) {
        RectTransform& mark =
            CreateRect(rt.gameObject(), "Video", {0, 0.5f}, {0, 0.5f}, {22, -34}, {90, 34});
        auto& image = mark.gameObject().AddComponent<UI::Image>();
        image.SetSprite(Sprite(IconId::Video));
        image.preserveAspect = true;
        // The mark lies on top of the button, so it must not take the pointer from it.
        image.raycastTarget = false;
    }
    // Stretched over the button with insets instead of a fixed size, so the label's room follows
    // the button's width and FitToWidth has the true limit to shrink against.
    RectTransform& textRt =
        CreateRect(rt.gameObject(), "Text", {0, 0}, {1, 1}, {left, 0}, {-air, 0});
    auto& label = textRt.gameObject().AddComponent<UI::Text>();
    // The label comes in English (marked N_ where it is written) and shows translated.
    label.text = _(text);
    label.bold = true;
    label.fontSize = fontSize;
    label.color = Palette::White;
    textRt.gameObject().AddComponent<FitToWidth>();
    return {button, label};
}

// The name replaces whatever the template gave, and the window is switched off before anyone gets
// the handle, so showing it is a separate step for the holder. Callers must be ready for an empty
// handle, which is the only sign that the path was not registered.
Handle<GameObject> MakeWindow(const char* path, const char* name, GameObject& stored) {
    GameObject* window = UITemplates::Instantiate(path, &stored);
    if (window == nullptr) return {};
    window->SetName(name);
    window->SetActive(false);
    return window->handle();
}

namespace {
// A bar that only shows progress.
UI::Slider& ProgressBar(GameObject& parent, float x, float y, float w, float h) {
    // The slider sits on the track object and moves the "Fill" child, which starts stretched over
    // the whole track. Neither image takes the pointer and the slider is not interactable, so a
    // press on the bar inside a task row is left to the list behind it. The caller keeps the
    // slider and sets its value.
    RectTransform& rt = UiKit::Rect(parent, "Bar", x, y, w, h);
    auto& track = rt.gameObject().AddComponent<UI::Image>();
    track.SetSprite("ui/track");
    track.type = UI::Image::Type::Sliced;
    track.color = Palette::Track;
    track.raycastTarget = false;
    RectTransform& fillRt = CreateRect(rt.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& fill = fillRt.gameObject().AddComponent<UI::Image>();
    fill.SetSprite("ui/track");
    fill.type = UI::Image::Type::Sliced;
    fill.color = Palette::Green;
    fill.raycastTarget = false;
    auto& slider = rt.gameObject().AddComponent<UI::Slider>();
    slider.interactable = false;
    slider.SetFillRect(&fillRt);
    return slider;
}

// ----- the reward window ----------------------------------------------------------------------

void Reward(GameObject& o) {
    // The lines stack without overlap, and moving one means moving those below: value 560 to 670,
    // description 670 to 740, price 740 to 800, buttons 810 to 934 on a card 960 high. The
    // component is added before the parts because each part is stored in one of its handles as it
    // is made.
    const float w = 900, h = 960;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Economy::ShowRewardScreen>();
    // Gives the screen the card itself, not the veil around it, as the place rewards fly from.
    screen.flyFrom = H(*card.GetComponent<RectTransform>());
    auto& title = Heading(card, "", w, kHeadingLook);
    screen.titleText = H(title);
    // The night sky of the offline gift comes up to its line.
    UiKit::Label(card, {.text = _("Reward"),
                        .box = {40, 36, w - 80, 96},
                        .size = 60,
                        .align = UI::Text::Align::MiddleCenter,
                        .bold = true})
        .grows = false;
    // The lambda holds a plain reference, which works because the screen component sits on the
    // window's root and the button lives beneath it. The other click handlers of these windows
    // rely on the same arrangement.
    WindowTemplates::CloseMark(card, w).onClick.Subscribe([&screen] { screen.OnExitBtnTrigger(); });

    // Behind the big icon: a warm glow for every reward, the night sky for the offline gift.
    auto& glow = Icon(card, "ui/disc", (w - 420) / 2, 120, 420, "Glow");
    glow.color = {0.99f, 0.85f, 0.45f, 0.55f};
    // The glow and the night sky fill the same 420 square, from x = 240 and y = 120. The screen
    // gets a handle to each so that it can show the one that suits the reward.
    screen.normalDecoration = glow.gameObject().handle();
    // Made before the big icon, so that the icon is drawn over it. The icon ends at 170 + 280 =
    // 450, which is just where the caption starts: 120 for this object plus 330 inside it.
    GameObject& night = UiKit::Rect(card, "While Away", (w - 420) / 2, 120, 420, 420).gameObject();
    auto& sky = Icon(night, "ui/disc", 0, 0, 420, "Sky");
    sky.color = {0.2f, 0.3f, 0.55f, 0.35f};
    Centred(night, {.text = _("While you were away"),
                    .box = {0, 330, 420, 60},
                    .size = 34,
                    .colour = Palette::MutedInk,
                    .bold = true,
                    .wrap = false})
        .gameObject()
        .AddComponent<FitToWidth>();
    screen.offlineDecoration = night.handle();

    // The coin is only the starting picture; through the handle the screen can change it for each
    // reward.
    screen.bigIcon = H(Icon(card, Sprite(IconId::Coin), (w - 280) / 2, 170, 280, "Big Icon"));
    // Icon and amount share one row around the middle: the icon runs from w / 2 - 190 = 260 to 350
    // and the amount starts at 360.
    GameObject& valueRow = UiKit::Rect(card, "Value", 0, 560, w, 110).gameObject();
    screen.smallIcon = H(Icon(valueRow, Sprite(IconId::Coin), w / 2 - 190, 10, 90, "Small Icon"));
    auto& value = UiKit::Label(valueRow, {.text = "+0",
                                          .box = {w / 2 - 90, 0, 300, 110},
                                          .size = 76,
                                          .colour = Palette::Gold,
                                          .bold = true});
    value.gameObject().AddComponent<FitToWidth>();
    screen.valueText = H(value);
    // One line, set smaller when the kind's description is long.
    auto& des = Centred(
        card,
        {.box = {60, 670, w - 120, 70}, .size = 36, .colour = Palette::MutedInk, .wrap = false});
    des.gameObject().AddComponent<FitToWidth>();
    screen.desText = H(des);

    // Word, icon and number hang under one object, so the screen can hide the whole price with a
    // single handle when nothing is to be paid.
    GameObject& cost = UiKit::Rect(card, "Cost", 0, 740, w, 60).gameObject();
    Centred(cost, {.text = _("Price:"),
                   .box = {w / 2 - 230, 0, 180, 60},
                   .size = 38,
                   .colour = Palette::MutedInk});
    screen.costIcon = H(Icon(cost, Sprite(IconId::Coin), w / 2 - 40, 5, 50, "Cost Icon"));
    screen.costText = H(UiKit::Label(
        cost, {.text = "0", .box = {w / 2 + 20, 0, 200, 60}, .size = 40, .bold = true}));
    screen.costRoot = cost.handle();

    // The row is 820 wide, while all four buttons together need 300 + 380 + 340 + 300 plus three
    // gaps of 30, which is 1410. It depends on the screen hiding those that do not apply. With
    // Take and the tripling video shown, the total is 710: the row starts at -355 and the centres
    // fall at -205 and 165.
    RectTransform& rowRt = UiKit::Rect(card, "Buttons", 40, 810, w - 80, 124);
    rowRt.gameObject().AddComponent<ActiveRow>();
    GameObject& row = rowRt.gameObject();
    auto get = FaceButton(row, "Get", N_("Take"), 300, 124, Palette::Green);
    get.button.onClick.Subscribe([&screen] { screen.OnGetBtnTrigger(); });
    // The ways to the reward itself, never the tripling video or the close mark, are where
    // the keyboard starts: Tab and Enter take the reward.
    get.button.gameObject().AddComponent<MainButton>();
    screen.getBtn = get.button.gameObject().handle();
    auto multiple = FaceButton(row, "Multiple", N_("Get X 3"), 380, 124, Palette::Gold, true);
    multiple.button.onClick.Subscribe([&screen] { screen.OnMultipleBtnTrigger(); });
    screen.multipleBtn = multiple.button.gameObject().handle();
    // The label is handed over as well as the button so that the screen can reword it; FitToWidth
    // keeps longer words within the 380 - 116 - 22 = 242 units beside the video mark.
    screen.multipleText = H(multiple.label);
    auto video = FaceButton(row, "Play", N_("Watch"), 340, 124, Palette::Blue, true);
    video.button.onClick.Subscribe([&screen] { screen.OnPlayADTrigger(); });
    video.button.gameObject().AddComponent<MainButton>();
    screen.playADBtn = video.button.gameObject().handle();
    auto buy = FaceButton(row, "Buy", N_("Buy"), 300, 124, Palette::Gold);
    buy.button.onClick.Subscribe([&screen] { screen.OnBuyBtnTrigger(); });
    buy.button.gameObject().AddComponent<MainButton>();
    screen.buyBtn = buy.button.gameObject().handle();
}

// ----- the task lists -------------------------------------------------------------------------

// One task row: icon, what to do, a bar with "n/need", the reward, and the claim button with
// its three faces.
void TaskRow(Economy::TaskItemBase& row, GameObject& o) {
    // Fills the handles of a component the caller has already added to the object, so one layout
    // serves both kinds of task. The 880 by 150 here matches the list: TaskList is 960 - 80 = 880
    // wide and asks for rows 150 high. Changing one size calls for changing the other.
    const float w = 880, h = 150;
    auto& bg = o.AddComponent<UI::Image>();
    bg.SetSprite("ui/bar");
    bg.type = UI::Image::Type::Sliced;
    bg.color = kRowTint;
    RectTransform& body = UiKit::Rect(o, "Body", 0, 0, w, h);
    // RowStack sets the row's real size after this runs, so the body follows its parent rather
    // than keeping the size it was made with.
    body.Stretch();
    GameObject& b = body.gameObject();
    // What to do across the top, up to the claim button; under it the bar with its count and
    // the reward, each in a place of its own.
    row.taskIcon = H(Icon(b, Sprite(IconId::MedalGold), 20, 25, 100, "Task Icon"));
    auto& desc = UiKit::Label(b, {.box = {140, 12, 570, 64}, .size = 36, .bold = true});
    desc.gameObject().AddComponent<FitToWidth>();
    row.descText = H(desc);
    // Everything on the lower line is centred on y = 105: the bar is 92 + 13, the count 78 + 27
    // and the reward icon 81 + 24. From left to right they end at 380, 564 and 620, and the
    // reward's number at 722, just short of the claim button at 730.
    row.bar = H(ProgressBar(b, 140, 92, 240, 26));
    auto& count = UiKit::Label(
        b, {.text = "0/0", .box = {392, 78, 172, 54}, .size = 32, .colour = Palette::MutedInk});
    count.gameObject().AddComponent<FitToWidth>();
    row.progressText = H(count);
    row.rewardIcon = H(Icon(b, "Sprites/coin_g", 572, 81, 48, "Reward Icon"));
    auto& reward = UiKit::Label(
        b,
        {.text = "0", .box = {626, 78, 96, 54}, .size = 34, .colour = Palette::Gold, .bold = true});
    reward.gameObject().AddComponent<FitToWidth>();
    row.rewardCountText = H(reward);

    // One button serves all three faces. Its own image is fully transparent and is there to be
    // hit, while the coloured face images let the pointer through to it. Switching faces therefore
    // never changes what is clicked.
    RectTransform& claimRt = UiKit::Rect(b, "Claim", 730, 35, 135, 80);
    auto& hit = claimRt.gameObject().AddComponent<UI::Image>();
    hit.color = {1, 1, 1, 0};
    row.getBtn = H(claimRt.gameObject().AddComponent<UI::Button>());
    // Makes a face that covers the button. Its text is inset by 16 on both sides, leaving 135 - 32
    // = 103 units before FitToWidth has to shrink the word.
    auto face = [&](const char* name, const char* text, Color color) -> GameObject& {
        RectTransform& rt = UiKit::Fill(claimRt.gameObject(), name);
        auto& image = rt.gameObject().AddComponent<UI::Image>();
        image.SetSprite("ui/button");
        image.type = UI::Image::Type::Sliced;
        image.color = color;
        image.raycastTarget = false;
        auto& t = UiKit::Label(rt.gameObject(), {.text = _(text),
                                                 .box = {0, 0, 135, 80},
                                                 .size = 30,
                                                 .colour = Palette::White,
                                                 .align = UI::Text::Align::MiddleCenter,
                                                 .bold = true});
        t.rectTransform().Stretch({16, 0}, {-16, 0});
        t.gameObject().AddComponent<FitToWidth>();
        return rt.gameObject();
    };
    GameObject& canClaim = face("Can Claim", N_("Claim"), Palette::Green);
    // Shown only while the task can be claimed: the keyboard starts on the first such row.
    canClaim.AddComponent<MainButton>();
    row.canGetRoot = canClaim.handle();
    // Says the same as the claimable face and differs only in colour, and it has no MainButton, so
    // the keyboard does not start on a row that cannot pay yet.
    row.cantGetRoot = face("Not Yet", N_("Claim"), kGrey).handle();
    GameObject& done = UiKit::Fill(claimRt.gameObject(), "Claimed").gameObject();
    Icon(done, Sprite(IconId::MedalGold), 0, 16, 48, "Mark");
    UiKit::Label(done, {.text = _("Done"),
                        .box = {52, 0, 80, 80},
                        .size = 28,
                        .colour = Palette::Green,
                        .bold = true})
        .gameObject()
        .AddComponent<FitToWidth>();
    row.getOverRoot = done.handle();
    // Comes last, once the handles to the faces are filled, so the new row starts from a definite
    // state until its screen gives it a task.
    row.SetState(Economy::eTaskState::cantGet);
}

// The component goes on first because TaskRow writes into it. The click is tied afterwards, since
// getBtn is only set by TaskRow, and out here, where the concrete item type is known.
void DailyTaskRow(GameObject& o) {
    auto& row = o.AddComponent<Economy::DailyTaskItem>();
    TaskRow(row, o);
    row.getBtn->onClick.Subscribe([&row] { row.OnGetBtnTrigger(); });
}

// Looks the same as a daily row; only the item type that receives the claim differs.
void AchievementTaskRow(GameObject& o) {
    auto& row = o.AddComponent<Economy::AchievementTaskItem>();
    TaskRow(row, o);
    row.getBtn->onClick.Subscribe([&row] { row.OnGetBtnTrigger(); });
}

// The list part of both task windows: a clipped view that drags, and the content the rows go in.
GameObject& TaskList(GameObject& card, float w, float h) {
    // Starts at 140 to stay below the heading and ends at 140 + 820 = 960, leaving 40 units under
    // it on a card 1000 high.
    return ScrollList(card, "Rows", 40, 140, w - 80, h - 180, 150);
}

// Works for any screen type that has titleText, content, rowTemplate and OnCloseBtnTrigger. The
// title comes in marked but untranslated and is translated here.
template <typename Screen>
void TaskWindow(GameObject& o, const char* title, const char* rowTemplate) {
    const float w = 960, h = 1000;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Screen>();
    screen.titleText = H(Heading(card, _(title), w, kHeadingLook));
    WindowTemplates::CloseMark(card, w).onClick.Subscribe(
        [&screen] { screen.OnCloseBtnTrigger(); });
    screen.content = TaskList(card, w, h).handle();
    // Only the path is kept: no row is made here, so that path has to be registered as a template
    // before the screen fills its list.
    screen.rowTemplate = rowTemplate;
}

void DailyTask(GameObject& o) {
    TaskWindow<Economy::DailyTaskScreen>(o, N_("Daily Tasks"), kDailyTaskRow);
}

void AchievementTask(GameObject& o) {
    TaskWindow<Economy::AchievementTaskScreen>(o, N_("Achievements"), kAchievementTaskRow);
}

// ----- the gift window ------------------------------------------------------------------------

Economy::OnlineTaskItem& GiftTile(GameObject& parent, const std::string& name,
                                  const std::string& caption, int coins, float x, float y, float w,
                                  float h) {
    // One tile holds three full-size layers, locked, ready and claimed, with a glow above them;
    // the item gets a handle to each and its state picks what shows. The caption is repeated on
    // every layer so it can change colour with the state. Positions from the top are fixed and
    // only the caption hangs from the bottom, at h - 50, so tiles 190 and 230 high share this
    // code.
    RectTransform& rt = UiKit::Rect(parent, name, x, y, w, h);
    GameObject& tile = rt.gameObject();
    auto& item = tile.AddComponent<Economy::OnlineTaskItem>();
    // The amount the item holds and the one written on the layers come from the same argument, so
    // they agree when the tile is made.
    item.mRewardCount = coins;
    auto layer = [&](const char* n, Color color) -> GameObject& {
        RectTransform& l = UiKit::Fill(tile, n);
        auto& image = l.gameObject().AddComponent<UI::Image>();
        image.SetSprite("ui/bar");
        image.type = UI::Image::Type::Sliced;
        image.color = color;
        image.raycastTarget = false;
        return l.gameObject();
    };
    // The day under each gift, clear of the tile's rim and set smaller when it reads longer.
    auto day = [&](GameObject& on, Color colour, bool bold) {
        Centred(on, {.text = caption,
                     .box = {14, h - 50, w - 28, 44},
                     .size = 26,
                     .colour = colour,
                     .bold = bold,
                     .wrap = false})
            .gameObject()
            .AddComponent<FitToWidth>();
    };
    GameObject& locked = layer("Locked", {0.86f, 0.85f, 0.82f, 1});
    Icon(locked, Sprite(IconId::GiftBox), (w - 70) / 2, 14, 70, "Box").color = {1, 1, 1, 0.45f};
    Centred(locked, {.text = "+" + std::to_string(coins),
                     .box = {0, 86, w, 40},
                     .size = 30,
                     .colour = Palette::MutedInk,
                     .bold = true});
    day(locked, Palette::MutedInk, false);
    item.cantGetRoot = locked.handle();
    GameObject& open = layer("Ready", {1.0f, 0.95f, 0.78f, 1});
    Icon(open, Sprite(IconId::Coin), (w - 74) / 2, 12, 74, "Coins");
    Centred(open, {.text = "+" + std::to_string(coins),
                   .box = {0, 86, w, 40},
                   .size = 32,
                   .colour = Palette::Gold,
                   .bold = true});
    day(open, Palette::Ink, true);
    open.AddComponent<MainButton>();
    item.canGetRoot = open.handle();
    GameObject& claimed = layer("Claimed", {0.82f, 0.92f, 0.84f, 1});
    Icon(claimed, Sprite(IconId::MedalGold), (w - 70) / 2, 16, 70, "Mark");
    auto& done = Centred(claimed, {.text = _("Claimed"),
                                   .box = {14, 88, w - 28, 40},
                                   .size = 22,
                                   .colour = Palette::Green,
                                   .bold = true,
                                   .wrap = false});
    done.gameObject().AddComponent<FitToWidth>();
    day(claimed, Palette::MutedInk, false);
    item.getOverRoot = claimed.handle();
    // The light of a gift ready to take lies on its tile, in the tile's own shape.
    RectTransform& glowRt = UiKit::Fill(tile, "Glow");
    auto& glow = glowRt.gameObject().AddComponent<UI::Image>();
    glow.SetSprite("ui/bar");
    glow.type = UI::Image::Type::Sliced;
    glow.color = {0.99f, 0.8f, 0.3f, 0.3f};
    glow.raycastTarget = false;
    item.effect = glow.gameObject().handle();
    // As with the claim button of a task row, a transparent image on the tile itself gives the
    // button its area, because the layers and the glow do not take the pointer.
    auto& hit = tile.AddComponent<UI::Image>();
    hit.color = {1, 1, 1, 0};
    item.button = H(tile.AddComponent<UI::Button>());
    item.SetState(Economy::eTaskState::cantGet);
    auto& spoken = tile.AddComponent<UI::Accessible>();
    spoken.name = [caption] { return caption; };
    // Worked out anew on every call, so the spoken state follows mState without being told of
    // changes. The item is held by handle rather than by reference: if it is gone, only the amount
    // is spoken.
    spoken.state = [gift = H(item), coins] {
        const Economy::OnlineTaskItem* g = gift.Get();
        const std::string pays = std::to_string(coins) + " coins";
        if (!g) return pays;
        switch (g->mState) {
            case Economy::eTaskState::canGet:
                return pays + ", ready to claim";
            case Economy::eTaskState::getOver:
                return pays + ", claimed";
            default:
                return pays + ", not yet";
        }
    };
    return item;
}

void OnlineTask(GameObject& o) {
    const float w = 960, h = 1000;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Economy::OnlineTaskScreen>();
    Heading(card, _("Gifts"), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe(
        [&screen] { screen.OnCloseBtnTrigger(); });

    UiKit::Label(card, {.text = _("Come back every day"),
                        .box = {50, 140, w - 100, 60},
                        .size = 40,
                        .bold = true});
    const auto& login = Economy::TaskDataManager::_loginGiftReward;
    // Seven tiles and six gaps between side margins of 30: (960 - 60 - 36) / 7 is about 123.4
    // each, and the last one ends at 930.
    const float gap = 6, side = 30, tw = (w - 2 * side - gap * 6) / 7, th = 190;
    // The reward table must have at least seven entries. Index 0 reads as "Day 1".
    for (int i = 0; i < 7; ++i) {
        auto& item =
            GiftTile(card, "Login " + std::to_string(i), Translate::Format(_("Day {}"), i + 1),
                     login[static_cast<std::size_t>(i)], side + i * (tw + gap), 215, tw, th);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // Tiles join the group in the same order, so position i in the group is the tile that
        // reports i.
        item.button->onClick.Subscribe([&screen, i] { screen.OnLoginGiftTrigger(i); });
        screen._loginGiftItemGoup.emplace_back(&item);
    }

    UiKit::Label(
        card,
        {.text = _("Play time today"), .box = {50, 460, w - 100, 60}, .size = 40, .bold = true});
    // Bar and clock share the centre line y = 562, and the clock's right edge, 670 + 240 = 910,
    // lines up with the last of the tiles below.
    screen.timeBar = H(ProgressBar(card, 50, 545, w - 360, 34));
    screen.timeText = H(UiKit::Label(card, {.text = "00:00:00",
                                            .box = {w - 290, 525, 240, 74},
                                            .size = 44,
                                            .align = UI::Text::Align::MiddleRight,
                                            .bold = true}));
    const auto& online = Economy::TaskDataManager::_onlineGiftReward;
    const auto& minutes = Economy::TaskDataManager::_onlineGiftTarget;
    // Four tiles with gaps of 30 inside margins of 50: (960 - 100 - 90) / 4 = 192.5 each. The
    // minutes and the rewards are read with the same index, so the two tables must keep the same
    // order and have at least four entries.
    const float ow = (w - 100 - 3 * 30) / 4, oh = 230;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto& item = GiftTile(card, "Online " + std::to_string(i),
                              Translate::Format(_("{} min"), minutes[k]), online[k],
                              50 + i * (ow + 30), 630, ow, oh);
        item.button->onClick.Subscribe([&screen, i] { screen.OnOnlineGiftTrigger(i); });
        screen._onlineGiftItemGroup.emplace_back(&item);
    }
}

// ----- the small windows ----------------------------------------------------------------------

void NextLoginGift(GameObject& o) {
    // Apart from the countdown, everything here is fixed text and pictures; the amount is written
    // in place, so it does not follow any table.
    const float w = 860, h = 820;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Economy::NextLoginGiftScreen>();
    Heading(card, _("Tomorrow's gift"), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe([&screen] { screen.OnExitBtnTrigger(); });
    Icon(card, Sprite(IconId::Cash), (w - 260) / 2, 140, 260, "Cash");
    Centred(card, {.text = Platform::Translate::Money("10"),
                   .box = {0, 400, w, 100},
                   .size = 80,
                   .colour = Palette::Green,
                   .bold = true});
    Centred(card,
            {.text = _("Come back a day after your first game and watch a short video to take it."),
             .box = {70, 500, w - 140, 110},
             .size = 36,
             .colour = Palette::MutedInk})
        .gameObject()
        .AddComponent<FitToWidth>()
        .wrapped = true;
    // Starts without text and is filled through the handle. Wrapping is off, so a long countdown
    // gets smaller instead of running into the button below.
    auto& time = Centred(card, {.box = {40, 610, w - 80, 60},
                                .size = 40,
                                .colour = Palette::Red,
                                .bold = true,
                                .wrap = false});
    time.gameObject().AddComponent<FitToWidth>();
    screen.timeText = H(time);
    RectTransform& rowRt = UiKit::Rect(card, "Buttons", 40, 680, w - 80, 110);
    // With a single button 320 wide, ActiveRow starts at -160 and puts its centre at 0, so no
    // position has to be worked out here.
    rowRt.gameObject().AddComponent<ActiveRow>();
    auto ok = FaceButton(rowRt.gameObject(), "OK", N_("OK"), 320, 110, Palette::Green);
    ok.button.onClick.Subscribe([&screen] { screen.OnOkBtnTrigger(); });
    ok.button.gameObject().AddComponent<MainButton>();
}

void ChangeAgain(GameObject& o) {
    // Leaving by the close mark and by the Return button end in the same handler, so both ways out
    // behave alike.
    const float w = 1000, h = 640;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Economy::ChangeAgainScreen>();
    Heading(card, _("Restart this deal?"), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe(
        [&screen] { screen.OnReturnBtnTrigger(); });
    // The stock's mark is drawn white for the felt: darken it for the card.
    Icon(card, Sprite(IconId::StockRefresh), (w - 150) / 2, 140, 150, "Again").color =
        Palette::Green;
    auto& note = Centred(card, {.text = Economy::ChangeAgainScreen::kVideoNote,
                                .box = {70, 310, w - 140, 140},
                                .size = 40});
    // The note may take several lines, so FitToWidth is told that the label wraps.
    note.gameObject().AddComponent<FitToWidth>().wrapped = true;
    screen.note = H(note);
    RectTransform& rowRt = UiKit::Rect(card, "Buttons", 40, 480, w - 80, 124);
    rowRt.gameObject().AddComponent<ActiveRow>();
    auto yes = FaceButton(rowRt.gameObject(), "Yes", N_("Yes"), 280, 124, Palette::Blue, true);
    yes.button.onClick.Subscribe([&screen] { screen.OnYesBtnTrigger(); });
    // Yes and New Deal are handed to the screen so that it can hide them; Return is not, so the
    // screen gets no handle to it from here. The row closes up around a hidden button.
    screen.yesButton = yes.button.gameObject().handle();
    // The free way out of a deal that went wrong: other cards, no video.
    auto fresh =
        FaceButton(rowRt.gameObject(), "New Deal", N_("New Deal"), 280, 124, Palette::Green);
    fresh.button.onClick.Subscribe([&screen] { screen.OnNewDealBtnTrigger(); });
    screen.newDealButton = fresh.button.gameObject().handle();
    auto back = FaceButton(rowRt.gameObject(), "Return", N_("Return"), 300, 124, kGrey);
    back.button.onClick.Subscribe([&screen] { screen.OnReturnBtnTrigger(); });
    // The three buttons take 280 + 280 + 300 = 860, and two gaps of 24 make 908 in a row 920 wide.
    // The default gap of 30 would fill it to the very edges.
    rowRt.gameObject().GetComponent<ActiveRow>()->gap = 24;
}

// The flying gift box: a body with no weight that bounces off its bounds without losing speed.
void GiftBox(GameObject& o) {
    // Anchored to the middle of its parent, so positions count from the centre.
    auto* rt = o.GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({170, 170});
    auto& image = o.AddComponent<UI::Image>();
    image.SetSprite(Sprite(IconId::GiftBox));
    image.preserveAspect = true;
    // The box is put on through its own AddTo, and the click is tied to the object that returns.
    // The image keeps its pointer target, unlike the decorative ones above, because it is what the
    // player taps.
    auto& box = Economy::FlyBoxGift::AddTo(o);
    o.AddComponent<UI::Button>().onClick.Subscribe([&box] { box.OnClick(); });
}

// What the task tables' icon names look like.
const std::pair<const char*, IconId> kTaskIcons[] = {
    {"win", IconId::MedalGold}, {"gold", IconId::Coin},      {"score", IconId::MedalSilver},
    {"undo", IconId::Undo},     {"wand", IconId::MagicWand}, {"wheel", IconId::LuckyWheel},
    {"skin", IconId::Settings}, {"login", IconId::Calendar}, {"login_gift", IconId::GiftBox},
    {"claim", IconId::GiftBox}, {"online", IconId::Hint},    {"all", IconId::AutoComplete},
};
}  // namespace

// A fixed view clips a content object that is as wide as the view and hangs from its top edge. The
// content starts with no height and RowStack sets it every frame: three rows of 150 with gaps of
// 14 make 478. In a task window's 820 high view five rows (806) fit and a sixth (970) makes the
// list scroll. Rows belong in the returned content, not in the view.
GameObject& ScrollList(GameObject& parent, const std::string& name, float x, float y, float w,
                       float h, float rowHeight) {
    RectTransform& view = UiKit::Rect(parent, name, x, y, w, h);
    // Transparent but present, so a drag that starts between rows still lands on the view.
    view.gameObject().AddComponent<UI::Image>().color = {1, 1, 1, 0};
    view.gameObject().AddComponent<RectMask>();
    RectTransform& content = CreateRect(view.gameObject(), "Content");
    content.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, added height extends the list downwards and the first row
    // stays where it is.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.gameObject().AddComponent<RowStack>().rowHeight = rowHeight;
    auto& scroll = view.gameObject().AddComponent<UI::ScrollRect>();
    scroll.SetContent(&content);
    return content.gameObject();
}

// Returns false if any registration failed, but carries on after a failure so that the remaining
// names still get their pictures.
bool RegisterSprites(SpriteRegistry& sprites) {
    bool ok = WindowTemplates::RegisterSprites(sprites);
    std::vector<std::pair<std::string, IconId>> names = {
        {"icon/coin", IconId::Coin},      {"icon/cash", IconId::Cash},
        {"icon/undo", IconId::Undo},      {"icon/magic_wand", IconId::MagicWand},
        {"Sprites/coin_g", IconId::Coin}, {"Sprites/icon_money", IconId::Cash},
    };
    // Daily tasks and achievements name their icons with different prefixes but share the
    // pictures, so each entry gives two names: "win" becomes both "Sprites/task_win" and
    // "Sprites/ach_win".
    for (const auto& [suffix, icon] : kTaskIcons) {
        names.emplace_back(std::string("Sprites/task_") + suffix, icon);
        names.emplace_back(std::string("Sprites/ach_") + suffix, icon);
    }
    // A name that is already registered keeps its picture, which also makes a second call
    // harmless. The drawing function takes its own copy of the icon, as the list of names is gone
    // once this returns.
    for (const auto& [name, icon] : names)
        if (!sprites.Has(name))
            ok &= RegisterArtSpriteWhenUsed(sprites, name,
                                            [icon = icon] { return Art::Icon(icon, kIconPixels); });
    return ok;
}

// Ties paths to builders and makes nothing yet. The row templates belong here too, because the
// task screens know their rows only by path.
void RegisterAll() {
    UITemplates::Register(kReward, Reward);
    UITemplates::Register(kDailyTask, DailyTask);
    UITemplates::Register(kAchievementTask, AchievementTask);
    UITemplates::Register(kOnlineTask, OnlineTask);
    UITemplates::Register(kNextLoginGift, NextLoginGift);
    UITemplates::Register(kChangeAgain, ChangeAgain);
    UITemplates::Register(kDailyTaskRow, DailyTaskRow);
    UITemplates::Register(kAchievementTaskRow, AchievementTaskRow);
    UITemplates::Register(kGiftBox, GiftBox);
}

// The order matters: the builders name sprites, and MakeWindow finds only registered templates.
// Without a Screen the sprites are skipped but the windows are still made. A template that cannot
// be instantiated leaves an empty handle in its place on the pop-up service.
void Build(Frame::PopUpManager& popUps, GameObject& stored) {
    if (Screen* screen = Screen::Instance()) RegisterSprites(screen->sprites());
    RegisterAll();
    auto make = [&stored](const char* path, const char* name) {
        return MakeWindow(path, name, stored);
    };
    popUps.ShowRewardScreen = make(kReward, "ShowRewardScreen");
    popUps._dialyTaskScreen = make(kDailyTask, "DailyTaskScreen");
    popUps._achivementTaskScreen = make(kAchievementTask, "AchievementTaskScreen");
    popUps._onlineTaskScreen = make(kOnlineTask, "OnlineTaskScreen");
    popUps._nextLoginGiftScreen = make(kNextLoginGift, "NextLoginGiftScreen");
    popUps._changeAgainScreen = make(kChangeAgain, "ChangeAgainScreen");
}

}  // namespace App::EconomyWindows
