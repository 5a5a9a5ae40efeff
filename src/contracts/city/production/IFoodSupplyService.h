#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "contracts/city/production/FoodSupplyRecords.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/Rewards.h"

namespace fd {

class IMapObject;
struct FoodSupplyProduct;

// The food supply of the city: the recipes and feeding slots, the city's calorie bar and its buff,
// cooking meals, feeding the citizens and unlocking feeding slots. The bar's figures (IsFilled,
// CurrentCalories, StatusEffectEndTimeStamp, StatusEffectTotalTime, CoinsPerCalorie) read the
// status record and answer 0 or false before it arrives: callers check IsDataLoaded first. Main
// thread only.
class IFoodSupplyService : public IGameService {
public:
    // Feeding slot id and the product id loaded into it, in the order they are fed.
    using SlotMeals = std::vector<std::pair<int, int>>;

    // Whether the player's level has reached the food supply's unlock level.
    virtual bool IsAvailable() const = 0;
    // Both the recipes and the city's status record are stored.
    virtual bool IsDataLoaded() const = 0;
    // The bar holds at least its capacity (so does an empty bar of capacity 0).
    virtual bool IsFilled() const = 0;
    virtual int CurrentCalories() const = 0;
    // The bar's capacity; 0 before the status record arrives.
    virtual int MaxAvailableCalories() const = 0;
    // Unix seconds at which the buff ends.
    virtual std::int64_t StatusEffectEndTimeStamp() const = 0;
    // The buff's length in seconds.
    virtual int StatusEffectTotalTime() const = 0;
    virtual float CoinsPerCalorie() const = 0;
    // The fill the bar shows: the calories' share of the capacity, or while the buff runs the share
    // of its time left.
    virtual float ProgressBarAmount() const = 0;

    // A status record of the city's bar was stored.
    virtual signals::Signal<>& FoodSupplyCityInfoChanged() = 0;
    // True when a buff timer starts, false when the buff has run out.
    virtual signals::Signal<bool>& StatusEffectActivated() = 0;
    // The server answered a cooking request: the recipe id.
    virtual signals::Signal<int>& FoodSupplyProductCooked() = 0;
    // The server answered a feeding and the bar is full.
    virtual signals::Signal<>& FoodSupplyBarFilled() = 0;
    // The bar's amount, whenever it is computed again (also when unchanged).
    virtual signals::Signal<float>& FoodSupplyAmountChanged() = 0;

    // Cooks one meal by the recipe: the meal enters the warehouse at once, the ingredients leave it
    // when the server confirms, then `onComplete` runs. A recipe not in the data is logged and
    // nothing is sent.
    virtual void CookFoodSupplyProduct(int buildingId, int foodSupplyRecipeId,
                                       std::function<void()> onComplete) = 0;
    // Feeds the meals loaded into the slots: each leaves the warehouse at once; the server's new
    // status record follows, then `onSuccess`.
    virtual void FeedCitizens(const IMapObject& building, const SlotMeals& productsInSlots,
                              std::function<void()> onSuccess) = 0;
    // Unlocks a feeding slot; on the answer its hard price is charged once, then `onComplete`.
    virtual void UnlockFoodSupplySlot(int buildingId, int slotId, std::function<void()> onComplete) = 0;
    // The meal's configuration; none (logged) for a product that is no meal.
    virtual const FoodSupplyProduct* GetProduct(int productId) const = 0;
    // The bar's rewards keyed by the percentage that opens them; empty without a status record.
    virtual std::map<int, Reward> GetAdditionalRewards() const = 0;
    // The feeding slots; empty before their data are loaded.
    virtual std::vector<FoodSupplyFeedingSlot> GetSlotsData() const = 0;
    // The recipes, in their list order; empty before their data are loaded.
    virtual std::vector<FoodSupplyProductRecipe> GetRecipesData() const = 0;
};

}  // namespace fd
