/*
 * Checks when the building-related condition triggers fire, by running them against a small fake
 * city instead of the real one. BuildingTriggersTest rebinds the game manager and the catalogue to
 * its own doubles, and its helpers place objects on three maps and dispatch the game's signals.
 * Placing or changing an object sends nothing by itself, so a trigger learns of it at activation
 * or through a later signal. Most cases are rows of kKindCases: the city is set up, the trigger is
 * activated, the events run, and the firings are compared at both points. Separate tests cover
 * delayed counts, answers without activation, progress across deactivation, and creation under the
 * game's own bindings.
 */
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/root/PlatformServices.h"
#include "city/mapobjects/MineSignals.h"
#include "citylife/attentions/AttentionService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/attentions/IRewardAttentionComponent.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "data/settings/CityMapSettings.h"
#include "player/RewardSignals.h"
#include "support/BuildingKindFakes.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "triggers/TriggerFixture.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd::test {
namespace building_triggers_tests {

// Building ids of the catalogue below.
constexpr int kHouse = 101;    // a dwelling listed in the town
constexpr int kStatue = 201;   // a decoration listed in the town
constexpr int kBarn = 301;     // a farm building, listed in the farm sector
constexpr int kUnknown = 999;  // no prototype
constexpr MapObjectintTypes kDecoration = MapObjectintTypes::Decoration;
constexpr MapObjectintTypes kDwelling = MapObjectintTypes::DwellingHouse;

// A map object with the members the building kinds read.
class TestObject : public StubMapBuilding {
public:
    // Only the id, kind and level are fixed here. The remaining state starts as an unblocked,
    // undiscovered object that is not claiming, and tests change it through the public fields.
    TestObject(int id, MapObjectintTypes objectKind, int objectLevel)
        : typeId(id), kind(objectKind), level(objectLevel) {}

    using StubMapBuilding::IsClaiming;
    using StubMapBuilding::Level;
    using StubMapBuilding::LockedSectorId;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorIds;
    using StubMapBuilding::WasDiscovered;

    // The middle argument is a constant 0, so two objects of the same typeId and level build their
    // ids from identical values. Tests that need to tell such objects apart have to hold the
    // pointers.
    MapObjectId Id() override { return MapObjectId::Make(typeId, 0, level); }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    int Level() const override { return level; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    // Null for objects made by Place; only Prototype fills the sector list, since it belongs to
    // the catalogue entry rather than to the placed object.
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return sectors; }
    std::string LockedSectorId() const override { return lockedSector; }
    bool IsBlocked() const override { return blocked; }
    bool WasDiscovered() const override { return discovered; }
    bool IsClaiming() const override { return claiming; }

    // TestMap::Add reads typeId and kind once to choose its lists. Changing either after placement
    // would leave the object filed under its old key, whereas level and the flags are read afresh
    // through the getters.
    int typeId;
    MapObjectintTypes kind;
    int level;
    bool blocked = false;
    bool discovered = false;
    bool claiming = false;
    std::string lockedSector;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors;
};

// Deriving from TestObject lets TownObject find a warehouse through its cast, so a row can raise
// its level after activation. Both capacities stay 0 because the rows here work with the level
// alone.
class TestWarehouse final : public TestObject, public IWarehouseMapObject {
public:
    explicit TestWarehouse(int warehouseLevel)
        : TestObject(401, MapObjectintTypes::Warehouse, warehouseLevel) {}
    int MaxCapacity() const override { return 0; }
    int CurrentCapacity() const override { return 0; }
};

// A reward attention over a map object.
class TestAttention : public IRewardAttentionComponent {
public:
    // The starting state is stored without a dispatch, so an attention that begins active can only
    // be noticed by asking it, not by listening.
    TestAttention(std::shared_ptr<IMapObject> target, bool active)
        : m_target(std::move(target)), m_active(active) {}

    bool IsActive() const override { return m_active; }
    // The new value is stored before the dispatch, so a listener that asks IsActive() already sees
    // it. The signal goes out on each call, even when the value did not change.
    void IsActive(bool value) override {
        m_active = value;
        m_onStateChanged.Dispatch(this);
    }
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override {}
    void Destroy() override {}
    std::shared_ptr<IMapObject> TargetModel() const override { return m_target; }

private:
    std::shared_ptr<IMapObject> m_target;
    bool m_active;
    signals::Signal<IAttention*> m_onStateChanged;
};

// An attention of another kind over the same objects.
class OtherAttention final : public IAttention {
public:
    // Reports active whatever was asked for, which makes it a decoy: a trigger that looked only at
    // the active flag and not at the kind of attention would be caught by it.
    bool IsActive() const override { return true; }
    // The value is dropped but the change is still announced, so listeners are exercised by an
    // attention that is no reward.
    void IsActive(bool /*value*/) override { m_onStateChanged.Dispatch(this); }
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override {}
    void Destroy() override {}

private:
    signals::Signal<IAttention*> m_onStateChanged;
};

// A sector map that keeps its objects' lookup lists by type id and kind, as the city map does.
class TestMap final : public StubCityMap {
public:
    // The sector is a member inherited from the stub, hence the assignment in the body instead of
    // an initialiser.
    explicit TestMap(BusinessSectorsTypes mapSector) { sector = mapSector; }

    using StubCityMap::FindMapObject;

