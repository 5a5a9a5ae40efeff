// The event catalogue of the analytics facade: economy, buildings, launch, quests and social
// events, and the game signals the facade hears for them.

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/QueltAnalytics.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "player/RewardSignals.h"
#include "quests/IQuest.h"
#include "quests/IUserAchievementsData.h"
#include "quests/QuestSignals.h"
#include "quests/achievements/AchievementSignals.h"
#include "vocabulary/TextForm.h"

namespace fd {

namespace {

using analytics::FirebaseParameter;
using analytics::ParameterMap;
using analytics::Value;

// The name of an enumeration's member, or the value's number when the member has no name (logged,
// naming the enumeration).
std::string NameOrNumber(std::string name, int value, const char* enumeration) {
    // An empty name is how callers say that a value has no name. The event still goes out, so an
    // unexpected value is kept as digits: ("LevelUp", 12, "StepType") gives "LevelUp", while ("",
    // 42, "StepType") logs a warning and gives "42".
    if (!name.empty()) {
        return name;
    }
    FD_LOG_WARNING(LoggingChannel::Analytics, std::string("[Analytics] ") + enumeration + " value " +
                                                  std::to_string(value) +
                                                  " has no name; sent as its number.");
    return std::to_string(value);
}

// The last dot-separated part of a store id.
std::string ProductIdOf(const std::string& storeId) {
    // Searching from the right keeps only the final part: "com.game.gems_5" becomes "gems_5". An
    // id without a dot comes back whole, and one that ends in a dot gives an empty string.
    const auto dot = storeId.rfind('.');
    return dot == std::string::npos ? storeId : storeId.substr(dot + 1);
}

// The full route with `parameters`.
void Full(QueltAnalytics& facade, const char* name, ParameterMap parameters) {
    // The event lives on this function's stack, so the pointer handed to SendCustomEvent is valid
    // only until that call returns. The map is taken by value and moved in, which lets callers
    // pass a braced list or a map they still need.
    CustomEventData data(name);
    data.Params = std::move(parameters);
    facade.SendCustomEvent(&data);
}

// The full route without a parameter map: a bare name.
void Bare(QueltAnalytics& facade, const char* name) {
    CustomEventData data(name);
    facade.SendCustomEvent(&data);
}

// Gives the object type's id as text, the form the building events use for "building_id".
// OnClaimReward doesn't use it and sends the same id as an integer.
std::string TypeIdText(const IMapObject& object) {
    return std::to_string(object.ObjectTypeID().Value());
}

// The opening tutorial's step names by their numbers; empty for a number that names no step.
std::string TutorialStepName(int stepId) {
    // The position in this table is the step number, so the order is part of the data: entry 0 is
    // "None", entry 12 is "LevelUp" and entry 16 is "CollectTaxesFinish".
    static constexpr const char* kFirst[] = {"None",
                                             "Storyline",
                                             "BuildCityRoad",
                                             "ReplaceDuplex",
                                             "BuildApartments",
                                             "StartApartmentConstruction",
                                             "AddMineProductionSlot",
                                             "ProduceIronOre",
                                             "CollectIronOre",
                                             "FinishApartmentConstruction",
                                             "SkipTimer",
                                             "FinishCityQuest",
                                             "LevelUp",
                                             "BuildSchool",
                                             "SchoolAoE",
                                             "CollectTaxes",
                                             "CollectTaxesFinish"};
    // The second run of steps counts from StepType::TutorialFinished instead of zero, so an
    // entry's position is its distance from that member. Keeping two tables avoids filling the gap
    // between the runs with blanks.
    static constexpr const char* kFromThousand[] = {
        "TutorialFinished", "RepairCityHall",       "BuildIronMine",
        "BuildSmelter",     "BuildSmelterRoad",     "ProduceIronBar",
        "CollectIronBar",   "FinishIndustryQuest",  "BuildAgroField",
        "ProduceWheat",     "CollectWheat",         "FinishAgroQuest",
        "SendCityOrder",    "CollectCityOrder",     "FinishCityOrderQuest",
        "IndustryOrder",    "UpgradeWarehouse",     "StartUpgradeCityHall",
        "BuildMill",        "BuildAgroPowerPlant",  "ProduceFlour",
        "CollectFlour",     "SendFlourToOrderDesk", "UpgradeCityHall"};
    // These checks tie each table's length to the enumeration's end members, 17 names for steps 0
    // to 16 in the first. A step added on one side alone stops the build. They compare lengths
    // only, so two names swapped within a table would still compile and be sent wrongly.
    static_assert(std::size(kFirst) == static_cast<std::size_t>(StepType::CollectTaxesFinish) + 1);
    static_assert(std::size(kFromThousand) == static_cast<std::size_t>(StepType::UpgradeCityHall) -
                                                  static_cast<std::size_t>(StepType::TutorialFinished) + 1);
    // Both ends are tested before indexing because the number comes from a signal as a plain int
    // and may be negative or lie between the two runs.
    if (stepId >= 0 && stepId < static_cast<int>(std::size(kFirst))) {
        return kFirst[stepId];
    }
    // Turns the step number into a position in the second table: TutorialFinished itself gives 0,
    // and the number two above it gives 2, "BuildIronMine". Numbers in the gap below
    // TutorialFinished come out negative and fail the next test.
    const int fromThousand = stepId - static_cast<int>(StepType::TutorialFinished);
    if (fromThousand >= 0 && fromThousand < static_cast<int>(std::size(kFromThousand))) {
        return kFromThousand[fromThousand];
    }
    // SendTutorialStepEvent passes this empty result to NameOrNumber, which replaces it with the
    // step's number.
    return {};
}

}  // namespace

// The range is checked before CurencyTypeName is asked, so a number outside Unknown to Workers is
// sent as digits. Unknown itself lies inside the range and keeps whatever name CurencyTypeName
// gives it.
std::string CurencyTypeText(CurencyType type) {
    const int value = static_cast<int>(type);
    const bool named =
        value >= static_cast<int>(CurencyType::Unknown) && value <= static_cast<int>(CurencyType::Workers);
    return NameOrNumber(named ? std::string(CurencyTypeName(type)) : std::string(), value, "CurencyType");
}

// Here the range isn't tested; the text "Unknown" marks a place without a name. Such a place is
// sent as its number, which keeps different unnamed places apart in the reports. This differs from
// CurencyTypeText, where Unknown counts as a named member.
std::string AwardSourcePlaceText(AwardSourcePlace place) {
    const std::string name(AwardSourcePlaceName(place));
    return NameOrNumber(name == "Unknown" ? std::string() : name, static_cast<int>(place),
                        "AwardSourcePlace");
}

// Connects each game signal to the handler that builds its event. Every signal is optional: a null
// one is skipped and its event is just not sent from here. The listeners capture a bare `this`, so
// the connections gathered in m_connections must end no later than the facade does.
void QueltAnalytics::ListenToCatalogueSignals() {
    if (jUserLevelUpSignal != nullptr) {
        m_connections += jUserLevelUpSignal->AddListener([this] { OnLevelUp(); });
    }
    if (jSignalOnQuestCompletedOnServer != nullptr) {
        // The signal also carries the quest's awards, which the event doesn't use. The null test
        // comes first because the id and name are read from the quest itself.
        m_connections += jSignalOnQuestCompletedOnServer->AddListener(
            [this](const std::shared_ptr<IQuest>& quest, const std::vector<std::shared_ptr<IAwardAction>>&) {
                if (quest) {
                    OnQuestCompleted(quest->QuestId(), quest->Name());
                }
            });
    }
    if (jSignalMergeCompleted != nullptr) {
        m_connections +=
            jSignalMergeCompleted->AddListener([this](const std::shared_ptr<MapBuilding>& building) {
                if (building) {
                    OnMergeCompleted(*building);
                }
            });
    }
    if (jSignalOnMapBuildingsUpgradeStarted != nullptr) {
        m_connections += jSignalOnMapBuildingsUpgradeStarted->AddListener(
            [this](const std::shared_ptr<IMapBuilding>& building) {
                // The signal carries an IMapBuilding, but the handler reads its level, type and
                // ids through IMapObject. The cast gives null both for a null building and for one
                // that isn't an IMapObject, so this single test drops both.
                if (const auto object = std::dynamic_pointer_cast<IMapObject>(building)) {
                    OnMapBuildingsUpgradeStarted(*object);
                }
            });
    }
    if (jSignalOnRepairBuildingAction != nullptr) {
        m_connections +=
            jSignalOnRepairBuildingAction->AddListener([this](const std::shared_ptr<IMapBuilding>& building) {
                // As for upgrades, a building that is null or doesn't implement IMapObject is
                // dropped here, so the handler can take a plain reference.
                if (const auto object = std::dynamic_pointer_cast<IMapObject>(building)) {
                    OnRepairBuildEvent(*object);
                }
            });
    }
    if (jSignalOnClaimReward != nullptr) {
        m_connections +=
            jSignalOnClaimReward->AddListener([this](const std::shared_ptr<IMapObject>& object, bool full) {
                // Only null is filtered here. Whether the object is a chest, and whether it was
                // fully collected, is decided in OnClaimReward.
                if (object) {
                    OnClaimReward(*object, full);
                }
            });
    }
    if (jAnaliticsTutorialStepCompletedSignal != nullptr) {
        // The raw step number is passed on; SendTutorialStepEvent finds the name for it.
        m_connections += jAnaliticsTutorialStepCompletedSignal->AddListener(
            [this](int stepId) { SendTutorialStepEvent(stepId); });
    }
    if (jAnalyticsAchievementUnlock != nullptr) {
        m_connections += jAnalyticsAchievementUnlock->AddListener(
            [this](const std::shared_ptr<IUserAchievement>& achievement) {
                if (achievement) {
                    OnUserAchievementUnlocked(achievement->BalanceID());
                }
            });
    }
    if (jSignalOnCityNameChanged != nullptr) {
        m_connections += jSignalOnCityNameChanged->AddListener(
            [this](const std::string& name) { OnCityNameChanged(name); });
    }
    if (jSignalOnSettingsLanguageChanged != nullptr) {
        m_connections += jSignalOnSettingsLanguageChanged->AddListener(
            [this](const std::string& language) { OnSettingsLanguageChanged(language); });
    }
    if (jSignalOnSocialConnectAction != nullptr) {
        // This signal and the next both carry an AuthorizeResult but feed different events.
        // SendSocialConnectEvent reports failed attempts too, while OnSocialNetworkAuthorization
        // sends an event only for a success.
        m_connections += jSignalOnSocialConnectAction->AddListener(
            [this](const AuthorizeResult& result) { SendSocialConnectEvent(result); });
    }
    if (jSignalOnAuthorizeSocialProfile != nullptr) {
        m_connections += jSignalOnAuthorizeSocialProfile->AddListener(
            [this](const AuthorizeResult& result) { OnSocialNetworkAuthorization(result); });
    }
    if (jSignalOnRequestSendAction != nullptr) {
        m_connections += jSignalOnRequestSendAction->AddListener(
            [this](const RequestSendInfo& info) { OnRequestSendEvent(info); });
    }
    if (jSignalOnRequestReceivedAction != nullptr) {
        m_connections += jSignalOnRequestReceivedAction->AddListener(
            [this](const RequestReceivedInfo& info) { OnRequestReceivedEvent(info); });
    }
    if (jSignalOnInviteSentAction != nullptr) {
        m_connections += jSignalOnInviteSentAction->AddListener(
            [this](const InviteInfo& info) { OnInviteSentEvent(info); });
    }
}

std::string QueltAnalytics::PlayerId() const {
    // Without a manager the id is an empty string. The ping and ConnectGPG events pass it on as it
    // is, and OnLoginFirebase turns it into 0.
    return jAnalyticsManager != nullptr ? jAnalyticsManager->PlayerId() : std::string();
}

// Hands an event straight to the manager's Firebase call instead of going through SendCustomEvent.
// It fills the ordered list `Parameters`, not the `Params` map that Full uses. Without a manager
// the event is dropped, not queued.
void QueltAnalytics::SendFirebase(const std::string& name, std::vector<FirebaseParameter> parameters) const {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data(name);
    data.Parameters = std::move(parameters);
    jAnalyticsManager->LogEventFirebase(data);
}

// ---- economy, trade and purchases ----

void QueltAnalytics::SendSoftCurrencyBundleBoughtEvent(int bundleId, const std::string& price,
                                                       const std::string& name) {
    // The bundle id is turned into text, and the price arrives as text already, so all three
    // parameters are strings.
    Full(*this, "buy_soft_currency_bundle",
         {{"bundle_id", std::to_string(bundleId)}, {"premium_amount_bundle", price}, {"bundle_name", name}});
}

void QueltAnalytics::OnInAppPurchase(const std::string& storeId, float price) {
    // The store id is cut to its last part before sending, while the price stays a number:
    // ("com.game.gems_5", 4.5) sends "gems_5" and 4.5.
    Full(*this, "purchase", {{"product_id", ProductIdOf(storeId)}, {"store_price", price}});
}

void QueltAnalytics::OnInAppPurchaseFail(const std::string& orderId, const std::string& status) {
    Full(*this, "in_app_purchase_fail", {{"purchase_ID", orderId}, {"purchase_status", status}});
}

void QueltAnalytics::OnPurchaseQueltPass(const std::string& storeId) {
    // Although the key is "store_id", the value is just the last part of the id, cut the same way
    // as for "purchase".
    Full(*this, "event_purchase_queltpass", {{"store_id", ProductIdOf(storeId)}});
}

void QueltAnalytics::OnAdsWatched(const std::string& source) {
    Full(*this, "ads_wached", {{"ads_source_of_use", source}});
}

void QueltAnalytics::OnWatchedVideoAdSuccess(AdTypePanel panel) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    // Three panels have an event of their own, sent by name alone straight to the manager. A video
    // watched from another panel sends nothing, so a new panel needs a case here to be counted.
    switch (panel) {
        case AdTypePanel::RefreshOrdersInMarket: jAnalyticsManager->LogEvent("ad_shop_skip_timer"); break;
        case AdTypePanel::RestaurantPlay:
            jAnalyticsManager->LogEvent("ad_burger_chanllenge_time_skip");
            break;
        case AdTypePanel::CasinoFreeSpin: jAnalyticsManager->LogEvent("ad_casino_free_spin"); break;
        default: break;
    }
}

