#pragma once

namespace fd {

// The building shop: its catalogue by sector and category, prices and purchases.
class IBuildingShopService {
public:
    IBuildingShopService() = default;
    IBuildingShopService(const IBuildingShopService&) = delete;
    IBuildingShopService& operator=(const IBuildingShopService&) = delete;
    virtual ~IBuildingShopService() = default;

    // True once the shop's data have been updated.
    virtual bool BuildingShopUpdated() const = 0;
};

}  // namespace fd