    // One object goes into three containers that must agree: the placement order, the list of its
    // type id and the list of its kind. Add is the only place here that fills the two lookup maps,
    // so objects pushed elsewhere would not be found by them.
    void Add(const std::shared_ptr<IMapObject>& object) {
        objects.push_back(object);
        m_byId[object->ObjectTypeID().Value()].push_back(object);
        m_byKind[object->MapObjectType()].push_back(object);
    }
    // Gives the object of the kind that was placed first, or null when the kind has no list.
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const override {
        const MapObjects* list = FindAllMapObjects(kind);
        return list != nullptr && !list->empty() ? list->front() : nullptr;
    }
    // Null means that no object of the kind was ever added; a list exists only once Add has put
    // something in it. The returned pointer stays valid across later Adds because std::map does
    // not move its nodes, but iterators into the vector may not survive them.
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override {
        const auto found = m_byKind.find(kind);
        return found != m_byKind.end() ? &found->second : nullptr;
    }
    // Follows the same rule as the lookup by kind: null, not an empty list, for an id that was
    // never placed. The kBarnId rows with amount 0 depend on this case.
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
        const auto found = m_byId.find(typeId.Value());
        return found != m_byId.end() ? &found->second : nullptr;
    }

private:
    std::map<int, MapObjects> m_byId;
    std::map<MapObjectintTypes, MapObjects> m_byKind;
};

// The game manager's sector lookups over the test's maps.
class TestGameManager final : public testing::GameManagerStub {
public:
    // Filled by the fixture's constructor and shared with Place, which picks the target map from
    // here. Iteration follows the order of the enum values, not the order of insertion.
    std::map<BusinessSectorsTypes, std::shared_ptr<TestMap>> maps;

    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const override {
        // Each map offers only its first object of the kind to accepts, and the first accepted one
        // wins. A rejected object moves the search on to the next map.
        for (const auto& [sector, map] : maps) {
            const auto object = map->FindMapObject(kind);
            if (object != nullptr && accepts(*object)) {
                return object;
            }
        }
        return nullptr;
    }

protected:
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes sector,
                                           MapObjectintTypes kind) const override {
        const auto found = maps.find(sector);
        // A sector without a map and a map without such objects both give null, so callers see a
        // single form of "nothing there".
        return found != maps.end() ? found->second->FindAllMapObjects(kind) : nullptr;
    }
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
    }
};

// The building catalogue: one prototype per building id and per kind.
class TestCatalogue final : public StubMapObjectsData {
public:
    // The two indexes are filled together by Prototype. An id or kind that is absent from them has
    // no prototype, which is how kUnknown is made unknown.
    std::map<int, Entry> byId;
    std::map<MapObjectintTypes, Entry> byKind;

    // Returns null for an id without a prototype. The "NoPrototypeNeverFires" rows rely on it: an
    // object with id 999 can stand on the map and its trigger still stays silent.
    Entry GetByBuildingId(int buildingId) override {
        const auto found = byId.find(buildingId);
        return found != byId.end() ? found->second : nullptr;
    }
    Entry GetByBuildingType(MapObjectintTypes kind) override {
        const auto found = byKind.find(kind);
        return found != byKind.end() ? found->second : nullptr;
    }
};

