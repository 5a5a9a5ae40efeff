/*
 * Exercises MCityMap's moves, deletions, cell queries and mounting, checking both the state of the
 * grid and the requests that leave the map. A typical test attaches the extra services it needs,
 * calls InitWith, acts on the map, and then plays the server by running a recorded callback. The
 * map changes its grid at once and hears the answer later, so many checks sit deliberately between
 * the call and the callback. The cell tests use small grids whose occupied cells can be counted by
 * hand. Where a case needs an untouched map, the test builds its own MCityMap with just a grid.
 */
#include "city/map/CityMapFixture.h"

#include <gtest/gtest.h>

namespace fd::city_map_placement_tests {

using namespace city_map_fixture;

TEST_F(CityMapTest, MoveSendsItsFieldsAndTheAnswerConfirmsIt) {
    const auto building = Building(-8, {1, 1}, {2, 1}, 7, 3);
    building->kind = MapObjectintTypes::Factory;
    // Differs from the fixture's Town, so the sector check below cannot pass on the default.
    map->BusinessSector(BusinessSectorsTypes::HeavyIndustry);
    InitWith({6, 6}, {building});
    map->MoveMapObject({1, 1}, {3, 4}, building, false);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    // A reference into the vector: another recorded move could reallocate it and leave this
    // dangling, so no further move may be made while it is in use.
    const auto& move = endpoints.moves[0];
    EXPECT_EQ(move.mapId, 8) << "the absolute value of a temporary id";
    EXPECT_EQ(move.from, (Vector2Int{1, 1}));
    EXPECT_EQ(move.to, (Vector2Int{3, 4}));
    EXPECT_EQ(move.type, MapObjectintTypes::Factory);
    EXPECT_EQ(move.level, 3);
    EXPECT_EQ(move.sector, static_cast<int>(BusinessSectorsTypes::HeavyIndustry));
    // Checked before the answer comes, so the grid moves ahead of the server. The 2 x 1 building
    // now covers (3, 4) and (4, 4); asking for the second cell shows that the whole footprint
    // moved and not just its corner.
    EXPECT_EQ(map->GetMapObject(Vector2F(4, 4)), building);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    ASSERT_TRUE(move.onSuccess);
    move.onSuccess(MoveMapObjectResponce{0, building});
}

// The grid has already moved when the refusal arrives, so notSuccess must undo it: position, old
// cells and new cells. The neighbour at (5, 1) lies outside both footprints and shows that the way
// back disturbs nothing else.
TEST_F(CityMapTest, RefusedMoveGoesBackToItsSourceCells) {
    const auto building = Building(9, {1, 1}, {2, 2});
    const auto neighbour = Building(10, {5, 1}, {1, 1});
    InitWith({8, 8}, {building, neighbour});
    map->MoveMapObject({1, 1}, {4, 3}, building, false);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    ASSERT_TRUE(endpoints.moves[0].notSuccess);
    endpoints.moves[0].notSuccess();

    EXPECT_EQ(building->MapPosition(), Vector2F(1, 1));
    EXPECT_TRUE(building->IsVerificated());
    // Opposite corners of the 2 x 2 footprint stand for all of it: (1, 1) and (2, 2) at the
    // source, (4, 3) and (5, 4) at the refused target.
    for (const Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 2}}) {
        EXPECT_EQ(map->GetMapObject(Vector2F(cell)), building) << cell.x << "," << cell.y;
        EXPECT_FALSE(map->IsEmptyCell(cell));
    }
    for (const Vector2Int cell : {Vector2Int{4, 3}, Vector2Int{5, 4}}) {
        EXPECT_EQ(map->GetMapObject(Vector2F(cell)), nullptr) << cell.x << "," << cell.y;
        EXPECT_TRUE(map->IsEmptyCell(cell));
    }
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 1)), neighbour);
    EXPECT_EQ(endpoints.moves.size(), 1u) << "the move back is not sent";
}

TEST_F(CityMapTest, EditModeMovesOnTheGridAndSendsThroughTheLayout) {
    FakeEditMode editMode;
    map->fEditModeService = &editMode;
    const auto building = Building(11, {1, 1});
    InitWith({6, 6}, {building});
    // Runs inside MoveMapObject, so it has to be set before the move. It proves the order: the
    // building already carries its new position when the edit mode service is called. Should the
    // hook never run, its checks would be silently skipped, which is why the size of moved is
    // asserted afterwards.
    editMode.onMove = [&building](const IMapObject& moved) {
        EXPECT_EQ(&moved, building.get());
        EXPECT_EQ(moved.MapPosition(), Vector2F(2, 2)) << "the layout hears the new cell";
    };
    map->MoveMapObject({1, 1}, {2, 2}, building, false);
    EXPECT_TRUE(endpoints.moves.empty());
    ASSERT_EQ(editMode.moved.size(), 1u);
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 2)), building);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    // The stored completion is run by hand, as the service would do once the layout has taken the
    // move.
    editMode.completions[0]();
}