void QueltAnalytics::OnDailyBonusCollected(int day) {
    if (jAnalyticsManager != nullptr) {
        // Goes directly to the manager with a single parameter, and the day is sent as text: day 3
        // is "3".
        jAnalyticsManager->LogEvent("daily_bonus_collected", "day", Value(std::to_string(day)));
    }
}

void QueltAnalytics::OnShuffle(const std::string& target, const std::string& price,
                               const std::string& slotId) {
    Full(*this, "shuffle_order",
         {{"shuffle_target", target}, {"shuffle_price", price}, {"shuffle_slotId", slotId}});
}

void QueltAnalytics::OnOrderSent(const std::string& businessSectorsTypes, int orderId,
                                 const std::string& reward) {
    // "order_completed" is shared by several sources. BuySoukSlot and FoodSupplyFeed also come
    // through here, told apart by the sector text, and OnCharacterOrderCompleted sends the same
    // name with other parameters.
    Full(*this, "order_completed",
         {{"business_sectors_type", businessSectorsTypes},
          {"order_id", std::int32_t{orderId}},
          {"order_reward", reward}});
}

void QueltAnalytics::OnCharacterOrderCompleted(int id, bool isBuilding) {
    // The flag picks both the key and the value's type. Id 7 goes out as "building_id" with the
    // text "7" for a building, or as "character_id" with the integer 7 for a character.
    if (isBuilding) {
        Full(*this, "order_completed", {{"building_id", std::to_string(id)}});
    } else {
        Full(*this, "order_completed", {{"character_id", std::int32_t{id}}});
    }
}