// A context of the whole game whose city is the test's: a town, a farm and a global map, served
// through a game manager and a catalogue of the test. The signals are the context's own.
class BuildingTriggersTest : public TriggerFixture {
public:
    // The members are already constructed when this body runs, so the maps and doubles can be
    // wired here, ahead of SetUp.
    BuildingTriggersTest() {
        gameManager->maps = {{BusinessSectorsTypes::Town, town},
                             {BusinessSectorsTypes::Farm, farm},
                             {BusinessSectorsTypes::Global, global}};
        Prototype(kHouse, kDwelling, {BusinessSectorsTypes::Town});
        Prototype(kStatue, kDecoration, {BusinessSectorsTypes::Town});
        Prototype(kBarn, MapObjectintTypes::Animals, {BusinessSectorsTypes::Farm});
        // The lambda captures copies of the shared pointers, not the fixture, so the doubles stay
        // alive as long as the stored function does. It must be in place before
        // TriggerFixture::SetUp is called.
        values.rebind = [manager = gameManager, catalogue = catalogue](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(manager));
            binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
        };
    }

    void SetUp() override {
        // The base goes first because Instance reads from the context that it prepares.
        TriggerFixture::SetUp();
        // The city gets the same three map objects as the game manager. Handing over different
        // ones would let the two disagree about what stands where.
        Instance<IUserCity>().CityMaps({town, farm, global});
    }

    void TearDown() override {
        // The attentions go before the service that watches them.
        for (const auto& attention : attentions) {
            Instance<AttentionService>().Remove(attention.get());
        }
        attentions.clear();
    }

    using TriggerFixture::Instance;

    // The prototype is always level 1 and is separate from any placed object, so it never counts
    // as standing in the city.
    void Prototype(int typeId, MapObjectintTypes kind, std::vector<BusinessSectorsTypes> sectors) {
        auto prototype = std::make_shared<TestObject>(typeId, kind, 1);
        prototype->sectors = std::make_shared<std::vector<BusinessSectorsTypes>>(std::move(sectors));
        catalogue->byId[typeId] = prototype;
        // A second prototype of the same kind keeps the first entry here, whereas the line above
        // replaces the entry of a repeated id.
        catalogue->byKind.try_emplace(kind, prototype);
    }

    // A new object of the building id on the map of `sector`.
    std::shared_ptr<TestObject> Place(int typeId, int level = 1, bool blocked = false,
                                      BusinessSectorsTypes sector = BusinessSectorsTypes::Town) {
        // The kind follows from the id, and anything but the statue and the barn becomes a
        // dwelling. Place(kUnknown) therefore puts a dwelling with id 999 on the map, an object
        // that exists without a catalogue entry.
        const MapObjectintTypes kind = typeId == kStatue ? kDecoration
                                       : typeId == kBarn ? MapObjectintTypes::Animals
                                                         : kDwelling;
        auto object = std::make_shared<TestObject>(typeId, kind, level);
        object->blocked = blocked;
        // at() throws for a sector that has no map, so a wrong sector ends the test instead of
        // silently placing nothing. No signal is sent; a row that wants the trigger to hear of the
        // object passes it to Report or a similar helper.
        gameManager->maps.at(sector)->Add(object);
        return object;
    }
    // The town's object placed `index`th.
    std::shared_ptr<TestObject> TownObject(std::size_t index) {
        // An index past the end throws. The cast gives null for an object that is not a
        // TestObject; warehouses pass, since they derive from it.
        return std::dynamic_pointer_cast<TestObject>(town->GetMapObjects().at(index));
    }
    // The record of a condition of `kind` with the parameters "value_1", "value_2", ... in order
    // (an empty text leaves one out).
    static ConditionData ConditionOf(int kind, const std::vector<std::string>& params) {
        ConditionData data;
        data.ConditionId = 1;
        data.ConditionType = static_cast<ConditionTypes>(kind);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // The number in the name comes from the position, not from how many were added.
            // {kStatueId, "", "3"} yields "value_1" and "value_3" with no "value_2", which differs
            // from sending an empty "value_2".
            if (!params[i].empty()) {
                data.ServerParams.push_back({"value_" + std::to_string(i + 1), params[i]});
            }
        }
        return data;
    }
    // The object reports its blocked state.
    void Report(const std::shared_ptr<TestObject>& object) {
        // Sends the flag as it is now, so a row must change blocked before reporting. Changing the
        // flag alone goes unheard.
        Instance<SignalOnMapObjectBlockedStateChange>().Dispatch(object, object->blocked);
    }
    void Buy(const std::shared_ptr<TestObject>& object, int count) {
        // The count travels in the signal and is not taken from the map: Buy(house, 2) announces
        // two although one house was placed.
        Instance<SignalBuyMapObject>().Dispatch(object, count);
    }
    void Claim(const std::shared_ptr<TestObject>& object, bool all) {
        Instance<SignalOnClaimReward>().Dispatch(object, all);
    }
    void Unlock(int typeId) { Instance<SignalOnBuildingUnlocked>().Dispatch(Id_IMapObjectType(typeId)); }
    void ClearRock(const std::shared_ptr<TestObject>& object) {
        Instance<ClearMineRockReturnObjSignal>().Dispatch(object);
    }
    // Taps a view that shows the object (none: a tap without a view).
    void Tap(const std::shared_ptr<TestObject>& object) {
        // A tap without a view sends a null view pointer, a case separate from a view that shows
        // some other building.
        if (object == nullptr) {
            Instance<SignalOnMapObjectViewTap>().Dispatch(nullptr);
            return;
        }
        // Each tap makes a fresh game object with its own view, so one tap's model cannot leak
        // into the next.
        MapObjectView& view = engine.CreateGameObject("Tapped").AddComponent<MapObjectView>();
        view.MapObjectModel(object);
        Instance<SignalOnMapObjectViewTap>().Dispatch(&view);
    }
    // Registers an attention over the object with the game's attention service.
    IAttention& Attention(const std::shared_ptr<TestObject>& object, bool active, bool reward = true) {
        // With reward false, both object and active are ignored, because OtherAttention has
        // neither a target nor a stored state.
        attentions.push_back(
            reward ? std::unique_ptr<IAttention>(std::make_unique<TestAttention>(object, active))
                   : std::make_unique<OtherAttention>());
        // The service gets a raw pointer while the vector keeps ownership, so the entry must
        // remain in attentions until it is removed from the service. The returned reference
        // survives later additions, since growing the vector moves the unique_ptrs and not the
        // attentions.
        Instance<AttentionService>().Add(attentions.back().get());
        return *attentions.back();
    }
    void UpgradeWarehouse() { Instance<SignalWarehouseCapacityUpgrade>().Dispatch(); }
    // Place cannot do this, as it builds plain TestObjects that are no IWarehouseMapObject.
    std::shared_ptr<TestWarehouse> PlaceWarehouse(int level) {
        auto warehouse = std::make_shared<TestWarehouse>(level);
        town->Add(warehouse);
        return warehouse;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // One frame is about 16.7 milliseconds, so even a single tick passes the
            // one-millisecond delay of the amount 0 count.
            engine.Tick(1.0F / 60.0F);
        }
    }

    std::shared_ptr<TestGameManager> gameManager = std::make_shared<TestGameManager>();
    std::shared_ptr<TestCatalogue> catalogue = std::make_shared<TestCatalogue>();
    std::shared_ptr<TestMap> town = std::make_shared<TestMap>(BusinessSectorsTypes::Town);
    std::shared_ptr<TestMap> farm = std::make_shared<TestMap>(BusinessSectorsTypes::Farm);
    std::shared_ptr<TestMap> global = std::make_shared<TestMap>(BusinessSectorsTypes::Global);
    // Owns what Attention registers. Its last element is also how a row gets back an attention
    // that was created in the city step.
    std::vector<std::unique_ptr<IAttention>> attentions;
};

