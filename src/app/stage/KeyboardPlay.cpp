#include "app/stage/KeyboardPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/ui/MainButton.h"
#include "frame/windows/UIScrollRectFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Contrast.h"
#include "platform/input/Keys.h"
#include "platform/routines/Routine.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace App {

using namespace Platform;

namespace {

using SolitaireEngine::PileId;

constexpr std::int32_t kStock = PileId::Stock;
constexpr std::int32_t kWaste = PileId::Waste;
constexpr std::int32_t kNone = -1;
// Over the pop-up windows, so the ring shows on a window's buttons too.
constexpr int kOverlayOrder = 90;
// Pixels of the ring's light band and of its dark edge, and how far the ring stands out of
// what it marks.
constexpr float kRingWidth = 4;
constexpr float kEdgeWidth = 2;
constexpr float kRingMargin = 3;
// Frames a window that came to rest may take to show its first control.
constexpr int kQuietFrames = 10;
// Frames a keyboard drag takes from the card to its target (as a finger's drag is seen).
constexpr int kDragSteps = 8;

UiRect Union(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min);
    const glm::vec2 hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

// The point of `r` nearest to `p`.
glm::vec2 Clamp(const UiRect& r, glm::vec2 p) {
    return glm::clamp(p, r.min, r.max());
}

// Splits the tap over two frames, so code that looks at the pointer once a frame sees it held
// before it is released.
Routine TapRoutine(InputQueue& input, glm::vec2 at) {
    input.Push(InputEvent::PointerDown(at.x, at.y));
    co_await NextFrame{};
    input.Push(InputEvent::PointerUp(at.x, at.y));
}

Routine DragRoutine(InputQueue& input, glm::vec2 from, glm::vec2 to) {
    input.Push(InputEvent::PointerDown(from.x, from.y));
    for (int i = 1; i <= kDragSteps; ++i) {
        co_await NextFrame{};
        // Steps run from 1 to 8, so the last move lands exactly on the target: from x 100 to 180
        // the pointer visits 110, 120 and so on up to 180. The release follows a frame later at
        // the same point.
        const glm::vec2 p = from + (to - from) * (float(i) / kDragSteps);
        input.Push(InputEvent::PointerMove(p.x, p.y));
    }
    co_await NextFrame{};
    input.Push(InputEvent::PointerUp(to.x, to.y));
}

// Everything a finger's click acts on: buttons, toggles, the windows' own buttons.
void CollectControls(const GameObject& o, std::vector<Component*>& out) {
    // An inactive object ends the walk for its whole subtree. Parents come before their children,
    // and CloseUncountedWindow takes the first match in this order.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!dynamic_cast<UI::IPointerClickHandler*>(c.get()) || !c->enabled()) continue;
        // Only a Selectable can be turned down for not being interactable; other click handlers
        // pass.
        if (auto* s = dynamic_cast<UI::Selectable*>(c.get()); s && !s->IsInteractable()) continue;
        out.push_back(c.get());
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectControls(o.child(i), out);
}

// Gives nothing when the object has no RectTransform or lies on no canvas. Taking the minimum and
// the absolute difference yields a proper rectangle whichever way the y axis runs.
std::optional<UiRect> ScreenRectOf(const GameObject& o) {
    auto* rt = o.GetComponent<UI::RectTransform>();
    const UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    const auto corners = rt->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const glm::vec2 a = canvas->CanvasToScreen(corners[1]);
    const glm::vec2 b = canvas->CanvasToScreen(corners[3]);
    return UiRect{glm::min(a, b), glm::abs(b - a)};
}

// A label's words without its markup, on one line.
std::string PlainText(const std::string& text) {
    std::string plain;
    bool tag = false;
    for (char c : text) {
        if (c == '<') tag = true;
        if (!tag) plain += c == '\n' ? ' ' : c;
        if (c == '>') tag = false;
    }
    const auto first = plain.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

bool HasLetters(const std::string& words) {
    return std::any_of(words.begin(), words.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The first words with letters under `o` outside `skip`, such as the name of the row a price
// stands on; empty when there are none.
std::string NearestWords(const GameObject& o, const GameObject& skip) {
    if (&o == &skip || !o.activeInHierarchy()) return {};
    if (const auto* text = o.GetComponent<UI::Text>())
        if (std::string plain = PlainText(text->text); HasLetters(plain)) return plain;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (std::string words = NearestWords(o.child(i), skip); !words.empty()) return words;
    return {};
}

// What a control says on it (its first label without markup), else its object's name.
std::string ControlName(const Component& control) {
    if (const auto* label = control.gameObject().GetComponentInChildren<UI::Text>()) {
        const std::string plain = PlainText(label->text);
        if (!plain.empty()) return plain;
    }
    return control.gameObject().name();
}

// `a` and `b` read one after the other.
std::string Sentences(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a + b;
    const char end = a.back();
    return a + (end == '.' || end == '?' || end == '!' ? " " : ". ") + b;
}

bool InControl(const GameObject& o, const GameObject& window) {
    for (const GameObject* p = &o; p && p != &window; p = p->parent())
        for (const auto& c : p->components())
            if (dynamic_cast<const UI::IPointerClickHandler*>(c.get())) return true;
    return false;
}

void CollectTexts(const GameObject& o, const GameObject& window, std::vector<std::string>& out) {
    // A list is read row by row as the ring reaches it, not all at once.
    if (!o.activeInHierarchy() || out.size() >= 4 || o.GetComponent<UI::ScrollRect>()) return;
    if (const auto* text = o.GetComponent<UI::Text>(); text && !InControl(o, window))
        if (std::string plain = PlainText(text->text); !plain.empty()) out.push_back(plain);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectTexts(o.child(i), window, out);
}

// What a window says before its controls: its heading and, where it has one, its message (the
// first line that reads as a sentence among those that follow).
std::string WindowText(const GameObject& window) {
    std::vector<std::string> texts;
    CollectTexts(window, window, texts);
    if (texts.empty()) return {};
    std::string words = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (texts[i].size() >= 12 && texts[i].find(' ') != std::string::npos)
            return Sentences(words, texts[i]);
    return words;
}

bool IsPaged(const GameObject& o) {
    return o.GetComponent<Frame::UIScrollRectFocus>() != nullptr;
}

void CollectScrollViews(const GameObject& o, std::vector<UI::ScrollRect*>& out) {
    if (!o.activeInHierarchy()) return;
    // A paged view (the guide's) turns its pages by the arrow keys itself.
    if (auto* view = o.GetComponent<UI::ScrollRect>();
        view && view->enabled() && view->content() && !IsPaged(o))
        out.push_back(view);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectScrollViews(o.child(i), out);
}

// A ray may hit a label or icon inside a button, so the parents are climbed from the hit until the
// control turns up. A null hit gives false.
bool IsWithin(const GameObject* hit, const GameObject& control) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == &control) return true;
    return false;
}

}  // namespace

void KeyboardPlay::Awake() {
    inputSubscription_ = engine().inputEvent.Subscribe([this](const InputEvent& e) { OnInput(e); });
    // The rings lie on a canvas of their own over everything and never take a press.
    GameObject& overlay = engine().CreateObject("Keyboard Focus");
    overlay.AddComponent<UI::Canvas>().sortingOrder = kOverlayOrder;
    overlay_ = overlay.handle();
    auto bars = [&](std::array<UI::Image*, 4>& out, const Color& colour, const char* name) {
        for (UI::Image*& bar : out) {
            UI::RectTransform& rt = UI::CreateRect(overlay, name);
            rt.layout.anchorMin = rt.layout.anchorMax = {0, 0};
            rt.layout.pivot = {0, 0};
            bar = &rt.gameObject().AddComponent<UI::Image>();
            bar->color = colour;
            bar->raycastTarget = false;
            rt.gameObject().SetActive(false);
        }
    };
    // Each edge under its band, so the band lies on top.
    bars(pickEdge_, kRingEdgeColour, "Picked Ring Edge");
    bars(pickBars_, kPickColour, "Picked Ring");
    bars(focusEdge_, kRingEdgeColour, "Focus Ring Edge");
    bars(focusBars_, kFocusColour, "Focus Ring");
}

void KeyboardPlay::OnDestroy() {
    if (inputSubscription_) engine().inputEvent.Unsubscribe(inputSubscription_);
    // The overlay is an object of its own and does not go away with this component. The handle
    // yields null if it is already gone.
    if (GameObject* overlay = overlay_.Get()) engine().Destroy(*overlay);
    overlay_ = {};
}

// A control that is about to be destroyed or has been hidden also counts as none, so the button of
// a closed window no longer takes Enter and the ring falls back to the table.
Component* KeyboardPlay::control() const {
    Component* c = control_.Get();
    if (!c || c->IsPendingDestroy() || !c->gameObject().activeInHierarchy()) return nullptr;
    return c;
}

float KeyboardPlay::RingContrast(const Color& colour, const Color& background) {
    return std::max(ContrastRatio(colour, background), ContrastRatio(kRingEdgeColour, background));
}

std::string KeyboardPlay::CardName(std::int32_t card) {
    // The whole name is one text: languages put rank and suit in their own order and case.
    static const char* const kNames[] = {
        N_("Ace of diamonds"),   N_("Two of diamonds"),   N_("Three of diamonds"),
        N_("Four of diamonds"),  N_("Five of diamonds"),  N_("Six of diamonds"),
        N_("Seven of diamonds"), N_("Eight of diamonds"), N_("Nine of diamonds"),
        N_("Ten of diamonds"),   N_("Jack of diamonds"),  N_("Queen of diamonds"),
        N_("King of diamonds"),  N_("Ace of hearts"),     N_("Two of hearts"),
        N_("Three of hearts"),   N_("Four of hearts"),    N_("Five of hearts"),
        N_("Six of hearts"),     N_("Seven of hearts"),   N_("Eight of hearts"),
        N_("Nine of hearts"),    N_("Ten of hearts"),     N_("Jack of hearts"),
        N_("Queen of hearts"),   N_("King of hearts"),    N_("Ace of clubs"),
        N_("Two of clubs"),      N_("Three of clubs"),    N_("Four of clubs"),
        N_("Five of clubs"),     N_("Six of clubs"),      N_("Seven of clubs"),
        N_("Eight of clubs"),    N_("Nine of clubs"),     N_("Ten of clubs"),
        N_("Jack of clubs"),     N_("Queen of clubs"),    N_("King of clubs"),
        N_("Ace of spades"),     N_("Two of spades"),     N_("Three of spades"),
        N_("Four of spades"),    N_("Five of spades"),    N_("Six of spades"),
        N_("Seven of spades"),   N_("Eight of spades"),   N_("Nine of spades"),
        N_("Ten of spades"),     N_("Jack of spades"),    N_("Queen of spades"),
        N_("King of spades")};
    if (card < 1 || card > 52) return _("no card");
    return _(kNames[card - 1]);
}

std::string KeyboardPlay::PileName(std::int32_t pile) {
    // The engine's spoken names are English; the player hears them in the game's language.
    if (pile == PileId::Stock) return _("stock");
    if (pile == PileId::Waste) return _("waste");
    if (PileId::IsFoundation(pile))
        return Translate::Format(_("foundation {}"), PileId::Index(pile) + 1);
    if (PileId::IsColumn(pile)) return Translate::Format(_("column {}"), PileId::Index(pile) + 1);
    return _("pile");
}

std::string KeyboardPlay::Describe(const Focus& f) const {
    const auto cards = table_.pile(f.pile);
    if (f.pile == kStock)
        return Translate::Format(P_("Stock, {} card", "Stock, {} cards", cards.size()),
                                 cards.size());
    if (f.card == kNone) return Translate::Format(_("{}, empty"), PileName(f.pile));
    std::size_t index = 0;
    while (index < cards.size() && cards[index].first != f.card)
        ++index;
    std::string words = CardName(f.card) + ", " + PileName(f.pile);
    // The cards under it, face down or not: how deep the column still is.
    if (PileId::IsColumn(f.pile) && index < cards.size()) {
        const std::size_t below = index;
        if (below > 0)
            words += Translate::Format(P_(", {} card below", ", {} cards below", below), below);
    }
    return words;
}

void KeyboardPlay::Say(const std::string& words) const {
    if (announce) announce(words);
}

// Finds a card whether it lies face up or face down. A result of 0 means that none of the piles
// holds it.
std::int32_t KeyboardPlay::PileOf(std::int32_t card) const {
    for (std::int32_t pile : kPiles)
        for (const auto& [id, up] : table_.pile(pile))
            if (id == card) return pile;
    return 0;
}

KeyboardPlay::Focus KeyboardPlay::Normalised(Focus f) const {
    const auto cards = table_.pile(f.pile);
    if (f.pile == kStock) return {kStock, kNone};
    const bool there = std::any_of(cards.begin(), cards.end(),
                                   [&](const auto& c) { return c.first == f.card && c.second; });
    if (there) return f;
    if (!cards.empty() && cards.back().second) return {f.pile, cards.back().first};
    return {f.pile, kNone};
}

// Uses the pile's own place when no card is focused or the table has no rectangle for the card.
std::optional<UiRect> KeyboardPlay::FocusRect(const Focus& f) const {
    if (f.card != kNone)
        if (auto r = table_.screenRect(f.card)) return r;
    return table_.screenRect(f.pile);
}

// Grows from the pile's place to take in its cards, so a long column can be reached from the side
// at any height along it.
std::optional<UiRect> KeyboardPlay::PileExtent(std::int32_t pile) const {
    std::optional<UiRect> extent = table_.screenRect(pile);
    for (const auto& [id, up] : table_.pile(pile)) {
        if (const auto r = table_.screenRect(id)) extent = extent ? Union(*extent, *r) : *r;
    }
    return extent;
}

KeyboardPlay::Focus KeyboardPlay::Neighbour(const Focus& from, Direction d) const {
    const Focus f = Normalised(from);
    // Up and down a column's face-up run first.
    if (PileId::IsColumn(f.pile) && f.card != kNone &&
        (d == Direction::Up || d == Direction::Down)) {
        const auto cards = table_.pile(f.pile);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].first != f.card) continue;
            if (d == Direction::Up && i > 0 && cards[i - 1].second)
                return {f.pile, cards[i - 1].first};
            if (d == Direction::Down && i + 1 < cards.size()) return {f.pile, cards[i + 1].first};
            break;
        }
    }
    const auto here = FocusRect(f);
    if (!here) return f;
    const glm::vec2 p = here->center();
    std::optional<Focus> best;
    float bestScore = std::numeric_limits<float>::max();
    for (std::int32_t pile : kPiles) {
        if (pile == f.pile) continue;
        const auto extent = PileExtent(pile);
        if (!extent) continue;
        const glm::vec2 delta = Clamp(*extent, p) - p;
        float along = 0, across = 0;
        switch (d) {
            case Direction::Left:
                along = -delta.x, across = std::abs(delta.y);
                break;
            case Direction::Right:
                along = delta.x, across = std::abs(delta.y);
                break;
            case Direction::Up:
                along = -delta.y, across = std::abs(delta.x);
                break;
            case Direction::Down:
                along = delta.y, across = std::abs(delta.x);
                break;
        }
        if (along <= 0.5f) continue;
        // Straight on counts three times more than to the side, so the ring keeps to its row.
        const float score = along + 3 * across;
        if (score < bestScore) {
            bestScore = score;
            best = Focus{pile, kNone};
        }
    }
    if (!best) return f;
    return Normalised(*best);
}

