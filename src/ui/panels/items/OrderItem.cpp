/*
 * Shows a requirement on one of two labels and passes a press on as a signal. The setters look
 * their children up by name on each call and skip parts that are absent. The button is connected
 * only between OnEnable and OnDisable.
 */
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
    const bool ready = have >= need;
    engine::GameObject* readyLabel = ui::FindDescendant(GetGameObject(), kQuantity);
    engine::GameObject* notReadyLabel = ui::FindDescendant(GetGameObject(), kQuantityNotReady);
    // The condition groups as (ready or no not-ready label), so kQuantity also serves the unmet
    // case when it is the only label. Its active state is then left alone.
    engine::GameObject* shown = ready || notReadyLabel == nullptr ? readyLabel : notReadyLabel;
    if (notReadyLabel != nullptr) {
        notReadyLabel->SetActive(!ready);
        if (readyLabel != nullptr) {
            readyLabel->SetActive(ready);
        }
    }
    auto* label = shown != nullptr ? shown->GetComponent<ui::Label>() : nullptr;
    if (label == nullptr) {
        return;
    }
    // Only the held count is coloured: 2 of 5 gives "<#ff483a>2</color>/5", while 5 of 5 gives
    // plain "5/5".
    const std::string count = ready ? std::to_string(have) : "<#ff483a>" + std::to_string(have) + "</color>";
    label->SetText(count + "/" + std::to_string(need));
}

void OrderItem::OnEnable() {
    m_press.Disconnect();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        // MapBuilding is read when the press happens, so it may be assigned or replaced after the
        // item was enabled.
        m_press = button->OnClick().AddListener([this] { m_openInfoPanel.Dispatch(MapBuilding); });
    }
}

void OrderItem::OnDisable() {
    m_press.Disconnect();
}

}  // namespace fd