TEST_F(CityMapTest, GeneralTutorialMoveDefersTheOrdinaryMoveToTheNextFinishedStep) {
    class ActiveTutorial final : public IGeneralTutorial {
    public:
        std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
        const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
        bool NeedDisableHighlightSector() const override { return disableSector; }
        void NeedDisableHighlightSector(bool value) override { disableSector = value; }
        bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
        void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
        bool disableSector = false;
        bool disableProduct = false;
        std::shared_ptr<ActionStep> step;
    } tutorial;
    // Without this the tutorial would report a null current step.
    tutorial.step = std::make_shared<ActionStep>();
    CurrentTutorialStepFinishSignal stepFinished;
    map->fGeneralTutorial = &tutorial;
    map->fCurrentTutorialStepFinishSignal = &stepFinished;
    const auto building = Building(-12, {1, 1});
    InitWith({6, 6}, {building});
    map->MoveMapObject({1, 1}, {3, 2}, building, false);
    ASSERT_EQ(endpoints.tutorialMoves.size(), 1u);
    // The tutorial endpoint receives the id as text, and like the ordinary move without the minus
    // sign: -12 becomes "12".
    EXPECT_EQ(endpoints.tutorialMoves[0].mapId(), "12");
    EXPECT_EQ(endpoints.tutorialMoves[0].position, Vector2F(3, 2));
    EXPECT_TRUE(endpoints.moves.empty());

    // Finishing a step releases the ordinary move, still with the original source and target
    // cells. The second dispatch below shows that the map listens for one step only; a listener
    // that stayed would send the same move again.
    stepFinished.Dispatch(1);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    EXPECT_EQ(endpoints.moves[0].from, (Vector2Int{1, 1}));
    EXPECT_EQ(endpoints.moves[0].to, (Vector2Int{3, 2}));
    EXPECT_FALSE(endpoints.moves[0].onSuccess) << "without a success completion";
    stepFinished.Dispatch(2);
    EXPECT_EQ(endpoints.moves.size(), 1u) << "once";
}

TEST_F(CityMapTest, RoadDeletionInEditModeIsRefusedAndReleasesTheRemover) {
    FakeEditMode editMode;
    map->fEditModeService = &editMode;
    // Must exist before the call, since it can hold only what is logged while it is alive.
    engine::ScopedLogCapture log;
    int completed = 0;
    map->DeleteRoad({Vector2F(1, 1)}, 1, [&completed] { ++completed; });
    // The completion runs during the call although nothing was sent, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(cityEndpoints.roadDeletions.empty());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().type, engine::LogType::Error);
    // rfind with position 0 can match only at the start, so this is a prefix test and whatever
    // follows the sentence is free to vary. The text says that the logic of deleting roads was
    // changed.
    EXPECT_EQ(log.Entries().back().message.rfind("Была изменена логика удаления дорог.", 0), 0u);
}

TEST_F(CityMapTest, RoadDeletionUpdatesRoadConnectionsThenCompletes) {
    SignalOnDeleteRoads deleted;
    map->fSignalOnDeleteRoads = &deleted;
    int deletedSignals = 0;
    deleted.AddListener([&deletedSignals] { ++deletedSignals; }).Forget();
    const auto reaching = Building(20, {0, 0});
    const auto cut = Building(21, {1, 0});
    // Set to connected beforehand, so that the false at the end can only come from the answer.
    cut->IsConnectedToGeneralRoad(true);
    InitWith({4, 4}, {reaching, cut});
    int completed = 0;
    // No object stands on (2, 2); the request goes out all the same, so the map does not look for
    // a road there first.
    map->DeleteRoad({Vector2F(2, 2)}, 3, [&completed] { ++completed; });
    ASSERT_EQ(cityEndpoints.roadDeletions.size(), 1u);
    EXPECT_EQ(cityEndpoints.roadDeletions[0].sectorId, 3);
    EXPECT_EQ(completed, 0) << "only on the answer";
    DeleteRoadResponse answer;
    // Id 99 belongs to no object on this map. The server may name such buildings, and the map has
    // to pass over them and still finish the rest of the answer.
    answer.ExitToMainRoadBuildings = {Id_IMapObject(20), Id_IMapObject(99)};
    answer.NotExitToMainRoadBuildings = {Id_IMapObject(21)};
    cityEndpoints.roadDeletions[0].onSuccess(answer);
    EXPECT_TRUE(reaching->IsConnectedToGeneralRoad());
    EXPECT_FALSE(cut->IsConnectedToGeneralRoad());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deletedSignals, 1);
}

