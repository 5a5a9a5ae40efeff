/*
 * Supplies the doubles and the fixture for tests of a service that lists map objects by role. The
 * map objects share a base with settable flags and take their roles from the interfaces they
 * inherit, so the class of an object decides which lists it can enter. The fixture owns the
 * signals, game manager, block service and engine, connects a DepositService to them and puts a
 * stub map into the city. SetUp assigns dependencies but calls no method of the service. ViewFor
 * gives an object a view whose attention component records its calls, and registers that view with
 * the game manager.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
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
#include "support/MapObjectViewTemplates.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/MapObjectViewComponent.h"

#include <gtest/gtest.h>

// What the tests of the deposit service share: map objects of every role, their attentions, and a
// game manager, block service and global map as doubles.
namespace fd::deposit_service_fixture {

// A map object whose registration flags the test sets.
class Thing : public test::StubMapBuilding {
public:
    // Tests write these fields directly and the overrides read them on each call. A change is seen
    // the next time the object is asked, but no signal announces it; a test that needs one must
    // dispatch it.
    std::string locked;
    bool blocked = false;
    bool removed = false;
    MapObjectintTypes kind = MapObjectintTypes::DwellingHouse;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;

    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::LockedSectorId;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::SectorId;

    std::string LockedSectorId() const override { return locked; }
    bool IsBlocked() const override { return blocked; }
    bool IsRemovedBuilding() const override { return removed; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    // The id is built from the number of the enum value, so a test can set the sector by name.
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(sector));
    }
};

// A part without the map object base, so that a class can combine it with Thing and further roles.
class DepositConsumerPart : public IDepositConsumer {
public:
    // Total and remaining are independent fields. AddDeposit does nothing, so the remaining amount
    // changes only when a test sets it; with 2 remaining, the total still reads 6.
    float total = 6;
    float remaining = 6;
    float TotalDeposit() const override { return total; }
    float RemainingDeposit() const override { return remaining; }
    void AddDeposit(IDepositProvider*) override {}
    void Unlock() override {}
    // Returns a reference, so the empty price has to be a member and not a temporary.
    const std::optional<Price>& StartTimerPrice() const override { return m_price; }
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return nullptr; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    // The state queries from here on give fixed answers, and starting the timer changes none of
    // them.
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
    // Pointers without ownership, compared by address and not followed. Another object with equal
    // contents is therefore not required.
    std::vector<const IMapObject*> required;
    // Set by hand and not derived from the list above, so a test can combine the two freely.
    bool availableProviders = false;
    bool Requires(const IMapObject& mapObject) const override {
        return std::find(required.begin(), required.end(), &mapObject) != required.end();
    }
    bool HasAvailableProviders() const override { return availableProviders; }
};

// Provides both deposits and map objects. Each piece gives 2, so three of them would cover the
// default total of 6.
class Debris final : public Thing, public IDepositProvider, public IMapObjectProvider {
public:
    int DepositAmount() const override { return 2; }
};

// Fulfilment follows from the remaining deposit: 6 is unfulfilled, while 0 or an overshoot such as
// -1 is fulfilled.
class DepositSector final : public Thing, public DepositConsumerPart, public IFulfillable {
public:
    bool IsFulfilled() const override { return remaining <= 0; }
};

// Fulfilment is a flag of its own here; changing the list of required objects does not affect it.
class Ruin final : public Thing, public RequirementsPart, public IFulfillable {
public:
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
    // Half of what a piece of debris gives, so the two providers can be told apart by amount.
    int DepositAmount() const override { return 1; }
    // Stays false even with a remaining deposit of 0, unlike the deposit sector.
    bool IsFulfilled() const override { return false; }
};

// Adds a condition to the map object provider role. The property is returned by mutable reference,
// so a test can switch availability after construction and its subscribers are notified.
class GlobalBuilding final : public Thing, public IMapObjectProvider, public IUnlockableByCondition {
public:
    explicit GlobalBuilding(bool available) : m_available(available) {}
    rx::ReactiveProperty<bool>& IsAvailable() override { return m_available; }

private:
    rx::ReactiveProperty<bool> m_available;
};

// Is both a view component and an attention component, so a view can hold it while the code under
// test reaches it through the attention interface.
class RecordingAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { ++updates; }
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    // Keeps the attention types in the order they were shown, repeats included; the rest of the
    // data is dropped.
    void ShowAttentionView(const AttentionData& attention) override {
        shown.push_back(attention.AttentionType);
    }
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    int updates = 0;
    std::vector<AttentionsTypes> shown;
};

// Holds plain pointers that the fixture or a test sets. The global view stays null until a test
// provides one.
class FakeGameManager final : public fd::testing::GameManagerStub {
public:
    IUserCity* city = nullptr;
    fd::GlobalCityMapView* globalView = nullptr;
    std::map<const IMapObject*, MapObjectView*> views;

    IUserCity* CurrentUserCity() const override { return city; }
    fd::GlobalCityMapView* GlobalCityMapView() const override { return globalView; }
    // Looks the view up by the object's address. An object that was not registered gives null,
    // which lets a test cover objects without a view.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
};

class FakeBlockService final : public IBlockService {
public:
    // Blocked cells, each as a sector with its x and y. The coordinates are stored as a pair
    // because a set needs ordered keys.
    std::set<std::pair<BusinessSectorsTypes, std::pair<int, int>>> blocked;
    void InitCliffsData(const std::vector<CliffSectorData>&) override {}
    bool IsCellBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const override {
        return blocked.count({sector, {cell.x, cell.y}}) != 0;
    }
    // Does nothing, so tests block a cell by inserting it into the set. That raises no signal; a
    // test has to dispatch the cell change itself.
    void SetBlocked(BusinessSectorsTypes, engine::Vector2Int, bool) override {}
    void NeedRecalculateGrid() override {}
    // The callback is dropped and not called, so work that waits for the recalculation does not
    // run with this double.
    void WaitRecalculate(std::function<void()>) override {}
    CellStateChangedSignal& OnCellStateChanged() override { return cellStateChanged; }
    CellStateChangedSignal cellStateChanged;
};

// Only the object list is real. The find methods return null even when the list holds a match, so
// code under test can find objects here just by walking the list.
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

// True for exactly one entry. An object listed twice is reported as absent, so a duplicate
// registration fails the check as well.
template <typename Role>
bool Listed(const IDepositService::List<Role>& list, const std::shared_ptr<IMapObject>& mapObject) {
    return std::count_if(list.begin(), list.end(),
                         [&](const DepositRolePair<Role>& pair) { return pair.mapObject == mapObject; }) == 1;
}

// Which lists hold the object, as four letters: deposit provider, map object provider, deposit
// consumer, map object consumer ("-" where absent).
inline std::string Roles(const IDepositService& service, const std::shared_ptr<IMapObject>& mapObject) {
    // A dwelling in all four lists gives "DPCR", debris in both provider lists gives "DP--", and
    // an object that is in none gives "----".
    std::string roles;
    roles += Listed(service.DepositProviders(), mapObject) ? 'D' : '-';
    roles += Listed(service.MapObjectProviders(), mapObject) ? 'P' : '-';
    roles += Listed(service.DepositConsumers(), mapObject) ? 'C' : '-';
    roles += Listed(service.MapObjectConsumers(), mapObject) ? 'R' : '-';
    return roles;
}

// Counts entries, not objects: a dwelling in all four lists adds 4. This also exposes leftovers
// and duplicates, which the role letters cannot tell from absence.
inline std::size_t Pairs(const IDepositService& service) {
    return service.DepositProviders().size() + service.MapObjectProviders().size() +
           service.DepositConsumers().size() + service.MapObjectConsumers().size();
}

// The table cases act through a reference to the fixture, so its members are public.
class DepositServiceTest : public ::testing::Test {
public:
    // The attention class is bound first, since ViewFor relies on that binding when it injects a
    // view.
    void SetUp() override {
        viewBinder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName(
            "BuildingAttentionComponent");
        SetUpService(service);
        gameManager.city = &city;
        // The city shares this map with the fixture, so objects a test adds through the member are
        // seen by the service too.
        city.CityMaps().push_back(map);
    }

    // Everything bound.
    void SetUpService(DepositService& target) {
        // Takes the service as a parameter, so a test can connect a second one to the same signals
        // and doubles.
        target.jSignalOnMapObjectRemoved = &removed;
        target.jOnSignalOnMapObjectViewRemoved = &viewRemoved;
        target.jMapBuildingDroppedSignal = &dropped;
        target.jSignalOnDwellingUpgrade = &dwellingUpgrade;
        target.jSignalOnMapObjectBlockedStateChange = &blockedChange;
        target.jSignalOnMapObjectLockedAreaIdChange = &lockedAreaChange;
        target.jSignalOnClaimRewardDispatcher = &claimReward;
        target.jGameManager = &gameManager;
        target.jBlockService = &blocks;
        target.jFrameHooks = &engine;
    }

    // Gives the object a view at `cell` with an attention component.
    RecordingAttention& ViewFor(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell = {}) {
        engine::GameObject& object = engine.CreateGameObject("View");
        // The component name has to equal the one bound in SetUp, because that is how the view
        // gets the recording class.
        auto& view = object.AddComponent<fd::testing::NamedComponentsView>(
            std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
        // Injection comes before the model and the cell are set, and before the component is
        // looked up below.
        viewBinder.InjectInto(view);
        view.MapObjectModel(mapObject);
        view.SetGridPosition(cell);
        // From here on the game manager returns this view for the object.
        gameManager.views[mapObject.get()] = &view;
        // Returned by reference so that the test can read the update count and the shown
        // attentions later.
        return *view.FindComponent<RecordingAttention>();
    }

    // The views' binder: the attention class stands under its name (SetUp).
    ioc::InjectionBinder viewBinder;

    // Declared before the service, like the signals and doubles below, so they outlive the
    // pointers the service keeps to them.
    engine::Engine engine;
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
    DepositService service;

    // Ready-made objects for the tests. They are not on the map yet; a test has to add them.
    std::shared_ptr<Debris> debris = std::make_shared<Debris>();
    std::shared_ptr<Ruin> ruin = std::make_shared<Ruin>();
};

}  // namespace fd::deposit_service_fixture
