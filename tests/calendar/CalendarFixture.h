// A calendar window on the headless engine: a layout of 42 plain cells, a store in a temporary
// folder, the shipped deal files and a fixed today.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "calendar/CalendarLayoutView.h"
#include "calendar/CalendarScreen.h"
#include "calendar/CellView.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"

namespace CalendarTest {

// Sets the date only; the time of day stays as LocalDateTime starts it.
inline Platform::LocalDateTime Date(int year, int month, int day) {
    Platform::LocalDateTime d;
    d.year = year, d.month = month, d.day = day;
    return d;
}

// Members are built in the order written and destroyed in reverse. The engine with the screen on
// it therefore goes before the resources and the store that the screen points to, and the store
// closes before its folder is removed.
class CalendarFixture : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    Platform::Resources resources{SOLITAIRE_ASSETS_DIR};
    Platform::HeadlessRunner runner{30};
    Platform::GameObject& root = runner.engine().CreateObject("Calendar");
    // The engine's objects own the components; the fixture holds plain references, which are good
    // only while the root object lives.
    CalendarScreen& screen = root.AddComponent<CalendarScreen>();
    CalendarLayoutView& view = root.AddComponent<CalendarLayoutView>();
    Platform::UI::Text& dateLine =
        Platform::UI::CreateRect(root, "Date").gameObject().AddComponent<Platform::UI::Text>();
    Platform::UI::Text& progress =
        Platform::UI::CreateRect(root, "Progress").gameObject().AddComponent<Platform::UI::Text>();
    Platform::UI::Image& fill =
        Platform::UI::CreateRect(root, "Fill").gameObject().AddComponent<Platform::UI::Image>();
    Platform::UI::Text& header =
        Platform::UI::CreateRect(root, "Header").gameObject().AddComponent<Platform::UI::Text>();
    Platform::GameObject& prev = Platform::UI::CreateRect(root, "Prev").gameObject();
    Platform::GameObject& next = Platform::UI::CreateRect(root, "Next").gameObject();

    // Wires by hand the references the screen and the view need. It leaves view.cellView alone, so
    // Cell, Halo and Gold can be used only after the view has filled it, which means after Open.
    CalendarFixture() {
        // With this start and the today set below, the calendar covers six months, October 2019 to
        // March 2020.
        Settings().startDay = 1, Settings().startMonth = 10, Settings().startYear = 2019;
        Settings().playerName = "ID12345";
        // Builds every cell the view has a slot for, since a missing one would leave an empty
        // handle in cellObj.
        for (int i = 0; i < AbstractCalendarView::kCells; ++i) {
            Platform::GameObject& cell =
                Platform::UI::CreateRect(root, "Cell " + std::to_string(i)).gameObject();
            Platform::UI::CreateRect(cell, "bkg").gameObject().AddComponent<Platform::UI::Image>();
            auto& text = Platform::UI::CreateRect(cell, "Date")
                             .gameObject()
                             .AddComponent<Platform::UI::Text>();
            Platform::GameObject& halo = Platform::UI::CreateRect(cell, "Halo").gameObject();
            auto& cv = cell.AddComponent<CellView>();
            // The two handles let a test see how the cell is drawn: Halo and Gold below read
            // whether these objects are active.
            cv.dateText = Platform::Handle<Platform::UI::Text>(&text);
            cv.haloObj = halo.handle();
            cell.AddComponent<Platform::UI::Button>();
            view.cellObj[static_cast<std::size_t>(i)] = cell.handle();
        }
        view.rankProgressText = Platform::Handle<Platform::UI::Text>(&progress);
        // The same Text serves as the progress line and as the last point, so whichever the view
        // writes later is what a test reads.
        view.rankLastPoint.emplace_back(&progress);
        view.rankFills.emplace_back(&fill);
        view.infoMonthYearText = Platform::Handle<Platform::UI::Text>(&header);
        view.arrowPrev = prev.handle();
        view.arrowNext = next.handle();
        screen.txtDateTime.emplace_back(&dateLine);
        // The screen gets plain pointers, and the fixture stays the owner of both the store and
        // the resources.
        screen.prefs = prefs.get();
        screen.resources = &resources;
        SetToday(2020, 3, 15);
    }
    // The settings are a singleton, so the start date and any change a test makes would otherwise
    // reach the next test.
    ~CalendarFixture() override { Shell::GameSettings::Release(); }

    static Shell::GameSettings& Settings() { return Shell::GameSettings::Instance(); }
    // Only assigns the date and redraws nothing, so it is best called before Open.
    void SetToday(int year, int month, int day) { screen.today = Date(year, month, day); }
    // Shows the window as the pop-up service does.
    void Open() {
        screen.view = Platform::Handle<AbstractCalendarView>(&view);
        screen.Open();
    }
    CellView& Cell(int index) { return *view.cellView[static_cast<std::size_t>(index)].Get(); }
    // A cell counts as shown only if it has a CanvasGroup that is fully opaque and takes clicks.
    // One without a group counts as hidden, as does one that is faded but clickable.
    bool Shown(int index) {
        auto* group = view.cellObj[static_cast<std::size_t>(index)]
                          .Get()
                          ->GetComponent<Platform::UI::CanvasGroup>();
        return group && group->alpha == 1.0f && group->blocksRaycasts;
    }
    bool Halo(int index) { return Cell(index).haloObj.Get()->activeSelf(); }
    // Gold is read indirectly: a gold cell hides its date text.
    bool Gold(int index) { return !Cell(index).dateText.Get()->gameObject().activeSelf(); }
    // The cell of day `day` of the shown month.
    int CellOf(int day) const { return screen.cellBaseShift + day - 1; }
};

}  // namespace CalendarTest