TEST_F(CityMapTest, DecorationRemovalHandsTheServersFreeCountsToTheShop) {
    SignalUpdateAdornmentsFreeBuildingsCount counts;
    map->fSignalUpdateAdornmentsFreeBuildingsCount = &counts;
    std::vector<std::pair<std::map<int, int>, UpdateFreeAdornmentsCountOptions>> seen;
    counts
        .AddListener([&seen](std::map<int, int> c, UpdateFreeAdornmentsCountOptions o) {
            seen.push_back({c, o});
        })
        .Forget();
    int callbacks = 0;
    // Both removals are sent before either is answered, so the map must not wait for the first,
    // and each request has to keep its own callback.
    map->DeleteAdornment(1, 38, {Vector2F(1, 1)}, [&callbacks] { ++callbacks; });
    map->DeleteAdornment(1, 38, {Vector2F(2, 1)}, [&callbacks] { ++callbacks; });
    ASSERT_EQ(cityEndpoints.adornmentRemovals.size(), 2u);
    cityEndpoints.adornmentRemovals[0]({{38, 4}});
    // An empty answer still completes its request, giving two callbacks, but raises no signal. The
    // shop therefore hears of one update, {38: 4}, and not of an empty one.
    cityEndpoints.adornmentRemovals[1]({});
    EXPECT_EQ(callbacks, 2);
    ASSERT_EQ(seen.size(), 1u) << "an answer without counts changes nothing";
    EXPECT_EQ(seen[0].first, (std::map<int, int>{{38, 4}}));
    EXPECT_EQ(seen[0].second, UpdateFreeAdornmentsCountOptions::Set);
}

TEST_F(CityMapTest, CountsIncludeLockedRectanglesOnceAndOnlyInsideTheGrid) {
    // 10 x 10: a 2 x 2 building at (0, 0), a locked 3 x 3 at (1, 1) overlapping it on one cell,
    // a locked rectangle reaching past the edge (8..11 x 8..9, four cells inside), a tile.
    const auto building = Building(1, {0, 0}, {2, 2});
    const auto tile = std::make_shared<MTile>();
    tile->MapID(Id_IMapObject(2));
    tile->MapPosition({5, 5});
    tile->Dimensions({1, 1});
    auto locked = std::make_shared<CitySubLockedMap>();
    // The null entry checks that the map skips gaps in the list instead of reading through them.
    locked->LockedSectors = {Locked(1, 1, 3, 3), Locked(8, 8, 4, 2), nullptr};
    map->SubLockedMap(locked);
    InitWith({10, 10}, {building, tile});

    EXPECT_EQ(map->GetTotalCellsCount(), 100);
    // Building 4, first lock 9, less the shared cell (1, 1), plus the 4 cells of the second lock
    // inside the grid: 16. The tile adds nothing. Counting rectangles by area instead would give 4
    // + 9 + 8 = 21.
    EXPECT_EQ(map->GetOccupiedCellsCount(), 4 + 9 - 1 + 4);
    EXPECT_TRUE(map->HasEmptyCell());
    const auto empty = map->GetEmptyCells();
    EXPECT_EQ(empty.size(), 100u - 16u);
    // Cells (0, 0) and (0, 1) belong to the building, so walking Y within each X finds (0, 2)
    // first. Walking X within each Y would start with (2, 0).
    EXPECT_EQ(empty.front(), (Vector2Int{0, 2})) << "X outside, Y inside";

    struct Case {
        Vector2Int cell;
        bool empty;
    };
    // (3, 3) is taken by the lock alone, (5, 5) holds the tile and still counts as empty, and (9,
    // 9) lies in the clipped rectangle while (9, 7) is just outside it. The last four are off the
    // grid, and such cells count as not empty, so nothing can be placed there.
    for (const Case& c : {Case{{0, 0}, false}, Case{{3, 3}, false}, Case{{4, 4}, true}, Case{{5, 5}, true},
                          Case{{9, 9}, false}, Case{{9, 7}, true}, Case{{-1, 0}, false}, Case{{10, 0}, false},
                          Case{{0, 10}, false}, Case{{-10, -10}, false}}) {
        EXPECT_EQ(map->IsEmptyCell(c.cell), c.empty) << c.cell.x << "," << c.cell.y;
    }

    // A locked sector added to the list is seen at the next query.
    locked->LockedSectors.push_back(Locked(4, 4, 1, 1));
    EXPECT_FALSE(map->IsEmptyCell({4, 4}));
    // Cell (4, 4) was free before, so 16 becomes 17 without another InitMap: the count must not be
    // kept from the earlier query.
    EXPECT_EQ(map->GetOccupiedCellsCount(), 17);
}

