/*
 * Builds the calendar and the statistics windows from code and registers the two builders as
 * templates. Build registers them first, then makes both windows inactive under `stored` and gives
 * their handles to the pop-up service. Within a window the screen component sits on the root:
 * buttons call it through a captured reference, while it and the views get handles to the texts
 * and pictures they fill in. The calendar is laid out three times, once per screen shape, behind a
 * single view; the statistics are laid out once and moved when the screen turns.
 */
#include "app/windows/CalendarWindows.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/art/Art.h"
#include "app/ui/UiKit.h"
#include "app/windows/EconomyWindowParts.h"
#include "app/windows/WindowTemplates.h"
#include "calendar/CalendarLayoutView.h"
#include "calendar/CalendarScreen.h"
#include "calendar/CellView.h"
#include "calendar/SmartOrientationCalendar.h"
#include "calendar/StatsChart.h"
#include "calendar/StatsGroup.h"
#include "calendar/StatsScreen.h"
#include "calendar/ViewCollection.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "settings/StatsHistory.h"

namespace App::CalendarWindows {

using namespace Platform;
using namespace Platform::UI;
using Art::IconId;
using Frame::UITemplates;

namespace {
constexpr Color kCellTint{0.93f, 0.91f, 0.86f, 1};
constexpr Color kDayHidden{0.72f, 0.72f, 0.72f, 1};
// Little more than half opaque, so the square stays visible under the light laid over it.
constexpr Color kHalo{0.97f, 0.7f, 0.2f, 0.55f};
// Shared by the chart's bars and the word "played" in its caption, which must match for the
// caption to work as a legend.
constexpr Color kPlayed{0.72f, 0.74f, 0.76f, 1};

// The parts the economy's windows are built of, shared rather than copied.
using EconomyWindows::Sprite;
using UiKit::Centred;
using UiKit::H;
using UiKit::Icon;

// A round button with a sign on it (the month arrows).
UI::Button& RoundButton(GameObject& parent, const std::string& name, const std::string& sign,
                        float x, float y, float size) {
    // Icon makes pictures blind to presses, so the disc is made a target again; otherwise the
    // button added to it could not be hit.
    UI::Image& disc = Icon(parent, "ui/disc", x, y, size, name);
    disc.color = kCellTint;
    disc.raycastTarget = true;
    Centred(disc.gameObject(), {.text = sign,
                                .box = {0, 0, size, size},
                                .size = size * 0.56f,
                                .bold = true,
                                .wrap = false});
    return disc.gameObject().AddComponent<UI::Button>();
}

// ----- the calendar ---------------------------------------------------------------------------

// Where a layout puts its parts, in its card's units from the upper-left corner.
struct Geometry {
    // Becomes the name of the layout's root object under the window.
    const char* name;
    float w, h;
    // The month row, the weekday row and the grid.
    float calX, calY, calW;
    // Side of a square day cell. The grid is seven cells wide and six tall, so 7 * cell must fit
    // in calW: portrait's 131 gives 917 of 920.
    float cell;
    // The ranking panel and the play row: a column at (panelX, panelY) of width panelW.
    float panelX, panelY, panelW;
};

// Heights have to add up by hand. The grid starts 166 units under calY, so here it runs from 306
// to 1092, and the panel at 1120 clears it by 28. A larger cell would need a lower panel and a
// taller card.
constexpr Geometry kPortrait{"Portrait", 1000, 1660, 40, 140, 920, 131, 40, 1120, 920};
constexpr Geometry kLandscape{"Landscape", 1640, 1000, 40, 40, 880, 112, 960, 150, 640};
constexpr Geometry kTablet{"Tablet", 1380, 1000, 30, 40, 720, 100, 790, 150, 550};

// Builds one complete layout for the shape `g` and wires it to the shared screen. The handlers
// hold `screen` by reference, which relies on it living on `window`, the object this layout hangs
// under. Texts created without words here are left for the view or the screen to fill.
CalendarLayoutView& Layout(GameObject& window, CalendarScreen& screen, const Geometry& g) {
    GameObject& root = UiKit::Fill(window, g.name).gameObject();
    GameObject& card = WindowTemplates::VeiledCard(root, g.w, g.h);
    auto& view = root.AddComponent<CalendarLayoutView>();
    view.calendarObj = card.handle();
    WindowTemplates::CloseMark(card, g.w).onClick.Subscribe([&screen] { screen.OnClose(); });

    // The month header between its arrows.
    const float gridW = g.cell * 7;
    // Centres the grid in its column, as the cells may not use the full width: in landscape 7 *
    // 112 = 784 of 880, so gx is 40 + 48 = 88. The arrows line up with the grid's edges, not the
    // column's.
    const float gx = g.calX + (g.calW - gridW) / 2;
    auto& prev = RoundButton(card, "Prev", "<", gx, g.calY, 96);
    prev.onClick.Subscribe([&screen] { screen.OnPrevMonthClick(); });
    view.arrowPrev = prev.gameObject().handle();
    auto& next = RoundButton(card, "Next", ">", gx + gridW - 96, g.calY, 96);
    next.onClick.Subscribe([&screen] { screen.OnNextMonthClick(); });
    view.arrowNext = next.gameObject().handle();
    // The arrows show just "<" and ">", so they are given words for a reader. The name is a
    // function, so the translation is looked up when it is called rather than when the window is
    // built.
    prev.gameObject().AddComponent<UI::Accessible>().name = [] { return _("Previous month"); };
    next.gameObject().AddComponent<UI::Accessible>().name = [] { return _("Next month"); };
    // The title's box leaves 100 units at either end, the 96 of an arrow and 4 of air. Its size
    // follows the cell up to a cap: 42 for the tablet's 100, while portrait's 131 would give 55
    // and is held at 54.
    view.infoMonthYearText = H(Centred(card, {.box = {gx + 100, g.calY, gridW - 200, 96},
                                              .size = std::min(54.0f, g.cell * 0.42f),
                                              .bold = true,
                                              .wrap = false}));

    // The weekdays, Monday first, and the 42 cells.
    static constexpr const char* kDays[] = {
        NC_("weekday", "MON"), NC_("weekday", "TUE"), NC_("weekday", "WED"), NC_("weekday", "THU"),
        NC_("weekday", "FRI"), NC_("weekday", "SAT"), NC_("weekday", "SUN")};
    // The arrows are 96 tall, so the weekdays begin 14 units below them. Columns 5 and 6, Saturday
    // and Sunday, are set in red.
    const float daysY = g.calY + 110;
    // A little air between the days, so a longer name shrinks before it meets the next.
    for (int c = 0; c < 7; ++c)
        Centred(card, {.text = C_("weekday", kDays[c]),
                       .box = {gx + c * g.cell + 4, daysY, g.cell - 8, 50},
                       .size = 28,
                       .colour = c >= 5 ? Palette::Red : Palette::MutedInk,
                       .bold = true,
                       .wrap = false})
            .gameObject()
            .AddComponent<FitToWidth>();
    const float gridY = daysY + 56;
    GameObject& grid = UiKit::Rect(card, "Cells", gx, gridY, gridW, g.cell * 6).gameObject();
    // The pad is taken off on both sides, which leaves 12 units between neighbouring squares; a
    // portrait cell of 131 holds a square of 119.
    const float pad = 6, inner = g.cell - 2 * pad;
    for (int i = 0; i < AbstractCalendarView::kCells; ++i) {
        // Cells run row by row. In portrait, cell 17 is in column 3 of row 2, so it goes to x = 3
        // * 131 + 6 = 399 and y = 2 * 131 + 6 = 268.
        const float x = (i % 7) * g.cell + pad, y = (i / 7) * g.cell + pad;
        RectTransform& rt = UiKit::Rect(grid, "Cell " + std::to_string(i), x, y, inner, inner);
        GameObject& cell = rt.gameObject();
        auto& bkg = UiKit::Fill(cell, "bkg").gameObject().AddComponent<UI::Image>();
        bkg.SetSprite("ui/box");
        bkg.color = kCellTint;
        // The day's light lies on its square, in the square's shape.
        auto& halo = UiKit::Fill(cell, "Halo").gameObject().AddComponent<UI::Image>();
        halo.SetSprite("ui/box");
        // The halo covers the whole square, so it must let presses through to what lies beneath
        // it.
        halo.raycastTarget = false;
        halo.color = kHalo;
        auto& date = Centred(
            cell,
            {.box = {0, 0, inner, inner}, .size = inner * 0.42f, .bold = true, .wrap = false});
        auto& cv = cell.AddComponent<CellView>();
        cv.dateText = H(date);
        cv.haloObj = halo.gameObject().handle();
        cv.haloImage = H(halo);
        cv.colorDayShow = Palette::Ink;
        cv.colorDayHide = kDayHidden;
        cv.boardCurrent = "ui/box";
        cv.boardTint = kCellTint;
        cv.boardComplete = Sprite(IconId::MedalGold);
        auto& button = cell.AddComponent<UI::Button>();
        // The index is copied, because the loop's `i` is gone by the time of a press. The same
        // index picks the slot in `cellObj` below, and it means the same cell in all three
        // layouts, which report to one screen.
        button.onClick.Subscribe([&screen, i] { screen.OnCellCick(i); });
        view.cellObj[static_cast<std::size_t>(i)] = cell.handle();
    }

    // The ranking panel: the player, the month's medal and its progress.
    const float px = g.panelX, pw = g.panelW;
    // `y` is a cursor down the panel: after each block it moves on by the block's height and a
    // gap, so a change in one block's height must be matched in the step after it.
    float y = g.panelY;
    // A narrow panel gives the whole row to the name.
    const float nameX = pw >= 600 ? 170 : 0;
    // Portrait (920) and landscape (640) get this caption; the tablet's 550 does not. Without it
    // the name has 550 - 190 = 360 units there, more than landscape's 640 - 170 - 190 = 280.
    if (nameX > 0)
        UiKit::Label(card, {.text = _("Player"),
                            .box = {px, y, nameX, 80},
                            .size = 34,
                            .colour = Palette::MutedInk});
    // The name a player types may be long: it is set smaller rather than run under "Edit".
    auto& name = UiKit::Label(
        card, {.box = {px + nameX, y, pw - nameX - 190, 80}, .size = 40, .bold = true});
    // Allows the name to shrink from 40 to 20, further than the usual 0.6, which would stop at 24.
    name.gameObject().AddComponent<FitToWidth>().least = 0.5f;
    view.nameText = H(name);
    // The 190 units kept free beside the name are this button's 170 and a gap of 20.
    UI::Button& edit = UiKit::Button(card, _("Edit"), px + pw - 170, y, 170, 80, Palette::Blue);
    edit.gameObject().SetName("Edit Button");
    edit.onClick.Subscribe([&screen] { screen.OnEdit(); });
    y += 100;
    auto& medal = Icon(card, Sprite(IconId::MedalNone), px, y, 110, "Medal");
    view.medalImage = H(medal);
    view.rankText =
        H(UiKit::Label(card, {.box = {px + 130, y, 260, 56}, .size = 40, .bold = true}));
    // The 300 units taken off are the 130 before the caption, for the medal, and the 170 after it,
    // for the progress text. That leaves 250 on the tablet, hence the fitting.
    auto& caption = UiKit::Label(card, {.text = _("This month's medal"),
                                        .box = {px + 130, y + 56, pw - 300, 50},
                                        .size = 26,
                                        .colour = Palette::MutedInk});
    caption.gameObject().AddComponent<FitToWidth>();
    view.rankLastPoint.push_back(H(caption));
    view.rankProgressText = H(UiKit::Label(card, {.box = {px + pw - 170, y, 170, 110},
                                                  .size = 44,
                                                  .align = UI::Text::Align::MiddleRight,
                                                  .bold = true}));
    y += 130;
    // The bar, with the medal markers above it (placed by the view on every fixed step).
    GameObject& row = UiKit::Rect(card, "Progress", px, y, pw, 110).gameObject();
    RectTransform& track = UiKit::Rect(row, "Track", 30, 66, pw - 60, 34);
    auto& trackImage = track.gameObject().AddComponent<UI::Image>();
    trackImage.SetSprite("ui/bar");
    trackImage.type = UI::Image::Type::Sliced;
    trackImage.color = Palette::Track;
    // The view gets the track to measure by: the fill is stretched over it without a margin, so
    // the track's width is also the length of a full bar.
    view.rectWidthFill = H(track);
    auto& fill = UiKit::Fill(track.gameObject(), "Fill").gameObject().AddComponent<UI::Image>();
    fill.SetSprite("ui/white");
    fill.type = UI::Image::Type::Filled;
    fill.color = Palette::Gold;
    // The bar starts empty and stays so until the view sets an amount.
    fill.SetFillAmount(0);
    view.rankFills.push_back(H(fill));
    // A point without size that marks a place in the row. The track starts 30 units in, and 15
    // less puts this point a little to the left of the bar's start.
    RectTransform& begin = CreateRect(row, "Begin");
    begin.SetAnchors({0, 1}, {0, 1});
    begin.SetSizeDelta({0, 0});
    begin.SetAnchoredPosition({30 - 15, 0});
    view.positionBeginMedal = H(begin);
    for (IconId m : {IconId::MedalBronze, IconId::MedalSilver, IconId::MedalGold}) {
        auto& marker = Icon(row, Sprite(m), 0, 0, 56, "Marker");
        // Anchored to the row's upper-left corner like "Begin", so positions of the two can be
        // compared directly. The pivot in the middle makes a marker's position the centre of its
        // medal. They are stored from bronze to gold.
        RectTransform& rt = marker.rectTransform();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0.5f, 0.5f});
        view.rectMedals.push_back(H(rt));
    }
    y += 140;

