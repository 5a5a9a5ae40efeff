/*
 * Checks when triggers made from a numeric condition type and up to three string parameters fire,
 * and what some of them answer to IsCompleted. Doubles bound into the game's context hold the
 * state a trigger can ask about when activated, while dispatched signals play the events it hears
 * afterwards. A table-driven test sets state, activates a trigger, plays events and compares the
 * running count of firings, then resets the shared doubles for the next row. A second test follows
 * progress across deactivation. The last fixture keeps more of the game's own bindings and checks
 * the class made for each type and that the state-judging kinds stay silent until their events
 * arrive.
 */
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/CloudsService.h"
#include "city/map/LockedAreaSignals.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/MineSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "data/helpers/ProductsToUnlock.h"
#include "server/IServerTransport.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "triggers/TriggerFixture.h"

namespace fd::test {
namespace area_triggers_tests {

// The locked sectors a test declares still locked, and the number of huts left.
class FakeUnlockSectorService final : public IUnlockSectorService {
public:
    // Keyed by sector id. An id with no entry counts as unlocked already, so a test that sets
    // nothing up has no locked sectors at all.
    std::map<int, std::shared_ptr<CityLockedSector>> locked;
    // Starts at one so that the kind waiting for the last hut does not find its condition met on
    // activation; a case sets 0 to get that.
    int huts = 1;

    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& /*mapObject*/) override {}
    std::shared_ptr<CityLockedSector> GetLockedSectorById(int id) const override {
        const auto found = locked.find(id);
        return found != locked.end() ? found->second : nullptr;
    }
    int GetHutsAmount() const override { return huts; }
};

// The clouds a test declares still standing. Their mediators are not built here: a standing
// cloud is answered by an address that is never read through.
class FakeCloudsService final : public CloudsService {
public:
    std::set<int> standing;

    // Being started matters: with this double a cloud missing from the set is taken as removed,
    // and its trigger fires on activation. The other fixture uses a service that has not been
    // started, where the same absence must not count.
    bool IsInited() const override { return true; }
    CloudMediator* GetCloud(int cloudId) const override {
        return standing.contains(cloudId) ? reinterpret_cast<CloudMediator*>(&m_someCloud) : nullptr;
    }

private:
    // Only its address is used. It is mutable because GetCloud is const yet hands out a non-const
    // pointer, and reinterpret_cast cannot drop const.
    mutable int m_someCloud = 0;
};

// The product list stays empty. The presence of this object, not its content, is what marks a
// building as still to repair in these tests.
class SomeProductsToUnlock final : public IProductsToUnlock {
public:
    const std::vector<std::shared_ptr<IProductsToUnlockItem>>& Products() const override {
        return m_products;
    }

private:
    std::vector<std::shared_ptr<IProductsToUnlockItem>> m_products;
};

// A building of a type and level, with its sectors and, when `toRepair`, products to unlock.
class TestBuilding final : public StubMapBuilding {
public:
    TestBuilding(int typeId, int level, bool toRepair = false, std::vector<BusinessSectorsTypes> sectors = {})
        : m_typeId(typeId), m_level(level) {
        if (toRepair) {
            m_products = std::make_shared<SomeProductsToUnlock>();
        }
        // No sectors given leaves the pointer null rather than pointing to an empty vector, so the
        // two states stay distinct for a caller.
        if (!sectors.empty()) {
            m_sectors = std::make_shared<std::vector<BusinessSectorsTypes>>(std::move(sectors));
        }
    }

    using StubMapBuilding::Level;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::ProductsToUnlock;
    using StubMapBuilding::SectorIds;

    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    int Level() const override { return m_level; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return m_sectors; }
    std::shared_ptr<IProductsToUnlock> ProductsToUnlock() const override { return m_products; }

private:
    int m_typeId;
    int m_level;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> m_sectors;
    std::shared_ptr<IProductsToUnlock> m_products;
};

// Maps that hold the lists of map objects a test puts in `lists`, by sector and type id.
class ListsGameManager final : public testing::GameManagerStub {
public:
    std::map<std::pair<BusinessSectorsTypes, int>, MapObjects> lists;

protected:
    // Returns null for a pair that has no list, which differs from an existing list with nothing
    // in it. The pointer leads into the map itself, so it is good only until that entry is erased
    // or the map is cleared.
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = lists.find({sector, typeId});
        return found != lists.end() ? &found->second : nullptr;
    }
};

