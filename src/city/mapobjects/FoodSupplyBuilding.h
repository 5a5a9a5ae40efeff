#pragma once

#include <memory>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/signals/Signal.h"

namespace fd {

// The map model of the food supply centre, whose feeding slots the food supply service runs. While
// it is on the map it asks the server for its copy when the player reaches the level that unlocks
// a feeding slot. Its kind is always FoodSupply.
class FoodSupplyBuilding final : public MapBuilding, public IFoodSupplyBuilding {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::FoodSupply; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool IsNeedRoad() const override { return true; }

    void OnInitOnMap(IMapObject& prototype) override;
    void RemoveMapObject() override;
    std::shared_ptr<IMapObject> Clone() override;

private:
    void OnLevelChanged(int level);

    signals::ScopedConnection m_levelChanged;
};

}  // namespace fd
