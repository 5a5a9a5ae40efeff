#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/Id.h"

namespace fd {

class IMapBuilding;
class Product;

// Where the player can obtain a product.
enum class ProductLocation { Market = 0, BuildingsShop = 1, Production = 2, Character = 3 };

// Whether a go-to toward a product's source is possible: shown and working, not possible at all, or
// shown but not interactable (a character without an order).
enum class CanGoTo { Can = 0, CanNot = 1, NotInteractable = 2 };

// Tells where a product of the catalogue comes from and takes the player there: the producing
// building on the map (its production panel opens on the product), the building shop on the
// producer's prototype, the marketplace (the trading shop building) or a map character. Product
// tooltips, the shortage popups and the ingredient panels ask it. Main thread only.
class IProductService : public IGameService {
public:
    using BuildingSignal = signals::Signal<std::shared_ptr<IMapBuilding>>;

    // Dispatched with the producing building when a go-to opened its panel.
    virtual BuildingSignal& OnGoToProductionBuilding() = 0;
    // Dispatched with the prototype when a go-to opened the building shop on it.
    virtual BuildingSignal& OnGoToBuildingsShop() = 0;

    // The catalogue's product; null when the catalogue lacks it.
    virtual std::shared_ptr<fd::Product> GetProduct(Id<fd::Product> id) const = 0;
    // The product's shown name; empty when the catalogue lacks it.
    virtual std::string GetProductName(Id<fd::Product> id) const = 0;
    // Where the product comes from, as the tooltip writes it; empty when the catalogue lacks it.
    virtual std::string GetProductDescription(Id<fd::Product> id) = 0;
    // The caption of the go-to button (the same for every product).
    virtual std::string GetProductGoToText(Id<fd::Product> id) const = 0;
    // Runs the go-to toward the product's source; nothing for a product the catalogue lacks.
    virtual void GoToBuildingByProduct(Id<fd::Product> id) = 0;
    // productCount units of the product in hard currency; 0 for a product the catalogue lacks.
    virtual int CalculateHardPrice(int productId, int productCount) const = 0;
    // Takes the player to the trading shop, whatever the product.
    virtual void GoToShop(int productId) = 0;
    virtual CanGoTo CanGoToBuildingByProduct(Id<fd::Product> id) = 0;
    // The location a go-to would lead to now.
    virtual ProductLocation GetProductLocation(Id<fd::Product> id) = 0;
};

}  // namespace fd