void KeyboardPlay::OnInput(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            OnKeyDown(e.key, e.mods);
            break;
        case InputEvent::Kind::KeyUp:
            // The Escape that put a picked card back is not also the back key.
            if (e.key == Keys::Escape && swallowEscape_) {
                engine().input().Claim(InputEvent::Kind::KeyUp, Keys::Escape);
                swallowEscape_ = false;
            }
            break;
        case InputEvent::Kind::PointerDown:
            // A real finger or mouse takes over: the ring goes until the next key.
            if (ownPresses_ > 0)
                --ownPresses_;
            else
                ringShown_ = false;
            break;
        default:
            break;
    }
}

void KeyboardPlay::OnKeyDown(int key, int mods) {
    if (mods & (Keys::Ctrl | Keys::Alt)) return;  // the stage's shortcuts
    const bool window = table_.windowOpen && table_.windowOpen();
    if (key == Keys::Tab) {
        ringShown_ = true;
        TabTo((mods & Keys::Shift) ? -1 : 1);
        return;
    }
    const bool enter = key == Keys::Return || key == Keys::KeypadEnter || key == Keys::Space;
    // A control in the ring takes Enter and Space; the arrows go back to the table.
    if (Component* c = enter ? InRing() : nullptr) {
        if (const auto r = ScreenRectOf(c->gameObject())) {
            ++ownPresses_;
            StartRoutine(Act(TapRoutine(engine().input(), r->center())));
            StartRoutine(TellNewState(Handle<Component>(c), ControlWords(*c)));
        }
        return;
    }
    // Under a window the table hears nothing: the keys that move about scroll the window.
    if (window) {
        if (IsScrollKey(key)) Scroll(key);
        return;
    }
    if (!table_.ready) return;
    const bool ready = table_.ready();
    // Escape puts a picked card back at once, before it could be taken for the back key.
    if (key == Keys::Escape) {
        if (ready) OnTableKey(key);
        return;
    }
    if (!IsTableKey(key)) return;
    // While cards are dealt or a card flies the table takes no gesture: the keys wait their
    // turn, in order (a few: a key held down does not pile up a minute of moves).
    if (!ready || acting_ > 0 || (table_.busy && table_.busy()) || !queued_.empty()) {
        if (queued_.size() < kQueuedKeys) queued_.push_back(key);
        return;
    }
    OnTableKey(key);
}

