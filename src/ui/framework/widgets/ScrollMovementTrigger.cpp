/*
 * Counts the active cells that share a column or a row with the content's first cell, derives the
 * content's size from one of those counts and the grid's metrics, and enables the scroll view only
 * when the content outgrows its container. The references are looked up once in Awake, and
 * LateUpdate then runs counting before sizing. OnEnable runs only the sizing step, with the counts
 * left by the last Refresh, or zero before the first one.
 */
#include "ui/framework/widgets/ScrollMovementTrigger.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace fd {

void ScrollMovementTrigger::Awake() {
    engine::GameObject& object = GetGameObject();
    _containerTransform = engine::ObjectRef<ui::RectTransform>(object.GetComponent<ui::RectTransform>());
    // The content is whatever child comes first at this moment; a later reordering of the children
    // is not picked up.
    _scrollViewTransform = engine::ObjectRef<ui::RectTransform>(
        object.ChildCount() > 0 ? object.GetChild(0).GetComponent<ui::RectTransform>() : nullptr);
    _scrollRect = engine::ObjectRef<ui::ScrollRect>(object.GetComponent<ui::ScrollRect>());
}

void ScrollMovementTrigger::OnEnable() {
    ChangeMovementTypeIfNeeded();
}

void ScrollMovementTrigger::LateUpdate() {
    Refresh();
}

void ScrollMovementTrigger::Refresh() {
    const ui::RectTransform* content = _scrollViewTransform.Get();
    if (content == nullptr) {
        return;
    }
    const engine::GameObject& items = content->GetGameObject();
    _currentHorizontalItemsCount = 0;
    _currentVerticalItemsCount = 0;
    // Where a cell lies on the screen: its rectangle's centre (a cell without one, its transform).
    const auto where = [](const engine::GameObject& cell) {
        if (const auto* rect = cell.GetComponent<ui::RectTransform>()) {
            return rect->ScreenRect().Center();
        }
        const engine::Vector3 at = cell.GetTransform().Position();
        return engine::Vector2{at.x, at.y};
    };
    if (items.ChildCount() > 0) {
        const engine::Vector2 first = where(items.GetChild(0));
        for (std::size_t i = 0; i < items.ChildCount(); ++i) {
            const engine::GameObject& child = items.GetChild(i);
            if (!child.ActiveSelf()) {
                continue;
            }
            const engine::Vector2 at = where(child);
            // Equal x means the same column, so the "horizontal" count runs down the first column
            // and the "vertical" one along the first row. Seven active cells filled row by row in
            // three columns give 3 (cells 0, 3 and 6) and 3 (cells 0, 1 and 2). The comparison is
            // exact, without a tolerance.
            _currentHorizontalItemsCount += at.x == first.x ? 1 : 0;
            _currentVerticalItemsCount += at.y == first.y ? 1 : 0;
        }
    }
    ChangeMovementTypeIfNeeded();
}

void ScrollMovementTrigger::ChangeMovementTypeIfNeeded() {
    ui::RectTransform* container = _containerTransform.Get();
    ui::RectTransform* content = _scrollViewTransform.Get();
    if (container == nullptr || content == nullptr) {
        return;
    }
    const engine::Vector2 view = container->Size();
    float width = content->Size().x;
    float height = content->Size().y;
    if (auto* grid = content->GetGameObject().GetComponent<ui::GridLayoutGroup>()) {
        const ui::TextAnchor alignment = grid->ChildAlignment();
        grid->SetChildAlignment(ui::TextAnchor::UpperLeft);
        const ui::Padding& padding = grid->GetPadding();
        if (LockWidth) {
            // Five cells of height 100 with spacing 10 and paddings of 20 give 110 x 5 + 40 = 590;
            // with a count of 0 only the padding remains.
            height =
                (grid->CellSize().y + grid->Spacing().y) * static_cast<float>(_currentHorizontalItemsCount) +
                padding.top + padding.bottom;
            if (ExpandScrollView) {
                height = std::max(height, view.y);
            }
            width = view.x;
        } else {
            width =
                (grid->CellSize().x + grid->Spacing().x) * static_cast<float>(_currentVerticalItemsCount) +
                padding.left + padding.right;
            if (ExpandScrollView) {
                width = std::max(width, view.x);
            }
            height = view.y;
        }
        // The delta is the difference from the view: a height of 590 in a view of 400 passes 190,
        // and the locked axis passes 0.
        content->SetSizeDelta({width - view.x, height - view.y});
        grid->SetChildAlignment(alignment);
    }
    // A content exactly as large as the view counts as fitting. The flag is updated even without a
    // scroll view.
    _isScrollOverContainer = width > view.x || height > view.y;
    if (ui::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetEnabled(_isScrollOverContainer);
    }
}

}  // namespace fd
