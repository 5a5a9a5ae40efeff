/*
 * Drives the server facade against a recording transport: a test calls an operation on
 * communicator, feeds an answer to the last recorded request and checks what reached the callback,
 * the error list, the log or the stored state. Answers come back along two paths. Some models are
 * handed over while AnswerLast runs, others wait for DeliverConversions, so a test of the second
 * kind must call it before looking at its result. Two tables cover the repetitive parts: the
 * requests as sent, and the answers to a game centre connection.
 */
#include <nlohmann/json.hpp>

#include "ServerTestDoubles.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "city/map/ShortCityData.h"
#include "city/mapobjects/IMapBuildingsSkipData.h"
#include "city/mapobjects/production/MapBuildingsSkipData.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/player/IPlayerProfile.h"
#include "data/serialization/JsonConverter.h"
#include "player/MUserLevelsBalanceData.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/PlayerUpdateResponse.h"
#include "vocabulary/MaintenanceData.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/WorthData.h"

namespace fd::test {
namespace profile_and_misc_endpoints_tests {

// What one facade operation puts on the wire.
struct WireCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only characters GoogleTest accepts there, which rules out spaces and dashes.
    const char* name;
    // Gets the facade as an argument because the table exists apart from any fixture; each test
    // passes in its own communicator.
    std::function<void(FacadeUnderTest&)> call;
    const char* method;
    // Path without the host; the test puts the host in front before it compares.
    const char* url;
    // Compared as one text, so the order of the parameters and their percent-encoding are part of
    // the expectation. Empty means that the request carries no parameters.
    const char* body;
};

// One fixture per row: ServerFixture supplies the transport and the facade, WithParamInterface
// supplies the row through GetParam.
class EndpointWireTest : public ServerFixture, public ::testing::WithParamInterface<WireCase> {};

TEST_P(EndpointWireTest, SendsVerbPathAndParametersInOrder) {
    // Must be set before the call: the PlayGamesConnect row expects this id as its social_id.
    prefs.PlayGamesPlatformUserId("g-77");
    GetParam().call(communicator);
    // Ends the test if nothing was sent or if one operation sent several requests; the comparisons
    // below look at the last request alone.
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, GetParam().method);
    EXPECT_EQ(transport.Last().url, std::string("https://game.example") + GetParam().url);
    EXPECT_EQ(transport.Last().body, GetParam().body);
}

