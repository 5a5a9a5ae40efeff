#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fd {

class IMarketplaceData;
class IMarketplaceUserData;
class WorthData;

// The marketplace's requests: the catalogue, the player's use counts, a purchase and the paid early
// refresh. A failed request goes to the common error handling and then to `onError` (when given);
// the success callback is not called then. Main thread only.
class IMarketplaceCommunicator {
public:
    virtual ~IMarketplaceCommunicator() = default;

    // GET "/v1/game/marketplace": the catalogue, null when the server has none.
    virtual void GetMarketplaceData(std::function<void(std::shared_ptr<IMarketplaceData>)> onSuccess,
                                    std::function<void()> onError = {}) = 0;
    // GET "/v1/user/marketplace": how often the player took each offer.
    virtual void GetMarketplaceUserData(
        std::function<void(std::vector<std::shared_ptr<IMarketplaceUserData>>)> onSuccess,
        std::function<void()> onError = {}) = 0;
    // POST "/v1/user/marketplace/buy" with only "market_item_id".
    virtual void BuyMarketplaceItem(int itemId, std::function<void(std::shared_ptr<WorthData>)> onSuccess,
                                    std::function<void()> onError = {}) = 0;
    // POST "/v1/user/marketplace/skip" without fields; the answer is not read.
    virtual void BuyRefreshMarketplace(std::function<void()> onSuccess,
                                       std::function<void()> onError = {}) = 0;
};

}  // namespace fd
