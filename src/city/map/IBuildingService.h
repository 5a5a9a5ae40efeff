#pragma once

namespace fd {

// The city's building service: building, moving and removing map objects with the server, and the
// player's building swaps. Declared as far as the code built so far uses it. Main thread only.
class IBuildingService {
public:
    IBuildingService() = default;
    IBuildingService(const IBuildingService&) = delete;
    IBuildingService& operator=(const IBuildingService&) = delete;
    virtual ~IBuildingService() = default;

    // Whether the product was withdrawn by a building swap (the wallet no longer adds it).
    virtual bool IsRemovedSwapBuildingProduct(int productId) const = 0;
    // The building type that replaces `buildingId` by the player's swaps; -1 when none does.
    virtual int GetSwapRuleByWorthId(int buildingId) const = 0;
};

}  // namespace fd
