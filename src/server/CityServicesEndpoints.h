#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/server/ICityServicesEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The ICityServicesEndpoints family on the common route (see EndpointFamily). The food supply rows
// live in CityServicesEndpointsFoodSupply.cpp, the others in CityServicesEndpoints.cpp. Main thread
// only.
class CityServicesEndpoints : public ICityServicesEndpoints, public EndpointFamily {
public:
    // Binds this family under ICityServicesEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    // The "meals" of a feeding: one compact JSON object of slot id to product id, in the given
    // order; "{}" without meals.
    static std::string MealsText(const SlotMeals& productIds);

    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> onComplete) override;
    void GetFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) override;
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) override;
    void CookFoodSupplyProducts(int recipeId, std::function<void(FoodSupplyData)> callback) override;
    void CookTutorialFoodSupplyProducts(int recipeId, std::function<void(FoodSupplyData)> callback) override;
    void FoodSupplyFeedingProducts(int buildingId, const SlotMeals& productIds,
                                   std::function<void(FoodSupplyCityInfo)> callback) override;
    void UnlockFoodSupplySlot(int buildingId, int slotId,
                              std::function<void(FoodSupplyData)> callback) override;

    void GetStatusEffectsBalanceData(
        std::function<void(std::vector<CityStatusEffectSettings>)> onComplete) override;
    void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)> onComplete) override;
    void LoadAvailableCitizensGifts(
        std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> onComplete) override;
    void ClaimCitizenGift(int giftId, std::function<void()> onComplete) override;

    void GetTaxesInfo(std::function<void(CityTaxes)> callback) override;
    void CollectTaxes(std::function<void(int coins, CityTaxes taxes)> callback) override;
};

}  // namespace fd
