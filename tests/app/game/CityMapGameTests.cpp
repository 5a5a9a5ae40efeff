/*
 * Runs a whole game against its local server and checks a city map from JSON to grid. A sector is
 * built as JSON, read through the game's own serializer, given its sector and any locked areas,
 * and then initialised over frames; the grid checks hold after that last step. The tests then
 * query cells, move a building or delete a road. Outcomes are judged from the map, the game's log
 * and the requests the server recorded. The edit mode is replaced by a recording stub that the
 * fixture shares with the game.
 */
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CitySectors.h"
#include "city/map/EditModeRecords.h"
#include "city/map/MCityMap.h"
#include "city/map/UnlockSectorService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "localserver/BuildingAnswers.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/EditModeServiceStub.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// Builds one entry of map_buildings. The building id is derived from the kind, so Object(5, 11,
// ...) gets building_id 105 and all castles share it; building_map_id is what tells the objects
// apart in the tests.
nlohmann::json Object(int kind, int mapId, Vector2F position, Vector2F size, const char* lockedSector = "") {
    return {{"building_logic_type", kind},
            {"building_id", 100 + kind},
            {"building_level", 1},
            {"building_map_id", mapId},
            {"building_position", {{"x", position.X}, {"y", position.Y}}},
            {"dimensions", {{"x", size.X}, {"y", size.Y}}},
            {"locked_sector_id", lockedSector}};
}

// A sector as the server writes it: a 2 x 2 castle at (1, 1), a road, an object kept off the grid
// at (-10, -10), a castle and a road in a locked sector, a null entry, one without a kind and a
// 3 x 3 castle at (11, 9) reaching past the edge of a 12 x 10 grid.
nlohmann::json SampleSector(nlohmann::json size) {
    // The order of the entries matters: the null sits at index 5 and the entry without a kind at
    // index 6, and the log checks name those indices. Of the eight entries six become objects: 11,
    // 12, 13, 14, 15 and 17.
    return {
        {"map_size", std::move(size)},
        {"map_buildings",
         nlohmann::json::array({Object(5, 11, {1, 1}, {2, 2}), Object(4, 12, {4, 1}, {1, 1}),
                                Object(5, 13, {-10, -10}, {1, 1}), Object(5, 14, {8, 8}, {1, 1}, "3"),
                                Object(4, 15, {9, 8}, {1, 1}, "3"), nullptr,
                                nlohmann::json{{"building_map_id", 16}}, Object(5, 17, {11, 9}, {3, 3})})}};
}

// The edit mode as far as the map asks it; off until a test switches it on.
class EditMode final : public fd::testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return enabled; }
    void MoveBuilding(const std::shared_ptr<IMapObject>&, std::function<void()>) override {}
    void RemoveRoad(const std::vector<Id_IMapObject>& roads, BusinessSectorsTypes,
                    std::function<void(const EditModeDeleteRoadResponse&)> onComplete) override {
        // Records the ids and keeps the callback without calling it, so a test can look at the
        // state between the request and the answer and then give the answer itself.
        removedRoads = roads;
        answerRemoval = std::move(onComplete);
    }
    bool enabled = false;
    std::vector<Id_IMapObject> removedRoads;
    std::function<void(const EditModeDeleteRoadResponse&)> answerRemoval;
};

// GoogleTest builds a new fixture for each test, so the game, its log, the recorded requests and
// the edit mode flag start fresh every time.
class CityMapGameTest : public ::testing::Test {
protected:
    CityMapGameTest() : game(Options(editMode)) {}

    static WholeGame::Options Options(const std::shared_ptr<EditMode>& editMode) {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map;
        // The lambda holds its own shared pointer to the fixture's object and binds that very
        // instance, so setting enabled in a test changes what the game's map is told.
        options.rebind = [editMode](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IEditModeService>().ToValue(editMode);
        };
        return options;
    }

    // The start-up is checked here and not in the constructor because ASSERT macros need a
    // function returning void; a fatal failure here also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
    }

    // A failed read is recorded as a non-fatal failure and gives nullptr, since ASSERT can't be
    // used in a function that returns a value. Callers therefore assert that the map is not null
    // before using it.
    std::shared_ptr<ICityMap> ReadMap(const nlohmann::json& sector) {
        Result<std::shared_ptr<ICityMap>> read =
            game.Get<IStringSerializer>()->Deserialize<std::shared_ptr<ICityMap>>(sector.dump());
        EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
        return read.Ok() ? read.Value() : nullptr;
    }

    // Initialises the map through frames, as the load sequence does.
    ::testing::AssertionResult Init(ICityMap& map) {
        bool done = false;
        map.InitMap([&done] { done = true; });
        return game.RunUntil([&done] { return done; });
    }

    // Must stay declared before game: members are initialised in declaration order, and the
    // constructor hands this pointer to the game's options. The other way round, the options would
    // copy a pointer that does not exist yet.
    std::shared_ptr<EditMode> editMode = std::make_shared<EditMode>();
    WholeGame game;
};

