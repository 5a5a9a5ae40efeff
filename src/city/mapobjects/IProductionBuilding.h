#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/mapobjects/IClickableBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IProductionActivity.h"
#include "platform/signals/Signal.h"

namespace fd {

class IProduceSlot;
class IProducingItemData;

// A building that turns recipes into products in production slots: factories, mines and animal
// buildings. Each operation changes the building at once, marks the slot as waiting and sends one
// request; the answer fills in the server's run id, the confirmation or the skip price. Main
// thread only. The slot events and the produced and to-collect questions are IProductionActivity's.
class IProductionBuilding : public virtual IMapBuilding, public IProductionActivity {
public:
    using SlotEvent = IProductionActivity::SlotEvent;
    using SlotCallback = std::function<void(std::shared_ptr<IProduceSlot>)>;

    // The slot entries of the building type's slot configuration.
    virtual int MaximalSlotsCount() const = 0;
    // How many slots are unlocked ("slots_available").
    virtual int AvailableSlotsCount() const = 0;
    // The recipes the building may run, sorted by the unlock level of their products.
    virtual const std::vector<std::shared_ptr<IProducingItemData>>& AvailableProducingGoods() const = 0;
    // The slots in position order: the unlocked ones, then at most one locked (the next to unlock).
    virtual const std::vector<std::shared_ptr<IProduceSlot>>& CurrentProduceSlots() const = 0;
    virtual void CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>> slots) = 0;

    // Some slot is unlocked, empty and not waiting for the server.
    virtual bool HasEmptySlot() const = 0;
    // The price of the slot after the unlocked ones; -1 when there is none.
    virtual int CalculateSlotUnlockPrice() const = 0;
    // True when nothing is produced or waiting to be collected.
    virtual bool IsProductionEmpty() const = 0;

    // Starts `recipe` in `slot`, which must be unlocked, empty and not waiting; `onSuccess` gets
    // the building's map id once the server gave the run its id.
    virtual void StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                                  const std::shared_ptr<IProduceSlot>& slot,
                                  std::function<void(int)> onSuccess) = 0;
    // Grants the running slot's product at once; the server charges the skip.
    virtual void SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) = 0;
    // Takes the finished slot's product into the warehouse.
    virtual void ShipProduct(const std::shared_ptr<IProduceSlot>& slot, SlotCallback onSuccess) = 0;
    // Unlocks the locked slot for its premium price.
    virtual void UnlockSlot(const std::shared_ptr<IProduceSlot>& slot) = 0;
};

// Every slot of the building type is unlocked.
inline bool IsMaximumSlotsUnlocked(const IProductionBuilding& building) {
    return building.AvailableSlotsCount() == building.MaximalSlotsCount();
}

// A factory: its slots run one after another.
class IFactoryObject : public virtual IProductionBuilding {};

// A mine: its slots run side by side and take no inputs.
class IMineObject : public virtual IProductionBuilding {};

// An animal building: a factory with one fixed set of slots, mergeable while it produces nothing.
// A tap on the building (IClickableBuilding) opens the animals panel with it.
class IAnimalBuilding : public virtual IFactoryObject, public IClickableBuilding {
public:
    // Some slot holds a recipe.
    virtual bool IsProducingProduct() const = 0;
};

}  // namespace fd