void QueltAnalytics::BuySoukSlot(const std::string& target, int slotId, const std::string& rewards) {
    // One Souk purchase produces two events: an "order_completed" in the "Souk" sector first, then
    // its own "buy_souk_slot". The slot's number serves as the order id in both, so anyone
    // counting orders will find these purchases among them.
    OnOrderSent("Souk", slotId, rewards);
    Full(*this, "buy_souk_slot",
         {{"souk_target", target}, {"order_id", std::int32_t{slotId}}, {"order_reward", rewards}});
}

void QueltAnalytics::UnlockSlotEvent(const std::string& feature, int slotId, const std::string& place) {
    Full(*this, "unlock_slot",
         {{"slot_target", feature}, {"slot_position", place}, {"slot_id", std::int32_t{slotId}}});
}

// ---- buildings, map and production ----

void QueltAnalytics::OnMapBuildingsUpgradeStarted(const IMapObject& building) {
    // The lookup may find no player model, so the pointer has to be tested before use. Only the
    // city hall branch reads it.
    const IPlayerExperience* experience = Model(m_playerExperience);
    const std::int32_t level = building.Level();
    // The building's type decides the event as well as its parameters. The level's key is
    // "building_level" for the city hall but "buildingLevel" in the other two branches, so merging
    // the branches would change what is sent.
    switch (building.MapObjectType()) {
        case MapObjectintTypes::CityHall:
            // When no player model is available the event still goes out, with a user level of 0.
            Full(*this, "upgrade_city_hall",
                 {{"building_level", level},
                  {"user_level", std::int32_t{experience != nullptr ? experience->CurrentLevel() : 0}}});
            return;
        case MapObjectintTypes::Warehouse:
            Full(*this, "upgrade_warehouse",
                 {{"buildingLevel", level}, {"building_id", TypeIdText(building)}});
            return;
        default:
            Full(*this, "map_buildings_upgrade",
                 {{"building_id", TypeIdText(building)},
                  {"buildingName", building.BalanceName()},
                  {"buildingLevel", level}});
            return;
    }
}

