#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd {

class MapBuilding;
using OrderItemBuilding = std::shared_ptr<MapBuilding>;

// A requirement item of an order card: the icon of the building asked for, how many of them the
// player has over how many the order needs, and the catalogue building whose info panel a press
// opens. Its children: kIcon (an image), kQuantity (the label of a met requirement) and
// kQuantityNotReady (the label of one short of buildings; without it kQuantity shows both); a
// button on its own object.
class OrderItem final : public engine::CloneableComponent<OrderItem> {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kQuantity = "Quantity";
    static constexpr std::string_view kQuantityNotReady = "QuantityNotReady";

    OrderItem() = default;
    OrderItem(const OrderItem& other) : CloneableComponent(other) {}

    void SetSprite(std::optional<ui::Sprite> sprite);
    // Writes "have/need" in the ready label when have reaches need, else the have in red,
    // "<#ff483a>have</color>/need", in the not-ready label; the other label hides.
    void SetQuantity(int have, int need);

    OrderItemBuilding MapBuilding;
    // Raised by a press on the item with its building (null when it has none).
    signals::Signal<OrderItemBuilding>& OpenInfoPanelAction() { return m_openInfoPanel; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<OrderItemBuilding> m_openInfoPanel;
    signals::ScopedConnection m_press;
};

}  // namespace fd
