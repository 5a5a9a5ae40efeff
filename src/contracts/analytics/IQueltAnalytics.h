#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/PlayerRecords.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IErrorData;
class Price;
class WorthData;

class CustomEventData;
class ServerResponseAnalytic;
class UserProfileEventData;

// The game's analytics facade: game code reports what happened through one operation per event
// (or a signal the facade listens to); the facade builds the event record and hands it to the
// analytics manager. The facade itself never checks consent. Main thread only.
class IQueltAnalytics {
public:
    IQueltAnalytics() = default;
    IQueltAnalytics(const IQueltAnalytics&) = delete;
    IQueltAnalytics& operator=(const IQueltAnalytics&) = delete;
    virtual ~IQueltAnalytics() = default;

    // A mergeable building level became discoverable; not reported. Nothing by default.
    virtual void BuildingDiscovered(int /*buildingId*/, int /*buildingLevel*/) {}
    // Ignored: user profiles are not reported.
    virtual void SendEvent(const UserProfileEventData& eventData, AnalyticsType analyticsType) = 0;
    // Statistics of the last ten server response times.
    virtual ServerResponseAnalytic GetServerResponseTime() const = 0;
    // The full route (default parameters added), whatever `analyticsType` says.
    virtual void SendEvent(CustomEventData& eventData, AnalyticsType analyticsType) = 0;
    // "get_currencies": "currencyName" (the kind's name), "award_source" (the source's name) and
    // "virtualCurrencyAmount".
    virtual void OnPlayerCurrenciesIncrease(CurencyType curencyType, int amount,
                                            AwardSourcePlace sourcePlace) = 0;
    // "spend_currency": "currencyName" (the kind's name), "virtualCurrencyAmount" and
    // "currencies_spending_place" (the place's name); the target is not sent. Nothing by default.
    virtual void OnPlayerCurrenciesDecrease(CurencyType /*curencyType*/, int /*amount*/,
                                            CurrenciesSpendingPlace /*place*/,
                                            const std::string& /*target*/) {}
    // One "spend_currency" per currency the price needs, in this order: soft as Coins, hard as
    // Bucks, keys as Key. Bricks, energy and products are not reported.
    void OnPlayerCurrenciesDecrease(const Price& price, CurrenciesSpendingPlace place,
                                    const std::string& target);
    // One "get_currencies" per currency the price needs, as the spending form.
    void OnPlayerCurrenciesIncrease(const Price& price, AwardSourcePlace place, const std::string& target);
    // One event when the item's kind is a currency (Soft as Coins, Hard as Bucks, Key, Energy,
    // Workers) with the item's amount; any other kind sends nothing.
    void OnPlayerCurrenciesDecrease(const WorthData& item, CurrenciesSpendingPlace place,
                                    const std::string& target);
    void OnPlayerCurrenciesIncrease(const WorthData& item, AwardSourcePlace place, const std::string& target);
    // "experience_gain": "userXP" and "award_source" (the source's name).
    virtual void OnExperienceUpdate(AwardSourcePlace sourcePlace, int experience) = 0;
    // "coffee_booster_bought": "booster_id" and "value" (the duration in whole seconds).
    virtual void OnBuyCoffeeBooster(int coffeeBoosterId, int duration) = 0;
    // "coffee_booster_activate": "booster_id" and "value" (the duration in whole seconds).
    virtual void OnActivateCoffeeBooster(int coffeeBoosterId, int duration) = 0;
    // "MasterServerInit" with the master server address.
    virtual void SendServerInfo() = 0;
    // "ping" with the server's base address and the ping.
    virtual void Ping(const std::string& serverName, int ping) = 0;
    // "policy" {"shown": "true"}, then one "policy" {"ping": "0"} every 5 seconds until confirmed.
    virtual void OnPolicyPopupShown() = 0;
    // Stops the latest ping routine and sends "policy" {"confirm": "true"}.
    virtual void OnPolicyPopupConfirmed() = 0;
    // "policy" {"open_link": url}: the player opened one of the agreement's pages.
    virtual void OnPolicyPopupOpenLink(const std::string& url) = 0;
    // "policy" {"accept_privacy" / "accept_terms_of_use" / "accept_data_collection": "true"}: the
    // first change of that agreement toggle.
    virtual void OnPolicyPopupAcceptPrivacy() = 0;
    virtual void OnPolicyPopupAcceptTermsOfUse() = 0;
    virtual void OnPolicyPopupAcceptDataCollection() = 0;
    // "tutorial_step_start" {"tutorial_step": the id in decimal}: a general tutorial step started.
    // Nothing by default.
    virtual void OnTutorialStepActivate(int /*tutorialStepId*/) {}
    // "tutorial_action" {"action_id", "action_name"}: a general tutorial step action started.
    virtual void OnTutorialActionActivate(int /*actionId*/, const std::string& /*actionName*/) {}
    // The predefined tutorial-complete event (Firebase Analytics only): the tutorial's last step.
    virtual void OnTutorialCompletedFirebase() {}
    // "timer_start" with the timer id (Firebase Analytics only).
    virtual void StartTimer(const std::string& timerId) = 0;
    // "request_error": "error_type" (the status code, or "Error code did not come"),
    // "error_message" (the error data's message, else `msg`; "Error message did not come" when there
    // is none; at most 70 characters), "request_data" (the request path, or "Error URL did not
    // come") and "source".
    virtual void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                                  const std::string& msg) = 0;
    // "AssetBundleDownload": "asset_bundle_name", "asset_bundle_index", "avg_download_speed" (the
    // time the bundle took, in game clock seconds) and "asset_bundle_link" (its remote address).
    // Nothing by default, so facades that do not report bundles need not say so.
    virtual void OnBundleLoaded(int /*index*/, const std::string& /*bundleName*/, std::int64_t /*timeTaken*/,
                                const std::string& /*remotePath*/) {}
    // "in_app_purchase_fail": "purchase_ID" (the order id as the caller may show it: the purchase
    // confirmation passes its MD5) and "purchase_status" (the server's message).
    virtual void OnInAppPurchaseFail(const std::string& orderId, const std::string& status) = 0;
    // "quest_chain_collect": "type" (the chain kind in lower case) and "index" (the step, decimal).
    // Nothing by default.
    virtual void CollectChainReward(const std::string& /*type*/, const std::string& /*index*/) {}
    // "Building_shop_clicked", a bare name on the full route: the HUD's shop button opened the shop.
    // Nothing by default.
    virtual void OnBuildingShopClicked() {}
    // "seed_wisher_tap": a ready generator was tapped and claimed; "timer_value" (seconds until its
    // next wish, 0 when every wish is done), "character_id" and "amount" (its wishes).
    virtual void OnGeneratorTapped(std::int64_t /*timerValue*/, int /*amount*/, int /*characterId*/) {}
    // "market_item_bought": "building_id" and "building_level" of the marketplace offer bought.
    // Nothing by default.
    virtual void OnMarketplacePurchaseItem(int /*buildingId*/, int /*buildingLevel*/) {}
    // "market_skip_refresh": "time_left" (seconds): the marketplace's refresh was bought early.
    // Nothing by default.
    virtual void OnMarketplaceSkipTimer(float /*timeLeft*/) {}
    // "claim_building": "building_id", "buildingName", "buildingType" (the kind's name),
    // "buildingLevel", "building_Position" and "business_sectors_type" (the sector's name): a map
    // object was collected or claimed. Nothing by default.
    virtual void OnClaimBuilding(int /*typeId*/, const std::string& /*name*/, MapObjectintTypes /*kind*/,
                                 int /*level*/, const std::string& /*position*/,
                                 BusinessSectorsTypes /*sector*/) {}
    // "buildingDeleted": "building_id" (the type id), "building_level", "building_Positions" (the
    // cells as `[["x": X, "y": Y],...]`) and "count" (how many): buildings of one type and level
    // were taken off the map into storage. Nothing by default.
    virtual void BuildingsRemoval(int /*buildingId*/, int /*buildingLevel*/,
                                  const std::vector<Vector2F>& /*positions*/) {}
    // "unlock_sub_sector" for one opened locked sector: "business_sectors_type" (the business sector's
    // id), "business_sectors_level" (the sector's level), "business_sectors_name" (the business
    // sector's name), "locked_sector_name" (its art) and "locked_sector_id". Nothing by default.
    virtual void OnSubSectorUnlockedVerified(int /*businessSectorId*/, int /*level*/,
                                             const std::string& /*artName*/, int /*lockedSectorId*/) {}
    // "unlock_sub_sector" for sectors opened together: the business sector's name as its type and
    // name, level "1", art "empty" and the ids joined with ",". Nothing by default.
    virtual void OnSubSectorsUnlockedVerified(const std::vector<int>& /*lockedSectorIds*/,
                                              BusinessSectorsTypes /*sector*/) {}
    // "food_supply_cook": "food_supply_recipe" and "food_supply_meal", both ids as decimal text.
    virtual void FoodSupplyCook(const std::string& recipeId, const std::string& productId) = 0;
    // "order_completed" (of "FoodSupply", order 0, the bar's amount as text), then
    // "food_supply_feed": the warehouse's distinct products and the fed slots counted before the
    // feeding, and the bar's amount after it.
    virtual void FoodSupplyFeed(int warehouseProducts, int fedSlots, float barAmount) = 0;
    // "food_supply_gift": a citizen gift was claimed, with "gift_id". Nothing by default.
    virtual void FoodSupplyGift(int /*giftId*/) {}
    // "unlock_slot": "slot_target" (the feature), "slot_position" and "slot_id".
    virtual void UnlockSlotEvent(const std::string& feature, int slotId, const std::string& place) = 0;
    // "order_completed" (of the sector "Souk") and then "buy_souk_slot": a slot of the bazaar was
    // bought; the target ("TopSlot", "BottomSlot" or "Lootbox"), the slot's id (a box's type) and
    // the product ids granted, each followed by a blank.
    virtual void BuySoukSlot(const std::string& target, int slotId, const std::string& rewards) = 0;
    // "use_building_item" (Firebase Analytics only): "target_id", "target_level" (the consumer's type
    // id and level), "source_build_id" and "source_build_lvl" (the delivered building's): a building
    // was delivered to a consumer that required it. Nothing by default.
    virtual void UseBuildingItem(const std::string& /*targetId*/, const std::string& /*targetLevel*/,
                                 const std::string& /*sourceId*/, const std::string& /*sourceLevel*/) {}
    // "platform_complete" (Firebase Analytics only): "platform_id" (the platform's type id): the
    // last slot of a platform was filled. Nothing by default.
    virtual void PlatformIsCompleted(const std::string& /*id*/) {}
    // "seaport_send_order" and "seaport_skip_order" (Firebase Analytics only): "order_id" (the ship
    // order's id in decimal): a ship order was sent or skipped. Nothing by default.
    virtual void SendSeaportOrder(const std::string& /*orderId*/) {}
    virtual void SkipSeaportOrder(const std::string& /*orderId*/) {}

    // ---- store, videos and orders ----
    // "buy_soft_currency_bundle": "bundle_id", "premium_amount_bundle" (the price's text) and
    // "bundle_name" of the bank product bought.
    virtual void SendSoftCurrencyBundleBoughtEvent(int bundleId, const std::string& price,
                                                   const std::string& name) = 0;
    // "purchase": "product_id" (the store id's last dot-separated part) and "store_price".
    virtual void OnInAppPurchase(const std::string& storeId, float price) = 0;
    // "event_purchase_queltpass": "store_id" (the store id's last part).
    virtual void OnPurchaseQueltPass(const std::string& storeId) = 0;
    // "ads_wached": "ads_source_of_use" (the panel's name).
    virtual void OnAdsWatched(const std::string& source) = 0;
    // A rewarded video finished on `panel`: the refresh of the market's orders, the restaurant and
    // the casino's free spin each send their bare event; other panels send nothing.
    virtual void OnWatchedVideoAdSuccess(AdTypePanel panel) = 0;
    // "daily_bonus_collected" with "day" (decimal), no default parameters.
    virtual void OnDailyBonusCollected(int day) = 0;
    // "shuffle_order": "shuffle_target", "shuffle_price" and "shuffle_slotId".
    virtual void OnShuffle(const std::string& target, const std::string& price,
                           const std::string& slotId) = 0;
    // "order_completed": "business_sectors_type", "order_id" and "order_reward".
    virtual void OnOrderSent(const std::string& businessSectorsTypes, int orderId,
                             const std::string& reward) = 0;
    // "order_completed" of a character's order: "building_id" (text) for a building, else
    // "character_id" (int).
    virtual void OnCharacterOrderCompleted(int id, bool isBuilding) = 0;

    // ---- buildings, map and production ----
    // "claim_mine_partition": "partition_id", "building_id", "buildingName", "buildingType",
    // "buildingLevel" and "building_Position".
    virtual void OnClaimMinePartition(int id, int buildingId, const std::string& name,
                                      const std::string& type, int level, const std::string& position) = 0;
    // "drop_product": "product_id", "business_sectors_type", "drop_position" ("x y") and
    // "products_left".
    virtual void OnDropProduct(int productId, BusinessSectorsTypes sector, int cellX, int cellY,
                               int productsLeftInTheWarehouse) = 0;
    // "debrisItemObtain" and "cardItemObtain": "product_id", "count", "building_id" (text) and
    // "building_level".
    virtual void DebrisItemObtain(int productId, int count, int buildingId, int buildingLevel) = 0;
    virtual void CardItemObtain(int productId, int count, int buildingId, int buildingLevel) = 0;
    // "orbSpawn" and "orbLost": "orb_id".
    virtual void OrbSpawn(int orbId) = 0;
    virtual void OrbReachFinalPosition(int orbId) = 0;
    // "orbCatch": "orb_id", "building_id" (text) and "building_level".
    virtual void OrbCatch(int orbId, int buildingId, int buildingLevel) = 0;
    // "Built_from_shop", a bare name.
    virtual void OnBuiltFromShop() = 0;
    // "event_stage_completed": "building_stage" (decimal).
    virtual void OnBuildStageBuilding(int buildingStage) = 0;
    // "event_place_building": "place_on_map" true.
    virtual void OnPlaceOnTheMapRewardedBuilding() = 0;
    // "event_start_info": "event_name", "event_day" and "building_stage" (both decimal).
    virtual void TheEventStartInfo(const std::string& eventName, int day, int buildingStage) = 0;

    // ---- launch, quests, social and settings ----
    // "ping" (Firebase Analytics only) with "stage" "0", and the player's id.
    virtual void OnBeforePing() = 0;
    // "ping" (Firebase Analytics only) with "stage" "1", "server_name" and the player's id.
    virtual void OnAfterPing(const std::string& serverName) = 0;
    // Firebase's "login" (Firebase Analytics only): the player's id and "day" (days of retention).
    virtual void OnLoginFirebase(int days) = 0;
    // "acquisitionSource" without default parameters, then "queltAcquisitionSource" with them:
    // "acquisitionCampaignName" and "acquisitionChannel".
    virtual void SendAcquisitionSource(const std::string& campaign, const std::string& channel) = 0;
    // "quest_chain_collect" is above; "promptShown": "prompt_id", "prompt_name", "recounting".
    virtual void OnPromptShown(int promptId, const std::string& name, bool recounting) = 0;
    // "rate_us_clicked": "accepted".
    virtual void RateUsClicked(bool accepted) = 0;
    // "ConnectGPG" (Firebase Analytics only): "success" ("True"/"False") and the player's id.
    virtual void OnConnectGPG(bool success) = 0;
    // "open_by_local_notification" (Firebase Analytics only): "title".
    virtual void OpenGameByLocalNotification(const std::string& title) = 0;
    // "notification_status" (Firebase Analytics only): "status".
    virtual void NotificationPermissionStatus(const std::string& status) = 0;
    // "ui_click": "ui_target".
    virtual void OnUiClick(const std::string& target) = 0;
    // "skip_intro_video", a bare name without default parameters.
    virtual void SkipIntroVideo() = 0;

    // Removes the facade's listeners; afterwards no facade of this process reports loading steps.
    virtual void Dispose() = 0;
};

}  // namespace fd