void QueltAnalytics::OnMergeCompleted(const IMapObject& building) {
    // A sector id holds the business sector's number.
    const auto sector = static_cast<BusinessSectorsTypes>(building.SectorId().Value());
    // The sector is sent by name. A number that ToString has no name for arrives as digits, with a
    // warning in the log, so the merge is still reported.
    Full(*this, "merge_building",
         {{"building_id", TypeIdText(building)},
          {"buildingName", building.BalanceName()},
          {"buildingLevel", std::int32_t{building.Level()}},
          {"building_Position", building.MapPosition().ToString()},
          {"business_sectors_type",
           NameOrNumber(ToString(sector), static_cast<int>(sector), "BusinessSectorsTypes")}});
}

void QueltAnalytics::OnRepairBuildEvent(const IMapObject& building) {
    Full(*this, "repair_building",
         {{"building_id", TypeIdText(building)},
          {"building_name", building.BalanceName()},
          {"building_level", std::int32_t{building.Level()}}});
}

void QueltAnalytics::OnClaimReward(const IMapObject& mapObject, bool fullCollected) {
    // The claim signal covers more than chests. An event is sent only when a chest has been
    // collected in full, so a partial collection or a claim from another kind of object ends here.
    if (!fullCollected || mapObject.MapObjectType() != MapObjectintTypes::Chest) {
        return;
    }
    // The type id is sent as an integer here, unlike the text that TypeIdText gives the other
    // building events.
    Full(*this, "chest_open",
         {{"building_id", std::int32_t{mapObject.ObjectTypeID().Value()}},
          {"building_level", std::int32_t{mapObject.Level()}}});
}

