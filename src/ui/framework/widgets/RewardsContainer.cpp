/*
 * Finds the icon template for a reward, price, award or building and returns null when there is
 * none. The GetView overloads reduce their input to a currency number, a product id, or a building
 * id with its level, and pass that to Currency, Product or Building. Those ask the matching
 * container, which searches its own map and then walks its chain of fallbacks. Nothing is spawned
 * or changed here; the caller gets a pointer to a stored template.
 */
#include "ui/framework/widgets/RewardsContainer.h"

#include <array>
#include <cstddef>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "ui/framework/RewardsContainerServiceProvider.h"
#include "vocabulary/AwardActionTypes.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

namespace {

// The containers a lookup has asked, without allocating: a chain longer than any content has
// counts as a loop too.
template <typename Container>
class AskedContainers {
public:
    // False when `container` was asked already (or the chain is too long): logged.
    bool Add(const Container* container) {
        // A linear scan is enough for at most 32 entries. For a chain A, B, A the third call finds
        // A at index 0, so the lookup ends instead of circling forever.
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_asked[i] == container) {
                return Refuse();
            }
        }
        // The array is full after 32 containers, so the 33rd is refused before the write below
        // could run past the end.
        if (m_count == m_asked.size()) {
            return Refuse();
        }
        m_asked[m_count++] = container;
        return true;
    }

private:
    static bool Refuse() {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "[RewardsContainer] The fallback chain returns to a container already asked");
        return false;
    }

    std::array<const Container*, 32> m_asked{};
    std::size_t m_count = 0;
};

}  // namespace

template <typename Key>
const engine::GameObject* IconContainer<Key>::Get(const Key& key) const {
    AskedContainers<IconContainer> asked;
    // The nearest container wins: a fallback is asked only when the key is absent here. A key
    // stored with a null template counts as found and ends the search with null.
    for (const IconContainer* container = this; container != nullptr; container = container->Fallback) {
        if (!asked.Add(container)) {
            return nullptr;
        }
        if (const auto found = container->Map.find(key); found != container->Map.end()) {
            return found->second;
        }
    }
    return nullptr;
}

// The template's body lives in this source file, so a container with another key type needs its
// own instantiation here to link.
template class IconContainer<int>;

const engine::GameObject* BuildingsContainer::Find(int artId, int visualLevel) const {
    // CustomMap overrides Map per art and level, not per art. If CustomMap has art 7 with level 1
    // only, a request for art 7 at level 2 still reaches Map. The level must match exactly; no
    // nearby level is tried.
    for (const auto* map : {&CustomMap, &Map}) {
        if (const auto art = map->find(artId); art != map->end()) {
            if (const auto level = art->second.find(visualLevel); level != art->second.end()) {
                return level->second;
            }
        }
    }
    return nullptr;
}

const engine::GameObject* BuildingsContainer::GetByArt(int artId, int visualLevel) const {
    AskedContainers<BuildingsContainer> asked;
    for (const BuildingsContainer* container = this; container != nullptr; container = container->Fallback) {
        if (!asked.Add(container)) {
            return nullptr;
        }
        // Unlike the icon lookup above, this one tests the template itself, so a null stored for
        // the level also moves on to the fallback.
        if (const engine::GameObject* found = container->Find(artId, visualLevel)) {
            return found;
        }
    }
    return nullptr;
}

const engine::GameObject* BuildingsContainer::Get(int buildingId, int level,
                                                  const RewardsContainerServiceProvider* services) const {
    // Templates are keyed by art and visual level, not by building id and level, so the
    // prototype's visual style is worked out first. Without the services or a prototype, the id
    // keeps its default values and the lookup runs with those.
    MapObjectId visual;
    if (services != nullptr && services->MapObjectsData() != nullptr &&
        services->MapObjectsGenerator() != nullptr) {
        if (const auto prototype = services->MapObjectsData()->GetByBuildingIdAndLevel(buildingId, level)) {
            visual = services->MapObjectsGenerator()->CalculateBuildingVisualStyleLevel(prototype.get());
        }
    }
    return GetByArt(visual.ArtId, visual.Level);
}

// The key is the numeric value of a WorthType, so callers holding another enum have to translate
// first. A missing container gives null, as it does for products and buildings below.
const engine::GameObject* RewardsContainer::Currency(int type) const {
    return Currencies != nullptr ? Currencies->Get(type) : nullptr;
}

const engine::GameObject* RewardsContainer::Product(int id) const {
    return Products != nullptr ? Products->Get(id) : nullptr;
}

const engine::GameObject* RewardsContainer::Building(int id, int level) const {
    return Buildings != nullptr ? Buildings->Get(id, level, Services) : nullptr;
}

const engine::GameObject* RewardsContainer::GetView(const WorthData& worth) const {
    // The currency kinds share one branch because their own number is the key; buildings need id
    // and level, products the id alone. A type not listed has no icon.
    switch (worth.Type) {
        case WorthType::Soft:
        case WorthType::Hard:
        case WorthType::Key:
        case WorthType::Bricks:
        case WorthType::Experience:
        case WorthType::Energy:
        case WorthType::Workers:
        case WorthType::EnergyBonusCapacity:
        case WorthType::Population: return Currency(static_cast<int>(worth.Type));
        case WorthType::Building:
        case WorthType::UnlcokBuildingLevel: return Building(worth.Id, worth.Level);
        case WorthType::Products: return Product(worth.Id);
        default: return nullptr;
    }
}

