#pragma once

#include <map>
#include <memory>

#include "city/mapobjects/production/ProductionBuilding.h"

namespace fd {

// A factory: its slots run one after another. A recipe started while others run waits for the
// longest of them; when a slot finishes or is skipped, the next one in the queue restarts at its
// own production time. Its kind is always Factory.
class FactoryObject : public ProductionBuilding, public virtual IFactoryObject {
public:
    FactoryObject();
    ~FactoryObject() override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Factory; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    void InitializeBuildingTimers() override;
    void StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                          const std::shared_ptr<IProduceSlot>& slot,
                          std::function<void(int)> onSuccess) override;
    void SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) override;
    void UnlockSlot(const std::shared_ptr<IProduceSlot>& slot) override;
    std::shared_ptr<IMapObject> Clone() override;

protected:
    float QueueProductionTime() const override;
    void FinishVerifyProduceGood(const std::shared_ptr<IProduceSlot>& slot) override;

private:
    // Listens to the finish of every slot of the list that it does not hear yet.
    void ListenToQueue();
    // The next slot in the queue behind `finished` restarts at its recipe's own time.
    void RefreshNextSlotTimeout(const std::shared_ptr<IProduceSlot>& finished);

    std::map<const IProduceSlot*, signals::ScopedConnection> m_queueListeners;
};

}  // namespace fd