    // The chosen day and the play button: side by side where the panel is wide, else the
    // button under the day.
    const bool wide = pw >= 800;
    // Of the three shapes only portrait is wide enough: the day takes 590 units, then a gap of 20,
    // then the button's 310. In the others the day is 80 tall and the button sits 100 units below
    // its top, across the panel.
    auto& date = UiKit::Label(
        card,
        {.box = {px, y, wide ? pw - 330 : pw, wide ? 120.0f : 80.0f}, .size = 50, .bold = true});
    // This label goes to the screen, not to the view, and is added once per layout, so the screen
    // ends up with three of them.
    screen.txtDateTime.push_back(H(date));
    if (!wide) y += 100;
    UI::Button& play = UiKit::Button(card, _("PLAY"), wide ? px + pw - 310 : px, y, wide ? 310 : pw,
                                     120, Palette::Green);
    play.gameObject().SetName("PLAY Button");
    play.onClick.Subscribe([&screen] { screen.OnPlay(); });
    return view;
}

// Puts one screen on the window with three layouts under it. The screen is added first because the
// layouts' buttons refer to it.
void Calendar(GameObject& o) {
    auto& screen = o.AddComponent<CalendarScreen>();
    screen.medalSprites = {Sprite(IconId::MedalNone), Sprite(IconId::MedalBronze),
                           Sprite(IconId::MedalSilver), Sprite(IconId::MedalGold)};
    auto& collection = o.AddComponent<ViewCollection>();
    auto& orientation = o.AddComponent<SmartOrientationCalendar>();
    // `slots` and `shapes` are read with the same index, so their orders must agree: the third
    // slot gets the tablet shape. Reordering one list alone would show a layout on the wrong kind
    // of screen.
    Handle<GameObject>* slots[] = {&orientation.portraitLayout, &orientation.landscapeLayout,
                                   &orientation.landscapeLayoutiPad};
    const Geometry* shapes[] = {&kPortrait, &kLandscape, &kTablet};
    for (int k = 0; k < 3; ++k) {
        CalendarLayoutView& view = Layout(o, screen, *shapes[k]);
        collection.collection.push_back(Handle<AbstractCalendarView>(&view));
        *slots[k] = view.gameObject().handle();
    }
    // Has to follow the loop, since the slots are empty before it. It hands over the current size
    // at once; without a screen the step is skipped.
    if (const Screen* s = Screen::Instance()) orientation.Apply(s->size().x, s->size().y);
    // The screen talks to the collection as if it were one view, and so needs no knowledge of
    // which layout is in use.
    screen.view = Handle<AbstractCalendarView>(&collection);
}