void QueltAnalytics::SendTutorialStepEvent(int stepId) {
    // Sends both the number and the name: step 12 goes out as 12 with "LevelUp". For a step in
    // neither table the name is the number as text, so the two parameters then say the same.
    Full(*this, "tutorialStepCompleted",
         {{"tutorial_step_id", std::int32_t{stepId}},
          {"tutorial_name", NameOrNumber(TutorialStepName(stepId), stepId, "StepType")}});
}

void QueltAnalytics::OnClaimMinePartition(int id, int buildingId, const std::string& name,
                                          const std::string& type, int level, const std::string& position) {
    Full(*this, "claim_mine_partition",
         {{"partition_id", std::to_string(id)},
          {"building_id", std::to_string(buildingId)},
          {"buildingName", name},
          {"buildingType", type},
          {"buildingLevel", std::int32_t{level}},
          {"building_Position", position}});
}

void QueltAnalytics::OnDropProduct(int productId, BusinessSectorsTypes sector, int cellX, int cellY,
                                   int productsLeftInTheWarehouse) {
    // The cell is sent as one text with a space between the coordinates: X 3 and Y 5 give "3 5".
    Full(*this, "drop_product",
         {{"product_id", std::int32_t{productId}},
          {"business_sectors_type",
           NameOrNumber(ToString(sector), static_cast<int>(sector), "BusinessSectorsTypes")},
          {"drop_position", std::to_string(cellX) + " " + std::to_string(cellY)},
          {"products_left", std::int32_t{productsLeftInTheWarehouse}}});
}