// One row: the kind and its parameters, the city before activation, the events after it, and how
// often the trigger has fired by the end of activation and by the end of the events.
struct KindCase {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique and consist of letters, digits and underscores.
    std::string name;
    int kind;
    // Positional texts for ConditionOf. The BuyById rows show how amounts are read: a missing one,
    // "two" and "4294967298" all count as 0 and fire at activation. The last is 2^32 + 2, so a
    // conversion that wrapped would give 2 and stay silent.
    std::vector<std::string> params;
    // Runs before the trigger exists, so whatever it places is already standing when activation
    // counts.
    std::function<void(BuildingTriggersTest&)> city;
    std::function<void(BuildingTriggersTest&)> events;
    int firedAtActivation;
    // A running total that includes the firings at activation: 1 and 1 means that the events added
    // none.
    int firedAtEnd;
};

using World = BuildingTriggersTest;
void Nothing(World& /*world*/) {}

// These strings must stay above the table. Objects of one source file are initialised from top to
// bottom, and the rows copy the texts while they are built.
const std::string kHouseId = std::to_string(kHouse);
const std::string kStatueId = std::to_string(kStatue);
const std::string kBarnId = std::to_string(kBarn);
const std::string kUnknownId = std::to_string(kUnknown);
const std::string kDecorationKind = std::to_string(static_cast<int>(kDecoration));

