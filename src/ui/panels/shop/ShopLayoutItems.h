#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "vocabulary/BuildingsCategories.h"

namespace fd::ui {
class Button;
}

namespace fd {

// A sector button of the shop panel: the button on its object and the new-item indicator child.
class BuildingShopSectorButton final : public engine::CloneableComponent<BuildingShopSectorButton> {
public:
    static constexpr std::string_view kNewItemIndicator = "NewItemIndicator";

    BuildingsCategories CategoryType = BuildingsCategories::None;

    BuildingsCategories Category() const { return CategoryType; }
    ui::Button* Button() const;
    // The indicator is active in the hierarchy.
    bool IsNew() const;
    void EnableNewItemMarker(bool enabled) const;
    void EnableButton(bool enabled) const;
};

// A pooled category item of the shop's category row: its click button (on its object), a lock
// child with the unlock text and a preview image child.
class CategoryItem final : public engine::CloneableComponent<CategoryItem, GameObjectPullable> {
public:
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kUnlockText = "UnlockText";
    static constexpr std::string_view kPreview = "Preview";

    CategoryItem() = default;
    CategoryItem(const CategoryItem& other)
        : engine::CloneableComponent<CategoryItem, GameObjectPullable>(other) {}

    std::function<void(BuildingsCategories)> OnClickAction;

    void EnableLock(bool locked) const;
    void SetUnlockText(int level) const;
    void SetCategory(BuildingsCategories category) { m_category = category; }
    void SetPreviewImage(const std::optional<ui::Sprite>& sprite) const;
    BuildingsCategories Category() const { return m_category; }
    ui::Button* ClickButton() const;
    bool IsLocked() const;

    void OnPop() override;
    void OnPush() override;

private:
    BuildingsCategories m_category = BuildingsCategories::None;
    signals::ScopedConnection m_click;
};

}  // namespace fd