void QueltAnalytics::DebrisItemObtain(int productId, int count, int buildingId, int buildingLevel) {
    // Takes the same parameters as "cardItemObtain". The product and count are integers, while the
    // building's id is text.
    Full(*this, "debrisItemObtain",
         {{"product_id", std::int32_t{productId}},
          {"count", std::int32_t{count}},
          {"building_id", std::to_string(buildingId)},
          {"building_level", std::int32_t{buildingLevel}}});
}

void QueltAnalytics::CardItemObtain(int productId, int count, int buildingId, int buildingLevel) {
    Full(*this, "cardItemObtain",
         {{"product_id", std::int32_t{productId}},
          {"count", std::int32_t{count}},
          {"building_id", std::to_string(buildingId)},
          {"building_level", std::int32_t{buildingLevel}}});
}

void QueltAnalytics::FoodSupplyCook(const std::string& recipeId, const std::string& productId) {
    Full(*this, "food_supply_cook", {{"food_supply_recipe", recipeId}, {"food_supply_meal", productId}});
}

void QueltAnalytics::FoodSupplyFeed(int warehouseProducts, int fedSlots, float barAmount) {
    // Feeding is also reported as a completed order, sent first, with sector "FoodSupply", order
    // id 0 because there is no order behind it, and the bar amount as the reward text. The second
    // event carries the same amount as a number.
    OnOrderSent("FoodSupply", 0, FloatToText(barAmount));
    Full(*this, "food_supply_feed",
         {{"food_supply_resources_amount", std::int32_t{warehouseProducts}},
          {"food_supply_resources_used", std::int32_t{fedSlots}},
          {"food_supply_amount", barAmount}});
}

void QueltAnalytics::OrbSpawn(int orbId) {
    Full(*this, "orbSpawn", {{"orb_id", std::int32_t{orbId}}});
}

void QueltAnalytics::OrbReachFinalPosition(int orbId) {
    // An orb that gets to its final position is reported as lost; one that is caught is reported
    // by OrbCatch instead.
    Full(*this, "orbLost", {{"orb_id", std::int32_t{orbId}}});
}

void QueltAnalytics::OrbCatch(int orbId, int buildingId, int buildingLevel) {
    Full(*this, "orbCatch",
         {{"orb_id", std::int32_t{orbId}},
          {"building_id", std::to_string(buildingId)},
          {"building_level", std::int32_t{buildingLevel}}});
}

void QueltAnalytics::OnBuiltFromShop() {
    Bare(*this, "Built_from_shop");
}

void QueltAnalytics::OnBuildStageBuilding(int buildingStage) {
    Full(*this, "event_stage_completed", {{"building_stage", std::to_string(buildingStage)}});
}

void QueltAnalytics::OnPlaceOnTheMapRewardedBuilding() {
    // The parameter is the constant true: the event is sent only on placement, so there is no
    // false case.
    Full(*this, "event_place_building", {{"place_on_map", true}});
}

void QueltAnalytics::TheEventStartInfo(const std::string& eventName, int day, int buildingStage) {
    Full(*this, "event_start_info",
         {{"event_name", eventName},
          {"event_day", std::to_string(day)},
          {"building_stage", std::to_string(buildingStage)}});
}

// ---- launch, quests, social and settings ----

void QueltAnalytics::OnBeforePing() {
    // Both halves of the ping share one event name and differ by "stage": "0" before and "1"
    // after, where the server's name is added. A "0" without a matching "1" from the same player
    // shows a ping that wasn't reported as finished.
    SendFirebase("ping", {FirebaseParameter("stage", "0"), FirebaseParameter("player_id", PlayerId())});
}