// Maps are made per request and not shared, so filling the grid of one leaves the other alone.
TEST_F(CityMapGameTest, EachRequestMakesAMapWithItsOwnGrid) {
    const auto first = game.Get<ICityMap>();
    const auto second = game.Get<ICityMap>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(&first->CityGrid(), &second->CityGrid());
}

TEST_F(CityMapGameTest, ASectorReadFromJsonLandsOnItsGrid) {
    const auto map = ReadMap(SampleSector({{"width", 12}, {"height", 10}}));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(dynamic_cast<MCityMap*>(map.get()), nullptr) << "an injected map";
    EXPECT_EQ(map->GetMapSize().Width, 12);
    EXPECT_EQ(map->GetMapObjects().size(), 6u) << "the null entry and the one without a kind are left out";
    EXPECT_TRUE(game.Logged("map_buildings[5] is null and left out"));
    EXPECT_TRUE(game.Logged("map_buildings[6] is left out"));

    // The sector and its locked areas are set before Init, because initialisation decides from
    // them what is placed and what is held back. The area starts at (8, 6) and is 4 x 4, so it
    // covers x 8 to 11 and y 6 to 9, which takes in objects 14 and 15 and the one cell of 17
    // inside the grid.
    map->BusinessSector(BusinessSectorsTypes::Town);
    auto locked = std::make_shared<CitySubLockedMap>();
    auto sector = std::make_shared<CityLockedSector>();
    sector->LockedSector = std::make_shared<LockedSector>();
    sector->LockedSector->X = 8;
    sector->LockedSector->Y = 6;
    sector->LockedSector->Width = 4;
    sector->LockedSector->Height = 4;
    locked->LockedSectors = {sector};
    map->SubLockedMap(locked);
    ASSERT_TRUE(Init(*map));

    // (2, 2) is the far corner of the castle placed at (1, 1), so this shows that the whole
    // footprint is entered and not just the origin cell.
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 2))->MapID().Value(), 11);
    EXPECT_EQ(map->GetMapObject(Vector2F(4, 1))->MapID().Value(), 12);
    EXPECT_EQ(map->GetMapObject(Vector2F(9, 8))->MapID().Value(), 15)
        << "a road in a locked sector is placed";
    EXPECT_EQ(map->GetMapObject(Vector2F(8, 8)), nullptr);
    // The game's unlock service keeps the castle in the locked sector until the sector opens.
    const auto& hidden = game.Get<UnlockSectorService>()->HiddenBuildings();
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]->MapID().Value(), 14);
    const auto kept = std::find_if(map->GetMapObjects().begin(), map->GetMapObjects().end(),
                                   [](const auto& object) { return object->MapID().Value() == 13; });
    ASSERT_NE(kept, map->GetMapObjects().end()) << "(-10, -10) stays on the map";
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(13)), nullptr) << "but is not cached";

    // Clipped to the grid: the one cell inside.
    EXPECT_EQ(map->GetMapObject(Vector2F(11, 9))->MapID().Value(), 17);
    // Object 17 would span x 11 to 13 and y 9 to 11, while the last cell of the grid is (11, 9). A
    // lookup beyond the edge gives null.
    EXPECT_EQ(map->GetMapObject(Vector2F(12, 10)), nullptr);
    EXPECT_TRUE(game.Logged("does not lie in the grid 12 x 10"));

    // The castle's 4 cells and the road's; the locked 4 x 4 holds the placed road's cell and the
    // clipped castle's, each counted once.
    EXPECT_EQ(map->GetTotalCellsCount(), 120);
    // 4 castle cells, 1 road cell at (4, 1) and 16 locked cells make 21, which leaves 99 of the
    // 120 empty. Adding (9, 8) and (11, 9) again for their objects would give 23.
    EXPECT_EQ(map->GetOccupiedCellsCount(), 4 + 1 + 16);
    // (10, 7) holds no object but lies in the locked area, which is enough to make it taken; (7,
    // 7) is one column to the left of that area.
    EXPECT_FALSE(map->IsEmptyCell({10, 7}));
    EXPECT_TRUE(map->IsEmptyCell({7, 7}));
    EXPECT_FALSE(map->IsEmptyCell({12, 0})) << "outside the grid";
    EXPECT_EQ(map->GetEmptyCells().size(), 120u - 21u);
}