bool KeyboardPlay::IsTableKey(int key) {
    switch (key) {
        case Keys::Left:
        case Keys::Right:
        case Keys::Up:
        case Keys::Down:
        case Keys::Return:
        case Keys::KeypadEnter:
        case Keys::Space:
        case kPickUpKey:
        case 'd':
            return true;
        default:
            return false;
    }
}

void KeyboardPlay::OnTableKey(int key) {
    switch (key) {
        case Keys::Left:
            Move(Direction::Left);
            break;
        case Keys::Right:
            Move(Direction::Right);
            break;
        case Keys::Up:
            Move(Direction::Up);
            break;
        case Keys::Down:
            Move(Direction::Down);
            break;
        case Keys::Return:
        case Keys::KeypadEnter:
        case Keys::Space:
            ringShown_ = true;
            Press(false);
            break;
        case kPickUpKey:
            ringShown_ = true;
            Press(true);
            break;
        case Keys::Escape:
            if (picked_) {
                Say(CardName(*picked_) + " put back");
                picked_.reset();
                swallowEscape_ = true;
                engine().input().Claim(InputEvent::Kind::KeyDown, Keys::Escape);
            }
            break;
        case 'd':
            ringShown_ = true;
            Tap(kStock);
            break;
        default:
            break;
    }
}