// ----- the statistics -------------------------------------------------------------------------

// Places the two halves of the statistics card: the table above the side part on a tall screen,
// beside it on a wide one.
class StatsLayout : public Component {
public:
    // Set by Stats once the component is added. Apply moves nothing unless all three can be
    // resolved.
    Handle<RectTransform> card, table, side;

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply() {
        const Screen* screen = Screen::Instance();
        // Without a screen the tall form is assumed, which is also the form Stats builds.
        const bool portrait = screen == nullptr || screen->isPortrait();
        // Called on each update, but goes on only when the orientation differs from the one last
        // handled.
        if (shown_ && *shown_ == portrait) return;
        shown_ = portrait;
        RectTransform *c = card.Get(), *t = table.Get(), *s = side.Get();
        if (!c || !t || !s) return;
        if (portrait) {
            // The table ends at 140 + 760 = 900 and the side runs from 920 to 1620, inside the
            // card's 1640.
            c->SetSizeDelta({1000, 1640});
            UiKit::Place(*t, 30, 140, 940, 760);
            UiKit::Place(*s, 30, 920, 940, 700);
        } else {
            // 1420 units fit the narrowest landscape canvas, a 4:3 screen's 1440.
            c->SetSizeDelta({1420, 1000});
            UiKit::Place(*t, 30, 140, 940, 760);
            // The table keeps its place and the side moves: it starts 30 units past the table's
            // edge at 970, and ends at 1390, 30 short of the card's edge.
            UiKit::Place(*s, 1000, 120, 390, 860);
        }
    }
    // Empty until the first Apply, so that call gets past the comparison whichever way the screen
    // is turned.
    std::optional<bool> shown_;
};

