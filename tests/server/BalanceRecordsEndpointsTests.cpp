/*
 * Checks how the balance endpoints turn a server answer into typed records, with a recording
 * transport standing in for the network. One parameterised test takes a row per endpoint: the row
 * sends the request, the test checks what went out, feeds in the row's answer and then runs the
 * conversions that lead to the callback. Each row's callback compares the decoded fields itself
 * and reports through a counter, so the shared test body knows nothing of the record types. Two
 * further tests cover the catalogue that is filled in place and the answers that are not lists.
 */
#include <nlohmann/json.hpp>

#include "ServerTestDoubles.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/ProductsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/LocalReuqestDataKeeper.h"

namespace fd::test {
namespace balance_records_endpoints_tests {

using Records = std::vector<OrderDeskSlotData>;

// One balance endpoint of the profile's holders and the catalogue: its path, a call, and an
// answer it reads.
struct BalanceCase {
    // Becomes the suffix of the gtest name, so it must be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    // Starts with a slash. The test appends it to the host for the expected URL and cuts the slash
    // off for the announced tag.
    const char* path;
    // Sends the request and adds to the counter from the callback. A callback that finds a wrong
    // field adds 0, so a wrong record fails the test just like a callback that was not called.
    std::function<void(FacadeUnderTest&, int& delivered)> call;
    const char* answer;
};

// gtest builds a new fixture object for each row, which is why the test can expect exactly one
// recorded call.
class BalanceRecordsEndpointTest : public ServerFixture, public ::testing::WithParamInterface<BalanceCase> {};

// Each goes out as a plain GET of its path through the ETag cache, and its answer, once read,
// reaches the callback and is remembered under its ETag.
TEST_P(BalanceRecordsEndpointTest, GoesThroughTheBalanceCache) {
    // The keeper is registered and told its tags before the request is made, because the last
    // checks look for the answer in this same keeper.
    auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    localData.AddData(keeper);
    // Announced tags are keyed without the leading slash, while the record is later looked up with
    // it: "/v1/game/swap" is announced as "v1/game/swap".
    keeper->ApplyAnnouncedEtags({{std::string(GetParam().path).substr(1), "tag-1"}});
    // Only the Products row reads an IProductsData. The other rows run with the same binding and
    // make no use of it.
    ioc::InjectionBinder binder;
    binder.Bind<IProductsData>().To<ProductsData>().ToSingleton();
    serializer.MakeModelsWith(binder);
    // Creates the singleton before the request goes out. The cast marks the result as dropped on
    // purpose.
    static_cast<void>(binder.GetInstance<IProductsData>());

    // A number and not a flag, so that a second delivery would give 2 and fail the check for 1. It
    // is captured by reference and has to outlive the conversions run below.
    int delivered = 0;
    GetParam().call(communicator, delivered);
    // Stops the test here when nothing was sent, before Last() is asked for a call.
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, std::string("https://game.example") + GetParam().path);
    EXPECT_EQ(transport.Last().body, "");
    transport.AnswerLast(200, GetParam().answer);
    DeliverConversions();
    EXPECT_EQ(delivered, 1);
    const auto record = keeper->GetLocalRequestData(GetParam().path);
    ASSERT_NE(record, nullptr);
    // The tag announced above is now the record's own hash, which ties the stored answer to that
    // tag.
    EXPECT_EQ(record->Hash, "tag-1");
    EXPECT_TRUE(failedConversions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Endpoints, BalanceRecordsEndpointTest,
    ::testing::Values(
        BalanceCase{"Products", "/v1/game/product",
                    [](FacadeUnderTest& c, int& delivered) {
                        c.LoadProducts(nullptr, [&delivered](std::shared_ptr<IProductsData> catalogue) {
                            // The conditions are joined into one truth value that adds 0 or 1. The
                            // size is tested before the first product is read, so an empty
                            // catalogue adds 0 and reads nothing.
                            delivered += catalogue != nullptr && catalogue->Products().size() == 1 &&
                                         catalogue->Products()[0]->Name == "wheat";
                        });
                    },
                    R"({"products": [{"id": 1, "name": "wheat"}]})"},
        BalanceCase{"Cliffs", "/v1/game/cliffs",
                    [](FacadeUnderTest& c, int& delivered) {
                        c.GetCliffsData([&delivered](std::vector<CliffSectorData> cliffs) {
                            // The sector whose cell is not a number is left out.
                            delivered += cliffs.size() == 1 &&
                                         cliffs[0].BusinessSectorsTypes == BusinessSectorsTypes::Town &&
                                         cliffs[0].CliffData ==
                                             std::vector<CliffData>{{2, 3, BlockReason::UnplayableArea}};
                        });
                    },
                    R"([{"bss_id": 1, "cliffs": [{"x": 2, "y": 3, "type": 5}]},
                        {"bss_id": 2, "cliffs": [{"x": "far", "y": 3, "type": 4}]}])"},
        BalanceCase{"Orders", "/v1/game/orders",
                    [](FacadeUnderTest& c, int& delivered) {
                        c.GetOrders([&delivered](Records slots) {
                            // The slot whose id is no number is left out.
                            if (slots.size() != 1) {
                                // Leaves the counter at 0, so the row fails without reading a slot
                                // from an empty list.
                                return;
                            }
                            const OrderDeskSlotData& slot = slots[0];
                            // The key "20" is text in the answer and a number in the record. Here
                            // and below, at() throws on a missing element where an unchecked read
                            // would go past the end.
                            const auto& pool = slot.Requirements.at(20);
                            // CurrentIndex and CurrentRequirements have no key in the answer, so 1
                            // and empty are what a slot holds without them. The null
                            // "off_conditions" does not cost the slot its place in the list.
                            // Scenarios keep their order: at(1) is the second one, with id 21 and
                            // index 2.
                            delivered += slot.Id == 2 && slot.OrderType == OrderDeskType::Farm &&
                                         slot.CooldownType == OrderTimerType::Before && slot.Position == 3 &&
                                         slot.Sector == BusinessSectorsTypes::Farm && slot.SpecialOrder() &&
                                         slot.HasConditionsOn && slot.ConditionsOn.at(0).ConditionId == 7 &&
                                         slot.Scenarios.at(1).ScenarioID == 21 &&
                                         slot.Scenarios.at(1).Index == 2 && pool.at(0)->Id == 201 &&
                                         pool.at(0)->Requirement.at(0)->Id == 26 &&
                                         pool.at(0)->Requirement.at(0)->Type == WorthType::Building &&
                                         pool.at(0)->PossibleRewards.at(0)->Rewards.at(0)->Amount == 20 &&
                                         slot.CurrentIndex == 1 && slot.CurrentRequirements.empty();
                        });
                    },
                    R"([{"id": "one"},
                        {"id": 2, "level_from": 1, "level_to": 9, "order_type": 2, "cooldown_type": 2,
                         "on_conditions": [{"condition_id": 7, "condition_type": 1}], "off_conditions": null,
                         "position": 3, "art_id": "special", "bss_id": 5,
                         "scenarios": [{"scenario_id": 20, "index": 1}, {"scenario_id": 21, "index": 2}],
                         "requirements": {"20": [{"id": 201, "scenario_id": 20,
                                                  "requirement": [{"type": 25, "id": 26, "amount": 1, "level": 2}],
                                                  "rewards": [{"id": 2001, "reward": [{"type": 20, "amount": 20}]}]}]}}])"},
        BalanceCase{"Swaps", "/v1/game/swap",
                    [](FacadeUnderTest& c, int& delivered) {
                        c.GetSwapBuildingsData([&delivered](std::vector<SwapGameBuildingsData> swaps) {
                            // Two entries go in and one comes out, since "three" is no number for
                            // the source id. In the entry that stays, object_type 1 is read as
                            // ObjectInReward and rule_type 1 as ReplaceObject.
                            delivered +=
                                swaps.size() == 1 && swaps[0].TargetBuildingId == 4 &&
                                swaps[0].SwapRules.at(0).SwapRuleType == SwapRuleType::ReplaceObject &&
                                swaps[0].SwapRules.at(0).SwapObjectType == SwapObjectType::ObjectInReward &&
                                swaps[0].TriggerConditions.at(0).ConditionId == 7;
                        });
                    },
                    R"([{"source_building_id": 3, "target_building_id": 4,
                         "swap_rules": [{"object_type": 1, "rule_type": 1}],
                         "conditions_on": [{"condition_id": 7, "condition_type": 2}]},
                        {"source_building_id": "three"}])"}),
    [](const ::testing::TestParamInfo<BalanceCase>& row) { return std::string(row.param.name); });

