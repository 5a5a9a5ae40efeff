/*
 * Drives a real GameManager over the fixture's small city and checks its lookups, views,
 * selection, flags, load announcement, camera query and restore. Objects are told apart by map id:
 * 1 and 2 are on the global map, 11 to 15 in the town, 51 to 53 on the farm. Lookup rules with
 * many cases run as tables of rows, where 0 or an empty list stands for nothing found. Tests that
 * need views call ShowSectors first, since set-up registers none. The restore moves only when a
 * test answers a held request or calls a map's pendingRestore, which lets the order of its steps
 * be checked.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameManagerFixture.h"
#include "app/gamemanager/GameManager.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "server/ServerCommunicatorStub.h"
#include "support/CityMapStubs.h"
#include "support/GameContext.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_manager_tests {

using namespace game_manager;

TEST_F(GameManagerTest, IsTheOneGameManagerOfTheContext) {
    EXPECT_EQ(&binder().Get<IGameManager>(), static_cast<IGameManager*>(manager));
    EXPECT_TRUE(manager->IsMapObjectSelectEnable());
    // The sequence finished in set-up does not count as the application being loaded; that takes
    // FinishApplicationInitSignal.
    EXPECT_FALSE(manager->IsApplicationLoaded());
    EXPECT_EQ(manager->GlobalCityMap(), global.get());
    // Here 5 is the farm sector's number used as an id.
    EXPECT_EQ(manager->GetMap(Id<IBusinessSector>(5)), farm.get());
}

struct SingleSectorRow {
    const char* name;
    BusinessSectorsTypes sector;
    MapObjectintTypes kind;
    int firstMapId;  // 0: none
};

class SingleSectorLookupTest : public GameManagerTest,
                               public ::testing::WithParamInterface<SingleSectorRow> {};

// Global is the global map, the sector maps their own; Global2 and sectors without a map answer none.
TEST_P(SingleSectorLookupTest, FindsTheFirstObjectOfTheKindOnTheSectorsMap) {
    const auto& row = GetParam();
    const auto found = manager->FindMapObjectOnMapByType(row.sector, row.kind);
    // Null is folded into 0, which no fixture object uses as its map id.
    EXPECT_EQ(found != nullptr ? found->MapID().Value() : 0, row.firstMapId);
    // The list lookup is held to the same row: it must be empty exactly when the single lookup
    // finds nothing.
    EXPECT_EQ(Ids(manager->FindAllMapObjectsOnMapByType(row.sector, row.kind)).empty(), row.firstMapId == 0);
}

// A lookup by kind has no fallback. The town has no factory and answers none, although the global
// map holds factory 1, and Global2 finds no house although the town has several. Lookups by type
// id differ on both points.
INSTANTIATE_TEST_SUITE_P(
    Sectors, SingleSectorLookupTest,
    ::testing::Values(SingleSectorRow{"Global", BusinessSectorsTypes::Global, kFactory, 1},
                      SingleSectorRow{"Town", BusinessSectorsTypes::Town, kHouse, 11},
                      SingleSectorRow{"TownWithoutTheKind", BusinessSectorsTypes::Town, kFactory, 0},
                      SingleSectorRow{"Farm", BusinessSectorsTypes::Farm, kFactory, 51},
                      SingleSectorRow{"HeavyIndustryUnloaded", BusinessSectorsTypes::HeavyIndustry, kHouse,
                                      0},
                      SingleSectorRow{"Global2", BusinessSectorsTypes::Global2, kHouse, 0},
                      SingleSectorRow{"Unsupported", BusinessSectorsTypes::Unsupported, kHouse, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Compares addresses, not contents, so the manager has to pass on the pointer it gets from the
// map. Such a list lasts only until the map's objects are next replaced.
TEST_F(GameManagerTest, SectorListsAreTheMapsOwnListsNotCopies) {
    EXPECT_EQ(manager->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, kHouse),
              town->FindAllMapObjects(kHouse));
    EXPECT_EQ(manager->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, 100),
              town->FindAllMapObjects(Id_IMapObjectType(100)));
    // The type id narrows the kind: the town's first house is 11, but the first of type 101 is 14.
    // That object is blocked, which this lookup does not mind.
    const auto found = manager->FindMapObjectOnMapByType(BusinessSectorsTypes::Town, kHouse, 101);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->MapID().Value(), 14);
}

// The expected ids are in map order, and an empty list covers a null answer too.
struct TypeIdRow {
    const char* name;
    BusinessSectorsTypes sector;
    int typeId;
    std::vector<int> mapIds;
};

class TypeIdListTest : public GameManagerTest, public ::testing::WithParamInterface<TypeIdRow> {};

// Global2 reads as Town; where the sector has no list of the type id, the global map's list answers.
TEST_P(TypeIdListTest, ListsTheTypeIdOfTheSectorElseOfTheGlobalMap) {
    const auto& row = GetParam();
    EXPECT_EQ(Ids(manager->FindAllMapObjectsOnMapByType(row.sector, row.typeId)), row.mapIds);
}

// The global map replaces a missing list and is never added to one that exists: type 200 gives
// only 53 on the farm, though global object 2 has that type as well. The town has none of type 200
// and takes 2 from the global map, without looking at the farm. Type 999 is on neither map, so
// nothing is left to answer.
INSTANTIATE_TEST_SUITE_P(
    Sectors, TypeIdListTest,
    ::testing::Values(TypeIdRow{"Town", BusinessSectorsTypes::Town, 100, {11, 12, 13}},
                      TypeIdRow{"Global2ReadsAsTown", BusinessSectorsTypes::Global2, 100, {11, 12, 13}},
                      TypeIdRow{"TownWithoutItTakesTheGlobalList", BusinessSectorsTypes::Town, 200, {2}},
                      TypeIdRow{"Farm", BusinessSectorsTypes::Farm, 200, {53}},
                      TypeIdRow{"Global", BusinessSectorsTypes::Global, 300, {1}},
                      TypeIdRow{
                          "UnloadedSectorTakesTheGlobalList", BusinessSectorsTypes::HeavyIndustry, 300, {1}},
                      TypeIdRow{"OtherSectorTakesTheGlobalList", BusinessSectorsTypes::TownDecal, 200, {2}},
                      TypeIdRow{"NowhereIsNone", BusinessSectorsTypes::Town, 999, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Level 0 is a level of its own in the single-sector list, and every level in the multi-sector one.
TEST_F(GameManagerTest, LevelZeroSelectsLevelZeroForOneSectorAndEveryLevelForSeveral) {
    // Of type 100, object 11 has level 1, 12 has level 2 and 13 has level 0, so asking for level 0
    // must give 13 alone.
    const auto levelZero = manager->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, 100, 0);
    ASSERT_TRUE(levelZero.has_value());
    EXPECT_EQ(Ids(&*levelZero), (std::vector<int>{13}));
    const auto levelTwo = manager->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, 100, 2);
    ASSERT_TRUE(levelTwo.has_value());
    EXPECT_EQ(Ids(&*levelTwo), (std::vector<int>{12}));
    // With no list of the type on the sector or the global map, the result has no value at all.
    EXPECT_FALSE(manager->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, 999, 1).has_value());

    // For several sectors, 0 switches the level filter off, so all three levels come back.
    const auto all = manager->FindAllMapObjectsOnMapByTypes({BusinessSectorsTypes::Town}, 100, 0);
    EXPECT_EQ(Ids(&*all), (std::vector<int>{11, 12, 13}));
    // The town has none of type 200: the farm's still come, then the global map's.
    const auto spread = manager->FindAllMapObjectsOnMapByTypes(
        {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm, BusinessSectorsTypes::Global}, 200, 2);
    // Only 53 has level 2. Global object 2 has the right type but level 1, so the filter drops it.
    EXPECT_EQ(Ids(&*spread), (std::vector<int>{53}));
    // Without sectors there is nothing to search, and the global map does not step in.
    EXPECT_FALSE(manager->FindAllMapObjectsOnMapByTypes({}, 200, 0).has_value());
}

// The level and ignoreBlocked together choose which of three lookups a row runs; ignoreBlocked
// counts only when a level is given.
struct InstanceRow {
    const char* name;
    int typeId;
    int instance;
    std::optional<int> level;  // none: the lookup without a level
    bool ignoreBlocked;
    int viewOf;  // 0: none
};

class InstanceLookupTest : public GameManagerTest, public ::testing::WithParamInterface<InstanceRow> {};

TEST_P(InstanceLookupTest, PicksTheViewOfTheFirstMatchElseTheFallback) {
    // The lookups answer views, so each object needs one before they run.
    ShowSectors();
    const auto& row = GetParam();
    const auto sector = BusinessSectorsTypes::Town;
    MapObjectView* view = nullptr;
    if (!row.level) {
        view = manager->FindMapObjectViewOnMapByInstance(sector, kHouse, row.typeId, row.instance);
    } else if (row.ignoreBlocked) {
        view = manager->FindMapObjectViewOnMapByInstanceIgnoreBlocked(sector, kHouse, row.typeId,
                                                                      row.instance, *row.level);
    } else {
        view =
            manager->FindMapObjectViewOnMapByInstance(sector, kHouse, row.typeId, row.instance, *row.level);
    }
    EXPECT_EQ(ViewId(view), row.viewOf);
}

// An exact match wins, otherwise the first object of the type is taken. Type 100 at instance 2 and
// level 7 matches nothing and gives 11, whose level is 1. Instance 0 stands for any instance, so
// level 2 alone picks 12. For type 101 at instance 1 and level 2 the exact match is 14; when
// blocked objects are ignored, it is skipped and the fallback is 15, although that is instance 2.
INSTANTIATE_TEST_SUITE_P(
    Instances, InstanceLookupTest,
    ::testing::Values(InstanceRow{"ByInstance", 100, 2, std::nullopt, false, 12},
                      InstanceRow{"NoSuchInstanceFallsBack", 100, 9, std::nullopt, false, 11},
                      InstanceRow{"UnknownTypeIsNone", 999, 1, std::nullopt, false, 0},
                      InstanceRow{"InstanceAndLevel", 100, 3, 0, false, 13},
                      InstanceRow{"IndexZeroIgnoresTheInstance", 100, 0, 2, false, 12},
                      InstanceRow{"NoExactMatchFallsBackWhateverTheLevel", 100, 2, 7, false, 11},
                      InstanceRow{"BlockedIsTakenWithoutTheFilter", 101, 1, 2, false, 14},
                      InstanceRow{"BlockedIsNeverTaken", 101, 1, 2, true, 15},
                      InstanceRow{"NotEvenAsTheFallback", 101, 1, 9, true, 15}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameManagerTest, BlockedOnlyObjectsGiveNoViewWhenBlockedAreIgnored) {
    ShowSectors();
    byMapId[15]->MapID(Id_IMapObject(15));
    // Leaves the blocked object 14 as the town's only one. Its view is still registered, so a null
    // answer can come only from the filter, which must cover the fallback as well.
    town->SetMapObjects({byMapId[14]});
    EXPECT_EQ(
        manager->FindMapObjectViewOnMapByInstanceIgnoreBlocked(BusinessSectorsTypes::Town, kHouse, 101, 1, 2),
        nullptr);
}

TEST_F(GameManagerTest, ViewsOfObjectsComeFromTheirSectorsView) {
    ShowSectors();
    EXPECT_EQ(ViewId(manager->GetMapObjectView(byMapId[52])), 52);
    EXPECT_EQ(manager->GetMapObjectView(nullptr), nullptr);
    // Object 70 belongs to a sector for which no view was registered.
    EXPECT_EQ(manager->GetMapObjectView(Make<Piece>(70, BusinessSectorsTypes::Global2, kHouse, 1)), nullptr);
    // A global object: none without a global map view, its view once one is registered.
    EXPECT_EQ(manager->GetMapObjectView(byMapId[1]), nullptr);
    auto& globalView = engine.CreateGameObject("global").AddComponent<fd::GlobalCityMapView>();
    auto& shown = engine.CreateGameObject("global object").AddComponent<MapObjectView>();
    // The model is what ties this view to object 1; the view is put into the global list by hand
    // and gets no map id of its own here.
    shown.MapObjectModel(byMapId[1]);
    globalView.Objects().emplace_back(&shown);
    manager->RegisterGlobalCityMapView(&globalView);
    EXPECT_EQ(manager->GetMapObjectView(byMapId[1]), &shown);
    // Objects 51 and 52 both fit, and the first on the farm's list decides.
    EXPECT_EQ(ViewId(manager->FindMapObjectViewOnMapByType(BusinessSectorsTypes::Farm, kFactory, 300)), 51);
}

TEST_F(GameManagerTest, ASectorKeepsItsFirstViewAndClearAllKeepsTheViews) {
    auto& first = engine.CreateGameObject("first").AddComponent<CityMapView>();
    auto& second = engine.CreateGameObject("second").AddComponent<CityMapView>();
    manager->RegisterMapView(BusinessSectorsTypes::Town, first);
    // The second registration is dropped without replacing the first, so the count below stays at
    // 1.
    manager->RegisterMapView(BusinessSectorsTypes::Town, second);
    EXPECT_EQ(manager->GetMapView(BusinessSectorsTypes::Town), &first);
    EXPECT_EQ(manager->CityMapViews().size(), 1u);

    manager->ClearAll();
    // Clearing empties the maps but leaves the registered views and the current city in place. The
    // id 1 is the town sector's number.
    EXPECT_EQ(manager->GetMapView(Id<IBusinessSector>(1)), &first);
    // Order matters here: the map's view is cleared before its objects are.
    EXPECT_EQ(town->calls, (std::vector<std::string>{"clear view", "clear map"}));
    EXPECT_EQ(global->clears, 1);
    // Factories were on both the farm and the global map, so null shows that both sources are
    // gone.
    EXPECT_EQ(manager->FindMapObjectByType<IMapObject>(kFactory), nullptr) << "no loaded maps are left";
    EXPECT_EQ(manager->CurrentUserCity(), city.get());
}

TEST_F(GameManagerTest, CityWideListsPutTheGlobalMapFirstAndCountsLeaveItOut) {
    const auto first = manager->FindAllMapObjectsOnMapByType(kFactory);
    std::vector<int> ids;
    for (const auto& object : first) {
        ids.push_back(object->MapID().Value());
    }
    // Object 1 is on the global map, 51 and 52 on the farm; the town has no factory to add.
    EXPECT_EQ(ids, (std::vector<int>{1, 51, 52}));
    // Asking again catches a merge that appends to the global map's own list: the second answer
    // would then grow, and that list would hold more than object 1.
    EXPECT_EQ(manager->FindAllMapObjectsOnMapByType(kFactory), first);
    EXPECT_EQ(Ids(global->FindAllMapObjects(kFactory)), (std::vector<int>{1}))
        << "the global list is unchanged";

    // Type 300 is on objects 1, 51 and 52, and type 200 on 2 and 53. Leaving out the global 1 and
    // 2 gives counts of 2 and 1.
    EXPECT_EQ(manager->GetMapObjectsCountInCity(300), 2);
    EXPECT_EQ(manager->GetMapObjectsCountInCity(200), 1);
    EXPECT_EQ(manager->GetMapObjectsById(100).size(), 3u);
}

TEST_F(GameManagerTest, TypedLookupsPassOverObjectsOfAnotherType) {
    // The farm's first factory is an OtherPiece: a Piece lookup passes over it to the global one.
    EXPECT_EQ(manager->FindMapObjectByType<OtherPiece>(kFactory), byMapId[51]);
    // Global object 2 is a house and a Piece too, so 11 shows that the sector maps are searched
    // before the global one, the reverse of the order in the city-wide lists.
    EXPECT_EQ(manager->FindMapObjectByType<Piece>(kHouse), byMapId[11]);
    EXPECT_EQ(manager->FindMapObjectByTypeId<OtherPiece>(300), byMapId[51]);
    // The town has none of type 200, so the search goes on to the farm and stops at 53 before it
    // reaches global object 2.
    EXPECT_EQ(manager->FindMapObjectByTypeId<IMapObject>(200), byMapId[53]);
    EXPECT_EQ(manager->FindMapObjectByTypeId<IMapObject>(999), nullptr);
}

// An object found under the map id that is not a T is answered null with a logged error.
TEST_F(GameManagerTest, GetMapObjectByMapIdAnswersNullForAnotherType) {
    EXPECT_EQ(manager->GetMapObjectByMapId<Piece>(Id_IMapObject(12)), byMapId[12]);
    EXPECT_EQ(manager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(2)), byMapId[2])
        << "the global map last";
    // An id that no map knows gives null as well.
    EXPECT_EQ(manager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(999)), nullptr);

    // The channels are opened before the capture starts, so that the error gets through and is the
    // only entry. TearDown closes them again.
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    // Object 52 exists but is a plain Piece, so the lookup succeeds and the type check fails.
    EXPECT_EQ(manager->GetMapObjectByMapId<OtherPiece>(Id_IMapObject(52)), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_NE(log.Entries()[0].message.find("Map object 52 is not a"), std::string::npos);
}

TEST_F(GameManagerTest, ChangingAMapIdReKeysTheSectorMapsOnly) {
    manager->ChangeMapObjectMapId(52, 520);
    // The same object answers under its new id. The fixture's byMapId still holds it under 52.
    EXPECT_EQ(manager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(520)), byMapId[52]);
    // Object 1 is on the global map, which the change does not reach, so it keeps its id.
    manager->ChangeMapObjectMapId(1, 10);
    EXPECT_EQ(byMapId[1]->MapID().Value(), 1);
}

TEST_F(GameManagerTest, TheSelectionFollowsTheSelectSignal) {
    ShowSectors();
    auto& signal = Instance<SignalOnMapObjectChangedSelect>();
    // The flag tells selection from deselection. The selected map object is read along with the
    // view and must be the one that view was registered for.
    signal.Dispatch(views[12], true);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), views[12]);
    EXPECT_EQ(manager->CurrentSelectedMapObject(), byMapId[12]);
    // Object 11 was never selected. A late deselection from another view must not wipe the current
    // choice, so only the selected view can clear it.
    signal.Dispatch(views[11], false);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), views[12])
        << "another view's deselection changes nothing";
    signal.Dispatch(views[12], false);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), nullptr);
    EXPECT_EQ(manager->CurrentSelectedMapObject(), nullptr);
}

TEST_F(GameManagerTest, TheFlagsFollowTheirSignals) {
    // The pause flag takes the value each signal carries, so it goes both ways, while the loaded
    // flag is set by a signal without a value.
    Instance<SignalOnApplicationPause>().Dispatch(true);
    EXPECT_TRUE(manager->IsApplicationPaused());
    Instance<SignalOnApplicationPause>().Dispatch(false);
    EXPECT_FALSE(manager->IsApplicationPaused());
    Instance<FinishApplicationInitSignal>().Dispatch();
    EXPECT_TRUE(manager->IsApplicationLoaded());
}

TEST_F(GameManagerTest, FinishingTheSequenceAnnouncesTheCityAndItsSectors) {
    // The listeners write to these locals, which are declared before the connections and so
    // outlive them.
    std::vector<std::vector<BusinessSectorsTypes>> sectorUpdates;
    int cityLoads = 0;
    signals::ConnectionGroup connections;
    // Listening starts after set-up has finished its own sequence, so that earlier announcement is
    // not counted.
    connections += Instance<SignalOnUserBusinessSectorsUpdate>().AddListener(
        [&](std::vector<BusinessSectorsTypes> sectors) { sectorUpdates.push_back(std::move(sectors)); });
    connections += Instance<SignalOnCityMapLoaded>().AddListener(
        [&](Id<IPlayerProfile> profile, std::shared_ptr<IUserCity> loaded, std::shared_ptr<ICityMap> map) {
            ++cityLoads;
            EXPECT_EQ(profile.Value(), 77);
            EXPECT_EQ(loaded, city);
            // The city is announced as a whole, so no single map comes with the signal.
            EXPECT_EQ(map, nullptr);
        });
    // The profile must be set before the sequence finishes, because the signal carries it.
    manager->CurrentProfileId(Id<IPlayerProfile>(77));
    auto heavy = std::make_shared<ListMap>(BusinessSectorsTypes::HeavyIndustry);
    manager->FinishSequence({{BusinessSectorsTypes::HeavyIndustry, heavy}},
                            {BusinessSectorsTypes::HeavyIndustry});
    EXPECT_EQ(cityLoads, 1);
    // Only the sectors passed to this call are announced; the town and farm from set-up are not
    // repeated.
    EXPECT_EQ(sectorUpdates,
              (std::vector<std::vector<BusinessSectorsTypes>>{{BusinessSectorsTypes::HeavyIndustry}}));
}

// The centre of the screen decides the map under the camera; with no ground there it is none,
// not the map at the world's origin.
TEST_F(GameManagerTest, TheMapUnderTheCameraIsTheOneOfTheGroundAtTheScreensCentre) {
    ShowSectors();
    constexpr int kGround = 9;
    // The ground is recognised by its layer's name, so the name is given before the first query.
    // TearDown resets it.
    input::LayerMask::SetLayerName(kGround, "Ground");
    engine::GameObject& cameraObject = engine.CreateGameObject("MainCamera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetPosition({3.0f, 5.0f, -50.0f});
    cameraObject.AddComponent<input::Camera>();
    // The camera exists but no collider does yet, so the ray meets nothing.
    EXPECT_EQ(manager->GetCurrentMapByCameraPosition(), nullptr) << "no ground under the camera";

    engine::GameObject& ground = engine.CreateGameObject("Ground");
    ground.SetLayer(kGround);
    // A wide, thin wall across the camera's line of sight, large enough for a ray from x 3 and y 5
    // to meet.
    ground.AddComponent<input::BoxCollider>().size = {1000.0f, 1000.0f, 1.0f};
    // The camera looks along Z: its ground point (3, 5, z) falls in the town's first registered grid.
    EXPECT_EQ(manager->GetMapAt({3.0f, 0.0f, 5.0f}), town.get());
    // Position lookups go by x and z on a 10 by 10 grid: x of -1 lies before its start and z of 11
    // past its end, while 3 and 5 fall inside.
    EXPECT_EQ(manager->GetMapAt({-1.0f, 0.0f, 5.0f}), nullptr);
    EXPECT_EQ(manager->GetMapAt({3.0f, 0.0f, 11.0f}), nullptr);
    // In viewport terms 0.5 and 0.5 is the middle of the screen, the same point the camera query
    // uses.
    const input::RaycastHit hit = manager->RaycastGround({0.5f, 0.5f, 0.0f});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(manager->GetCurrentMapByCameraPosition(), manager->GetMapAt(hit.point));
}

// Each sector is asked for only once the one before is restored; the signal comes after the last.
TEST_F(GameManagerTest, RestoringReloadsTheSectorsOneAfterTheOther) {
    int finished = 0;
    signals::ConnectionGroup connections;
    connections += Instance<SignalOnFinishRestoreCity>().AddListener([&] { ++finished; });
    manager->RestoreCityMapFromServer();
    // Both views are cleared up front, although only the town's map has been requested so far.
    EXPECT_EQ(town->calls, (std::vector<std::string>{"clear view"}));
    EXPECT_EQ(farm->calls, (std::vector<std::string>{"clear view"}));
    ASSERT_EQ(endpoints.requests.size(), 1u);
    EXPECT_EQ(endpoints.requests[0].BusinessSectorId, BusinessSectorsTypes::Town);

    auto loadedTown = std::make_shared<ListMap>(
        BusinessSectorsTypes::Town, Objects{Make<Piece>(90, BusinessSectorsTypes::Town, kHouse, 100)});
    // The answer's objects move into the town map the city already holds, so the manager keeps the
    // same map with object 90 in place of the old ones.
    endpoints.requests[0].SuccessCallback({}, loadedTown, {}, BusinessSectorsTypes::Town);
    EXPECT_EQ(Ids(&town->GetMapObjects()), (std::vector<int>{90}));
    EXPECT_EQ(endpoints.requests.size(), 1u) << "the farm waits for the town's restore";
    // Calling the held callback ends the town's restore, and only that sends the request for the
    // farm.
    town->pendingRestore();
    ASSERT_EQ(endpoints.requests.size(), 2u);
    EXPECT_EQ(endpoints.requests[1].BusinessSectorId, BusinessSectorsTypes::Farm);
    endpoints.requests[1].SuccessCallback({}, std::make_shared<ListMap>(BusinessSectorsTypes::Farm), {},
                                          BusinessSectorsTypes::Farm);
    // The farm's answer alone is not enough; its restore must end too before the signal is sent.
    EXPECT_EQ(finished, 0);
    farm->pendingRestore();
    EXPECT_EQ(finished, 1);
}

TEST_F(GameManagerTest, RestoringWithNoLoadedMapFinishesAtOnce) {
    // Drops the loaded maps, leaving the restore no sector to request.
    manager->ClearAll();
    int finished = 0;
    signals::ConnectionGroup connections;
    // The listener has to be connected before the call, because with nothing to wait for the
    // signal is sent during it.
    connections += Instance<SignalOnFinishRestoreCity>().AddListener([&] { ++finished; });
    manager->RestoreCityMapFromServer();
    EXPECT_TRUE(endpoints.requests.empty());
    EXPECT_EQ(finished, 1);
}

}  // namespace game_manager_tests
}  // namespace fd::test