void KeyboardPlay::Move(Direction d) {
    control_ = {};
    ringShown_ = true;
    const Focus before = Normalised(focus_);
    focus_ = Neighbour(before, d);
    Say(focus_ == before ? Translate::Format(_("Edge of the table, {}"), Describe(focus_))
                         : Describe(focus_));
}

void KeyboardPlay::Press(bool pickUp) {
    control_ = {};
    focus_ = Normalised(focus_);
    if (picked_) {
        const std::int32_t card = *picked_;
        picked_.reset();
        if (PileOf(card) == focus_.pile) {
            Say(CardName(card) + " put back");
            return;
        }
        const auto cards = table_.pile(focus_.pile);
        DragTo(card, cards.empty() ? focus_.pile : cards.back().first);
        return;
    }
    if (focus_.pile == kStock && !pickUp) {
        Tap(kStock);
        return;
    }
    if (focus_.card == kNone) {
        Say(pickUp ? _("Nothing to pick up") : _("No move"));
        return;
    }
    if (pickUp) {
        picked_ = focus_.card;
        Say(CardName(focus_.card) + " picked up");
        return;
    }
    // A foundation's top card is where it belongs: Enter leaves it there (P picks it up, for a
    // player who means to take it down).
    if (PileId::IsFoundation(focus_.pile)) {
        Say(_("No move"));
        return;
    }
    Tap(focus_.card);
}