// Several rows pin a conversion. An option that is off is left out, not sent as zero: RestoreOnly
// has an empty body where RestoreAndClaim has push_reward=1, and SelectWorld::None sends no
// method. The push token "p/t+1" is escaped to "p%2Ft%2B1". SkipTimer(5, -17, true) puts 5 into
// the path and sends the map id without its sign, as 17.
INSTANTIATE_TEST_SUITE_P(
    Operations, EndpointWireTest,
    ::testing::Values(
        WireCase{"Profile", [](FacadeUnderTest& c) { c.LoadUserProfile(nullptr, {}); }, "GET", "/v1/user",
                 ""},
        WireCase{"Levels", [](FacadeUnderTest& c) { c.LoadUserLevels(nullptr, {}); }, "GET", "/v1/game/level",
                 ""},
        WireCase{"ActualTimers", [](FacadeUnderTest& c) { c.GetActualTimers({}); }, "GET", "/v1/user/timers",
                 ""},
        WireCase{"TimersData", [](FacadeUnderTest& c) { c.GetTimersData({}); }, "GET", "/v1/game/timers", ""},
        WireCase{"MaintenanceNotice", [](FacadeUnderTest& c) { c.GetMaintenanceData({}); }, "GET",
                 "/v1/notification/reward", ""},
        WireCase{"NotificationPlan", [](FacadeUnderTest& c) { c.GetLocalNotificationsConfig({}); }, "GET",
                 "/v1/notification", ""},
        WireCase{"BundleHashes", [](FacadeUnderTest& c) { c.LoadAssetBundleHashes({}); }, "GET",
                 "/v1/game/asset-bundles", ""},
        WireCase{"RestoreAndClaim", [](FacadeUnderTest& c) { c.RestoreIAP({}, true); }, "POST",
                 "/v1/purchase/offer/restore", "push_reward=1"},
        WireCase{"RestoreOnly", [](FacadeUnderTest& c) { c.RestoreIAP({}, false); }, "POST",
                 "/v1/purchase/offer/restore", ""},
        WireCase{"PushToken", [](FacadeUnderTest& c) { c.SendFirebaseMessagingToken("p/t+1", {}); }, "PUT",
                 "/v1/user/0", "token=p%2Ft%2B1"},
        WireCase{"Logout", [](FacadeUnderTest& c) { c.Logout({}); }, "POST", "/v1/auth/logout", ""},
        WireCase{"Transition", [](FacadeUnderTest& c) { c.MarkUserToContinuePlayOnCurrentServer({}); }, "GET",
                 "/v1/user/transition", ""},
        WireCase{"MigrationRewards", [](FacadeUnderTest& c) { c.GetMigrationRewards({}); }, "GET",
                 "/v1/user/migration/reward", ""},
        WireCase{"MigrationApply", [](FacadeUnderTest& c) { c.ApplyPlayerUpdate({}); }, "POST",
                 "/v1/user/migration/apply", ""},
        WireCase{"SocialWorldNone",
                 [](FacadeUnderTest& c) { c.BindSocialNetwork("google", "s1", SelectWorld::None, {}); },
                 "POST", "/v1/user/social-networking", "device_type=android&type=google&social_id=s1"},
        WireCase{"SocialWorldCurrent",
                 [](FacadeUnderTest& c) { c.BindSocialNetwork("google", "s1", SelectWorld::Current, {}); },
                 "POST", "/v1/user/social-networking",
                 "device_type=android&type=google&social_id=s1&method=current"},
        WireCase{"SocialWorldOther",
                 [](FacadeUnderTest& c) { c.BindSocialNetwork("google", "s1", SelectWorld::Other, {}); },
                 "POST", "/v1/user/social-networking",
                 "device_type=android&type=google&social_id=s1&method=other"},
        WireCase{"PlayGamesConnect", [](FacadeUnderTest& c) { c.ConnectGameCenter(true, {}); }, "POST",
                 "/v1/user/social-networking", "social_id=g-77&connection_type=google"},
        WireCase{"PlayGamesDisconnect", [](FacadeUnderTest& c) { c.ConnectGameCenter(false, {}); }, "DELETE",
                 "/v1/user/social-networking", "connection_type=google"},
        WireCase{"SkipTimerAbsoluteMapId", [](FacadeUnderTest& c) { c.SkipTimer(5, -17, true); }, "POST",
                 "/v1/user/timers/skip/5", "map_object_id=17&for_free=1"}),
    [](const auto& row) { return std::string(row.param.name); });

class ProfileAndMiscEndpointsTest : public ServerFixture {};

// Both requests are answered first and a single DeliverConversions then hands over both lists.
// Each request is answered before the next is made, because AnswerLast addresses the most recent
// one.
TEST_F(ProfileAndMiscEndpointsTest, TimerListsArriveOnALaterTickAsRecords) {
    std::vector<TimersData> configurations;
    std::vector<ActiveTimersData> running;
    communicator.GetTimersData([&](std::vector<TimersData> value) { configurations = std::move(value); });
    transport.AnswerLast(200, R"([{"id":4,"action":2,"action_data":{"building_id":31,"building_level":2},
                                   "need_worker":true,"value":3600}])");
    communicator.GetActualTimers([&](std::vector<ActiveTimersData> value) { running = std::move(value); });
    transport.AnswerLast(200, R"([{"id":90,"timer_id":4,"action":2,"map_object_id":-3,"time":1700003600}])");
    EXPECT_TRUE(configurations.empty()) << "models are delivered at a frame tick, not inside the answer";

    DeliverConversions();
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(configurations[0].Id, 4);
    // The number 2 in "action" is read as MergeTimer, and the nested "action_data" object fills
    // TargetData.
    EXPECT_EQ(configurations[0].TimerType, TimerType::MergeTimer);
    EXPECT_EQ(configurations[0].TargetData.TypeId, 31);
    EXPECT_EQ(configurations[0].TargetData.Level, 2);
    EXPECT_TRUE(configurations[0].NeedWorker);
    EXPECT_EQ(configurations[0].Duration, 3600);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].TimerId, 4);
    // The sign of a map object id survives reading, while the skip request in the table above
    // sends the absolute value.
    EXPECT_EQ(running[0].MapId, -3);
    EXPECT_EQ(running[0].TerminationTime, 1700003600);
}

