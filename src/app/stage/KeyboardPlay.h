#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PileId.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "platform/gfx/Renderer.h"
#include "platform/input/InputEvent.h"
#include "platform/routines/Routine.h"
#include "platform/ui/RectLayout.h"

namespace Platform::UI {
class Image;
class Selectable;
}  // namespace Platform::UI

namespace App {

// What keyboard play needs of the table. The stage lends the real table; a test may lend a
// small one.
struct KeyboardTable {
    // The cards of pile `root` bottom up, each (id, face up); empty for an empty pile.
    std::function<std::vector<std::pair<std::int32_t, bool>>(std::int32_t root)> pile;
    // The screen rectangle (pixels, y down) of a card's visible part or of a pile's place;
    // nullopt when the table has no such object.
    std::function<std::optional<Platform::UiRect>(std::int32_t id)> screenRect;
    // True once a deal lies on the table and takes input.
    std::function<bool()> ready;
    // True while cards are dealt, fly or turn.
    std::function<bool()> busy;
    // True while a window lies over the table (its controls take the keys then).
    std::function<bool()> windowOpen;
    // Whether an object belongs to the card table (its cards are no Tab stops).
    std::function<bool(const Platform::GameObject&)> isTable;
    // The window on top, or nullptr.
    std::function<Platform::GameObject*()> topWindow;
    // True while a window slides in or out (its controls are not where they will stand).
    std::function<bool()> windowsMoving;

    // The hooks above, for the wiring check; a hook added here goes into it too.
    Platform::HookTable hookTable() const {
        using Platform::Required;
        return {"KeyboardTable",
                {Required("pile", pile), Required("screenRect", screenRect),
                 Required("ready", ready), Required("busy", busy),
                 Required("windowOpen", windowOpen), Required("isTable", isTable),
                 Required("topWindow", topWindow), Required("windowsMoving", windowsMoving)}};
    }
};

// Play without a pointer. A focus ring stands on a pile or a card of the table; the arrow keys
// move it between piles (by where they lie on the screen, so both layouts and the left-handed
// table work alike) and up and down a column's face-up cards. Enter or Space sends the focused
// card, with the cards on it, to its best place (on the stock: draws), at once. P picks the card
// up instead, the arrows then choose the pile and Enter (or P) drops it there (Escape puts it
// back). D draws from the stock. Tab moves the ring through the buttons a finger could press
// now (the display's, or the open window's), Shift+Tab back, Enter presses the one in the
// ring. A window that opens takes the ring onto its first control (its main button where it
// marks one) and is read out with it; while it lies over the table no key reaches the table,
// and the arrows, Page Up/Down, Home and End scroll its list or text instead. Every action is
// a tap or a drag at the card's place on the screen, sent through the pointer input exactly as
// a finger's, so undo, score and the match save behave the same.
//
// The ring shows from the first navigation key on and hides when the pointer is used.
class KeyboardPlay : public Platform::Component {
public:
    // The key that picks the focused card up (Enter moves it to its best place).
    static constexpr int kPickUpKey = 'p';
    // Table keys kept while the table is busy; more are dropped.
    static constexpr std::size_t kQueuedKeys = 8;
    static constexpr const auto& kPiles = SolitaireEngine::PileId::All;
    enum class Direction { Left, Right, Up, Down };
    // The rings are two-tone: a light band next to what they mark inside a dark edge. Whatever
    // lies around (a light window, the felt, a button), one of the two stands out from it by
    // at least 3:1.
    static constexpr Platform::Color kFocusColour{1.0f, 0.82f, 0.2f, 1.0f};
    static constexpr Platform::Color kPickColour{0.35f, 0.75f, 1.0f, 1.0f};
    static constexpr Platform::Color kRingEdgeColour{0.02f, 0.02f, 0.05f, 1.0f};
    // The contrast a ring of `colour` (with its dark edge) keeps on `background`: the better
    // of its two bands.
    static float RingContrast(const Platform::Color& colour, const Platform::Color& background);

    // The focus: a pile and, on a pile holding face-up cards, one of them (NULL for the pile's
    // place).
    struct Focus {
        std::int32_t pile = SolitaireEngine::PileId::Column(0);
        std::int32_t card = -1;
        bool operator==(const Focus&) const = default;
    };

    explicit KeyboardPlay(KeyboardTable table) : table_(std::move(table)) {}
    // What it reads the table and the windows through.
    const KeyboardTable& Table() const { return table_; }

    // Told whenever the focus or a pick changes, and when a key does nothing, in words a
    // screen reader would speak ("Seven of hearts, column 3, 2 cards below"; "No move").
    std::function<void(const std::string&)> announce;

    Focus focus() const { return Normalised(focus_); }
    // The card picked up, if any.
    std::optional<std::int32_t> picked() const { return picked_; }
    // The control in the ring after Tab (a component that takes a finger's click), or nullptr
    // while the ring is on the table.
    Platform::Component* control() const;
    // Whether a tap or drag of ours is still being played.
    bool acting() const { return acting_ > 0; }
    bool ringShown() const { return ringShown_; }

