#pragma once

#include <vector>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::ui {
class RectTransform;
class Toggle;
}  // namespace fd::ui

namespace fd {

class ItemContainer;

// A plain scene object that a pool can hold (a page indicator, for one).
class PoolableSceneObject final : public engine::CloneableComponent<PoolableSceneObject, GameObjectPullable> {
};

class SignalOnPrevPageShow : public signals::Signal<int> {};
class SignalOnNextPageShow : public signals::Signal<int> {};
class SignalOnPaginatorInited : public signals::Signal<int> {};
class SignalOnPaginatorSwitched : public signals::Signal<bool, bool> {};

// The game's horizontal pager: the pages are the children of its first child (the container),
// which glides to whole pages; a swipe turns one page, the next and previous buttons too, and a
// row of indicator toggles in `Pagination` shows the current page. A missing pagination, indicator
// template or button skips only what needs it.
class HorizontalScrollSnap final : public engine::CloneableComponent<HorizontalScrollSnap>,
                                   public ui::IBeginDragHandler,
                                   public ui::IDragHandler,
                                   public ui::IEndDragHandler {
public:
    HorizontalScrollSnap() = default;
    HorizontalScrollSnap(const HorizontalScrollSnap& other);

    engine::ObjectRef<ItemContainer> Pagination;
    engine::ObjectRef<ui::Toggle> PrefabPageIndicator;
    engine::ObjectRef<engine::GameObject> NextButton;
    engine::ObjectRef<engine::GameObject> PrevButton;

    void InitScreen(int totalPagesCount);
    void NextScreen();
    void PrevScreen();
    void DistributePages();
    void InitPaginator(int newTotalPagesCount);
    void UpdatePagination(int currentScreen);

    int CurrentScreen() const { return _currentScreen; }
    int Screens() const { return _screens; }
    bool IsGliding() const { return _lerp; }
    const std::vector<engine::Vector3>& Positions() const { return _positions; }
    SignalOnPrevPageShow& GetSignalOnPrevPageShow() { return _signalOnPrevPageShow; }
    SignalOnNextPageShow& GetSignalOnNextPageShow() { return _signalOnNextPageShow; }
    SignalOnPaginatorInited& GetSignalOnPaginatorInited() { return _signalOnPaginatorInited; }
    SignalOnPaginatorSwitched& GetSignalOnPaginatorSwitched() { return _signalOnPaginatorSwitched; }

    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::Transform* Container() const;

    int _screens = 1;
    std::vector<engine::Vector3> _positions;
    engine::Vector3 _lerpTarget;
    bool _lerp = false;
    bool _isInited = false;
    bool _startDrag = true;
    int _currentScreen = 0;
    int _currentPagesCount = 0;
    engine::Vector3 _containerStartPosition;
    engine::Vector2 m_lastDragDelta;
    SignalOnPrevPageShow _signalOnPrevPageShow;
    SignalOnNextPageShow _signalOnNextPageShow;
    SignalOnPaginatorInited _signalOnPaginatorInited;
    SignalOnPaginatorSwitched _signalOnPaginatorSwitched;
    signals::ConnectionGroup m_buttons;
};

// Lays its children out as a grid that fills its parent's rectangle page by page: row by row
// from the top left, the pages following one another to the right. Active children come first.
// A cell plus spacing of 0, or a page that holds no cell, places nothing (said once).
class HorizontalLayoutSnap final : public engine::CloneableComponent<HorizontalLayoutSnap> {
public:
    HorizontalLayoutSnap() = default;
    HorizontalLayoutSnap(const HorizontalLayoutSnap& other)
        : _spacing(other._spacing),
          _padding(other._padding),
          _cellSize(other._cellSize),
          _defaultItemsPerPage(other._defaultItemsPerPage) {}

    engine::Vector2 _spacing;
    engine::Vector2 _padding;
    engine::Vector2 _cellSize{100.0f, 100.0f};
    int _defaultItemsPerPage = 6;

    engine::Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 size);
    int ItemsPerPage() const;
    int HorizontalItemsCount() const { return _horizontalItemsCount; }
    int VerticalItemsCount() const { return _verticalItemsCount; }

    void CalcLayout();
    void PlaceItems();
    // What LateUpdate does: the viewport from the parent, the grid, the item list, the placing.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refuse(const char* why);

    std::vector<engine::ObjectRef<ui::RectTransform>> _items;
    int _activeItemsCount = 0;
    engine::Vector2 _containerPadding;
    engine::ObjectRef<ui::RectTransform> _containerTransform;
    engine::Vector2 _viewportSize;
    int _horizontalItemsCount = 0;
    int _verticalItemsCount = 0;
    bool m_logged = false;
};

}  // namespace fd
