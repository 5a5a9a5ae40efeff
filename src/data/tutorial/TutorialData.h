#pragma once

// The tutorials' server data: the scripted actions of the opening and hint tutorials (member
// "tutorial" of the game configuration), and the general tutorial's steps, step actions and
// switch states (the tutorial endpoint). Plain data; a member the JSON leaves out keeps its
// default. Members whose models belong to other subsystems (a quest, a map character, a locked
// sector, gift buildings, products, a bubble) are kept as the JSON that came, null when absent.
// Their readers are in TutorialDataJson.h.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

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

// The kind of a general tutorial action step, sent as its number; the classes that serve them
// belong to the general tutorial. 39 is not used; None and TutorialFinished (which ends the step)
// have no class.
enum class ConfigurableType : std::int32_t {
    None = 0,
    MoveCamera = 1,
    DialogStep = 2,
    WaitForSeconds = 3,
    TapOnMapObject = 4,
    TapOnLockedArea = 5,
    UnlockAreaPopupStep = 6,
    Cutscene = 7,
    CharacterPanelButtonClick = 8,
    DelayTryToBuildBuilding = 9,
    ActiveZone = 10,
    AddResources = 11,
    AddCharacterQuest = 12,
    AddCharacterData = 13,
    CloseAllUi = 14,
    OpenRoadPanel = 15,
    ChooseRoadHud = 16,
    ChooseRoadType = 17,
    BuildRoad = 18,
    ConfirmConstruction = 19,
    CloseRoad = 20,
    OpenBuildShop = 21,
    ChooseBuildBusinessSector = 22,
    ChooseBuildingsCategories = 23,
    ChooseBuild = 24,
    BuildBuilding = 25,
    WaitForConstructionFinished = 26,
    BuyFromBuilding = 27,
    RemoveHut = 28,
    SowTheField = 29,
    ReapHarvest = 30,
    SkipHarvest = 31,
    WaitForBuildingPanelOpen = 32,
    WaitForDwellingPanelOpen = 33,
    HoldMapObject = 34,
    MergeBuilding = 35,
    UpgradeCityHall = 36,
    HudPanelSwitcher = 37,
    SwitchCharacterVisibility = 38,
    AddExperience = 40,
    SetCharacterPosition = 41,
    SwitchAnimationStateActionStep = 42,
    WaitAction = 43,
    ProduceDebris = 44,
    TapToCollect = 45,
    BuyBooster = 46,
    ActivateBooster = 47,
    WaitSeedWishesPanel = 48,
    RemoveLockedArea = 49,
    AddLockedArea = 50,
    ShowBubble = 51,
    SwitchAnimationStateCharacter = 52,
    NotEnoughPopup = 53,
    QuestPanel = 54,
    RepairButton = 55,
    ToggleGameIcons = 56,
    OpenWarehouse = 57,
    OnTapProduct = 58,
    DropProduct = 59,
    EnableDarkMode = 60,
    TapOnCloud = 61,
    RestoreIAP = 62,
    RateUsPopup = 63,
    MineRock = 64,
    AddDepositToLockedSector = 65,
    TapToClearLockedSector = 66,
    SkipTimer = 67,
    CollectBuildingReward = 68,
    DragRuinRequirement = 69,
    TapToClearRuin = 70,
    AddRuinRequirement = 71,
    TapToMerge = 72,
    TapToCloseRuinInfoPanel = 73,
    TapRuinForInfoPanel = 74,
    TapOnStoryQuest = 75,
    TapOnQuest = 76,
    TapOnQuestTabs = 77,
    ClaimQuest = 78,
    TapOnRequirementsHouse = 79,
    TapOnRewardsHouse = 80,
    RepairSeaportButton = 81,
    TapOnShip = 82,
    SendOrderShip = 83,
    TapChestOpen = 84,
    OrderPanel = 85,
    TapDwellingMoveButton = 86,
    Market = 87,
    TapUpgradeRoad = 88,
    TutorialFinished = 1000,
};

