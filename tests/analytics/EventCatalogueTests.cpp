/*
 * Holds a catalogue of facade calls and the Firebase events they must produce. A row contains a
 * call and the expected event texts; the shared test accepts data collection, logs in, runs the
 * call and compares the rendered events in order. Two further tests look at what the rendering
 * leaves out: the default parameters and the player's id.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/QueltAnalytics.h"
#include "contracts/analytics/social/AuthorizeResult.h"
#include "server/ErrorData.h"
#include "vocabulary/Price.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace event_catalogue_tests {

// What the Firebase back end received (every route reaches it), each event as
// "name{key=value,...}" with its own parameters only (the manager's default parameters and the
// player's id left out); an event without parameters of its own has no braces.
std::vector<std::string> Rendered(const analytics::RecordingFirebaseAnalytics& firebase,
                                  std::vector<std::string> defaults) {
    // The list was taken by value, so it can be extended here without touching the caller's copy.
    defaults.push_back("player_id");
    std::vector<std::string> events;
    for (const auto& event : firebase.Events()) {
        std::string own;
        for (const auto& parameter : event.parameters) {
            // Matching is by name, not by position. An own parameter that shares a name with a
            // default would vanish from the text, so a row can't check such a parameter.
            if (std::find(defaults.begin(), defaults.end(), parameter.name) == defaults.end()) {
                // The comma is written from the second parameter on: a=1 and b=2 give "a=1,b=2".
                own +=
                    (own.empty() ? "" : ",") + parameter.name + "=" + analytics::ValueText(parameter.value);
            }
        }
        events.push_back(own.empty() ? event.name : event.name + "{" + own + "}");
    }
    return events;
}

// One row: the test's name suffix, the facade call to make and the events it must leave, in
// sending order. An empty list means that the call must send nothing.
struct CatalogueCase {
    const char* name;
    std::function<void(QueltAnalytics&)> report;
    std::vector<std::string> expected;
};

// Takes the parameter through WithParamInterface because the fixture already supplies the test
// base class; TestWithParam would bring in a second one.
class CatalogueTest : public AnalyticsFixture, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTest, ReachesTheBackEndsAsCatalogued) {
    // Consent and login must come before the call. The comparison below is exact, so it also fails
    // if these two steps leave an event of their own in Firebase.
    AcceptAndLogIn();
    GetParam().report(facade);
    EXPECT_EQ(Rendered(firebase, DefaultNames()), GetParam().expected);
}

// Shared by the suites below. GoogleTest needs the names to be unique within a suite and made of
// letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<CatalogueCase>& info) {
    return info.param.name;
}

Price SoftAndHard() {
    Price price;
    // The price type is combined as bit flags. The detour through int is there to apply the
    // bitwise operator to the enum's values, and the result marks the price as soft and hard at
    // once.
    price.PriceType =
        static_cast<PriceType>(static_cast<int>(PriceType::Soft) | static_cast<int>(PriceType::Hard));
    price.SoftPrice = 100;
    price.HardPrice = 5;
    return price;
}

// ---- economy, trade and purchases ----

INSTANTIATE_TEST_SUITE_P(
    Economy, CatalogueTest,
    ::testing::Values(
        CatalogueCase{"PriceSpentGivesOneEventPerCurrency",
                      [](QueltAnalytics& a) {
                          // One call with both flags set gives two events, 100 Coins before 5
                          // Bucks, with the same spending place in both.
                          a.OnPlayerCurrenciesDecrease(SoftAndHard(),
                                                       CurrenciesSpendingPlace::UpgradeBuilding, "7");
                      },
                      {"spend_currency{currencyName=Coins,virtualCurrencyAmount=100,currencies_spending_"
                       "place=UpgradeBuilding}",
                       "spend_currency{currencyName=Bucks,virtualCurrencyAmount=5,currencies_spending_place="
                       "UpgradeBuilding}"}},
        CatalogueCase{
            "EnergyRewardIsACurrency",
            [](QueltAnalytics& a) {
                // The reported amount is the last argument, 3, and not the 0 before it.
                a.OnPlayerCurrenciesIncrease(WorthData(WorthType::Energy, 0, 3),
                                             AwardSourcePlace::QuestsAwards, "");
            },
            {"get_currencies{currencyName=Energy,award_source=QuestsAwards,virtualCurrencyAmount=3}"}},
        CatalogueCase{"BricksAndProductsAreNoCurrency",
                      [](QueltAnalytics& a) {
                          // Both calls carry amounts above zero, so the empty result comes from
                          // the kind of worth and not from a zero amount.
                          a.OnPlayerCurrenciesIncrease(WorthData(WorthType::Bricks, 0, 3),
                                                       AwardSourcePlace::QuestsAwards, "");
                          a.OnPlayerCurrenciesDecrease(WorthData(WorthType::Products, 4, 3),
                                                       CurrenciesSpendingPlace::DropProduct, "");
                      },
                      {}},
        CatalogueCase{"AnUnnamedValueGoesAsItsNumber",
                      [](QueltAnalytics& a) {
                          // Neither 42 nor 77 has a name, so the event is still sent, with the
                          // digits in place of the names.
                          a.OnPlayerCurrenciesIncrease(static_cast<CurencyType>(42), 1,
                                                       static_cast<AwardSourcePlace>(77));
                      },
                      {"get_currencies{currencyName=42,award_source=77,virtualCurrencyAmount=1}"}},
        CatalogueCase{"StoreIdSendsItsLastPart",
                      [](QueltAnalytics& a) { a.OnInAppPurchase("a.b.c", 1.5f); },
                      {"purchase{product_id=c,store_price=1.5}"}},
        CatalogueCase{"RefreshVideoSendsABareName",
                      [](QueltAnalytics& a) {
                          // Two panels are reported but one event is expected: the refresh gives
                          // the bare name, the filled order gives nothing.
                          a.OnWatchedVideoAdSuccess(AdTypePanel::RefreshOrdersInMarket);
                          a.OnWatchedVideoAdSuccess(AdTypePanel::FillOneOrder);
                      },
                      {"ad_shop_skip_timer"}},
        CatalogueCase{"SoukPurchaseIsAnOrderFirst",
                      [](QueltAnalytics& a) { a.BuySoukSlot("TopSlot", 3, "12 "); },
                      {"order_completed{business_sectors_type=Souk,order_id=3,order_reward=12 }",
                       "buy_souk_slot{souk_target=TopSlot,order_id=3,order_reward=12 }"}},
        CatalogueCase{"FailedPurchase",
                      [](QueltAnalytics& a) { a.OnInAppPurchaseFail("md5", "declined"); },
                      {"in_app_purchase_fail{purchase_ID=md5,purchase_status=declined}"}},
        CatalogueCase{"UnlockedSlot",
                      [](QueltAnalytics& a) { a.UnlockSlotEvent("FoodSupply", 2, "main"); },
                      {"unlock_slot{slot_target=FoodSupply,slot_position=main,slot_id=2}"}},
        CatalogueCase{"CharacterOrderOfABuilding",
                      [](QueltAnalytics& a) { a.OnCharacterOrderCompleted(9, true); },
                      {"order_completed{building_id=9}"}}),
    CaseName);

// ---- buildings, map and production ----

INSTANTIATE_TEST_SUITE_P(
    Buildings, CatalogueTest,
    ::testing::Values(
        CatalogueCase{"FeedingIsAnOrderFirst",
                      [](QueltAnalytics& a) { a.FoodSupplyFeed(4, 2, 12.5f); },
                      {"order_completed{business_sectors_type=FoodSupply,order_id=0,order_reward=12.5}",
                       "food_supply_feed{food_supply_resources_amount=4,food_supply_resources_used=2,food_"
                       "supply_amount=12.5}"}},
        CatalogueCase{"Cooking",
                      [](QueltAnalytics& a) { a.FoodSupplyCook("3", "41"); },
                      {"food_supply_cook{food_supply_recipe=3,food_supply_meal=41}"}},
        CatalogueCase{
            "DroppedProduct",
            [](QueltAnalytics& a) { a.OnDropProduct(5, BusinessSectorsTypes::Farm, 3, -2, 7); },
            {"drop_product{product_id=5,business_sectors_type=Farm,drop_position=3 -2,products_left=7}"}},
        CatalogueCase{"BuiltFromTheShopIsABareName",
                      [](QueltAnalytics& a) { a.OnBuiltFromShop(); },
                      {"Built_from_shop"}},
        CatalogueCase{"OrbCaught",
                      [](QueltAnalytics& a) { a.OrbCatch(2, 30, 1); },
                      {"orbCatch{orb_id=2,building_id=30,building_level=1}"}}),
    CaseName);

// ---- launch, quests, social and settings ----

class SignedInNetwork final : public ISocialNetworkCommunicator {
public:
    // This name ends up inside the event name: "google_play_services" is reported as
    // "social_google_play_connected", without its last part.
    std::string SocialNetworkName() const override { return "google_play_services"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GooglePlay; }
};

// Lives at namespace scope because the results below hold its address; the lambdas can use it
// without a capture and it outlives the tests.
const SignedInNetwork kGooglePlay;

// Error messages are limited to 70 characters: 71 letters go in and 70 come out. With null error
// data, fixed texts stand in for the code and the address, so the event keeps its full set of
// parameters.
INSTANTIATE_TEST_SUITE_P(
    Launch, CatalogueTest,
    ::testing::Values(
        CatalogueCase{
            "LongErrorMessageIsCut",
            [](QueltAnalytics& a) { a.SendRequestError("Network Error", nullptr, std::string(71, 'm')); },
            {"request_error{error_type=Error code did not come,error_message=" + std::string(70, 'm') +
             ",request_data=Error URL did not come,source=Network Error}"}},
        CatalogueCase{"ErrorAddressWithoutQueryOrCredentials",
                      [](QueltAnalytics& a) {
                          // The address contains credentials and a query with a device id. The
                          // expected text keeps scheme, host and path, so neither of them may
                          // reach the back end.
                          RequestData request;
                          request.URL = "https://user:pw@game.example/v1/user?device_id=d7";
                          // The last argument is empty, and the message in the event, "boom",
                          // comes from the error data.
                          a.SendRequestError("Network Error",
                                             std::make_shared<ErrorData>(500, "boom", request), "");
                      },
                      {"request_error{error_type=500,error_message=boom,request_data=https://game.example/v1/"
                       "user,source=Network Error}"}},
        CatalogueCase{"AcquisitionPlainThenWithDefaults",
                      [](QueltAnalytics& a) { a.SendAcquisitionSource("c", "ch"); },
                      {"acquisitionSource{acquisitionCampaignName=c,acquisitionChannel=ch}",
                       "queltAcquisitionSource{acquisitionCampaignName=c,acquisitionChannel=ch}"}},
        CatalogueCase{"SuccessfulSignInIsConnected",
                      [](QueltAnalytics& a) {
                          // The null second argument means that no error is attached; the outcome
                          // is decided by the flag in front of it.
                          a.OnSocialNetworkAuthorization(AuthorizeResult{true, nullptr, &kGooglePlay});
                      },
                      {"social_google_play_connected"}},
        CatalogueCase{"FailedSignInConnectedNothing",
                      [](QueltAnalytics& a) {
                          // Same network with the flag turned off: a failed sign-in must not be
                          // counted as a connection, so no event at all is expected.
                          a.OnSocialNetworkAuthorization(AuthorizeResult{false, nullptr, &kGooglePlay});
                      },
                      {}},
        CatalogueCase{"TutorialStepByItsName",
                      [](QueltAnalytics& a) {
                          // 1001 has a tutorial name and is sent with it. 999 has none, so its
                          // number is repeated as the name and the event is not lost.
                          a.SendTutorialStepEvent(1001);
                          a.SendTutorialStepEvent(999);
                      },
                      {"tutorialStepCompleted{tutorial_step_id=1001,tutorial_name=RepairCityHall}",
                       "tutorialStepCompleted{tutorial_step_id=999,tutorial_name=999}"}},
        CatalogueCase{"LanguageChangeIsAPair",
                      [](QueltAnalytics& a) { a.OnSettingsLanguageChanged("de"); },
                      {"localization_changed{locale_name=de}"}}),
    CaseName);

TEST_F(AnalyticsFixture, AcquisitionSourceCarriesNoDefaultsAndTheQueltOneDoes) {
    AcceptAndLogIn();
    // One call gives two vendor events. Index 0 is the plain one and index 1 the one with
    // defaults; "userLevel" serves as the sample default that tells them apart.
    facade.SendAcquisitionSource("No status data", "No status data");
    ASSERT_EQ(vendor.Events().size(), 2u);
    EXPECT_FALSE(vendor.Events()[0].parameters->Contains("userLevel"));
    EXPECT_TRUE(vendor.Events()[1].parameters->Contains("userLevel"));
}

TEST_F(AnalyticsFixture, ConnectGpgAndPingsCarryThePlayerIdNeverTheDeviceId) {
    AcceptAndLogIn();
    // Three calls of different kinds must give three events, in this order; the last check relies
    // on the first one being at index 0.
    facade.OnConnectGPG(true);
    facade.OnBeforePing();
    facade.OnAfterPing("eu-1");
    ASSERT_EQ(firebase.Events().size(), 3u);
    for (const auto& event : firebase.Events()) {
        const auto* player = FindParameter(event, "player_id");
        // Stops before the pointer is used, and names the event that has no id.
        ASSERT_NE(player, nullptr) << event.name;
        EXPECT_EQ(analytics::ValueText(player->value), "player-42");
        // Every parameter is compared by value, so the device id is noticed under whatever name it
        // might be sent.
        for (const auto& parameter : event.parameters) {
            EXPECT_NE(analytics::ValueText(parameter.value), kDeviceId)
                << event.name << " " << parameter.name;
        }
    }
    // The flag is expected as "True" with a capital letter, so the comparison depends on that
    // exact spelling.
    EXPECT_EQ(analytics::ValueText(FindParameter(firebase.Events()[0], "success")->value), "True");
}

}  // namespace event_catalogue_tests
}  // namespace fd::test