const KindCase kKindCases[] = {
    // BuildingConstructById (54): objects of exactly the level, blocked ones too.
    {"ConstructById_CountsBlockedObjectsOfTheLevel",
     54,
     {kHouseId, "2", "2"},
     [](World& w) {
         // Two houses of level 2 meet the amount of 2, the blocked one included, while the level 3
         // house adds nothing. The event then reports a house of level 1; that still causes a
         // recount, the two are found again, and the total becomes 2.
         w.Place(kHouse, 2);
         w.Place(kHouse, 2, true);
         w.Place(kHouse, 3);
     },
     [](World& w) { w.Report(w.Place(kHouse, 1)); },
     1,
     2},
    {"ConstructById_OtherLevelsDoNotCount",
     54,
     {kHouseId, "2", "2"},
     [](World& w) {
         // One house of level 2 against an amount of 2: the level 3 house is not accepted in place
         // of the second.
         w.Place(kHouse, 2);
         w.Place(kHouse, 3);
     },
     Nothing,
     0,
     0},
    {"ConstructById_AmountZeroNeedsOneObjectOfTheLevel",
     54,
     {kHouseId, "3", "0"},
     [](World& w) { w.Place(kHouse, 2); },
     [](World& w) { w.Report(w.Place(kHouse, 3)); },
     0,
     1},
    {"ConstructById_BlockedReportsAndOtherIdsAreIgnored",
     54,
     {kHouseId, "1", "1"},
     Nothing,
     [](World& w) {
         // Two blocked houses of level 1 would already satisfy a count of 1, since this kind
         // counts blocked objects. What keeps the total at 0 is the filter on reports: one comes
         // from a blocked house and the other from a different id.
         w.Place(kHouse, 1, true);
         w.Report(w.Place(kHouse, 1, true));
         w.Report(w.Place(kStatue, 1));
     },
     0,
     0},
    {"ConstructById_NoPrototypeNeverFires",
     54,
     {kUnknownId, "1", "1"},
     [](World& w) { w.Place(kUnknown); },
     Nothing,
     0,
     0},

    // BuildingHaveById (55): unblocked objects of the level (0 any); amount 0 means none, one
    // millisecond later.
    {"HaveById_LevelZeroCountsEveryLevel",
     55,
     {kHouseId, "0", "2"},
     [](World& w) {
         // Levels 1 and 3 add up to 2 because level 0 matches any level for this kind.
         w.Place(kHouse, 1);
         w.Place(kHouse, 3);
     },
     Nothing,
     1,
     1},
    {"HaveById_BlockedObjectsDoNotCountUntilTheyReport",
     55,
     {kHouseId, "2", "2"},
     [](World& w) {
         w.Place(kHouse, 2);
         w.Place(kHouse, 2, true);
     },
     [](World& w) {
         // The second house is unblocked in place and then reported, which lifts the count from 1
         // to 2. Without the report the trigger would have no cause to count again.
         w.TownObject(1)->blocked = false;
         w.Report(w.TownObject(1));
     },
     0,
     1},
    {"HaveById_ARockClearedCountsAsAReport",
     55,
     {kHouseId, "1", "1"},
     Nothing,
     [](World& w) { w.ClearRock(w.Place(kHouse, 1)); },
     0,
     1},
    {"HaveById_AmountZeroFiresAMillisecondLaterWhenNoneStands",
     55,
     {kHouseId, "0", "0"},
     [](World& w) { w.Place(kHouse, 1, true); },
     [](World& w) { w.Frames(2); },
     0,
     1},
    {"HaveById_AmountZeroWithoutAnyObjectOfTheId",
     55,
     {kBarnId, "0", "0"},
     Nothing,
     [](World& w) { w.Frames(2); },
     0,
     1},
    {"HaveById_AmountZeroWaitsWhileOneStands",
     55,
     {kHouseId, "2", "0"},
     [](World& w) { w.Place(kHouse, 2); },
     [](World& w) { w.Frames(2); },
     0,
     0},
    {"HaveById_NoPrototypeNeverFires",
     55,
     {kUnknownId, "0", "0"},
     Nothing,
     [](World& w) { w.Frames(2); },
     0,
     0},

    // BuildingHaveByType (57): the level is exact, 0 included.
    {"HaveByType_LevelZeroIsLevelZeroOnly",
     57,
     {kDecorationKind, "0", "2"},
     [](World& w) {
         // Only one of these statues has level 0, so the count is 1 of 2 until the event reports
         // another of level 0. Under the rule of kind 55, where 0 is any level, it would have
         // fired at activation.
         w.Place(kStatue, 0);
         w.Place(kStatue, 1);
     },
     [](World& w) { w.Report(w.Place(kStatue, 0)); },
     0,
     1},
    {"HaveByType_AmountZeroMeansNone",
     57,
     {kDecorationKind, "3", "0"},
     [](World& w) { w.Place(kStatue, 1); },
     [](World& w) { w.Report(w.Place(kStatue, 3)); },
     1,
     1},
    {"HaveByType_ARockClearedCountsAsAReport",
     57,
     {kDecorationKind, "1", "1"},
     Nothing,
     [](World& w) { w.ClearRock(w.Place(kStatue, 1)); },
     0,
     1},

    // ConstructBuilding (3): undiscovered objects at or above the level, each once.
    {"Construct_TheSameObjectCountsOnce",
     3,
     {kHouseId, "2", "2"},
     Nothing,
     [](World& w) {
         // The same pointer is reported twice and counts as one house, so the amount of 2 is not
         // reached.
         const auto house = w.Place(kHouse, 2);
         w.Report(house);
         w.Report(house);
     },
     0,
     0},
    {"Construct_TwoObjectsReachTheAmount",
     3,
     {kHouseId, "2", "2"},
     Nothing,
     [](World& w) {
         // Only the first and the last report count. Level 3 is above the required 2 and gives 1;
         // the level 1, discovered and blocked houses add nothing; the final level 2 house makes 2
         // and fires.
         w.Report(w.Place(kHouse, 3));
         w.Report(w.Place(kHouse, 1));
         auto discovered = w.Place(kHouse, 2);
         // Place has no parameter for this flag, so it is set between placing and reporting; the
         // trigger sees it when the report arrives.
         discovered->discovered = true;
         w.Report(discovered);
         w.Report(w.Place(kHouse, 2, true));
         w.Report(w.Place(kHouse, 2));
     },
     0,
     1},
    {"Construct_AmountZeroFiresAtActivation", 3, {kHouseId, "1"}, Nothing, Nothing, 1, 1},

    // ConstructAdornmentById (94) and ByType (96): what stands at activation is no progress.
    {"ConstructAdornmentById_CountsTheFifthBesideFour",
     94,
     {kStatueId, "1"},
     [](World& w) {
         // Four statues form the baseline, so four standing ones are worth no progress towards the
         // amount of 1.
         for (int i = 0; i < 4; ++i) {
             w.Place(kStatue);
         }
     },
     [](World& w) {
         // Reporting a statue from the baseline leaves the count at four and does not fire. The
         // fifth statue is the first progress and does.
         w.Report(w.TownObject(0));
         w.Report(w.Place(kStatue));
     },
     0,
     1},
    {"ConstructAdornmentById_NeedsTwoNewOnes",
     94,
     {kStatueId, "2"},
     [](World& w) { w.Place(kStatue); },
     [](World& w) {
         // The first report is progress 1 of 2. The blocked statue's report and the one of another
         // id add nothing, so the total stays at 0.
         w.Report(w.Place(kStatue));
         w.Report(w.Place(kStatue, 1, true));
         w.Report(w.Place(kHouse));
     },
     0,
     0},
    {"ConstructAdornmentById_AmountZeroFiresAtActivation", 94, {kStatueId}, Nothing, Nothing, 1, 1},
    {"ConstructAdornmentByType_CountsNewObjectsOfTheKindOnEveryMap",
     96,
     {kDecorationKind, "2"},
     [](World& w) { w.Place(kStatue); },
     [](World& w) {
         // The baseline is the single statue in town. The farm statue is progress 1, the house is
         // of another kind, and the level 2 statue makes 2: neither the map nor the level matters
         // here.
         w.Report(w.Place(kStatue, 1, false, BusinessSectorsTypes::Farm));
         w.Report(w.Place(kHouse));
         w.Report(w.Place(kStatue, 2));
     },
     0,
     1},

    // HaveAdornmentById (93) over all city maps, outside locked areas.
    {"HaveAdornmentById_IgnoresObjectsInLockedAreas",
     93,
     {kStatueId, "", "2"},
     [](World& w) {
         // Of three statues only the farm's counts at activation: the second is in a locked area
         // and the third is blocked. That is 1 of 2, and the statue reported later completes it.
         w.Place(kStatue, 1, false, BusinessSectorsTypes::Farm);
         w.Place(kStatue)->lockedSector = "area_7";
         w.Place(kStatue, 1, true);
     },
     [](World& w) { w.Report(w.Place(kStatue)); },
     0,
     1},

    // HaveAdornmentByType (95): one unblocked, and all of them together reach the amount.
    {"HaveAdornmentByType_OneUnblockedOfThree",
     95,
     {kDecorationKind, "", "3"},
     [](World& w) {
         // The count of 3 includes the two blocked statues; the third supplies the one unblocked
         // statue that is also needed.
         w.Place(kStatue, 1, true);
         w.Place(kStatue, 1, true);
         w.Place(kStatue);
     },
     Nothing,
     1,
     1},
    {"HaveAdornmentByType_AllBlockedNeverFire",
     95,
     {kDecorationKind, "", "3"},
     [](World& w) {
         // The amount of 3 is reached, but no statue is unblocked, so neither activation nor the
         // report of a blocked one fires.
         for (int i = 0; i < 3; ++i) {
             w.Place(kStatue, 1, true);
         }
     },
     [](World& w) { w.Report(w.TownObject(0)); },
     0,
     0},

    // BuyMapObjectById (100) and ByType (99): counts summed.
    {"BuyById_OneReportOfTwoFires",
     100,
     {kHouseId, "2"},
     Nothing,
     [](World& w) { w.Buy(w.Place(kHouse), 2); },
     0,
     1},
    {"BuyById_SumsReportsAndIgnoresOtherIds",
     100,
     {kHouseId, "2"},
     Nothing,
     [](World& w) {
         // The house counts sum to 1, 2 and 3, with the statue's 5 left out. The trigger fires at
         // 2 and again at 3, because reaching the amount does not stop it from listening.
         const auto house = w.Place(kHouse);
         w.Buy(house, 1);
         w.Buy(w.Place(kStatue), 5);
         w.Buy(house, 1);
         w.Buy(house, 1);
     },
     0,
     2},
    {"BuyById_AmountZeroFiresAtActivation", 100, {kHouseId}, Nothing, Nothing, 1, 1},
    {"BuyById_AnAmountThatIsNoIntegerIsZero", 100, {kHouseId, "two"}, Nothing, Nothing, 1, 1},
    {"BuyById_AnAmountBeyond32BitsIsZero", 100, {kHouseId, "4294967298"}, Nothing, Nothing, 1, 1},
    {"BuyByType_CountsTheKind",
     99,
     {kDecorationKind, "3"},
     Nothing,
     [](World& w) {
         // The statues give 2 and then 1, which reaches 3; the house's 2 is of another kind. The
         // second statue has level 2, so the level plays no part.
         w.Buy(w.Place(kStatue), 2);
         w.Buy(w.Place(kHouse), 2);
         w.Buy(w.Place(kStatue, 2), 1);
     },
     0,
     1},

    // BuildingUnlocked (5).
    {"Unlocked_WithoutAnIdFiresAtActivation", 5, {}, Nothing, Nothing, 1, 1},
    {"Unlocked_FiresForItsIdOnly",
     5,
     {kHouseId},
     Nothing,
     [](World& w) {
         // The statue comes first to show that a different id leaves the trigger waiting.
         w.Unlock(kStatue);
         w.Unlock(kHouse);
     },
     0,
     1},

    // ClickOnBuilding (70).
    {"Click_FiresForATapOnItsBuilding",
     70,
     {kHouseId},
     Nothing,
     [](World& w) {
         // A tap without a view and a tap on another building must both pass without a firing;
         // only the third one matches.
         w.Tap(nullptr);
         w.Tap(w.Place(kStatue));
         w.Tap(w.Place(kHouse));
     },
     0,
     1},

    // UpgradeWarehouse (88): the level parameter is "value_2".
    {"Warehouse_AtTheLevelFiresAtActivation",
     88,
     {"5", "2"},
     [](World& w) { w.PlaceWarehouse(2); },
     Nothing,
     1,
     1},
    {"Warehouse_FiresWhenAnUpgradeReachesTheLevel",
     88,
     {"", "3"},
     [](World& w) { w.PlaceWarehouse(2); },
     [](World& w) {
         // The upgrade signal carries no level, so the trigger has to look at the warehouse. This
         // first signal finds it still at level 2 and does nothing.
         w.UpgradeWarehouse();
         // The level must rise before the next signal, which then finds the required 3.
         w.TownObject(0)->level = 3;
         w.UpgradeWarehouse();
     },
     0,
     1},
    {"Warehouse_NoneNeverFires", 88, {"", "0"}, Nothing, [](World& w) { w.UpgradeWarehouse(); }, 0, 0},

    // HaveBuildingReward (121): an active reward attention over the building at exactly the level.
    {"HaveReward_FiresOnceAtActivationForSeveral",
     121,
     {kHouseId, "2"},
     [](World& w) {
         // Two matching attentions are active at activation, yet the expected total is 1: one
         // match is enough and the others do not add firings.
         w.Attention(w.Place(kHouse, 2), true);
         w.Attention(w.Place(kHouse, 2), true);
         w.Attention(w.Place(kHouse, 2), false, false);
     },
     Nothing,
     1,
     1},
    {"HaveReward_FiresWhenOneOfItsBuildingTurnsActive",
     121,
     {kHouseId, "2"},
     [](World& w) {
         // Each attention misses by one property: the first by its level, the second by its
         // building, and the third by being inactive.
         w.Attention(w.Place(kHouse, 3), true);
         w.Attention(w.Place(kStatue, 2), true);
         w.Attention(w.Place(kHouse, 2), false);
     },
     [](World& w) {
         // Take this reference before the next line, which appends another attention and so
         // changes what back() returns.
         IAttention& waiting = *w.attentions.back();
         // Announces an active attention over a fitting house that is no reward attention; it must
         // not fire.
         w.Attention(w.Place(kHouse, 2), true, false).IsActive(true);
         // Turning active fires the trigger. Turning inactive on the next line dispatches the same
         // signal and must add nothing.
         waiting.IsActive(true);
         waiting.IsActive(false);
     },
     0,
     1},

    // CollectBuildingReward (126): 0 is any building and any level, otherwise that one.
    {"CollectReward_ZeroAndZeroTakeAnyObjectOfAnyLevel",
     126,
     {"0", "0"},
     Nothing,
     [](World& w) {
         // With "0" as level, a level 0 house and a level 4 statue both count. The third claim
         // passes all as false and is ignored, which leaves 2.
         w.Claim(w.Place(kHouse, 0), true);
         w.Claim(w.Place(kStatue, 4), true);
         w.Claim(w.Place(kHouse, 2), false);
     },
     0,
     2},
    {"CollectReward_APositiveLevelIsThatLevel",
     126,
     {"0", "2"},
     Nothing,
     [](World& w) {
         // Levels 3 and 1 show that the level is compared for equality, not as a minimum; the
         // building may be any, so the statue of level 2 fires.
         w.Claim(w.Place(kHouse, 3), true);
         w.Claim(w.Place(kHouse, 1), true);
         w.Claim(w.Place(kStatue, 2), true);
     },
     0,
     1},
    {"CollectReward_TheBuildingId",
     126,
     {kHouseId},
     Nothing,
     [](World& w) {
         // A claim for another id and one without an object are both ignored. With no level
         // parameter, the house of level 5 counts.
         w.Claim(w.Place(kStatue, 1), true);
         w.Claim(w.Place(kHouse, 5), true);
         w.Claim(nullptr, true);
     },
     0,
     1},
};