// The index into an action's "bool_switcher" list: the HUD parts and game features a step
// switches.
enum class PanelState : std::int32_t {
    HappinessModel = 0,
    PopulationHappinessModel = 1,
    LevelModel = 2,
    WarehouseModel = 3,
    BalanceBar = 4,
    DisableOrders = 5,
    BuildingsPanel = 6,
    TerrainModel = 7,
    SettingsModel = 8,
    OffersModel = 9,
    BankPlusButtons = 10,
    HideBuildings = 11,
    MergingCue = 12,
    TapOnDrop = 13,
    KeyAvailable = 14,
    DarkMode = 15,
    DisableHighlightSector = 16,
    DisableHighlightProductForSector = 17,
    EnergyPlusButtons = 18,
    DiscoveryPanel = 19,
    WorkersPlusButtons = 20,
    WorkersMode = 21,
    StoryQuest = 22,
    Marketplace = 23,
    BrickAvailable = 24,
    DisableMiniShopPanel = 25,
};

enum class TutorialPointerType : std::int32_t { Default = 0, Arrow = 1, Hand = 2, Tweety = 3, All = 4 };

enum class DialogType : std::int32_t { None = 0, Dialog = 1, Hint = 2, Bubble = 3 };

enum class BubblePosition : std::int32_t {
    Standard = 0,
    Custom1 = 1,
    BottomCorne = 2,
    TopCorne = 3,
    TopMiddle = 4,
    Middle = 5,
};

enum class AnchorType : std::int32_t {
    Left = 0,
    Right = 1,
    Center = 2,
    Custom3 = 3,
    TopLeft = 4,
    TopMiddle = 5,
    TopRight = 6,
};

// The characters of the tutorials' dialogs; None shows no character.
enum class CharacterType : std::int32_t {
    None = 0,
    Mayor = 1,
    Duvi = 2,
    Bodyguard = 3,
    Pria = 4,
    Enrique = 5,
    Sam = 6,
    Lola = 7,
    EightBall = 8,
    Karma = 9,
    Flora = 10,
};

enum class CharacterExpression : std::int32_t {
    Hide = 0,
    Expression1 = 1,
    Expression2 = 2,
    Expression3 = 3,
    Expression4 = 4,
    Expression5 = 5,
    Expression6 = 6,
    Expression7 = 7,
};

// The dialog of a general tutorial action: "enable_hud", "hide_on_tap", "enable_arrow",
// "background_type", "message" (a localization key), "dialog_type", "dialog_position",
// "dialog_anchor", "dialog_character", "target_dialog_character", "character_expression" and
// "bubble" (kept as its JSON).
struct MessageData {
    bool EnableHud = false;
    bool HideOnTap = false;
    bool EnableArrow = false;
    int BackgroundType = 0;
    std::string Message;
    fd::DialogType DialogType = fd::DialogType::None;
    fd::BubblePosition BubblePosition = fd::BubblePosition::Standard;
    AnchorType DialogAnchorType = AnchorType::Left;
    fd::CharacterType CharacterType = fd::CharacterType::None;
    fd::CharacterType SecondaryCharacterType = fd::CharacterType::None;
    fd::CharacterExpression CharacterExpression = fd::CharacterExpression::Hide;
    std::shared_ptr<const nlohmann::json> Bubble;
};

