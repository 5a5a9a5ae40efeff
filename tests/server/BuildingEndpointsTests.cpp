/*
 * Exercises the building, repair, swap, mine and purchase operations of the communicator from both
 * ends: the request that goes out, and what the callback makes of the reply. The larger fixture
 * logs in to a local server over the loopback and gives the serializer a binder that turns an
 * answer's building into a small readable model. Callbacks there write short texts into one shared
 * list, which a table of rows compares with expected strings. Server state carries over from row
 * to row, so ids, levels and occupied cells depend on the rows before. The second fixture has no
 * such server: the test supplies the answer text itself, to pin which texts are accepted and which
 * fail the request.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/Product.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/ValueReadersJson.h"
#include "localserver/BuildingAnswers.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ItemCollectionText.h"
#include "server/LoopbackFixture.h"
#include "support/MapObjectStubs.h"
#include "support/QueltAnalyticsStub.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_endpoints_tests {

// The building the converter makes for an answer's "model": what the server said of it.
class AnsweredBuilding final : public StubMapBuilding, public IJsonReadable {
public:
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    // Takes in just the three values that Describe prints, so comparing answer texts covers map
    // id, type and level and no other part of the model.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "building_map_id", mapId);
        ReadMember(json, "building_id", typeId);
        ReadMember(json, "building_level", level);
    }
    Id_IMapObject MapID() const override { return mapId; }
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    int Level() const override { return level; }

    Id_IMapObject mapId;
    Id_IMapObjectType typeId;
    // A model that no answer has filled in reads as level 0.
    int level = 0;
};

// A placed building as the repair's item collection reads it.
class PlacedBuilding final : public StubMapBuilding {
public:
    using StubMapBuilding::Level;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    // These fixed values come back in the row that repairs with a building: type 45, level 2,
    // sector 1 and position (12, 30) become building_id 45, building_level 2, bss_id 1, x 12 and y
    // 30. Changing one here means changing that expected text too.
    Id_IMapObjectType ObjectTypeID() const override { return 45; }
    int Level() const override { return 2; }
    fd::Id<IBusinessSector> SectorId() const override { return 1; }
    // Given as floats, yet the item collection is expected to hold the whole numbers 12 and 30,
    // without a decimal part.
    Vector2F MapPosition() const override { return {12.0f, 30.0f}; }
};

// Keeps the reported purchase failures in call order, so a test can check their number as well as
// their content. Both fixtures hand one to the communicator.
class PurchaseAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void OnInAppPurchaseFail(const std::string& orderId, const std::string& status) override {
        failures.emplace_back(orderId, status);
    }
    // First the order id as it was reported, then the status text.
    std::vector<std::pair<std::string, std::string>> failures;
};

// Makes a new object on every call, so two products of one type are separate instances that can be
// grouped by their type id alone.
std::shared_ptr<Product> ProductOf(int typeId) {
    auto product = std::make_shared<Product>();
    product->ProductTypeID = IntValue(typeId);
    return product;
}

// Turns a model into text that can be compared, for example "map id 7 type 0 level 2". A null
// model gives "no model" instead of being dereferenced, so an answer without a building can be
// expected like any other.
std::string Describe(const std::shared_ptr<IMapObject>& model) {
    if (!model) {
        return "no model";
    }
    return "map id " + std::to_string(model->MapID().Value()) + " type " +
           std::to_string(model->ObjectTypeID().Value()) + " level " + std::to_string(model->Level());
}

class BuildingEndpointsTest : public LoopbackFixture {
protected:
    // The order matters: the binding exists before the serializer is given the binder, and city
    // and analytics are set before the login. A fatal assertion in here makes GoogleTest skip the
    // test body, so no test runs without a login.
    void SetUp() override {
        LoopbackFixture::SetUp();
        models.Bind<IMapBuilding>().To<AnsweredBuilding>();
        serializer.MakeModelsWith(models);
        // This id returns as city_id "12" in the fields of both construction rows.
        city.Id(12);
        communicator.UserCity(&city);
        communicator.QueltAnalytics(&analytics);
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        // An error ends the wait as well, so a failed login shows at the next assertion at once
        // instead of after the time limit.
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
        // Drops what the login sent, so the recorded requests start with the test's own.
        server.ClearRequests();
    }
    void TearDown() override { LoopbackFixture::TearDown(); }

    // The answer summaries the callbacks wrote, in the order they were called.
    std::vector<std::string> answers;
    ioc::InjectionBinder models;
    MUserCity city;
    PurchaseAnalytics analytics;
};

// Every operation against the local server: its verb, path and fields in order, and what its
// callback got. The server keeps what it was told, so the rows run in this order.
TEST_F(BuildingEndpointsTest, EveryOperationSendsItsVerbPathAndFieldsAndReadsItsAnswer) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The call is stored as a function because the table is complete before anything is sent; the
    // loop starts the operations one at a time. Fields is a list of pairs and not a map, so
    // comparing it checks the order of the fields too.
    struct Row {
        const char* operation;
        std::function<void()> call;
        const char* method;
        std::string path;
        Fields fields;
        std::string answer;  // what the callback wrote; empty when it writes nothing
    };
    // Makes a sync callback that puts the row's name in front of its answer, so rows sharing this
    // answer type can be told apart. The name is copied into the inner lambda because the callback
    // runs after this one has returned.
    const auto sync = [this](std::string name) {
        return [this, name](SyncBuildingResponse value) {
            answers.push_back(name + " " + std::to_string(value.Happiness) + " " + Describe(value.Building));
        };
    };
    const auto called = [this](std::string name) { return [this, name] { answers.push_back(name); }; };
    // Writes type -1 when the answer brought no shop data, which keeps that case distinct from a
    // real type id.
    const auto built = [this](SuccessfulBuildResponse value) {
        answers.push_back("built " + std::to_string(value.BuildingMapId) + " type " +
                          std::to_string(value.BuildingShopData ? value.BuildingShopData->Id : -1));
    };
    // Writes -1 for an absent happiness, so a missing value is not mistaken for 0.
    const auto moved = [this](MoveMapObjectResponce value) {
        answers.push_back("moved " + std::to_string(value.Happiness.value_or(-1)) + " " +
                          Describe(value.MapObject));
    };
    const auto town = Id<IBusinessSector>(1);
    const auto house = MapObjectintTypes(1);
    const std::vector<std::shared_ptr<IMapObject>> noBuildings;
    const std::vector<std::shared_ptr<Product>> noProducts;
    // Holds the one stub whose values the repair row with a building expects in its item
    // collection.
    const std::vector<std::shared_ptr<IMapObject>> oneBuilding{std::make_shared<PlacedBuilding>()};
    // Two products of type 17 and one of type 18: the repair row expects them grouped as count 2
    // and count 1, not as three entries.
    const std::vector<std::shared_ptr<Product>> products{ProductOf(17), ProductOf(17), ProductOf(18)};
    auto& c = communicator;

    // The rows form one story. The first two construct buildings 1001 and 1002, and most later
    // rows address those ids. A row inserted, removed or moved can change the ids, levels and
    // occupied cells that the following rows expect.
    const std::vector<Row> rows = {
        {"ConstructMapObject",
         [&] {
             // The last two arguments, 2 and 1, arrive as level and is_free. The new building gets
             // id 1001 and starts at level 2, from which the later merge rows count.
             c.ConstructMapObject(1, 4, {3, 4}, built, 2, 1);
         },
         "POST",
         "/v1/user/building",
         {{"building_id", "4"},
          {"business_sector_id", "1"},
          {"city_id", "12"},
          {"x", "3"},
          {"y", "4"},
          {"level", "2"},
          {"is_free", "1"}},
         "built 1001 type 4"},
        {"ConstructTutorialMapObject",
         [&] {
             // The tutorial form sends neither level nor is_free. Its building, 1002, is the one
             // that is later refused a move, then moved by the tutorial and finally removed.
             c.ConstructTutorialMapObject(1, 3, {5, 6}, built);
         },
         "POST",
         "/v1/tutorial/building",
         {{"building_id", "3"}, {"business_sector_id", "1"}, {"city_id", "12"}, {"x", "5"}, {"y", "6"}},
         "built 1002 type 3"},
        {"SyncBuilding of a temporary id",
         [&] {
             // The path carries the id without its sign, so -7 asks for /7, and the answer names 7
             // as well. Nothing was constructed under that id: the type reads 0, while the level
             // matches the 2 that was sent.
             c.SyncBuilding(-7, {8, 9}, house, 2, town, sync("sync"));
         },
         "GET",
         "/v1/user/building/7",
         {{"level", "2"}, {"business_sector_id", "1"}, {"x", "8"}, {"y", "9"}, {"type", "1"}},
         "sync 50 map id 7 type 0 level 2"},
        {"SyncTutorialBuilding",
         [&] { c.SyncTutorialBuilding(-1001, sync("tutorial sync")); },
         "GET",
         "/v1/tutorial/building/1001",
         {},
         "tutorial sync 50 map id 1001 type 4 level 2"},
        {"StartBuildingMerge from the shop",
         [&] {
             // The flag true selects the action timer_build_merge. The source id keeps its minus
             // sign here, unlike in the finished merge further down, which sends 5 for -5.
             // Starting a merge leaves the target at level 2.
             c.StartBuildingMerge(-5, 1001, {1, 2}, {3, 4}, town, true, sync("start merge"));
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "timer_build_merge"},
          {"source_building_id", "-5"},
          {"source_x", "1"},
          {"source_y", "2"},
          {"target_x", "3"},
          {"target_y", "4"},
          {"bss_id", "1"}},
         "start merge 50 map id 1001 type 4 level 2"},
        {"StartBuildingMerge on the map",
         [&] {
             // With the flag false the action becomes timer_merge and the other fields stay the
             // same. The null callback shows that the operation can be used without one; the row
             // then expects no new answer text.
             c.StartBuildingMerge(-5, 1001, {1, 2}, {3, 4}, town, false, nullptr);
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "timer_merge"},
          {"source_building_id", "-5"},
          {"source_x", "1"},
          {"source_y", "2"},
          {"target_x", "3"},
          {"target_y", "4"},
          {"bss_id", "1"}},
         ""},
        {"BuildingMerge from the shop",
         [&] {
             // Both signs are dropped here: the target -1001 becomes the path's 1001 and the
             // source -5 is sent as 5. The finished merge raises the target from level 2 to 3.
             c.BuildingMerge(-5, -1001, {1, 2}, {3, 4}, town, true, sync("merge"));
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "build_merge"},
          {"source_building_id", "5"},
          {"source_x", "1"},
          {"source_y", "2"},
          {"target_x", "3"},
          {"target_y", "4"},
          {"bss_id", "1"}},
         "merge 50 map id 1001 type 4 level 3"},
        {"BuildingMerge on the map",
         [&] {
             // Null callback, so the effect of this merge shows later: together with the two
             // tutorial merges that follow, it takes building 1001 from level 3 to the 6 that the
             // rotate row reads.
             c.BuildingMerge(-5, 1001, {1, 2}, {3, 4}, town, false, nullptr);
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "merge"},
          {"source_building_id", "5"},
          {"source_x", "1"},
          {"source_y", "2"},
          {"target_x", "3"},
          {"target_y", "4"},
          {"bss_id", "1"}},
         ""},
        {"BuildingTutorialMerge of a temporary source",
         [&] { c.BuildingTutorialMerge(-5, -1001, 9, nullptr); },
         "PUT",
         "/v1/tutorial/building/1001",
         {{"action", "build_merge"}, {"source_building_id", "-5"}, {"action_id", "9"}},
         ""},
        {"BuildingTutorialMerge of a placed source",
         [&] { c.BuildingTutorialMerge(5, 1001, 9, nullptr); },
         "PUT",
         "/v1/tutorial/building/1001",
         {{"action", "merge"}, {"source_building_id", "5"}, {"action_id", "9"}},
         ""},
        {"BuildingRotate",
         [&] {
             // The id is passed as text here. Level 6 is the 2 of the construction plus one for
             // each of the four finished merges; the two that were merely started add nothing.
             c.BuildingRotate("1001", 1, {3, 4}, town, sync("rotate"));
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "rotate"}, {"direction", "1"}, {"target_x", "3"}, {"target_y", "4"}, {"bss_id", "1"}},
         "rotate 50 map id 1001 type 4 level 6"},
        {"BuildingRestore",
         [&] {
             // The path uses 1003, but the callback gets -1003, the id exactly as the caller
             // passed it. A caller can therefore match the answer to its own temporary id.
             c.BuildingRestore(1, {20, 21}, -1003,
                               [this](int id) { answers.push_back("restored " + std::to_string(id)); });
         },
         "PUT",
         "/v1/user/building/1003",
         {{"action", "restore"}, {"sector_id", "1"}, {"x", "20"}, {"y", "21"}},
         "restored -1003"},
        {"BuildingTutorialRestore",
         [&] {
             c.BuildingTutorialRestore(
                 1, {22, 23}, 1004, [this](int id) { answers.push_back("restored " + std::to_string(id)); });
         },
         "PUT",
         "/v1/tutorial/building/1004",
         {{"action", "restore"}, {"sector_id", "1"}, {"x", "22"}, {"y", "23"}},
         "restored 1004"},
        {"BuildingSkip",
         [&] {
             // The id comes from a function instead of a value, and its result is used twice, in
             // the path and in the id field.
             c.BuildingSkip([] { return std::string("1001"); },
                            [this](SkipAnswer value) {
                                // The build price is written first and the other price second, so
                                // "skip 5 0" also shows that the two are not swapped.
                                answers.push_back("skip " + std::to_string(value.SkipBuildPrice) + " " +
                                                  std::to_string(value.SkipPrice));
                            });
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "skip"}, {"id", "1001"}},
         "skip 5 0"},
        {"UpgradeMapObject",
         [&] { c.UpgradeMapObject(-1001, called("upgraded")); },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "upgrade"}},
         "upgraded"},
        {"PushUpgradeProduct",
         [&] { c.PushUpgradeProduct([] { return std::string("1001"); }, 17, called("product pushed")); },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "upgrade_products"}, {"product_id", "17"}},
         "product pushed"},
        {"MoveMapObject",
         [&] {
             // Exactly one of the two callbacks is expected to write. The answer's level matches
             // the 3 sent with the move, not the 6 read by the rotate row. Building 1001 now
             // stands on (10, 11), which the next row relies on.
             c.MoveMapObject(-1001, {3, 4}, {10, 11}, house, 3, town, moved, called("refused"));
         },
         "PUT",
         "/v1/user/building/1001",
         {{"action", "moving"},
          {"source_x", "3"},
          {"source_y", "4"},
          {"target_x", "10"},
          {"target_y", "11"},
          {"bss_id", "1"},
          {"type", "1"},
          {"level", "3"}},
         "moved 50 map id 1001 type 4 level 3"},
        {"MoveMapObject onto an occupied cell",
         [&] {
             // Aims at (10, 11), where the row before has just put building 1001. The refusal runs
             // the second callback and does not count as a failed request, so the error list stays
             // empty.
             c.MoveMapObject(1002, {5, 6}, {10, 11}, house, 1, town, moved, called("not moved"));
         },
         "PUT",
         "/v1/user/building/1002",
         {{"action", "moving"},
          {"source_x", "5"},
          {"source_y", "6"},
          {"target_x", "10"},
          {"target_y", "11"},
          {"bss_id", "1"},
          {"type", "1"},
          {"level", "1"}},
         "not moved"},
        {"MoveTutorialMapObject",
         [&] {
             // Sends just the target, with no source cell, level or type, and writes the float
             // coordinates as "12" and "13". The answer still shows 1002 with the type 3 it was
             // constructed with.
             c.MoveTutorialMapObject([] { return std::string("1002"); }, {12.0f, 13.0f}, moved);
         },
         "PUT",
         "/v1/tutorial/building/1002",
         {{"action", "moving"}, {"x", "12"}, {"y", "13"}},
         "moved 50 map id 1002 type 3 level 1"},
        {"RepairBuilding",
         [&] { c.RepairBuilding(Id_IMapObject(-4), called("repaired")); },
         "POST",
         "/v1/user/building-repair",
         {{"id", "-4"}},
         "repaired"},
        {"RepairTutorialBuilding",
         [&] { c.RepairTutorialBuilding(Id_IMapObject(4), called("repaired")); },
         "POST",
         "/v1/tutorial/building-repair",
         {{"id", "4"}},
         "repaired"},
        {"RepairBuilding with nothing handed over",
         [&] { c.RepairBuilding(4, noBuildings, noProducts, called("repaired")); },
         "POST",
         "/v1/user/building-repair",
         {{"id", "4"}},
         "repaired"},
        {"RepairBuilding with products only",
         [&] { c.RepairBuilding(-4, noBuildings, products, nullptr); },
         "POST",
         "/v1/user/building-repair",
         {{"id", "-4"},
          {"item_collection",
           R"({"buildings":[],"products":[{"product_id":17,"count":2},{"product_id":18,"count":1}]})"}},
         ""},
        {"RepairTutorialBuilding with a building",
         [&] { c.RepairTutorialBuilding(Id_IMapObject(4), oneBuilding, noProducts, called("repaired")); },
         "POST",
         "/v1/tutorial/building-repair",
         {{"id", "4"},
          {"item_collection",
           R"({"buildings":[{"building_id":45,"building_level":2,"bss_id":1,"x":12,"y":30}],"products":[]})"}},
         "repaired"},
        {"BuildingsConditionStatus",
         [&] {
             c.BuildingsConditionStatus([this](std::map<int, std::vector<ConditionStatus>> conditions) {
                 std::string read = "conditions of " + std::to_string(conditions.size()) + " types";
                 // A std::map is walked in ascending key order, so the text is the same on every
                 // run.
                 for (const auto& [key, states] : conditions) {
                     read += ", " + std::to_string(states.size()) + " under " + std::to_string(key);
                 }
                 answers.push_back(read);
             });
         },
         "GET",
         "/v1/user/building/unlock-conditions",
         {},
         // The sample catalogue's levels with conditions: the flagstone's one, the fountain's level 3
         // with three, the hidden lantern's two.
         "conditions of 3 types, 1 under 1, 3 under 2, 2 under 3"},
        {"GetSwappedBuildings",
         [&] {
             // The callback runs for an empty list too, which is why the row expects a text with 0
             // swaps instead of none.
             c.GetSwappedBuildings([this](std::vector<SwappedPlayerBuildingsData> swaps) {
                 answers.push_back(std::to_string(swaps.size()) + " swaps applied");
             });
         },
         "GET",
         "/v1/user/swap",
         {},
         "0 swaps applied"},
        {"SendSwappedBuilding",
         [&] {
             // Each entry is given as x, y, sector, type and level: {12, 30, 1, 45, 2} becomes x
             // 12, y 30, bss_id 1, building_id 45 and building_level 2. The whole list travels as
             // JSON text in one field.
             c.SendSwappedBuilding(45, 46, {{12, 30, 1, 45, 2}, {-3, 4, 2, 45, 5}});
         },
         "POST",
         "/v1/user/swap/release",
         {{"source_building_id", "45"},
          {"target_building_id", "46"},
          {"vail", R"([{"x":12,"y":30,"bss_id":1,"building_id":45,"building_level":2},)"
                   R"({"x":-3,"y":4,"bss_id":2,"building_id":45,"building_level":5}])"}},
         ""},
        {"BuildingRemove",
         [&] {
             // Has to stay behind the rows that move 1002, since they need the building on the
             // map.
             c.BuildingRemove("1002",
                              [this](bool removed) { answers.push_back(removed ? "removed" : "kept"); });
         },
         "PUT",
         "/v1/user/building/1002",
         {{"action", "remove"}},
         "removed"},
        {"BuyProduct of an offer",
         [&] {
             // The caller passes the path, and the product id is not among the fields; it appears
             // in the path here because the caller wrote it there.
             c.BuyProduct(
                 3, "purchase-token", "order-1",
                 [this](int id, bool ok) {
                     answers.push_back("bought " + std::to_string(id) + (ok ? " yes" : " no"));
                 },
                 "/v1/purchase/offer/buy/3");
         },
         "POST",
         "/v1/purchase/offer/buy/3",
         {{"token", "purchase-token"}, {"orderId", "order-1"}, {"debug", "0"}},
         "bought 3 yes"},
        {"BuyProduct of an event",
         [&] {
             // Neither the path nor a field carries the 8, so the id handed to the callback comes
             // from the call and not from the server's answer.
             c.BuyProduct(
                 8, "purchase-token", "order-2",
                 [this](int id, bool ok) {
                     answers.push_back("bought " + std::to_string(id) + (ok ? " yes" : " no"));
                 },
                 "/v1/event/buy");
         },
         "POST",
         "/v1/event/buy",
         {{"token", "purchase-token"}, {"orderId", "order-2"}, {"debug", "0"}},
         "bought 8 yes"},
        // The sample Town's rock of type 80 at (22, 20); the claimed statue is built, the
        // completed bench is only reported.
        {"ClaimMinePartition with the delete flag and two rewards",
         [&] {
             auto statue = std::make_shared<MineRewardData>();
             statue->Id = 101;
             statue->BuildingId = 21;
             statue->Level = 1;
             // Claimed is written as 1 in the partition text, and Completed, used for the bench,
             // as 2.
             statue->SubPartitionState = RewardPartitionState::Claimed;
             statue->Position = engine::Vector2Int(30, 31);
             auto bench = std::make_shared<MineRewardData>();
             bench->Id = 102;
             bench->BuildingId = 26;
             bench->Level = 1;
             bench->SubPartitionState = RewardPartitionState::Completed;
             // The negative x checks that the sign survives in the partition text.
             bench->Position = engine::Vector2Int(-2, 4);
             // The partition 10, the delete flag and both rewards are packed into one JSON text.
             // It is compared as a string, so its blanks and member order count as well. The
             // answer lists just the claimed statue, under the next new id, 1003.
             c.ClaimMinePartition(80, 1, engine::Vector2Int(22, 20), 1, 10, true, {statue, bench},
                                  [this](std::vector<MapBuildingResponse> made) {
                                      // The text begins with a fixed word, so an empty list would
                                      // still be recorded as an answer and show up as a mismatch.
                                      std::string text = "mined";
                                      for (const MapBuildingResponse& response : made) {
                                          text += " " + Describe(response.Building);
                                      }
                                      answers.push_back(text);
                                  });
         },
         "POST",
         "/v1/user/building/mine",
         {{"building_id", "80"},
          {"building_level", "1"},
          {"x", "22"},
          {"y", "20"},
          {"bss_id", "1"},
          {"partition",
           R"({"id": 10, "need_to_delete": 1, "reward": [)"
           R"({"id": 101, "building_id": 21, "building_level": 1, "claimed": 1, "x": 30, "y": 31},)"
           R"({"id": 102, "building_id": 26, "building_level": 1, "claimed": 2, "x": -2, "y": 4}]})"}},
         "mined map id 1003 type 21 level 1"},
        // The sample Town's level-2 mill at (17, 24) becomes two mills of level 1 at the points.
        {"SplitMapBuilding into two cells",
         [&] {
             // The two points produce two buildings in the order given. Their ids 1004 and 1005
             // follow the 1003 that the mine row received, so this row depends on that one having
             // run.
             c.SplitMapBuilding(230, engine::Vector2Int(17, 24), 1,
                                {engine::Vector2Int(14, 26), engine::Vector2Int(17, 27)},
                                [this](std::vector<MapBuildingResponse> made) {
                                    std::string text = "split";
                                    for (const MapBuildingResponse& response : made) {
                                        text += " " + Describe(response.Building);
                                    }
                                    answers.push_back(text);
                                });
         },
         "PUT",
         "/v1/user/building/230",
         {{"action", "split"},
          {"source_x", "17"},
          {"source_y", "24"},
          {"points", R"([{ "x": 14, "y": 26},{ "x": 17, "y": 27}])"},
          {"bss_id", "1"}},
         "split map id 1004 type 3 level 1 map id 1005 type 3 level 1"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // Both sizes are taken before the call, so the checks below look at what this row added
        // and not at the totals.
        const std::size_t before = server.Requests().size();
        const std::size_t answered = answers.size();
        row.call();
        // The fatal assertions stop the whole table, since later rows build on the state this one
        // should have left. The plain expectations further down let it go on.
        ASSERT_TRUE(TickUntil(
            [&] {
                // A recorded request is not enough to stop waiting: the queue must be idle and no
                // conversion pending, so that the callback has had its turn. Without this, a row
                // that expects no text could pass before a late callback wrote one.
                return !errors.empty() || (server.Requests().size() > before && !queue.IsRequestInProcess() &&
                                           serializer.PendingCompletions() == 0);
            },
            row.operation));
        ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
        const std::vector<localserver::RecordedRequest> requests = server.Requests();
        // An operation must send exactly one request; a second one would fail here even if its
        // content were right.
        ASSERT_EQ(requests.size(), before + 1);
        // Refers into the local copy of the list, which lives until the end of this pass.
        const localserver::RecordedRequest& request = requests.back();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.parameters, row.fields);
        // The streamed message is evaluated on failure alone, so front() is not reached when the
        // list is empty.
        EXPECT_TRUE(request.problems.empty()) << request.problems.front();
        if (row.answer.empty()) {
            EXPECT_EQ(answers.size(), answered);
        } else {
            ASSERT_EQ(answers.size(), answered + 1);
            EXPECT_EQ(answers.back(), row.answer);
        }
    }
}

// Only the sync writes its name to the engine log, at error level.
TEST_F(BuildingEndpointsTest, OnlyTheSyncWritesItsNameToTheEngineLog) {
    engine::ScopedLogCapture capture;
    // The test does not tick between the calls and reading the log, so the entry has to be written
    // during the call itself and not when an answer arrives.
    communicator.SyncTutorialBuilding(3, nullptr);
    communicator.SyncBuilding(3, {1, 1}, MapObjectintTypes(1), 1, 1, nullptr);
    std::vector<std::string> syncLines;
    for (const engine::LogEntry& entry : capture.Entries()) {
        // Other entries may be in the capture; they are ignored, and just an exact match on the
        // message counts.
        if (entry.message == "SyncBuilding") {
            EXPECT_EQ(entry.type, engine::LogType::Error);
            syncLines.push_back(entry.message);
        }
    }
    EXPECT_EQ(syncLines.size(), 1u);
}

// Skip and push-upgrade read the map id when the request leaves the queue: a building placed with
// a temporary id gets its server id from the construction's answer, which comes first.
TEST_F(BuildingEndpointsTest, SkipAndPushUpgradeReadTheMapIdWhenTheyAreSent) {
    std::string mapId = "3";
    // Captures by reference, so each call returns the text as it is at that moment: "3" until the
    // construction's callback has run, "1001" afterwards.
    const auto currentId = [&mapId] { return mapId; };
    bool built = false;
    // Must come before the construction is sent, or its answer could arrive before the skip and
    // the push are queued and the test would prove nothing.
    server.HoldNext("/v1/user/building");
    communicator.ConstructMapObject(
        1, 4, {3, 4},
        [&](SuccessfulBuildResponse value) {
            mapId = std::to_string(value.BuildingMapId);
            built = true;
        },
        1, 0);
    // Held, the construction's answer has not come when these are queued.
    std::optional<SkipAnswer> skipped;
    bool pushed = false;
    // Had the id been read here, at queueing time, this request would go to /3.
    communicator.BuildingSkip(currentId, [&](SkipAnswer value) { skipped = value; });
    communicator.PushUpgradeProduct(currentId, 17, [&] { pushed = true; });
    ASSERT_TRUE(TickUntil([&] { return server.HeldCount() == 1; }, "the held construction"));
    // From here the construction's callback changes the id from "3" to "1001", and then the two
    // waiting requests can leave.
    server.ReleaseHeld();
    ASSERT_TRUE(TickUntil([&] { return (skipped && pushed) || !errors.empty(); }, "the skip and the push"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    EXPECT_TRUE(built);
    const auto skips = RequestsTo("/v1/user/building/1001");
    ASSERT_EQ(skips.size(), 2u) << "both went to the server id, none to /3";
    // The id field shows the server id too, so it is read as late as the path is.
    EXPECT_EQ(skips[0].parameters, (localserver::Parameters{{"action", "skip"}, {"id", "1001"}}));
    EXPECT_EQ(skips[1].parameters,
              (localserver::Parameters{{"action", "upgrade_products"}, {"product_id", "17"}}));
    EXPECT_TRUE(RequestsTo("/v1/user/building/3").empty());
    EXPECT_EQ(skipped->SkipBuildPrice, localserver::BuildingAnswers::kSkipPrice);
}

// A refused purchase reaches analytics with the server's message and the order id only as its MD5,
// and calls back false.
TEST_F(BuildingEndpointsTest, ARefusedPurchaseIsReportedAndCalledBackFalse) {
    server.RefuseNextPurchase("card declined");
    std::optional<bool> bought;
    communicator.BuyProduct(
        3, "purchase-token", "order-1", [&](int, bool ok) { bought = ok; }, "/v1/purchase/offer/buy/3");
    ASSERT_TRUE(TickUntil([&] { return bought.has_value() || !errors.empty(); }, "the purchase answer"));
    // A refusal is an ordinary answer and not a request error. This check also guards the
    // dereference below, because the wait can end on an error with no value set.
    ASSERT_TRUE(errors.empty());
    EXPECT_FALSE(*bought);
    ASSERT_EQ(analytics.failures.size(), 1u);
    EXPECT_EQ(analytics.failures[0].first, ServerCommunicator::Md5Sum("order-1"));
    EXPECT_EQ(analytics.failures[0].second, "card declined");
}

// Works on a transport that the test answers by hand, with no login, so any text can be given as
// an answer, including ones that are not JSON.
class BuildingAnswerTextTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        communicator.QueltAnalytics(&analytics);
    }
    PurchaseAnalytics analytics;
};

// How each answer text the success handlers read by themselves is taken. A refused text fails the
// request: the error callback runs and the operation's callbacks do not.
TEST_F(BuildingAnswerTextTest, AnswerTextsAreTakenOrRefused) {
    // An empty text in the last member means the request is expected to fail, so it cannot also
    // stand for a callback that wrote nothing.
    struct Case {
        const char* name;
        const char* operation;  // "remove", "move", "tutorial move" or "buy"
        const char* answer;
        std::string called;  // what the callbacks wrote; empty when the request fails
    };
    // The move rows show that a refusal is recognised from the raw text: "status":409 counts even
    // inside a nested object, while the same member with a blank before the number does not and is
    // read as a normal answer. The tutorial move has no such check and reads its happiness of 2
    // despite the 409.
    const std::vector<Case> cases = {
        {"a capital True with blanks", "remove", "  True \n", "removed true"},
        {"false", "remove", "false", "removed false"},
        {"FALSE", "remove", "FALSE", "removed false"},
        {"an empty answer", "remove", "", ""},
        {"a word that is no boolean", "remove", "yes", ""},
        {"the number 1", "remove", "1", ""},
        {"a quoted true", "remove", "\"true\"", ""},
        {"409 alone", "move", R"({"status":409})", "not moved"},
        {"409 deep inside", "move", R"({"happiness":4,"details":{"status":409,"why":"occupied"}})",
         "not moved"},
        {"409 with blanks is no refusal", "move", R"({"happiness":4,"status": 409})", "moved 4 no model"},
        {"a move answer", "move", R"({"happiness":4})", "moved 4 no model"},
        {"JSON that is no object", "move", "[]", "moved -1 no model"},
        {"no JSON", "move", "<html>", ""},
        {"a member of the wrong kind", "move", R"({"happiness":"four"})", ""},
        {"409 in a tutorial move", "tutorial move", R"({"status":409,"happiness":2})", "moved 2 no model"},
        {"success", "buy", R"({"status":"success"})", "bought true"},
        {"a refusal", "buy", R"({"status":"failure","message":"declined"})", "bought false"},
        {"a refusal without message", "buy", R"({"status":"failure"})", ""},
        {"no status", "buy", R"({"message":"x"})", ""},
        {"no object", "buy", R"(["success"])", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One fixture serves all the cases, so errors and reported failures of the previous case
        // are removed before they can be counted again.
        errors.clear();
        analytics.failures.clear();
        std::vector<std::string> called;
        // Held as a std::string so that the comparisons below compare the text and not the
        // pointers.
        const std::string operation = test.operation;
        const auto moved = [&called](MoveMapObjectResponce value) {
            called.push_back("moved " + std::to_string(value.Happiness.value_or(-1)) +
                             (value.MapObject ? " a model" : " no model"));
        };
        if (operation == "remove") {
            communicator.BuildingRemove("5", [&called](bool removed) {
                called.push_back(removed ? "removed true" : "removed false");
            });
        } else if (operation == "move") {
            communicator.MoveMapObject(5, {1, 1}, {2, 2}, MapObjectintTypes(1), 1, 1, moved,
                                       [&called] { called.push_back("not moved"); });
        } else if (operation == "tutorial move") {
            communicator.MoveTutorialMapObject([] { return std::string("5"); }, {2.0f, 2.0f}, moved);
        } else {
            communicator.BuyProduct(
                3, "t", "order-9",
                [&called](int, bool ok) { called.push_back(ok ? "bought true" : "bought false"); },
                "/v1/event/buy");
        }
        // The status is 200 in every case, so a failure can come from the text alone. Nothing is
        // ticked afterwards: the callbacks have run by the time this returns.
        transport.AnswerLast(200, test.answer);
        if (test.called.empty()) {
            EXPECT_TRUE(called.empty());
            EXPECT_EQ(errors.size(), 1u) << "the request fails";
        } else {
            ASSERT_EQ(called.size(), 1u);
            EXPECT_EQ(called[0], test.called);
            EXPECT_TRUE(errors.empty());
        }
        // Analytics hears of a purchase that was properly refused, but not of an answer that could
        // not be read, such as a refusal without a message.
        EXPECT_EQ(analytics.failures.size(), test.called == "bought false" ? 1u : 0u);
        // Empties the queue so that nothing left from this case stands before the next request.
        // The callbacks refer to this pass's local list, so they must not outlive it.
        queue.StopAndClearRequestQueue();
    }
}

// The split's cell list: "[]" for none, each cell with its blanks as the server reads them.
TEST(CellListTextTest, CellsAreWrittenInOrderWithTheirBlanks) {
    // The blanks are part of the expected text: one after the opening brace and after each colon,
    // none before the closing brace or between two cells.
    const std::vector<std::pair<std::vector<engine::Vector2Int>, std::string>> cases = {
        {{}, "[]"},
        {{engine::Vector2Int(12, 30)}, R"([{ "x": 12, "y": 30}])"},
        {{engine::Vector2Int(12, 30), engine::Vector2Int(-1, 0)},
         R"([{ "x": 12, "y": 30},{ "x": -1, "y": 0}])"},
    };
    for (const auto& [cells, text] : cases) {
        EXPECT_EQ(SerializeVector2IntList(cells), text);
    }
}

}  // namespace building_endpoints_tests
}  // namespace fd::test
