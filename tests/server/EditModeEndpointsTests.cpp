/*
 * Runs the edit mode calls against a local server, so that requests pass through the queue and
 * answers are handled while the test ticks. The fixture logs in first and offers callbacks that
 * note what they got as short texts. One table checks each operation's request and answer, another
 * has the server give answers that cannot be read, and a last test covers the boolean answers. The
 * first table shares one login and one server state from row to row, so the order of its rows
 * matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "server/LoopbackFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace edit_mode_endpoints_tests {

using Fields = std::vector<std::pair<std::string, std::string>>;

class EditModeEndpointsTest : public LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        // An error ends the wait as well, so a refused login fails at the next line and not by
        // waiting in vain.
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
        // Forgets the login request, so that a test can count its own requests from 0.
        server.ClearRequests();
    }

    // Ticks until the server answered one more request than `before` and its answer is handled.
    ::testing::AssertionResult Settle(std::size_t before, const std::string& what) {
        // `before` is the number of requests recorded before the call and so also the index of the
        // new one: after 3 requests it is requests[3]. The size is compared first to keep that
        // index in range. A status of 0 means that the server has not answered yet, and the queue
        // must be idle as well, since the answer may not have been handled. An error also ends the
        // wait with success, so callers have to look at errors themselves.
        return TickUntil(
            [&] {
                // A copy, so that size and status are judged on the same state of the record.
                const auto requests = server.Requests();
                return !errors.empty() || (requests.size() > before && requests[before].status != 0 &&
                                           !queue.IsRequestInProcess());
            },
            what);
    }

    // What a callback got, short.
    std::function<void(EditModeHappinessMap)> Happiness() {
        return [this](EditModeHappinessMap map) {
            // The coordinates are cut to whole numbers, because std::to_string would write a float
            // 5 as 5.000000.
            answers.push_back("layout " + std::to_string(map.LayoutId) + " object " +
                              std::to_string(map.BuildingData.LayoutObjectId) + " at " +
                              std::to_string(static_cast<int>(map.BuildingData.Position.X)) + "," +
                              std::to_string(static_cast<int>(map.BuildingData.Position.Y)) + " happiness " +
                              std::to_string(map.Happiness));
        };
    }
    std::function<void(EditModeLayoutData)> Layout() {
        return [this](EditModeLayoutData data) {
            // The number of objects is enough to tell the filled layout 1 from the cleared layout
            // 2, 5 against 0.
            answers.push_back("layout " + std::to_string(data.LayoutId) + " with " +
                              std::to_string(data.MapBuildingData.size()) + " objects");
        };
    }
    std::function<void(bool)> Flag() {
        // A false leaves an entry too, which keeps it apart from a callback that never ran.
        return [this](bool value) { answers.push_back(value ? "true" : "false"); };
    }

    // Gains one entry for each callback that runs, so a missing call and a repeated one both show
    // in its size.
    std::vector<std::string> answers;
};

// Every operation against the local server's layouts, in an order the server accepts: its verb,
// path, parameters in order and what its callback got.
TEST_F(EditModeEndpointsTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
    struct Row {
        const char* operation;
        // Takes no callback, because each row's lambda already binds one that writes to answers.
        std::function<void()> call;
        const char* method;
        std::string path;
        Fields fields;
        std::string answer;
    };
    auto& c = communicator;
    // The cells are sent as indented JSON text with float numbers: {3, 4} becomes x 3.0 and y 4.0.
    // The field is compared as text, so the blanks and line breaks count.
    const std::string twoCells =
        "[\n    {\n        \"x\": 3.0,\n        \"y\": 4.0\n    },\n"
        "    {\n        \"x\": -2.0,\n        \"y\": 0.0\n    }\n]";
    const std::vector<Row> rows = {
        {"GetEditModeLayouts",
         [&] {
             c.GetEditModeLayouts([this](std::vector<EditModeLayout> layouts) {
                 std::string text = "layouts";
                 for (const EditModeLayout& layout : layouts) {
                     // A star marks the active layout: "layouts 1* 2" means two layouts, of which
                     // 1 is active.
                     text += " " + std::to_string(layout.LayoutId) + (layout.IsLayoutActive ? "*" : "");
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/user/layout",
         {},
         "layouts 1* 2"},
        {"GetEditModeLayoutData",
         [&] { c.GetEditModeLayoutData(1, Layout()); },
         "GET",
         "/v1/user/layout/edit/1",
         {},
         "layout 1 with 5 objects"},
        {"EditModeRemoveBuilding",
         [&] { c.EditModeRemoveBuilding(502, Happiness()); },
         "GET",
         "/v1/user/layout/remove/502",
         {},
         "layout 1 object 502 at 5,5 happiness 45"},
        {"EditModeRestoreBuilding puts the layout in the path and the map id in the fields",
         [&] {
             // The request names the object by its map id 105, the answer by its layout object id
             // 1001; the two must not be confused. Happiness goes from 45 after the removal above
             // to 50.
             c.EditModeRestoreBuilding(1, 105, {7, 9}, Happiness());
         },
         "POST",
         "/v1/user/layout/add/1",
         {{"player_building_id", "105"}, {"x", "7"}, {"y", "9"}},
         "layout 1 object 1001 at 7,9 happiness 50"},
        {"EditModeChangeAOE",
         [&] { c.EditModeChangeAOE(501, 2, Happiness()); },
         "POST",
         "/v1/user/layout/change-aoe/501",
         {{"aoe_type", "2"}},
         "layout 1 object 501 at 10,10 happiness 50"},
        {"EditModeMoveBuilding",
         [&] {
             // The row before shows this object at 10,10, and the answer has to carry the new
             // cell.
             c.EditModeMoveBuilding(501, {12, 30}, Happiness());
         },
         "POST",
         "/v1/user/layout/move/501",
         {{"x", "12"}, {"y", "30"}},
         "layout 1 object 501 at 12,30 happiness 50"},
        {"EditModeAddRoad writes the cells as float vectors",
         [&] {
             // Two cells go in and two roads come back. The negative coordinate checks that the
             // sign survives the writing.
             c.EditModeAddRoad(1, "1", {{3, 4}, {-2, 0}}, [this](EditModeCreateRoadResponse response) {
                 answers.push_back("roads " + std::to_string(response.Roads.size()) + " happiness " +
                                   std::to_string(response.Happiness));
             });
         },
         "POST",
         "/v1/user/layout/create-road/1",
         {{"business_sector_id", "1"}, {"coordinates", twoCells}},
         "roads 2 happiness 50"},
        {"EditModeRemoveRoad writes the ids as texts",
         [&] {
             // The ids are numbers in the call but quoted in the JSON text, 503 as "503". The list
             // is indented like the cells, so its line breaks belong to the expected field.
             c.EditModeRemoveRoad(
                 1, "1", {Id_IMapObject(503), Id_IMapObject(504)},
                 [this](EditModeDeleteRoadResponse response) {
                     answers.push_back("roads removed, happiness " + std::to_string(response.Happiness));
                 });
         },
         "POST",
         "/v1/user/layout/delete-road/1",
         {{"business_sector_id", "1"}, {"ids", "[\n    \"503\",\n    \"504\"\n]"}},
         "roads removed, happiness 50"},
        {"EditModeCancelLayout",
         [&] { c.EditModeCancelLayout(1, "\"/9j/\"", Flag()); },
         "POST",
         "/v1/user/layout/cancel/1",
         {{"image", "\"/9j/\""}},
         "true"},
        {"EditModeClearMap",
         [&] { c.EditModeClearMap(2, Layout()); },
         "GET",
         "/v1/user/layout/clear/2",
         {},
         "layout 2 with 0 objects"},
        {"EditModeApplyLayout sends the empty screenshot too",
         [&] { c.EditModeApplyLayout(2, "", Flag()); },
         "POST",
         "/v1/user/layout/apply/2",
         {{"image", ""}},
         "true"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // Nothing is cleared between rows, so both sizes are taken before the call and the checks
        // below ask for exactly one more of each.
        const std::size_t before = server.Requests().size();
        const std::size_t answered = answers.size();
        row.call();
        ASSERT_TRUE(Settle(before, row.operation));
        // Comes before the checks of the request, because Settle also succeeds when an error has
        // ended the wait.
        ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
        const std::vector<localserver::RecordedRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const localserver::RecordedRequest& request = requests.back();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.target, row.path);
        EXPECT_EQ(request.parameters, row.fields);
        EXPECT_EQ(request.status, 200);
        EXPECT_TRUE(request.problems.empty()) << request.problems.front();
        // An exact count catches a callback that ran twice in its own row.
        ASSERT_EQ(answers.size(), answered + 1);
        EXPECT_EQ(answers.back(), row.answer);
    }
}

// An answer that cannot be read -- JSON null to an operation that reads a model, anything but a
// JSON boolean to apply and cancel -- fails the request through the common error handler and
// calls no callback, so that the caller is not left waiting for an answer that never comes.
TEST_F(EditModeEndpointsTest, UnreadableAnswersFailTheRequestAndCallNoCallback) {
    struct Row {
        const char* operation;
        // Tells the server which request to answer this way and is then looked for in the error's
        // URL. It may stop before the id: "/v1/user/layout/move/" stands for the move of 502.
        std::string path;
        std::string answer;
        // Gets a plain function, so that each row reports a call in the same way, whatever model
        // its operation hands over.
        std::function<void(const std::function<void()>&)> call;
    };
    auto& c = communicator;
    // Operations that read a model get null, and the layout list also gets an object where a list
    // belongs. Apply and cancel are given an empty text, null or a number, none of which is a JSON
    // boolean.
    const std::vector<Row> rows = {
        {"the layout list", "/v1/user/layout", "null",
         [&](const auto& called) { c.GetEditModeLayouts([called](auto) { called(); }); }},
        {"the layout list as an object", "/v1/user/layout", R"({"id": 1})",
         [&](const auto& called) { c.GetEditModeLayouts([called](auto) { called(); }); }},
        {"a layout", "/v1/user/layout/edit/1", "null",
         [&](const auto& called) { c.GetEditModeLayoutData(1, [called](auto) { called(); }); }},
        {"a cleared layout", "/v1/user/layout/clear/1", "null",
         [&](const auto& called) { c.EditModeClearMap(1, [called](auto) { called(); }); }},
        {"a removal", "/v1/user/layout/remove/", "null",
         [&](const auto& called) { c.EditModeRemoveBuilding(502, [called](auto) { called(); }); }},
        {"an area change", "/v1/user/layout/change-aoe/", "null",
         [&](const auto& called) { c.EditModeChangeAOE(502, 1, [called](auto) { called(); }); }},
        {"a move", "/v1/user/layout/move/", "null",
         [&](const auto& called) {
             c.EditModeMoveBuilding(502, {1, 2}, [called](auto) { called(); });
         }},
        {"a restore", "/v1/user/layout/add/", "null",
         [&](const auto& called) {
             c.EditModeRestoreBuilding(1, 105, {1, 2}, [called](auto) { called(); });
         }},
        {"a road construction", "/v1/user/layout/create-road/", "null",
         [&](const auto& called) {
             c.EditModeAddRoad(1, "1", {{1, 2}}, [called](auto) { called(); });
         }},
        {"a road removal", "/v1/user/layout/delete-road/", "null",
         [&](const auto& called) {
             c.EditModeRemoveRoad(1, "1", {Id_IMapObject(5)}, [called](auto) { called(); });
         }},
        {"an empty apply", "/v1/user/layout/apply/", "",
         [&](const auto& called) { c.EditModeApplyLayout(1, "", [called](bool) { called(); }); }},
        {"a null apply", "/v1/user/layout/apply/", "null",
         [&](const auto& called) { c.EditModeApplyLayout(1, "", [called](bool) { called(); }); }},
        {"an empty cancel", "/v1/user/layout/cancel/", "",
         [&](const auto& called) { c.EditModeCancelLayout(1, "", [called](bool) { called(); }); }},
        {"a cancel answering a number", "/v1/user/layout/cancel/", "1",
         [&](const auto& called) { c.EditModeCancelLayout(1, "", [called](bool) { called(); }); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // Set before the call, and with status 200, so that the unreadable text and not the status
        // makes the request fail.
        server.FailNext(200, row.answer, row.path);
        bool called = false;
        // The function built here from the lambda ends with this statement, while an answer comes
        // only during the ticks below. The rows therefore copy `called` into their callbacks;
        // holding it by reference would leave it dangling.
        row.call([&called] { called = true; });
        ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the error"));
        EXPECT_FALSE(called);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front()->URL().find(row.path), std::string::npos) << errors.front()->URL();
        // The next row needs an empty queue and an empty error list: with the old error still
        // there its wait would end at once, before its own request had failed.
        queue.StopAndClearRequestQueue();
        errors.clear();
        server.ClearRequests();
    }
}

// The boolean answers reach the callback as they are, false included.
TEST_F(EditModeEndpointsTest, ApplyAndCancelCallBackWithTheAnswersBoolean) {
    // Only the apply is told to answer false; the cancel gets the server's own true, so one test
    // sees both values.
    server.FailNext(200, "false", "/v1/user/layout/apply/");
    communicator.EditModeApplyLayout(1, "", Flag());
    // The 0 here and the 1 below are the requests recorded before each call, which holds because
    // SetUp cleared the login.
    ASSERT_TRUE(Settle(0, "the apply"));
    communicator.EditModeCancelLayout(1, "", Flag());
    ASSERT_TRUE(Settle(1, "the cancel"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(answers, (std::vector<std::string>{"false", "true"}));
}

}  // namespace edit_mode_endpoints_tests
}  // namespace fd::test
