/*
 * Sends the production and city-life requests through a recording transport and checks both
 * directions: the verb, path, fields and "city-id" header that go out, and what a callback gets
 * from a given answer. The base fixture supplies the shared state: the communicator, the transport
 * with its recorded calls, the request queue and the list of errors. A test usually makes a call,
 * inspects the last recorded request, answers it, runs DeliverConversions and then looks at the
 * callback's result and the errors. That order matters, because the queue holds later requests
 * back until the one in process is answered, and answers read on a worker reach their callback
 * only in DeliverConversions.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ServerTestDoubles.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/roads/CarsData.h"
#include "contracts/server/IErrorData.h"
#include "localserver/WireRules.h"
#include "player/SelectRewardData.h"
#include "server/ErrorData.h"
#include "server/ProductionEndpoints.h"
#include "server/ServerResponseCodes.h"
#include "vocabulary/MapCharacterData.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace production_endpoints_tests {

using Fields = localserver::Parameters;

// The fields of a request: the query of a GET, the body of the others.
Fields FieldsOf(const TransportRequest& request) {
    if (request.method == "GET") {
        const auto query = request.url.find('?');
        // npos + 1 wraps round to 0, so without this case a GET with no query would have its whole
        // URL parsed as fields. With a query, "?id=88" is cut after the question mark and gives
        // the one field id = 88.
        return query == std::string::npos ? Fields{}
                                          : localserver::ParseParameters(request.url.substr(query + 1));
    }
    return localserver::ParseParameters(request.body);
}

// Adds a played city with id 12 to the base fixture. SkipFactoryProduction needs it, since its
// caller passes no city and its header still has to name one.
class ProductionEndpointsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        city.Id(12);
        // The city is passed by address and is a member of the fixture, so it stays in place for
        // the whole test and a test can change its id between a call and the sending.
        communicator.UserCity(&city);
    }

    MUserCity city;
};

// Every operation: its verb, its path (suffix read at send), its fields in order and the
// "city-id" header where it sends one.
TEST_F(ProductionEndpointsTest, EveryOperationSendsItsVerbPathFieldsAndCityHeader) {
    // One operation and the request it must produce. The fields are compared as an ordered list,
    // so a swapped, missing or additional field fails the row.
    struct Row {
        const char* operation;
        // The generic lambdas in the table are instantiated with this parameter type, so they can
        // call only what ProductionEndpoints offers; the fixture's communicator converts to it at
        // row.call.
        std::function<void(ProductionEndpoints&)> call;
        const char* method;
        const char* path;
        Fields fields;
        // Compared directly with the result of FindHeader, so an empty text marks an operation
        // that is expected to send no city.
        const char* cityHeader;
    };
    // Turns a literal into a text source. The inner lambda copies the pointer instead of referring
    // to the parameter, which is gone once the outer call returns, so the source can still be read
    // later.
    const auto id = [](const char* text) { return [text] { return std::string(text); }; };
    // The header has two sources: operations that take a city send that argument (3 or 5 here),
    // while SkipFactoryProduction sends the played city's 12. FreeSkipAgriculturalGrowing shares
    // verb and path with SkipAgriculturalGrowing, and the field free = 1 is all that tells them
    // apart. Harvesting's floats 12.0 and 30.0 go out as "12" and "30", without decimals.
    const std::vector<Row> rows = {
        {"PurchaseProduct",
         [](auto& c) { c.PurchaseProduct(3, 101, 2, {}); },
         "PUT",
         "/v1/purchase/product/101",
         {{"id", "101"}, {"amount", "2"}},
         "3"},
        {"PurchaseProducts",
         [](auto& c) {
             // The pairs become one JSON object in a single field, the first number of each pair
             // as a quoted key and the second as its value. The next row shows that an empty list
             // is still sent, as "{}".
             c.PurchaseProducts(3, {{101, 3}, {205, 1}}, {});
         },
         "POST",
         "/v1/purchase/product",
         {{"products", R"({"101":3,"205":1})"}},
         "3"},
        {"PurchaseProductsNone",
         [](auto& c) { c.PurchaseProducts(3, {}, {}); },
         "POST",
         "/v1/purchase/product",
         {{"products", "{}"}},
         "3"},
        {"StartProduceGood",
         [&](auto& c) { c.StartProduceGood(id("501"), 2, 7, {}); },
         "POST",
         "/v1/factory/production",
         {{"building_id", "501"}, {"slot_id", "2"}, {"product_id", "7"}},
         ""},
        {"VerifyProduceGood",
         [&](auto& c) { c.VerifyProduceGood(id("88"), {}); },
         "GET",
         "/v1/factory/production",
         {{"id", "88"}},
         ""},
        {"ShipProductFromFactory",
         [&](auto& c) { c.ShipProductFromFactory(id("88"), [] {}); },
         "PUT",
         "/v1/factory/warehouse/88",
         {},
         ""},
        {"UnlockFactorySlot",
         [&](auto& c) { c.UnlockFactorySlot(id("501"), [](int) {}); },
         "PUT",
         "/v1/user/product/501",
         {},
         ""},
        {"SkipFactoryProduction",
         [&](auto& c) { c.SkipFactoryProduction(id("501"), id("2"), {}); },
         "GET",
         "/v1/factory/production-skip/extra/501",
         {{"slot", "2"}, {"id", "501"}},
         "12"},
        {"StartGrowing",
         [&](auto& c) { c.StartGrowing(id("40"), 1, {}); },
         "POST",
         "/v1/factory/agricultural-field",
         {{"building_id", "40"}, {"product_id", "1"}},
         ""},
        {"StartTutorialGrowing",
         [&](auto& c) { c.StartTutorialGrowing(id("40"), 1, {}); },
         "POST",
         "/v1/tutorial/agricultural-field",
         {{"building_id", "40"}, {"product_id", "1"}},
         ""},
        {"VerifyGrowing",
         [&](auto& c) { c.VerifyGrowing(id("40"), {}); },
         "GET",
         "/v1/factory/agricultural-field/40",
         {},
         ""},
        {"VerifyTutorialGrowing",
         [&](auto& c) { c.VerifyTutorialGrowing(id("40"), {}); },
         "GET",
         "/v1/tutorial/agricultural-field/40",
         {},
         ""},
        {"Harvesting",
         [&](auto& c) { c.Harvesting(id("40"), Vector2F(12.0f, 30.0f), 5, {}); },
         "PUT",
         "/v1/factory/agricultural-field/40",
         {{"id", "40"}, {"x", "12"}, {"y", "30"}},
         "5"},
        {"TutorialHarvesting",
         [&](auto& c) { c.TutorialHarvesting(id("40"), 5, {}); },
         "PUT",
         "/v1/tutorial/agricultural-field/40",
         {{"id", "40"}},
         "5"},
        {"SkipAgriculturalGrowing",
         [&](auto& c) { c.SkipAgriculturalGrowing(5, id("40"), {}); },
         "GET",
         "/v1/factory/agricultural-skip/extra/40",
         {},
         "5"},
        {"SkipTutorialAgriculturalGrowing",
         [&](auto& c) { c.SkipTutorialAgriculturalGrowing(5, id("40"), {}); },
         "GET",
         "/v1/tutorial/agricultural-skip/extra/40",
         {},
         "5"},
        {"FreeSkipAgriculturalGrowing",
         [&](auto& c) { c.FreeSkipAgriculturalGrowing(5, id("40"), {}); },
         "GET",
         "/v1/factory/agricultural-skip/extra/40",
         {{"free", "1"}},
         "5"},
        {"FertilizeAgriculturalGrowing",
         [&](auto& c) { c.FertilizeAgriculturalGrowing(5, id("40"), {}); },
         "PUT",
         "/v1/factory/agricultural-skip/40",
         {{"id", "40"}},
         "5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // The recorded calls pile up over the whole table, so each row is measured by its growth
        // of exactly one. Were nothing sent, Last() would give the request of an earlier row,
        // which is why the check below is an ASSERT.
        const std::size_t before = transport.calls.size();
        row.call(communicator);
        ASSERT_EQ(transport.calls.size(), before + 1);
        const TransportRequest& request = transport.Last();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(PathOf(request), row.path);
        EXPECT_EQ(FieldsOf(request), row.fields);
        EXPECT_EQ(localserver::FindHeader(request.headers, "city-id"), row.cityHeader);
        // One answer serves every row, and none of the operations may report it as an error, not
        // even those that expect a plain number. It also completes the request, so that the next
        // row's call is sent at once. Rows with {} for the callback show that an answer nobody
        // waits for is accepted too.
        transport.AnswerLast(200, R"({"id":1,"time_left":0})");
        DeliverConversions();
        EXPECT_TRUE(errors.empty());
    }
}

// Ids given as text sources are read when the request is sent: a start queued behind the request
// that gives the building its server id carries that id in its fields, and a ship its run's id in
// its path.
TEST_F(ProductionEndpointsTest, TextSourcesAreReadWhenTheRequestIsSent) {
    // Both variables are captured by reference below, so what is assigned to them after the calls
    // is what the sources give when they are read.
    std::string mapId = "-3";
    std::string runId = "0";
    communicator.VerifyProduceGood([] { return std::string("1"); }, {});  // keeps the queue busy
    communicator.StartProduceGood([&] { return mapId; }, 1, 7, {});
    communicator.ShipProductFromFactory([&] { return runId; }, [] {});
    // All three calls are made, but only the first has gone out; the other two wait in the queue
    // with their sources unread.
    ASSERT_EQ(transport.calls.size(), 1u);
    // Has to be set before the answer: AnswerLast sends the next request before it returns, and
    // that is when the source is read. Had the id been read at the call, the field would hold
    // "-3".
    mapId = "501";
    transport.AnswerLast(200, R"({"time_left":0})");
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(FieldsOf(transport.Last()),
              (Fields{{"building_id", "501"}, {"slot_id", "1"}, {"product_id", "7"}}));
    // The start was given no callback, so the test itself stores the run id that the answer
    // carries, again before the answer releases the ship request.
    runId = "17";
    transport.AnswerLast(200, R"({"id":17,"time_left":30})");
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_EQ(PathOf(transport.Last()), "/v1/factory/warehouse/17");
}

// The city of a skip is the one played at the call, the ids those at send.
TEST_F(ProductionEndpointsTest, ASkipTakesTheCityAtTheCallAndTheIdsAtSend) {
    std::string mapId = "-3";
    communicator.VerifyProduceGood([] { return std::string("1"); }, {});
    communicator.SkipFactoryProduction([&] { return mapId; }, [] { return std::string("2"); }, {});
    // Both values change after the call and before the sending. The header must keep the 12 of the
    // call, while path and field must show the new 501 instead of "-3".
    city.Id(99);
    mapId = "501";
    transport.AnswerLast(200, R"({"time_left":0})");
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(localserver::FindHeader(transport.Last().headers, "city-id"), "12");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/factory/production-skip/extra/501");
    EXPECT_EQ(FieldsOf(transport.Last()), (Fields{{"slot", "2"}, {"id", "501"}}));
}

// How each answer is read: what the callback gets, or that the request fails (the callback is not
// called and the error handling hears of it).
TEST_F(ProductionEndpointsTest, AnswersAreReadAsTheirOperationReadsThem) {
    // A row has three possible outcomes, so it needs both "got" and "fails": a value arrives, the
    // request fails, or neither happens, as when VerifyGrowing is answered with "abc".
    struct Row {
        const char* name;
        std::function<void(ProductionEndpoints&, std::vector<std::string>&)> call;
        const char* answer;
        std::vector<std::string> got;  // empty: no callback
        bool fails;
    };
    const auto id = [] { return std::string("40"); };
    // Makes a callback that records its number as text. It holds a reference to the row's list, so
    // that list has to live until DeliverConversions has run.
    const auto number = [](std::vector<std::string>& got) {
        return [&got](int value) { got.push_back(std::to_string(value)); };
    };
    // Plain-text answers are trimmed, so " 4 " gives 4, but other text is treated differently by
    // operation: unlock and fertilize give 0, VerifyGrowing calls nothing. In objects a number may
    // come as text, as with "time_left":"5". A harvest gives 0 when the gems are absent or the
    // answer is no object, yet fails when the member is there and is no integer.
    const std::vector<Row> rows = {
        {"StartGivesRunIdAndTimeLeft",
         [&](auto& c, auto& got) {
             // Joins both numbers into one text, so that "17/30" also fixes their order: run id
             // first, time left second.
             c.StartProduceGood(id, 1, 7, [&got](int run, int left) {
                 got.push_back(std::to_string(run) + "/" + std::to_string(left));
             });
         },
         R"({"id":17,"time_left":30})",
         {"17/30"},
         false},
        {"StartWithNullFails",
         [&](auto& c, auto& got) {
             // Records a word no row expects, so a callback that runs in spite of the failure
             // shows up in the comparison.
             c.StartProduceGood(id, 1, 7, [&got](int, int) { got.push_back("called"); });
         },
         "null",
         {},
         true},
        {"StartWithoutIdFails",
         [&](auto& c, auto& got) {
             // A missing id is not replaced by 0: the answer has a valid time_left and the request
             // still fails.
             c.StartProduceGood(id, 1, 7, [&got](int, int) { got.push_back("called"); });
         },
         R"({"time_left":30})",
         {},
         true},
        {"VerifyGivesTimeLeft",
         [&](auto& c, auto& got) { c.VerifyProduceGood(id, number(got)); },
         R"({"time_left":"5"})",
         {"5"},
         false},
        {"VerifyOfNoObjectFails",
         [&](auto& c, auto& got) { c.VerifyProduceGood(id, number(got)); },
         "[]",
         {},
         true},
        {"UnlockOfAnIntegerText",
         [&](auto& c, auto& got) { c.UnlockFactorySlot(id, number(got)); },
         " 4 ",
         {"4"},
         false},
        {"UnlockOfOtherTextGivesZero",
         [&](auto& c, auto& got) { c.UnlockFactorySlot(id, number(got)); },
         "abc",
         {"0"},
         false},
        {"VerifyGrowingOfAnInteger",
         [&](auto& c, auto& got) { c.VerifyGrowing(id, number(got)); },
         "42",
         {"42"},
         false},
        {"VerifyGrowingOfOtherTextCallsNothing",
         [&](auto& c, auto& got) { c.VerifyGrowing(id, number(got)); },
         "abc",
         {},
         false},
        {"HarvestGivesGems",
         [&](auto& c, auto& got) { c.Harvesting(id, Vector2F(1, 2), 1, number(got)); },
         R"({"quelt_gems":5})",
         {"5"},
         false},
        {"HarvestOfAnEmptyObjectGivesZero",
         [&](auto& c, auto& got) { c.Harvesting(id, Vector2F(1, 2), 1, number(got)); },
         "{}",
         {"0"},
         false},
        {"HarvestOfNoObjectGivesZero",
         [&](auto& c, auto& got) { c.Harvesting(id, Vector2F(1, 2), 1, number(got)); },
         "7",
         {"0"},
         false},
        {"HarvestOfGemsThatAreNoIntegerFails",
         [&](auto& c, auto& got) { c.Harvesting(id, Vector2F(1, 2), 1, number(got)); },
         R"({"quelt_gems":"x"})",
         {},
         true},
        {"SkipGrowingGivesItsPrice",
         [&](auto& c, auto& got) { c.SkipAgriculturalGrowing(1, id, number(got)); },
         R"({"skip_price":9})",
         {"9"},
         false},
        {"FreeSkipOfTrueInAnyCase",
         [&](auto& c, auto& got) {
             // Only the word "true" counts, with surrounding spaces and letter case ignored.
             c.FreeSkipAgriculturalGrowing(1, id,
                                           [&got](bool value) { got.push_back(value ? "true" : "false"); });
         },
         " True ",
         {"true"},
         false},
        {"FreeSkipOfOneIsFalse",
         [&](auto& c, auto& got) {
             // A "1" is read as false and still reaches the callback; it is not an error.
             c.FreeSkipAgriculturalGrowing(1, id,
                                           [&got](bool value) { got.push_back(value ? "true" : "false"); });
         },
         "1",
         {"false"},
         false},
        {"FertilizeOfOtherTextGivesZero",
         [&](auto& c, auto& got) { c.FertilizeAgriculturalGrowing(1, id, number(got)); },
         "done",
         {"0"},
         false},
        {"SkipFactoryGivesItsAnswer",
         [&](auto& c, auto& got) {
             // The same source stands for both ids, as only the answer matters here. Of the
             // answer, just the price is compared.
             c.SkipFactoryProduction(
                 id, id, [&got](SkipAnswer answer) { got.push_back(std::to_string(answer.SkipPrice)); });
         },
         R"({"skip_price":6,"skip":2})",
         {"6"},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> got;
        // The error list belongs to the fixture and lasts over all rows; uncleared, one failing
        // row would make the later ones look failed.
        errors.clear();
        row.call(communicator, got);
        transport.AnswerLast(200, row.answer);
        DeliverConversions();
        // The whole list is compared, so a callback that runs twice is noticed as well.
        EXPECT_EQ(got, row.got);
        EXPECT_EQ(!errors.empty(), row.fails);
        // A failed request waits for the error handling's decision; this test drops it.
        queue.ClearRequestInProcess();
        // Gets the queue moving again, so that the next row's call is sent and AnswerLast answers
        // that request, not the dropped one.
        queue.ContinueSendingRequests();
    }
}

// The transport counts a 609 answer (warehouse full) as a success; should its handling fail, the
// error reaches the local handler of a ship or an unlock, which drops it without a report. Any
// other error reaches the common handling.
TEST_F(ProductionEndpointsTest, WarehouseFullErrorsOfShipAndUnlockAreDropped) {
    const auto mapId = [] { return std::string("501"); };
    // The two callbacks have different signatures, so each operation is wrapped in a call without
    // arguments that the loop can run alike.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"ShipProductFromFactory", [&] { communicator.ShipProductFromFactory(mapId, [] {}); }},
        {"UnlockFactorySlot", [&] { communicator.UnlockFactorySlot(mapId, [](int) {}); }},
    };
    for (const auto& [name, call] : operations) {
        SCOPED_TRACE(name);
        errors.clear();
        call();
        // The request just sent. Holding the shared pointer keeps it alive while its error
        // callback is called by hand.
        const std::shared_ptr<RequestData> request = queue.RequestInProcess();
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(request->RequestErrorCallback);
        // Called directly, since an answer with this code counts as a success in the transport and
        // would not lead here by itself.
        request->RequestErrorCallback(
            std::make_shared<ErrorData>(ServerResponseCodes::NotEnoughSpaceInWarehouse, "full", *request));
        EXPECT_TRUE(errors.empty());
        // The same callback on the same request now gets another code, which shows that the code
        // alone decides whether the error is dropped or passed on.
        request->RequestErrorCallback(std::make_shared<ErrorData>(600, "refused", *request));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->HttpErrorCode(), 600);
        // Calling the error callback does not answer the request. This does, so that the next
        // operation becomes the request in process; "1" is also a number that the unlock can read.
        transport.AnswerLast(200, "1");
        DeliverConversions();
    }
}

}  // namespace production_endpoints_tests

namespace city_life_endpoints_tests {

// Adds nothing to the base fixture; unlike ProductionEndpointsTest it sets no played city.
class CityLifeEndpointsTest : public ServerFixture {};

// A claim sends the character and its wishes as an indented array of "id", "x", "y",
// "building_id", "level", in that order; its answer is read on a worker.
TEST_F(CityLifeEndpointsTest, AClaimSendsItsPointsInOrderAndReadsTheAnswerOnAWorker) {
    ClaimedWishData first;
    first.Id = 9;
    first.X = 12;
    first.Y = 30;
    first.BuildingId = 21;
    first.Level = 1;
    // Copies y, building and level and changes only id and x. The ids 9 and 4 are in falling
    // order, so a list sorted by id would be noticed, and -2 covers a negative coordinate.
    ClaimedWishData second = first;
    second.Id = 4;
    second.X = -2;
    // Empty until the callback runs, which keeps "not called yet" apart from a response without
    // content.
    std::optional<CollectBuildingsResponse> answer;
    communicator.ClaimGenerator(7, {first, second},
                                [&](CollectBuildingsResponse value) { answer = std::move(value); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "POST");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/character/claim");
    const auto fields = localserver::ParseParameters(transport.Last().body);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"character_id", "7"}));
    EXPECT_EQ(fields[1].first, "points");
    // Shows only that the claim sends the text ClaimedWishesText makes; the literal below fixes
    // what that text looks like.
    EXPECT_EQ(fields[1].second, CityLifeEndpoints::ClaimedWishesText({first, second}));
    // Four spaces for each level, one space after each colon and no line break at the end.
    EXPECT_EQ(
        CityLifeEndpoints::ClaimedWishesText({first}),
        "[\n    {\n        \"id\": 9,\n        \"x\": 12,\n        \"y\": 30,\n        \"building_id\": 21,\n"
        "        \"level\": 1\n    }\n]");
    // An empty list stays on one line, without the line breaks and indentation of a filled one.
    EXPECT_EQ(CityLifeEndpoints::ClaimedWishesText({}), "[]");
    transport.AnswerLast(200, R"({"cool_down":5000,"frequency":1.5,"wishes":[{"id":3,"done_at":6000,
                                  "building":{"id":21,"level":1}}]})");
    EXPECT_FALSE(answer.has_value()) << "read on a worker";
    DeliverConversions();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->SeedCooldown, 5000);
    ASSERT_TRUE(answer->Wishes.has_value());
    ASSERT_EQ(answer->Wishes->size(), 1u);
    EXPECT_EQ((*answer->Wishes)[0].DoneAt, 6000);
    // The answer names no buildings, so the optional stays empty and does not become an empty
    // list.
    EXPECT_FALSE(answer->MapObjectDatas.has_value());
}

// An orb claim sends the reward id, the batch and the placed building as "points", spaced by hand
// as the server reads it (no space before the colons of "x" and "y", one before the others).
TEST_F(CityLifeEndpointsTest, AnOrbClaimSendsItsPointsSpacedAsTheServerReadsThem) {
    struct Case {
        engine::Vector2Int cell;
        int level;
        int buildingId;
        const char* points;
    };
    // The whole text is compared, spaces included. The second case covers a zero and a negative
    // coordinate.
    const Case cases[] = {
        {{12, 7}, 2, 301, R"([{"x": 12, "y": 7, "level" : 2, "building_id" : 301}])"},
        {{0, -3}, 1, 21, R"([{"x": 0, "y": -3, "level" : 1, "building_id" : 21}])"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.points);
        // Both cases share the transport, so the record is emptied to let the count of one hold
        // for the second case too.
        transport.calls.clear();
        std::optional<std::vector<MapBuildingResponse>> answer;
        communicator.ClaimOrbMapBuildings(
            5, 2, row.cell, row.level, row.buildingId,
            [&](std::vector<MapBuildingResponse> value) { answer = std::move(value); });
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.Last().method, "POST");
        EXPECT_EQ(PathOf(transport.Last()), "/v1/user/orb/claim");
        const auto fields = localserver::ParseParameters(transport.Last().body);
        // Comparing the complete list fixes the order of the fields and rules out further ones.
        EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                              {"orb_id", "5"}, {"batch_id", "2"}, {"points", row.points}}));
        transport.AnswerLast(200, "[]");
        DeliverConversions();
        // An empty list is a valid answer and must still reach the callback.
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->empty());
    }
}

// One character's data is read as a list, with every member the generators use.
TEST_F(CityLifeEndpointsTest, OneCharactersDataIsAList) {
    std::optional<std::vector<MapCharacterData>> data;
    communicator.GetSingleCharacterData(
        7, [&](std::vector<MapCharacterData> value) { data = std::move(value); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/character/7");
    transport.AnswerLast(200, R"([{"object_id":7,"status":1,"type":3,"object_type":2,"cool_down":1700000100,
        "entity_id":48,"claim_amount":2,"frequency":0.5,"bss_id":1,"energy_cost":3,
        "booster":{"booster_id":2,"done_at":1700000500},
        "wishes":[{"id":1,"done_at":1700000050,"building":{"id":21,"level":1}}]}])");
    DeliverConversions();
    ASSERT_TRUE(data.has_value());
    // Stops the test before the reference below would be taken from an empty list.
    ASSERT_EQ(data->size(), 1u);
    const MapCharacterData& character = (*data)[0];
    EXPECT_EQ(character.ObjectID, 7);
    EXPECT_EQ(character.CharacterType, MapCharacterData::Type::Generator);
    EXPECT_EQ(character.Status, MapCharacterData::CharacterState::Available);
    EXPECT_EQ(character.ClaimAmount, 2);
    EXPECT_FLOAT_EQ(character.Frequency, 0.5f);
    // The sector comes from "bss_id".
    EXPECT_EQ(character.Sector, 1);
    EXPECT_EQ(character.EnergyCost, 3);
    ASSERT_TRUE(character.ActiveBooster.has_value());
    // The booster's "done_at" ends up in its CoolDown. The character's own "cool_down" in the
    // answer is 1700000100, so mixing up the two would be noticed.
    EXPECT_EQ(character.ActiveBooster->CoolDown, 1700000500);
    ASSERT_EQ(character.Wishes.size(), 1u);
    EXPECT_EQ(character.Wishes[0].Building.Id, 21);
}

// The reward pools are one GET without parameters, their list read on a worker; an answer that is
// no list of pool entries fails the request and calls nothing back.
TEST_F(CityLifeEndpointsTest, TheRewardPoolsAreAListReadOnAWorker) {
    std::optional<std::vector<std::shared_ptr<SelectRewardData>>> pools;
    communicator.GetRandomReward(
        [&](std::vector<std::shared_ptr<SelectRewardData>> value) { pools = std::move(value); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/game/building/reward");
    EXPECT_TRUE(production_endpoints_tests::FieldsOf(transport.Last()).empty());
    transport.AnswerLast(200,
                         R"([{"id":3,"building_id":18,"level":1,"player_level_from":1,"player_level_to":9,
        "reward_type":1,"weight":2,"reward":[{"type":25,"id":45,"amount":1,"level":1}],"building_reward":[]},
        {"id":4,"building_id":23,"level":1,"reward_type":2,"weight":1,"reward":[],
         "building_reward":[{"id":41,"building_id":1,"building_level":1,"group_id":1,"weight":1,
                             "on_discovery":true,"min_range":1,"max_range":2,"level_from":1,"level_to":9}]}])");
    EXPECT_FALSE(pools.has_value()) << "read on a worker";
    DeliverConversions();
    ASSERT_TRUE(pools.has_value());
    ASSERT_EQ(pools->size(), 2u);
    EXPECT_EQ((*pools)[0]->Weight, 2);
    ASSERT_EQ((*pools)[0]->RewardCollectable->size(), 1u);
    EXPECT_EQ((*pools)[0]->RewardCollectable->front()->Id, 45);
    // A "reward_type" of 2 is read as Groups. This entry also leaves out both player level limits
    // and is accepted without them.
    EXPECT_EQ((*pools)[1]->RewardType, SelectRewardType::Groups);
    ASSERT_EQ((*pools)[1]->RewardGroups.size(), 1u);
    EXPECT_TRUE((*pools)[1]->RewardGroups[0]->OnDiscovery);
    EXPECT_TRUE(errors.empty());

    // The error list was just found empty, so an error seen at the end can only come from the
    // second answer.
    pools.reset();
    communicator.GetRandomReward(
        [&](std::vector<std::shared_ptr<SelectRewardData>> value) { pools = std::move(value); });
    // A single object is not taken as a list of one.
    transport.AnswerLast(200, R"({"id":3})");
    DeliverConversions();
    EXPECT_FALSE(pools.has_value());
    EXPECT_FALSE(errors.empty());
}

// The cars are one GET without parameters, read on a worker into the config and the cars with
// their conditions; an answer of the wrong shape, or a number outside its field, fails the request
// and calls nothing back.
TEST_F(CityLifeEndpointsTest, TheCarsAreOneRecordReadOnAWorker) {
    std::optional<CarsData> cars;
    communicator.GetCarsData([&](CarsData value) { cars = std::move(value); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/game/car");
    EXPECT_TRUE(production_endpoints_tests::FieldsOf(transport.Last()).empty());
    transport.AnswerLast(200, R"({"config":{"min_tiles_per_car":5,"min_distance":3},"data":[
        {"id":7,"name":"van","art_id":2,"bss_id":3,"conditions":[{"condition_id":70,"condition_type":1,
         "params":[{"attribute_name":"value_1","value":"4"}]}]},{"id":8,"art_id":1}]})");
    DeliverConversions();
    ASSERT_TRUE(cars.has_value());
    EXPECT_EQ(cars->Config.MinTilesPerCar, 5);
    EXPECT_EQ(cars->Config.MinDistance, 3);
    ASSERT_EQ(cars->Cars.size(), 2u);
    EXPECT_EQ(cars->Cars[0].Id, 7);
    EXPECT_EQ(cars->Cars[0].Name, "van");
    EXPECT_EQ(cars->Cars[0].ArtId, 2);
    // A "bss_id" of 3 is read as this sector.
    EXPECT_EQ(cars->Cars[0].SectorId, BusinessSectorsTypes::HeavyIndustry);
    ASSERT_EQ(cars->Cars[0].Conditions.size(), 1u);
    EXPECT_EQ(cars->Cars[0].Conditions[0].ConditionId, 70);
    ASSERT_EQ(cars->Cars[0].Conditions[0].ServerParams.size(), 1u);
    // The second car has only an id and an art id. The members it lacks do not fail the answer,
    // and its missing conditions become an empty list.
    EXPECT_TRUE(cars->Cars[1].Conditions.empty());
    EXPECT_TRUE(errors.empty());

    // In turn: a list where the outer object belongs, "data" as a single object, an id far beyond
    // the range of an integer, and a distance that is text but no number.
    for (const char* bad : {R"([{"id":7}])", R"({"data":{"id":7}})", R"({"data":[{"id":1e100}]})",
                            R"({"config":{"min_distance":"far"}})"}) {
        // Both are reset for each answer, so a value or an error left from the one before cannot
        // decide the checks.
        cars.reset();
        errors.clear();
        communicator.GetCarsData([&](CarsData value) { cars = std::move(value); });
        transport.AnswerLast(200, bad);
        DeliverConversions();
        EXPECT_FALSE(cars.has_value()) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

}  // namespace city_life_endpoints_tests
}  // namespace fd::test