// The answer is valid JSON of the wrong shape, an object where a list is expected. It therefore
// passes the parser and fails at the conversion, which is recorded with its path and also reported
// as a request error, while the callback stays silent.
TEST_F(ProfileAndMiscEndpointsTest, AnUnreadableModelIsAConversionFailureNotACallback) {
    bool called = false;
    communicator.GetActualTimers([&](std::vector<ActiveTimersData>) { called = true; });
    transport.AnswerLast(200, R"({"not":"a list"})");
    DeliverConversions();
    EXPECT_FALSE(called);
    ASSERT_EQ(failedConversions.size(), 1u);
    EXPECT_EQ(failedConversions[0].path, "/v1/user/timers");
    EXPECT_FALSE(queue.IsRequestInProcess()) << "the answer itself was accepted; the queue goes on";
    // The request failed all the same: the central error handling hears of it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 200);
    EXPECT_EQ(errors[0]->URL(), "/v1/user/timers");
    EXPECT_EQ(errors[0]->Method(), RequestMethod::GET);
    EXPECT_EQ(errors[0]->Response(), R"({"not":"a list"})");
    EXPECT_NE(errors[0]->ErrorMessage().find("could not be read"), std::string::npos);
}

// Compares the status given to a conversion failure from two sources: a real answer keeps its own
// code, here 201, and a text from the cache is reported as 200. The errors of both halves pile up
// in one list, so the second half looks at index 1.
TEST_F(ProfileAndMiscEndpointsTest, AnUnreadableAnswerFailsWithItsOwnStatusOrAsAnsweredFromTheCache) {
    // Answered by the server with 201.
    communicator.RestoreIAP({}, false);
    transport.AnswerLast(201, R"({"not":"lists"})");
    DeliverConversions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 201);
    EXPECT_EQ(errors[0]->Method(), RequestMethod::POST);

    // Answered from the balance cache: nothing was sent, the stored text is unreadable.
    auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    localData.AddData(keeper);
    // The hash is announced under a path without a leading slash, yet the record is found below by
    // the path with one.
    keeper->ApplyAnnouncedEtags({{"v1/game/level", "lv1"}});
    const auto record = keeper->GetLocalRequestData("/v1/game/level");
    ASSERT_NE(record, nullptr);
    // Giving the record the announced hash and a stored text makes it current, which the assertion
    // below confirms. Without that, the level request would go to the transport instead of being
    // served from the record.
    record->Hash = record->PreloadedHash;
    record->Store(R"({"levels":"none"})");
    ASSERT_TRUE(record->IsCurrent());
    bool delivered = false;
    communicator.LoadUserLevels(nullptr,
                                [&delivered](std::shared_ptr<IUserLevelsData>) { delivered = true; });
    // The one call counted here is the restore request from the first half; the level request
    // added none.
    EXPECT_EQ(transport.calls.size(), 1u) << "served from the cache";
    DeliverConversions();
    EXPECT_FALSE(delivered);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1]->HttpErrorCode(), 200);
    EXPECT_EQ(errors[1]->URL(), "/v1/game/level");
}

// A profile read by the profile converter into one instance of the context.
class TestProfile final : public FakePlayerProfile {
public:
    int soft = 0;
};

