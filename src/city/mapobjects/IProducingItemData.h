#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace fd {

class IPlayerResources;

// One recipe of a production building: the products a run takes when it starts, the product and
// amount it yields and its base production time. Recipes are part of a building's balance and of
// the slots of the player's city; a slot runs its own copy (Clone).
class IProducingItemData {
public:
    // Product id and amount, in the order the recipe lists them.
    using ProductAmounts = std::vector<std::pair<int, int>>;

    IProducingItemData() = default;
    IProducingItemData(const IProducingItemData&) = delete;
    IProducingItemData& operator=(const IProducingItemData&) = delete;
    virtual ~IProducingItemData() = default;

    // The inputs a run takes when it starts ("incoming_goods"); never null, possibly empty.
    virtual const ProductAmounts& IncomingProducts() const = 0;
    // The id of the product that the recipe makes ("out_coming_good").
    virtual int OutcomingProducts() const = 0;
    // Units of that product one run yields ("amount").
    virtual int Amount() const = 0;
    // Base production time of one run in seconds ("producing_time").
    virtual float ProducingTime() const = 0;
    virtual void ProducingTime(float seconds) = 0;
    // Shown as a booster item by the panels; not copied by Clone.
    virtual bool IsBooster() const = 0;
    virtual void IsBooster(bool value) = 0;

    // A new recipe with a copy of the inputs and the same output, amount and time.
    virtual std::shared_ptr<IProducingItemData> Clone() const = 0;
    // The inputs the player lacks with the amount missing of each, in the recipe's order; covered
    // inputs are left out.
    virtual ProductAmounts GetNotEnoughProductsList(const IPlayerResources& resources) const = 0;
};

}  // namespace fd
