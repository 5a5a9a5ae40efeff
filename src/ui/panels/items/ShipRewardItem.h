#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// A reward item of an order card: the reward's icon placed into kContainer and its amount in
// kQuantity (a label).
class ShipRewardItem final : public engine::CloneableComponent<ShipRewardItem> {
public:
    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kQuantity = "Quantity";
    // The scale of an enlarged icon.
    static constexpr float kAdjustedScale = 1.3f;

    ShipRewardItem() = default;
    ShipRewardItem(const ShipRewardItem& other) : CloneableComponent(other) {}

    engine::GameObject* Container() const;
    void SetQuantity(const std::string& text);
    // Hides the amount (an item that only shows what may be paid).
    void DisableQuantity();
    // Enlarges the icon of a reward whose art is drawn small.
    void AdjustImageTransform();
};

}  // namespace fd