    // Where the focus goes from `from` for one arrow press; `from` itself when nothing lies that
    // way. Reads the table as it is now.
    Focus Neighbour(const Focus& from, Direction direction) const;
    // The focus brought up to date with the table: a card that left the pile, or is face down
    // now, gives way to the pile's top card.
    Focus Normalised(Focus focus) const;

    // Words for a card ("Seven of hearts") and a pile ("column 3").
    static std::string CardName(std::int32_t card);
    static std::string PileName(std::int32_t pile);
    // What the ring stands on, in words.
    std::string Describe(const Focus& focus) const;
    // Whether a window lies over the table now.
    bool WindowOpen() const { return table_.windowOpen && table_.windowOpen(); }
    // The words of the first control Tab would reach, or empty when there is none.
    std::string FirstControlName() const;
    // The controls a finger could press now, in words and in Tab's order.
    std::vector<std::string> ReachableControls() const;
    // A control in words as a screen reader says it: its name, its state where it has one,
    // and what it is ("Sound, on, switch"; "Buy Ocean back, 800 coins, button").
    static std::string ControlWords(const Platform::Component& control);
    // Whether `key` scrolls an open window's list or text.
    static bool IsScrollKey(int key);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnInput(const Platform::InputEvent& event);
    void OnKeyDown(int key, int mods);
    // The keys that act on the table and wait while it is busy (arrows, Enter, Space, D).
    static bool IsTableKey(int key);
    void OnTableKey(int key);
    void Move(Direction direction);
    void Press(bool pickUp);
    // Gives a window that has just come to rest the ring, on its first control, and reads it
    // out with the window's heading.
    void FollowWindow();
    // Scrolls the top window's list or text (the one holding the ring, else its first).
    void Scroll(int key);
    // Whether a finger could press `control` now (it shows, nothing lies over it).
    bool Reachable(const Platform::Component& control) const;
    void TabTo(int step);
    // When `control` is the last row a list shows on Tab's way (`step`), scrolls the list until
    // the next row shows, or to its end.
    void RevealNext(const Platform::Component& control, int step);
    std::vector<Platform::Component*> Controls() const;
    // The control Enter presses now: the one in the ring while a finger could press it, else,
    // over a window, the window's main button; nullptr while the ring is on the table.
    Platform::Component* InRing() const;
    // Over a window, its main button among `controls` (the first in reading order); nullptr
    // without a window or when the window marks none.
    Platform::Component* MainControl(const std::vector<Platform::Component*>& controls) const;
    Platform::Routine Act(Platform::Routine gesture);
    // Once a press of `control` has landed: its words again when its state changed ("Sound,
    // off, switch").
    Platform::Routine TellNewState(Platform::Handle<Platform::Component> control,
                                   std::string before);
    void Say(const std::string& words) const;
    // The card's pile, or 0 when it is not on the table.
    std::int32_t PileOf(std::int32_t card) const;
    std::optional<Platform::UiRect> FocusRect(const Focus& focus) const;
    // The pile's extent on the screen: its place and every card on it.
    std::optional<Platform::UiRect> PileExtent(std::int32_t pile) const;
    void Tap(std::int32_t id);
    void DragTo(std::int32_t card, std::int32_t target);
    void ShowRings();
    // Once our gesture is over and the cards are at rest: what it did, in words.
    void TellResult();

    KeyboardTable table_;
    Focus focus_;
    std::optional<std::int32_t> picked_;
    Platform::Handle<Platform::Component> control_;
    bool ringShown_ = false;
    bool swallowEscape_ = false;
    // The window on top as last seen, and whether it has had its first control yet.
    Platform::Handle<Platform::GameObject> window_;
    bool windowFocused_ = false;
    int windowQuietFrames_ = 0;
    // Presses our own gestures have pushed and the input has not brought back yet: those are
    // not a finger taking over.
    int ownPresses_ = 0;
    int acting_ = 0;
    // The card a gesture of ours moves (or the stock for a draw) and where it lay before.
    struct Watch {
        std::int32_t card = 0;
        std::int32_t pile = 0;
        std::size_t stock = 0;
        std::size_t waste = 0;
    };
    std::optional<Watch> watch_;
    // Table keys pressed while a gesture or a flight was under way, oldest first.
    std::deque<int> queued_;
    std::uint64_t inputSubscription_ = 0;
    // A root object of its own, which the engine's shutdown may destroy before this one.
    Platform::Handle<Platform::GameObject> overlay_;
    // Four bars for each band: the focus ring and the picked card's ring, each with its edge.
    std::array<Platform::UI::Image*, 4> focusBars_{};
    std::array<Platform::UI::Image*, 4> pickBars_{};
    std::array<Platform::UI::Image*, 4> focusEdge_{};
    std::array<Platform::UI::Image*, 4> pickEdge_{};
};

}  // namespace App
