#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/city/map/TimerType.h"
#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/Id.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IMapObject;
class ITimer;
class Product;

// One building a ship order asks for: "id", "building_id", "building_level" (exact),
// "amount", "on_discovery" (asked only once the type is discovered). Two requirements are equal
// when type, level and amount are; the id and the discovery flag are not compared.
struct ShipRequirements {
    int Id = 0;
    int BuildingId = 0;
    int BuildingLevel = 0;
    int Amount = 0;
    bool OnDiscovery = false;

    bool operator==(const ShipRequirements& other) const {
        return BuildingId == other.BuildingId && BuildingLevel == other.BuildingLevel &&
               Amount == other.Amount;
    }
};

struct ShipRequirementsHash {
    std::size_t operator()(const ShipRequirements& value) const {
        std::size_t hash = static_cast<std::size_t>(value.BuildingId);
        hash = hash * 31 + static_cast<std::size_t>(value.BuildingLevel);
        return hash * 31 + static_cast<std::size_t>(value.Amount);
    }
};

// One order of a ship's queue: "id", "level_from", "level_to" (inclusive), "index" (its number in
// the queue, as the server's last orders name it), "on_discovery" (rewards not yet discovered are
// ignored), "requirements", "reward". The rest is the client's state of the order while it shows.
class ShipOrder {
public:
    int Id = 0;
    int LevelFrom = 0;
    int LevelTo = 0;
    int Index = 0;
    bool OnDiscoveryReward = false;
    std::vector<std::shared_ptr<ShipRequirements>> Requirements;
    std::vector<std::shared_ptr<WorthData>> Rewards;

    // Filled by the orders panel when it shows the order.
    bool OrderIsReadyToSend = false;
    std::unordered_map<fd::Id<Product>, int> ProductsUsedToCompleteOrder;
    std::vector<std::shared_ptr<IMapObject>> MapObjectsToRemoveOnCompleteOrder;
};

// One ship of the seaport: "id", "level_from", "level_to" (inclusive), "art_id", "position",
// "orders" (its queue, in order), "character_id" (the seaport's map character),
// "condition_groups" (any one group met in full unlocks it; absent or null: none given). The rest
// is the seaport service's state of the ship.
class ShipData {
public:
    int Id = 0;
    int LevelFrom = 0;
    int LevelTo = 0;
    std::string ArtId;
    int Position = 0;
    std::vector<std::shared_ptr<ShipOrder>> Orders;
    int CharacterId = 0;
    // Null when the balance gives none.
    std::optional<std::vector<ConditionGroup>> ConditionGroups;

    // The order on show, one of Orders, or null.
    std::shared_ptr<ShipOrder> ActiveOrder;
    // Away: its active order cannot be sent.
    bool ShipOnCooldown = false;
    // Its unlock conditions have been met.
    bool ShipTriggered = false;
    // The kind of the running cooldown: ShipTimer after a send, ShipSkipOrder after a skip.
    fd::TimerType TimerType = fd::TimerType::Non;
    // Its active order can be sent now, as the last readiness pass (UpdateIcons) found.
    bool ReadyToSend = false;
};

// What the orders panel shows of one ship: its order, or, while it is away, its cooldown timer.
class SeaportOrdersInfo {
public:
    std::shared_ptr<ShipOrder> Order;
    std::shared_ptr<ITimer> CooldownTimer;
    int ShipId = 0;
};

// A skip price band of the earlier configuration; nothing reads it.
class SkipIntervalPrice final {
public:
    SkipIntervalPrice() = default;
    SkipIntervalPrice(int timeSkip, int currency) : TimeSkip(timeSkip), Currency(currency) {}
    int TimeSkip = 0;
    int Currency = 0;
};

}  // namespace fd
