#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fd {

class IMapBuildingsSkipData;
class WorthData;

// Purchases and the shop: "/v1/purchase/...", and the shop's reports and skip prices. Main thread
// only.
class IStoreEndpoints {
public:
    using WorthList = std::vector<std::shared_ptr<WorthData>>;

    virtual ~IStoreEndpoints() = default;

    // POST "/v1/purchase/offer/restore" ("push_reward" = "1" only when claiming): one reward list
    // per restored purchase, read on a worker.
    virtual void RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback, bool claim) = 0;
    // Nothing is sent.
    virtual void IndicationWatchCategory(int categoryId) = 0;
    virtual void IndicationWatchBuilding(int buildingId) = 0;
    // Nothing is sent: the callback gets `data` back at once.
    virtual void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData> data,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) = 0;
};

}  // namespace fd
