/*
 * Checks the requests that use one map object on another: deposits for a locked sector or a
 * dwelling, a required building and a platform's slot. Each table row calls the interface, and the
 * recorded PUT is compared by path and fields. The arrival of a good answer alone runs the
 * callback, whatever its text, while a failure goes to the shared error list.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ServerTestDoubles.h"
#include "localserver/WireRules.h"
#include "server/DepositEndpoints.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using Fields = localserver::Parameters;

class DepositEndpointsTest : public ServerFixture {};

// Each use request puts the used object's absolute map id in the path and the target with its
// sign in "target_id", the fields in their wire order; the platform's slot goes before the target.
TEST_F(DepositEndpointsTest, EachUseRequestNamesItsTargetAndTheUsedObject) {
    struct Row {
        const char* name;
        // Takes the callback from the loop, so that the same row can be sent once with a callback
        // and once without.
        std::function<void(IDepositEndpoints&, std::function<void()>)> send;
        std::string path;
        Fields fields;
    };
    // The target comes first in the calls and the used object second: 12 and -4 give "target_id"
    // 12 and the path's 4. "target_type" differs with the method called: 1 for a locked sector, 3
    // for AddDeposit, 2 for a required object, 4 for a platform. "bss_id" follows the sector, 1
    // for Town and 5 for Farm.
    const std::vector<Row> rows = {
        {"a locked sector's deposit",
         [](IDepositEndpoints& e, std::function<void()> done) {
             e.AddLockedSectorDeposit(12, -4, engine::Vector2Int(3, 5), BusinessSectorsTypes::Town,
                                      std::move(done));
         },
         "/v1/user/building/4",
         {{"source_x", "3"},
          {"source_y", "5"},
          {"bss_id", "1"},
          {"action", "use"},
          {"target_type", "1"},
          {"target_id", "12"}}},
        {"a dwelling's deposit keeps the consumer's sign",
         [](IDepositEndpoints& e, std::function<void()> done) {
             // Both ids are negative, but only the target keeps its sign: -150 stays as it is in
             // the field, while -4 becomes 4 in the path. The cell's y of -2 keeps its sign too.
             e.AddDeposit(-150, -4, engine::Vector2Int(7, -2), BusinessSectorsTypes::Town, std::move(done));
         },
         "/v1/user/building/4",
         {{"source_x", "7"},
          {"source_y", "-2"},
          {"bss_id", "1"},
          {"action", "use"},
          {"target_type", "3"},
          {"target_id", "-150"}}},
        {"a required building",
         [](IDepositEndpoints& e, std::function<void()> done) {
             e.AddRequiredMapObject(150, 33, engine::Vector2Int(1, 2), BusinessSectorsTypes::Farm,
                                    std::move(done));
         },
         "/v1/user/building/33",
         {{"source_x", "1"},
          {"source_y", "2"},
          {"bss_id", "5"},
          {"action", "use"},
          {"target_type", "2"},
          {"target_id", "150"}}},
        {"a platform's slot",
         [](IDepositEndpoints& e, std::function<void()> done) {
             // The last number, 2, is the slot and is sent as "requirement_id", a field the other
             // rows do not have.
             e.AddPlatformRequiredMapObject(160, -33, engine::Vector2Int(9, 9), BusinessSectorsTypes::Town, 2,
                                            std::move(done));
         },
         "/v1/user/building/33",
         {{"source_x", "9"},
          {"source_y", "9"},
          {"bss_id", "1"},
          {"action", "use"},
          {"target_type", "4"},
          {"requirement_id", "2"},
          {"target_id", "160"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        transport.calls.clear();
        int completions = 0;
        row.send(communicator, [&completions] { ++completions; });
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.Last().method, "PUT");
        EXPECT_EQ(PathOf(transport.Last()), row.path);
        EXPECT_EQ(localserver::ParseParameters(transport.Last().body), row.fields);
        EXPECT_EQ(completions, 0) << "nothing before the answer";
        transport.AnswerLast(200, "not read");
        EXPECT_EQ(completions, 1) << "the answer is not read, only awaited";
        // Without a callback the answer is taken all the same.
        transport.calls.clear();
        // This passes an empty std::function. Calling one throws std::bad_function_call, so the
        // answer has to be taken without a call.
        row.send(communicator, {});
        ASSERT_EQ(transport.calls.size(), 1u);
        transport.AnswerLast(200, "{}");
        EXPECT_TRUE(errors.empty());
    }
}

// A failed use request reaches the common error handling and never its callback.
TEST_F(DepositEndpointsTest, AFailureGoesToTheErrorHandlingNotTheCallback) {
    bool completed = false;
    communicator.AddRequiredMapObject(150, 33, engine::Vector2Int(1, 2), BusinessSectorsTypes::Town,
                                      [&completed] { completed = true; });
    // The status makes the difference: the same body with 200 is taken without an error in the
    // table above.
    transport.AnswerLast(500, "{}");
    EXPECT_FALSE(completed);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace fd::test
