/*
 * Tests DepositService with small map objects that carry some of its four roles: deposit provider,
 * map object provider, deposit consumer and map object consumer. The fixture connects a service to
 * signals, a fake game manager, a fake block service and an engine that passes frames. A test sets
 * flags on the objects, adds them or dispatches a signal, then reads the lists through Roles and
 * Pairs, and the refreshes and shown attentions through RecordingAttention. Objects have no view
 * until ViewFor makes one. Services made inside a test share the fixture's signals, so the loops
 * that call Init also call Dispose before the next case.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "city/map/DepositService.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/IUnlockableByCondition.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewServices.h"
#include "support/MapObjectViewTemplates.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/MapObjectViewComponent.h"

#include <gtest/gtest.h>

namespace fd {
namespace deposit_service_tests {

// A map object whose registration flags the test sets.
class Thing : public test::StubMapBuilding {
public:
    // While this holds an id such as "12", the object stays off the lists; clearing it opens the
    // area, but the service learns of that only through lockedAreaChange.
    std::string locked;
    bool blocked = false;
    // This counts at two moments: an object already removed is not listed, and a listed consumer
    // stops counting as unfulfilled once the flag is set.
    bool removed = false;
    MapObjectintTypes kind = MapObjectintTypes::DwellingHouse;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;

    // Type id and level together are what a requirement record names, so two debris with 5/1 and
    // 6/2 answer to different records.
    int typeId = 0;
    int level = 0;

    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::Level;
    using StubMapBuilding::LockedSectorId;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;

    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    int Level() const override { return level; }

    std::string LockedSectorId() const override { return locked; }
    bool IsBlocked() const override { return blocked; }
    bool IsRemovedBuilding() const override { return removed; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    // The enum value itself serves as the id, so a blocked cell entered in FakeBlockService under
    // the same sector can be matched to this object.
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(sector));
    }
};

// The deposit half of a consumer. AddDeposit is empty, so nothing lowers `remaining` by itself: a
// test sets both figures by hand, and they need not agree with each other.
class DepositConsumerPart : public IDepositConsumer {
public:
    float total = 6;
    float remaining = 6;
    float TotalDeposit() const override { return total; }
    float RemainingDeposit() const override { return remaining; }
    void AddDeposit(IDepositProvider*) override {}
    void Unlock() override {}
    // Nothing assigns m_price, so the answer is always an empty optional.
    std::optional<Price> StartTimerPrice() const override { return m_price; }
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return nullptr; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    bool ReadyToPickUp() const override { return false; }
    bool IsConstructionInProgress() const override { return false; }
    void StartTimer() override {}
    bool IsNeedAndCanDecreaseWorkers() override { return true; }
    bool IsNeedWorkers() const override { return false; }

private:
    std::optional<Price> m_price;
};

// Requires the objects of its list.
class RequirementsPart : public IMapObjectConsumer {
public:
    // Objects are compared by address, so two debris with equal fields are still different
    // requirements. The pointers own nothing; the test has to keep the objects alive for as long
    // as it uses them.
    std::vector<const IMapObject*> required;
    // Set by hand and not worked out from `required`, so a test can give a consumer available
    // providers without naming any.
    bool availableProviders = false;
    bool Requires(const IMapObject& mapObject) const override {
        return std::find(required.begin(), required.end(), &mapObject) != required.end();
    }
    bool HasAvailableProviders() const override { return availableProviders; }
};

// Keeps requirement records, as the game's consumers do, and requires what an open one names.
class RecordedRuin final : public Thing, public IMapObjectConsumer, public IFulfillable {
public:
    MapObjectRequirements records;
    bool IsFulfilled() const override { return false; }
    const MapObjectRequirements& Requirements() const override { return records; }
    // An open record has status 0, and both type id and level must agree: {5, 1, 0} matches a
    // debris of type 5 and level 1, while {5, 2, 0} does not. A blocked object is refused whatever
    // the records say, so a provider must be unblocked before the question is asked. With no
    // records the answer is false.
    bool Requires(const IMapObject& mapObject) const override {
        return !mapObject.IsBlocked() &&
               std::any_of(records.begin(), records.end(), [&mapObject](const auto& record) {
                   return record->Status() == 0 && record->BuildingId() == mapObject.ObjectTypeID().Value() &&
                          record->BuildingLevel() == mapObject.Level();
               });
    }
    bool HasAvailableProviders() const override { return false; }
};

// Has both provider roles and no consumer role, so a free one reads "DP--" in Roles.
class Debris final : public Thing, public IDepositProvider, public IMapObjectProvider {
public:
    int DepositAmount() const override { return 2; }
};

// Fulfilment follows `remaining`: at 2 the sector is still open, at 0 it is done, whatever `total`
// says.
class DepositSector final : public Thing, public DepositConsumerPart, public IFulfillable {
public:
    bool IsFulfilled() const override { return remaining <= 0; }
};

class Ruin final : public Thing, public RequirementsPart, public IFulfillable {
public:
    // Independent of `required`, so a test can have a ruin that still requires an object and yet
    // is done.
    bool fulfilled = false;
    bool IsFulfilled() const override { return fulfilled; }
};

// A dwelling plays every role.
class Dwelling final : public Thing,
                       public IDepositProvider,
                       public IMapObjectProvider,
                       public DepositConsumerPart,
                       public RequirementsPart,
                       public IFulfillable {
public:
    int DepositAmount() const override { return 1; }
    // Stays open even when `remaining` is 0, unlike DepositSector.
    bool IsFulfilled() const override { return false; }
};

// Starts available or waiting, as the constructor argument says. The property is handed out by
// reference, so a test's SetValue reaches whoever has subscribed to the same property.
class GlobalBuilding final : public Thing, public IMapObjectProvider, public IUnlockableByCondition {
public:
    explicit GlobalBuilding(bool available) : m_available(available) {}
    rx::ReactiveProperty<bool>& IsAvailable() override { return m_available; }

private:
    rx::ReactiveProperty<bool> m_available;
};

// Keeps two separate records, because a refresh and a shown attention are different results:
// `updates` counts the refreshes, and `shown` holds the type of each attention in the order they
// were shown.
class RecordingAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { ++updates; }
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& attention) override {
        shown.push_back(attention.AttentionType);
    }
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    int updates = 0;
    std::vector<AttentionsTypes> shown;
};

class FakeGameManager final : public fd::testing::GameManagerStub {
public:
    IUserCity* city = nullptr;
    // Null unless a test sets it; then the global buildings have to come from the city's own
    // global map.
    fd::GlobalCityMapView* globalView = nullptr;
    // The keys are bare addresses and do not keep the objects alive. A new object may be given the
    // address of a freed one, so the loops that replace their objects clear this map.
    std::map<const IMapObject*, MapObjectView*> views;

    IUserCity* CurrentUserCity() const override { return city; }
    fd::GlobalCityMapView* GlobalCityMapView() const override { return globalView; }
    // An object that never went through ViewFor gives null, which is how the tests express "no
    // view". The lookup uses find, so asking adds no entry.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
};

class FakeBlockService final : public IBlockService {
public:
    std::set<std::pair<BusinessSectorsTypes, std::pair<int, int>>> blocked;
    void InitCliffsData(const std::vector<CliffSectorData>&) override {}
    // The sector is part of the key: {3, 4} blocked in Farm leaves {3, 4} in Town free. SetBlocked
    // does nothing, so tests write to `blocked` directly, and no cell change signal goes out when
    // they do.
    bool IsCellBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const override {
        return blocked.count({sector, {cell.x, cell.y}}) != 0;
    }
    void SetBlocked(BusinessSectorsTypes, engine::Vector2Int, bool) override {}
    void NeedRecalculateGrid() override {}
    void WaitRecalculate(std::function<void()>) override {}
    CellStateChangedSignal& OnCellStateChanged() override { return cellStateChanged; }
    CellStateChangedSignal cellStateChanged;
};

// Hands out objects only as the whole list. The find functions return null even for an object that
// is in `objects`, so a caller must walk GetMapObjects.
class StubGlobalCityMap final : public IGlobalCityMap {
public:
    MapObjects objects;
    MapObjects& GetMapObjects() override { return objects; }
    const MapObjects& GetMapObjects() const override { return objects; }
    Id<IPlayerProfile> UserId() const override { return {}; }
    Id<IUserCity> UserCityId() const override { return {}; }
    Id<IBusinessSector> BusinessSectorId() const override { return {}; }
    void Init(Id<IPlayerProfile>, Id<IUserCity>, Id<IBusinessSector>) override {}
    void UpgradeObject(Id_IMapObject) override {}
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObject) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(MapObjectintTypes) const override { return nullptr; }
    const MapObjects* FindAllMapObjects(Id_IMapObjectType) const override { return nullptr; }
    void Clear() override {}
};

// Asks for exactly one pair. An object listed twice under a role gives a count of 2 and reads as
// absent, so each check through Roles also catches duplicates.
template <typename Role>
bool Listed(const IDepositService::List<Role>& list, const std::shared_ptr<IMapObject>& mapObject) {
    return std::count_if(list.begin(), list.end(),
                         [&](const DepositRolePair<Role>& pair) { return pair.mapObject == mapObject; }) == 1;
}

// Which lists hold the object, as four letters: deposit provider, map object provider, deposit
// consumer, map object consumer ("-" where absent).
std::string Roles(const IDepositService& service, const std::shared_ptr<IMapObject>& mapObject) {
    std::string roles;
    roles += Listed(service.DepositProviders(), mapObject) ? 'D' : '-';
    roles += Listed(service.MapObjectProviders(), mapObject) ? 'P' : '-';
    roles += Listed(service.DepositConsumers(), mapObject) ? 'C' : '-';
    roles += Listed(service.MapObjectConsumers(), mapObject) ? 'R' : '-';
    return roles;
}

// The total over the four lists. Next to Roles, which looks at one object, it shows that no other
// pair is left over: a dwelling with "DPCR" gives 4, and 0 means that the lists are empty.
std::size_t Pairs(const IDepositService& service) {
    return service.DepositProviders().size() + service.MapObjectProviders().size() +
           service.DepositConsumers().size() + service.MapObjectConsumers().size();
}

// The table cases act through a reference to the fixture, so its members are public.
class DepositServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        // ViewFor asks its view for this class under this name and dereferences the result
        // unchecked, so the binding has to be in place before a test makes its first view.
        viewBinder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName(
            "BuildingAttentionComponent");
        viewServices.BindMissing(viewBinder);
        SetUpService(service);
        gameManager.city = &city;
        // Each service that asks the game manager for the city finds this same map, so objects put
        // into map->objects before Init are listed by whichever service is initialised.
        city.CityMaps().push_back(map);
    }

    // Everything bound.
    void SetUpService(DepositService& target) {
        // The service is given addresses of fixture members and owns none of them, so the fixture
        // has to outlive `target`. Services sharing these signals all hear a dispatch while they
        // are initialised.
        target.jSignalOnMapObjectRemoved = &removed;
        target.jOnSignalOnMapObjectViewRemoved = &viewRemoved;
        target.jMapBuildingDroppedSignal = &dropped;
        target.jSignalOnDwellingUpgrade = &dwellingUpgrade;
        target.jSignalOnMapObjectBlockedStateChange = &blockedChange;
        target.jSignalOnMapObjectLockedAreaIdChange = &lockedAreaChange;
        target.jSignalOnClaimRewardDispatcher = &claimReward;
        target.jGameManager = &gameManager;
        target.jBlockService = &blocks;
        // The engine doubles as the source of frames: work the service leaves for the next frame
        // runs in engine.Tick.
        target.jFrameHooks = &engine;
    }

    // Gives the object a view at `cell` with an attention component.
    RecordingAttention& ViewFor(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell = {}) {
        // The name given to the view is the one SetUp bound, which is how injection leads to a
        // RecordingAttention that FindComponent can return. The view is then entered under the
        // object's address, so a second call for the same object replaces the first view.
        engine::GameObject& object = engine.CreateGameObject("View");
        auto& view = object.AddComponent<fd::testing::NamedComponentsView>(
            std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
        viewBinder.InjectInto(view);
        view.MapObjectModel(mapObject);
        view.SetGridPosition(cell);
        gameManager.views[mapObject.get()] = &view;
        return *view.FindComponent<RecordingAttention>();
    }

    // The views' binder: the attention class stands under its name (SetUp).
    ioc::InjectionBinder viewBinder;

    engine::Engine engine;
    // Initialised from `engine`, so it must be declared after it.
    test::MapObjectViewServices viewServices{engine};
    SignalOnMapObjectRemoved removed;
    SignalOnMapObjectViewRemoved viewRemoved;
    MapBuildingDroppedSignal dropped;
    SignalOnDwellingUpgrade dwellingUpgrade;
    SignalOnMapObjectBlockedStateChange blockedChange;
    SignalOnMapObjectLockedAreaIdChange lockedAreaChange;
    SignalOnClaimReward claimReward;
    FakeGameManager gameManager;
    FakeBlockService blocks;
    MUserCity city;
    std::shared_ptr<test::StubCityMap> map = std::make_shared<test::StubCityMap>();
    // Declared after the signals, the fakes and the engine, so it is destroyed before the things
    // it points to.
    DepositService service;

    std::shared_ptr<Debris> debris = std::make_shared<Debris>();
    std::shared_ptr<Ruin> ruin = std::make_shared<Ruin>();
};

TEST_F(DepositServiceTest, AnObjectIsListedOncePerRoleItHasWhileItIsFree) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Thing>()> make;
        const char* roles;
    };
    const std::vector<Case> cases = {
        {"debris", [] { return std::make_shared<Debris>(); }, "DP--"},
        {"locked sector with a deposit", [] { return std::make_shared<DepositSector>(); }, "--C-"},
        {"locked sector without a deposit",
         [] {
             // Both figures are zero here, a sector that never asked for a deposit. A finished
             // deposit is a different state: in the next test `total` stays 6 and only `remaining`
             // is 0.
             auto sector = std::make_shared<DepositSector>();
             sector->total = 0;
             sector->remaining = 0;
             return sector;
         },
         "----"},
        {"ruin", [] { return std::make_shared<Ruin>(); }, "---R"},
        {"dwelling", [] { return std::make_shared<Dwelling>(); }, "DPCR"},
        {"dwelling under a locked area",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->locked = "12";
             return dwelling;
         },
         "----"},
        {"blocked dwelling",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->blocked = true;
             return dwelling;
         },
         "----"},
        {"removed dwelling",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->removed = true;
             return dwelling;
         },
         "----"},
        {"plain building", [] { return std::make_shared<Thing>(); }, "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gets no bindings and no Init: adding, removing and reading the lists must work without
        // signals, views or a city.
        DepositService fresh;
        const std::shared_ptr<Thing> mapObject = c.make();
        fresh.AddMapObject(mapObject);
        // The second add must change nothing. A repeated pair would show up twice over, as "-" in
        // Roles and as a higher total in Pairs, and the single removal below must then empty the
        // lists.
        fresh.AddMapObject(mapObject);
        EXPECT_EQ(Roles(fresh, mapObject), c.roles);
        // Each role string has four characters, so roles + 4 is its end: "DP--" gives 2 and "----"
        // gives 0.
        const auto expected = static_cast<std::size_t>(
            std::count_if(c.roles, c.roles + 4, [](char role) { return role != '-'; }));
        EXPECT_EQ(Pairs(fresh), expected);
        fresh.RemoveMapObject(mapObject);
        EXPECT_EQ(Pairs(fresh), 0u);
    }
    // A pair's role is the object itself, and the lists keep the order of registration.
    auto second = std::make_shared<Debris>();
    service.AddMapObject(debris);
    service.AddMapObject(second);
    ASSERT_EQ(service.DepositProviders().size(), 2u);
    // Debris has several base classes, and its IDepositProvider part may lie at another address
    // than the object itself, so the cast has to come before the comparison.
    EXPECT_EQ(service.DepositProviders()[0].role, static_cast<IDepositProvider*>(debris.get()));
    EXPECT_EQ(service.DepositProviders()[1].mapObject, second);
    // Removing one object leaves the others, and null changes nothing.
    service.RemoveMapObject(debris);
    service.AddMapObject(nullptr);
    service.RemoveMapObject(nullptr);
    EXPECT_EQ(Roles(service, debris), "----");
    EXPECT_EQ(Roles(service, second), "DP--");
    // A removed object can come back, once, after the others.
    service.AddMapObject(debris);
    service.AddMapObject(debris);
    EXPECT_EQ(Roles(service, debris), "DP--");
    ASSERT_EQ(service.DepositProviders().size(), 2u);
    EXPECT_EQ(service.DepositProviders()[1].mapObject, debris);
}

TEST_F(DepositServiceTest, OnlyAnOpenDepositConsumerThatIsNotRemovedCounts) {
    struct Case {
        const char* name;
        float remaining;
        bool removedLater;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"deposit missing", 2, false, true},
        {"deposit complete", 0, false, false},
        {"removed after it was listed", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepositService fresh;
        EXPECT_FALSE(fresh.HasAnyUnfulfilledConsumers());
        auto sector = std::make_shared<DepositSector>();
        sector->remaining = c.remaining;
        fresh.AddMapObject(sector);
        // Set after the add, because an object already removed would not be listed at all. So the
        // flag must be read when the question is asked, not just at registration.
        sector->removed = c.removedLater;
        EXPECT_EQ(fresh.HasAnyUnfulfilledConsumers(), c.counts);
    }
}

// The fulfilled and removed flags come from the object, but its cell comes from its view. Blocking
// a cell therefore has an effect only with a view on that cell and in the same sector.
TEST_F(DepositServiceTest,
       AMapObjectConsumerCountsForAProviderItRequiresUnlessItIsDoneOrStandsOnABlockedCell) {
    struct Case {
        const char* name;
        std::function<void(DepositServiceTest&)> arrange;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"requires it, no view", [](DepositServiceTest&) {}, true},
        {"requires it, view on a free cell",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
         },
         true},
        {"does not require it", [](DepositServiceTest& t) { t.ruin->required.clear(); }, false},
        {"fulfilled", [](DepositServiceTest& t) { t.ruin->fulfilled = true; }, false},
        {"removed after it was listed", [](DepositServiceTest& t) { t.ruin->removed = true; }, false},
        {"its view stands on a blocked cell",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
             t.blocks.blocked.insert({BusinessSectorsTypes::Town, {3, 4}});
         },
         false},
        {"the cell is blocked in another sector",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
             t.blocks.blocked.insert({BusinessSectorsTypes::Farm, {3, 4}});
         },
         true},
        {"blocked cell but no view",
         [](DepositServiceTest& t) {
             // This is the cell a zeroed position would give. A ruin without a view has no
             // position, so it must not be taken to stand here.
             t.blocks.blocked.insert({BusinessSectorsTypes::Town, {0, 0}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reach the ruin through the fixture, so the new one replaces the member instead
        // of being a local.
        ruin = std::make_shared<Ruin>();
        ruin->required = {debris.get()};
        blocks.blocked.clear();
        gameManager.views.clear();
        DepositService fresh;
        SetUpService(fresh);
        fresh.AddMapObject(ruin);
        // Runs after the ruin is listed, so a changed flag, requirement or cell has to be noticed
        // when the question is asked.
        c.arrange(*this);
        EXPECT_EQ(fresh.HasAnyUnfulfilledMapObjectConsumers(debris), c.counts);
        // A null provider gives false in each case, even where the ruin counts for the debris.
        EXPECT_FALSE(fresh.HasAnyUnfulfilledMapObjectConsumers(nullptr));
        // Standing on a blocked cell keeps it listed.
        EXPECT_EQ(Roles(fresh, ruin), "---R");
    }
}

TEST_F(DepositServiceTest, EachSignalUpdatesTheListsAndTheAttentionsAsItShould) {
    struct Case {
        const char* name;
        std::function<void(DepositServiceTest&)> dispatch;
        const char* debrisRoles;  // the debris' lists after the signal
        int providerUpdates;      // attention updates of the registered provider and consumer
        int consumerUpdates;
    };
    // The two numbers tell which kinds are refreshed. Removing the debris itself gives it 0
    // updates, but removing another one gives it 1, so an object has to leave the lists before the
    // refresh goes round. A freed provider refreshes providers alone, a drop refreshes consumers
    // alone, and a claimed reward refreshes both. A blocked state of true changes neither lists
    // nor attentions.
    const std::vector<Case> cases = {
        {"object removed", [](DepositServiceTest& t) { t.removed.Dispatch(t.debris); }, "----", 0, 1},
        {"object view removed", [](DepositServiceTest& t) { t.viewRemoved.Dispatch(t.debris); }, "----", 0,
         1},
        {"another object removed",
         [](DepositServiceTest& t) { t.removed.Dispatch(std::make_shared<Debris>()); }, "DP--", 1, 1},
        {"building dropped", [](DepositServiceTest& t) { t.dropped.Dispatch(t.ruin); }, "DP--", 0, 1},
        {"dwelling upgraded",
         [](DepositServiceTest& t) { t.dwellingUpgrade.Dispatch(std::make_shared<Dwelling>()); }, "DP--", 1,
         0},
        {"object unblocked",
         [](DepositServiceTest& t) { t.blockedChange.Dispatch(std::make_shared<Debris>(), false); }, "DP--",
         1, 0},
        {"object blocked",
         [](DepositServiceTest& t) { t.blockedChange.Dispatch(std::make_shared<Debris>(), true); }, "DP--", 0,
         0},
        {"locked area changed",
         [](DepositServiceTest& t) { t.lockedAreaChange.Dispatch(std::make_shared<Debris>()); }, "DP--", 1,
         0},
        {"reward claimed", [](DepositServiceTest& t) { t.claimReward.Dispatch(t.ruin, true); }, "DP--", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager.views.clear();
        debris = std::make_shared<Debris>();
        ruin = std::make_shared<Ruin>();
        DepositService fresh;
        SetUpService(fresh);
        fresh.Init();
        fresh.AddMapObject(debris);
        fresh.AddMapObject(ruin);
        // The views are made after both objects are added, so the counters start at 0 and hold
        // only what the dispatch below causes.
        RecordingAttention& providerAttention = ViewFor(debris);
        RecordingAttention& consumerAttention = ViewFor(ruin);
        c.dispatch(*this);
        EXPECT_EQ(Roles(fresh, debris), c.debrisRoles);
        // No case takes the ruin off its list, though the drop and the reward signal both carry
        // it.
        EXPECT_EQ(Roles(fresh, ruin), "---R");
        EXPECT_EQ(providerAttention.updates, c.providerUpdates);
        EXPECT_EQ(consumerAttention.updates, c.consumerUpdates);
        // Without this, the service of this case would still be listening when the next one
        // dispatches on the same signals.
        fresh.Dispose();
    }
}

// Refreshes asked for while held (nested holds too) are made once each, when the last hold goes;
// the lists change at once all the same, and after the hold each signal refreshes again at once.
TEST_F(DepositServiceTest, HeldRefreshesAreMadeOnceWhenTheLastHoldGoes) {
    service.Init();
    service.AddMapObject(debris);
    service.AddMapObject(ruin);
    RecordingAttention& providerAttention = ViewFor(debris);
    RecordingAttention& consumerAttention = ViewFor(ruin);
    {
        // The holds work by scope: the inner one ends first, and the refresh is due only at the
        // end of this one.
        const DepositRefreshHold outer(&service);
        {
            const DepositRefreshHold inner(&service);
            dwellingUpgrade.Dispatch(std::make_shared<Dwelling>());
            dwellingUpgrade.Dispatch(std::make_shared<Dwelling>());
            // The debris and the two dwellings make three.
            EXPECT_EQ(service.MapObjectProviders().size(), 3u) << "the lists change at once";
        }
        // Asked for after the inner hold has ended but under the outer one, so it is still kept
        // back.
        dwellingUpgrade.Dispatch(std::make_shared<Dwelling>());
        EXPECT_EQ(providerAttention.updates, 0);
    }
    // Three upgrades were dispatched, yet one update is made.
    EXPECT_EQ(providerAttention.updates, 1);
    EXPECT_EQ(consumerAttention.updates, 0) << "only the kind asked for";

    claimReward.Dispatch(ruin, true);
    // With no hold left, the reward refreshes both kinds during the dispatch: providers go from 1
    // to 2 and consumers from 0 to 1.
    EXPECT_EQ(providerAttention.updates, 2);
    EXPECT_EQ(consumerAttention.updates, 1);
    service.ReleaseRefreshes();  // a release without a hold changes nothing
    EXPECT_EQ(providerAttention.updates, 2);
    service.Dispose();
}

// The providers freed in one frame are taken together on the next: a consumer that requires two
// of them shows its attention once; one whose records name another kind or level, or a closed
// requirement, shows none; a consumer without records is asked about each provider.
TEST_F(DepositServiceTest, TheProvidersFreedInOneFrameAreTakenTogether) {
    DepositService fresh;
    SetUpService(fresh);
    fresh.Init();
    const auto makeDebris = [](int typeId, int level) {
        auto made = std::make_shared<Debris>();
        made->typeId = typeId;
        made->level = level;
        // Starts blocked, so adding it lists nothing and the later unblocking is what frees it.
        made->blocked = true;
        return made;
    };
    const auto first = makeDebris(5, 1);
    const auto second = makeDebris(6, 2);
    // Each row gives type id, level and status; status 0 marks an open requirement.
    const auto recorded = [](std::vector<std::tuple<int, int, int>> rows) {
        auto made = std::make_shared<RecordedRuin>();
        for (const auto& [typeId, level, status] : rows) {
            made->records.push_back(std::make_shared<MapObjectRequirement>(1, typeId, level, status));
        }
        return made;
    };
    // The debris are 5/1 and 6/2, so both rows match here. In the next consumer, {5, 2} has the
    // right type with the wrong level and {7, 2} the right level with the wrong type. The third
    // names 6/2 exactly, but its status is 1.
    const auto both = recorded({{5, 1, 0}, {6, 2, 0}});
    const auto otherLevel = recorded({{5, 2, 0}, {7, 2, 0}});
    const auto closed = recorded({{6, 2, 1}});
    auto withoutRecords = std::make_shared<Ruin>();
    // Requires the second debris, so it would be missed if the search ended after the first freed
    // provider.
    withoutRecords->required = {second.get()};
    for (const std::shared_ptr<IMapObject>& consumer :
         std::vector<std::shared_ptr<IMapObject>>{both, otherLevel, closed, withoutRecords}) {
        fresh.AddMapObject(consumer);
    }
    RecordingAttention& bothAttention = ViewFor(both);
    RecordingAttention& otherLevelAttention = ViewFor(otherLevel);
    RecordingAttention& closedAttention = ViewFor(closed);
    RecordingAttention& withoutRecordsAttention = ViewFor(withoutRecords);
    fresh.AddMapObject(first);
    fresh.AddMapObject(second);

    for (const auto& debrisFreed : {first, second}) {
        // RecordedRuin refuses a blocked object, so the flag has to be cleared before the
        // consumers are asked. Both debris are freed before the tick, which puts them into the
        // same frame.
        debrisFreed->blocked = false;
        blockedChange.Dispatch(debrisFreed, false);
    }
    EXPECT_TRUE(bothAttention.shown.empty()) << "nothing before the next frame";
    engine.Tick(0.016F);
    EXPECT_EQ(bothAttention.shown, std::vector<AttentionsTypes>{AttentionsTypes::Requirements});
    EXPECT_TRUE(otherLevelAttention.shown.empty());
    EXPECT_TRUE(closedAttention.shown.empty());
    // This ruin has no records to compare, so its attention proves that Requires itself was asked.
    EXPECT_EQ(withoutRecordsAttention.shown, std::vector<AttentionsTypes>{AttentionsTypes::Requirements});
    engine.Tick(0.016F);
    EXPECT_EQ(bothAttention.shown.size(), 1u) << "nothing again on a later frame";
    fresh.Dispose();
}

// An object freed later (unblocked, or its locked area opened) is listed at once, and the
// consumers that require it show their requirement attention one frame later; the seaport never
// shows it.
TEST_F(DepositServiceTest, AFreedProviderIsListedAndItsConsumersShowTheRequirementOneFrameLater) {
    struct Case {
        const char* name;
        std::function<void(Debris&)> hold;
        std::function<void(DepositServiceTest&)> free;
    };
    const std::vector<Case> cases = {
        {"unblocked", [](Debris& d) { d.blocked = true; },
         [](DepositServiceTest& t) {
             // The state changes before the signal goes out, because a handler that found the
             // debris still blocked would have no reason to list it.
             t.debris->blocked = false;
             t.blockedChange.Dispatch(t.debris, false);
         }},
        {"locked area opened", [](Debris& d) { d.locked = "7"; },
         [](DepositServiceTest& t) {
             t.debris->locked.clear();
             t.lockedAreaChange.Dispatch(t.debris);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The objects of the previous case are replaced, and their addresses must not lead to old
        // views.
        gameManager.views.clear();
        debris = std::make_shared<Debris>();
        c.hold(*debris);
        auto requiring = std::make_shared<Ruin>();
        requiring->required = {debris.get()};
        auto other = std::make_shared<Ruin>();
        auto seaport = std::make_shared<Ruin>();
        seaport->kind = MapObjectintTypes::Seaport;
        // With the same requirement as the first ruin, the seaport differs from it in kind alone,
        // which is then the reason for its empty record.
        seaport->required = {debris.get()};
        DepositService fresh;
        SetUpService(fresh);
        fresh.Init();
        for (const auto& consumer : {requiring, other, seaport}) {
            fresh.AddMapObject(consumer);
        }
        RecordingAttention& requiringAttention = ViewFor(requiring);
        RecordingAttention& otherAttention = ViewFor(other);
        RecordingAttention& seaportAttention = ViewFor(seaport);

        // The debris is known to the service only from here on, and being held it gets no role
        // yet.
        fresh.AddMapObject(debris);
        EXPECT_EQ(Roles(fresh, debris), "----");
        c.free(*this);
        EXPECT_EQ(Roles(fresh, debris), "DP--");
        EXPECT_TRUE(requiringAttention.shown.empty());
        engine.Tick(0.016F);
        EXPECT_EQ(requiringAttention.shown, std::vector<AttentionsTypes>{AttentionsTypes::Requirements});
        EXPECT_TRUE(otherAttention.shown.empty());
        EXPECT_TRUE(seaportAttention.shown.empty());
        engine.Tick(0.016F);
        // Still one entry: the wait started by the dispatch runs once and is not repeated each
        // frame.
        EXPECT_EQ(requiringAttention.shown.size(), 1u);
        fresh.Dispose();
    }
}

// The consumer's own attention depends on HasAvailableProviders and comes during the dispatch,
// unlike that of consumers waiting for a freed provider. The check after the tick makes sure that
// no second one follows a frame later.
TEST_F(DepositServiceTest, AFreedConsumerShowsItsOwnRequirementAtOnceWhenProvidersAreAvailable) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        auto consumer = std::make_shared<Ruin>();
        consumer->availableProviders = available;
        RecordingAttention& attention = ViewFor(consumer);
        service.Init();
        lockedAreaChange.Dispatch(consumer);
        EXPECT_EQ(Roles(service, consumer), "---R");
        EXPECT_EQ(attention.shown.size(), available ? 1u : 0u);
        engine.Tick(0.016F);
        EXPECT_EQ(attention.shown.size(), available ? 1u : 0u);
    }
}

// Init lists the objects of every sector map and the global buildings; one that is not available
// yet is listed the first time it becomes available, once.
TEST_F(DepositServiceTest, InitListsTheMapsAndTheGlobalBuildingsAsTheyBecomeAvailable) {
    auto farm = std::make_shared<test::StubCityMap>();
    auto sector = std::make_shared<DepositSector>();
    auto hidden = std::make_shared<Debris>();
    // Stands in a map that Init walks, but its locked area keeps it out.
    hidden->locked = "3";
    map->objects = {debris, hidden};
    farm->objects = {sector, ruin};
    city.CityMaps().push_back(farm);
    engine::GameObject& global = engine.CreateGameObject("Global");
    auto& globalView = global.AddComponent<GlobalCityMapView>();
    // The city has no global map here, so the buildings are found through the objects of this view
    // and the model each one holds.
    gameManager.globalView = &globalView;
    auto open = std::make_shared<GlobalBuilding>(true);
    auto waiting = std::make_shared<GlobalBuilding>(false);
    for (const auto& building : {open, waiting}) {
        engine::GameObject& object = engine.CreateGameObject("GlobalBuilding");
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(building);
        globalView.Objects().emplace_back(&view);
    }
    RecordingAttention& consumerAttention = ViewFor(ruin);

    service.Init();
    EXPECT_EQ(Roles(service, debris), "DP--");
    EXPECT_EQ(Roles(service, hidden), "----");
    EXPECT_EQ(Roles(service, sector), "--C-");
    EXPECT_EQ(Roles(service, ruin), "---R");
    EXPECT_EQ(Roles(service, open), "-P--");
    EXPECT_EQ(Roles(service, waiting), "----");

    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(service, waiting), "-P--");
    // Becoming available refreshes the consumers, which unblocking a provider does not. The
    // counter was there before Init, so the 1 also shows that Init added no refresh of its own.
    EXPECT_EQ(consumerAttention.updates, 1);
    // Later changes do not register it again or refresh.
    service.RemoveMapObject(waiting);
    // The property really changes twice here, so a subscription that had stayed would list the
    // building again and raise the count to 2.
    waiting->IsAvailable().SetValue(false);
    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(service, waiting), "----");
    EXPECT_EQ(consumerAttention.updates, 1);
}

// While the map objects have no views and the global map none either, the global buildings come
// from the city's global map, nothing is shown, nothing counts as blocked, and the signals still
// keep the lists.
TEST_F(DepositServiceTest, WithoutViewsTheListsAreKeptAndNothingIsShown) {
    DepositService bare;
    // All bindings are in place, but no test step calls ViewFor or sets globalView, so each lookup
    // of a view gives null.
    SetUpService(bare);
    auto global = std::make_shared<StubGlobalCityMap>();
    auto waiting = std::make_shared<GlobalBuilding>(false);
    global->objects = {waiting};
    city.GlobalCityMap(global);
    ruin->required = {debris.get()};
    map->objects = {ruin};
    blocks.blocked.insert({BusinessSectorsTypes::Town, {0, 0}});

    bare.Init();
    EXPECT_EQ(Roles(bare, ruin), "---R");
    EXPECT_TRUE(bare.HasAnyUnfulfilledMapObjectConsumers(debris));
    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(bare, waiting), "-P--");
    // The debris was never added by hand: opening its area is enough to list it. The two
    // dispatches after it go through the refreshes with no view to receive them.
    lockedAreaChange.Dispatch(debris);
    claimReward.Dispatch(debris, false);
    dropped.Dispatch(ruin);
    EXPECT_EQ(Roles(bare, debris), "DP--");
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(bare, ruin), "----");
}

TEST_F(DepositServiceTest, DisposeRemovesTheHandlersAndTheWaitsAndKeepsTheLists) {
    ruin->required = {debris.get()};
    auto waiting = std::make_shared<GlobalBuilding>(false);
    auto global = std::make_shared<StubGlobalCityMap>();
    global->objects = {waiting};
    city.GlobalCityMap(global);
    map->objects = {ruin};
    RecordingAttention& attention = ViewFor(ruin);
    service.Init();
    // Lists the debris at once and leaves the ruin's attention for the next frame, so Dispose has
    // something pending to cancel.
    lockedAreaChange.Dispatch(debris);

    service.Dispose();
    engine.Tick(0.016F);
    EXPECT_TRUE(attention.shown.empty());
    // Tries the wait for availability, and the next line tries the signal handler; neither may
    // change a list after Dispose.
    waiting->IsAvailable().SetValue(true);
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(service, waiting), "----");
    EXPECT_EQ(Roles(service, ruin), "---R");
    EXPECT_EQ(Roles(service, debris), "DP--");
    // The ruin is a consumer, and the opened area refreshed only providers, while the removal came
    // after Dispose, so its count stays at 0.
    EXPECT_EQ(attention.updates, 0);

    // Init again listens again.
    service.Init();
    // This removal was ignored a moment ago, so its success shows that the second Init connected
    // the handlers again.
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(service, ruin), "----");
}

}  // namespace deposit_service_tests
}  // namespace fd
