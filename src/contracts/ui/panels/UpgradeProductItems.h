#pragma once

#include <cstdint>

#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
}

// What a slot of the upgrade-with-products panel asks for: nothing (Empty), its products are in
// (Loaded), the player holds enough to push them (ProductsEnought) or not (ProductsNotEnought).
enum class UpgradeItemStatus : std::int32_t {
    Empty = 0,
    Loaded = 1,
    ProductsEnought = 2,
    ProductsNotEnought = 3,
};

// One product slot of the upgrade-with-products panel, as the tutorial reads it: its status and
// the slot's frame (the item's parent), which the tutorial points at. A component of the card.
class IUpgradeProductItem {
public:
    IUpgradeProductItem() = default;
    IUpgradeProductItem(const IUpgradeProductItem&) = default;
    IUpgradeProductItem& operator=(const IUpgradeProductItem&) = delete;
    virtual ~IUpgradeProductItem() = default;

    virtual UpgradeItemStatus CurrentStatus() const = 0;
    // The slot's frame; null when the card stands alone.
    virtual engine::GameObject* SlotFrame() const = 0;
};

// The products of a slot of the upgrade-with-products panel were pushed into it; the argument is
// that slot's item.
class SignalOnUpgradeProductPushed : public signals::Signal<IUpgradeProductItem*> {};

}  // namespace fd