void KeyboardPlay::Tap(std::int32_t id) {
    const auto r = table_.screenRect(id);
    if (!r) return;
    // Taken before the press goes out, since TellResult finds out what happened by comparing these
    // values with the table afterwards.
    watch_ = Watch{id, id == kStock ? kStock : PileOf(id), table_.pile(kStock).size(),
                   table_.pile(kWaste).size()};
    ++ownPresses_;
    StartRoutine(Act(TapRoutine(engine().input(), r->center())));
}

// Keeps acting_ above zero until a frame after the gesture's last event, which holds LateUpdate
// back from judging the result too early. Being a count, it also copes with gestures that overlap.
Routine KeyboardPlay::Act(Routine gesture) {
    ++acting_;
    co_await std::move(gesture);
    // The press has reached the table; what it started (a flight) is the table's business.
    co_await NextFrame{};
    --acting_;
}

Routine KeyboardPlay::TellNewState(Handle<Component> control, std::string before) {
    // The press lands on the next frame and the control shows its new state on the one after.
    co_await NextFrame{};
    co_await NextFrame{};
    const Component* c = control.Get();
    if (!c || c->IsPendingDestroy() || !c->gameObject().activeInHierarchy()) co_return;
    if (std::string now = ControlWords(*c); now != before) Say(now);
}

void KeyboardPlay::DragTo(std::int32_t card, std::int32_t target) {
    const auto from = table_.screenRect(card);
    const auto to = table_.screenRect(target);
    if (!from || !to) return;
    // The stock and waste counts can stay zero, because TellResult reads them only after a tap on
    // the stock.
    watch_ = Watch{card, PileOf(card), 0, 0};
    ++ownPresses_;
    StartRoutine(Act(DragRoutine(engine().input(), from->center(), to->center())));
}

std::vector<Component*> KeyboardPlay::Controls() const {
    std::vector<Component*> all;
    for (const auto& root : engine().roots())
        CollectControls(*root, all);
    const UI::EventSystem* events = UI::EventSystem::Current();
    std::vector<std::pair<UiRect, Component*>> reachable;
    for (Component* s : all) {
        if (table_.isTable && table_.isTable(s->gameObject())) continue;
        const auto r = ScreenRectOf(s->gameObject());
        if (!r || r->size.x < 1 || r->size.y < 1) continue;
        // Only what a finger could press now: nothing lies over the control's middle.
        if (events && !IsWithin(events->RaycastObject(r->center()), s->gameObject())) continue;
        reachable.push_back({*r, s});
    }
    // In reading order: rows from the top, each from the left; a window's close mark last, so
    // the ring opens on what the window offers.
    std::sort(reachable.begin(), reachable.end(), [](const auto& a, const auto& b) {
        const bool closeA = a.second->gameObject().name() == "Close";
        const bool closeB = b.second->gameObject().name() == "Close";
        if (closeA != closeB) return closeB;
        const float rowA = std::floor(a.first.center().y / 24.0f);
        const float rowB = std::floor(b.first.center().y / 24.0f);
        if (rowA != rowB) return rowA < rowB;
        return a.first.center().x < b.first.center().x;
    });
    std::vector<Component*> out;
    for (const auto& [r, s] : reachable)
        out.push_back(s);
    return out;
}

