#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace Frame {

// Turns a scroll view into a paged view: it snaps to whole pages, changes page on a long enough
// swipe, can page on by itself and shows one indicator toggle per page. Sits on the scroll
// view's object; the scroll view takes the drags, this component the press and the release.
// The pages are the active children of UIGrid, laid side by side, each the viewport's size.
class UIScrollRectFocus : public Platform::Component,
                          public Platform::UI::IPointerDownHandler,
                          public Platform::UI::IPointerUpHandler {
public:
    float scrollSpeed = 8;
    Platform::Handle<Platform::UI::RectTransform> UIGrid;
    bool _autoScroll = false;
    float _autoScrollTime = 1;
    // The toggle group of the indicators and the template path of one indicator (an object
    // with a Toggle).
    Platform::Handle<Platform::UI::ToggleGroup> _tipsRoot;
    std::string indicatorTemplate;
    bool _isOffsetType = false;
    float _needTime = 0.15f;
    float _needOffset = 300;
    bool _moveMulti = false;
    Platform::Handle<Platform::UI::ScrollRect> scrollRect;

    std::vector<float> pageArray;
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;

    // Collects the pages, spreads their positions over 0..1, makes the indicators, restarts
    // automatic paging and jumps to page 0.
    void InitPageArray();
    void UpdateData(const std::vector<std::any>& objs);
    void SetCurrentPageIndex(int index);
    void ToLeft();
    void ToRight();
    int GetCurrentPageIndex() const { return currentPage; }
    int GetTotalPages() const { return pageCount; }
    // objs[0]: whether a drag is in progress.
    void StartDrop(const std::vector<std::any>& objs);
    void StopDrop() { isDrag = false; }
    // The release of a press at `start` at `end` (canvas units) after `movingTime` seconds of
    // dragging: the page change of a swipe.
    void Release(glm::vec2 start, glm::vec2 end, float movingTime);
    // The scroll position on the paging axis (0..1).
    float ScrollPosition() const;
    bool autoScrolling() const { return autoRunning_; }

    void OnPointerDown(Platform::UI::PointerEventData& event) override;
    void OnPointerUp(Platform::UI::PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Horizontal() const;
    void SetScrollPosition(float p);
    void LayOutPages();
    void TurnIndicatorOn(int index);
    glm::vec2 CanvasPoint(glm::vec2 pixels) const;

    std::vector<Platform::Handle<Platform::GameObject>> items;
    std::vector<Platform::Handle<Platform::UI::Toggle>> _tips;
    glm::vec2 _startPos{0, 0}, _endPos{0, 0};
    float _movingTime = 0;
    bool _isInit = false;
    float _time = 0;
    bool autoRunning_ = false;
    bool pressed_ = false;
};

}  // namespace Frame