class BuildingKindsTest : public BuildingTriggersTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BuildingKindsTest, FiresAsItsRowSays) {
    const KindCase& row = GetParam();
    // The order matters: several kinds count or take a baseline at activation, so the city has to
    // be complete before the trigger is activated.
    row.city(*this);
    const auto trigger = Activated(ConditionOf(row.kind, row.params));
    // Stops the row here, because Fired below needs an existing trigger.
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(Fired(trigger), row.firedAtActivation) << "at activation";
    row.events(*this);
    EXPECT_EQ(Fired(trigger), row.firedAtEnd) << "after the events";
}

// The row's name replaces gtest's running index, so a failing case can be found by its text in the
// table.
INSTANTIATE_TEST_SUITE_P(Kinds, BuildingKindsTest, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& row) { return row.param.name; });

// The assembled game binds every signal and service the kinds inject: each is made from its record
// under its class's name, over the platform services the game root gives its context.
class BuildingKindsInTheGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::GameContextValues values;
        values.engine = &engine;
        values.platform = &platform;
        values.cityMapSettings = std::make_shared<CityMapSettings>();
        values.uiManager = &panels;
        // Set on the context before it is started, unlike the values above, which travel in the
        // struct that is moved into StartGameContext.
        context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
        testing::StartGameContext(context, std::move(values));
    }

    // The declaration order carries the lifetimes: platform is built from engine, and context
    // comes last so that it is destroyed first, while the engine, platform and panels it was given
    // still exist.
    engine::Engine engine;
    PlatformServices platform{engine};
    PanelsUiManager panels;
    FarrowdaleGameContext context;
};

