/*
 * Turns buildings, products, used rewards and cells into the JSON texts that requests carry. The
 * two object-list writers fill ordered JSON values and dump them, while the cell list is joined by
 * hand because its uneven blanks are part of the format. No state is shared, and input order is
 * kept throughout, so equal input gives equal text.
 */
#include "server/ItemCollectionText.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"

namespace fd {

std::string ItemCollectionText(const std::vector<std::shared_ptr<IMapObject>>& buildings,
                               const std::vector<std::shared_ptr<Product>>& products) {
    // An ordered_json keeps the members in the order written.
    nlohmann::ordered_json buildingList = nlohmann::ordered_json::array();
    for (const std::shared_ptr<IMapObject>& building : buildings) {
        if (!building) {
            continue;
        }
        const Vector2F position = building->MapPosition();
        nlohmann::ordered_json entry;
        entry["building_id"] = building->ObjectTypeID().Value();
        entry["building_level"] = building->Level();
        entry["bss_id"] = building->SectorId().Value();
        entry["x"] = position.intX();
        entry["y"] = position.intY();
        buildingList.push_back(std::move(entry));
    }
    // A vector searched from the start keeps the order of first appearance, which a std::map would
    // replace by id order. Type ids 7, 3, 7 give {7, 2}, {3, 1}.
    std::vector<std::pair<int, int>> counts;  // product type id, entries; in order of first appearance
    for (const std::shared_ptr<Product>& product : products) {
        if (!product) {
            continue;
        }
        const int id = product->ProductTypeID.Value();
        const auto found =
            std::find_if(counts.begin(), counts.end(), [id](const auto& count) { return count.first == id; });
        if (found == counts.end()) {
            counts.emplace_back(id, 1);
        } else {
            ++found->second;
        }
    }
    // Made an array explicitly: a default-constructed value is null and would be dumped as "null"
    // when no product is left.
    nlohmann::ordered_json productList = nlohmann::ordered_json::array();
    for (const auto& [id, count] : counts) {
        nlohmann::ordered_json entry;
        entry["product_id"] = id;
        entry["count"] = count;
        productList.push_back(std::move(entry));
    }
    nlohmann::ordered_json collection;
    collection["buildings"] = std::move(buildingList);
    collection["products"] = std::move(productList);
    return collection.dump();
}

std::string UsedRewardsText(const std::vector<UsedReward>& usedRewards) {
    // An ordered_json keeps the members in the order written, as the server reads them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const UsedReward& reward : usedRewards) {
        nlohmann::ordered_json entry;
        entry["reward_id"] = reward.RewardId;
        entry["building_level"] = reward.Level;
        // Id is the building's id here; the reward's own id is RewardId above.
        entry["building_id"] = reward.Id;
        entry["bss_id"] = reward.SectorId;
        // The cast makes this member a JSON number; a bool handed over as it is would be written
        // as true or false.
        entry["claimed"] = static_cast<int>(reward.Claimed);
        entry["x"] = reward.X;
        entry["y"] = reward.Y;
        list.push_back(std::move(entry));
    }
    return list.dump(4);
}

// Cells (1,2) and (3,4) give [{ "x": 1, "y": 2},{ "x": 3, "y": 4}].
std::string SerializeVector2IntList(std::span<const engine::Vector2Int> coords) {
    std::string text = "[";
    for (std::size_t i = 0; i < coords.size(); ++i) {
        // The comma goes before every cell but the first, so none trails and an empty list stays
        // "[]".
        if (i > 0) {
            text += ',';
        }
        text += "{ \"x\": " + std::to_string(coords[i].x) + ", \"y\": " + std::to_string(coords[i].y) + "}";
    }
    text += ']';
    return text;
}

}  // namespace fd
