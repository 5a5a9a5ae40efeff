/*
 * Switches, fills and queries the named children of the shop's sector buttons and category items.
 * Parts are looked up through shop::FindPart at the time of use, with no pointer kept, and a
 * missing part makes the call do nothing or answer false. A category item is also pooled: OnPop()
 * ties its button to OnClickAction, and OnPush() undoes that before the base class takes the item
 * back.
 */
#include "ui/panels/shop/ShopLayoutItems.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/panels/shop/internal/FindPart.h"

namespace fd {

ui::Button* BuildingShopSectorButton::Button() const {
    return GetComponent<ui::Button>();
}

bool BuildingShopSectorButton::IsNew() const {
    const engine::GameObject* indicator = shop::FindPart(GetGameObject(), kNewItemIndicator);
    return indicator != nullptr && indicator->ActiveInHierarchy();
}

void BuildingShopSectorButton::EnableNewItemMarker(bool enabled) const {
    if (engine::GameObject* indicator = shop::FindPart(GetGameObject(), kNewItemIndicator)) {
        indicator->SetActive(enabled);
    }
}

void BuildingShopSectorButton::EnableButton(bool enabled) const {
    GetGameObject().SetActive(enabled);
}

void CategoryItem::EnableLock(bool locked) const {
    if (engine::GameObject* lock = shop::FindPart(GetGameObject(), kLock)) {
        lock->SetActive(locked);
    }
}

bool CategoryItem::IsLocked() const {
    const engine::GameObject* lock = shop::FindPart(GetGameObject(), kLock);
    // The lock's own flag counts here, so an item under a hidden parent still reports locked,
    // whereas IsNew() turns false with a hidden parent.
    return lock != nullptr && lock->ActiveSelf();
}

void CategoryItem::SetUnlockText(int level) const {
    if (engine::GameObject* text = shop::FindPart(GetGameObject(), kUnlockText)) {
        if (auto* label = text->GetComponent<ui::TextLabel>()) {
            label->SetText(std::to_string(level));
        }
    }
}

void CategoryItem::SetPreviewImage(const std::optional<ui::Sprite>& sprite) const {
    if (engine::GameObject* preview = shop::FindPart(GetGameObject(), kPreview)) {
        if (auto* image = preview->GetComponent<ui::Image>()) {
            image->SetSprite(sprite);
        }
    }
}

ui::Button* CategoryItem::ClickButton() const {
    return GetComponent<ui::Button>();
}

void CategoryItem::OnPop() {
    GameObjectPullable::OnPop();
    if (ui::Button* button = ClickButton()) {
        // Action and category are read at the press, so both may be set after the pop.
        m_click = button->OnClick().AddListener([this] {
            if (OnClickAction) {
                OnClickAction(m_category);
            }
        });
    }
}

void CategoryItem::OnPush() {
    // Without these two resets a pooled item could still report presses to its former user.
    m_click = signals::ScopedConnection();
    OnClickAction = nullptr;
    GameObjectPullable::OnPush();
}

}  // namespace fd