// Stands in for a converter that fills an object which already exists. It shares ownership of that
// object with the test, so the test can compare addresses and see the values that were read.
class TestProfileConverter final : public JsonConverter {
public:
    explicit TestProfileConverter(std::shared_ptr<TestProfile> instance) : m_instance(std::move(instance)) {}
    std::string Name() const override { return "ProfileConverter"; }
    // Matches the declared interface type exactly; a request for TestProfile itself would not be
    // taken.
    bool CanConvert(std::type_index declared, const TypeRelations& /*relations*/) const override {
        return declared == typeid(IPlayerProfile);
    }
    std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index,
                               ConversionContext&) const override {
        // A missing "soft" or one that is no number makes the JSON library throw, so the instance
        // keeps its old value in that case.
        m_instance->soft = json.at("soft").get<int>();
        // The cast to the interface comes before the type is lost in the void pointer. Such a
        // pointer holds a bare address, and the address of the IPlayerProfile part need not equal
        // that of the whole TestProfile object.
        return std::static_pointer_cast<IPlayerProfile>(m_instance);
    }

private:
    std::shared_ptr<TestProfile> m_instance;
};

TEST_F(ProfileAndMiscEndpointsTest, ProfileIsReadByTheProfileConverterIntoItsInstance) {
    auto bound = std::make_shared<TestProfile>();
    // The factory may build a new converter each time it is called, but all of them write into the
    // same bound object. Registration has to come before the answer is converted.
    ASSERT_TRUE(serializer.Converters().RegisterConverter(
        "ProfileConverter", [bound] { return std::make_unique<TestProfileConverter>(bound); }));
    std::shared_ptr<IPlayerProfile> received;
    communicator.LoadUserProfile(nullptr,
                                 [&](std::shared_ptr<IPlayerProfile> profile) { received = profile; });
    transport.AnswerLast(200, R"({"soft":420})");
    DeliverConversions();
    // Compares addresses, not contents: the caller must receive the bound instance itself, not an
    // equal copy.
    EXPECT_EQ(received.get(), bound.get());
    EXPECT_EQ(bound->soft, 420);
}

// Covers the cache miss: the hash "lv1" is announced but no text is stored, so one request goes
// out. Its answer is delivered as a model and also leaves the record with the announced hash,
// after which no change is expected for that path.
TEST_F(ProfileAndMiscEndpointsTest, LevelTableGoesThroughTheBalanceCacheAndArrivesAsTheInterface) {
    auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    localData.AddData(keeper);
    keeper->ApplyAnnouncedEtags({{"v1/game/level", "lv1"}});
    std::shared_ptr<IUserLevelsData> levels;
    communicator.LoadUserLevels(nullptr, [&](std::shared_ptr<IUserLevelsData> value) { levels = value; });
    ASSERT_EQ(transport.calls.size(), 1u);
    // The first level has no "gift_box_type", so a level without that entry must still be
    // readable. "config" is the value that comes back from LevelToOpenHappiness.
    transport.AnswerLast(200, R"({"config":5,"levels":[{"id":1,"experience":0},{"id":2,"experience":120,
                                   "gift_box_type":3}]})");
    DeliverConversions();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->LevelToOpenHappiness(), 5);
    ASSERT_EQ(levels->Levels().size(), 2u);
    EXPECT_EQ(levels->Levels()[1].Experience, 120);
    EXPECT_EQ(levels->Levels()[1].GiftBoxType, 3);
    const auto record = keeper->GetLocalRequestData("/v1/game/level");
    ASSERT_NE(record, nullptr) << "the level table is a cached balance answer";
    EXPECT_EQ(record->Hash, "lv1");
    EXPECT_FALSE(communicator.HashWillChange("/v1/game/level"));
}