TEST_F(CityMapTest, FreeCellsFollowPlacementsAndMoves) {
    const auto building = Building(1, {0, 0}, {2, 1});
    InitWith({3, 3}, {building});
    EXPECT_EQ(map->GetOccupiedCellsCount(), 2);
    // The 2 x 1 building moves to (1, 2) and (2, 2). The count stays at 2, so the old cells were
    // given back and not merely added to.
    map->MoveMapObject({0, 0}, {1, 2}, building, true);
    EXPECT_TRUE(map->IsEmptyCell({0, 0}));
    EXPECT_FALSE(map->IsEmptyCell({2, 2}));
    EXPECT_EQ(map->GetOccupiedCellsCount(), 2);
    // The filler covers X 0..2, Y 0..1, six cells. With the two of the moved building that makes 8
    // of 9, leaving (0, 2).
    const auto filler = Building(2, {0, 0}, {3, 2});
    map->AddObject(filler, {0, 0});
    EXPECT_EQ(map->CheckAndReplacePosition({0, 0}), (Vector2Int{0, 2})) << "the one free cell";
    const auto last = Building(3, {0, 2});
    map->AddObject(last, {0, 2});
    EXPECT_FALSE(map->HasEmptyCell());
    // With no free cell left the answer is (-1, -1), which callers have to check for before they
    // use it as a position.
    EXPECT_EQ(map->CheckAndReplacePosition({0, 0}), (Vector2Int{-1, -1}));
    map->RemoveMapObject(filler);
    map->RemoveMapObject(last);
    // What counts is whether an object starts on the asked cell, not whether the cell is taken.
    // The building starts at (1, 2), so that request is redirected; (2, 2) is covered by the same
    // building but is returned unchanged, as is the free cell (0, 1).
    EXPECT_EQ(map->CheckAndReplacePosition({1, 2}), (Vector2Int{0, 0})) << "the first free cell";
    EXPECT_EQ(map->CheckAndReplacePosition({2, 2}), (Vector2Int{2, 2})) << "not where an object starts";
    EXPECT_EQ(map->CheckAndReplacePosition({0, 1}), (Vector2Int{0, 1}));
}

TEST_F(CityMapTest, PlatformsTakeTheirPointsAndBuildingsOnThemTakeNothing) {
    auto platform = std::make_shared<FakePlatform>();
    platform->MapID(Id_IMapObject(30));
    platform->MapPosition({2, 2});
    platform->Dimensions({3, 3});
    // From (2, 2) these offsets give (3, 3) and (4, 2). Together with the platform's own cell that
    // is three taken cells out of its 3 x 3 area, so (3, 2) and (4, 4) stay free.
    platform->points = {{1, 1}, {2, 0}};
    const auto onPlatform = Building(31, {6, 6}, {1, 1});
    // Entered before InitWith, so the building already counts as standing on a platform when the
    // map places it.
    platforms.onPlatform[31] = true;
    InitWith({10, 10}, {platform, onPlatform});
    struct Case {
        Vector2Int cell;
        bool empty;
    };
    for (const Case& c : {Case{{2, 2}, false}, Case{{3, 3}, false}, Case{{4, 2}, false}, Case{{3, 2}, true},
                          Case{{4, 4}, true}, Case{{6, 6}, true}}) {
        EXPECT_EQ(map->IsEmptyCell(c.cell), c.empty) << c.cell.x << "," << c.cell.y;
    }
    // The release is made on the service alone and the map is not told. Cell (6, 6) turns occupied
    // all the same, so the map has to ask the service again and must not keep what it learned in
    // InitMap.
    platforms.ReleaseFromPlatform(31);
    EXPECT_FALSE(map->IsEmptyCell({6, 6})) << "off its platform the building takes its cell again";
}

