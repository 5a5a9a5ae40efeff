/*
 * Drives the city map calls of the communicator against a local HTTP server and checks both
 * directions: the recorded request (verb, path, fields, "city-id" header) and what the callback
 * received. Callbacks mostly flatten their typed answers into short text lines in the fixture's
 * answers list, so a whole answer is compared as one string. The stub building and the
 * self-reading area data stand in for the real models the answers are converted into. The fixture
 * logs in first and then clears the recorded requests, so the request counts in the tests start at
 * zero. Later tests cover calls that send nothing, plain-text answers, logging, and how a failure
 * is reported or holds back the request queue.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/CloudData.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MineRecords.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/ValueReadersJson.h"
#include "localserver/CityAnswers.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/LoopbackFixture.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_endpoints_tests {

// The building the converter makes for an unlock answer's models: its map id.
class AnsweredBuilding final : public StubMapBuilding, public IJsonReadable {
public:
    using StubMapBuilding::MapID;
    // Runs when the converter has created this object for an IMapBuilding in an answer; the id
    // read here is what the unlock rows later print, such as 107 and 108.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "building_map_id", mapId);
    }
    // Declaring a MapID here would hide the other overloads of that name in the base; the using
    // declaration above keeps them visible.
    Id_IMapObject MapID() const override { return mapId; }

    Id_IMapObject mapId;
};

// Area data that reads itself: it keeps the answer it was given.
class ReadableAreas final : public ICityAreaData, public IJsonReadable {
public:
    const std::vector<std::shared_ptr<ISectorArea>>& Areas() const override { return areas; }
    const std::vector<std::shared_ptr<LockedSector>>& Sectors() const override { return sectors; }
    const std::string& DataHash() const override { return hash; }
    void DataHash(std::string value) override { hash = std::move(value); }
    // Does nothing and never calls back: the tests load area data through the communicator, which
    // fills this object by way of ReadJson.
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}
    // Accepts nothing but a JSON object with an "areas" member and throws otherwise. The throw
    // comes before the text is stored, so a non-empty read means the answer was accepted.
    // UnreadableAreaDataFailsTheRequest relies on it with an object that lacks the member.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        if (!json.is_object() || !json.contains("areas")) {
            throw std::runtime_error("the answer holds no areas");
        }
        // Keeps the whole answer as text, because the test needs to know just that this very
        // object was filled, not what the areas are.
        read = json.dump();
    }

    std::vector<std::shared_ptr<ISectorArea>> areas;
    std::vector<std::shared_ptr<LockedSector>> sectors;
    std::string hash;
    std::string read;
};

// Puts a space before each id, so 1001 and 1002 become " 1001 1002" and an empty list becomes an
// empty string. Callers therefore put their label directly in front, without a space of their own.
std::string Ids(const std::vector<Id_IMapObject>& ids) {
    std::string text;
    for (const Id_IMapObject id : ids) {
        text += " " + std::to_string(id.Value());
    }
    return text;
}

std::string Ids(const std::vector<std::shared_ptr<IMapBuilding>>& buildings) {
    std::string text;
    for (const auto& building : buildings) {
        // A building that was not created shows up as "none" in the compared text, so the test
        // fails with a readable difference instead of dereferencing null.
        text += " " + (building ? std::to_string(building->MapID().Value()) : std::string("none"));
    }
    return text;
}

// A shop answer as text: sectors, categories (new, unlock level) and entries (soft price, bought).
std::string ShopText(const std::vector<BuildingSectorData>& sectors) {
    // Keeps the order of the answer at each level, so a changed order fails the comparison as
    // well. Subcategories leave no mark of their own: their items follow the category directly, as
    // in "category 8 from level 1 item 3 at 400 bought 0 item 4 at 0 bought 0".
    std::string text = "shop";
    for (const BuildingSectorData& sector : sectors) {
        text += " sector " + std::to_string(static_cast<int>(sector.SectorType));
        for (const BuildingCategoryData& category : sector.CategoryData) {
            text += " category " + std::to_string(static_cast<int>(category.CategoryType)) +
                    (category.IsNew ? " new" : "") + " from level " + std::to_string(category.UnlockLevel);
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                for (const auto& item : sub.BuildingItemsData) {
                    text += " item " + std::to_string(item->Id);
                    // An item without an instance is written as its id alone, which keeps it
                    // distinct from one that has an instance with price 0. The item pointer itself
                    // must not be null, since its id is read first.
                    if (item->Instance != nullptr) {
                        text += " at " + std::to_string(item->Instance->Price.SoftPrice) + " bought " +
                                std::to_string(item->Instance->CountBuy);
                    }
                }
            }
        }
    }
    return text;
}

// Adds to the loopback fixture a logged-in session, a user city with id 12, a binding for answered
// buildings, and the list the callbacks write to. Tests start a call, let Settle tick until it is
// done, and then compare the recorded requests and the answers.
class CityMapEndpointsTest : public LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // The converter can create a building only through an interface it has a binding for, so
        // this is set up before any answer with buildings is read.
        models.Bind<IMapBuilding>().To<AnsweredBuilding>();
        serializer.MakeModelsWith(models);
        // The id 12 differs on purpose-built calls that pass city 1, so an expected "city-id" of
        // "12" shows the header came from this city and "1" that it came from the call's argument.
        city.Id(12);
        // Hands over a plain pointer; the city is a fixture member, so it lives as long as the
        // test body that uses it.
        communicator.UserCity(&city);
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        // Also stops on an error, so a refused login ends the wait at once; the next check then
        // fails, and a fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
        // Drops the login's own requests. Without this, tests that call Settle(0, ...) or expect
        // exactly one request would count them too.
        server.ClearRequests();
    }
    void TearDown() override { LoopbackFixture::TearDown(); }

    // Ticks until the server has `count` more requests than `before` and every answer is handled.
    ::testing::AssertionResult Settle(std::size_t before, const std::string& what, std::size_t count = 1) {
        return TickUntil(
            [&] {
                // An error ends the wait as well, because a failed request can keep the queue busy
                // and the other half would then never become true; callers must check errors
                // afterwards. The request count comes first in the other half, since the queue may
                // also be idle between two requests. Pending completions are checked last because
                // an answer can have left the queue while its callback still waits to be
                // dispatched.
                return !errors.empty() ||
                       (server.Requests().size() >= before + count && !queue.IsRequestInProcess() &&
                        serializer.PendingCompletions() == 0);
            },
            what);
    }

    // Fills in the sector's id and nothing else, which is enough for the request path and its
    // "sectorID" field. The inner sector must exist: a CityLockedSector without one is not sent at
    // all, as CallsThatCannotBeAnsweredAreNotSent shows.
    static CityLockedSector LockedSectorOf(int id) {
        CityLockedSector sector;
        sector.LockedSector = std::make_shared<LockedSector>();
        sector.LockedSector->Id = Id<ILockedSector>(id);
        return sector;
    }

    // Each callback that reports something appends one entry, so the size of the list tells how
    // often callbacks ran and the last entry what the latest one got.
    std::vector<std::string> answers;
    ioc::InjectionBinder models;
    MUserCity city;
};

// Every operation against the local server's sample city: its verb, path, fields in order and
// "city-id" header, and what its callback got. The server keeps which sectors are locked, so the
// rows run in this order.
TEST_F(CityMapEndpointsTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // One call with everything expected of it. The call is stored as a function and run later in
    // the loop, so building the table sends nothing.
    struct Row {
        const char* operation;
        std::function<void()> call;
        const char* method;
        std::string path;
        Fields fields;
        std::string cityHeader;  // empty when the request has none
        std::string answer;      // what the callback wrote; empty when it writes nothing
    };
    // Makes a callback without arguments that records the given name, for operations whose answer
    // carries no value. The name is captured by copy because the callback runs after this helper's
    // argument is gone.
    const auto called = [this](std::string name) { return [this, name] { answers.push_back(name); }; };
    auto& c = communicator;
    // Shared between the call and its callback, so the row can check that the very object passed
    // in comes back filled.
    auto areas = std::make_shared<ReadableAreas>();
    // The row functions capture locals by reference, which holds because they run inside this
    // test. The callbacks they pass on capture the fixture or copies, since they run later, while
    // Settle ticks.
    const std::vector<Row> rows = {
        {"UnlockSubSector frees the buildings hidden in it",
         [&] {
             c.UnlockSubSector(1, LockedSectorOf(2), [this](std::vector<UnlockSectorResponse> unlocked) {
                 std::vector<std::shared_ptr<IMapBuilding>> buildings;
                 for (const UnlockSectorResponse& entry : unlocked) {
                     buildings.push_back(entry.Building);
                 }
                 answers.push_back("unlocked" + Ids(buildings));
             });
         },
         "PUT",
         "/v1/user/locked-sector/2",
         {{"sectorID", "2"}},
         "1",
         "unlocked 107 108"},
        {"UnlockSubSectors",
         [&] {
             // The field holds the list as indented JSON text and is compared character by
             // character, so a change in formatting fails the row. The answer names area 3 and not
             // 9; area 3 frees no buildings, which leaves "areas 3:" with nothing after the colon.
             c.UnlockSubSectors(1, {3, 9}, [this](std::vector<UnlockSectorsResponse> unlocked) {
                 std::string text = "areas";
                 for (const UnlockSectorsResponse& area : unlocked) {
                     text += " " + std::to_string(area.LockedAreaId) + ":" + Ids(area.Buildings);
                 }
                 answers.push_back(text);
             });
         },
         "POST",
         "/v1/user/locked-sector/batch",
         {{"areas", "[\n    3,\n    9\n]"}},
         "1",
         "areas 3:"},
        {"SubSectorDowngrade",
         [&] { c.SubSectorDowngrade(1, Id<ILockedSector>(2)); },
         "PUT",
         "/v1/user/locked-sector/downgrade/2",
         {{"sectorID", "2"}},
         "1",
         ""},
        {"UnlockTutorialSubSector of a sector no longer locked",
         [&] {
             // The batch unlock two rows above has already opened sector 3, so the server answers
             // false. The request itself succeeds: a refusal arrives through the callback and not
             // as an error.
             c.UnlockTutorialSubSector(1, Id<ILockedSector>(3), [this](bool unlocked) {
                 answers.push_back(unlocked ? "tutorial unlocked" : "tutorial refused");
             });
         },
         "PUT",
         "/v1/tutorial/locked-sector/3",
         {{"sectorID", "3"}},
         "1",
         "tutorial refused"},
        {"RenameCity",
         [&] {
             c.RenameCity("Riverside", 1,
                          [this](bool ok) { answers.push_back(ok ? "renamed" : "not renamed"); });
         },
         "PUT",
         "/v1/user/city/1",
         {{"name", "Riverside"}},
         "",
         "renamed"},
        {"GetTiles", [&] { c.GetTiles(); }, "GET", "/v1/user/adornment", {}, "", ""},
        {"LoadAdornments",
         [&] {
             // Writes the nesting sector, building type, piece as one flat line. Sector 3, for
             // example, gives "sector 3 type 8 351 kind 37 at 6,6": one type with one piece.
             c.LoadAdornments([this](std::vector<AdornmentData::DataBySector> sectors) {
                 std::string text = "adornments";
                 for (const auto& sector : sectors) {
                     text += " sector " + std::to_string(static_cast<int>(sector.Sector));
                     for (const auto& adornment : sector.Adornments) {
                         text += " type " + std::to_string(adornment.BuildingId);
                         for (const auto& piece : adornment.AdornmentMapObjects) {
                             text += " " + std::to_string(piece.MapObjectId) + " kind " +
                                     std::to_string(static_cast<int>(piece.MapObjectType)) + " at " +
                                     std::to_string(piece.X) + "," + std::to_string(piece.Y);
                         }
                     }
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/user/adornment",
         {},
         "",
         "adornments sector 1 type 7 151 kind 38 at 9,8 152 kind 38 at 10,8 type 8 153 kind 37 at 14,14 154 "
         "kind 37 at 15,14 sector 3 type 8 351 kind 37 at 6,6"},
        {"LoadDebris",
         [&] {
             // The sector type travels in the query, and the server records query values as fields
             // too, so the row expects it both in the path and among the fields.
             c.LoadDebris(1, [this](LoadDebrisResponse response) {
                 std::string text = "debris";
                 for (const auto& debris : response.MapObjects) {
                     text += " " + std::to_string(debris->MapID().Value());
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/user/map/debris?type=1",
         {{"type", "1"}},
         "",
         "debris 181 182"},
        {"GetMinePartitions",
         [&] {
             c.GetMinePartitions([this](std::vector<MinePartitionData> partitions) {
                 std::string text = "partitions";
                 for (const MinePartitionData& partition : partitions) {
                     text +=
                         " " + std::to_string(partition.ID) + " of " + std::to_string(partition.BuildingId);
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/game/building/partitions",
         {},
         "",
         "partitions 1 of 19 2 of 19 10 of 80 11 of 80 20 of 81 21 of 81"},
        {"GetBuildingsShopData",
         [&] {
             c.GetBuildingsShopData(
                 [this](std::vector<BuildingSectorData> sectors) { answers.push_back(ShopText(sectors)); });
         },
         "GET",
         "/v1/user/building-shop",
         {},
         "",
         "shop sector 1 category 2 new from level 0 item 1 at 100 bought 0 category 6 from level 0 item 2 at "
         "200 bought 1 category 14 from level 0 item 25 at 40 bought 0 category 8 from level 1 item 3 at 400 "
         "bought 0 item 4 at 0 "
         "bought 0 category 13 from "
         "level 2 item 15 at 600 bought 0 category 3 from level 0 item 26 at 20 bought 2 sector 5 category 6 "
         "new from level 0 item 2 at 200 bought 1"},
        {"GetTerrainShopData",
         [&] {
             c.GetTerrainShopData(
                 [this](std::vector<BuildingSectorData> sectors) { answers.push_back(ShopText(sectors)); });
         },
         "GET",
         "/v1/user/adornment/shop",
         {},
         "",
         "shop sector 1 category 14 new from level 1 item 7 at 10 bought 0 item 28 at 10 bought 0 category "
         "17 "
         "from level 0 item 6 "
         "at 5 "
         "bought 0 category 16 from level 1 item 8 at 15 bought 0"},
        {"GetClouds",
         [&] {
             c.GetClouds([this](std::vector<CloudData> clouds) {
                 std::string text = "clouds";
                 for (const CloudData& cloud : clouds) {
                     text += " " + std::to_string(cloud.Id) + " in " +
                             std::to_string(static_cast<int>(cloud.BusinessSectorsType)) + " over";
                     for (const auto& sector : cloud.LockedSectorsIds) {
                         text += " " + std::to_string(sector.Value());
                     }
                     // A missing label position must stay distinct from one at 0,0, so it has its
                     // own wording. Coordinates are cut to whole numbers to keep the text free of
                     // decimals: cloud 1 gives "label 30,10".
                     text += cloud.LabelPosition
                                 ? " label " + std::to_string(static_cast<int>(cloud.LabelPosition->X)) +
                                       "," + std::to_string(static_cast<int>(cloud.LabelPosition->Y))
                                 : " no label";
                     // An empty price list reads as free; otherwise the first price stands for the
                     // list. Cloud 1 gives "price 200", clouds 2 and 3 give "free".
                     text += cloud.CloudPrice.empty()
                                 ? " free"
                                 : " price " + std::to_string(cloud.CloudPrice[0].Amount);
                     text += " rewards " + std::to_string(cloud.Reward.size());
                 }
                 answers.push_back(text);
             });
         },
         "GET",
         "/v1/user/cloud",
         {},
         "",
         "clouds 1 in 1 over 2 label 30,10 price 200 rewards 1 2 in 5 over 4 5 no label free rewards 1 3 in "
         "5 over 3 "
         "no label free rewards 0"},
        {"CloudOpen", [&] { c.CloudOpen(1); }, "PUT", "/v1/user/cloud/1", {}, "", ""},
        {"DebugUnlockSector",
         [&] { c.DebugUnlockSector(5, called("unlock cheat")); },
         "POST",
         "/v1/user/cheating/unlock-map/5",
         {},
         "",
         "unlock cheat"},
        {"DebugDisableObstacles",
         [&] { c.DebugDisableObstacles(5, called("obstacle cheat")); },
         "POST",
         "/v1/user/cheating/disable-obstacles/5",
         {},
         "",
         "obstacle cheat"},
        {"GetHappinessInfo",
         [&] {
             c.GetHappinessInfo(
                 [this](int value) { answers.push_back("happiness " + std::to_string(value)); });
         },
         "GET",
         "/v1/user/building/option/0",
         {},
         "",
         "happiness 50"},
        {"DeleteRoad",
         [&] {
             // The positions are given as floats but expected as whole numbers, 12 and not 12.0,
             // in text built without spaces after the separating commas between points. This row
             // runs before the next one lays roads on the same two points, so no road laid there
             // is removed.
             c.DeleteRoad({{12.0f, 30.0f}, {13.0f, 30.0f}}, 1, [this](DeleteRoadResponse value) {
                 answers.push_back("road deleted " + std::to_string(value.FreeBuildings.size()));
             });
         },
         "POST",
         "/v1/user/road/extra/4",
         {{"positions", R"([{"x": 12, "y": 30},{"x": 13, "y": 30}])"}, {"business_sector_id", "1"}},
         "12",
         "road deleted 0"},
        {"ConstructRoad lays new roads",
         [&] {
             // The server hands out new ids in order, 1001 for 12,30 and 1002 for 13,30. The next
             // row depends on these two.
             c.ConstructRoad(1, 6, {101}, {{12, 30}, {13, 30}}, [this](CreateRoadResponse value) {
                 answers.push_back("roads" + Ids(value.Roads));
             });
         },
         "POST",
         "/v1/user/road",
         {{"city_id", "12"},
          {"business_sector_id", "1"},
          {"coordinates", R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])"},
          {"building_id", "6"}},
         "12",
         "roads 1001 1002"},
        {"ConstructTutorialRoad over a laid road keeps its id",
         [&] {
             // Overlaps the previous row in one point: 13,30 already has road 1002 and keeps it,
             // while 14,30 is new and gets 1003. Run alone or earlier, this row would get other
             // ids.
             c.ConstructTutorialRoad(1, 6, {}, {{13, 30}, {14, 30}}, [this](CreateRoadResponse value) {
                 answers.push_back("roads" + Ids(value.Roads));
             });
         },
         "POST",
         "/v1/tutorial/road",
         {{"city_id", "12"},
          {"business_sector_id", "1"},
          {"coordinates", R"([{ "x": 13, "y": 30},{ "x": 14, "y": 30}])"},
          {"building_id", "6"}},
         "12",
         "roads 1002 1003"},
        {"ConstructAdornment",
         [&] {
             // Adornment positions are expected as indented JSON with decimals, 8.0 and 9.0,
             // unlike the compact whole numbers of the road calls. The fields are compared as
             // text, so the two formats are not interchangeable here.
             c.ConstructAdornment(1, 7, {{8, 9}}, [this](CreateRoadResponse value) {
                 answers.push_back("adornment free " + std::to_string(value.FreeBuildings.size()) +
                                   " roads " + std::to_string(value.Roads.size()));
             });
         },
         "POST",
         "/v1/user/adornment/7",
         {{"sector_id", "1"}, {"positions", "[\n    {\n        \"x\": 8.0,\n        \"y\": 9.0\n    }\n]"}},
         "",
         "adornment free 0 roads 0"},
        {"ConstructTutorialAdornment without a completion",
         [&] { c.ConstructTutorialAdornment(3, 8, {}, nullptr); },
         "POST",
         "/v1/tutorial/adornment/8",
         {{"sector_id", "3"}, {"positions", "[]"}},
         "",
         ""},
        {"RemoveAdornments",
         [&] {
             // The answer maps a building type to a number of pieces. Removing the one piece of
             // type 7 at 8,8 gives "free 7:1".
             c.RemoveAdornments(1, 7, {{8.0f, 8.0f}}, [this](std::map<int, int> counts) {
                 std::string text = "free";
                 for (const auto& [type, count] : counts) {
                     text += " " + std::to_string(type) + ":" + std::to_string(count);
                 }
                 answers.push_back(text);
             });
         },
         "DELETE",
         "/v1/user/adornment/7",
         {{"sector_id", "1"}, {"positions", "[\n    {\n        \"x\": 8.0,\n        \"y\": 8.0\n    }\n]"}},
         "",
         "free 7:1"},
        {"LoadCityAreaData into the caller's object",
         [&] {
             c.LoadCityAreaData(areas, [this, areas](std::shared_ptr<ICityAreaData> read) {
                 // Compares the pointers, not the contents: a newly created object with the same
                 // data would fail. The second half makes sure the object was also filled.
                 answers.push_back(read == areas && !areas->read.empty()
                                       ? "areas read into the caller's object"
                                       : "other areas");
             });
         },
         "GET",
         "/v1/game/area",
         {},
         "",
         "areas read into the caller's object"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // Both counts are taken before the call, so each row is judged by what it adds and not by
        // what earlier rows left behind.
        const std::size_t before = server.Requests().size();
        const std::size_t answered = answers.size();
        row.call();
        // A fatal check: later rows build on the server state that earlier ones leave, so going on
        // after a failed row would only produce misleading failures.
        ASSERT_TRUE(Settle(before, row.operation));
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
        const std::vector<localserver::RecordedRequest> requests = server.Requests();
        // Settle accepts more requests than asked for; this check is what catches a call that
        // sends two.
        ASSERT_EQ(requests.size(), before + 1);
        const localserver::RecordedRequest& request = requests.back();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.target, row.path) << "no query beyond the path";
        EXPECT_EQ(request.parameters, row.fields);
        EXPECT_EQ(localserver::FindHeader(request.headers, "city-id"), row.cityHeader);
        EXPECT_TRUE(request.problems.empty()) << request.problems.front();
        // A row without an expected answer must leave the list untouched, while the other rows
        // must add exactly one entry, so a callback that runs twice fails too.
        if (row.answer.empty()) {
            EXPECT_EQ(answers.size(), answered);
        } else {
            ASSERT_EQ(answers.size(), answered + 1);
            EXPECT_EQ(answers.back(), row.answer);
        }
    }
}

// The maps are asked for by sector and player in the path alone. What the answer becomes is the
// map converters' work: here only the request counts, and the queue is cleared after each.
TEST_F(CityMapEndpointsTest, MapLoadsNameTheSectorAndThePlayerInThePathAlone) {
    struct Row {
        const char* operation;
        std::function<void()> call;
        std::string target;
    };
    // The callback is needed even though it does nothing, because a sector load without one is not
    // sent. The town model is copied from this one after the callback is set and so has it as
    // well.
    LoadCityMapResponseModel farm;
    farm.UserCityId = 1;
    farm.UserId = 812;
    farm.BusinessSectorId = BusinessSectorsTypes::Farm;
    farm.SuccessCallback = [](Id<IUserCity>, std::shared_ptr<ICityMap>, Id<IPlayerProfile>,
                              BusinessSectorsTypes) {};
    LoadCityMapResponseModel town = farm;
    town.BusinessSectorId = BusinessSectorsTypes::Town;
    auto& c = communicator;
    const std::vector<Row> rows = {
        {"the Farm of player 812", [&] { c.LoadBusinessSectorMap(farm); },
         "/v1/user/map?type=5&player_id=812"},
        {"the Town of player 812", [&] { c.LoadBusinessSectorMap(town); },
         "/v1/user/map?type=1&player_id=812"},
        {"the global map", [&] { c.LoadGlobalCityMap(1, 812, 0, nullptr); },
         "/v1/user/map?type=0&player_id=812"},
        {"the locked sectors of city 1", [&] { c.LoadSubSectors(1, nullptr); }, "/v1/user/locked-sector/1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        const std::size_t before = server.Requests().size();
        row.call();
        ASSERT_TRUE(TickUntil(
            [&] {
                // Reads the list once per tick, so the size check guards the index that follows. A
                // status of 0 means the request has no answer yet. An error counts as done here,
                // since a map that cannot be converted is acceptable in this test.
                const auto requests = server.Requests();
                return requests.size() > before && requests[before].status != 0 &&
                       (!queue.IsRequestInProcess() || !errors.empty());
            },
            row.operation));
        const localserver::RecordedRequest request = server.Requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, row.target);
        EXPECT_EQ(request.status, 200);
        EXPECT_TRUE(request.problems.empty()) << request.problems.front();
        EXPECT_TRUE(localserver::FindHeader(request.headers, "city-id").empty());
        // The order matters: first let the background conversions finish, then dispatch their
        // completions, then clear the queue. The error lists are emptied last, so whatever those
        // steps still report does not leak into the next row.
        pool.WaitIdle();
        serializer.DispatcherWorker();
        queue.StopAndClearRequestQueue();
        errors.clear();
        failedConversions.clear();
    }
}

// A sector load without a callback, and an unlock of a locked sector without its sector, are the
// caller's faults: nothing is sent, and nothing fails later.
TEST_F(CityMapEndpointsTest, CallsThatCannotBeAnsweredAreNotSent) {
    communicator.LoadBusinessSectorMap(LoadCityMapResponseModel{});
    communicator.UnlockSubSector(1, CityLockedSector{}, [this](auto) { answers.push_back("unlocked"); });
    // A valid call sent after the two faulty ones. Once it is answered, a request count of one
    // shows that neither of the others was sent, which could not be told by waiting for nothing.
    communicator.GetHappinessInfo([this](int value) { answers.push_back(std::to_string(value)); });
    ASSERT_TRUE(Settle(0, "the happiness"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/v1/user/building/option/0");
    EXPECT_EQ(answers, std::vector<std::string>{"50"});
    EXPECT_TRUE(errors.empty());
}

// The unlocks write their answer to the debug log.
TEST_F(CityMapEndpointsTest, UnlocksLogTheirAnswer) {
    // Must exist before the calls, as it collects what is logged from here on.
    engine::ScopedLogCapture capture;
    communicator.UnlockTutorialSubSector(1, Id<ILockedSector>(2), [](bool) {});
    // Passing no callback shows that the answer is logged either way.
    communicator.UnlockSubSectors(1, {2}, nullptr);
    ASSERT_TRUE(Settle(0, "the unlocks", 2));
    ASSERT_TRUE(errors.empty());
    std::vector<std::string> lines;
    for (const std::string& line : capture.PlainMessages()) {
        // Cuts off whatever stands before the message, so the comparison does not depend on a
        // prefix in the log line.
        if (line.find("LoadSubSectors IAsyncResult: ") != std::string::npos) {
            lines.push_back(line.substr(line.find("LoadSubSectors IAsyncResult: ")));
        }
    }
    // The lines come in the order of the calls. The tutorial unlock opens sector 2 and answers
    // true; the batch then finds nothing left to unlock in it and answers an empty list.
    EXPECT_EQ(lines, (std::vector<std::string>{"LoadSubSectors IAsyncResult: true",
                                               "LoadSubSectors IAsyncResult: []"}));
}

// The tutorial unlock's answer is a boolean word in any letter case; anything else is false. The
// happiness is one bare integer; anything else gives no happiness (the callback is not called, so
// the city keeps its own). Neither fails its request.
TEST_F(CityMapEndpointsTest, PlainAnswersReadAsTheirWordOrNumberAndOtherwiseAsFalseOrNoHappiness) {
    struct Row {
        const char* answer;
        bool unlocked;
        std::optional<int> happiness;
    };
    // Each text is sent as the answer to both calls. "1" is a number but not a boolean word, so it
    // gives false and 1. The quoted "73" is a string, 12.5 is not whole, and 99999999999 is beyond
    // a 32-bit int, so these give no happiness.
    const std::vector<Row> rows = {
        {"True", true, std::nullopt},
        {" false ", false, std::nullopt},
        {"yes", false, std::nullopt},
        {"1", false, 1},
        {"73", false, 73},
        {"\"73\"", false, std::nullopt},
        {"{}", false, std::nullopt},
        {"-5", false, -5},
        {"12.5", false, std::nullopt},
        {"99999999999", false, std::nullopt},
        {"", false, std::nullopt},
        {"0", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("answer \"") + row.answer + "\"");
        // Optional, so that a callback that never ran differs from one that got false: an empty
        // optional does not equal false, and the check below fails.
        std::optional<bool> unlocked;
        std::optional<int> happiness;
        // Status 200 makes the request itself succeed, so only the reading of the text is tested.
        // The path is given without the sector id, and the call below goes to that path followed
        // by 2. Both answers must be in place before the calls are made.
        server.FailNext(200, row.answer, "/v1/tutorial/locked-sector/");
        server.FailNext(200, row.answer, "/v1/user/building/option/0");
        const std::size_t before = server.Requests().size();
        communicator.UnlockTutorialSubSector(1, Id<ILockedSector>(2), [&](bool value) { unlocked = value; });
        communicator.GetHappinessInfo([&](int value) { happiness = value; });
        ASSERT_TRUE(Settle(before, "both answers", 2));
        ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
        EXPECT_EQ(unlocked, row.unlocked);
        EXPECT_EQ(happiness, row.happiness);
    }
}

// A failed rename calls back false and raises no error; the queue goes on with the next request,
// which a failed request otherwise holds back.
TEST_F(CityMapEndpointsTest, AFailedRenameCallsBackFalseAndTheNextRequestIsSent) {
    server.FailNext(500, R"({"message": "no"})", "/v1/user/city/");
    std::vector<std::string> calls;
    communicator.RenameCity("Riverside", 1,
                            [&](bool ok) { calls.push_back(ok ? "renamed" : "not renamed"); });
    // Queued behind the rename that is going to fail; its answer proves that the queue was
    // released.
    communicator.GetHappinessInfo([&](int value) { calls.push_back("happiness " + std::to_string(value)); });
    ASSERT_TRUE(Settle(0, "the rename and the happiness", 2));
    EXPECT_TRUE(errors.empty());
    // The order of the entries matters: the rename's callback comes before the happiness answer,
    // as the requests go out one after another.
    EXPECT_EQ(calls, (std::vector<std::string>{"not renamed", "happiness 50"}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].status, 500);
    EXPECT_EQ(server.Requests()[1].path, "/v1/user/building/option/0");
    EXPECT_FALSE(queue.IsRequestInProcess());
}

// Another operation's failure still goes to the common error handler and holds the queue.
TEST_F(CityMapEndpointsTest, OtherFailuresReachTheCommonHandlerAndCallNoCallback) {
    server.FailNext(500, R"({"message": "no"})", "/v1/user/cloud");
    bool called = false;
    communicator.GetClouds([&](std::vector<CloudData>) { called = true; });
    // Shares the flag with the first call, so the check below covers both callbacks. This request
    // stays in the queue, which is why the server sees one request and not two.
    communicator.GetHappinessInfo([&](int) { called = true; });
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the error"));
    EXPECT_FALSE(called);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(queue.IsRequestInProcess());
}

// An adornment answer that is no count by type id fails the request: the common error handler
// hears of it and the completion is not called.
TEST_F(CityMapEndpointsTest, AnUnreadableAdornmentAnswerFailsTheRequest) {
    // The status is 200 and the text is valid JSON, but a list instead of an object of counts, so
    // the failure comes from reading the answer and not from the transfer.
    server.FailNext(200, R"(["not", "counts"])", "/v1/user/adornment/7");
    bool called = false;
    communicator.ConstructAdornment(1, 7, {{8, 9}}, [&](CreateRoadResponse) { called = true; });
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the error"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(queue.IsRequestInProcess());
}

// A debris answer that cannot be read fails the request: the common error handler hears of it and
// the completion is not called.
TEST_F(CityMapEndpointsTest, AnUnreadableDebrisAnswerFailsTheRequest) {
    // Uses a list where an object is expected. The path is given without its query, while the
    // request adds "?type=5" to it.
    server.FailNext(200, R"(["no", "debris"])", "/v1/user/map/debris");
    bool called = false;
    communicator.LoadDebris(5, [&](LoadDebrisResponse) { called = true; });
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the error"));
    EXPECT_FALSE(called);
}

// Area data that cannot be read logs the error and fails the request: the common error handler
// hears of it (and may send it again), the completion is not called.
TEST_F(CityMapEndpointsTest, UnreadableAreaDataFailsTheRequest) {
    // A valid JSON object without an "areas" member, so the conversion gets as far as
    // ReadableAreas::ReadJson and fails on the exception thrown there.
    server.SetBalance("/v1/game/area", R"({"not": "a list"})");
    engine::ScopedLogCapture capture;
    bool called = false;
    communicator.LoadCityAreaData(std::make_shared<ReadableAreas>(), [&](auto) { called = true; });
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the error"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(queue.IsRequestInProcess());
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        // Once found, the message stays found, whatever other lines follow it in the log.
        logged = logged || line.find("Could not deserialize ICityAreaData!") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace city_map_endpoints_tests
}  // namespace fd::test