// There is no DeliverConversions here on purpose: both callbacks must have run by the time
// AnswerLast returns. They receive references, so the values are copied into locals for the
// checks.
TEST_F(ProfileAndMiscEndpointsTest, MaintenanceNoticeAndNotificationPlanAreReadAtOnce) {
    MaintenanceData notice;
    std::vector<LocalNotificationData> plan;
    communicator.GetMaintenanceData([&](const MaintenanceData& value) { notice = value; });
    transport.AnswerLast(200, R"({"id":8,"title":"Back","text":"Thanks","data":[{"type":2,"amount":50}]})");
    communicator.GetLocalNotificationsConfig(
        [&](const std::vector<LocalNotificationData>& value) { plan = value; });
    transport.AnswerLast(200, R"([{"type":3,"status":true,"delivery_type":true,"title":"T","text":"X",
                                   "data":{"duration":12},"delivery_time":{"from":"22:00","to":"08:00"}}])");

    EXPECT_EQ(notice.Id, 8);
    EXPECT_EQ(notice.Title, "Back");
    EXPECT_EQ(notice.Message, "Thanks");
    ASSERT_EQ(notice.Reward.size(), 1u);
    EXPECT_EQ(notice.Reward[0]->Amount, 50);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Type, LocalNotificationsType::EnergyFullCapacity);
    EXPECT_TRUE(plan[0].Status);
    // Postponed is filled from "delivery_type", and the number 3 in "type" is read as
    // EnergyFullCapacity.
    EXPECT_TRUE(plan[0].Postponed);
    EXPECT_EQ(plan[0].Data.Duration, 12);
    EXPECT_EQ(plan[0].DeliveryTime.From, "22:00");
    EXPECT_EQ(plan[0].DeliveryTime.To, "08:00");
}

TEST_F(ProfileAndMiscEndpointsTest, AnUnreadableImmediateAnswerFailsTheRequest) {
    bool called = false;
    communicator.GetLocalNotificationsConfig(
        [&](const std::vector<LocalNotificationData>&) { called = true; });
    // Capturing starts before the answer arrives, so that messages written while it is being
    // handled are seen.
    engine::ScopedLogCapture log;
    transport.AnswerLast(200, "<html>secret</html>");
    EXPECT_FALSE(called);
    ASSERT_EQ(errors.size(), 1u);
    // Positions count from one: the very first character already breaks the JSON, hence byte 1.
    EXPECT_EQ(errors[0]->ErrorMessage(), "answer is not valid JSON at byte 1");
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find("secret"), std::string::npos) << "a failed answer was quoted: " << message;
    }
}

TEST_F(ProfileAndMiscEndpointsTest, BundleHashesKeepKnownPlatformsOnly) {
    std::map<engine::RuntimePlatform, std::uint32_t> hashes;
    communicator.LoadAssetBundleHashes([&](auto value) { hashes = std::move(value); });
    // 4000000000 lies above the largest signed 32-bit value, 2147483647, so it arrives intact only
    // if it is handled as unsigned. The unknown platform name is dropped without failing the
    // answer.
    transport.AnswerLast(200, R"({"Android":4000000000,"IPhonePlayer":7,"Toaster":1})");
    DeliverConversions();
    EXPECT_EQ(hashes, (std::map<engine::RuntimePlatform, std::uint32_t>{
                          {engine::RuntimePlatform::Android, 4000000000u},
                          {engine::RuntimePlatform::IPhonePlayer, 7u}}));
}

// A hash out of the range of 32 bits, or no number at all, fails the answer instead of arriving
// cut, wrapped or (for 1e100) as whatever the conversion happens to give.
TEST_F(ProfileAndMiscEndpointsTest, BundleHashOutOfRangeFailsTheAnswer) {
    // The values probe each edge: 4294967296 is one more than 32 unsigned bits can hold,
    // 18446744073709551616 is one more than 64 can, and "7" in quotes is text although it looks
    // like a number.
    for (const char* hash :
         {"1e100", "-1e100", "-1", "4294967296", "18446744073709551616", "\"7\"", "null"}) {
        SCOPED_TRACE(hash);
        // Errors are emptied in each round; otherwise the count of exactly one would fail from the
        // second value on.
        errors.clear();
        bool delivered = false;
        communicator.LoadAssetBundleHashes([&delivered](auto) { delivered = true; });
        // The IPhonePlayer entry is valid in each round, which shows that one bad hash rejects the
        // whole map and not just its own entry.
        transport.AnswerLast(200, std::string(R"({"IPhonePlayer":7,"Android":)") + hash + "}");
        DeliverConversions();
        EXPECT_FALSE(delivered);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]->ErrorMessage().find("the bundle hash of \"Android\" is not a whole number"),
                  std::string::npos)
            << errors[0]->ErrorMessage();
        // Clears the queue so that the next value starts without anything left over from the
        // failed request.
        queue.StopAndClearRequestQueue();
    }
}

