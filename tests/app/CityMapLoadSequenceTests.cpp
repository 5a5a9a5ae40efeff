/*
 * Runs the load of the player's start city through the game's own bindings while the test holds
 * the server's answers. HeldCityEndpoints notes a request, keeps its callback and lets the test
 * answer it, so a test decides which answer comes last and can look at the state between two
 * answers. The load goes from the global map over debris, mine partitions, locked sectors and
 * adornments to the sector maps, then waits for the global map view's report. Only after that are
 * the sector maps initialised and the end announced, so a test that sends no global report checks
 * a load still under way.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gamemanager/GameManager.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/LoadCityMapCommandData.h"
#include "app/startup/LoadStartCityMapCommand.h"
#include "app/startup/SignalLoadCityMapSequence.h"
#include "app/startup/SignalOnFinishLoadCityMapSequence.h"
#include "city/map/CitySectors.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/RoadPieces.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "server/ServerCommunicatorStub.h"
#include "support/CityMapStubs.h"
#include "support/FrameTasks.h"
#include "support/GameContext.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_load_sequence_tests {

using Sectors = std::vector<BusinessSectorsTypes>;
// As numbers the sectors are 1 for the town, 5 for the farm and 3 for the industry, which is how
// they appear in the request notes. The load asks for them in this order, not in numeric order.
constexpr auto kTown = BusinessSectorsTypes::Town;
constexpr auto kFarm = BusinessSectorsTypes::Farm;
constexpr auto kIndustry = BusinessSectorsTypes::HeavyIndustry;
constexpr auto kGlobal = BusinessSectorsTypes::Global;
constexpr int kCityId = 7;
constexpr int kProfileId = 812;

// A global map that records its initialisation.
class RecordingGlobalMap final : public IGlobalCityMap {
public:
    MapObjects& GetMapObjects() override { return objects; }
    const MapObjects& GetMapObjects() const override { return objects; }
    Id<IPlayerProfile> UserId() const override { return userId; }
    Id<IUserCity> UserCityId() const override { return cityId; }
    Id<IBusinessSector> BusinessSectorId() const override { return sectorId; }
    void Init(Id<IPlayerProfile> user, Id<IUserCity> city, Id<IBusinessSector> sector) override {
        userId = user;
        cityId = city;
        sectorId = sector;
        ++inits;
    }
    void UpgradeObject(Id_IMapObject) override {}
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObject) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(MapObjectintTypes) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(Id_IMapObjectType) const override { return nullptr; }
    void Clear() override {}

    MapObjects objects;
    Id<IPlayerProfile> userId;
    Id<IUserCity> cityId;
    // Starts at -1 because the global sector is 0: reading 0 after the load proves that Init
    // passed it, which a zero default could not.
    Id<IBusinessSector> sectorId{-1};
    int inits = 0;
};

// A sector map whose initialisation ends at once and is counted.
class CountingMap final : public StubCityMap {
public:
    // Passes the callback on to the stub, which calls it. The load counts on that call to end the
    // maps' initialisation, so an override that only counted would leave the load waiting.
    void InitMap(std::function<void()> callback) override {
        ++inits;
        StubCityMap::InitMap(std::move(callback));
    }
    int inits = 0;
};

// Writes down the stages of the memory reports.
class StageMemoryObserver final : public IMemoryObserver {
public:
    void LogMemoryEvent(const analytics::ParameterMap& parameters) override {
        for (const auto& [key, value] : parameters) {
            if (key == "stage") {
                stages.push_back(std::get<std::string>(value));
            }
        }
    }
    std::vector<std::string> stages;
};

// The city map endpoints of the load: each request is written down in the order sent and held
// until the test answers it.
class HeldCityEndpoints final : public ServerCommunicatorStub {
public:
    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int sector,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)> callback) override {
        sent.push_back("map " + std::to_string(sector));
        global = std::move(callback);
    }
    // Keeps a copy of the whole model, because the answer needs its success callback and hands
    // back its user, city and sector ids.
    void LoadBusinessSectorMap(const LoadCityMapResponseModel& model) override {
        sent.push_back("map " + std::to_string(static_cast<int>(model.BusinessSectorId)));
        maps.push_back(model);
    }
    void LoadSubSectors(Id<IUserCity> city,
                        std::function<void(std::shared_ptr<CitySubLockedMap>)> callback) override {
        sent.push_back("locked sectors " + std::to_string(city.Value()));
        subSectors = std::move(callback);
    }
    void LoadAdornments(std::function<void(std::vector<AdornmentData::DataBySector>)> callback) override {
        sent.push_back("adornments");
        adornments = std::move(callback);
    }
    void LoadDebris(int sector, std::function<void(LoadDebrisResponse)> callback) override {
        sent.push_back("debris " + std::to_string(sector));
        debris.push_back(std::move(callback));
    }
    void GetMinePartitions(std::function<void(std::vector<MinePartitionData>)> callback) override {
        sent.push_back("partitions");
        partitions = std::move(callback);
    }

    // Answers every sector map request with a new map, in the order asked.
    void AnswerMaps() {
        // The callbacks run while maps is being walked, so they must not request another sector
        // map: a push_back here would invalidate the loop.
        for (const LoadCityMapResponseModel& model : maps) {
            auto map = std::make_shared<CountingMap>();
            // Stored before the callback runs, so answered lists the maps in request order
            // whatever the load does with them. For the start city, index 0 is the town, 1 the
            // farm and 2 the industry.
            answered.push_back(map);
            model.SuccessCallback(model.UserCityId, map, model.UserId, model.BusinessSectorId);
        }
        maps.clear();
    }

    std::vector<std::string> sent;
    std::function<void(std::shared_ptr<IGlobalCityMap>)> global;
    std::vector<LoadCityMapResponseModel> maps;
    std::function<void(std::shared_ptr<CitySubLockedMap>)> subSectors;
    std::function<void(std::vector<AdornmentData::DataBySector>)> adornments;
    std::vector<std::function<void(LoadDebrisResponse)>> debris;
    std::function<void(std::vector<MinePartitionData>)> partitions;
    std::vector<std::shared_ptr<CountingMap>> answered;
};

// The id doubles as the X position, so sectors made with different ids start at different places.
// Locked(kFarm, 3) gives id 3 for sector 5 at X 3, 2 wide and 3 high.
std::shared_ptr<CityLockedSector> Locked(BusinessSectorsTypes sector, int id) {
    auto locked = std::make_shared<CityLockedSector>();
    locked->BusinessSectorId = Id<IBusinessSector>(static_cast<int>(sector));
    locked->LockedSector = std::make_shared<LockedSector>();
    locked->LockedSector->Id = Id<ILockedSector>(id);
    locked->LockedSector->X = id;
    locked->LockedSector->Width = 2;
    locked->LockedSector->Height = 3;
    return locked;
}

// The game context with every binding group and the held endpoints; the player plays city 7.
class CityMapLoadSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        testing::StartGameContext(context);
        tasks.BindTo(binder());
        // The fakes are bound after the context has started and before the load step is made, so
        // they are in place when the step resolves what it needs. They stay members of the
        // fixture; the binder does not own them.
        ServerFacadeKeys::Bind(binder()).ToValue(testing::Unowned(endpoints));
        binder().Bind<IPlayerProfile>().ToValue(testing::Unowned(profile));
        binder().Bind<IMemoryObserver>().ToValue(testing::Unowned(memory));
        city = binder().GetInstance<IUserCity>();
        city->Id(Id<IUserCity>(kCityId));
        profile.Id(Id<IPlayerProfile>(kProfileId));
        profile.UserCity(city);
        manager = &binder().Get<GameManager>();
        // Counts the announcement and keeps its arguments for later checks. The city member has a
        // trailing underscore because the lambda's parameter already uses the plain name.
        heard += binder().Get<SignalOnCityMapLoaded>().AddListener(
            [this](Id<IPlayerProfile> profileId, const std::shared_ptr<IUserCity>& loadedCity,
                   const std::shared_ptr<ICityMap>& map) {
                ++loaded;
                loadedProfile = profileId;
                loadedCity_ = loadedCity;
                loadedMapWasNull = map == nullptr;
            });
        heard += binder().Get<SignalOnFinishLoadCityMapSequence>().AddListener(
            [this](const std::shared_ptr<LoadCityMapCommandData>&) { ++finished; });
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are cut off before its members go. The log
        // channels are put back to none since one test switches them all on.
        heard.DisconnectAll();
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }

    ioc::InjectionBinder& binder() { return context.GetInjectionBinder(); }

    // The global map request is already held when this returns. completions counts how often the
    // step reports its end, and the caller keeps the returned step until the load is over.
    std::shared_ptr<LoadStartCityMapCommand> StartLoad() {
        auto step = MakeLoadingStep<LoadStartCityMapCommand>(binder());
        step->GetObservableExecute().Subscribe([this](rx::Unit) { ++completions; }).Forget();
        return step;
    }
    // Answers the global map, the debris of every sector asked for and the mine partitions.
    void AnswerGlobalDebrisAndPartitions() {
        ASSERT_TRUE(endpoints.global);
        endpoints.global(globalMap);
        // Walks the debris requests held at this point, so all of them have to be out before the
        // loop starts. Each gets a default response, which brings no debris.
        for (auto& answer : endpoints.debris) {
            answer(LoadDebrisResponse{});
        }
        ASSERT_TRUE(endpoints.partitions);
        endpoints.partitions({});
    }
    void AnswerSubSectors() {
        auto locked = std::make_shared<CitySubLockedMap>();
        // The farm comes first and twice, and one entry is null. The load shares this out as 2 for
        // the town, 3 and 4 for the farm and nothing for the industry, dropping the null.
        locked->LockedSectors = {Locked(kFarm, 3), Locked(kTown, 2), nullptr, Locked(kFarm, 4)};
        ASSERT_TRUE(endpoints.subSectors);
        endpoints.subSectors(locked);
    }
    void ViewInitialized(BusinessSectorsTypes sector) {
        binder().Get<CityMapViewInitializedSignal>().Dispatch(sector);
    }

    engine::Engine engine;
    FakePlayerProfile profile;
    StageMemoryObserver memory;
    // The platform's worker pool and dispatcher, run by the engine's frames.
    testing::FrameTasks tasks{engine};
    FarrowdaleGameContext context;
    HeldCityEndpoints endpoints;
    std::shared_ptr<IUserCity> city;
    GameManager* manager = nullptr;
    std::shared_ptr<RecordingGlobalMap> globalMap = std::make_shared<RecordingGlobalMap>();
    signals::ConnectionGroup heard;
    int completions = 0;
    int loaded = 0;
    int finished = 0;
    Id<IPlayerProfile> loadedProfile;
    std::shared_ptr<IUserCity> loadedCity_;
    bool loadedMapWasNull = false;
};

// The start load: the global map first, the debris of sectors 1, 5 and 3 and the mine partitions
// before the city's locked sectors, its adornments and then its maps in the same order. Whichever
// comes last of the locked sectors and the last map ends the load; each map gets its own locked
// sectors; the city takes the maps; the step ends with the game manager's report, whose map is
// null, once the global map view has reported.
class CityMapLoadOrderTest : public CityMapLoadSequenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CityMapLoadOrderTest, LoadsTheStartCityInOrderAndHandsItOver) {
    // true answers the three maps first and the locked sectors last, false the other way round.
    // Both runs must pass the same checks from there on.
    const bool subSectorsLast = GetParam();
    const auto step = StartLoad();
    AnswerGlobalDebrisAndPartitions();
    ASSERT_TRUE(endpoints.adornments);
    endpoints.adornments({});
    // Checked after the adornments answer and before any answer for a sector map or the locked
    // sectors. Map 0 is the global map; the three sectors are asked for twice, first for debris
    // and then for maps, both times as 1, 5, 3.
    EXPECT_EQ(endpoints.sent,
              (std::vector<std::string>{"map 0", "debris 1", "debris 5", "debris 3", "partitions",
                                        "locked sectors 7", "adornments", "map 1", "map 5", "map 3"}));
    if (subSectorsLast) {
        endpoints.AnswerMaps();
        // With all maps in but the locked sectors missing, the global map must still be untouched.
        // The other order cannot show this wait.
        EXPECT_EQ(globalMap->inits, 0) << "the maps wait for the locked sectors";
        AnswerSubSectors();
    } else {
        AnswerSubSectors();
        endpoints.AnswerMaps();
    }
    ASSERT_EQ(endpoints.answered.size(), 3u);
    EXPECT_EQ(globalMap->inits, 1);
    EXPECT_EQ(globalMap->userId, Id<IPlayerProfile>(kProfileId));
    EXPECT_EQ(globalMap->cityId, Id<IUserCity>(kCityId));
    EXPECT_EQ(globalMap->sectorId.Value(), 0);
    EXPECT_EQ(city->GlobalCityMap(), globalMap);
    EXPECT_EQ(manager->CurrentUserCity(), city.get());
    EXPECT_EQ(completions, 0) << "the global map view has not reported";
    for (const auto& map : endpoints.answered) {
        EXPECT_EQ(map->inits, 0) << "sector maps are initialised after the global map";
    }

    // This one report runs the rest of the load before it returns: the three maps are initialised,
    // the finish and city loaded signals fire and the step completes.
    ViewInitialized(kGlobal);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(step->IsDone());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(loadedMapWasNull);
    EXPECT_EQ(loadedProfile, Id<IPlayerProfile>(kProfileId));
    EXPECT_EQ(loadedCity_, city);
    ASSERT_EQ(city->CityMaps().size(), 3u);
    const Sectors expected{kTown, kFarm, kIndustry};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& map = city->CityMaps()[i];
        EXPECT_EQ(map, endpoints.answered[i]);
        EXPECT_EQ(map->BusinessSector(), expected[i]);
        EXPECT_EQ(endpoints.answered[i]->inits, 1);
        EXPECT_EQ(manager->GetMap(expected[i]), map.get());
    }
    // The locked sectors of each map, in the city's order, each initialised on its rectangle.
    const auto ids = [](const ICityMap& map) {
        std::vector<int> found;
        // Each entry is dereferenced, so the null entry of the answer must already have been left
        // out.
        for (const auto& locked : map.SubLockedMap()->LockedSectors) {
            found.push_back(locked->LockedSector->SectorId().Value());
            EXPECT_EQ(locked->LockedSector->GridDimensions(), engine::Vector2Int(2, 3));
        }
        return found;
    };
    EXPECT_EQ(ids(*city->CityMaps()[0]), std::vector<int>{2});
    EXPECT_EQ(ids(*city->CityMaps()[1]), (std::vector<int>{3, 4}));
    EXPECT_TRUE(ids(*city->CityMaps()[2]).empty());
    EXPECT_EQ(manager->CurrentProfileId(), Id<IPlayerProfile>(kProfileId));
    // One loadedMap stage for each of the three sector maps, between a single start and a single
    // finish.
    EXPECT_EQ(memory.stages,
              (std::vector<std::string>{"InitCityMapCommand start", "InitCityMapCommand loadedMap",
                                        "InitCityMapCommand loadedMap", "InitCityMapCommand loadedMap",
                                        "InitCityMapCommand finishMapLoading"}));
}

INSTANTIATE_TEST_SUITE_P(SubSectorsFirstOrLast, CityMapLoadOrderTest, ::testing::Bool());

// The global map's wait ends only with the global view's report: another sector's report first
// leaves it waiting, and a later global one still ends it.
TEST_F(CityMapLoadSequenceTest, TheGlobalMapWaitPassesOverOtherSectorsReports) {
    const auto step = StartLoad();
    AnswerGlobalDebrisAndPartitions();
    endpoints.adornments({});
    AnswerSubSectors();
    endpoints.AnswerMaps();
    // Neither report may end the wait, so the step has not completed and the first map is still
    // not initialised. A listener that went with the first report of any sector would miss the
    // global one below.
    ViewInitialized(kTown);
    ViewInitialized(kFarm);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(endpoints.answered.front()->inits, 0);
    ViewInitialized(kGlobal);
    EXPECT_EQ(completions, 1);
    ViewInitialized(kGlobal);
    EXPECT_EQ(finished, 1) << "the listener went with the first global report";
}

// Adornments: only the first entry of a sector is used, and of its pieces only tiles and walls,
// each a new object of its kind with the piece's art, map id, cell, locked sector and the
// adornment's building type.
TEST_F(CityMapLoadSequenceTest, PlacesTheTilesAndWallsOfTheFirstEntryOfTheSector) {
    const auto step = StartLoad();
    AnswerGlobalDebrisAndPartitions();
    using Piece = AdornmentData::AdornmentMapObject;
    // Each piece lists its kind, art id, map id, cell and locked sector. The town's first entry
    // has building type 7 with a tile, a road and a wall, and type 8 with a house, so two of the
    // four pieces are placed: map ids 151 and 153.
    AdornmentData::DataBySector town{kTown,
                                     {{7,
                                       {Piece{MapObjectintTypes::Tiles, 11, 151, 9, 8, ""},
                                        Piece{MapObjectintTypes::Road, 12, 152, 1, 1, ""},
                                        Piece{MapObjectintTypes::Walls, 13, 153, 14, 14, "2"}}},
                                      {8, {Piece{MapObjectintTypes::DwellingHouse, 14, 154, 3, 3, ""}}}}};
    // Holds a tile, a kind that is placed, so its absence from the map comes from being the second
    // entry for the town.
    AdornmentData::DataBySector secondTown{kTown, {{9, {Piece{MapObjectintTypes::Tiles, 1, 159, 2, 2, ""}}}}};
    AdornmentData::DataBySector farm{kFarm, {{8, {Piece{MapObjectintTypes::Walls, 15, 551, 4, 5, ""}}}}};
    // The farm stands first, so entries have to be matched by sector and not by position.
    endpoints.adornments({farm, town, secondTown});
    // No view report follows in this test: the pieces are in the maps by the time the maps and
    // locked sectors are answered.
    AnswerSubSectors();
    endpoints.AnswerMaps();
    ASSERT_EQ(endpoints.answered.size(), 3u);

    const auto& townObjects = endpoints.answered[0]->GetMapObjects();
    ASSERT_EQ(townObjects.size(), 2u) << "a road, a house and the second entry are not placed";
    ASSERT_NE(std::dynamic_pointer_cast<MTile>(townObjects[0]), nullptr);
    EXPECT_EQ(townObjects[0]->ArtId(), 11);
    EXPECT_EQ(townObjects[0]->MapID(), Id_IMapObject(151));
    EXPECT_EQ(townObjects[0]->MapPosition(), Vector2F(9, 8));
    EXPECT_EQ(townObjects[0]->ObjectTypeID(), Id_IMapObjectType(7));
    EXPECT_TRUE(townObjects[0]->LockedSectorId().empty());
    ASSERT_NE(std::dynamic_pointer_cast<MWall>(townObjects[1]), nullptr);
    EXPECT_EQ(townObjects[1]->MapID(), Id_IMapObject(153));
    EXPECT_EQ(townObjects[1]->LockedSectorId(), "2");
    EXPECT_EQ(townObjects[1]->ObjectTypeID(), Id_IMapObjectType(7));

    const auto& farmObjects = endpoints.answered[1]->GetMapObjects();
    ASSERT_EQ(farmObjects.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<MWall>(farmObjects[0]), nullptr);
    EXPECT_EQ(farmObjects[0]->ObjectTypeID(), Id_IMapObjectType(8));
    EXPECT_TRUE(endpoints.answered[2]->GetMapObjects().empty()) << "no entry for the industry";
}

// A city whose maps are in memory already is taken as it is: debris and mine partitions are
// still asked for, but no map, locked sector or adornment.
TEST_F(CityMapLoadSequenceTest, ACityHoldingTheSectorIsReusedWithoutMapRequests) {
    auto town = std::make_shared<CountingMap>();
    town->BusinessSector(kTown);
    auto farm = std::make_shared<CountingMap>();
    farm->BusinessSector(kFarm);
    // The industry is missing and one entry is null. The load neither requests the missing map nor
    // keeps the null, so the city ends with two maps.
    city->CityMaps({town, nullptr, farm});
    const auto step = StartLoad();
    AnswerGlobalDebrisAndPartitions();
    // Five requests and no more. The adornments and locked sector callbacks stay empty here, so
    // this test must not call them.
    EXPECT_EQ(endpoints.sent,
              (std::vector<std::string>{"map 0", "debris 1", "debris 5", "debris 3", "partitions"}));
    ViewInitialized(kGlobal);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(city->CityMaps().size(), 2u);
    EXPECT_EQ(city->CityMaps()[0], town);
    EXPECT_EQ(city->CityMaps()[1], farm);
    EXPECT_EQ(town->inits, 1);
    EXPECT_EQ(farm->inits, 1);
}

// A load with no sector to load ends all the same: the maps' initialisation, which only a map
// would end, reports the end at once.
TEST_F(CityMapLoadSequenceTest, ALoadWithoutSectorsEndsAtOnce) {
    // Only the city and the profile are set; no sector is named, so no sector map is asked for.
    auto data = std::make_shared<LoadCityMapCommandData>();
    data->CityId = Id<IUserCity>(kCityId);
    data->PlayerProfileId = Id<IPlayerProfile>(kProfileId);
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture capture;
    // Sends the signal directly and not through StartLoad, so completions stays 0 and the end is
    // read from finished and loaded.
    binder().Get<SignalLoadCityMapSequence>().Dispatch(data);
    AnswerGlobalDebrisAndPartitions();
    // Adornments and locked sectors are requested even without a sector, so both need their
    // answer.
    endpoints.adornments({});
    AnswerSubSectors();
    EXPECT_TRUE(endpoints.maps.empty());
    ViewInitialized(kGlobal);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(city->CityMaps().empty());
    std::vector<std::string> warnings;
    for (const engine::LogEntry& entry : capture.Entries()) {
        if (entry.type == engine::LogType::Warning) {
            warnings.push_back(entry.message);
        }
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("no sector map"), std::string::npos);
}

}  // namespace city_map_load_sequence_tests
}  // namespace fd::test
