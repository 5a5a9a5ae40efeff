/*
 * Keeps a growing pool of page icons under the indicator's object and swaps their sprites to show
 * the current page. UpdatePages sets the page count and resets the selection to page 0;
 * SetCurrentPage then turns a scroll position into an index within that count, and does nothing
 * while the count is still 0. Icons are hidden rather than destroyed when the count shrinks, so a
 * later, larger count reuses them.
 */
#include "ui/panels/shop/PagesContainerView.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace fd {

ui::Image* PageIconView::Icon() const {
    return GetComponent<ui::Image>();
}

// The icon list, page count and selected index are not copied: a clone starts with none and fills
// its own list in UpdatePages.
PagesContainerView::PagesContainerView(const PagesContainerView& other)
    : engine::CloneableComponent<PagesContainerView>(other),
      PageTemplate(other.PageTemplate),
      SelectedPage(other.SelectedPage),
      DeselectedPage(other.DeselectedPage) {}

void PagesContainerView::OnCloned(const engine::CloneMap& clones) {
    PageTemplate = clones.Remap(PageTemplate);
}

void PagesContainerView::SetSprite(int index, const std::optional<ui::Sprite>& sprite) const {
    if (index < 0 || index >= static_cast<int>(m_pageIcons.size())) {
        return;
    }
    if (ui::Image* icon = m_pageIcons[static_cast<std::size_t>(index)]->Icon()) {
        icon->SetSprite(sprite);
    }
}

void PagesContainerView::UpdatePages(int itemsCount, int visibleItems) {
    // The division drops the remainder, so 10 items with 4 visible give 10 / 4 + 1 = 3 pages.
    const int pages = visibleItems > 0 ? itemsCount / visibleItems + 1 : 1;
    m_currentItemsCount = pages;
    for (std::size_t i = 0; i < m_pageIcons.size(); ++i) {
        SetSprite(static_cast<int>(i), DeselectedPage);
        m_pageIcons[i]->GetGameObject().SetActive(static_cast<int>(i) < pages);
    }
    const engine::GameObject* prototype = PageTemplate.Get();
    while (prototype != nullptr && static_cast<int>(m_pageIcons.size()) < pages) {
        engine::GameObject* made = engine::Instantiate(*prototype, &GetGameObject());
        if (made == nullptr) {
            break;
        }
        made->SetActive(true);
        made->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* icon = made->GetComponent<PageIconView>();
        if (icon == nullptr) {
            icon = &made->AddComponent<PageIconView>();
        }
        m_pageIcons.push_back(icon);
        SetSprite(static_cast<int>(m_pageIcons.size()) - 1, DeselectedPage);
    }
    SetSprite(0, SelectedPage);
    m_currentSelectedIndex = 0;
}

void PagesContainerView::SetCurrentPage(float offset) {
    const int pages = m_currentItemsCount;
    if (pages == 0) {
        return;
    }
    // With 4 pages, offset 0.1 gives index 0 and is raised to 1, 0.9 gives 3 and is lowered to 2,
    // and 1.0 gives 4, clamped to 3. With 2 pages the second correction wins, so page 0 stays lit
    // until the offset reaches 1.
    int index = std::clamp(static_cast<int>(static_cast<float>(pages) * offset), 0, pages - 1);
    if (index == 0 && offset > 0.01f && pages > 1) {
        index = 1;
    }
    if (index == pages - 1 && offset < 1.0f && pages >= 2) {
        index = pages - 2;
    }
    if (index == m_currentSelectedIndex) {
        return;
    }
    SetSprite(m_currentSelectedIndex, DeselectedPage);
    SetSprite(index, SelectedPage);
    m_currentSelectedIndex = index;
}

}  // namespace fd
