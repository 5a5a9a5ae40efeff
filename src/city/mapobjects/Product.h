#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Id.h"
#include "vocabulary/IntValue.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IBusinessSector;

// Where the "go to" link of a product leads.
enum class GoToType : std::int32_t { Building = 1, Character = 2 };

// The sector whose special order a product belongs to; panels give such products their own style.
enum class SpecialOrderType : std::int32_t { None = 0, Town = 1, Heavy = 3, Farm = 5 };

// The building type and level that produce a product ("building").
struct BuildingForProductData {
    int BuildingId = 0;  // "building_id"
    int Level = 0;       // "level"
};

// The target of a product's "go to" link ("goto").
struct GoToData {
    GoToType Type = GoToType::Building;  // "type"
    int Id = 0;                          // "id": a building type id or a character id
};

// One good of the game as the products catalogue holds it (an entry of "/v1/game/product").
class Product {
public:
    IntValue ProductTypeID;                                  // "id"
    std::optional<BuildingForProductData> BuildingData;      // "building"; none when no building makes it
    std::vector<WorthData> DropPrice;                        // "drop_price"
    std::string Name;                                        // "name": the balance name
    int UnlockLevel = 0;                                     // "player_level"
    int HardPrice = 0;                                       // "hard_price": one unit in hard currency
    Id<IBusinessSector> SectorID;                            // "bss_id"
    int ExperienceUp = 0;                                    // "exp_up"
    int Level = 0;                                           // "level"
    std::optional<GoToData> GoTo;                            // "goto"
    SpecialOrderType SpecialOrder = SpecialOrderType::None;  // "bss_order"
};

// The integer before the first underscore of a resource name ("12_wheat" gives 12); the loaders
// read product ids from sprite names with it. None when the text does not start with an integer.
std::optional<int> ParseProductName(std::string_view name);

}  // namespace fd
