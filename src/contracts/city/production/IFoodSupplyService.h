#pragma once

#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

// One feeding slot of the food supply centre.
struct FoodSupplyFeedingSlot {
    // The player level that unlocks the slot.
    int UnlockLevel = 0;
};

// One dish the food supply centre can cook: the products (id and amount) it takes.
struct FoodRecipeData {
    struct Ingredient {
        int ProductId = 0;
        int Amount = 0;
    };
    int Id = 0;
    std::vector<Ingredient> Products;
};

// The food supply centre's feeding slots, its calorie bar and its cooking; declared as far as the
// map models and the quests use it. Main thread only.
class IFoodSupplyService : public IGameService {
public:
    // The feeding slots; empty before their data are loaded.
    virtual std::vector<FoodSupplyFeedingSlot> GetSlotsData() const = 0;
    // The recipes, in their list order; empty before their data are loaded. Answered by the food
    // supply service of the running game; the default (none) serves the doubles that do not ask it.
    virtual std::vector<FoodRecipeData> GetRecipesData() const { return {}; }

    // Whether the player's level has reached the food supply's unlock level.
    virtual bool IsAvailable() const = 0;
    // A status record of the city's bar was stored.
    virtual signals::Signal<>& FoodSupplyCityInfoChanged() = 0;
    // The bar's fill fraction (0 to 1), whenever it is computed again.
    virtual signals::Signal<float>& FoodSupplyAmountChanged() = 0;
    // The server answered a cooking request: the recipe id.
    virtual signals::Signal<int>& FoodSupplyProductCooked() = 0;
    // The server answered a feeding and the bar is full.
    virtual signals::Signal<>& FoodSupplyBarFilled() = 0;
};

}  // namespace fd