using BalanceRecordsTest = ServerFixture;

// The catalogue's answer fills the context's one catalogue, so its holder sees the products.
TEST_F(BalanceRecordsTest, ProductsAreReadIntoTheBoundCatalogue) {
    ioc::InjectionBinder binder;
    binder.Bind<IProductsData>().To<ProductsData>().ToSingleton();
    serializer.MakeModelsWith(binder);
    // Taken before the request, so that the pointer check below compares the delivered catalogue
    // with one that already existed.
    const auto bound = binder.GetInstance<IProductsData>();
    std::shared_ptr<IProductsData> received;
    communicator.LoadProducts(nullptr,
                              [&](std::shared_ptr<IProductsData> catalogue) { received = catalogue; });
    transport.AnswerLast(
        200, R"({"products": [{"id": 3, "name": "bread", "building": {"building_id": 4, "level": 1}}]})");
    DeliverConversions();
    // Compares pointers, not contents: the answer has to fill the bound object, as a new catalogue
    // with the same products would not reach those who hold the old one.
    EXPECT_EQ(received, bound);
    ASSERT_EQ(bound->Products().size(), 1u);
    EXPECT_EQ(bound->Products()[0]->Name, "bread");
}

// A list answer that is no list fails its request, so its holder keeps what it had.
TEST_F(BalanceRecordsTest, RecordListsThatAreNoListsFailTheirRequest) {
    struct Row {
        const char* name;
        std::function<void(FacadeUnderTest&, int&)> call;
    };
    // Products has no row here, because its answer is an object by design.
    const std::vector<Row> rows = {
        {"cliffs",
         [](FacadeUnderTest& c, int& n) { c.GetCliffsData([&n](std::vector<CliffSectorData>) { ++n; }); }},
        {"orders", [](FacadeUnderTest& c, int& n) { c.GetOrders([&n](Records) { ++n; }); }},
        {"swaps", [](FacadeUnderTest& c,
                     int& n) { c.GetSwapBuildingsData([&n](std::vector<SwapGameBuildingsData>) { ++n; }); }},
    };
    for (const Row& row : rows) {
        int delivered = 0;
        // Errors pile up over the rows, so each row is measured against the count before it: the
        // second row starts at 1 and has to end at 2.
        const std::size_t errorsBefore = errors.size();
        row.call(communicator, delivered);
        // Valid JSON with a key the cliffs reader knows, so the failure comes from the object
        // standing where a list belongs.
        transport.AnswerLast(200, R"({"bss_id": 1})");
        DeliverConversions();
        EXPECT_EQ(delivered, 0) << row.name;
        EXPECT_EQ(errors.size(), errorsBefore + 1) << row.name;
        // The rows share one queue, so the failed request is cleared before the next row sends its
        // own.
        queue.ClearRequestInProcess();
    }
}

}  // namespace balance_records_endpoints_tests
}  // namespace fd::test
