#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::ui {

class ScrollRect;

// A horizontal page view over the ScrollRect on the same object: the content's active children are
// cut into pages of `ItemsPerPage()` items, page p sits at the normalized position p / (pages - 1),
// and a drag that ends snaps to the page nearest to where the content was left. The drags reach it
// as they reach the scroll rect (both handle them on the same object, or a child forwards them to
// both). Locked, it refuses drags and page changes by drags, and its scroll rect stops scrolling;
// a page change by code still moves it. Main thread only.
class ScrollSnap final : public engine::CloneableComponent<ScrollSnap>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollSnap() = default;
    ScrollSnap(const ScrollSnap& other);

    // The scroll rect on the same object, or nullptr.
    ScrollRect* Scroll() const;

    int ItemsPerPage() const { return m_itemsPerPage; }
    // At least 1.
    void SetItemsPerPage(int items);
    // Pages of the content's active children: 0 without any, else ceil(children / ItemsPerPage).
    int PageCount() const { return m_pageCount; }
    int CurrentPage() const { return m_currentPage; }

    // Counts the content's active children again and keeps the current page within the new pages
    // (without moving the content).
    void UpdateListItemsPositions();
    // Goes to `page` (clamped to the pages; 0 without pages) at once and dispatches OnPageChange
    // when the page changed.
    void ChangePage(int page);
    void NextScreen() { ChangePage(m_currentPage + 1); }
    void PrevScreen() { ChangePage(m_currentPage - 1); }

    bool IsLocked() const { return m_locked; }
    void LockScrolling(bool locked);
    // Dispatched with the new page after each change of the current page.
    signals::Signal<int>& OnPageChange() { return m_onPageChange; }
    // The page nearest to the content's normalized position.
    int NearestPage() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    void SetPage(int page);
    float PagePosition(int page) const;

    signals::Signal<int> m_onPageChange;
    int m_itemsPerPage = 1;
    int m_pageCount = 0;
    int m_currentPage = 0;
    bool m_locked = false;
    bool m_dragging = false;
};

}  // namespace fd::ui
