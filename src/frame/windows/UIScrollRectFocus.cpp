/*
 * Turns a scroll rect into a pager. Enabling it collects the grid's active children as pages,
 * sizes them to the viewport and gives each a scroll position from 0 to 1. Swipes, indicator
 * toggles and the auto-scroll timer do not move the view themselves: they choose a page through
 * SetCurrentPageIndex, which stores a target, and Update eases the scroll position towards it. The
 * page list is a snapshot, so a change to the grid's children needs UpdateData or another enable
 * to take effect.
 */
#include "frame/windows/UIScrollRectFocus.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace Frame {

void UIScrollRectFocus::Awake() {
    // A scroll rect assigned beforehand is kept; otherwise the one on this object is used.
    if (!scrollRect)
        scrollRect = Platform::Handle<Platform::UI::ScrollRect>(
            gameObject().GetComponent<Platform::UI::ScrollRect>());
}

void UIScrollRectFocus::OnEnable() {
    InitPageArray();
}

void UIScrollRectFocus::OnDisable() {
    autoRunning_ = false;
}

bool UIScrollRectFocus::Horizontal() const {
    const auto* s = scrollRect.Get();
    return s == nullptr || s->horizontal;
}

float UIScrollRectFocus::ScrollPosition() const {
    const auto* s = scrollRect.Get();
    if (s == nullptr) return 0;
    return Horizontal() ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
}

void UIScrollRectFocus::SetScrollPosition(float p) {
    auto* s = scrollRect.Get();
    if (s == nullptr) return;
    if (Horizontal())
        s->SetHorizontalNormalizedPosition(p);
    else
        s->SetVerticalNormalizedPosition(p);
}

void UIScrollRectFocus::LayOutPages() {
    auto* grid = UIGrid.Get();
    auto* s = scrollRect.Get();
    if (grid == nullptr || s == nullptr) return;
    Platform::UI::RectTransform* view = s->viewport();
    if (view == nullptr) view = gameObject().GetComponent<Platform::UI::RectTransform>();
    const glm::vec2 page = view->size();
    const bool across = Horizontal();
    grid->SetAnchors({0, 1}, {0, 1});
    grid->SetPivot({0, 1});
    // At least one page, so an empty grid keeps the size of the view instead of shrinking to
    // nothing.
    const float n = static_cast<float>(std::max(pageCount, 1));
    grid->SetSizeDelta(across ? glm::vec2(page.x * n, page.y) : glm::vec2(page.x, page.y * n));
    for (int i = 0; i < pageCount; ++i) {
        auto* o = items[i].Get();
        auto* rt = o ? o->GetComponent<Platform::UI::RectTransform>() : nullptr;
        if (rt == nullptr) continue;
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(page);
        // Pages hang from the grid's top left corner, so going down is negative: with pages 600
        // high, page 2 sits at y -1200.
        rt->SetAnchoredPosition(across ? glm::vec2(page.x * i, 0) : glm::vec2(0, -page.y * i));
    }
}

void UIScrollRectFocus::InitPageArray() {
    items.clear();
    if (auto* grid = UIGrid.Get()) {
        Platform::GameObject& g = grid->gameObject();
        for (std::size_t i = 0; i < g.childCount(); ++i) {
            Platform::GameObject& c = g.child(i);
            // Hidden children and those about to be destroyed get no page, so a page number can
            // differ from the child's index in the grid.
            if (!c.activeSelf() || c.IsPendingDestroy()) continue;
            items.push_back(c.handle());
        }
    }
    pageCount = static_cast<int>(items.size());
    pageArray.assign(pageCount, 0.0f);
    // Spreads the pages evenly: five give 0, 0.25, 0.5, 0.75 and 1. A single page stays at 0,
    // which also avoids dividing by zero.
    for (int i = 0; i < pageCount && pageCount > 1; ++i)
        pageArray[i] = static_cast<float>(i) / static_cast<float>(pageCount - 1);

    for (auto& tip : _tips)
        if (auto* t = tip.Get()) engine().Destroy(t->gameObject());
    _tips.clear();
    if (auto* group = _tipsRoot.Get();
        group && pageCount >= 2 && UITemplates::Has(indicatorTemplate)) {
        for (int i = 0; i < pageCount; ++i) {
            Platform::GameObject* o =
                UITemplates::Instantiate(indicatorTemplate, &group->gameObject());
            auto* toggle = o ? o->GetComponent<Platform::UI::Toggle>() : nullptr;
            if (toggle == nullptr) continue;
            toggle->SetGroup(group);
            toggle->SetIsOn(i == 0, false);
            Platform::GameObject* self = o;
            // The page is read from the toggle's place among its siblings when it fires, so the
            // indicators must stay in page order with nothing before them.
            toggle->onValueChanged.Subscribe([this, self](bool on) {
                if (on) SetCurrentPageIndex(static_cast<int>(self->siblingIndex()));
            });
            _tips.push_back(Platform::Handle<Platform::UI::Toggle>(toggle));
        }
    }
    autoRunning_ = false;
    if (IsActiveAndEnabled() && _autoScroll && pageCount > 1) {
        Platform::Log::Debug("AutoScrollNext");
        autoRunning_ = true;
        _time = 0;
    }
    // The grid is sized before the scroll position is set, as that position is a fraction of the
    // scrollable length. Setting it directly makes a rebuilt view open on its target without
    // gliding there.
    LayOutPages();
    SetCurrentPageIndex(0);
    SetScrollPosition(targetPagePosition);
    _isInit = true;
}