// The game's context with doubles of what these kinds ask that the game does not build yet (the
// sector unlock service and the clouds) and of the catalogue and maps of the repair kind.
class AreaTriggersTest : public TriggerFixture {
protected:
    void SetUp() override {
        // The hook is stored before the base SetUp is called, so that it is in place when the
        // context starts. It binds the fixture's own members, which is why a test can change what
        // triggers see later on just by writing to unlock, clouds, catalogue or game.
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<IUnlockSectorService>().ToValue(static_cast<IUnlockSectorService&>(unlock));
            binder.Bind<CloudsService>().ToValue(static_cast<CloudsService&>(clouds));
            binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
            binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(game));
        };
        TriggerFixture::SetUp();
    }

public:
    // A locked sector of the player's city.
    static std::shared_ptr<CityLockedSector> Area(int id, int businessSector,
                                                  SectorType type = SectorType::Regular, int level = 0) {
        // The sector id and type live in the inner record, while the business sector and level sit
        // on the outer object. An area whose record is null therefore has no id to compare, a
        // state the tap case builds on purpose.
        auto record = std::make_shared<LockedSector>();
        record->Id = Id<ILockedSector>(id);
        record->Type = type;
        auto area = std::make_shared<CityLockedSector>();
        area->BusinessSectorId = Id<IBusinessSector>(businessSector);
        area->LockedSector = std::move(record);
        area->CurrentLevel = level;
        return area;
    }

    void Unlock(int id, int businessSector, SectorType type = SectorType::Regular) {
        // The entry goes before the signal is sent, so a trigger that asks the service while
        // handling the report already finds the area unlocked.
        unlock.locked.erase(id);
        Instance<SignalOnSubSectorUnlocked>().Dispatch(Area(id, businessSector, type));
    }
    // Business sector 1 and the Multi type are fixed here; the cases that use it vary just the id
    // and the level.
    void StillLocked(int id, int level = 0) { unlock.locked[id] = Area(id, 1, SectorType::Multi, level); }
    void Tap(std::shared_ptr<CityLockedSector> area) {
        Instance<SignalOnLockedSubSectorTap>().Dispatch(area);
    }
    void RemoveCloud(int id) {
        // Same order as for areas: the cloud is gone from the double by the time listeners hear of
        // its removal.
        clouds.standing.erase(id);
        Instance<SignalCloudRemoved>().Dispatch(id);
    }
    // Builds one reward per building id, so a repeated id gives separate rewards: {40, 40} is two
    // of building 40. An empty list is still dispatched, which lets a case check a claim that adds
    // nothing.
    void ClaimDigRewards(int rockId, const std::vector<int>& buildingIds) {
        std::vector<std::shared_ptr<MineRewardData>> rewards;
        for (const int buildingId : buildingIds) {
            rewards.push_back(std::make_shared<MineRewardData>());
            rewards.back()->BuildingId = buildingId;
        }
        Instance<OnDigBuildingsCountSignal>().Dispatch(rockId, rewards);
    }
    void Collect(int typeId, int level) {
        Instance<CollectMapBuildingSignal>().Dispatch(std::make_shared<TestBuilding>(typeId, level));
    }
    // The catalogue entry of `typeId` in the town and, unless null, the town map's list of it.
    void OnTownMap(int typeId, std::optional<std::vector<bool>> toRepair) {
        // The entry names Town as its sector, matching the sector under which the list below is
        // stored. Both the key and the building use 1 beside the type id.
        catalogue.entries[{typeId, 1}] =
            std::make_shared<TestBuilding>(typeId, 1, false, std::vector{BusinessSectorsTypes::Town});
        // Without a value no list is created, so the lookup gives null; an empty vector would
        // create an empty list instead.
        if (toRepair.has_value()) {
            auto& list = game.lists[{BusinessSectorsTypes::Town, typeId}];
            for (const bool repair : *toRepair) {
                // Appends to whatever the list already holds, so a second call for the same type
                // adds to the first one unless the lists are cleared in between.
                list.push_back(std::make_shared<TestBuilding>(typeId, 1, repair));
            }
        }
    }

    FakeUnlockSectorService unlock;
    FakeCloudsService clouds;
    StubMapObjectsData catalogue;
    ListsGameManager game;
};