// The number goes straight to the currency container, without the switch above, so a building or
// product type is looked up as a currency here.
const engine::GameObject* RewardsContainer::GetViewOfWorthType(int worthType) const {
    return Currency(worthType);
}

const engine::GameObject* RewardsContainer::GetView(const AwardIconKey& award) const {
    const auto building = [&]() -> const engine::GameObject* {
        // A missing building id is logged, while a missing product id further down quietly gives
        // null.
        if (!award.BuildingId.has_value()) {
            FD_LOG_ERROR(LoggingChannel::Ui,
                         "[RewardsContainer] A building award without a building: no icon");
            return nullptr;
        }
        return Building(*award.BuildingId, award.BuildingLevel);
    };
    // Award types are numbered apart from worth types, so each currency award names the WorthType
    // whose icon it borrows.
    switch (award.Type) {
        case AwardActionTypes::SoftCurrency: return Currency(static_cast<int>(WorthType::Soft));
        case AwardActionTypes::PremiumCurrency: return Currency(static_cast<int>(WorthType::Hard));
        case AwardActionTypes::Experience: return Currency(static_cast<int>(WorthType::Experience));
        case AwardActionTypes::Resources:
        case AwardActionTypes::GiveRandomProduct:
            return award.ProductId.has_value() ? Product(*award.ProductId) : nullptr;
        case AwardActionTypes::GoldBars: return Currency(static_cast<int>(WorthType::Key));
        case AwardActionTypes::Buildings:
        case AwardActionTypes::UnlcokBuildingLevel: return building();
        case AwardActionTypes::Bricks: return Currency(static_cast<int>(WorthType::Bricks));
        case AwardActionTypes::Energy: return Currency(static_cast<int>(WorthType::Energy));
        case AwardActionTypes::Workers: return Currency(static_cast<int>(WorthType::Workers));
        case AwardActionTypes::WeeklyPoints: return Currency(static_cast<int>(WorthType::WeeklyPoints));
        case AwardActionTypes::EnergyBonusCapacity:
            return Currency(static_cast<int>(WorthType::EnergyBonusCapacity));
        default: return nullptr;
    }
}

// The type comes from the award itself and the ids from the interface it implements. The first
// matching interface wins, and an award matching none keeps its ids empty, which for a building
// type leads to the logged error above.
AwardIconKey AwardIconKeyOf(const IAwardAction& award) {
    AwardIconKey key;
    key.Type = award.AwardType();
    if (const auto* product = dynamic_cast<const IGiveProductAward*>(&award)) {
        // A product award may have no product to name yet; its id then stays empty and no icon is
        // found.
        if (const auto id = product->Product()) {
            key.ProductId = id->Value();
        }
    } else if (const auto* building = dynamic_cast<const IBuildingAwardAction*>(&award)) {
        key.BuildingId = building->BuildingID();
        key.BuildingLevel = building->BuildingLevel();
    } else if (const auto* unlock = dynamic_cast<const IUnlockBuildingLevelAwardAction*>(&award)) {
        key.BuildingId = unlock->BuildingID();
        key.BuildingLevel = unlock->BuildingLevel();
    }
    return key;
}

const engine::GameObject* RewardsContainer::GetView(const IAwardAction& award) const {
    return GetView(AwardIconKeyOf(award));
}

const engine::GameObject* RewardsContainer::GetView(const Price& price) const {
    // Products take precedence over the price type, and the first one stands for the whole price:
    // with products 5 and 9 listed, the icon of 5 is returned. An empty list falls through to the
    // price type.
    if (price.ProductsPrice.has_value() && !price.ProductsPrice->empty()) {
        return Product(price.ProductsPrice->front().first);
    }
    return GetViewOfPriceType(static_cast<int>(price.PriceType));
}

const engine::GameObject* RewardsContainer::GetViewOfPriceType(int priceType) const {
    // Whole values are compared, not bits: 1 and 2 each have an icon, but a combined 3 gives null.
    switch (priceType) {
        case 1: return Currency(static_cast<int>(WorthType::Soft));
        case 2: return Currency(static_cast<int>(WorthType::Hard));
        case 16: return Currency(static_cast<int>(WorthType::Key));
        case 32: return Currency(static_cast<int>(WorthType::Bricks));
        case 64: return Currency(static_cast<int>(WorthType::Energy));
        case 65: return Currency(static_cast<int>(WorthType::Workers));
        default: return nullptr;
    }
}

const engine::GameObject* RewardsContainer::GetViewOfProduct(int productId) const {
    return Product(productId);
}

const engine::GameObject* RewardsContainer::GetView(int buildingId, int level) const {
    return Building(buildingId, level);
}

// The checks run in order of precedence, so an item with both Coins and a product id shows the
// soft currency icon. The product is considered only when all three flags are off.
const engine::GameObject* RewardsContainer::GetView(const AwardItemIconKey& item) const {
    if (item.Coins) {
        return Currency(static_cast<int>(WorthType::Soft));
    }
    if (item.QueltBucks) {
        return Currency(static_cast<int>(WorthType::Hard));
    }
    if (item.GoldBars) {
        return Currency(static_cast<int>(WorthType::Key));
    }
    return item.ProductId.has_value() ? Product(*item.ProductId) : nullptr;
}

}  // namespace fd
