#pragma once

#include <memory>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// The trading shop: an ordinary building of its own kind.
class MTradingShopBuilding final : public MapBuilding, public ITradingShopBuilding {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::TradingShop; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    std::shared_ptr<IMapObject> Clone() override;
};

// The trading market: of its own kind, and functional exactly when it is not locked (blocked
// cells, verification, construction and the road do not count for it).
class TradingMarketBuilding final : public MapBuilding, public ITradingMarketBuilding {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::TradingMarket; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool IsFunctional() const override { return !IsLocked(); }
    std::shared_ptr<IMapObject> Clone() override;
};

}  // namespace fd