using Action = std::function<void()>;

// One kind with its parameters: the state before activation, the firings at activation, then each
// event with the firings counted after it, and IsCompleted at the end (for the kinds that answer).
struct KindCase {
    std::string name;
    int type;
    std::vector<std::string> params;
    // Runs before the trigger is activated, because some kinds judge the current state at that
    // moment.
    Action before;
    int firedAtActivation;
    // The numbers are running totals that include firings at activation, not firings per event. An
    // event expected to do nothing repeats the previous total.
    std::vector<std::pair<Action, int>> events;
    // Left without a value, the IsCompleted check is skipped for that case.
    std::optional<bool> completed;
};

KindCase Case(std::string name, int type, std::vector<std::string> params, Action before,
              int firedAtActivation, std::vector<std::pair<Action, int>> events,
              std::optional<bool> completed) {
    return {std::move(name),   type,     std::move(params), std::move(before), firedAtActivation,
            std::move(events), completed};
}

TEST_F(AreaTriggersTest, EachKindFiresAsItsParametersAndEventsSay) {
    // The helpers return closures that copy their arguments, since the events run long after the
    // helper call has ended. For AreaCleaned {"1", "2"}, hut 10 and area 12 of sector 3 are not
    // counted, so areas 11 and 13 make two and the trigger fires on 13. With a third parameter
    // "5", the id decides instead: area 5 fires although its sector is 3, but a hut with id 5 does
    // not.
    const auto unlockArea = [this](int id, int sector, SectorType type = SectorType::Regular) {
        return [=, this] { Unlock(id, sector, type); };
    };
    // For UnlockCloud the id must match, while AmountUnlockClouds only counts removals: with "2"
    // it fires on the second and again on the third, giving totals of 0, 1 and 2.
    const auto removeCloud = [this](int id) { return [=, this] { RemoveCloud(id); }; };
    // ClickOnRocks takes rock, then count. With {"5", "2"} a dig on rock 6 is ignored, the second
    // dig on 5 fires and the third fires again. Values that do not parse fall back to any rock and
    // count 0, yet the trigger still waits for a first dig instead of firing at activation.
    const auto dig = [this](int rock) { return [=, this] { Instance<OnDigMineSignal>().Dispatch(rock); }; };
    // ClearRocks takes count, then rock. With {"2", "5"}, clearing rock 2 changes nothing, which
    // would fail if the two were swapped, and a dig on rock 5 is not a clearing.
    const auto clear = [this](int rock) {
        return [=, this] { Instance<ClearMineRockSignal>().Dispatch(rock); };
    };
    // With building 40, rock 5 and count 3, the claim of {40, 41} adds 1, rock 6 adds nothing,
    // {41} adds nothing, and {40, 40} adds 2 to reach 3. Building 0 counts the whole list. With
    // count 0 a claim must still add something: an empty one or {41} does not fire, {40} does.
    const auto claim = [this](int rock, std::vector<int> buildings) {
        return [=, this] { ClaimDigRewards(rock, buildings); };
    };
    // PickDebris takes type, level, amount. With {"18", "2", "2"} just the two collections of type
    // 18 at level 2 count; a lower level or another type does not. A missing level means level 0,
    // not any level.
    const auto collect = [this](int typeId, int level) { return [=, this] { Collect(typeId, level); }; };
    // With amount 3, any building and level 5, the drops (10, 0), (11, 5) and (12, 0) count while
    // (10, 4) does not, so the fourth event fires. Without a level only level 0 drops count, so
    // (10, 5) is ignored.
    const auto dropOnRuin = [this](int buildingId, int level) {
        return [=, this] { Instance<SignalDragRuinRequirement>().Dispatch(buildingId, level); };
    };
    const auto repairRuin = [this](int id) {
        return [=, this] { Instance<SignalCompletedRepairRuin>().Dispatch(id); };
    };
    // The trigger is told both a type id and an object id. The object id is always 1 here, so the
    // type id alone separates a match from a miss.
    const auto repaired = [this](int typeId) {
        return [=, this] {
            Instance<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(typeId), Id_IMapObject(1));
        };
    };
    // The signal carries no deposit; the cases rely on the trigger counting reports without
    // needing the payload.
    const Action dropDeposit = [this] { Instance<SignalOnDepositAdded>().Dispatch(nullptr); };
    const Action lastHut = [this] { Instance<OnUnlockedAllHutsSignal>().Dispatch(); };
    // Id and level must both match: for {"9", "2"}, neither (9, 1) nor (8, 2) fires, and (9, 2)
    // does. The level held by the locked area is judged at activation only, where an area no
    // longer locked satisfies level 0.
    const auto multiState = [this](int id, int level) {
        return [=, this] { Instance<SignalStateMultiSector>().Dispatch(id, level); };
    };
    const auto tap = [this](int id) { return [=, this] { Tap(Area(id, 1)); }; };
    // Sends two reports that name no area: a null one, and one whose record was removed after
    // being built with id 4, the very id the case waits for. Neither may fire or crash.
    const Action tapNothing = [this] {
        Tap(nullptr);
        auto withoutRecord = Area(4, 1);
        withoutRecord->LockedSector = nullptr;
        Tap(withoutRecord);
    };
    const Action nothing = [] {};
    const auto locked = [this](int id, int level = 0) { return [=, this] { StillLocked(id, level); }; };
    // Replaces the whole set, so clouds not listed count as removed.
    const auto cloudsStanding = [this](std::set<int> ids) { return [=, this] { clouds.standing = ids; }; };
    const auto huts = [this](int amount) { return [=, this] { unlock.huts = amount; }; };
    const auto town = [this](int typeId, std::optional<std::vector<bool>> toRepair) {
        return [=, this] { OnTownMap(typeId, toRepair); };
    };

    // Each row gives name, type, parameters, setup, firings at activation, events with running
    // totals, and the expected IsCompleted. Firing and completion are separate answers:
    // AreaCleaned with count 2 fires once and is still expected to report not completed, while
    // with count 0 it reports completed.
    const std::vector<KindCase> cases = {
        Case("UnlockCloud: its own cloud only", 109, {"7"}, cloudsStanding({7, 8}), 0,
             {{removeCloud(8), 0}, {removeCloud(7), 1}}, true),
        Case("UnlockCloud: a cloud removed earlier fires at activation", 109, {"7"}, cloudsStanding({8}), 1,
             {}, true),
        Case("UnlockCloud: a standing cloud is not completed", 109, {"7"}, cloudsStanding({7}), 0, {}, false),
        Case("AmountUnlockClouds 2: the second removal fires, and every one after", 115, {"2"}, nothing, 0,
             {{removeCloud(1), 0}, {removeCloud(2), 1}, {removeCloud(3), 2}}, std::nullopt),
        Case("AmountUnlockClouds without an amount fires at activation", 115, {}, nothing, 1, {},
             std::nullopt),
        Case("AreaCleaned count 2: hut + regular no, another regular yes", 29, {"1", "2"}, nothing, 0,
             {{unlockArea(10, 1, SectorType::Hut), 0},
              {unlockArea(11, 1), 0},
              {unlockArea(12, 3), 0},
              {unlockArea(13, 1), 1}},
             false),
        Case("AreaCleaned count 0 fires at activation", 29, {"1", "0"}, nothing, 1, {}, true),
        Case("AreaCleaned area mode waits for its area, a hut of that id aside", 29, {"1", "2", "5"},
             locked(5), 0,
             {{unlockArea(6, 1), 0}, {unlockArea(5, 1, SectorType::Hut), 0}, {unlockArea(5, 3), 1}}, true),
        Case("AreaCleaned area mode: an area unlocked earlier fires at activation", 29, {"1", "2", "5"},
             nothing, 1, {}, true),
        Case("AreaCleaned area mode: an area still locked is not completed", 29, {"1", "0", "5"}, locked(5),
             0, {}, false),
        Case("ClickOnLockedArea: a tap on its area; reports without an area are ignored", 71, {"4"},
             locked(4), 0, {{tapNothing, 0}, {tap(3), 0}, {tap(4), 1}}, std::nullopt),
        Case("ClickOnLockedArea without a parameter fires at activation", 71, {}, locked(4), 1, {},
             std::nullopt),
        Case("ChangeMultiSectorState: both values must match", 66, {"9", "2"}, locked(9, 3), 0,
             {{multiState(9, 1), 0}, {multiState(8, 2), 0}, {multiState(9, 2), 1}}, std::nullopt),
        Case("ChangeMultiSectorState: the area at that level fires at activation", 66, {"9", "3"},
             locked(9, 3), 1, {}, std::nullopt),
        Case("ChangeMultiSectorState level 0: an area no longer locked fires at activation", 66, {"9", "0"},
             nothing, 1, {}, std::nullopt),
        Case("RemoveAllHuts: a hut left waits for the last one's report", 65, {}, huts(1), 0, {{lastHut, 1}},
             std::nullopt),
        Case("RemoveAllHuts: no hut left fires at activation", 65, {}, huts(0), 1, {}, std::nullopt),
        Case("DragLockedAreaRequirements 2", 118, {"2"}, nothing, 0, {{dropDeposit, 0}, {dropDeposit, 1}},
             true),
        Case("DragLockedAreaRequirements 2, one short, is not completed", 118, {"2"}, nothing, 0,
             {{dropDeposit, 0}}, false),
        Case("DragLockedAreaRequirements without an amount fires at activation", 118, {}, nothing, 1, {},
             true),
        Case("ClickOnRocks rock 5 count 2", 111, {"5", "2"}, nothing, 0,
             {{dig(6), 0}, {dig(5), 0}, {dig(5), 1}, {dig(5), 2}}, std::nullopt),
        Case("ClickOnRocks any rock", 111, {"0", "2"}, nothing, 0, {{dig(6), 0}, {dig(7), 1}}, std::nullopt),
        Case("ClickOnRocks with values that are no 32-bit integers: any rock, count 0", 111,
             {"five", "4294967296"}, nothing, 0, {{dig(9), 1}}, std::nullopt),
        Case("ClearRocks count 2 rock 5: the keys the other way round", 112, {"2", "5"}, nothing, 0,
             {{clear(2), 0}, {clear(5), 0}, {dig(5), 0}, {clear(5), 1}}, std::nullopt),
        Case("RocksSpawnAmount building 40 rock 5 count 3", 113, {"40", "5", "3"}, nothing, 0,
             {{claim(5, {40, 41}), 0}, {claim(6, {40, 40}), 0}, {claim(5, {41}), 0}, {claim(5, {40, 40}), 1}},
             std::nullopt),
        Case("RocksSpawnAmount building 0 adds the whole list", 113, {"0", "0", "3"}, nothing, 0,
             {{claim(1, {40, 41, 42}), 1}}, std::nullopt),
        Case("RocksSpawnAmount: a claim that adds nothing does not fire", 113, {"40", "0", "0"}, nothing, 0,
             {{claim(1, {}), 0}, {claim(1, {41}), 0}, {claim(1, {40}), 1}}, std::nullopt),
        Case("PickDebris 18 level 2 amount 2: exactly that id and level", 83, {"18", "2", "2"}, nothing, 0,
             {{collect(18, 2), 0}, {collect(18, 1), 0}, {collect(19, 2), 0}, {collect(18, 2), 1}},
             std::nullopt),
        Case("PickDebris without a level counts level 0 only", 83, {"18", "", "1"}, nothing, 0,
             {{collect(18, 1), 0}, {collect(18, 0), 1}}, std::nullopt),
        Case("PickDebris any debris", 83, {"0", "1", "2"}, nothing, 0,
             {{collect(18, 1), 0}, {collect(20, 1), 1}}, std::nullopt),
        Case("PickDebris without an amount fires at activation", 83, {"18", "1"}, nothing, 1, {},
             std::nullopt),
        Case("DragRuinRequirements level 5 counts 0 and 5, not 4", 122, {"3", "0", "5"}, nothing, 0,
             {{dropOnRuin(10, 0), 0}, {dropOnRuin(10, 4), 0}, {dropOnRuin(11, 5), 0}, {dropOnRuin(12, 0), 1}},
             true),
        Case("DragRuinRequirements building 10 without a level: level 0 drops of 10 only", 122, {"1", "10"},
             nothing, 0, {{dropOnRuin(10, 5), 0}, {dropOnRuin(11, 0), 0}, {dropOnRuin(10, 0), 1}}, true),
        Case("DragRuinRequirements short of the amount is not completed", 122, {"2"}, nothing, 0,
             {{dropOnRuin(10, 0), 0}}, false),
        Case("CompletelyRepairRuins 2 of ruin 30", 123, {"2", "30"}, nothing, 0,
             {{repairRuin(31), 0}, {repairRuin(30), 0}, {repairRuin(30), 1}}, true),
        Case("CompletelyRepairRuins any ruin, one short", 123, {"2"}, nothing, 0, {{repairRuin(31), 0}},
             false),
        Case("CompletelyRepairRuins without an amount fires at activation", 123, {}, nothing, 1, {}, true),
        Case("RepairBuilding: a building still to repair waits for its repair", 33, {"50"},
             town(50, std::vector{false, true}), 0, {{repaired(51), 0}, {repaired(50), 1}}, std::nullopt),
        Case("RepairBuilding: nothing left to repair fires at activation", 33, {"50"},
             town(50, std::vector{false, false}), 1, {}, std::nullopt),
        Case("RepairBuilding: without a catalogue entry nothing fires at activation", 33, {"60"}, nothing, 0,
             {{repaired(60), 1}}, std::nullopt),
        Case("RepairBuilding: without a list of such objects nothing fires at activation", 33, {"50"},
             town(50, std::nullopt), 0, {}, std::nullopt),
    };

    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> params = kind.params;
        // Rows may list fewer than three parameters. Padding makes the three indexed reads below
        // valid, and a parameter that was left out reaches the trigger as an empty string.
        params.resize(3);
        kind.before();
        const auto trigger = Activated(Condition(kind.type, {params[0], params[1], params[2]}));
        // Ends the whole test on failure, since the lines below use the trigger.
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(Fired(trigger), kind.firedAtActivation) << "at activation";
        int index = 0;
        for (const auto& [event, fired] : kind.events) {
            event();
            EXPECT_EQ(Fired(trigger), fired) << "after event " << index;
            ++index;
        }
        if (kind.completed.has_value()) {
            EXPECT_EQ(trigger->IsCompleted(), *kind.completed);
        }
        // The rows share one context and its signals, so a trigger left active would hear the
        // events of later rows.
        trigger->Deactivate();
        // Puts the doubles back to their starting values, so rows do not depend on their order.
        // The lists need it most: the first RepairBuilding row stores {false, true} for type 50,
        // and the next one appends {false, false}, which would still leave a building to repair
        // and stop the firing at activation.
        unlock.locked.clear();
        unlock.huts = 1;
        clouds.standing.clear();
        catalogue.entries.clear();
        game.lists.clear();
    }
}