// Game types 0..5 are the three scorings, each with draw one and draw three.
constexpr const char* kScoringNames[] = {N_("Standard"), N_("Vegas"), N_("Cumulative")};
// The order is tied to the `cells` list in Stats: row r there is labelled by entry r here. The
// words are only marked for translation at this point and looked up when the labels are made.
constexpr const char* kRowNames[] = {N_("High score"),    N_("Games played"),  N_("Games won"),
                                     N_("Win rate"),      N_("Shortest time"), N_("Winning streak"),
                                     N_("Losing streak"), N_("Best streak")};

// Builds the window in its tall form; StatsLayout rearranges the card, the table and the side
// later. Whatever must follow the side's changing width is therefore anchored to its edges, and
// the rest stays within 390 units, the narrower width.
void Stats(GameObject& o) {
    auto& screen = o.AddComponent<StatsScreen>();
    GameObject& card = WindowTemplates::VeiledCard(o, 1000, 1640);
    auto& layout = o.AddComponent<StatsLayout>();
    layout.card = H(*card.GetComponent<RectTransform>());
    UiKit::Label(card,
                 {.text = _("STATISTICS"), .box = {40, 30, 700, 96}, .size = 60, .bold = true});
    // The close mark follows the card's right edge whatever its width.
    UI::Button& close = WindowTemplates::CloseMark(card, 1000);
    RectTransform& closeRt = *close.gameObject().GetComponent<RectTransform>();
    // Anchor and pivot are both the upper-right corner, so the mark keeps its distance when the
    // card goes from 1000 to 1420 wide. Anchored positions count y upwards, unlike the kit's
    // boxes, so -22 means 22 units down.
    closeRt.SetAnchors({1, 1}, {1, 1});
    closeRt.SetPivot({1, 1});
    closeRt.SetAnchoredPosition({-24, -22});
    close.onClick.Subscribe([&screen] { screen.OnBack(); });

    // The table: a row per figure, a column (a StatsGroup) per game type.
    RectTransform& tableRt = UiKit::Rect(card, "Table", 30, 140, 940, 760);
    layout.table = H(tableRt);
    GameObject& table = tableRt.gameObject();
    // The six columns share what the row labels leave: (940 - 250) / 6 = 115 each. The heading and
    // eight rows take 100 + 8 * 82 = 756 of the table's 760.
    const float labelW = 250, colW = (940 - labelW) / 6, headH = 100, rowH = 82;
    for (int r = 0; r < 8; ++r) {
        const float y = headH + r * rowH;
        if (r % 2 == 0) {
            auto& stripe = UiKit::Rect(table, "Stripe", 0, y, 940, rowH)
                               .gameObject()
                               .AddComponent<UI::Image>();
            stripe.SetSprite("ui/bar");
            stripe.type = UI::Image::Type::Sliced;
            stripe.color = {0.93f, 0.91f, 0.86f, 1};
            stripe.raycastTarget = false;
        }
        UiKit::Label(table,
                     {.text = _(kRowNames[r]), .box = {14, y, labelW - 14, rowH}, .size = 30});
    }
    // The game type gives both headings: type 3 has 3 / 2 = 1, which is Vegas, and is odd, so draw
    // three. Its column starts at 250 + 3 * 115 = 595.
    for (int i = 0; i < StatsScreen::COUNT_GAME_TYPE; ++i) {
        const float x = labelW + i * colW;
        GameObject& column =
            UiKit::Rect(table, "Game type " + std::to_string(i), x, 0, colW, headH + 8 * rowH)
                .gameObject();
        // The scoring's name is written once per pair, from the even column, in a box two columns
        // wide that reaches over its odd neighbour.
        if (i % 2 == 0)
            Centred(column, {.text = _(kScoringNames[i / 2]),
                             .box = {0, 0, 2 * colW, headH / 2},
                             .size = 28,
                             .bold = true,
                             .wrap = false});
        Centred(column, {.text = i % 2 == 0 ? _("Draw 1") : _("Draw 3"),
                         .box = {0, headH / 2, colW, headH / 2},
                         .size = 24,
                         .colour = Palette::MutedInk,
                         .bold = true,
                         .wrap = false});
        auto& group = column.AddComponent<StatsGroup>();
        // Pointers to the group's own handles, in the order of kRowNames, so that one loop can
        // make the texts and store each where the group expects it. Swapping two entries would put
        // figures under the wrong label.
        Handle<UI::Text>* cells[] = {&group.HighScores,
                                     &group.GamesPlayed,
                                     &group.GamesWon,
                                     &group.WinRate,
                                     &group.ShortestTime,
                                     &group.currentWinning,
                                     &group.currentLosingStreak,
                                     &group.maxWinningStreak};
        for (int r = 0; r < 8; ++r)
            *cells[r] = H(Centred(column, {.text = "0",
                                           .box = {0, headH + r * rowH, colW, rowH},
                                           .size = 30,
                                           .bold = true,
                                           .wrap = false}));
        screen.statsGroups[static_cast<std::size_t>(i)] = H(group);
    }

    // The side: the challenge's crowns and trophies, the chart, the reset.
    RectTransform& sideRt = UiKit::Rect(card, "Side", 30, 920, 940, 700);
    layout.side = H(sideRt);
    GameObject& side = sideRt.gameObject();
    // The icon, the words and the count end at 290 + 100 = 390 units, exactly the side's width on
    // a wide screen. The trophies row below repeats these measures.
    Icon(side, Sprite(IconId::Calendar), 0, 0, 90, "Crowns Icon");
    UiKit::Label(
        side,
        {.text = _("Days won"), .box = {100, 0, 190, 90}, .size = 32, .colour = Palette::MutedInk});
    screen.textCrowns =
        H(UiKit::Label(side, {.text = "0", .box = {290, 0, 100, 90}, .size = 48, .bold = true}));
    GameObject& trophies = UiKit::Rect(side, "Trophies", 0, 100, 390, 90).gameObject();
    Icon(trophies, Sprite(IconId::MedalGold), 0, 0, 90, "Trophies Icon");
    UiKit::Label(
        trophies,
        {.text = _("Trophies"), .box = {100, 0, 190, 90}, .size = 32, .colour = Palette::MutedInk});
    screen.textTropy = H(
        UiKit::Label(trophies, {.text = "0", .box = {290, 0, 100, 90}, .size = 48, .bold = true}));

    // The chart stretches across the side's width; its columns share it.
    RectTransform& chartRt = CreateRect(side, "Chart");
    // Stretched between the side's left and right edges, so a width delta of 0 means the full
    // width: 940 or 390. It hangs 210 units below the top and ends at 540, above the reset button
    // in both forms.
    chartRt.SetAnchors({0, 1}, {1, 1});
    chartRt.SetPivot({0.5f, 1});
    chartRt.SetAnchoredPosition({0, -210});
    chartRt.SetSizeDelta({0, 330});
    GameObject& chartObj = chartRt.gameObject();
    auto& chart = chartObj.AddComponent<StatsChart>();
    chart.barHeight = 220;
    // The caption is the legend: each word in its bar's colour.
    UiKit::Label(chartObj, {.text = _("Last 30 days:"),
                            .box = {0, 0, 175, 44},
                            .size = 24,
                            .colour = Palette::MutedInk});
    UiKit::Label(chartObj, {.text = _("played"),
                            .box = {175, 0, 95, 44},
                            .size = 24,
                            .colour = kPlayed,
                            .bold = true});
    UiKit::Label(chartObj, {.text = _("won"),
                            .box = {275, 0, 80, 44},
                            .size = 24,
                            .colour = Palette::Green,
                            .bold = true});
    auto& plot = CreateRect(chartObj, "Bars");
    // The bars' area starts 60 units above the chart's bottom, leaving room for the scale and
    // "today". With 220 of height it reaches 280 of 330, under the caption's 44.
    plot.SetAnchors({0, 0}, {1, 0});
    plot.SetPivot({0.5f, 0});
    plot.SetAnchoredPosition({0, 60});
    plot.SetSizeDelta({0, chart.barHeight});
    auto& floor = CreateRect(chartObj, "Floor");
    floor.SetAnchors({0, 0}, {1, 0});
    // The pivot on the top edge makes the line hang from the height where the bars start, so they
    // stand on it and are not covered.
    floor.SetPivot({0.5f, 1});
    floor.SetAnchoredPosition({0, 60});
    floor.SetSizeDelta({0, 3});
    floor.gameObject().AddComponent<UI::Image>().color = Palette::MutedInk;
    const int n = Shell::StatsHistory::kDays;
    for (int d = 0; d < n; ++d) {
        // Each day a slice of the width, as fractions so the chart fits either side.
        const float from = static_cast<float>(d) / n, to = static_cast<float>(d + 1) / n;
        // Makes one bar on the floor of this day's slice. The fractions above are worked out in
        // floats because whole-number division would give 0 for every `from`.
        auto bar = [&](const char* name, Color color, float inset) -> RectTransform& {
            RectTransform& rt = CreateRect(plot.gameObject(), name);
            rt.SetAnchors({from, 0}, {to, 0});
            rt.SetPivot({0.5f, 0});
            rt.SetAnchoredPosition({0, 0});
            // With stretched anchors the delta is taken off the slice's width: 4 units for
            // "Played" and 10 for "Won", so the played bar shows on both sides of the won one. The
            // height is 0 until the chart sets it.
            rt.SetSizeDelta({-2 * inset, 0});
            auto& image = rt.gameObject().AddComponent<UI::Image>();
            image.color = color;
            image.raycastTarget = false;
            return rt;
        };
        StatsChart::Column column;
        column.played = H(bar("Played", kPlayed, 2));
        column.won = H(bar("Won", Palette::Green, 5));
        // Columns are stored from left to right, which puts the last one at the end where "today"
        // is written.
        chart.columns.push_back(column);
    }
    chart.scaleText = H(UiKit::Label(
        chartObj, {.box = {0, 290, 300, 40}, .size = 24, .colour = Palette::MutedInk}));
    auto& today = UiKit::Label(chartObj, {.text = _("today"),
                                          .box = {0, 290, 0, 40},
                                          .size = 26,
                                          .colour = Palette::MutedInk,
                                          .align = UI::Text::Align::MiddleRight});
    // Label places from the left edge, but this word belongs at the right one, which moves with
    // the side's width. So it is anchored again there and its width of 0 replaced by 200.
    RectTransform& todayRt = today.rectTransform();
    todayRt.SetAnchors({1, 1}, {1, 1});
    todayRt.SetPivot({1, 1});
    todayRt.SetAnchoredPosition({0, -290});
    todayRt.SetSizeDelta({200, 40});
    screen.chart = H(chart);

    // A holder pinned to the middle of the side's bottom edge. The kit's Button is placed from the
    // upper-left corner, so the holder carries the anchoring and the button is stretched over it.
    RectTransform& resetRt = CreateRect(side, "Reset");
    resetRt.SetAnchors({0.5f, 0}, {0.5f, 0});
    resetRt.SetPivot({0.5f, 0});
    resetRt.SetAnchoredPosition({0, 10});
    resetRt.SetSizeDelta({380, 110});
    GameObject& resetObj = resetRt.gameObject();
    auto& reset = UiKit::Button(resetObj, _("RESET STATS"), 0, 0, 380, 110, Palette::Red);
    reset.gameObject().SetName("RESET STATS Button");
    reset.gameObject().GetComponent<RectTransform>()->Stretch();
    reset.onClick.Subscribe([&screen] { screen.OnResetStats(); });
}