Component* KeyboardPlay::InRing() const {
    Component* c = control();
    if (!WindowOpen()) return c;
    // Over a window the focus starts on its main button, never on what the window's veil
    // covers.
    const std::vector<Component*> controls = Controls();
    if (c && std::find(controls.begin(), controls.end(), c) != controls.end()) return c;
    return MainControl(controls);
}

Component* KeyboardPlay::MainControl(const std::vector<Component*>& controls) const {
    if (!WindowOpen()) return nullptr;
    for (Component* c : controls)
        // The mark may sit on a face the control shows only while it offers something.
        if (c->gameObject().GetComponentInChildren<MainButton>()) return c;
    return nullptr;
}

std::string KeyboardPlay::ControlWords(const Component& control) {
    const GameObject& o = control.gameObject();
    const auto* described = o.GetComponent<UI::Accessible>();
    std::string name = described && described->name ? described->name() : ControlName(control);
    // A bare number (a price, a day, a gift's coins) says nothing without what it belongs to:
    // the nearest words around it that are no number.
    if (!HasLetters(name))
        for (const GameObject* p = o.parent(); p; p = p->parent())
            if (const std::string around = NearestWords(*p, o); !around.empty()) {
                name = around + ", " + name;
                break;
            }
    std::string state;
    // A role is a kind of control, named in English; it is said in the player's language.
    std::string role = described ? described->role : N_("button");
    const auto* toggle = o.GetComponent<UI::Toggle>();
    if (described && described->state)
        state = described->state();
    else if (toggle && toggle->group())
        state = toggle->isOn() ? _("selected") : "";
    else if (toggle)
        state = toggle->isOn() ? _("on") : _("off");
    if (toggle && !toggle->group() && !described) role = N_("switch");
    return name + (state.empty() ? "" : ", " + state) + ", " + _(role);
}

std::string KeyboardPlay::FirstControlName() const {
    const auto controls = Controls();
    if (const Component* main = MainControl(controls)) return ControlName(*main);
    return controls.empty() ? std::string() : ControlName(*controls.front());
}

std::vector<std::string> KeyboardPlay::ReachableControls() const {
    std::vector<std::string> words;
    for (const Component* c : Controls())
        words.push_back(ControlWords(*c));
    return words;
}

void KeyboardPlay::RevealNext(const Component& control, int step) {
    GameObject* top = table_.topWindow ? table_.topWindow() : nullptr;
    if (!top) return;
    std::vector<UI::ScrollRect*> views;
    CollectScrollViews(*top, views);
    UI::ScrollRect* view = nullptr;
    for (UI::ScrollRect* v : views)
        if (v->vertical && IsWithin(&control.gameObject(), v->gameObject())) view = v;
    if (!view) return;
    // Whether the control after `control` on Tab's way is a row of the list.
    auto nextInList = [&](const std::vector<Component*>& controls) {
        const auto it = std::find(controls.begin(), controls.end(), &control);
        if (it == controls.end()) return true;  // it scrolled away: Tab starts from what shows
        const std::ptrdiff_t next = (it - controls.begin()) + step;
        return next >= 0 && next < static_cast<std::ptrdiff_t>(controls.size()) &&
               IsWithin(&controls[static_cast<std::size_t>(next)]->gameObject(),
                        view->gameObject());
    };
    // Down (or up) the list half a line at a time until a row more shows, or to its end.
    for (int i = 0; i < 40 && !nextInList(Controls()); ++i) {
        const float y = view->verticalNormalizedPosition();
        if (step > 0 ? y <= 0.001f : y >= 0.999f) return;
        view->ScrollBy({0, (step > 0 ? 0.5f : -0.5f) * view->wheelStep});
    }
}

