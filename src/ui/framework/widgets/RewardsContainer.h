#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace fd::engine {
class GameObject;
}

namespace fd {

class IAwardAction;
class Price;
class RewardsContainerServiceProvider;
class WorthData;
enum class AwardActionTypes : std::int32_t;

// One icon lookup of the rewards container: a map of keys to icon templates, and an optional
// fallback container asked for keys it lacks (which may have its own fallback). A chain that comes
// back to a container already asked stops there: logged once per container, nothing found.
template <typename Key>
class IconContainer {
public:
    std::map<Key, const engine::GameObject*> Map;
    const IconContainer* Fallback = nullptr;

    const engine::GameObject* Get(const Key& key) const;
};

// Currencies by WorthType value, products and characters by id.
using CurrencyContainer = IconContainer<int>;
using ProductsContainer = IconContainer<int>;
using CharacterContainer = IconContainer<int>;

// Buildings by art id and visual level; the custom map overrides the standard one key by key.
class BuildingsContainer {
public:
    using LevelViewMap = std::map<int, const engine::GameObject*>;
    std::map<int, LevelViewMap> Map;
    std::map<int, LevelViewMap> CustomMap;
    const BuildingsContainer* Fallback = nullptr;

    // The template of the building's art and visual level (through the catalogue and the visual
    // style of the services); none when the services are missing or nothing matches.
    const engine::GameObject* Get(int buildingId, int level,
                                  const RewardsContainerServiceProvider* services) const;
    // The template of an art id and visual level.
    const engine::GameObject* GetByArt(int artId, int visualLevel) const;

private:
    const engine::GameObject* Find(int artId, int visualLevel) const;
};

// What an award gives, as far as its icon needs: its kind, the product of a product award, the
// building of a building or unlock award (none: not a building award, an invalid cast logged).
struct AwardIconKey {
    AwardActionTypes Type{};
    std::optional<int> ProductId;
    std::optional<int> BuildingId;
    int BuildingLevel = 0;
};

// The icon key of an award: a product award's product, a building or unlock award's building.
AwardIconKey AwardIconKeyOf(const IAwardAction& award);

// What an award item holds, for its icon.
struct AwardItemIconKey {
    bool Coins = false;
    bool QueltBucks = false;
    bool GoldBars = false;
    std::optional<int> ProductId;
};

// Every reward and price icon of the game is a template looked up here, reduced to one of three
// lookups: currencies by WorthType, products by id, buildings by art and visual level. Main thread
// only.
class RewardsContainer {
public:
    const CurrencyContainer* Currencies = nullptr;
    const ProductsContainer* Products = nullptr;
    const BuildingsContainer* Buildings = nullptr;
    // The services of the building lookups (the game root's).
    const RewardsContainerServiceProvider* Services = nullptr;

    const engine::GameObject* GetView(const WorthData& worth) const;
    // Currency of a WorthType value, whatever the type.
    const engine::GameObject* GetViewOfWorthType(int worthType) const;
    const engine::GameObject* GetView(const AwardIconKey& award) const;
    // By the award's kind: its product, or its building and level (see AwardIconKeyOf).
    const engine::GameObject* GetView(const IAwardAction& award) const;
    // A price that asks for products: its first product's; otherwise by its price type.
    const engine::GameObject* GetView(const Price& price) const;
    // Soft 1, Hard 2, Key 16, Brick 32, Energy 64, Workers 65; anything else (combinations too)
    // nothing.
    const engine::GameObject* GetViewOfPriceType(int priceType) const;
    const engine::GameObject* GetViewOfProduct(int productId) const;
    const engine::GameObject* GetView(int buildingId, int level) const;
    const engine::GameObject* GetView(const AwardItemIconKey& item) const;

private:
    const engine::GameObject* Currency(int type) const;
    const engine::GameObject* Product(int id) const;
    const engine::GameObject* Building(int id, int level) const;
};

}  // namespace fd