void QueltAnalytics::OnAfterPing(const std::string& serverName) {
    SendFirebase("ping", {FirebaseParameter("stage", "1"), FirebaseParameter("server_name", serverName),
                          FirebaseParameter("player_id", PlayerId())});
}

void QueltAnalytics::OnLoginFirebase(int days) {
    // The player id is kept as text but sent here as a 64-bit number. std::stoll throws when the
    // text is empty, doesn't start with a number or is too large, and each case leaves 0, so the
    // login is still reported. It also stops at the first non-digit, so "12ab" would give 12.
    std::int64_t playerId = 0;
    try {
        playerId = std::stoll(PlayerId());
    } catch (const std::exception&) {
        playerId = 0;
    }
    SendFirebase("login",
                 {FirebaseParameter("character", playerId), FirebaseParameter("day", std::int64_t{days})});
}

void QueltAnalytics::SendAcquisitionSource(const std::string& campaign, const std::string& channel) {
    // One map serves two events, so it is const and copied into each. The first,
    // "acquisitionSource", goes straight to the manager and is skipped without one. The second,
    // "queltAcquisitionSource", takes the full route either way.
    const ParameterMap parameters{{"acquisitionCampaignName", campaign}, {"acquisitionChannel", channel}};
    CustomEventData plain("acquisitionSource");
    plain.Params = parameters;
    if (jAnalyticsManager != nullptr) {
        jAnalyticsManager->LogEvent(plain, false);
    }
    Full(*this, "queltAcquisitionSource", parameters);
}

template <typename T>
T* QueltAnalytics::Model(T*& member) const {
    // Looks the model up on first use and remembers it in the caller's member, passed by
    // reference. While there is no binder or no binding the member stays null, and the next call
    // tries again. Once found, it is never looked up again, so a later rebinding isn't noticed.
    // Only a raw pointer is kept, which doesn't extend the instance's life. Callers must handle
    // null.
    if (member == nullptr && jInjectionBinder != nullptr && jInjectionBinder->HasBinding<T>()) {
        member = jInjectionBinder->GetInstance<T>().get();
    }
    return member;
}

void QueltAnalytics::OnLevelUp() {
    // Without a resources model the level-up is still sent, with all three amounts as 0, so a zero
    // in the reports can also mean that the model wasn't available.
    const IPlayerResources* resources = Model(m_playerResources);
    Full(*this, "level_up",
         {{"warehouse_amount", std::int32_t{resources != nullptr ? resources->ProductsCount() : 0}},
          {"warehouse_capacity", std::int32_t{resources != nullptr ? resources->WarehouseCapacity() : 0}},
          {"pending_seeds", std::int32_t{resources != nullptr ? resources->PendingSeeds() : 0}}});
}

void QueltAnalytics::OnQuestCompleted(int questId, const std::string& name) {
    Full(*this, "quest_completed", {{"quest_id", std::to_string(questId)}, {"quest_name", name}});
}

void QueltAnalytics::OnUserAchievementUnlocked(int balanceId) {
    if (jAnalyticsManager != nullptr) {
        // Sent directly through the manager with one parameter; the achievement's balance id is
        // turned into text.
        jAnalyticsManager->LogEvent("unlock_achievement", "achievement_id", Value(std::to_string(balanceId)));
    }
}

void QueltAnalytics::OnPromptShown(int promptId, const std::string& name, bool recounting) {
    Full(*this, "promptShown",
         {{"prompt_id", std::int32_t{promptId}}, {"prompt_name", name}, {"recounting", recounting}});
}

void QueltAnalytics::RateUsClicked(bool accepted) {
    Full(*this, "rate_us_clicked", {{"accepted", accepted}});
}

void QueltAnalytics::SendSocialConnectEvent(const AuthorizeResult& result) {
    const ISocialNetworkCommunicator* network = result.SocialNetworkCommunicator;
    // Failed attempts are reported too, with "is_authorized" false. A result may lack a user or a
    // network, and each missing one becomes an empty string, so the event keeps the same three
    // keys.
    Full(*this, "social_connect",
         {{"user_name", result.AuthorizedUser ? result.AuthorizedUser->UserName() : std::string()},
          {"is_authorized", result.IsAuthorized},
          {"social_network_name", network != nullptr ? network->SocialNetworkName() : std::string()}});
}

