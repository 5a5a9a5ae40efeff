#pragma once

// The building shop's catalogue tree above its items: business sector, category, sub-category.

#include <vector>

#include "data/shop/BuildingItemData.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// One sub-category of a category: "id", "items".
struct BuildingSubCategoryData {
    BuildingSubCategories SubCategoryType = BuildingSubCategories::None;  // "id"
    std::vector<BuildingItemData> BuildingItemsData;                      // "items"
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
