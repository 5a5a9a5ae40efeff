#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::ui {
class RectTransform;
class ScrollRect;
}  // namespace fd::ui

namespace fd {

// Sizes a scroll view's content (its first child) to the cells of its grid and lets the view
// scroll only when the content is larger than the view. With `LockWidth` the content is as tall as
// its first column (at least the view's height with `ExpandScrollView`) and as wide as the view;
// without, as wide as its first row and as tall as the view. A content without a grid keeps its
// size. A missing content or scroll view skips only what needs it.
class ScrollMovementTrigger final : public engine::CloneableComponent<ScrollMovementTrigger> {
public:
    ScrollMovementTrigger() = default;
    ScrollMovementTrigger(const ScrollMovementTrigger& other)
        : LockWidth(other.LockWidth), ExpandScrollView(other.ExpandScrollView) {}

    bool LockWidth = false;
    bool ExpandScrollView = false;

    void ChangeMovementTypeIfNeeded();
    bool IsScrollOverContainer() const { return _isScrollOverContainer; }
    // The items of the first column and of the first row, as counted after the last frame.
    int CurrentHorizontalItemsCount() const { return _currentHorizontalItemsCount; }
    int CurrentVerticalItemsCount() const { return _currentVerticalItemsCount; }
    // What LateUpdate does: count the first column and row, then resize.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::ObjectRef<ui::RectTransform> _containerTransform;
    engine::ObjectRef<ui::RectTransform> _scrollViewTransform;
    engine::ObjectRef<ui::ScrollRect> _scrollRect;
    bool _isScrollOverContainer = false;
    int _currentHorizontalItemsCount = 0;
    int _currentVerticalItemsCount = 0;
};

}  // namespace fd