// Makes a window from a registered template, names it and leaves it inactive. When the template
// yields nothing, the result is an empty handle, and the caller carries on with the other window.
Handle<GameObject> Make(const char* path, const char* name, GameObject& stored) {
    GameObject* window = UITemplates::Instantiate(path, &stored);
    if (window == nullptr) return {};
    window->SetName(name);
    window->SetActive(false);
    return window->handle();
}
}  // namespace

// Ties the two paths to their builders without making a window. It has to run before Make, which
// finds the builders by these paths.
void RegisterAll() {
    UITemplates::Register(kCalendar, Calendar);
    UITemplates::Register(kStats, Stats);
}

// Fills the service's two handles. One left empty makes WindowControls::Has false for that window,
// so controls tied to it stay hidden or take no presses.
void Build(Frame::PopUpManager& popUps, GameObject& stored) {
    RegisterAll();
    popUps.calendarScreen = Make(kCalendar, "CalendarScreen", stored);
    popUps.statsScreen = Make(kStats, "StatsScreen", stored);
    // The name window is looked up as the child "Input" of `stored`, so it must be there before
    // this runs. If it or the calendar is absent, `nameWindow` is left as it was.
    if (GameObject* calendar = popUps.calendarScreen.Get())
        if (auto* screen = calendar->GetComponent<CalendarScreen>())
            if (GameObject* input = stored.FindChild("Input")) screen->nameWindow = input->handle();
}

}  // namespace App::CalendarWindows