void KeyboardPlay::TabTo(int step) {
    // At the last row a list shows, Tab brings its next row into view first.
    if (const Component* c = control()) RevealNext(*c, step);
    const std::vector<Component*> controls = Controls();
    const bool window = table_.windowOpen && table_.windowOpen();
    // The stops in order: the table (while no window lies over it), then every control.
    const int tableStop = window ? 0 : 1;
    const int stops = static_cast<int>(controls.size()) + tableStop;
    if (stops == 0) return;
    int at = tableStop ? 0 : -1;
    bool inRing = false;
    if (Component* c = control()) {
        const auto it = std::find(controls.begin(), controls.end(), c);
        inRing = it != controls.end();
        if (inRing) at = static_cast<int>(it - controls.begin()) + tableStop;
    }
    // A window that has just opened: the first Tab lands on its main button, so Tab and Enter
    // never reach the close mark first and throw away what the window offers.
    if (!inRing) {
        if (Component* main = MainControl(controls)) {
            control_ = Handle<Component>(main);
            Say(ControlWords(*main));
            return;
        }
    }
    if (at < 0) at = step > 0 ? -1 : 0;
    const int next = ((at + step) % stops + stops) % stops;
    if (next < tableStop) {
        control_ = {};
        Say(Describe(Normalised(focus_)));
        return;
    }
    Component* c = controls[next - tableStop];
    control_ = Handle<Component>(c);
    Say(ControlWords(*c));
}

void KeyboardPlay::FollowWindow() {
    GameObject* top = table_.topWindow ? table_.topWindow() : nullptr;
    if (top != window_.Get()) {
        window_ = top ? top->handle() : Handle<GameObject>();
        windowFocused_ = false;
        windowQuietFrames_ = 0;
        // The ring leaves a window that closed; the one below, if any, takes it next.
        control_ = {};
    }
    if (!top || (table_.windowsMoving && table_.windowsMoving())) return;
    if (windowFocused_) {
        // Its control went (a video's button gave way to the reward's): the ring takes the
        // window's first again. A window that showed none is not searched every frame.
        if (control() || control_ == Handle<Component>()) return;
        const std::vector<Component*> controls = Controls();
        Component* first = MainControl(controls);
        if (!first && !controls.empty()) first = controls.front();
        if (!first) return;
        control_ = Handle<Component>(first);
        Say(ControlWords(*first));
        return;
    }
    const std::vector<Component*> controls = Controls();
    // A window builds its rows over a frame or two; one that shows no control at all is read
    // out without one.
    if (controls.empty() && ++windowQuietFrames_ < kQuietFrames) return;
    windowFocused_ = true;
    std::string words = WindowText(*top);
    if (!controls.empty()) {
        Component* first = MainControl(controls);
        if (!first) first = controls.front();
        control_ = Handle<Component>(first);
        words = Sentences(words, ControlWords(*first));
    }
    Say(words.empty() ? _("Window open") : words);
}

bool KeyboardPlay::IsScrollKey(int key) {
    switch (key) {
        case Keys::Up:
        case Keys::Down:
        case Keys::Left:
        case Keys::Right:
        case Keys::PageUp:
        case Keys::PageDown:
        case Keys::Home:
        case Keys::End:
            return true;
        default:
            return false;
    }
}

void KeyboardPlay::Scroll(int key) {
    GameObject* top = table_.topWindow ? table_.topWindow() : nullptr;
    if (!top) return;
    std::vector<UI::ScrollRect*> views;
    CollectScrollViews(*top, views);
    if (views.empty()) return;
    // The list that holds the ring, else the window's first.
    UI::ScrollRect* view = views.front();
    if (Component* c = control())
        for (UI::ScrollRect* v : views)
            if (IsWithin(&c->gameObject(), v->gameObject())) view = v;
    const bool across = view->horizontal && !view->vertical;
    // A page keeps a strip of what showed, so the eye finds its place.
    const glm::vec2 page = view->viewSize() * 0.9f;
    const float line = view->wheelStep;
    const float stepPage = across ? page.x : page.y;
    float by = 0;
    switch (key) {
        case Keys::Up:
        case Keys::Left:
            by = -line;
            break;
        case Keys::Down:
        case Keys::Right:
            by = line;
            break;
        case Keys::PageUp:
            by = -stepPage;
            break;
        case Keys::PageDown:
            by = stepPage;
            break;
        case Keys::Home:
            across ? view->SetHorizontalNormalizedPosition(0)
                   : view->SetVerticalNormalizedPosition(1);
            break;
        case Keys::End:
            across ? view->SetHorizontalNormalizedPosition(1)
                   : view->SetVerticalNormalizedPosition(0);
            break;
        default:
            break;
    }
    ringShown_ = true;
    // Down the list is the content moving up (y up in the view's space); along, leftwards.
    if (by != 0) view->ScrollBy(across ? glm::vec2(-by, 0) : glm::vec2(0, by));
    // The ring's control may have left the view: the next Tab starts from what shows.
    if (Component* c = control(); c && !Reachable(*c)) control_ = {};
}