TEST_F(CityMapTest, TurnTestChecksTheCellsTheBuildingWouldReach) {
    struct Case {
        // Odd directions test the cells to the right, even ones those below: a 3 x 2 building at
        // (5, 5) needs (5, 7) and (6, 7) in directions 0 and 2, while for 1 and 3 the cells are
        // its own. Blockers at (7, 7) and (8, 5) lie just past the reach of a 2 x 3, and a square
        // reaches no new cell in any direction.
        Vector2F size;
        Vector2Int blocked;
        int direction;
        bool canTurn;
    };
    // A 2 x 3 building at (5, 5): direction 1 reaches X 7, Y 5..6; direction 0 X 5..6, Y 7 (its
    // own cells, which do not count).
    for (const Case& c :
         {Case{{2, 3}, {7, 5}, 1, false}, Case{{2, 3}, {7, 6}, 3, false}, Case{{2, 3}, {7, 5}, 0, true},
          Case{{2, 3}, {7, 7}, 1, true}, Case{{2, 3}, {8, 5}, 1, true}, Case{{3, 2}, {5, 7}, 0, false},
          Case{{3, 2}, {6, 7}, 2, false}, Case{{3, 2}, {5, 7}, 1, true}, Case{{2, 2}, {7, 5}, 1, true},
          Case{{2, 2}, {5, 7}, 0, true}}) {
        // Each case gets its own map, so the blocker of one case cannot remain for the next. A
        // grid is all that is attached; no service is needed for this query.
        const auto fresh = std::make_shared<MCityMap>();
        fresh->jCityGrid = std::make_shared<MCityGrid>();
        fresh->SetMapSize({12, 12});
        const auto building = Building(1, {5, 5}, c.size);
        const auto blocker = Building(2, Vector2F(c.blocked), {1, 1});
        fresh->SetMapObjects({building, blocker});
        // A null completion is allowed: InitMap must test it before calling.
        fresh->InitMap(nullptr);
        EXPECT_EQ(fresh->HasEmptyCellsForBuilding(*building, c.direction), c.canTurn)
            << c.size.X << "x" << c.size.Y << " blocked " << c.blocked.x << "," << c.blocked.y << " dir "
            << c.direction;
    }
    // At the edge of the grid there is no room to turn.
    InitWith({7, 7}, {Building(1, {5, 4}, {2, 3})});
    EXPECT_FALSE(map->HasEmptyCellsForBuilding(*map->GetMapObjects()[0], 1));
}

TEST_F(CityMapTest, CameraPointsIgnoreRoadsAndFallBackToTheMean) {
    const auto road = std::make_shared<MRoad>();
    road->MapPosition({4, 4});
    road->Dimensions({1, 1});
    InitWith({10, 10}, {road});
    // With no building to average, the result is the origin and not a division by zero.
    EXPECT_EQ(map->GetAverageBuildingsPosition(), Vector2F(0, 0)) << "only roads";
    EXPECT_EQ(map->GetFirstRoadPosition(), Vector2F(4, 4));

    const auto fresh = std::make_shared<MCityMap>();
    fresh->jCityGrid = std::make_shared<MCityGrid>();
    fresh->SetMapSize({10, 10});
    // The third building lies off the grid and must stay out of the mean: (2, 2) and (4, 6) give
    // (3, 4), whereas all three would give about (-1.3, -0.7).
    fresh->SetMapObjects({Building(1, {2, 2}), Building(2, {4, 6}), Building(3, {-10, -10})});
    fresh->InitMap(nullptr);
    EXPECT_EQ(fresh->GetAverageBuildingsPosition(), Vector2F(3, 4));
    EXPECT_EQ(fresh->GetFirstRoadPosition(), Vector2F(3, 4)) << "without roads, the mean";
}

// The building service's and the shop's calls of a mounted building or road.
class MountingServices final : public IBuildingService, public IBuildingShopService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    // Overriding one overload hides the others of that name in the base; the using declarations
    // above keep them callable on this class.
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    // The callback is dropped here and in ConstructRoad, so whatever a test sees after mounting
    // happened without the server's answer.
    void ConstructMapObject(const std::shared_ptr<IMapObject>& mapObject, std::function<void(int)>) override {
        constructed.push_back(mapObject);
    }
    void ConstructRoad(int sectorId, int type, const std::vector<std::shared_ptr<IMapObject>>& roads,
                       const std::vector<int>& oldMapIds, RoadCallback) override {
        roadCalls.push_back({sectorId, type, roads.size(), oldMapIds});
    }
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    void PayAndRemoveFromStorage(IMapObject& mapObject) override {
        paid.push_back(mapObject.MapID().Value());
    }

    struct RoadCall {
        int sectorId = 0;
        int type = 0;
        // The number of roads in the call, not the roads themselves.
        std::size_t roads = 0;
        std::vector<int> oldMapIds;
    };
    std::vector<std::shared_ptr<IMapObject>> constructed;
    std::vector<RoadCall> roadCalls;
    std::vector<int> paid;
};