// The parameters of one general tutorial action step; each kind of step reads the members it
// needs. The keys are in TutorialDataJson.cpp.
struct ActionData {
    TutorialPoint TargetPosition;                                             // "target"
    TutorialPoint Position;                                                   // "position"
    int MapObjId = 0;                                                         // "object_id"
    int InstanceIndex = 0;                                                    // "instance_index"
    int RoadId = 0;                                                           // "road_id"
    int Level = 0;                                                            // "level"
    float Speed = 0.0f;                                                       // "speed"
    float Zoom = 0.0f;                                                        // "zoom"
    BusinessSectorsTypes BusinessSectorsType = BusinessSectorsTypes::Global;  // "bss_id"
    int CloudId = 0;                                                          // "cloud_id"
    int LockedAreaId = 0;                                                     // "locked_area_id"
    std::shared_ptr<const nlohmann::json> CityLockedSector;                   // "city_locked_sector"
    bool Locked = false;                                                      // "locked"
    MapObjectintTypes MapObjectType = MapObjectintTypes::None;                // "object_type"
    BuildingsCategories Category = BuildingsCategories::None;                 // "category_id"
    std::vector<TutorialPoint> RoadGridPositions;                             // "positions"
    std::string HighlightType;                                                // "type"
    int CharacterArtId = 0;                                                   // "character_art_id"
    int CharacterId = 0;                                                      // "character_id"
    std::shared_ptr<const nlohmann::json> MapCharacterData;                   // "character_data"
    std::shared_ptr<const nlohmann::json> QuestData;                          // "quest_data"
    std::shared_ptr<const nlohmann::json> GiftBuildings;                      // "debris_buildings": a list
    std::shared_ptr<const nlohmann::json> Products;                           // "products": a list
    float FloatValue = 0.0f;                                                  // "value"
    int IntValue = 0;                                                         // "int_value"
    int OrderId = 0;                                                          // "order_id"
    bool BoolValue = false;                                                   // "bool_value"
    float Delay = 0.0f;                                                       // "delay", seconds
    BuildingSubCategories SubCategory = BuildingSubCategories::None;          // "subcategory_id"
    std::optional<std::vector<bool>> BoolSwitcher;                   // "bool_switcher", indexed by PanelState
    TutorialPointerType PointerType = TutorialPointerType::Default;  // "pointer_type"
    int AnimationId = 0;                                             // "animation_id"
    std::optional<fd::MessageData> MessageData;                      // "message_data"
    int SourceInstanceIndex = 0;                                     // "source_index"
    int TargetInstanceIndex = 0;                                     // "target_index"

    // A cut-scene step sends its cut-scene id in "object_id".
    int CutsceneId() const { return MapObjId; }
    bool HasMessage() const { return MessageData && !MessageData->Message.empty(); }
    bool HasExpression() const {
        return MessageData && MessageData->CharacterType != CharacterType::None &&
               MessageData->CharacterExpression != CharacterExpression::Hide;
    }
    bool HasBubble() const { return MessageData && MessageData->Bubble != nullptr; }
    bool HasValidDialog() const { return HasMessage() || HasExpression() || HasBubble(); }
    // The switch of `panel`, or `defaultValue` when the list is absent or too short for it.
    bool GetSwitchValue(PanelState panel, bool defaultValue) const {
        const auto index = static_cast<std::int64_t>(panel);
        if (!BoolSwitcher || index < 0 || index >= static_cast<std::int64_t>(BoolSwitcher->size())) {
            return defaultValue;
        }
        return (*BoolSwitcher)[static_cast<std::size_t>(index)];
    }
};

// One action of a general tutorial step: "id", "type" (its kind), "data"; IsComplete is the
// client's.
struct StepActionData {
    int Id = 0;
    ConfigurableType Type{};
    fd::ActionData ActionData;
    bool IsComplete = false;
};

// One general tutorial step: "step_id", "condition_groups" (any fulfilled group starts it),
// "disabled_steps" (switched off when it starts), "actions" (run in order); NeedToSkip and
// IsCompleted are the client's.
class StepData {
public:
    int StepId = 0;
    std::vector<fd::ConditionGroup> ConditionGroup;
    std::vector<int> DeactivateSteps;
    std::vector<StepActionData> StepActions;
    bool NeedToSkip = false;
    bool IsCompleted = false;
};

// The options of a switch state: "target" (a cell), "flip" (mirror the character), "bss_id" (the
// sector; Unsupported, -1, when not given, which leaves the character where it is).
struct SwitchStateDataOptions {
    engine::Vector2Int Position;
    bool Flip = false;
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Unsupported;
};

// A state the general tutorial applies when it starts: "id", "type" (1 character visibility, 2
// panel state, 3 character switch state, 4 character action), "entity_id", "state", "data".
struct SwitchStateData {
    int Id = 0;
    int Type = 0;
    int EntityId = 0;
    bool State = false;
    // None when the state has no "data": the character's position and mirroring stay as they are.
    std::optional<SwitchStateDataOptions> Data;
};

// The general tutorial's configuration: "steps" and "data" (the switch states).
struct GeneralTutorialData {
    std::vector<std::shared_ptr<StepData>> StepsData;
    std::vector<fd::SwitchStateData> SwitchStateData;
};

// "tutorial" of the game configuration: the steps (carried; the general tutorial reads its own
// from the tutorial endpoint), "time_produce" and the step actions of the opening tutorial
// ("step_action") and of the hints ("hint_step_action").
struct TutorialConfigDate {
    std::vector<StepData> Steps;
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