// Follows a move that is applied locally first and rolled back on the server's refusal, then
// checks the request that carried it.
TEST_F(CityMapGameTest, AMoveTheServerRefusesPutsTheObjectBack) {
    const auto map = ReadMap(SampleSector({{"width", 12}, {"height", 10}}));
    ASSERT_NE(map, nullptr);
    map->BusinessSector(BusinessSectorsTypes::Town);
    ASSERT_TRUE(Init(*map));
    const auto castle = map->GetMapObjectById(Id_IMapObject(11));
    ASSERT_NE(castle, nullptr);

    // The server keeps another building at (6, 6).
    bool built = false;
    // The building is ordered straight from the endpoint and not through the map, so the map still
    // accepts (6, 6) as a target and the conflict comes to light on the server.
    game.Get<IBuildingEndpoints>()->ConstructMapObject(
        static_cast<int>(BusinessSectorsTypes::Town), 4, {6, 6},
        [&built](SuccessfulBuildResponse) { built = true; }, 1, 0);
    ASSERT_TRUE(game.RunUntil([&built] { return built; }));

    // Counted before the move so that the later check for before + 1 proves the refused move was
    // sent exactly once.
    const std::size_t before = game.RequestCount("/v1/user/building/11");
    map->MoveMapObject({1, 1}, {6, 6}, castle, false);
    EXPECT_EQ(map->GetMapObject(Vector2F(6, 6)), castle) << "moved at once, before the answer";
    ASSERT_TRUE(game.RunUntil([&] { return map->GetMapObject(Vector2F(6, 6)) == nullptr; }));
    EXPECT_EQ(castle->MapPosition(), Vector2F(1, 1));
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 2)), castle);
    // At (6, 6) the 2 x 2 castle also covered (7, 7), so the rollback has to free the whole
    // footprint and take the old cells again.
    EXPECT_TRUE(map->IsEmptyCell({7, 7}));
    EXPECT_FALSE(map->IsEmptyCell({1, 1}));

    const auto requests = game.Requests();
    // Searches from the back to find the latest request for this path. The list is a local copy,
    // so the iterators stay valid while it is examined.
    const auto move =
        std::find_if(requests.rbegin(), requests.rend(),
                     [](const localserver::RecordedRequest& r) { return r.path == "/v1/user/building/11"; });
    ASSERT_NE(move, requests.rend());
    EXPECT_EQ(game.RequestCount("/v1/user/building/11"), before + 1);
    EXPECT_EQ(move->method, "PUT");
    // The source and target repeat the arguments of MoveMapObject; the type 5 and level 1 match
    // the castle's entry in the sample JSON, and bss_id is the number of the Town sector set on
    // the map.
    EXPECT_EQ(move->parameters, (localserver::Parameters{{"action", "moving"},
                                                         {"source_x", "1"},
                                                         {"source_y", "1"},
                                                         {"target_x", "6"},
                                                         {"target_y", "6"},
                                                         {"bss_id", "1"},
                                                         {"type", "5"},
                                                         {"level", "1"}}));
}

TEST_F(CityMapGameTest, AnOversizedOrEmptyMapSizeIsRefusedAndTheMapStillInitialises) {
    // One above the upper limit, one below the lower limit, and a pair whose sides each fit a
    // 32-bit int while their product, 4 * 10^18, does not.
    for (const nlohmann::json& size : {nlohmann::json{{"width", MCityMap::kMaxMapSide + 1}, {"height", 10}},
                                       nlohmann::json{{"width", 0}, {"height", 10}},
                                       nlohmann::json{{"width", 2000000000}, {"height", 2000000000}}}) {
        const auto map = ReadMap(SampleSector(size));
        ASSERT_NE(map, nullptr);
        // A refused size leaves the map at zero, and initialisation must still call back or the
        // load would wait on it. With no cells, every lookup below behaves as if outside the grid:
        // no object, and not an empty cell either.
        EXPECT_EQ(map->GetMapSize().Width, 0) << size.dump();
        ASSERT_TRUE(Init(*map)) << size.dump();
        EXPECT_TRUE(game.Logged("is refused: each side must lie in 1..512")) << size.dump();
        EXPECT_EQ(map->GetTotalCellsCount(), 0);
        EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
        EXPECT_TRUE(map->GetEmptyCells().empty());
        EXPECT_FALSE(map->IsEmptyCell({0, 0}));
    }
}

// In the edit mode the layout takes the road deletion by map id (layout roads carry their layout
// ids); the remover is released when the layout answers, and the city's road service hears nothing.
TEST_F(CityMapGameTest, RoadDeletionInEditModeGoesToTheLayoutByIdAndCompletesOnItsAnswer) {
    const auto map = ReadMap(SampleSector({{"width", 12}, {"height", 10}}));
    ASSERT_NE(map, nullptr);
    map->BusinessSector(BusinessSectorsTypes::Town);
    ASSERT_TRUE(Init(*map));
    // Switched on after the map is initialised, so the deletion that follows is the first step to
    // run in edit mode.
    editMode->enabled = true;
    bool released = false;
    map->DeleteRoad({Vector2F(4, 1)}, static_cast<int>(BusinessSectorsTypes::Town),
                    [&released] { released = true; });
    // The deletion was given a cell; the map looked up the road at (4, 1) and passed on its map
    // id, 12.
    EXPECT_EQ(editMode->removedRoads, std::vector<Id_IMapObject>{Id_IMapObject(12)});
    EXPECT_FALSE(released) << "the layout has not answered";
    // Calling an empty std::function would throw, so the stored callback is checked before the
    // test answers in the layout's place.
    ASSERT_TRUE(editMode->answerRemoval);
    editMode->answerRemoval(EditModeDeleteRoadResponse{});
    EXPECT_TRUE(released);
    // Gives a request that was wrongly queued time to reach the server before its absence is
    // checked.
    game.RunFrames(30);
    EXPECT_FALSE(game.Received("/v1/user/road/extra/4"));
}

}  // namespace city_map_game_tests
}  // namespace fd::test
