#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fd {

class CitizenGift;
struct CityStatusEffect;
struct CityStatusEffectSettings;
struct CityTaxes;
struct FoodSupplyCityInfo;
struct FoodSupplyData;

// The city's services on the game server: the food supply (its recipes and feeding slots, the
// city's calorie bar, cooking, feeding and slot unlocks, with the tutorial twins of the data and the
// cooking), the city status effects, the citizens' gifts and the city hall's taxes. Unless a row
// says otherwise the answer is read on a worker and handed to the callback on the main thread; an
// empty callback is allowed. A failed request goes to the common error handler and calls no
// callback. Ids travel as decimal text. Main thread only.
class ICityServicesEndpoints {
public:
    ICityServicesEndpoints() = default;
    ICityServicesEndpoints(const ICityServicesEndpoints&) = delete;
    ICityServicesEndpoints& operator=(const ICityServicesEndpoints&) = delete;
    virtual ~ICityServicesEndpoints() = default;

    // Feeding slot id and the product id loaded into it, in the order they are sent.
    using SlotMeals = std::vector<std::pair<int, int>>;

    // Food supply.

    // GET "/v1/user/food-supply/status": the city's bar and buff state.
    virtual void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> onComplete) = 0;
    // GET "/v1/game/food-supply": the recipes and the feeding slots.
    virtual void GetFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) = 0;
    // GET "/v1/tutorial/food-supply": as GetFoodSupplyData, while the cooking hint is open.
    virtual void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) = 0;
    // POST "/v1/user/food-supply/cooking" with "recipe_id".
    virtual void CookFoodSupplyProducts(int recipeId, std::function<void(FoodSupplyData)> callback) = 0;
    // GET "/v1/tutorial/food-supply/cooking" with "recipe_id" as a query parameter.
    virtual void CookTutorialFoodSupplyProducts(int recipeId,
                                                std::function<void(FoodSupplyData)> callback) = 0;
    // POST "/v1/user/food-supply/feeding" with "building_id" (the food supply building's map id)
    // and "meals": the compact JSON object of feeding slot id to product id, in the given order
    // ("{}" when empty).
    virtual void FoodSupplyFeedingProducts(int buildingId, const SlotMeals& productIds,
                                           std::function<void(FoodSupplyCityInfo)> callback) = 0;
    // POST "/v1/user/food-supply/feeding/unlock-slot" with "building_id" and "slot_id".
    virtual void UnlockFoodSupplySlot(int buildingId, int slotId,
                                      std::function<void(FoodSupplyData)> callback) = 0;

    // City status effects and gifts.

    // GET "/v1/game/status-effect": the balance settings of every effect.
    virtual void GetStatusEffectsBalanceData(
        std::function<void(std::vector<CityStatusEffectSettings>)> onComplete) = 0;
    // GET "/v1/user/status-effects": the effects active now.
    virtual void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)> onComplete) = 0;
    // GET "/v1/user/gift": the gifts waiting at the city's buildings.
    virtual void LoadAvailableCitizensGifts(
        std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> onComplete) = 0;
    // PUT "/v1/user/gift/{gift id}" without parameters; the answer is not read.
    virtual void ClaimCitizenGift(int giftId, std::function<void()> onComplete) = 0;

    // City hall taxes.

    // GET "/v1/user/taxes".
    virtual void GetTaxesInfo(std::function<void(CityTaxes)> callback) = 0;
    // PUT "/v1/user/taxes/1": the answer is read at once on the main thread; when it is not null the
    // callback gets its "coins" and its "city_taxes", otherwise nothing follows.
    virtual void CollectTaxes(std::function<void(int coins, CityTaxes taxes)> callback) = 0;
};

}  // namespace fd
