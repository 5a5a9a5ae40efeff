#pragma once

// The building shop's catalogue tree above its items: business sector, category, sub-category.

#include <memory>
#include <vector>

#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

struct BuildingItemData;

// The shop's entries are shared records: the catalogue, the shop's lookup tables and the panels
// that show an entry hold the same record, so a change made through one is seen by all, and a
// record outlives a catalogue that a newer answer replaced while someone still holds it.
using BuildingItemDataList = std::vector<std::shared_ptr<BuildingItemData>>;

// One sub-category of a category: "id", "items" (no entry is null).
struct BuildingSubCategoryData {
    BuildingSubCategories SubCategoryType = BuildingSubCategories::None;  // "id"
    BuildingItemDataList BuildingItemsData;                               // "items"
};

// One category of a sector: "is_new", "id", "unlock_level" (the player level from which it
// opens), "subcategories".
struct BuildingCategoryData {
    bool IsNew = false;
    BuildingsCategories CategoryType = BuildingsCategories::None;
    int UnlockLevel = 0;
    std::vector<BuildingSubCategoryData> SubCategoryData;
};

// One business sector of the shop: "id", "categories".
struct BuildingSectorData {
    BusinessSectorsTypes SectorType = BusinessSectorsTypes::Global;
    std::vector<BuildingCategoryData> CategoryData;
};

}  // namespace fd