TEST_F(BuildingKindsInTheGameTest, EveryKindIsMadeUnderItsClassName) {
    const std::pair<int, std::string_view> kinds[] = {
        {3, "ConstructBuildingConditionTrigger"},
        {5, "MBuildingUnlockedConditionTrigger"},
        {54, "AmountOfBuildingConditionTrigger"},
        {55, "BuildingHaveByIdConditionTrigger"},
        {57, "BuildingHaveByTypeConditionTrigger"},
        {70, "BuildingClickConditionTrigger"},
        {88, "UpgradeWarehouseTimesConditionTrigger"},
        {93, "HaveAdornmentByIdConditionTrigger"},
        {94, "ConstructAdornmentByIdConditionTrigger"},
        {95, "HaveAdornmentByTypeConditionTrigger"},
        {96, "ConstructAdornmentByTypeConditionTrigger"},
        {99, "BuyMapObjectByTypeConditionTrigger"},
        {100, "BuyMapObjectByIdConditionTrigger"},
        {121, "HaveBuildingRewardTrigger"},
        {126, "CollectBuildingRewardTrigger"},
    };
    ITriggersService& triggers = context.GetInjectionBinder().Get<ITriggersService>();
    for (const auto& [kind, className] : kinds) {
        // Every kind gets the same three texts, since this test checks only that a trigger can be
        // made, activated and named, not when it fires.
        ConditionData data = BuildingTriggersTest::ConditionOf(kind, {"1", "1", "1"});
        const auto trigger = triggers.CreateConditionTrigger(data, ConditionSource::Tutorial);
        ASSERT_NE(trigger, nullptr) << kind;
        // Activation runs against the game's own services, so a kind that could be created but not
        // started would show up here. Deactivate ends it before the next kind is made.
        trigger->Activate();
        EXPECT_EQ(trigger->ClassName(), className);
        trigger->Deactivate();
    }
}