// Both kinds need two events and get one before the pause. After it, one dig completes the pair
// and fires, but area 13 only starts a new count and area 14 is needed to fire. Had the dig sent
// during the pause been counted, the later one would have been a third and the total would be 2.
TEST_F(AreaTriggersTest, ProgressSurvivesDeactivationExceptThatOfTheAreaCount) {
    const auto digs = Activated(Condition(111, {"0", "2"}));
    const auto areas = Activated(Condition(29, {"1", "2"}));
    Instance<OnDigMineSignal>().Dispatch(5);
    Unlock(11, 1);
    digs->Deactivate();
    areas->Deactivate();
    // Inactive triggers hear nothing.
    Instance<OnDigMineSignal>().Dispatch(5);
    Unlock(12, 1);
    digs->Activate();
    areas->Activate();
    Instance<OnDigMineSignal>().Dispatch(5);
    Unlock(13, 1);
    EXPECT_EQ(Fired(digs), 1);
    EXPECT_EQ(Fired(areas), 0);
    Unlock(14, 1);
    EXPECT_EQ(Fired(areas), 1);
}

// The game's registrations as they are: every kind is made with what the game binds, and the
// kinds that judge the state of clouds before the clouds service has started judge nothing at
// activation. Only the game manager, the unlock-sector service and the clouds service are replaced:
// the game's own need what the game's root binds besides the registrations (its server transport,
// platform and view settings). The sectors the kinds name (0, 1, 5 and 9, at level 1) and a hut are
// still locked, in a city this fixture does not load, so the unlock service stands in for it; the
// clouds service is one not yet started.
class AreaTriggersInTheGameTest : public TriggerFixture {
protected:
    void SetUp() override {
        // These sectors must be present and at level 1 for the triggers below to stay silent at
        // activation: 5 is the area waited for, and 9 at level 1 does not match the requested
        // level 0. With 0 locked, the tap kind made without a parameter waits too, whereas it
        // fires at once in the table above, where just area 4 is locked.
        for (int id : {0, 1, 5, 9}) {
            auto sector = std::make_shared<CityLockedSector>();
            sector->CurrentLevel = 1;
            unlock->locked[id] = sector;
        }
        values.rebind = [this](FarrowdaleGameContext& started) {
            started.GetInjectionBinder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(game));
            started.GetInjectionBinder().Bind<IUnlockSectorService>().ToValue(unlock);
            started.GetInjectionBinder().Bind<CloudsService>().ToValue(clouds);
        };
        TriggerFixture::SetUp();
    }

    testing::GameManagerStub game;
    std::shared_ptr<FakeUnlockSectorService> unlock = std::make_shared<FakeUnlockSectorService>();
    // The clouds service as it is before its start (its services are the server's and the
    // platform's, which this context does not have).
    CloudsService clouds;
};