// The outer list has one entry per purchase and the inner lists hold its rewards. The answer
// restores two purchases, with one and two rewards, and the grouping must not be flattened into
// three.
TEST_F(ProfileAndMiscEndpointsTest, RestoredPurchasesArriveAsOneRewardListEach) {
    std::vector<IStoreEndpoints::WorthList> restored;
    communicator.RestoreIAP([&](auto value) { restored = std::move(value); }, true);
    transport.AnswerLast(200, R"([[{"type":2,"amount":100}],[{"type":1,"amount":5},{"type":2,"amount":1}]])");
    DeliverConversions();
    ASSERT_EQ(restored.size(), 2u);
    ASSERT_EQ(restored[1].size(), 2u);
    EXPECT_EQ(restored[0][0]->Amount, 100);
    EXPECT_EQ(restored[1][0]->Amount, 5);
}

TEST_F(ProfileAndMiscEndpointsTest, MigrationApplyReportsItsState) {
    // Optional, so that a callback which did not run cannot pass for a state: an empty value
    // compares unequal to Done.
    std::optional<PlayerUpdateState> state;
    communicator.ApplyPlayerUpdate([&](PlayerUpdateResponse value) { state = value.State; });
    transport.AnswerLast(200, R"({"state":2})");
    DeliverConversions();
    EXPECT_EQ(state, PlayerUpdateState::Done);
}

// These operations finish inside the client. The skip data comes back as the same object without a
// tick, and the two indication calls leave neither a request nor a log entry.
TEST_F(ProfileAndMiscEndpointsTest, LocalOperationsSendNothing) {
    auto data = std::make_shared<MapBuildingsSkipData>();
    std::shared_ptr<IMapBuildingsSkipData> returned;
    engine::ScopedLogCapture log;
    communicator.LoadMapBuildingsPremiumSkipData(data, [&](auto value) { returned = value; });
    communicator.IndicationWatchCategory(3);
    communicator.IndicationWatchBuilding(9);
    EXPECT_EQ(returned, data) << "handed back at once";
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_TRUE(log.Entries().empty());
}

class SocialBindingTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A known starting token lets the tests tell a token that was kept from one that was
        // replaced.
        communicator.AccessToken("old-token");
    }
    // Collects one entry per callback, so a call with a null pointer (size 1, null entry) differs
    // from no call at all (size 0).
    std::vector<std::shared_ptr<ShortCityData>> received;
    std::function<void(std::shared_ptr<ShortCityData>)> Receiver() {
        // The callback holds a plain pointer to the fixture and must not be run after the fixture
        // is gone.
        return [this](std::shared_ptr<ShortCityData> value) { received.push_back(std::move(value)); };
    }
};

// A token inside the "object" part belongs to the offered city. It must not replace the token in
// use, and the city's text form must not show it.
TEST_F(SocialBindingTest, ACityInTheAnswerGoesToTheCallerAndKeepsTheToken) {
    communicator.BindSocialNetwork("google", "s1", SelectWorld::None, Receiver());
    transport.AnswerLast(200, R"({"object":{"city_name":"Harbour","city_id":12,"level":9,
                                   "access_token":"city-token","second_access_token":"second"}})");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_NE(received[0], nullptr);
    ASSERT_NE(received[0]->CityData, nullptr);
    EXPECT_EQ(received[0]->CityData->CityName, "Harbour");
    EXPECT_EQ(received[0]->CityData->CityId.Value(), 12);
    EXPECT_EQ(communicator.AccessToken(), "old-token");
    EXPECT_EQ(received[0]->CityData->ToString().find("city-token"), std::string::npos);
}

// A token at the top level, with no "object" beside it, is taken over at once. The caller still
// receives an object, but its CityData is null.
TEST_F(SocialBindingTest, WithoutACityTheAnswerTokenReplacesTheOld) {
    communicator.BindSocialNetwork("google", "s1", SelectWorld::None, Receiver());
    transport.AnswerLast(200, R"({"access_token":"new-token"})");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_NE(received[0], nullptr);
    EXPECT_EQ(received[0]->CityData, nullptr);
    EXPECT_EQ(communicator.AccessToken(), "new-token");
}

