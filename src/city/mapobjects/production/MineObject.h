#pragma once

#include <memory>

#include "city/mapobjects/production/ProductionBuilding.h"

namespace fd {

// A mine: its slots run side by side, each for its recipe's own time, and a start takes no
// inputs. Its kind is always Mine.
class MineObject final : public ProductionBuilding, public virtual IMineObject {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Mine; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    std::shared_ptr<IMapObject> Clone() override;

protected:
    float QueueProductionTime() const override { return 0; }
    bool RemoveResources(const IProducingItemData& /*recipe*/) override { return true; }
    void FinishVerifyProduceGood(const std::shared_ptr<IProduceSlot>& slot) override;
};

}  // namespace fd
