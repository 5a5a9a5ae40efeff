#include "city/mapobjects/TradingBuildings.h"

namespace fd {

std::shared_ptr<IMapObject> MTradingShopBuilding::Clone() {
    return CloneAs<ITradingShopBuilding>();
}

std::shared_ptr<IMapObject> TradingMarketBuilding::Clone() {
    return CloneAs<ITradingMarketBuilding>();
}

}  // namespace fd
