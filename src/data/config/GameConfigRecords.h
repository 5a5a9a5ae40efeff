#pragma once

// The records of the game configuration ("/v1/game/config") that tune whole mechanics: the food
// supply meals, the bazaar, the happiness ranges and the tutorial's scripted actions. Plain data;
// a member the JSON leaves out keeps its default. Their readers are in GameConfigRecordsJson.h.

#include <string>
#include <utility>
#include <vector>

#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// One meal of the food supply: "id" (the warehouse product), "duration" (the calories it feeds),
// "slot_id" (its 1-based place in the cooking panel).
struct FoodSupplyProduct {
    int Id = 0;
    int Calories = 0;
    int SlotId = 0;
};

// "food_supply": the player level from which the food supply works, and every meal.
struct FoodSupplyConfig {
    int UnlockLevel = 0;
    std::vector<FoodSupplyProduct> Products;
};

// A product the bazaar's top line can offer: "id", "product_id", "product_count", "product_price"
// (in keys; 0 is free), "is_rare", "sold_out".
struct SoukTopSlot {
    int SlotId = 0;
    int ProductId = 0;
    int Count = 0;
    int Price = 0;
    bool IsRare = false;
    bool SoldOut = false;
};

// The hard currency price of unlocking one trade line slot: "id", "unlock_price".
struct TradeLineUnlockSlotPrice {
    int SlotId = 0;
    int UnlockSlotPrice = 0;
};

// The contents of one bazaar chest: "type" (its slot), the chances as fractions of 1
// ("special_item_chance", "common_item_chance", "quelt_bucks_chance") and "quelt_coins".
struct BazaarChances {
    int SlotId = 0;
    float SpecialItemChance = 0.0f;
    float CommonItemChance = 0.0f;
    float QueltBucksChance = 0.0f;
    int QueltCoins = 0;
};

// "souk": "available_reward_products", "top_tradeline", "bottom_tradeline", "loot_boxes".
struct SoukConfig {
    std::vector<SoukTopSlot> BazaarProducts;
    std::vector<TradeLineUnlockSlotPrice> TopTradeline;
    std::vector<TradeLineUnlockSlotPrice> BottomTradeline;
    std::vector<BazaarChances> ChestsConfig;
};

// A happiness range and the city status effect it grants: "status_effect_id", "value_from",
// "value_to" (both ends included).
struct ProductionBoostConfig {
    int EffectId = 0;
    int RangeFrom = 0;
    int RangeTo = 0;
};

// The bounds of the happiness value that scales production times: "min", "max".
struct BoostRange {
    int Min = 0;
    int Max = 0;

    // `value` clamped to [Min, Max] (Min wins when the bounds are crossed).
    int CheckRange(int value) const { return value < Min ? Min : (value > Max ? Max : value); }
};

enum class TutorialActionType : int { Default = 0, Build = 1, Move = 2, Find = 3, MoveCamera = 4 };

// A point of a tutorial action ("x", "y").
struct TutorialPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// An area a tutorial drag or the camera is held in ("x", "y", "width", "height").
struct TutorialRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A building a tutorial action is about: "id", "level", "building_type", "category_id" (a list),
// "subcategory_id".
struct TutorialBuildingData {
    int Id = 0;
    int Level = 0;
    MapObjectintTypes MapObjectType = MapObjectintTypes::None;
    std::vector<BuildingsCategories> Category;
    BuildingSubCategories SubCategory = BuildingSubCategories::None;

    TutorialBuildingData() = default;
    TutorialBuildingData(int id, int level, MapObjectintTypes type,
                         std::vector<BuildingsCategories> categories, BuildingSubCategories subCategory)
        : Id(id),
          Level(level),
          MapObjectType(type),
          Category(std::move(categories)),
          SubCategory(subCategory) {}
};

// A product a tutorial action has produced: "id", "slot", "amount", "time_produce",
// "building_type".
struct TutorialProduceProductData {
    int Id = 0;
    int Slot = 0;
    int Amount = 0;
    int ProductionTime = 0;
    MapObjectintTypes MapObjectType = MapObjectintTypes::None;
};

// One scripted action of the opening or hint tutorial: "type", "bss_id", "limit", "point",
// "building", "product", "quest_id".
struct TutorialActionData {
    TutorialActionType ActionType = TutorialActionType::Default;
    BusinessSectorsTypes BusinessSectorsType = BusinessSectorsTypes::Global;
    std::vector<TutorialRect> TutorialDragLimit;
    std::vector<TutorialPoint> Positions;
    std::vector<TutorialBuildingData> BuildingData;
    std::vector<TutorialProduceProductData> ProduceProductData;
    int QuestId = 0;
};

// The actions of one tutorial step: "step_id", "action".
struct TutorialStepActionData {
    int StepId = 0;
    std::vector<TutorialActionData> ActionData;
};

// "tutorial": the steps (carried as their JSON text, one per step, until the general tutorial's
// step models read them), "time_produce" and the step actions of the opening tutorial
// ("step_action") and of the hints ("hint_step_action").
struct TutorialConfigDate {
    std::vector<std::string> Steps;
    int ProductionTime = 0;
    std::vector<TutorialStepActionData> HardStepActionData;
    std::vector<TutorialStepActionData> HintStepActionData;

    // The actions of the first entry for `stepId`, or null when there is none.
    const TutorialStepActionData* FindHardStep(int stepId) const { return Find(HardStepActionData, stepId); }
    const TutorialStepActionData* FindHintStep(int stepId) const { return Find(HintStepActionData, stepId); }

private:
    static const TutorialStepActionData* Find(const std::vector<TutorialStepActionData>& list, int stepId) {
        for (const TutorialStepActionData& step : list) {
            if (step.StepId == stepId) {
                return &step;
            }
        }
        return nullptr;
    }
};

}  // namespace fd
