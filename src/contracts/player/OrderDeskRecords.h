#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/city/map/TimerType.h"
#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IConditionTrigger;
class IMapObject;
class Product;

// The desk an order belongs to ("order_type" of an order desk slot); None stands for any desk and
// is what a seaport ship order carries.
enum class OrderDeskType : std::int32_t { None = 0, City = 1, Farm = 2 };

// When a slot's cooldown runs: After pays the reward at sending and then waits; the others wait
// after sending and pay at the claim.
enum class OrderTimerType : std::int32_t { None = 0, After = 1, Before = 2 };

// The state of an order slot: New on show, WaitForClaim sent with its reward not yet claimed,
// Completed reward paid, Skipped declined. None and Timer come only from the server's history; any
// other number from it is kept as it came.
enum class OrderStatus : std::int32_t {
    None = 0,
    New = 1,
    WaitForClaim = 2,
    Completed = 3,
    Skipped = 4,
    Timer = 5
};

// One scenario of a slot: "scenario_id" (the key of its requirement pool) and its 1-based "index".
struct OrderScenario {
    int ScenarioID = 0;
    int Index = 0;
};

// One reward a requirement may pay: "id", "reward".
struct OrderReward {
    int Id = 0;
    std::vector<std::shared_ptr<WorthData>> Rewards;
};

// One requirement of a scenario's pool: "id", "scenario_id", "requirement" (what the order asks
// for) and "rewards" (the rewards one of which it pays).
struct OrderRequirement {
    int Id = 0;
    int ScenarioId = 0;
    std::vector<std::shared_ptr<WorthData>> Requirement;
    std::vector<std::shared_ptr<OrderReward>> PossibleRewards;
};

// One slot of an order desk as the balance defines it, with the order desk service's running state
// of the slot (the members below the balance's, never read from JSON).
class OrderDeskSlotData {
public:
    using RequirementPools = std::map<int, std::vector<std::shared_ptr<OrderRequirement>>>;

    int Id = 0;                                                // "id"
    int LevelFrom = 0;                                         // "level_from"
    int LevelTo = 0;                                           // "level_to"
    OrderDeskType OrderType = OrderDeskType::None;             // "order_type"
    OrderTimerType CooldownType = OrderTimerType::None;        // "cooldown_type"
    std::vector<ConditionData> ConditionsOn;                   // "on_conditions"
    std::vector<ConditionData> ConditionsOff;                  // "off_conditions"
    bool HasConditionsOn = false;                              // "on_conditions" was given (not null)
    int Position = 0;                                          // "position"
    std::string ArtId;                                         // "art_id"
    int CharacterId = 0;                                       // "character_id"
    bool CanSkip = false;                                      // "can_skip"
    std::vector<OrderScenario> Scenarios;                      // "scenarios"
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;  // "bss_id"
    RequirementPools Requirements;                             // "requirements"

    // "art_id" is exactly "special".
    bool SpecialOrder() const { return ArtId == "special"; }

    // The running state.
    RequirementPools RequirementsCopy;
    std::vector<std::shared_ptr<WorthData>> CurrentRequirements;
    bool HasCurrentRequirements = false;  // CurrentRequirements was set by a drawn order
    std::vector<std::shared_ptr<WorthData>> CurrentRewards;
    std::shared_ptr<OrderRequirement> CurrentOrderRequirement;
    int CurrentIndex = 1;
    int RequirementId = 0;
    int RewardId = 0;
    int CurrentScenario = 0;
    bool IsTriggeredOn = false;
    bool IsTriggeredOff = false;
    bool IsAvailable = false;
    OrderStatus CurrentStatus = OrderStatus::None;
    bool OrderIsReadyToSend = false;
    std::unordered_map<fd::Id<Product>, int> ProductsUsedToCompleteOrder;
    std::vector<std::shared_ptr<IMapObject>> MapObjectsToRemoveOnCompleteOrder;
    fd::TimerType TimerType = fd::TimerType::Non;
    bool TimerIsActive = false;
    bool DisableAfterInteract = false;
    bool DisableImmediately = false;
    int CompletedOrders = 0;
    std::vector<std::shared_ptr<IConditionTrigger>> Triggers;
    std::vector<std::shared_ptr<IConditionTrigger>> TriggersOff;
    std::vector<std::shared_ptr<WorthData>> AllPossibleRewards;
};

// One entry of the player's order history (GET "/v1/user/orders").
struct OrderStatusData {
    int Id = 0;                              // "order_id"
    int Index = 0;                           // "order_index"
    int RequirementId = 0;                   // "order_requirement_id"
    int RewardId = 0;                        // "order_reward_id"
    OrderStatus Status = OrderStatus::None;  // "status"
    int TotalCount = 0;                      // "total_count"
};

// A product an order hands over.
struct ItemProductModel {
    int product_id = 0;
    int count = 0;
};

// What one order slot shows now, as the server is told of it.
class ItemDisplayedOrder {
public:
    int order_id = 0;
    int order_index = 0;
    int order_requirement_id = 0;
    int order_reward_id = 0;
    int status = 0;
};

// The slots on show, reported together ("displayed_order").
struct ItemDisplayedOrders {
    std::vector<ItemDisplayedOrder> OrderLoadModel;
};

// The last order of one ship (GET "/v1/user/ship"): "ship_id", "index".
struct ShipLastOrderData {
    int ShipId = 0;
    int Index = 0;
};

}  // namespace fd
