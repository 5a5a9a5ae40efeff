/*
 * Gives access to the icon container of a reward item and sets or hides its amount label, finding
 * both children by name on each call and doing nothing when one is absent.
 */
#include "ui/panels/items/ShipRewardItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

engine::GameObject* ShipRewardItem::Container() const {
    return ui::FindDescendant(GetGameObject(), kContainer);
}

void ShipRewardItem::SetQuantity(const std::string& text) {
    if (engine::GameObject* quantity = ui::FindDescendant(GetGameObject(), kQuantity)) {
        // Activating first undoes an earlier DisableQuantity, so an item can be reused with an
        // amount.
        quantity->SetActive(true);
        if (auto* label = quantity->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

void ShipRewardItem::DisableQuantity() {
    if (engine::GameObject* quantity = ui::FindDescendant(GetGameObject(), kQuantity)) {
        quantity->SetActive(false);
    }
}

// The scale is set, not multiplied, so calling this twice still gives 1.3. It acts on the
// container and so reaches whatever icon is placed inside.
void ShipRewardItem::AdjustImageTransform() {
    if (engine::GameObject* container = Container()) {
        container->GetTransform().SetLocalScale({kAdjustedScale, kAdjustedScale, 1.0f});
    }
}

}  // namespace fd