TEST_F(CityMapTest, MountedBuildingIsPaidPlacedAndItsConstructionStarted) {
    MountingServices services;
    // One double serves as both services, so payment and construction are recorded side by side.
    map->fBuildingService = &services;
    map->fBuildingShopService = &services;
    BuildingConstructionStartedSignal started;
    map->fBuildingConstructionStartedSignal = &started;
    std::vector<std::shared_ptr<IMapObject>> startedObjects;
    started.AddListener([&startedObjects](std::shared_ptr<IMapObject> o) { startedObjects.push_back(o); })
        .Forget();
    InitWith({6, 6}, {});
    const auto building = Building(-7, {0, 0}, {2, 2});
    // The position passed in wins over the building's own (0, 0): its 2 x 2 footprint ends at (4,
    // 4), the cell looked up below.
    map->MountObject(building, {3, 3});
    // Here the temporary id keeps its minus sign, unlike in MoveMapObject, which sends the
    // absolute value.
    EXPECT_EQ(services.paid, (std::vector<int>{-7}));
    EXPECT_EQ(map->GetMapObject(Vector2F(4, 4)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-7)), building);
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
    EXPECT_EQ(building->inits, 1);
    ASSERT_EQ(services.constructed.size(), 1u);
    EXPECT_EQ(startedObjects.size(), 1u);

    // Restoring one puts it on the grid and in the lookups, not in the list.
    const auto restored = Building(8, {0, 0});
    bool restoredCalled = false;
    map->RestoreObject(restored, {0, 0}, [&restoredCalled] { restoredCalled = true; });
    EXPECT_TRUE(restoredCalled);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(8)), restored);
    // The list still holds just the mounted building, so code walking GetMapObjects does not meet
    // a restored object, though a lookup by id finds it.
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
}

TEST_F(CityMapTest, MountedRoadsArePlacedAndConfirmedTogether) {
    MountingServices services;
    map->fBuildingService = &services;
    SignalOnMountObjects mounted;
    map->fSignalOnMountObjects = &mounted;
    int mountedSignals = 0;
    mounted.AddListener([&mountedSignals](std::vector<std::shared_ptr<IMapObject>>) { ++mountedSignals; })
        .Forget();
    InitWith({6, 6}, {});
    // An empty batch ends early, with no request and no signal; there would be no first road to
    // take the sector and type from.
    map->MountRoads({}, {});
    EXPECT_TRUE(services.roadCalls.empty());
    EXPECT_EQ(mountedSignals, 0);

    ICityMap::MapObjects roads;
    for (int i = 0; i < 2; ++i) {
        auto road = std::make_shared<MRoad>();
        road->MapID(Id_IMapObject(-20 - i));
        road->ObjectTypeID(Id_IMapObjectType(4));
        road->SectorId(fd::Id<IBusinessSector>(2));
        // The fraction checks how a position becomes a cell: 5.6 is cut to 5, the last row.
        // Rounding would give 6, outside this 6 x 6 grid.
        road->MapPosition({static_cast<float>(i), 5.6f});
        road->Dimensions({1, 1});
        roads.push_back(road);
    }
    map->MountRoads(roads, {3, 4});
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 5)), roads[1]);
    // Two roads make one request, with a single sector and type for the whole batch, which is why
    // the loop gives both roads the same values. The old ids are passed on in their given order.
    ASSERT_EQ(services.roadCalls.size(), 1u);
    EXPECT_EQ(services.roadCalls[0].sectorId, 2);
    EXPECT_EQ(services.roadCalls[0].type, 4);
    EXPECT_EQ(services.roadCalls[0].roads, 2u);
    EXPECT_EQ(services.roadCalls[0].oldMapIds, (std::vector<int>{3, 4}));
    // One signal for the batch, not one per road, and raised although the request has had no
    // answer.
    EXPECT_EQ(mountedSignals, 1);
}

}  // namespace fd::city_map_placement_tests
