/*
 * Reads the shop's catalogue tree from JSON, with sectors holding categories and categories
 * holding sub-categories. At the lowest level the items are turned into shared objects.
 */
#include "data/shop/BuildingSectorDataJson.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/serialization/ValueReadersJson.h"
#include "data/shop/BuildingItemDataJson.h"

namespace fd {

void from_json(const nlohmann::json& json, BuildingSubCategoryData& value) {
    RequireJsonObject(json, "a shop sub-category");
    ReadMember(json, "id", value.SubCategoryType);
    // The items are read as plain values first, because the field stores shared pointers. The old
    // list is cleared only after this read succeeds; absent or null "items" leave the local list
    // empty, so the field ends up empty too.
    std::vector<BuildingItemData> items;
    ReadMember(json, "items", items);
    value.BuildingItemsData.clear();
    value.BuildingItemsData.reserve(items.size());
    for (BuildingItemData& item : items) {
        value.BuildingItemsData.push_back(std::make_shared<BuildingItemData>(std::move(item)));
    }
}

void from_json(const nlohmann::json& json, BuildingCategoryData& value) {
    RequireJsonObject(json, "a shop category");
    ReadMember(json, "is_new", value.IsNew);
    ReadMember(json, "id", value.CategoryType);
    ReadMember(json, "unlock_level", value.UnlockLevel);
    ReadMember(json, "subcategories", value.SubCategoryData);
}

void from_json(const nlohmann::json& json, BuildingSectorData& value) {
    RequireJsonObject(json, "a shop sector");
    ReadMember(json, "id", value.SectorType);
    ReadMember(json, "categories", value.CategoryData);
}

}  // namespace fd