// The caller is told of the failure by a null pointer, unlike the case without a city, where the
// object exists and only its CityData is null.
TEST_F(SocialBindingTest, AnUnreadableAnswerCallsBackWithNone) {
    communicator.BindSocialNetwork("google", "s1", SelectWorld::None, Receiver());
    transport.AnswerLast(200, "not json");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], nullptr);
    EXPECT_EQ(communicator.AccessToken(), "old-token");
}

TEST_F(SocialBindingTest, TheResponseLogMasksBothTokens) {
    engine::ScopedLogCapture log;
    communicator.BindSocialNetwork("google", "s1", SelectWorld::None, Receiver());
    transport.AnswerLast(200,
                         R"({"object":{"access_token":"city-token","second_access_token":"second-secret"}})");
    // The loop would also pass on an empty log. This flag demands that the response line was
    // really written, so the missing tokens show masking and not silence.
    bool sawResponse = false;
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find("city-token"), std::string::npos) << message;
        EXPECT_EQ(message.find("second-secret"), std::string::npos) << message;
        sawResponse = sawResponse || message.find("Add Social Network response: ") != std::string::npos;
    }
    EXPECT_TRUE(sawResponse);
}

TEST_F(SocialBindingTest, DeviceBindingTakesTheTokenAndNeverCallsBack) {
    bool called = false;
    communicator.BindDeviceIdToSocialNetwork("google", "a b/c", [&] { called = true; });
    // The space and the slash in the id are escaped as %20 and %2F; a bare slash would split the
    // id into two path segments.
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/social-networking/a%20b%2Fc");
    EXPECT_EQ(transport.Last().body, "type=google&device_id=device-1");
    transport.AnswerLast(200, R"({"access_token":"bound"})");
    EXPECT_EQ(communicator.AccessToken(), "bound");
    EXPECT_FALSE(called);
}

// The table keeps only a pointer, so the text must outlive this call. The static string is built
// on the first call and stays until the program ends.
const char* TooLongDeviceId() {
    static const std::string id(129, 'd');
    return id.c_str();
}

// The answer is the device id as bare text, not JSON. The last two fields give the stored id
// afterwards and the number of reloads expected.
struct GameCenterCase {
    const char* name;
    const char* answer;
    const char* deviceAfter;
    int reloads;
};

class GameCenterTest : public ServerFixture, public ::testing::WithParamInterface<GameCenterCase> {};

// Listener and callback write into one list, so the test sees their order as well as their number.
// The callback must come first even when a reload follows, and it must run in the rows that keep
// the old id too.
TEST_P(GameCenterTest, ADifferentDeviceIdIsStoredAndReloadsTheGame) {
    int reloads = 0;
    std::vector<std::string> order;
    auto connection = reload.AddListener([&] {
        ++reloads;
        order.push_back("reload");
    });
    communicator.ConnectGameCenter(true, [&] { order.push_back("callback"); });
    transport.AnswerLast(200, GetParam().answer);
    EXPECT_EQ(prefs.DeviceId(), GetParam().deviceAfter);
    EXPECT_EQ(reloads, GetParam().reloads);
    // Guards the front() below, which is undefined on an empty vector.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "callback");
}

// Only "device-2" differs from the stored "device-1" and is usable, so it alone is stored and
// reloads once. The empty, overlong and two-line answers differ as well but leave "device-1" in
// place with no reload. The two-line one starts like a good id and is still refused whole, not cut
// at the break.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameCenterTest,
    ::testing::Values(GameCenterCase{"Same", "device-1", "device-1", 0},
                      GameCenterCase{"Changed", "device-2", "device-2", 1},
                      GameCenterCase{"EmptyKeepsTheAccount", "", "device-1", 0},
                      // One no header could carry would get every later
                      // request refused.
                      GameCenterCase{"TooLongKeepsTheAccount", TooLongDeviceId(), "device-1", 0},
                      GameCenterCase{"LineBreakKeepsTheAccount", "device-2\r\nX: 1", "device-1", 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace profile_and_misc_endpoints_tests
}  // namespace fd::test
