/*
 * Checks which areas accept a building type, which footprints fit the drag rectangle, which locked
 * sectors can be unlocked and when updates are announced. The fixture joins the service to stubs
 * and to a real grid blocker, worker pool and dispatcher. An update set off by a removal or an
 * asynchronous call passes through ticked frames, a worker job and a drain of the dispatcher
 * before its signals are heard, while the synchronous call writes the flags at once. The listeners
 * share one log, whose order and counts the tests compare.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "city/map/CitySectorService.h"
#include "city/map/CitySectors.h"
#include "city/map/GridBlockerService.h"
#include "city/map/MUserCity.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_sector_service_tests {

using Cell = engine::Vector2Int;

class FakeAreaData final : public ICityAreaData {
public:
    const std::vector<std::shared_ptr<ISectorArea>>& Areas() const override { return areas; }
    const std::vector<std::shared_ptr<LockedSector>>& Sectors() const override { return sectors; }
    const std::string& DataHash() const override { return hash; }
    void DataHash(std::string value) override { hash = std::move(value); }
    // Leaves the callback uncalled, so a test has to fill the public vectors itself before
    // PostInit reads them.
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}

    std::vector<std::shared_ptr<ISectorArea>> areas;
    std::vector<std::shared_ptr<LockedSector>> sectors;
    std::string hash;
};

// An area of the sector over the rectangle; no types makes it a disabled one.
std::shared_ptr<SectorArea> Area(BusinessSectorsTypes sector, int x, int y, int width, int height,
                                 const std::vector<int>& types) {
    auto area = std::make_shared<SectorArea>();
    area->BusinessSectorIdValue = Id<IBusinessSector>(static_cast<int>(sector));
    area->X = x;
    area->Y = y;
    area->Width = width;
    area->Height = height;
    // Without types Buildings keeps no value at all, which is not the same as holding an empty
    // list.
    if (!types.empty()) {
        area->Buildings.emplace();
        for (int type : types) {
            area->Buildings->push_back(Id_IMapObjectType(type));
        }
    }
    area->Init();
    return area;
}

// Wraps the rectangle in the entry type that the maps' lists hold. A new sector starts with
// Unlockable false, so a test can see that no update has reached it yet.
std::shared_ptr<CityLockedSector> Locked(int x, int y, int width, int height,
                                         SectorType type = SectorType::Regular) {
    auto sector = std::make_shared<LockedSector>();
    sector->X = x;
    sector->Y = y;
    sector->Width = width;
    sector->Height = height;
    sector->Type = type;
    sector->Init();
    auto entry = std::make_shared<CityLockedSector>();
    entry->LockedSector = sector;
    return entry;
}

class RemovedObject final : public StubMapBuilding {
public:
    explicit RemovedObject(BusinessSectorsTypes sector) : m_sector(sector) {}
    using StubMapBuilding::SectorId;
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(m_sector));
    }

private:
    BusinessSectorsTypes m_sector;
};

// Serves the maps of a user city, found by their business sector.
class CityMapsManager final : public fd::testing::GameManagerStub {
public:
    explicit CityMapsManager(IUserCity& userCity) : city(&userCity) {}
    IUserCity* CurrentUserCity() const override { return city; }
    // Returns the first match in list order and passes over null entries, since a test puts one in
    // the city. The map stays owned by the city; null means the city has none of that sector.
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map != nullptr && map->BusinessSector() == sector) {
                return map.get();
            }
        }
        return nullptr;
    }
    IUserCity* city;
};

struct SignalLog {
    std::vector<std::string> heard;
    std::size_t Count(const std::string& name) const {
        return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), name));
    }
};

// The service over a user city of one 10 x 10 town map, with the real grid blocker and the signal
// instances; frames are ticked and worker results handed over when the tests say.
class CitySectorServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        town->size = MapSize{10, 10};
        town->sector = BusinessSectorsTypes::Town;
        city.CityMaps().push_back(town);
        Wire(service, manager);
        connections += updated.AddListener([this] { log.heard.push_back("updated"); });
        connections += highlight.AddListener([this] { log.heard.push_back("highlight"); });
    }

    // Gives `target` the fixture's services, its maps served by `maps`.
    void Wire(CitySectorService& target, IGameManager& maps) {
        // The target gets plain pointers, so the fixture's members must outlive its use of them.
        // Services wired here share the same signals, so a second service's announcements land in
        // the same log.
        target.jCityAreaData = &areaData;
        target.jGameManager = &maps;
        target.jGridBlockerService = &blocker;
        target.jSignalOnMapObjectRemoved = &removed;
        target.jSignalOnRecaclutationExecuted = &recalculated;
        target.jSignalOnSubSectorsUpdated = &updated;
        target.jSignalHighlightDebrisNeeded = &highlight;
        target.jFrameHooks = &hooks;
        target.jWorkerPool = &pool;
        target.jDispatcher = &dispatcher;
    }

    // Ticks frames of 10 ms of frame time.
    void Frames(int count) {
        // At 0.01 s a frame, the 0.05 s delay after a removal takes about five frames. The tests
        // tick 4 for "not yet" and 6 for "over", which keeps them off the rounding edge.
        for (int i = 0; i < count; ++i) {
            hooks.Tick(0.01f);
        }
    }
    // Lets running worker jobs finish and hands their results over.
    void Deliver() {
        // Waiting comes first, since a drain before the jobs end would miss their results. A drain
        // can itself start a follow-up job, which takes another call to deliver.
        pool.WaitIdle();
        dispatcher.Drain();
    }

    // A reference to the town map's own list, so assigning to it replaces the sectors the service
    // finds there.
    std::vector<std::shared_ptr<CityLockedSector>>& TownLocked() { return town->subLockedMap->LockedSectors; }
    void Hold(Cell cell, BlockReason reason) {
        blocker.SetBlockedState(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)), cell,
                                reason, true);
    }
    void Release(Cell cell, BlockReason reason) {
        blocker.SetBlockedState(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)), cell,
                                reason, false);
    }
    void Remove() { removed.Dispatch(std::make_shared<RemovedObject>(BusinessSectorsTypes::Town)); }

    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher;  // drained by the tests, so deliveries come when they say
    // Declared after the dispatcher and so destroyed before it, while the queue that takes the
    // results still exists.
    tasks::WorkerPool pool{2};
    FakeAreaData areaData;
    MUserCity city;
    CityMapsManager manager{city};
    std::shared_ptr<StubCityMap> town = std::make_shared<StubCityMap>();
    GridBlockerService blocker;
    SignalOnMapObjectRemoved removed;
    SignalOnRecaclutationExecuted recalculated;
    SignalOnSubSectorsUpdated updated;
    SignalHighlightDebrisNeededForLockedSector highlight;
    signals::ConnectionGroup connections;
    SignalLog log;
    // The last member, so it is destroyed first, while the fixture members it points to are still
    // alive.
    CitySectorService service;
};

// Two rules are checked. If some area lists the type, all four footprint corners must lie in areas
// that list it, though not in the same one. If no area lists it, the footprint is refused when it
// touches an area.
TEST_F(CitySectorServiceTest, FootprintAgainstTheAreasCountsEachCornerOnce) {
    const int listed = 1;
    const int other = 2;
    // A and B list the type and overlap in columns 2 and 3; C and D together hold three corners of
    // the 3 x 3 footprint at (20, 0); E lists another type.
    const ICitySectorService::Areas areas{
        Area(BusinessSectorsTypes::Town, 0, 0, 4, 4, {listed}),
        Area(BusinessSectorsTypes::Town, 2, 0, 4, 4, {listed}),
        Area(BusinessSectorsTypes::Town, 20, 0, 3, 1, {listed}),
        Area(BusinessSectorsTypes::Town, 20, 0, 1, 3, {listed}),
        Area(BusinessSectorsTypes::Town, 40, 40, 2, 2, {other}),
    };
    // The first area covers columns 10 to 13, so a footprint at (13, 13) touches it with one cell
    // and one at x = 14 is just clear. The second lists nothing; a 2 x 2 footprint at (29, 29)
    // reaches its cell (30, 30).
    const ICitySectorService::Areas unlisting{Area(BusinessSectorsTypes::Town, 10, 10, 4, 4, {other}),
                                              Area(BusinessSectorsTypes::Town, 30, 30, 2, 2, {})};
    struct Case {
        const char* name;
        const ICitySectorService::Areas* areas;
        Cell at;
        Cell size;
        int type;
        bool refused;
    };
    // At (2, 2) with size (2, 4) the corners are (2, 2), (3, 2), (2, 5) and (3, 5). A and B both
    // hold the first two, so counting hits per area would give 4 and accept, while only 2 corners
    // are held. At (20, 0) C and D both hold (20, 0), which makes 4 hits for 3 corners.
    const Case cases[] = {
        {"no list", nullptr, {0, 0}, {2, 2}, listed, false},
        {"four corners in the overlap", &areas, {2, 1}, {2, 2}, listed, false},
        {"corners spread over both areas", &areas, {0, 0}, {6, 2}, listed, false},
        {"two corners in the overlap, two outside both", &areas, {2, 2}, {2, 4}, listed, true},
        {"three corners held, one outside every area", &areas, {20, 0}, {3, 3}, listed, true},
        {"clear of every area", &areas, {10, 10}, {2, 2}, listed, true},
        {"one cell inside", &areas, {3, 3}, {1, 1}, listed, false},
        {"type of no area, touching one", &unlisting, {13, 13}, {2, 2}, listed, true},
        {"type of no area, touching the disabled one", &unlisting, {29, 29}, {2, 2}, listed, true},
        {"type of no area, clear of all", &unlisting, {20, 20}, {2, 2}, listed, false},
        {"type of no area, just beside one", &unlisting, {14, 10}, {2, 2}, listed, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(service.ContainsDisabledAreas(c.at, c.size, c.areas, c.type), c.refused) << c.name;
    }
}

TEST_F(CitySectorServiceTest, AreasAreIndexedBySectorAndRefuseTheTypesTheyDoNotList) {
    areaData.areas = {Area(BusinessSectorsTypes::Town, 0, 0, 6, 4, {1, 6}),
                      Area(BusinessSectorsTypes::Farm, 0, 0, 5, 5, {}),
                      Area(BusinessSectorsTypes::Town, 10, 10, 2, 2, {}), nullptr};
    // Builds the index from the area data. The null entry has to be skipped, and the areas of a
    // sector keep their order: the town's second one is entry 2 of the data, with the farm's
    // between.
    service.PostInit();
    ASSERT_NE(service.SectorAreas(BusinessSectorsTypes::Town), nullptr);
    ASSERT_EQ(service.SectorAreas(BusinessSectorsTypes::Town)->size(), 2u);
    EXPECT_EQ(service.SectorAreas(BusinessSectorsTypes::Town)->at(0), areaData.areas[0]);
    EXPECT_EQ(service.SectorAreas(BusinessSectorsTypes::Town)->at(1), areaData.areas[2]);
    // A sector without areas gives null, not an empty list.
    EXPECT_EQ(service.SectorAreas(BusinessSectorsTypes::HeavyIndustry), nullptr);

    struct Case {
        BusinessSectorsTypes sector;
        Cell cell;
        int type;
        bool refused;
    };
    // Inside an area an unlisted type is refused; outside the sector's areas nothing is. The first
    // town area spans columns 0 to 5, so (6, 1) is free for type 2. The disabled one spans 10 to
    // 11, so (11, 11) refuses type 1 and (12, 12) does not.
    const Case cases[] = {
        {BusinessSectorsTypes::Town, {1, 1}, 6, false},
        {BusinessSectorsTypes::Town, {1, 1}, 2, true},
        {BusinessSectorsTypes::Town, {6, 1}, 2, false},
        {BusinessSectorsTypes::Town, {11, 11}, 1, true},
        {BusinessSectorsTypes::Town, {12, 12}, 1, false},
        {BusinessSectorsTypes::Farm, {4, 4}, 1, true},
        {BusinessSectorsTypes::HeavyIndustry, {1, 1}, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(service.ContainsDisableAreas(c.sector, c.cell, c.type), c.refused)
            << static_cast<int>(c.sector) << " (" << c.cell.x << ", " << c.cell.y << ") type " << c.type;
    }

    // The index is built once: areas the data gets later are not taken in.
    areaData.areas.push_back(Area(BusinessSectorsTypes::HeavyIndustry, 0, 0, 1, 1, {}));
    service.PostInit();
    EXPECT_EQ(service.SectorAreas(BusinessSectorsTypes::HeavyIndustry), nullptr);
}

TEST_F(CitySectorServiceTest, TheDragRectangleHoldsFootprintsWhoseCornersLieInIt) {
    EXPECT_TRUE(service.IsInsideOfDragArea({100, 100}, {2, 2}));
    // Covers 10 to 14 on both axes. A 2 x 2 footprint at (13, 13) ends at (14, 14) and fits; at
    // (14, 13) it would reach column 15.
    service.SetDragLimits(DragAreaLimits{10, 10, 5, 5});
    ASSERT_TRUE(service.DragLimits().has_value());
    struct Case {
        Cell at;
        bool inside;
    };
    const Case cases[] = {
        {{13, 13}, true}, {{14, 13}, false}, {{13, 14}, false}, {{10, 10}, true}, {{9, 10}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(service.IsInsideOfDragArea(c.at, {2, 2}), c.inside) << c.at.x << ", " << c.at.y;
    }
    service.SetDragLimits(std::nullopt);
    EXPECT_FALSE(service.DragLimits().has_value());
    EXPECT_TRUE(service.IsInsideOfDragArea({14, 13}, {2, 2}));
}

// One open cell along a side is enough. To be open it must lie on the map, belong to no other
// locked sector and not be closed by the blocker or a disabled area. A hut is not unlockable even
// beside open ground.
TEST_F(CitySectorServiceTest, ALockedSectorIsUnlockableOnlyWhenASideNeighbourIsOpenGround) {
    struct Held {
        Cell cell;
        BlockReason reason;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CityLockedSector>> sectors;
        std::vector<Held> held;
        std::vector<bool> unlockable;
    };
    std::vector<Held> cornerFence;    // above and right of (0, 0, 3, 3)
    std::vector<Held> topRightFence;  // below and left of (7, 7, 3, 3)
    for (int i = 0; i < 3; ++i) {
        // Each pass adds one cell above and one to the right, so the cells above have even
        // indexes: 0 is (0, 3) and 2 is (1, 3).
        cornerFence.push_back({{i, 3}, BlockReason::CliffBlocker});
        cornerFence.push_back({{3, i}, BlockReason::UnplayableArea});
        topRightFence.push_back({{7 + i, 6}, BlockReason::CliffBlocker});
        topRightFence.push_back({{6, 7 + i}, BlockReason::CliffBlocker});
    }
    std::vector<Held> cornerGap = cornerFence;
    cornerGap.erase(cornerGap.begin() + 2);  // (1, 3) opens
    // In the diagonal case the first sector's side neighbours (2, 0), (2, 1), (0, 2) and (1, 2)
    // all belong to the other two, and the free cell (2, 2) meets it at a corner. That cell
    // borders both others along a side, so they are unlockable. A sector over the whole map has no
    // neighbour on the map.
    const Case cases[] = {
        {"bottom-left corner, fenced above and right", {Locked(0, 0, 3, 3)}, cornerFence, {false}},
        {"bottom-left corner, one gap above", {Locked(0, 0, 3, 3)}, cornerGap, {true}},
        {"top-right corner, fenced below and left", {Locked(7, 7, 3, 3)}, topRightFence, {false}},
        {"a whole map", {Locked(0, 0, 10, 10)}, {}, {false}},
        {"open ground only diagonally",
         {Locked(0, 0, 2, 2), Locked(0, 2, 2, 2), Locked(2, 0, 2, 2)},
         {},
         {false, true, true}},
        {"a hut beside open ground",
         {Locked(4, 4, 2, 2, SectorType::Hut), Locked(0, 0, 2, 2)},
         {},
         {false, true}},
        {"reward and multi sectors",
         {Locked(4, 4, 2, 2, SectorType::Reward), Locked(0, 0, 2, 2, SectorType::Multi)},
         {},
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridBlockerService fresh;
        service.jGridBlockerService = &fresh;
        for (const Held& held : c.held) {
            fresh.SetBlockedState(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)),
                                  held.cell, held.reason, true);
        }
        for (const auto& sector : c.sectors) {
            // New sectors start out false, so the flip makes them true, and a case that expects
            // false needs the update to write the flag.
            sector->LockedSector->Unlockable(!sector->LockedSector->Unlockable());  // a stale value
        }
        std::vector<std::shared_ptr<CityLockedSector>> list = c.sectors;
        // The update must skip null entries. Each case has at least one sector, so begin() + 1 is
        // a valid place.
        list.insert(list.begin() + 1, nullptr);
        service.UpdateLockedMap(MapSize{10, 10}, list, BusinessSectorsTypes::Town);
        std::vector<bool> flags;
        for (const auto& sector : c.sectors) {
            flags.push_back(sector->LockedSector->Unlockable());
        }
        EXPECT_EQ(flags, c.unlockable);
    }
    // The loop's blockers are destroyed by now, so the service must not go on pointing to the last
    // of them.
    service.jGridBlockerService = &blocker;
    EXPECT_TRUE(log.heard.empty()) << "the synchronous update announces nothing";
}

TEST_F(CitySectorServiceTest, OnlyCliffsUnplayableGroundAndDisabledAreasCloseANeighbour) {
    struct Case {
        const char* name;
        std::optional<BlockReason> reason;
        std::vector<int> areaTypes;  // an area over the whole ring: empty lists none
        bool unlockable;
    };
    const Case cases[] = {
        {"locked area", BlockReason::LockedArea, {1}, true},
        {"unlocking area", BlockReason::UnlockingArea, {1}, true},
        {"unmovable path blocker", BlockReason::UnmovableBlockPath, {1}, true},
        {"connector", BlockReason::Connector, {1}, true},
        {"cliff", BlockReason::CliffBlocker, {1}, false},
        {"unplayable ground", BlockReason::UnplayableArea, {1}, false},
        {"disabled area", std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own service, because the area index is built once and would not take
        // in the next case's area.
        CitySectorService fresh;
        MUserCity noMaps;
        CityMapsManager noMapsManager{noMaps};
        Wire(fresh, noMapsManager);
        FakeAreaData data;
        // Covers 3 to 6 on both axes: the sector on 4 to 5 and the ring around it. With type 1
        // listed the area closes nothing; with no types it is disabled and closes the ring.
        data.areas = {Area(BusinessSectorsTypes::Town, 3, 3, 4, 4, c.areaTypes)};
        GridBlockerService cells;
        // These two replace the fixture's pointers, so they come after Wire and before PostInit,
        // which reads the area data.
        fresh.jCityAreaData = &data;
        fresh.jGridBlockerService = &cells;
        fresh.PostInit();
        for (int x = 3; x <= 6; ++x) {
            for (int y = 3; y <= 6; ++y) {
                if (c.reason.has_value()) {
                    cells.SetBlockedState(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)),
                                          {x, y}, *c.reason, true);
                }
            }
        }
        const auto sector = Locked(4, 4, 2, 2);
        fresh.UpdateLockedMap(MapSize{10, 10}, {sector}, BusinessSectorsTypes::Town);
        EXPECT_EQ(sector->LockedSector->Unlockable(), c.unlockable);
        // The same ring held in another sector's grid changes nothing.
        fresh.UpdateLockedMap(MapSize{10, 10}, {sector}, BusinessSectorsTypes::Farm);
        // Farm has no blocked cells or areas here, so the flag turns true even in the cases where
        // the town's check gave false.
        EXPECT_TRUE(sector->LockedSector->Unlockable());
    }
}

TEST_F(CitySectorServiceTest, StartUpFlagsEveryMapAndAnnouncesOnce) {
    auto farm = std::make_shared<StubCityMap>();
    farm->size = MapSize{10, 10};
    farm->sector = BusinessSectorsTypes::Farm;
    city.CityMaps().push_back(farm);
    city.CityMaps().push_back(nullptr);
    // The corner sector is shut in by the two others, which open on the column x = 9.
    TownLocked() = {Locked(0, 0, 3, 3), Locked(0, 3, 10, 7), Locked(3, 0, 6, 3)};
    // A map without a locked map, like the null map above, has to be skipped.
    farm->subLockedMap = nullptr;
    service.Init();
    service.PostInit();
    // No frame is ticked before these checks, so start-up writes the flags within the call. The
    // free cell (9, 2) lies below the second sector and beside the third.
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
    EXPECT_TRUE(TownLocked()[1]->LockedSector->Unlockable());
    EXPECT_TRUE(TownLocked()[2]->LockedSector->Unlockable());
    // One pair for the whole city, not one for each map.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"updated", "highlight"}));
    EXPECT_EQ(service.LockedSectorsByCityType(BusinessSectorsTypes::Town), TownLocked());
    EXPECT_TRUE(service.LockedSectorsByCityType(BusinessSectorsTypes::Farm).empty());
    EXPECT_TRUE(service.LockedSectorsByCityType(BusinessSectorsTypes::HeavyIndustry).empty());

    // A city without locked sectors announces all the same.
    CitySectorService empty;
    MUserCity none;
    CityMapsManager noneManager{none};
    Wire(empty, noneManager);
    empty.PostInit();
    // The second pair comes from the other service, which dispatches the same signals.
    EXPECT_EQ(log.Count("updated"), 2u);
    EXPECT_EQ(log.Count("highlight"), 2u);
}

TEST_F(CitySectorServiceTest, TheAsynchronousUpdateWaitsForTheNextRecalculation) {
    const auto sector = Locked(0, 0, 2, 2);
    sector->LockedSector->Unlockable(false);
    bool done = false;
    bool flagAtDone = false;
    recalculated.Dispatch();  // before the call: does not count
    service.UpdateLockedMapAsync(MapSize{10, 10}, {sector}, BusinessSectorsTypes::Town, [&] {
        done = true;
        flagAtDone = sector->LockedSector->Unlockable();
    });
    // Time alone must not start the update, so frames pass here without a recalculation.
    Frames(5);
    Deliver();
    Frames(1);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sector->LockedSector->Unlockable());
    EXPECT_TRUE(log.heard.empty());

    recalculated.Dispatch();
    Frames(1);
    Deliver();
    EXPECT_TRUE(done);
    EXPECT_TRUE(flagAtDone) << "the flags are written before the caller hears";
    EXPECT_EQ(log.heard, (std::vector<std::string>{"updated", "highlight"}));

    // Further recalculations start nothing.
    recalculated.Dispatch();
    // The request is used up by the first recalculation after it; if it were still waiting, these
    // frames would bring another pair.
    Frames(2);
    Deliver();
    EXPECT_EQ(log.heard.size(), 2u);
}

TEST_F(CitySectorServiceTest, AnAsynchronousUpdateOfNoSectorsEndsAtOnceInSilence) {
    int done = 0;
    service.UpdateLockedMapAsync(MapSize{10, 10}, {}, BusinessSectorsTypes::Town, [&done] { ++done; });
    service.UpdateLockedMapAsync(MapSize{10, 10}, {nullptr}, BusinessSectorsTypes::Town, [&done] { ++done; });
    // A list holding nothing but null counts as empty. No frame or recalculation has come yet, so
    // both callbacks ran inside the calls themselves.
    EXPECT_EQ(done, 2);
    recalculated.Dispatch();
    Frames(2);
    Deliver();
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(CitySectorServiceTest, RemovalsInOneFrameGiveOneUpdateAfterTheDelay) {
    TownLocked() = {Locked(0, 0, 2, 2)};
    // Init is enough for the service to hear removals. PostInit is left out because it flags the
    // maps at once, and the flag has to stay false until the delayed update.
    service.Init();
    for (int i = 0; i < 5; ++i) {
        Remove();
    }
    Frames(4);
    Deliver();
    EXPECT_TRUE(log.heard.empty()) << "not before 0.05 s";
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
    Frames(2);
    Deliver();
    EXPECT_EQ(log.heard, (std::vector<std::string>{"updated", "highlight"}));
    EXPECT_TRUE(TownLocked()[0]->LockedSector->Unlockable());
    // If each removal had its own timer, these frames would bring further pairs.
    Frames(10);
    Deliver();
    EXPECT_EQ(log.heard.size(), 2u);

    // An object of a sector without a map in the city is ignored.
    removed.Dispatch(std::make_shared<RemovedObject>(BusinessSectorsTypes::Farm));
    removed.Dispatch(nullptr);
    Frames(10);
    Deliver();
    EXPECT_EQ(log.heard.size(), 2u);
}

TEST_F(CitySectorServiceTest, RequestsDuringARunningUpdateFoldIntoOneThatSeesTheLatestState) {
    TownLocked() = {Locked(0, 0, 2, 2)};
    service.Init();
    Remove();
    Frames(6);  // the first update runs on the worker, its result not handed over yet
    // The job has ended with the ground still open, and its result waits in the dispatcher. Until
    // that is drained the update counts as running, so later requests have to wait.
    pool.WaitIdle();
    EXPECT_TRUE(log.heard.empty());

    // The map changes meanwhile: the only open neighbours become cliffs, and more removals come,
    // with an asynchronous request after a recalculation.
    for (Cell cell : {Cell{2, 0}, Cell{2, 1}, Cell{0, 2}, Cell{1, 2}}) {
        Hold(cell, BlockReason::CliffBlocker);
    }
    bool asyncDone = false;
    service.UpdateLockedMapAsync(MapSize{10, 10}, TownLocked(), BusinessSectorsTypes::Town,
                                 [&asyncDone] { asyncDone = true; });
    recalculated.Dispatch();
    for (int i = 0; i < 4; ++i) {
        Remove();
    }
    Frames(6);
    pool.WaitIdle();
    EXPECT_TRUE(log.heard.empty());
    EXPECT_FALSE(asyncDone);

    dispatcher.Drain();  // the first update ends: it saw the open ground
    // The first result is applied although the map has changed since, so the flag is true for the
    // moment. Its end starts the follow-up without another frame.
    EXPECT_EQ(log.Count("updated"), 1u);
    EXPECT_TRUE(TownLocked()[0]->LockedSector->Unlockable());
    EXPECT_FALSE(asyncDone);

    Deliver();  // the one further update
    EXPECT_EQ(log.Count("updated"), 2u);
    // Four removals and one asynchronous call gave a single update. It sees the cliffs, so the
    // flag falls to false, and it also answers the waiting callback.
    EXPECT_EQ(log.Count("highlight"), 2u);
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
    EXPECT_TRUE(asyncDone);
    Frames(10);
    Deliver();
    EXPECT_EQ(log.Count("updated"), 2u);
}

TEST_F(CitySectorServiceTest, AnOlderUpdateDoesNotOverwriteANewerSynchronousOne) {
    TownLocked() = {Locked(0, 0, 2, 2)};
    service.Init();
    Remove();
    Frames(6);
    pool.WaitIdle();  // computed with open ground, not handed over
    for (Cell cell : {Cell{2, 0}, Cell{2, 1}, Cell{0, 2}, Cell{1, 2}}) {
        Hold(cell, BlockReason::UnplayableArea);
    }
    // Writes false from the present grid while a result saying true is still queued. That result
    // must not win when it is drained, as it comes from an older state.
    service.UpdateLockedMap(MapSize{10, 10}, TownLocked(), BusinessSectorsTypes::Town);
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
    dispatcher.Drain();
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
    EXPECT_EQ(log.Count("updated"), 1u) << "the older update still announces";

    // Opens one of the four neighbours again. Having passed over the older flags must not keep
    // later updates from being applied.
    Release({1, 2}, BlockReason::UnplayableArea);
    Remove();
    Frames(6);
    Deliver();
    EXPECT_TRUE(TownLocked()[0]->LockedSector->Unlockable());
}

TEST_F(CitySectorServiceTest, DisposeStopsListeningAndDropsUpdatesUnderWay) {
    TownLocked() = {Locked(0, 0, 2, 2)};
    service.Init();
    Remove();
    Frames(6);
    // Two kinds of work are open at Dispose: this computed result in the dispatcher and the
    // asynchronous request below, which waits for a recalculation.
    pool.WaitIdle();
    bool done = false;
    service.UpdateLockedMapAsync(MapSize{10, 10}, TownLocked(), BusinessSectorsTypes::Town,
                                 [&done] { done = true; });
    service.Dispose();
    // The fixture connects nothing to these two signals, so a count of zero means the service has
    // let go of both.
    EXPECT_EQ(removed.ListenerCount(), 0u);
    EXPECT_EQ(recalculated.ListenerCount(), 0u);
    // The queued result must be dropped here without writing flags, announcing or calling back.
    dispatcher.Drain();
    Remove();
    recalculated.Dispatch();
    Frames(10);
    Deliver();
    EXPECT_TRUE(log.heard.empty());
    EXPECT_FALSE(done);
    EXPECT_FALSE(TownLocked()[0]->LockedSector->Unlockable());
}

// Updates run on a real worker pool while the main thread changes the grid blocker, adds and
// removes locked sectors and asks for more updates; every result is applied on the main thread,
// and once all is quiet the flags are those of the final state.
TEST_F(CitySectorServiceTest, ConcurrencyOfUpdatesWithTheMainThreadChangingTheMap) {
    tasks::WorkerPool workers{4};
    service.jWorkerPool = &workers;
    const std::thread::id mainThread = std::this_thread::get_id();
    int offMain = 0;
    connections += updated.AddListener([&] { offMain += std::this_thread::get_id() != mainThread ? 1 : 0; });
    town->size = MapSize{30, 30};
    TownLocked() = {Locked(0, 0, 5, 5), Locked(5, 0, 5, 5), Locked(0, 5, 5, 5)};
    service.Init();

    // The fixed seed repeats the sequence of map changes from run to run; the timing of the worker
    // threads still varies.
    std::mt19937 random(21);
    const auto pick = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    int asked = 0;
    int done = 0;
    for (int step = 0; step < 400; ++step) {
        const Cell cell{pick(30), pick(30)};
        const BlockReason reason = pick(2) == 0 ? BlockReason::CliffBlocker : BlockReason::UnplayableArea;
        if (pick(2) == 0) {
            Hold(cell, reason);
        } else {
            Release(cell, reason);
        }
        if (step % 9 == 0) {
            // The rectangle stays on the 30 x 30 map: the largest start is 24 and the largest size
            // 5, which ends at 28. Sectors may overlap.
            TownLocked().push_back(Locked(pick(25), pick(25), 1 + pick(5), 1 + pick(5), SectorType(pick(4))));
        }
        // Keeps at least one sector in the list, so the asynchronous requests do not take the
        // short way for an empty list.
        if (step % 13 == 0 && TownLocked().size() > 1) {
            TownLocked().erase(TownLocked().begin() + pick(static_cast<int>(TownLocked().size())));
        }
        if (step % 3 == 0) {
            Remove();
        }
        if (step % 5 == 0) {
            ++asked;
            service.UpdateLockedMapAsync(town->size, TownLocked(), BusinessSectorsTypes::Town,
                                         [&done] { ++done; });
        }
        if (step % 7 == 0) {
            recalculated.Dispatch();
        }
        hooks.Tick(0.01f);
        // Drains without waiting for the workers, so a result can arrive some steps after the
        // state it was computed from.
        dispatcher.Drain();
    }
    recalculated.Dispatch();
    // Asks for an update after the last change to the map; without one the flags could stay those
    // of an earlier state.
    Remove();
    for (int frame = 0; frame < 30; ++frame) {
        hooks.Tick(0.01f);
        // Deliver would wait for the fixture's pool, not for this one. The 30 frames make 0.3 s,
        // well past the delay, and leave room for follow-up updates.
        workers.WaitIdle();
        dispatcher.Drain();
    }
    // Requests may be folded together, yet each callback has to be answered: steps 0, 5, ... 395
    // make 80 requests.
    EXPECT_EQ(done, asked);
    EXPECT_EQ(offMain, 0);
    EXPECT_GT(log.Count("updated"), 0u);

    // Saved before the synchronous update, which overwrites the same flags. That update computes
    // them anew from the final state and serves as the reference.
    std::vector<bool> settled;
    for (const auto& sector : TownLocked()) {
        settled.push_back(sector->LockedSector->Unlockable());
    }
    service.UpdateLockedMap(town->size, TownLocked(), BusinessSectorsTypes::Town);
    std::vector<bool> fresh;
    for (const auto& sector : TownLocked()) {
        fresh.push_back(sector->LockedSector->Unlockable());
    }
    EXPECT_EQ(settled, fresh);
}

}  // namespace city_sector_service_tests
}  // namespace fd::test
