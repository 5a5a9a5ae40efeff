#pragma once

// The building shop's records: one sellable building type with the shop instance of its next copy.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/BuildingSource.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Price.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// How the price of a building grows with each bought copy.
struct PriceCoefficient {
    float CoefficientPower = 0.0f;  // "coefficient_power"
    int Coefficient = 0;            // "coefficient"
    int MaxPrice = 0;               // "max_price"
    int InitPrice = 0;              // "init_price"
};

// The shop instance of a building: the price and properties of its next copy.
struct BuildingInstanceData {
    int Index = 0;                                         // "index"
    std::optional<fd::PriceCoefficient> PriceCoefficient;  // "price_coefficient"; none for a fixed price
    fd::Price Price;                                       // "price"
    int ConstructionTime = 0;                              // "construction_time"
    int Experience = 0;                                    // "experience"
    int Population = 0;                                    // "population"
    int Happiness = 0;                                     // "happiness_population"
    Vector2F Size;                                         // "size"
    std::vector<int> Products;                             // "products"
    int UnlockLevel = 0;                                   // "unlock_level"
    int BuildingLevel = 0;                                 // "level"
    int CountBuy = 0;                                      // "count_buy"

    // A new instance with the same index, timings, grants, size, levels, products (a list of its
    // own) and price; the price coefficient and the bought count are not taken, so purchases never
    // re-price a clone.
    std::shared_ptr<BuildingInstanceData> Clone() const;
};

// A free copy the shop offers: "id", "level".
struct FreeBuildings {
    int Id = 0;
    int Level = 0;
};

// One sellable building type.
struct BuildingItemData {
    bool IsNew = false;                              // "is_new"
    int Id = 0;                                      // "building_id"
    int ArtId = 0;                                   // "art_id"
    std::vector<FreeBuildings> FreeBuildingsList;    // "free_buildings"
    std::shared_ptr<BuildingInstanceData> Instance;  // "instance"
    bool IsAvailable = false;                        // "is_available"
    bool Discoverable = false;                       // "is_discoverable"
    int Limit = 0;                                   // "limit"
    int FreeBuildingsCount = 0;                      // "free_buildings_count"
    // Client-side.
    bool RestoreBuilding = false;
    int OldMapId = 0;
    std::string ProductName;
    BusinessSectorsTypes CacheSectorType = BusinessSectorsTypes::Global;
    BuildingsCategories CacheCategoryType = BuildingsCategories::None;
    BuildingSubCategories CacheSubCategoryType = BuildingSubCategories::None;
    BuildingSource Source = BuildingSource::None;

    // A new item with the id, art, availability, limit and discoverability and a clone of the
    // instance; every other member keeps its default.
    std::shared_ptr<BuildingItemData> Clone() const;
    // Takes the id, art, instance (the same instance, not a copy), availability, limit and
    // discoverability of `newData`.
    void Copy(const BuildingItemData& newData);
};

}  // namespace fd