// The count of BuildingHaveById for an amount of 0 waits a millisecond and belongs to the
// activation that started it.
TEST_F(BuildingTriggersTest, TheDelayedCountOfNoneIsDroppedWithItsActivation) {
    // Leaves a delayed count pending, which the Deactivate on the next line must cancel; no frame
    // passes in between.
    const auto deactivated = Activated(ConditionOf(55, {kHouseId, "0", "0"}));
    deactivated->Deactivate();
    auto destroyed = Activated(ConditionOf(55, {kHouseId, "0", "0"}));
    Triggers().DeactivateHintTriggers(ConditionSource::Tutorial);
    // Activated once more so that a count is pending when the next line drops the test's pointer.
    destroyed->Activate();
    destroyed.reset();
    const auto again = Activated(ConditionOf(55, {kHouseId, "0", "0"}));
    // Two activations start two counts, and the first must die with its deactivation. If it
    // survived, this trigger would fire twice.
    again->Deactivate();
    again->Activate();
    Frames(3);

    EXPECT_EQ(Fired(deactivated), 0);
    EXPECT_EQ(Fired(again), 1);
    // The destroyed trigger can no longer be asked through Fired, so the total of all firings is
    // what shows that it stayed silent.
    EXPECT_EQ(firings.size(), 1U) << "only the count of the last activation fired";
}

// A group deactivates its member from inside the delayed count that fires it.
TEST_F(BuildingTriggersTest, TheDelayedCountOfNoneMayEndInItsGroup) {
    const std::shared_ptr<IConditionsGroup> group =
        Triggers().CreateGroup(ConditionSource::WeeklyQuests, -1, -1);
    // No barn is placed, so "none stands" holds and only the delay separates activation from the
    // firing.
    group->Add(ConditionOf(55, {kBarnId, "0", "0"}));
    group->Activate();
    // Still false directly after activation, which confirms that the firing below comes from the
    // delayed count and runs inside a frame.
    EXPECT_FALSE(group->Triggered());
    Frames(3);
    EXPECT_TRUE(group->Triggered());
    EXPECT_FALSE(group->Triggers().front()->IsActivated());
    EXPECT_EQ(firings.size(), 1U);
}

TEST_F(BuildingTriggersTest, HaveByIdAnswersAtOnceAndLeavesOutPendingClaims) {
    const auto house = Place(kHouse, 2);
    // These triggers are made but never activated, so IsCompleted has to work out its answer from
    // the city when called.
    const auto two = Make(ConditionOf(55, {kHouseId, "2", "1"}));
    const auto none = Make(ConditionOf(55, {kHouseId, "2", "0"}));
    const auto unknown = Make(ConditionOf(55, {kUnknownId, "0", "0"}));
    const auto noList = Make(ConditionOf(55, {kBarnId, "0", "0"}));
    EXPECT_TRUE(two->IsCompleted());
    EXPECT_FALSE(none->IsCompleted());
    // Changing one flag on the same house swaps both answers: a claiming house no longer counts,
    // so "at least 1" fails and "none" holds. It also shows that the result is not cached.
    house->claiming = true;
    EXPECT_FALSE(two->IsCompleted());
    EXPECT_TRUE(none->IsCompleted());
    // None of that id stands either, but without a prototype the answer is false even for amount
    // 0.
    EXPECT_FALSE(unknown->IsCompleted());
    // The barn has a prototype but was never placed, so its lookup gives no list at all, and that
    // counts as zero objects.
    EXPECT_TRUE(noList->IsCompleted());
}

TEST_F(BuildingTriggersTest, HaveByTypeAnswersWithoutActivation) {
    Place(kStatue, 2);
    EXPECT_TRUE(Make(ConditionOf(57, {kDecorationKind, "2", "1"}))->IsCompleted());
    EXPECT_FALSE(Make(ConditionOf(57, {kDecorationKind, "2", "2"}))->IsCompleted());
    EXPECT_FALSE(Make(ConditionOf(57, {"33", "0", "0"}))->IsCompleted());
    // The kind is known through the barn's prototype and has no standing object, so an amount of 0
    // is met.
    EXPECT_TRUE(
        Make(ConditionOf(57, {std::to_string(static_cast<int>(MapObjectintTypes::Animals)), "1", "0"}))
            ->IsCompleted());
}

// Counting and baseline progress lives as long as the trigger; an inactive trigger hears nothing.
TEST_F(BuildingTriggersTest, ProgressSurvivesDeactivation) {
    // The first trigger adds up purchases and the second measures against a baseline; both need 2
    // and get 1 before they are deactivated.
    const auto bought = Activated(ConditionOf(100, {kHouseId, "2"}));
    const auto built = Activated(ConditionOf(94, {kStatueId, "2"}));
    const auto house = Place(kHouse);
    Buy(house, 1);
    Report(Place(kStatue));
    bought->Deactivate();
    built->Deactivate();
    // Neither signal is heard. If either were, that trigger would reach 2 and fire now or after
    // the next activation.
    Buy(house, 1);
    Report(Place(kStatue));
    EXPECT_EQ(Fired(bought), 0);
    EXPECT_EQ(Fired(built), 0);

    bought->Activate();
    built->Activate();
    EXPECT_EQ(Fired(bought), 0);
    EXPECT_EQ(Fired(built), 0) << "the statue placed while inactive is part of the new baseline";
    // One more of each completes the amounts: the purchases heard are 1 + 1, and the statues are 1
    // from the first activation plus 1 beyond the new baseline.
    Buy(house, 1);
    Report(Place(kStatue));
    EXPECT_EQ(Fired(bought), 1);
    EXPECT_EQ(Fired(built), 1);
}

}  // namespace building_triggers_tests
}  // namespace fd::test
