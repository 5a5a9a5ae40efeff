/*
 * Answers each query from a public field read at the moment of the call, so a test steers its
 * subject by writing fields. Writing a field announces nothing: when the subject listens for a
 * change, set the fields first and then dispatch the matching signal, so that its listeners read
 * the new figures. The fields are independent of one another; progressBarAmount in particular is
 * not worked out from the calories.
 */
#pragma once

// A food supply that keeps what the test sets and sends nothing: its signals are public for the
// test to dispatch, its lists and bar figures fields to fill. Derive and override what else a test
// needs. Header-only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "contracts/city/production/IFoodSupplyService.h"

namespace fd::testing {

class FoodSupplyServiceStub : public IFoodSupplyService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    bool IsAvailable() const override { return available; }
    bool IsDataLoaded() const override { return dataLoaded; }
    // Derived from the two calorie fields, with the bound included: 40 of 100 is not filled, 100
    // of 100 is, and so is an untouched stub with its 0 of 0.
    bool IsFilled() const override { return currentCalories >= maxCalories; }
    int CurrentCalories() const override { return currentCalories; }
    int MaxAvailableCalories() const override { return maxCalories; }
    std::int64_t StatusEffectEndTimeStamp() const override { return statusEffectEnd; }
    int StatusEffectTotalTime() const override { return statusEffectDuration; }
    float CoinsPerCalorie() const override { return coinsPerCalorie; }
    float ProgressBarAmount() const override { return progressBarAmount; }

    signals::Signal<>& FoodSupplyCityInfoChanged() override { return infoChanged; }
    signals::Signal<bool>& StatusEffectActivated() override { return statusEffectActivated; }
    signals::Signal<int>& FoodSupplyProductCooked() override { return productCooked; }
    signals::Signal<>& FoodSupplyBarFilled() override { return barFilled; }
    signals::Signal<float>& FoodSupplyAmountChanged() override { return amountChanged; }

    // The callback is dropped uncalled here and in the two methods below, so a subject that waits
    // for completion keeps waiting unless a derived stub calls it.
    void CookFoodSupplyProduct(int, int, std::function<void()>) override {}
    void FeedCitizens(const IMapObject&, const SlotMeals&, std::function<void()>) override {}
    void UnlockFoodSupplySlot(int, int, std::function<void()>) override {}
    const FoodSupplyProduct* GetProduct(int) const override { return nullptr; }
    std::map<int, Reward> GetAdditionalRewards() const override { return {}; }
    std::vector<FoodSupplyFeedingSlot> GetSlotsData() const override { return slots; }
    std::vector<FoodSupplyProductRecipe> GetRecipesData() const override { return recipes; }

    bool available = true;
    bool dataLoaded = false;
    int currentCalories = 0;
    int maxCalories = 0;
    std::int64_t statusEffectEnd = 0;
    int statusEffectDuration = 0;
    float coinsPerCalorie = 0.0f;
    float progressBarAmount = 0.0f;
    std::vector<FoodSupplyFeedingSlot> slots;
    std::vector<FoodSupplyProductRecipe> recipes;

    signals::Signal<> infoChanged;
    signals::Signal<bool> statusEffectActivated;
    signals::Signal<int> productCooked;
    signals::Signal<> barFilled;
    signals::Signal<float> amountChanged;
};

}  // namespace fd::testing
