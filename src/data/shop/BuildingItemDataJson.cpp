/*
 * Reads the building shop's records from JSON, from price coefficients and instances up to whole
 * shop items. Each reader first requires a JSON object, then copies member by member into the
 * given value, so a failure part way leaves the members read earlier already changed.
 */
#include "data/shop/BuildingItemDataJson.h"

#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, PriceCoefficient& value) {
    RequireJsonObject(json, "a price coefficient");
    ReadMember(json, "coefficient_power", value.CoefficientPower);
    ReadMember(json, "coefficient", value.Coefficient);
    ReadMember(json, "max_price", value.MaxPrice);
    ReadMember(json, "init_price", value.InitPrice);
}

void from_json(const nlohmann::json& json, BuildingInstanceData& value) {
    RequireJsonObject(json, "a shop instance");
    ReadMember(json, "index", value.Index);
    if (const auto it = json.find("price_coefficient"); it != json.end() && !it->is_null()) {
        // Filled as a local and assigned only once complete. Members left out therefore take the
        // defaults of a new coefficient rather than values the instance held before, and a failed
        // read leaves the instance's coefficient alone.
        PriceCoefficient coefficient;
        from_json(*it, coefficient);
        value.PriceCoefficient = coefficient;
    }
    ReadMember(json, "price", value.Price);
    ReadMember(json, "construction_time", value.ConstructionTime);
    ReadMember(json, "experience", value.Experience);
    ReadMember(json, "population", value.Population);
    // The key differs from the field: "happiness_population" holds the happiness value, next to
    // the separate "population".
    ReadMember(json, "happiness_population", value.Happiness);
    ReadMember(json, "size", value.Size);
    if (const auto it = json.find("products"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw JsonSerializationError("\"products\" is not a JSON array");
        }
        // The list replaces the old products instead of adding to them. With [4, "x"] the 4 is
        // already stored when the second element fails the read.
        value.Products.clear();
        for (const nlohmann::json& product : *it) {
            value.Products.push_back(ReadInteger<int>(product));
        }
    }
    ReadMember(json, "unlock_level", value.UnlockLevel);
    ReadMember(json, "level", value.BuildingLevel);
    ReadMember(json, "count_buy", value.CountBuy);
}

void from_json(const nlohmann::json& json, FreeBuildings& value) {
    RequireJsonObject(json, "a free building");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level", value.Level);
}

void from_json(const nlohmann::json& json, BuildingItemData& value) {
    RequireJsonObject(json, "a shop item");
    ReadMember(json, "is_new", value.IsNew);
    ReadMember(json, "building_id", value.Id);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "free_buildings", value.FreeBuildingsList);
    ReadMember(json, "instance", value.Instance);
    ReadMember(json, "is_available", value.IsAvailable);
    ReadMember(json, "is_discoverable", value.Discoverable);
    ReadMember(json, "limit", value.Limit);
    // Read from its own key and not derived from the length of "free_buildings", so the two can
    // differ.
    ReadMember(json, "free_buildings_count", value.FreeBuildingsCount);
}

}  // namespace fd
