/*
 * Covers the live event's requests, from the path sent to the record or callback that results. The
 * event itself is read on a worker and then checked: a valid one reaches the data callback, while
 * an invalid or unreadable one is logged and calls the error callback. An empty answer calls the
 * error callback straight away, and a failed request is left to the common handler. Most cases
 * start from one valid JSON event and spoil a single value, so a failure points at one rule.
 * DeliverConversions has to run before results read on a worker can be checked.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "server/ServerTestDoubles.h"
#include "store/BaseEventData.h"
#include "store/liveevent/LiveEventRecords.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace event_data_endpoint_tests {

using Json = nlohmann::json;

// A running event of two days whose every reward can be shown and claimed.
Json ValidEvent() {
    // The inner list is built with Json::array, which fixes its type as an array holding one item
    // object. Bare braces leave that choice to the library's rule for lists of pairs.
    const Json reward = {
        {"reward_id", 11},       {"ui_type", 2},
        {"amount", 5},           {"loot_box_type", 1},
        {"is_collected", false}, {"reward", Json::array({{{"type", 21}, {"id", 0}, {"amount", 5}}})}};
    // Both days use the same reward twice, giving four equal rewards. A case can then spoil any
    // one of them and leave the other three valid.
    const Json day = {{"common", reward}, {"premium", reward}};
    return {
        {"name", "Harvest fair"},
        {"current_day", 2},
        {"unlock_level", 4},
        {"building_stage_id", 3},
        {"main_building_id", 900},
        {"start_date", 1700000000},
        {"finish_date", 1700600000},
        {"date_after_end", 1700700000},
        {"show_end_only_once", true},
        {"daily_reward", Json::array({day, day})},
        {"building_stage", Json::array({{{"is_completed", true}, {"is_claimed", false}}, Json::object()})}};
}

class EventDataTest : public ServerFixture {
protected:
    // The data callback takes the event, the error callback takes nothing. A test can therefore
    // tell which path was used by the list and the counter together.
    void Request() {
        communicator.GetEventBaseData(
            [this](std::shared_ptr<BaseEventData> data) { received.push_back(data); },
            [this] { ++errorCalls; });
    }
    bool LoggedInvalid() const {
        // Looks for a part of the message, so further text around it does not matter.
        for (const std::string& message : capture.Messages()) {
            if (message.find("The Event data is not valid") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // As a member, the capture exists before SetUp runs and lasts for the whole test. Each test
    // gets its own fixture object, so messages do not carry over.
    engine::ScopedLogCapture capture;
    std::vector<std::shared_ptr<BaseEventData>> received;
    int errorCalls = 0;
};

TEST_F(EventDataTest, NoRunningEventCallsTheErrorCallbackWithoutReading) {
    Request();
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/event");
    transport.AnswerLast(200, "[]");
    // Checked before DeliverConversions: an empty array means no running event, which is decided
    // when the answer arrives and without handing anything to a worker.
    EXPECT_EQ(errorCalls, 1);
    DeliverConversions();
    EXPECT_TRUE(received.empty());
    // No event is an ordinary state, so unlike a spoiled event it must not be logged as invalid.
    EXPECT_FALSE(LoggedInvalid());
}

TEST_F(EventDataTest, AValidEventArrivesOnALaterTickAsItsRecord) {
    Request();
    transport.AnswerLast(200, ValidEvent().dump());
    EXPECT_TRUE(received.empty()) << "read on a worker and delivered at a tick";
    DeliverConversions();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(errorCalls, 0);
    const BaseEventData& event = *received[0];
    EXPECT_EQ(event.EventName, "Harvest fair");
    EXPECT_EQ(event.CurrentEventDay, 2);
    EXPECT_EQ(event.UnlockLevel, 4);
    EXPECT_EQ(event.MainBuildingId, 900);
    EXPECT_EQ(event.FinishDate, 1700600000);
    EXPECT_EQ(event.AfterEndDate, 1700700000);
    EXPECT_TRUE(event.ShowPurchasePopupOnce);
    // The list is optional, so its presence is asserted before it is dereferenced. A missing list
    // then ends the test instead of causing undefined behaviour.
    ASSERT_TRUE(event.DailyRewards.has_value());
    ASSERT_EQ(event.DailyRewards->size(), 2u);
    // Index 1 is the second day. Its premium reward is the last of the four, so a reader that
    // stopped early would show up here.
    const RewardInfo& premium = *(*event.DailyRewards)[1]->PremiumRewards;
    EXPECT_EQ(premium.RewardId, 11);
    EXPECT_EQ(premium.LootBoxType, 1);
    ASSERT_EQ(premium.Rewards->size(), 1u);
    // The item's type number 21 is read as WorthType::Hard; the stage claim further down covers 20
    // as WorthType::Soft.
    EXPECT_EQ((*premium.Rewards)[0].Type, WorthType::Hard);
    // The second stage was sent as an empty object. It still counts as a stage, so the list has
    // two entries and the event stays valid.
    ASSERT_EQ(event.BuildingStages->size(), 2u);
    EXPECT_TRUE((*event.BuildingStages)[0].IsCompleted);
}

struct InvalidCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They work on
    // the event passed in.
    void (*spoil)(Json& event);
};

class InvalidEventTest : public EventDataTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidEventTest, IsLoggedAndCallsTheErrorCallback) {
    Json event = ValidEvent();
    // The row changes a fresh copy of the valid event, so its one change is the sole reason for
    // the refusal.
    GetParam().spoil(event);
    Request();
    transport.AnswerLast(200, event.dump());
    DeliverConversions();
    EXPECT_TRUE(received.empty());
    // The error callback comes exactly once, including for the row whose daily_reward is a text
    // and cannot be read as a list.
    EXPECT_EQ(errorCalls, 1);
    EXPECT_TRUE(LoggedInvalid());
}

// The rows use zero, an empty text, null and a missing key, since a value can be absent in several
// ways. The reward rows spoil different days and both tiers: RewardWithoutItems touches the second
// day's premium reward, so checking the first day alone would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidEventTest,
    ::testing::Values(
        InvalidCase{"NoFinishDate", [](Json& e) { e["finish_date"] = 0; }},
        InvalidCase{"NoStageSet", [](Json& e) { e.erase("building_stage_id"); }},
        InvalidCase{"NoStartDate", [](Json& e) { e["start_date"] = 0; }},
        InvalidCase{"EmptyName", [](Json& e) { e["name"] = ""; }},
        InvalidCase{"NoMainBuilding", [](Json& e) { e["main_building_id"] = 0; }},
        InvalidCase{"NoDailyRewards", [](Json& e) { e.erase("daily_reward"); }},
        InvalidCase{"NoBuildingStages", [](Json& e) { e["building_stage"] = nullptr; }},
        InvalidCase{"MissingDay", [](Json& e) { e["daily_reward"][1] = nullptr; }},
        InvalidCase{"MissingPremium", [](Json& e) { e["daily_reward"][0].erase("premium"); }},
        InvalidCase{"RewardWithoutPicture", [](Json& e) { e["daily_reward"][0]["common"]["ui_type"] = 0; }},
        InvalidCase{"RewardWithoutItems",
                    [](Json& e) { e["daily_reward"][1]["premium"]["reward"] = Json::array(); }},
        InvalidCase{"ItemWithoutKind",
                    [](Json& e) { e["daily_reward"][0]["common"]["reward"][0]["type"] = 0; }},
        InvalidCase{"ItemWithoutAmount",
                    [](Json& e) { e["daily_reward"][0]["premium"]["reward"][0]["amount"] = 0; }},
        InvalidCase{"Unreadable", [](Json& e) { e["daily_reward"] = "every day"; }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EventDataTest, AnEventWithoutDaysIsValid) {
    Json event = ValidEvent();
    // An empty list differs from a missing one: the NoDailyRewards row removes the key and is
    // refused, while zero days are accepted.
    event["daily_reward"] = Json::array();
    Request();
    transport.AnswerLast(200, event.dump());
    DeliverConversions();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(errorCalls, 0);
}

TEST_F(EventDataTest, AFailedRequestGoesToTheCommonHandlerOnly) {
    Request();
    transport.AnswerLast(500, "oops");
    DeliverConversions();
    EXPECT_TRUE(received.empty());
    // A failed request says nothing about the event, so the caller's error callback stays silent
    // and the common handler gets the one error.
    EXPECT_EQ(errorCalls, 0);
    ASSERT_EQ(errors.size(), 1u);
}

// The event's claims and closing: each a GET of its own path; the claims and the closing call back
// without reading the answer, a failure reaches only the common handler.
struct ExchangeCase {
    const char* name;
    // Receives the facade and the counter as arguments, as a function pointer cannot capture them.
    // The callback it passes on raises `calls` by one.
    void (*send)(FacadeUnderTest& communicator, int& calls);
    const char* url;
};

class EventExchangeTest : public ServerFixture, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(EventExchangeTest, SendsItsPathAndCallsBackOnlyOnSuccess) {
    int calls = 0;
    GetParam().send(communicator, calls);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, std::string("https://game.example") + GetParam().url);
    // The text is not JSON. The callback comes regardless, and delivering conversions afterwards
    // shows that no reading was started that could fail later.
    transport.AnswerLast(200, "not read");
    DeliverConversions();
    EXPECT_EQ(calls, 1);

    GetParam().send(communicator, calls);
    transport.AnswerLast(500, "oops");
    DeliverConversions();
    // The same operation is sent again and fails. The counter stays at 1 from the first round, and
    // the single error belongs to the second.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventExchangeTest,
                         ::testing::Values(ExchangeCase{"DailyReward",
                                                        [](FacadeUnderTest& c, int& calls) {
                                                            c.ClaimDailyReward(311, [&calls] { ++calls; });
                                                        },
                                                        "/v1/event/reward/claim/311"},
                                           ExchangeCase{"Finalise",
                                                        [](FacadeUnderTest& c, int& calls) {
                                                            c.FinalizeEvent([&calls] { ++calls; });
                                                        },
                                                        "/v1/event/finalise"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EventDataTest, AStageClaimNamesTheStageAndReadsItsRewards) {
    std::vector<ClaimStageRewardData> claimed;
    // The stage number goes into the path: 3 gives claim-stage/3. Unlike the claims in the table
    // above, this answer is read, so the callback needs DeliverConversions first.
    communicator.ClaimStageReward(
        3, [&claimed](ClaimStageRewardData data) { claimed.push_back(std::move(data)); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/event/reward/claim-stage/3");
    transport.AnswerLast(200, R"({"loot_box_type": 2, "reward": [{"type": 20, "id": 0, "amount": 150}]})");
    DeliverConversions();
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].LootBoxType, 2);
    ASSERT_EQ(claimed[0].Rewards.size(), 1u);
    EXPECT_EQ(claimed[0].Rewards[0].Type, WorthType::Soft);
    EXPECT_EQ(claimed[0].Rewards[0].Amount, 150);
}

TEST_F(EventDataTest, TheStatusNamesTheFinalProduct) {
    std::vector<FinishEventData> finished;
    communicator.GetEventFinishedData(
        [&finished](FinishEventData data) { finished.push_back(std::move(data)); });
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/event/status");
    transport.AnswerLast(200, R"({"product_id": "fair.final", "day": 7, "price": 4.99})");
    DeliverConversions();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].ProductStoreId, "fair.final");
    // No field of the answer holds 100007. ProductId() works it out, here for an answer whose day
    // is 7, whereas the text in product_id is kept separately as the store id.
    EXPECT_EQ(finished[0].ProductId(), 100007);
    // 4.99 has no exact binary form, so the price is compared with a tolerance and as a float.
    EXPECT_FLOAT_EQ(finished[0].Price, 4.99f);

    // An unreadable status calls nothing back; the common handler hears it.
    communicator.GetEventFinishedData(
        [&finished](FinishEventData data) { finished.push_back(std::move(data)); });
    // A word stands where the day's number belongs, so reading fails. The list keeps its one entry
    // from the first answer.
    transport.AnswerLast(200, R"({"day": "seventh"})");
    DeliverConversions();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_FALSE(errors.empty());
}

}  // namespace event_data_endpoint_tests
}  // namespace fd::test
