#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {
class Image;
}

namespace fd {

// One icon of the page indicator.
class PageIconView final : public engine::CloneableComponent<PageIconView> {
public:
    ui::Image* Icon() const;
};

// The page indicator of a scroll view: one icon per page, the current one lit. The icons are made
// from a template (an object with a PageIconView and an Image) under the indicator's object.
class PagesContainerView final : public engine::CloneableComponent<PagesContainerView> {
public:
    PagesContainerView() = default;
    PagesContainerView(const PagesContainerView& other);

    engine::ObjectRef<engine::GameObject> PageTemplate;
    std::optional<ui::Sprite> SelectedPage;
    std::optional<ui::Sprite> DeselectedPage;

    // itemsCount / visibleItems + 1 pages (1 for no visible items); surplus icons are hidden,
    // missing ones made; page 0 is lit.
    void UpdatePages(int itemsCount, int visibleItems);
    // Lights the page of a scroll position from 0 to 1; with three pages or more the first and
    // last pages are lit only at the very ends.
    void SetCurrentPage(float offset);

    // The template reference follows the clone, so an indicator made from a panel template makes its
    // icons from its own copy of the icon template.
    void OnCloned(const engine::CloneMap& clones) override;

    int PageCount() const { return m_currentItemsCount; }
    int SelectedIndex() const { return m_currentSelectedIndex; }
    const std::vector<PageIconView*>& PageIcons() const { return m_pageIcons; }

private:
    void SetSprite(int index, const std::optional<ui::Sprite>& sprite) const;

    std::vector<PageIconView*> m_pageIcons;
    int m_currentItemsCount = 0;
    int m_currentSelectedIndex = 0;
};

}  // namespace fd