void QueltAnalytics::OnSocialNetworkAuthorization(const AuthorizeResult& result) {
    // A failed sign-in connected nothing: only a success is reported.
    if (!result.IsAuthorized || jAnalyticsManager == nullptr) {
        return;
    }
    // A success that names no network gets -1, which passes the cases below and ends as
    // "social_unknown_network_connected".
    const fd::SocialNetworkName kind = result.SocialNetworkCommunicator != nullptr
                                           ? result.SocialNetworkCommunicator->SocialNetworkType()
                                           : static_cast<fd::SocialNetworkName>(-1);
    // There is no default case: each known network returns after its own event, and any other
    // value falls out of the switch to the unknown-network event, so a new network is still
    // counted before it gets a case.
    switch (kind) {
        case fd::SocialNetworkName::Facebook:
            jAnalyticsManager->LogEvent("social_facebook_connected");
            return;
        case fd::SocialNetworkName::GooglePlay:
            jAnalyticsManager->LogEvent("social_google_play_connected");
            return;
        case fd::SocialNetworkName::Twitter: jAnalyticsManager->LogEvent("social_twitter_connected"); return;
        case fd::SocialNetworkName::GameCenter:
            jAnalyticsManager->LogEvent("social_game_center_connected");
            return;
    }
    jAnalyticsManager->LogEvent("social_unknown_network_connected");
}

void QueltAnalytics::OnRequestSendEvent(const RequestSendInfo& info) {
    Full(*this, "request_sent", {{"request_type", info.RequestType}, {"product_id", info.ProductId}});
}

void QueltAnalytics::OnRequestReceivedEvent(const RequestReceivedInfo& info) {
    Full(*this, "request_received", {{"request_type", info.RequestType}, {"product_id", info.ProductId}});
}

void QueltAnalytics::OnInviteSentEvent(const InviteInfo& info) {
    Full(*this, "invite_sent", {{"invite_type", info.InviteType}, {"unique_tracking", info.UniqueTracking}});
}

void QueltAnalytics::OnConnectGPG(bool success) {
    // The outcome is sent as the text "True" or "False", not as a boolean as in "rate_us_clicked".
    SendFirebase("ConnectGPG", {FirebaseParameter("success", success ? "True" : "False"),
                                FirebaseParameter("player_id", PlayerId())});
}

void QueltAnalytics::OnCityNameChanged(const std::string& cityName) {
    if (jAnalyticsManager != nullptr) {
        // Uses the manager's one-parameter form directly, so without a manager the change isn't
        // reported.
        jAnalyticsManager->LogEvent("change_city_name", "name", Value(cityName));
    }
}

void QueltAnalytics::OnSettingsLanguageChanged(const std::string& languageName) {
    if (jAnalyticsManager != nullptr) {
        jAnalyticsManager->LogEvent("localization_changed", "locale_name", Value(languageName));
    }
}

void QueltAnalytics::OpenGameByLocalNotification(const std::string& title) {
    // Takes the Firebase route with the title alone; unlike the ping events, it adds no player id.
    SendFirebase("open_by_local_notification", {FirebaseParameter("title", title)});
}

void QueltAnalytics::NotificationPermissionStatus(const std::string& status) {
    SendFirebase("notification_status", {FirebaseParameter("status", status)});
}

void QueltAnalytics::OnNotificationInitSignal(bool fromNotification) {
    // The value is a boolean: true when the start came from a notification, false otherwise. Both
    // cases are sent, so the share of each can be worked out from this event alone.
    Full(*this, "track_coming_back_source", {{"initialized_source", fromNotification}});
}

void QueltAnalytics::OnUiClick(const std::string& target) {
    Full(*this, "ui_click", {{"ui_target", target}});
}

void QueltAnalytics::SkipIntroVideo() {
    if (jAnalyticsManager != nullptr) {
        jAnalyticsManager->LogEvent("skip_intro_video");
    }
}

}  // namespace fd