void UIScrollRectFocus::UpdateData(const std::vector<std::any>&) {
    InitPageArray();
}

void UIScrollRectFocus::SetCurrentPageIndex(int index) {
    if (pageCount == 0) return;
    // The empty case has to return first: with no pages the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    currentPage = std::clamp(index, 0, pageCount - 1);
    targetPagePosition = pageArray[currentPage];
}

void UIScrollRectFocus::TurnIndicatorOn(int index) {
    // There may be fewer indicators than pages, or none at all when the root or the template is
    // absent.
    if (index < 0 || static_cast<std::size_t>(index) >= _tips.size()) return;
    if (auto* t = _tips[index].Get()) t->SetIsOn(true, false);
}

void UIScrollRectFocus::ToLeft() {
    if (currentPage < 1) return;
    TurnIndicatorOn(currentPage - 1);
    SetCurrentPageIndex(currentPage - 1);
}

void UIScrollRectFocus::ToRight() {
    if (currentPage >= pageCount - 1) return;
    TurnIndicatorOn(currentPage + 1);
    SetCurrentPageIndex(currentPage + 1);
}

void UIScrollRectFocus::StartDrop(const std::vector<std::any>& objs) {
    if (objs.empty()) return;
    // The pointer form of any_cast gives null for another type, so a value that is not a bool
    // leaves isDrag as it was.
    if (const bool* b = std::any_cast<bool>(&objs[0])) isDrag = *b;
}

glm::vec2 UIScrollRectFocus::CanvasPoint(glm::vec2 pixels) const {
    auto* rt = gameObject().GetComponent<Platform::UI::RectTransform>();
    Platform::UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->ScreenToCanvas(pixels) : glm::vec2(pixels.x, -pixels.y);
}

void UIScrollRectFocus::OnPointerDown(Platform::UI::PointerEventData& event) {
    if (pageCount == 0) return;
    pressed_ = true;
    _startPos = CanvasPoint(event.position);
    _movingTime = 0;
}

void UIScrollRectFocus::OnPointerUp(Platform::UI::PointerEventData& event) {
    if (pageCount == 0 || !pressed_) return;
    pressed_ = false;
    // _movingTime grows in Update only while isDrag is set, so time spent holding still before a
    // drag does not count towards the swipe.
    Release(_startPos, CanvasPoint(event.position), _movingTime);
}

void UIScrollRectFocus::Release(glm::vec2 start, glm::vec2 end, float movingTime) {
    _endPos = end;
    const float d = glm::distance(start, end);
    const bool towardsNext = end.x < start.x;
    // With _moveMulti a quick, long swipe jumps to the last or first page; a slower one turns a
    // single page. A swipe from x 500 to 300 goes towards the next page. One no longer than
    // _needOffset leaves the target alone, and Update eases the view back.
    if (_moveMulti && movingTime < _needTime && d > _needOffset) {
        const int page = towardsNext ? pageCount - 1 : 0;
        SetCurrentPageIndex(page);
        TurnIndicatorOn(page);
    } else if (d > _needOffset) {
        if (towardsNext)
            ToRight();
        else
            ToLeft();
    }
    _movingTime = 0;
    _startPos = _endPos = {0, 0};
    isDrag = false;
}

void UIScrollRectFocus::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (auto* s = scrollRect.Get(); s && s->isDragging()) isDrag = true;
    if (isDrag) _movingTime += dt;
    if (!isDrag || _isOffsetType) {
        const float p = ScrollPosition();
        // The share moved is capped at 1 so that a long frame lands on the target instead of
        // passing it: speed 10 moves 20% of the way in 0.02 s, but would move 200% in 0.2 s.
        SetScrollPosition(p + (targetPagePosition - p) * std::min(1.0f, scrollSpeed * dt));
    }
    if (!autoRunning_) return;
    if (isDrag) {
        _time = 0;
        return;
    }
    _time += dt;
    if (_time <= _autoScrollTime) {
        // Asks to be woken once the rest of the wait is over. The extra millisecond carries _time
        // past the limit, since the test above still waits when the two are equal.
        WakeIn(_autoScrollTime - _time + 1e-3);
        return;
    }
    _time = 0;
    if (currentPage < pageCount - 1) {
        ToRight();
    } else {
        // ToRight stops at the last page, so the timer makes the return to the first page itself.
        SetCurrentPageIndex(0);
        TurnIndicatorOn(0);
    }
}

}  // namespace Frame
