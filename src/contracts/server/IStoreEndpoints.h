#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fd {

class IMapBuildingsSkipData;
class WorkerLotData;
class WorthData;
struct BaseWorkerData;
struct BoosterData;
struct EnergyConfig;
struct InAppShopData;
struct InAppShopOffersData;
class SoftCurrencyProduct;
struct EnergyShopData;
struct UseSeedBoosterResponse;
struct WorkerShopData;

// Purchases and the shop: "/v1/purchase/...", the shop's reports and skip prices, the generator
// boosters, the energy configuration and offers, and the workers shop and balance. Main thread only.
class IStoreEndpoints {
public:
    using WorthList = std::vector<std::shared_ptr<WorthData>>;
    using BoosterList = std::vector<std::shared_ptr<BoosterData>>;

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

    // The boosters' answers are read at once on the main thread. An answer that is no JSON array
    // (or, for the use, no object) fails its request; a list entry that cannot be read is logged
    // and left out.
    // GET "/v1/user/booster": the player's boosters.
    virtual void GetBoosters(std::function<void(BoosterList)> onComplete) = 0;
    // POST "/v1/character/boost" with "booster_id" and then "character_id".
    virtual void UseBooster(int characterId, int boosterId,
                            std::function<void(UseSeedBoosterResponse)> onComplete) = 0;
    // POST "/v1/user/booster/buy" with "booster_id": the boosters after the purchase.
    virtual void BuyBooster(int boosterId, std::function<void(BoosterList)> onComplete) = 0;
    // GET "/v1/user/energy", read on a worker.
    virtual void GetEnergyConfig(std::function<void(EnergyConfig)> callback) = 0;
    // GET "/v1/purchase/offer/energy", read on a worker.
    virtual void GetEnergyShopOffers(std::function<void(EnergyShopData)> callback) = 0;
    // GET "/v1/purchase/offer/workers": the workers shop, read on a worker.
    virtual void GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) = 0;
    // GET "/v1/game/workers": the worker kinds of the balance, a JSON list, read on a worker.
    virtual void GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) = 0;

    // The store's catalogues, read on the main thread from an object with an "offers" list (an
    // answer without one fails its request). An entry that cannot be read, and an offer paid in
    // game without an "in_game_price", is logged ("WRONG CONFIG! No ...") and left out alone.
    // GET "/v1/purchase/offer/common": the packs of this platform's store ("google" here).
    virtual void LoadInAppShopData(std::function<void(InAppShopData)> callback) = 0;
    // GET "/v1/purchase/offer/special": the special offers.
    virtual void LoadInAppShopOfferData(std::function<void(InAppShopOffersData)> callback) = 0;
    // The server's answer to a purchase confirmation: "status" "success", and "credited_before" "1"
    // when the order was confirmed and credited to the profile by an earlier request.
    struct PurchaseAnswer {
        int productId = 0;
        bool success = false;
        bool creditedBefore = false;
    };
    using PurchaseCallback = std::function<void(PurchaseAnswer)>;
    // POST "/v1/purchase/offer/buy/<productId>" with "token", "orderId", "debug" = "0": the
    // confirmation of a store purchase. The answer is a flat object of texts; a refusal is reported
    // to analytics. An answer without "status" (or a refusal without "message") fails the request.
    virtual void BuyInAppProduct(int productId, const std::string& orderId, const std::string& token,
                                 PurchaseCallback callback) = 0;
    // POST "/v1/event/buy", as BuyInAppProduct: the live event's product.
    virtual void BuyEventBuilding(int productId, const std::string& token, const std::string& orderId,
                                  PurchaseCallback callback) = 0;
    // GET "/v1/game/coin-package" (cached by its ETag): the soft currency bundles, a JSON list.
    virtual void LoadSoftCurrencyBundles(std::function<void(std::vector<SoftCurrencyProduct>)> callback) = 0;
    // PUT "/v1/user/coin-package/<bundleId>" with "id" and "type" = "1"; the answer is logged, not
    // read. A refusal (the server's 409 when hard currency is short) fails the request.
    virtual void PurchaseSoftCurrencyBundle(const std::string& bundleId, std::function<void()> callback) = 0;
};

}  // namespace fd
