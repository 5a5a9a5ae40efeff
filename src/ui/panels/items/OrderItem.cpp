#include "ui/panels/items/OrderItem.h"

#include <string>

#include "city/mapobjects/MapBuilding.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void OrderItem::SetSprite(std::optional<ui::Sprite> sprite) {
    if (engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kIcon)) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            image->SetSprite(std::move(sprite));
        }
    }
}

void OrderItem::SetQuantity(int have, int need) {
    if (engine::GameObject* quantity = ui::FindDescendant(GetGameObject(), kQuantity)) {
        if (auto* label = quantity->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(have) + "/" + std::to_string(need));
        }
    }
}

void OrderItem::OnEnable() {
    m_press.Disconnect();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_press = button->OnClick().AddListener([this] { m_openInfoPanel.Dispatch(MapBuilding); });
    }
}

void OrderItem::OnDisable() {
    m_press.Disconnect();
}

}  // namespace fd
