#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"

namespace fd {

class IMapObject;
class Product;
struct UsedReward;

// The "item_collection" parameter of the requests that hand buildings and products over: compact
// JSON {"buildings":[{"building_id","building_level","bss_id","x","y"}...],"products":[{"product_id",
// "count"}...]}. Buildings in list order (a null entry is left out); products grouped by product
// type id in order of first appearance, each with the number of its entries (null entries left out).
std::string ItemCollectionText(const std::vector<std::shared_ptr<IMapObject>>& buildings,
                               const std::vector<std::shared_ptr<Product>>& products);

// The used rewards of a claim as the string serializer writes them: an indented JSON array of
// "reward_id", "building_level", "building_id", "bss_id", "claimed", "x", "y"; "[]" for none.
std::string UsedRewardsText(const std::vector<UsedReward>& usedRewards);

// A list of cells as the split request sends it: "[", each cell as `{ "x": 12, "y": 30}` joined by
// "," with no blank, "]"; "[]" for none.
std::string SerializeVector2IntList(std::span<const engine::Vector2Int> coords);

}  // namespace fd
