/*
 * Turns the horizontal position of a ScrollRect into pages. UpdateListItemsPositions must run
 * after the children or the items per page change, since the other methods work from the stored
 * page count. Page changes by code and the end of a drag meet in SetPage, which moves the content
 * and then announces a new page.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace fd::ui {

ScrollSnap::ScrollSnap(const ScrollSnap& other)
    : engine::CloneableComponent<ScrollSnap>(other),
      m_itemsPerPage(other.m_itemsPerPage),
      m_pageCount(other.m_pageCount),
      m_currentPage(other.m_currentPage),
      m_locked(other.m_locked) {}

ScrollRect* ScrollSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

// The minimum of 1 keeps the page count's division valid.
void ScrollSnap::SetItemsPerPage(int items) {
    m_itemsPerPage = std::max(1, items);
}

void ScrollSnap::UpdateListItemsPositions() {
    int items = 0;
    if (ScrollRect* scroll = Scroll(); scroll != nullptr && scroll->Content() != nullptr) {
        const engine::GameObject& content = scroll->Content()->GetGameObject();
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            if (content.GetChild(i).ActiveSelf()) {
                ++items;
            }
        }
    }
    // Rounds up: 7 items at 3 per page give 9 / 3 = 3 pages, and no items give 2 / 3 = 0. The page
    // is then clamped without a dispatch.
    m_pageCount = (items + m_itemsPerPage - 1) / m_itemsPerPage;
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, m_pageCount - 1));
}

void ScrollSnap::ChangePage(int page) {
    SetPage(page);
}

void ScrollSnap::SetPage(int page) {
    const int target = std::clamp(page, 0, std::max(0, m_pageCount - 1));
    // The content moves even when the page stays the same, so a short drag slides back to its
    // page.
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetHorizontalNormalizedPosition(PagePosition(target));
    }
    if (target != m_currentPage) {
        m_currentPage = target;
        m_onPageChange.Dispatch(target);
    }
}

float ScrollSnap::PagePosition(int page) const {
    return m_pageCount > 1 ? static_cast<float>(page) / static_cast<float>(m_pageCount - 1) : 0.0f;
}

int ScrollSnap::NearestPage() const {
    const ScrollRect* scroll = Scroll();
    if (scroll == nullptr || m_pageCount <= 1) {
        return 0;
    }
    const float position = std::clamp(scroll->HorizontalNormalizedPosition(), 0.0f, 1.0f);
    // With 4 pages, position 0.4 gives 1.2 and so page 1; a halfway 0.5 gives 1.5 and rounds up to
    // page 2.
    return static_cast<int>(std::lround(position * static_cast<float>(m_pageCount - 1)));
}

void ScrollSnap::LockScrolling(bool locked) {
    m_locked = locked;
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetHorizontal(!locked);
    }
}

void ScrollSnap::OnBeginDrag(const PointerEventData& /*data*/) {
    // A drag begun while locked stays ignored to its end, even if the lock is lifted meanwhile.
    m_dragging = !m_locked;
}

void ScrollSnap::OnDrag(const PointerEventData& /*data*/) {}

void ScrollSnap::OnEndDrag(const PointerEventData& /*data*/) {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    SetPage(NearestPage());
}

}  // namespace fd::ui