TEST_F(AreaTriggersInTheGameTest, EveryKindIsMadeAndTheStateKindsWaitForTheirEvents) {
    const std::vector<std::pair<int, std::string>> kinds = {
        {29, "AreaCleanedConditionTrigger"},           {33, "RepairBuildingConditionTrigger"},
        {65, "RemoveAllHutsConditionTrigger"},         {66, "MultiSectorConditionTrigger"},
        {71, "LockedAreaClickConditionTrigger"},       {83, "CollectDebrisTimesConditionTrigger"},
        {109, "UnlockCloudConditionTrigger"},          {111, "ClickOnRocksConditionTrigger"},
        {112, "ClearRocksConditionTrigger"},           {113, "RocksSpawnAmountConditionTrigger"},
        {115, "AmountUnlockCloudsConditionTrigger"},   {118, "DragLockedAreaRequirementsConditionTrigger"},
        {122, "DragRuinRequirementsConditionTrigger"}, {123, "CompletelyRepairRuinsConditionTrigger"},
    };
    // Checks only that a trigger is made and which class it has; the loop itself activates none of
    // them.
    for (const auto& [type, className] : kinds) {
        SCOPED_TRACE(className);
        const auto trigger = Make(Condition(type, {"1", "1", "1"}));
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->ClassName(), className);
    }

    const auto area = Activated(Condition(29, {"1", "1", "5"}));
    const auto tap = Activated(Condition(71));
    const auto level = Activated(Condition(66, {"9", "0"}));
    const auto huts = Activated(Condition(65));
    const auto cloud = Activated(Condition(109, {"7"}));
    // Covers the five triggers together: none may fire merely by being activated in this state.
    EXPECT_TRUE(firings.empty());
    EXPECT_FALSE(area->IsCompleted());
    // Cloud 7 is not standing in any service here, but as the service has not started, its absence
    // must not be read as a removal.
    EXPECT_FALSE(cloud->IsCompleted());

    // The report alone is enough for the cloud trigger, even though the service is still not
    // started.
    Instance<SignalCloudRemoved>().Dispatch(7);
    Instance<OnUnlockedAllHutsSignal>().Dispatch();
    // Sector 9 is still held at level 1 by the double, so this firing comes from the reported
    // values and not from the stored state.
    Instance<SignalStateMultiSector>().Dispatch(9, 0);
    EXPECT_EQ(Fired(cloud), 1);
    EXPECT_EQ(Fired(huts), 1);
    EXPECT_EQ(Fired(level), 1);
    // No tap or unlocking was dispatched, so these two must have stayed silent through the other
    // kinds' signals.
    EXPECT_EQ(Fired(tap), 0);
    EXPECT_EQ(Fired(area), 0);
}

}  // namespace area_triggers_tests
}  // namespace fd::test
