#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/server/IStoreEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

class IQueltAnalytics;

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IStoreEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class StoreEndpoints : public IStoreEndpoints, public EndpointFamily {
public:
    // Binds this family under IStoreEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback, bool claim) override;
    void IndicationWatchCategory(int categoryId) override;
    void IndicationWatchBuilding(int buildingId) override;
    void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData> data,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) override;
    void GetBoosters(std::function<void(BoosterList)> onComplete) override;
    void UseBooster(int characterId, int boosterId,
                    std::function<void(UseSeedBoosterResponse)> onComplete) override;
    void BuyBooster(int boosterId, std::function<void(BoosterList)> onComplete) override;
    void GetEnergyConfig(std::function<void(EnergyConfig)> callback) override;
    void GetEnergyShopOffers(std::function<void(EnergyShopData)> callback) override;
    void GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) override;
    void GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) override;
    void LoadInAppShopData(std::function<void(InAppShopData)> callback) override;
    void LoadInAppShopOfferData(std::function<void(InAppShopOffersData)> callback) override;
    void BuyInAppProduct(int productId, const std::string& orderId, const std::string& token,
                         PurchaseCallback callback) override;
    void BuyEventBuilding(int productId, const std::string& token, const std::string& orderId,
                          PurchaseCallback callback) override;
    void LoadSoftCurrencyBundles(std::function<void(std::vector<SoftCurrencyProduct>)> callback) override;
    void PurchaseSoftCurrencyBundle(const std::string& bundleId, std::function<void()> callback) override;

    // The store whose packs this platform sells.
    static constexpr const char* kPlatformStoreName = "google";

    // Told of refused purchases; optional.
    IQueltAnalytics* jQueltAnalytics = nullptr;

private:
    void Confirm(int productId, const std::string& token, const std::string& orderId, const std::string& url,
                 PurchaseCallback callback);
};

}  // namespace fd
