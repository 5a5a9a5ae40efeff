/*
 * Turns calls from game code and signals heard at run time into named analytics events. Most
 * events fill the record's Params map and go through SendCustomEvent and SendEvent to the
 * manager's LogEvent; the Firebase-only ones fill the Parameters list and call LogEventFirebase
 * directly. Inject has to run before PostConstruct, which subscribes only to the signals whose
 * pointers are already set. Between calls the object keeps the policy popup's state with its
 * repeating ping, and a short window of server response times that GetServerResponseTime
 * summarises on request.
 */
#include "analytics/QueltAnalytics.h"

#include <algorithm>
#include <string>
#include <utility>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/UserProfileEventData.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/app/startup/SignalGameInitialized.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "player/RewardSignals.h"
#include "quests/QuestSignals.h"
#include "quests/achievements/AchievementSignals.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/TextForm.h"

namespace fd {

namespace {

// The predefined tutorial-complete event of Firebase Analytics.
constexpr std::string_view kTutorialCompleteEvent = "tutorial_complete";

// Scheme, host and path of an address: a query or fragment (which may carry the player's data)
// and any user information before the host are left out.
std::string AddressWithoutQuery(const std::string& url) {
    std::string address = url.substr(0, url.find_first_of("?#"));
    const auto scheme = address.find("://");
    // Without "://" the text is taken to begin with the host. The 3 is the length of "://".
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = address.find('/', hostStart);
    // The search runs backwards from the end of the host part, so an "@" further on in the path is
    // not mistaken for the end of the user information.
    const std::size_t at = address.rfind('@', hostEnd == std::string::npos ? address.size() : hostEnd);
    // With no "@" in the host part there is nothing to erase. The second test keeps the erase
    // length from wrapping round if an "@" stands before the host.
    if (at != std::string::npos && at >= hostStart) {
        address.erase(hostStart, at + 1 - hostStart);
    }
    return address;
}

}  // namespace

// The ping callbacks hold a plain pointer to this object, so each routine still in the list is
// stopped before the members go away. The list is walked rather than the latest handle because
// several routines can be running at once.
QueltAnalytics::~QueltAnalytics() {
    for (const auto& routine : m_policyPingRoutines) {
        routine->Dispose();
    }
}

void QueltAnalytics::Inject(ioc::Injector& in) {
    // These members are requested without IfBound, unlike the optional group below. The code that
    // uses them still tests for null, so a facade assembled by hand with only some of them set
    // skips the matching events.
    in(jAnalyticsManager)(jRunState)(jServerRequest)(jNetworkSettings)(jFrameHooks)(jHidePreloaderAfterGameLaunchSignal)(jSignalUserCreated)(jSignalGameInitialized)(jAuthorizationStartedSignal)(jAuthorizationSuccessSignal)(jBundlesLoadingFinishedSignal)(jSignalOnCityMapLoaded)(jGameDataLoadedSignal);
    in(jSignalOnRepairBuildingAction)(jSignalOnCityNameChanged)(jSignalOnSettingsLanguageChanged)(jSignalOnSocialConnectAction)(jSignalOnRequestSendAction)(jSignalOnRequestReceivedAction)(jSignalOnInviteSentAction);
    // Signals of the units that send them, and the container for the player's models, which are
    // read when an event needs them (the facade is made before them).
    in.IfBound(jInjectionBinder)
        .IfBound(jUserLevelUpSignal)
        .IfBound(jSignalOnQuestCompletedOnServer)
        .IfBound(jSignalMergeCompleted)
        .IfBound(jSignalOnMapBuildingsUpgradeStarted)
        .IfBound(jSignalOnClaimReward)
        .IfBound(jAnaliticsTutorialStepCompletedSignal)
        .IfBound(jAnalyticsAchievementUnlock)
        .IfBound(jSignalOnAuthorizeSocialProfile);
}

// Subscribes to whatever Inject has set; a signal that is null here is not picked up later.
// Calling this twice would add the listeners again and double the events they send. The handlers
// capture this object, which is why their connections are kept in members.
void QueltAnalytics::PostConstruct() {
    if (jHidePreloaderAfterGameLaunchSignal != nullptr) {
        // Kept apart from the group that Dispose disconnects, so a launch that completes after
        // Dispose is still reported.
        m_launchConnection = jHidePreloaderAfterGameLaunchSignal->AddOnce([this] { OnLaunchCompleted(); });
    }
    if (jSignalUserCreated != nullptr) {
        m_connections += jSignalUserCreated->AddListener(
            [this](bool isCreated, const std::string& playerId) { OnUserCreated(isCreated, playerId); });
    }
    if (jSignalGameInitialized != nullptr) {
        m_connections += jSignalGameInitialized->AddListener([this] { OnGameInitializedFirstTime(); });
    }
    if (jAuthorizationStartedSignal != nullptr) {
        m_connections +=
            jAuthorizationStartedSignal->AddListener([this] { SendCurrentLoadStep("AuthorizationStarted"); });
    }
    if (jAuthorizationSuccessSignal != nullptr) {
        // The signal's text argument is dropped: a loading step carries only its own name.
        m_connections += jAuthorizationSuccessSignal->AddListener(
            [this](const std::string&) { SendCurrentLoadStep("AuthorizationSuccess"); });
    }
    if (jBundlesLoadingFinishedSignal != nullptr) {
        m_connections += jBundlesLoadingFinishedSignal->AddListener(
            [this](bool) { SendCurrentLoadStep("AssetBundlesLoad"); });
    }
    if (jSignalOnCityMapLoaded != nullptr) {
        m_connections += jSignalOnCityMapLoaded->AddListener(
            [this](const Id<IPlayerProfile>&, const std::shared_ptr<IUserCity>&,
                   const std::shared_ptr<ICityMap>&) { SendCurrentLoadStep("CityMapLoaded"); });
    }
    if (jGameDataLoadedSignal != nullptr) {
        m_connections +=
            jGameDataLoadedSignal->AddListener([this] { SendCurrentLoadStep("GameConfigLoaded"); });
    }
    if (jServerRequest != nullptr) {
        // Listens to the transport's answers to collect durations; no event is sent from here.
        m_connections += jServerRequest->ResponseReceived().AddListener(
            [this](const std::shared_ptr<RequestData>& requestData) { LogServerResponseTime(requestData); });
    }
    ListenToCatalogueSignals();
}

// Stops the listeners first, then marks the run as reloaded. From then on a facade sharing this
// run state skips the loading steps and the user creation event, so a restart inside one process
// does not report them again. The policy ping is not touched here; the confirmation or the
// destructor ends it.
void QueltAnalytics::Dispose() {
    m_connections.DisconnectAll();
    if (jRunState != nullptr) {
        jRunState->MarkGameReloaded();
    }
}

void QueltAnalytics::SendEvent(const UserProfileEventData&, AnalyticsType) {}

// The analytics type is not read, so each value takes the same route. The record is passed on by
// reference and the manager may add default parameters to it, so a caller should not expect its
// map to be unchanged afterwards.
void QueltAnalytics::SendEvent(CustomEventData& eventData, AnalyticsType) {
    if (jAnalyticsManager != nullptr) {
        jAnalyticsManager->LogEvent(eventData, true);
    }
}

// The common exit for events that use the Params map. It tolerates a missing manager through
// SendEvent, which is why the callers do not check for one themselves.
void QueltAnalytics::SendCustomEvent(CustomEventData* eventData) {
    if (eventData == nullptr) {
        return;
    }
    SendEvent(*eventData, AnalyticsType::All);
}

// For example, the step "CityMapLoaded" gives the event "loadStep" with "loadStepName" set to
// "CityMapLoaded". Without a run state the game counts as not reloaded and the step is sent.
void QueltAnalytics::SendCurrentLoadStep(const std::string& step) {
    if (IsGameReloaded()) {
        return;
    }
    CustomEventData data("loadStep", "loadStepName", step);
    SendCustomEvent(&data);
}

void QueltAnalytics::OnUserCreated(bool isCreated, const std::string& playerId) {
    if (IsGameReloaded()) {
        return;
    }
    CustomEventData data("user_created");
    data.Params = analytics::ParameterMap{{"is_new_user", isCreated}, {"player_id", playerId}};
    SendCustomEvent(&data);
}

void QueltAnalytics::OnGameInitializedFirstTime() {
    // No parameter map: the manager sends the bare name.
    CustomEventData data("game_initialized");
    SendCustomEvent(&data);
}

void QueltAnalytics::OnLaunchCompleted() {
    CustomEventData data("finishLoadApplication");
    // An empty map is not the same as no map: the manager adds the default parameters only to a
    // record that has one. Without this line the event would go out as a bare name.
    data.Params.emplace();
    SendCustomEvent(&data);
    // A ping of 0 sends no event. The launch event is sent first, so the ping follows it.
    if (jServerRequest != nullptr && jServerRequest->Ping() != 0) {
        Ping(jServerRequest->ServerUrl(), jServerRequest->Ping());
    }
}

void QueltAnalytics::Ping(const std::string& serverName, int ping) {
    CustomEventData data("ping");
    data.Params.emplace();
    data.Params->Set("server_name", analytics::Value(serverName));
    // The braces make the compiler reject a narrowing conversion, which a cast would let through
    // unnoticed.
    data.Params->Set("ping", analytics::Value(std::int32_t{ping}));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnPlayerCurrenciesIncrease(CurencyType curencyType, int amount,
                                                AwardSourcePlace sourcePlace) {
    CustomEventData data("get_currencies");
    data.Params.emplace();
    data.Params->Set("currencyName", analytics::Value(CurencyTypeText(curencyType)));
    data.Params->Set("award_source", analytics::Value(AwardSourcePlaceText(sourcePlace)));
    data.Params->Set("virtualCurrencyAmount", analytics::Value(std::int32_t{amount}));
    SendCustomEvent(&data);
}

// The target is accepted for the interface but not reported; the spending place is what tells the
// events apart. The amount goes out as given, with no sign change, so the event name alone marks
// it as spending.
void QueltAnalytics::OnPlayerCurrenciesDecrease(CurencyType curencyType, int amount,
                                                CurrenciesSpendingPlace place,
                                                const std::string& /*target*/) {
    CustomEventData data("spend_currency");
    data.Params.emplace();
    data.Params->Set("currencyName", analytics::Value(CurencyTypeText(curencyType)));
    data.Params->Set("virtualCurrencyAmount", analytics::Value(std::int32_t{amount}));
    data.Params->Set("currencies_spending_place", analytics::Value(CurrenciesSpendingPlaceName(place)));
    SendCustomEvent(&data);
}

// Reports the experience number exactly as the caller passes it, together with the source that
// awarded it.
void QueltAnalytics::OnExperienceUpdate(AwardSourcePlace sourcePlace, int experience) {
    CustomEventData data("experience_gain");
    data.Params.emplace();
    data.Params->Set("userXP", analytics::Value(std::int32_t{experience}));
    data.Params->Set("award_source", analytics::Value(AwardSourcePlaceText(sourcePlace)));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnBuyCoffeeBooster(int coffeeBoosterId, int duration) {
    CustomEventData data("coffee_booster_bought");
    data.Params.emplace();
    data.Params->Set("booster_id", analytics::Value(std::int32_t{coffeeBoosterId}));
    data.Params->Set("value", analytics::Value(std::int32_t{duration}));
    SendCustomEvent(&data);
}

void QueltAnalytics::FoodSupplyGift(int giftId) {
    CustomEventData data("food_supply_gift");
    data.Params.emplace();
    data.Params->Set("gift_id", analytics::Value(std::int32_t{giftId}));
    SendCustomEvent(&data);
}

// Uses the same two parameters as the purchase event, so only the event name separates buying a
// booster from activating it. In both, "value" is the duration.
void QueltAnalytics::OnActivateCoffeeBooster(int coffeeBoosterId, int duration) {
    CustomEventData data("coffee_booster_activate");
    data.Params.emplace();
    data.Params->Set("booster_id", analytics::Value(std::int32_t{coffeeBoosterId}));
    data.Params->Set("value", analytics::Value(std::int32_t{duration}));
    SendCustomEvent(&data);
}

// No map is created, so this event goes out as a bare name without default parameters.
void QueltAnalytics::OnBuildingShopClicked() {
    CustomEventData data("Building_shop_clicked");
    SendCustomEvent(&data);
}

void QueltAnalytics::OnGeneratorTapped(std::int64_t timerValue, int amount, int characterId) {
    CustomEventData data("seed_wisher_tap");
    data.Params.emplace();
    data.Params->Set("timer_value", analytics::Value(timerValue));
    data.Params->Set("character_id", analytics::Value(std::int32_t{characterId}));
    data.Params->Set("amount", analytics::Value(std::int32_t{amount}));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnMarketplacePurchaseItem(int buildingId, int buildingLevel) {
    CustomEventData data("market_item_bought");
    data.Params.emplace();
    data.Params->Set("building_id", analytics::Value(std::int32_t{buildingId}));
    data.Params->Set("building_level", analytics::Value(std::int32_t{buildingLevel}));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnMarketplaceSkipTimer(float timeLeft) {
    CustomEventData data("market_skip_refresh");
    data.Params.emplace();
    // Widened from float to double, which loses nothing.
    data.Params->Set("time_left", analytics::Value(static_cast<double>(timeLeft)));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnClaimBuilding(int typeId, const std::string& name, MapObjectintTypes kind, int level,
                                     const std::string& position, BusinessSectorsTypes sector) {
    CustomEventData data("claim_building");
    data.Params.emplace();
    // The id is sent as text here and in "buildingDeleted", but as an integer in
    // "market_item_bought". Check the event in question before reusing or comparing this
    // parameter.
    data.Params->Set("building_id", analytics::Value(std::to_string(typeId)));
    data.Params->Set("buildingName", analytics::Value(name));
    data.Params->Set("buildingType", analytics::Value(ToString(kind)));
    data.Params->Set("buildingLevel", analytics::Value(std::int32_t{level}));
    data.Params->Set("building_Position", analytics::Value(position));
    data.Params->Set("business_sectors_type", analytics::Value(ToString(sector)));
    SendCustomEvent(&data);
}

// Writes the positions into one text value, since a parameter holds a single value. Two positions
// give [["x": a, "y": b],["x": c, "y": d]] and an empty list gives [] with a count of 0; the event
// is sent in both cases.
void QueltAnalytics::BuildingsRemoval(int buildingId, int buildingLevel,
                                      const std::vector<Vector2F>& positions) {
    std::string list = "[";
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The comma is written before each entry but the first, so none is left over at the end.
        if (i > 0) {
            list += ",";
        }
        list += "[\"x\": " + FloatToText(positions[i].X) + ", \"y\": " + FloatToText(positions[i].Y) + "]";
    }
    list += "]";
    CustomEventData data("buildingDeleted");
    data.Params.emplace();
    data.Params->Set("building_id", analytics::Value(std::to_string(buildingId)));
    data.Params->Set("building_level", analytics::Value(std::int32_t{buildingLevel}));
    data.Params->Set("building_Positions", analytics::Value(list));
    data.Params->Set("count", analytics::Value(static_cast<std::int32_t>(positions.size())));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnSubSectorUnlockedVerified(int businessSectorId, int level, const std::string& artName,
                                                 int lockedSectorId) {
    CustomEventData data("unlock_sub_sector");
    data.Params.emplace();
    data.Params->Set("business_sectors_type", analytics::Value(std::to_string(businessSectorId)));
    data.Params->Set("business_sectors_level", analytics::Value(std::int32_t{level}));
    // The same sector number is sent twice: as digits in "business_sectors_type" and here as the
    // text ToString gives for the enum value.
    data.Params->Set("business_sectors_name",
                     analytics::Value(ToString(static_cast<BusinessSectorsTypes>(businessSectorId))));
    data.Params->Set("locked_sector_name", analytics::Value(artName));
    data.Params->Set("locked_sector_id", analytics::Value(std::int32_t{lockedSectorId}));
    SendCustomEvent(&data);
}

// Reports several sectors in one event, under the same event name as the single-sector method. The
// parameter names match too, but level and sector id are text here and integers there, and the
// sector type is the ToString text instead of digits.
void QueltAnalytics::OnSubSectorsUnlockedVerified(const std::vector<int>& lockedSectorIds,
                                                  BusinessSectorsTypes sector) {
    std::string ids;
    for (const int id : lockedSectorIds) {
        // Ids 4 and 7 become "4,7". Testing the text for emptiness is enough to find the first id,
        // because each id adds at least one digit. An empty list leaves the text empty and the
        // event is still sent.
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    CustomEventData data("unlock_sub_sector");
    data.Params.emplace();
    data.Params->Set("business_sectors_type", analytics::Value(ToString(sector)));
    data.Params->Set("business_sectors_level", analytics::Value(std::string("1")));
    data.Params->Set("business_sectors_name", analytics::Value(ToString(sector)));
    // No single art name fits a group of sectors, so a fixed word fills the parameter and the
    // event keeps the same set of names.
    data.Params->Set("locked_sector_name", analytics::Value(std::string("empty")));
    data.Params->Set("locked_sector_id", analytics::Value(ids));
    SendCustomEvent(&data);
}

void QueltAnalytics::SendServerInfo() {
    // Without network settings the event is still sent, with an empty server address.
    const std::string masterServer =
        jNetworkSettings != nullptr ? jNetworkSettings->MasterServerUrl() : std::string();
    CustomEventData data("MasterServerInit", "master_server", masterServer);
    SendCustomEvent(&data);
}

void QueltAnalytics::OnTutorialStepActivate(int tutorialStepId) {
    CustomEventData data("tutorial_step_start");
    data.Params.emplace();
    data.Params->Set("tutorial_step", analytics::Value(std::to_string(tutorialStepId)));
    SendCustomEvent(&data);
}

void QueltAnalytics::OnTutorialActionActivate(int actionId, const std::string& actionName) {
    CustomEventData data("tutorial_action");
    data.Params.emplace();
    data.Params->Set("action_id", analytics::Value(std::int32_t{actionId}));
    data.Params->Set("action_name", analytics::Value(actionName));
    SendCustomEvent(&data);
}

// Takes the Firebase route by name alone, so the other back ends do not receive this event.
void QueltAnalytics::OnTutorialCompletedFirebase() {
    if (jAnalyticsManager != nullptr) {
        jAnalyticsManager->LogEventFirebase(std::string(kTutorialCompleteEvent));
    }
}

// This route bypasses SendEvent and its null test, so the manager is checked here, as in the other
// methods that call LogEventFirebase. The id goes into Parameters, the list that route reads, and
// not into the Params map.
void QueltAnalytics::StartTimer(const std::string& timerId) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data("timer_start");
    data.Parameters = std::vector<analytics::FirebaseParameter>{analytics::FirebaseParameter("id", timerId)};
    jAnalyticsManager->LogEventFirebase(data);
}

// With an error record, its message, code and address are used and the separate message is
// ignored, even when the record's own message is empty. Without one, the separate message is used
// and fixed texts stand in for the code and address, so the event has the same four parameters
// either way.
void QueltAnalytics::SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                                      const std::string& msg) {
    constexpr std::size_t kMaxMessage = 70;
    std::string message = errorData ? errorData->ErrorMessage() : msg;
    if (message.empty()) {
        // Filled in before the length check; at 26 characters the text fits well inside the limit.
        message = "Error message did not come";
    }
    // The limit counts bytes: a message of 100 is cut to its first 70, and one of exactly 70 is
    // left as it is.
    if (message.size() > kMaxMessage) {
        message.resize(kMaxMessage);
    }
    CustomEventData data("request_error");
    data.Params =
        analytics::ParameterMap{{"error_type", errorData ? std::to_string(errorData->HttpErrorCode())
                                                         : std::string("Error code did not come")},
                                {"error_message", message},
                                {"request_data", errorData ? AddressWithoutQuery(errorData->URL())
                                                           : std::string("Error URL did not come")},
                                {"source", source}};
    SendCustomEvent(&data);
}

void QueltAnalytics::OnBundleLoaded(int index, const std::string& bundleName, std::int64_t timeTaken,
                                    const std::string& remotePath) {
    CustomEventData data("AssetBundleDownload");
    data.Params = analytics::ParameterMap{{"asset_bundle_name", bundleName},
                                          {"asset_bundle_index", static_cast<std::int32_t>(index)},
                                          {"avg_download_speed", timeTaken},
                                          {"asset_bundle_link", remotePath}};
    SendCustomEvent(&data);
}

// Shared by the policy popup handlers and the repeating ping. They all report the event "policy"
// with one text parameter and differ only in its key and value.
void QueltAnalytics::SendPolicyEvent(const char* key, const char* value) const {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data("policy");
    data.Parameters = std::vector<analytics::FirebaseParameter>{analytics::FirebaseParameter(key, value)};
    jAnalyticsManager->LogEventFirebase(data);
}

void QueltAnalytics::CollectChainReward(const std::string& type, const std::string& index) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data("quest_chain_collect");
    // The type comes first and the index second; the manager appends the default parameters after
    // them.
    data.Parameters = std::vector<analytics::FirebaseParameter>{analytics::FirebaseParameter("type", type),
                                                                analytics::FirebaseParameter("index", index)};
    jAnalyticsManager->LogEventFirebase(data);
}

void QueltAnalytics::UseBuildingItem(const std::string& targetId, const std::string& targetLevel,
                                     const std::string& sourceId, const std::string& sourceLevel) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data("use_building_item");
    // Both buildings are described by id and level, target first and source second. All four
    // values are text supplied by the caller and are not checked here.
    data.Parameters = std::vector<analytics::FirebaseParameter>{
        analytics::FirebaseParameter("target_id", targetId),
        analytics::FirebaseParameter("target_level", targetLevel),
        analytics::FirebaseParameter("source_build_id", sourceId),
        analytics::FirebaseParameter("source_build_lvl", sourceLevel)};
    jAnalyticsManager->LogEventFirebase(data);
}

void QueltAnalytics::PlatformIsCompleted(const std::string& id) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data("platform_complete");
    data.Parameters =
        std::vector<analytics::FirebaseParameter>{analytics::FirebaseParameter("platform_id", id)};
    jAnalyticsManager->LogEventFirebase(data);
}

void QueltAnalytics::SendSeaportOrder(const std::string& orderId) {
    LogSeaportOrderEvent("seaport_send_order", orderId);
}

void QueltAnalytics::SkipSeaportOrder(const std::string& orderId) {
    LogSeaportOrderEvent("seaport_skip_order", orderId);
}

// Sending and skipping an order differ only in the event name, so both public methods come through
// here and carry the same "order_id" parameter.
void QueltAnalytics::LogSeaportOrderEvent(const std::string& name, const std::string& orderId) {
    if (jAnalyticsManager == nullptr) {
        return;
    }
    CustomEventData data(name);
    data.Parameters =
        std::vector<analytics::FirebaseParameter>{analytics::FirebaseParameter("order_id", orderId)};
    jAnalyticsManager->LogEventFirebase(data);
}

// "shown" is reported each time the popup appears, ahead of the first ping. After a confirmation
// it is still reported, but StartPolicyPing then starts nothing.
void QueltAnalytics::OnPolicyPopupShown() {
    SendPolicyEvent("shown", "true");
    StartPolicyPing();
}

void QueltAnalytics::OnPolicyPopupConfirmed() {
    // Set before the rest so that routines from earlier showings stop too: only the latest is
    // disposed here, and the others see the flag on their next tick. If the popup was shown twice,
    // the second routine ends at once, while the first sends one more "ping" and then ends itself.
    // Nothing in this class clears the flag again.
    m_policyConfirmed = true;
    if (m_policyPing) {
        m_policyPing->Dispose();
    }
    SendPolicyEvent("confirm", "true");
}

void QueltAnalytics::OnPolicyPopupOpenLink(const std::string& url) {
    // The pointer stays valid for the whole call, because the caller's string outlives it.
    SendPolicyEvent("open_link", url.c_str());
}

void QueltAnalytics::OnPolicyPopupAcceptPrivacy() {
    SendPolicyEvent("accept_privacy", "true");
}

void QueltAnalytics::OnPolicyPopupAcceptTermsOfUse() {
    SendPolicyEvent("accept_terms_of_use", "true");
}

void QueltAnalytics::OnPolicyPopupAcceptDataCollection() {
    SendPolicyEvent("accept_data_collection", "true");
}

// Reports "ping" at a fixed period from the popup's appearance until the confirmation. Without
// frame hooks there is nothing to drive the timer, so the problem is logged and the popup carries
// on without pings.
void QueltAnalytics::StartPolicyPing() {
    // Replaces the handle without stopping the routine it held.
    m_policyPing.reset();
    if (m_policyConfirmed) {
        return;
    }
    if (jFrameHooks == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Analytics, "[Analytics] No frame hooks: the policy ping does not run.");
        return;
    }
    // Created empty before subscribing, so the callback can refer to the very handle that stops
    // it.
    auto routine = std::make_shared<rx::Disposable>();
    // The callback holds a weak reference. A shared one would make the routine own itself through
    // its own callback and keep it alive in a cycle.
    std::weak_ptr<rx::Disposable> weakRoutine = routine;
    *routine =
        rx::Interval(*jFrameHooks, kPolicyPingPeriodSeconds).Subscribe([this, weakRoutine](std::int64_t) {
            // Sent before the flag is tested, so a routine still running at the confirmation
            // reports one last time.
            SendPolicyEvent("ping", "0");
            if (m_policyConfirmed) {
                if (const auto self = weakRoutine.lock()) {
                    self->Dispose();
                }
            }
        });
    // Drops routines that have already stopped, so repeated showings do not make the list grow
    // without end. Running ones stay, because the destructor has to reach them.
    std::erase_if(m_policyPingRoutines, [](const auto& earlier) { return earlier->IsDisposed(); });
    m_policyPingRoutines.push_back(routine);
    // The move comes after the push: the other way round, the list would receive an empty pointer.
    m_policyPing = std::move(routine);
}

// Keeps a sliding window in order of arrival. A null record adds nothing.
void QueltAnalytics::LogServerResponseTime(const std::shared_ptr<RequestData>& requestData) {
    if (!requestData) {
        return;
    }
    m_serverResponsesTimeList.push_back(requestData->Duration);
    // The eleventh duration pushes out the oldest one, at the front, so the list never stays above
    // ten. GetServerResponseTime relies on this bound for its fixed positions.
    if (m_serverResponsesTimeList.size() > kResponseTimesKept) {
        m_serverResponsesTimeList.erase(m_serverResponsesTimeList.begin());
    }
}

ServerResponseAnalytic QueltAnalytics::GetServerResponseTime() const {
    ServerResponseAnalytic result;
    const std::size_t count = m_serverResponsesTimeList.size();
    // With no answers yet the record is returned with its default values, which also keeps the
    // index arithmetic below off an empty list.
    if (count == 0) {
        return result;
    }
    // Sorts a copy: the stored list has to stay in order of arrival, or the window would drop the
    // wrong entry.
    std::vector<float> sorted = m_serverResponsesTimeList;
    std::sort(sorted.begin(), sorted.end());
    // Until the window is full only the median is set and both quartiles keep their defaults.
    // Three durations give the one at index 1; four give the mean of those at indexes 1 and 2.
    if (count < kResponseTimesKept) {
        result.Response_time_median =
            count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0f;
        return result;
    }
    // Reads fixed positions, which is valid only for a full window of ten. Durations 1 to 10 give
    // 3, 6 and 9. If kResponseTimesKept changes, these indexes have to change with it.
    auto at = [&sorted](MedianParameter position) {
        switch (position) {
            case MedianParameter::Bot: return sorted[2];
            case MedianParameter::Mid: return sorted[5];
            case MedianParameter::Top: return sorted[8];
        }
        // Reached only by a value outside the three cases. It is written as a float because the
        // lambda's return type is deduced and its return statements must agree.
        return 0.0f;
    };
    result.Response_time_quart1 = at(MedianParameter::Bot);
    result.Response_time_median = at(MedianParameter::Mid);
    result.Response_time_quart3 = at(MedianParameter::Top);
    return result;
}

}  // namespace fd