bool KeyboardPlay::Reachable(const Component& control) const {
    const auto controls = Controls();
    return std::find(controls.begin(), controls.end(), &control) != controls.end();
}

void KeyboardPlay::ShowRings() {
    auto place = [this](std::array<UI::Image*, 4>& bars, std::optional<UiRect> rect, float margin,
                        float width) {
        const GameObject* overlay = overlay_.Get();
        const UI::Canvas* canvas = overlay ? overlay->GetComponent<UI::Canvas>() : nullptr;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            UI::Image* bar = bars[i];
            if (!bar) continue;
            if (!rect || !canvas) {
                if (bar->gameObject().activeSelf()) bar->gameObject().SetActive(false);
                continue;
            }
            // Screen pixels (y down) to the overlay's units (y up).
            const glm::vec2 lo = canvas->ScreenToCanvas({rect->min.x, rect->max().y});
            const glm::vec2 hi = canvas->ScreenToCanvas({rect->max().x, rect->min.y});
            const float w = width / canvas->scaleFactor();
            const float m = margin / canvas->scaleFactor();
            glm::vec2 a = lo - glm::vec2(m + w), b = hi + glm::vec2(m + w);
            // A card at the screen's edge keeps its whole ring on the screen.
            if (const auto* screen = overlay->GetComponent<UI::RectTransform>()) {
                const glm::vec2 size = screen->rect().size;
                a = glm::max(a, glm::vec2(0));
                b = glm::min(b, size);
            }
            glm::vec2 pos, size;
            switch (i) {
                case 0:  // bottom
                    pos = a, size = {b.x - a.x, w};
                    break;
                case 1:  // top
                    pos = {a.x, b.y - w}, size = {b.x - a.x, w};
                    break;
                case 2:  // left
                    pos = a, size = {w, b.y - a.y};
                    break;
                default:  // right
                    pos = {b.x - w, a.y}, size = {w, b.y - a.y};
                    break;
            }
            auto* rt = bar->gameObject().GetComponent<UI::RectTransform>();
            if (rt->layout.anchoredPosition != pos) rt->SetAnchoredPosition(pos);
            if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
            if (!bar->gameObject().activeSelf()) bar->gameObject().SetActive(true);
        }
    };
    const bool table = ringShown_ && table_.ready && table_.ready();
    std::optional<UiRect> focusRect;
    if (ringShown_) {
        if (Component* c = InRing())
            focusRect = ScreenRectOf(c->gameObject());
        else if (table && !(table_.windowOpen && table_.windowOpen()))
            focusRect = FocusRect(Normalised(focus_));
    }
    place(focusEdge_, focusRect, kRingMargin, kRingWidth + kEdgeWidth);
    place(focusBars_, focusRect, kRingMargin, kRingWidth);
    std::optional<UiRect> pickRect;
    if (table && picked_) pickRect = table_.screenRect(*picked_);
    place(pickEdge_, pickRect, kRingMargin, kRingWidth + kEdgeWidth);
    place(pickBars_, pickRect, kRingMargin, kRingWidth);
}

void KeyboardPlay::TellResult() {
    const Watch w = *watch_;
    watch_.reset();
    if (w.card == kStock) {
        const auto stock = table_.pile(kStock);
        const auto waste = table_.pile(kWaste);
        const std::string left = Translate::Format(_("{} in the stock"), stock.size());
        if (waste.size() > w.waste && !waste.empty())
            Say(Translate::Format(_("Drew {}, {}"), CardName(waste.back().first), left));
        else if (stock.size() > w.stock)
            Say(Translate::Format(_("Waste turned over, {}"), left));
        else
            Say(_("No move"));
        return;
    }
    const std::int32_t pile = PileOf(w.card);
    if (pile == 0 || pile == w.pile) {
        Say(_("No move"));
        return;
    }
    const auto cards = table_.pile(pile);
    std::string onto = PileName(pile);
    for (std::size_t i = 1; i < cards.size(); ++i)
        if (cards[i].first == w.card) onto = CardName(cards[i - 1].first);
    Say(Translate::Format(_("{} onto {}"), CardName(w.card), onto));
}

void KeyboardPlay::LateUpdate() {
    const bool still = acting_ == 0 && !(table_.busy && table_.busy());
    if (watch_ && still) TellResult();
    if (!queued_.empty() && still) {
        const int key = queued_.front();
        queued_.pop_front();
        // A window that opened meanwhile (a special card's reward) takes the keys' place.
        if (table_.windowOpen && table_.windowOpen())
            queued_.clear();
        else if (table_.ready && table_.ready())
            OnTableKey(key);
    }
    if (picked_ && PileOf(*picked_) == 0) picked_.reset();
    FollowWindow();
    ShowRings();
}

}  // namespace App
