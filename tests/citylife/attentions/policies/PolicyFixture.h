/*
 * Replaces the services around attention policies with doubles that answer from public fields, and
 * gives a test a fixture that wires them together. A test sets fields, calls Bind, then gets a
 * policy from GamePolicy or PolicyFor; fields may also be changed between checks, since fixture
 * and binder share the objects. Lookups in the doubles' maps give zero or null for a missing key
 * instead of failing. The doubles don't react to one another or raise signals by themselves, so a
 * test sets up each part of a situation explicitly.
 */
#pragma once

// The services an attention policy is given, as doubles the test steers, bound in a context whose
// policies come from the game's own binding function and table.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/mapobjects/MapObjectServices.h"
#include "city/merge/IDragAndDropService.h"
#include "citylife/attentions/AttentionPolicyTable.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/dialogs/IDialogService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/FoodSupplyServiceStub.h"
#include "support/GameConfigStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "trade/seaport/ShipRecords.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {

// A warehouse of the products the test puts in.
class Warehouse final : public FakePlayerResources {
public:
    Warehouse();
    ~Warehouse() override;
    using FakePlayerResources::GetProductCount;
    // The using declaration above keeps the base class's other overloads callable, which this
    // override would otherwise hide. A product absent from the stock counts as 0.
    int GetProductCount(Id<Product> id) const override {
        const auto found = stock.find(id.Value());
        return found != stock.end() ? found->second : 0;
    }
    // Having exactly the amount is enough: with 3 in stock, asking for 3 gives true and asking for
    // 4 gives false.
    bool HasEnoughProduct(Id<Product> id, int amount) const override { return GetProductCount(id) >= amount; }
    // Keyed by the raw number inside the product id, not by the id object.
    std::map<int, int> stock;
};

class PolicyProfile final : public FakePlayerProfile {
public:
    PolicyProfile();
    ~PolicyProfile() override;
    // Returns the member itself, so stock changed through `warehouse` shows up in the next query.
    IPlayerResources& PlayerResources() override { return warehouse; }
    Warehouse warehouse;
};

// The unlock level of every type is `level`; the next level of every building is open when
// `upgradeAvailable`.
class UnlockLevels final : public StubBuildingsUnlockService {
public:
    UnlockLevels();
    ~UnlockLevels() override;
    using StubBuildingsUnlockService::IsUpgradeAvailable;
    int GetBuildingUnlockLevel(int) const override { return level; }
    bool IsUpgradeAvailable(int, int, int) const override { return upgradeAvailable; }
    int level = 1;
    // Starts closed, so a test about upgrades has to open it. It is independent of `level`:
    // changing one leaves the other as it was.
    bool upgradeAvailable = false;
};

class Boosters final : public FakeGeneratorBoosterService {
public:
    Boosters();
    ~Boosters() override;
    // The argument is ignored, so one flag answers for every caller.
    bool BoosterAttentionIconCanBeShown(int) const override { return iconCanBeShown; }
    bool iconCanBeShown = false;
};

class Dialogs final : public IDialogService {
public:
    Dialogs();
    ~Dialogs() override;
    // Models are matched by address, so two models with equal data are still different entries.
    bool HasActiveDialog(const IMapObject& mapObject) const override { return active.contains(&mapObject); }
    // The pointers do not own the models. Keep a listed model alive while it is in use, because a
    // new object could otherwise take over its address and match.
    std::set<const IMapObject*> active;
};

// Holds one behaviour of each kind the test adds.
class DragAndDrop final : public IDragAndDropService {
public:
    DragAndDrop();
    ~DragAndDrop() override;
    bool IsActive() const override { return active; }
    bool IsTutorialActive() const override { return false; }
    void IsTutorialActive(bool /*value*/) override {}
    // Stays null even when `active` is true; the flag and the behaviours are the parts a test can
    // steer.
    MapObjectView* SelectedBuilding() const override { return nullptr; }
    void Activate(MapObjectView& /*view*/) override {}
    void Deactivate() override {}
    void Drop() override {}
    // The lookup needs the exact type that was added: asking for a base class of a stored
    // behaviour gives null. The map keeps ownership of what is returned.
    IDragAndDropBehavior* GetBehavior(std::type_index kind) const override {
        const auto found = behaviours.find(kind);
        return found != behaviours.end() ? found->second.get() : nullptr;
    }
    template <typename T>
    T& Add() {
        auto behaviour = std::make_shared<T>();
        // The reference is taken before the move below, which leaves `behaviour` empty.
        T& result = *behaviour;
        // Adding the same type again replaces the earlier behaviour, and the reference returned
        // for that one is no longer valid unless something else still owns it.
        behaviours[std::type_index(typeid(T))] = std::move(behaviour);
        return result;
    }
    bool active = false;
    std::map<std::type_index, std::shared_ptr<IDragAndDropBehavior>> behaviours;
};

// Timers by kind and id, and the list of removed ones.
class Timers final : public ITimerService {
public:
    Timers();
    ~Timers() override;
    // The kind and the id must both match. A finished timer is still returned while its entry is
    // in the map.
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = running.find({type, mapId});
        return found != running.end() ? found->second : nullptr;
    }
    void ConfirmTimer(TimerType, int) override {}
    // Starts nothing and leaves `running` as it is; a test that wants a timer calls Run.
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    using ITimerService::GetTimersData;
    const TimersData* GetTimersData(TimerType, int, int) const override { return nullptr; }
    // Read from its own set, independent of `running`: Run does not clear a removed mark, and
    // marking a timer removed does not stop it from being returned.
    bool IsActiveTimerRemoved(TimerType type, int mapId) const override {
        return removed.contains({type, mapId});
    }

    // A timer of that kind and id with `left` seconds to go (0: finished).
    void Run(TimerType type, int mapId, float left) {
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(10, 0, {}, {});
        // Set after Start, so the requested time is the one that stands when the timer is stored.
        timer->SetTimeLeft(left);
        // A second Run for the same kind and id replaces the first timer, while code that already
        // holds the old pointer keeps the old one.
        running[{type, mapId}] = timer;
    }
    std::map<std::pair<TimerType, int>, std::shared_ptr<ITimer>> running;
    std::set<std::pair<TimerType, int>> removed;
};

class Seaport final : public ISeaportService {
public:
    Seaport();
    ~Seaport() override;
    // Assigning `readyOrder` does not raise `readyChanged`; a test of the reaction to a change
    // dispatches the signal itself after setting the order.
    std::shared_ptr<ShipOrder> AnyOrderReadyToComplete() const override { return readyOrder; }
    // Null whatever `ships` contains, because the two are not linked.
    std::shared_ptr<ITimer> FirstTimerToFinish() const override { return nullptr; }
    int SeaportCharacterId() const override { return characterId; }
    const ShipTimers& ShipTimersNew() const override { return ships; }
    signals::Signal<std::shared_ptr<ShipOrder>>& AnyOrderReadyToCompleteChanged() override {
        return readyChanged;
    }
    signals::Signal<>& AnyShipWithActiveTimerChanged() override { return timerChanged; }
    signals::Signal<>& OnShipViewListChanged() override { return shipsChanged; }
    signals::Signal<>& OnShipIconsUpdated() override { return iconsUpdated; }
    std::vector<std::shared_ptr<SeaportOrdersInfo>> GetOrdersInfo() const override { return {}; }
    void OpenOrdersPanel() override {}
    void ShowSkipPopup(std::shared_ptr<ITimer>) override {}
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    int characterId = 900;
    std::shared_ptr<ShipOrder> readyOrder;
    ShipTimers ships;
    signals::Signal<std::shared_ptr<ShipOrder>> readyChanged;
    signals::Signal<> timerChanged;
    signals::Signal<> shipsChanged;
    signals::Signal<> iconsUpdated;
};

class HardTutorial final : public IHardTutorial {
public:
    HardTutorial();
    ~HardTutorial() override;
    bool IsTutorialCompleted() const override { return completed; }
    // Starts completed, so a test about an unfinished tutorial has to set it to false.
    bool completed = true;
};

class Taxes final : public ICityTaxesService {
public:
    Taxes();
    ~Taxes() override;
    signals::Signal<int>& TaxesCollected() override { return collected; }
    // An empty record gives null, which lets a test tell "no taxes record" from a record with zero
    // values. The type is written with fd:: because this method has the same name and hides it
    // inside the class.
    const fd::CityTaxes* CityTaxes() const override { return record ? &*record : nullptr; }
    signals::Signal<int> collected;
    std::optional<fd::CityTaxes> record;
};

class TaxesThreshold final : public GameConfigStub {
public:
    TaxesThreshold();
    ~TaxesThreshold() override;
    // The one config value steered here; the rest of the answers come from GameConfigStub.
    float CollectedCoinsToShow() const override { return threshold; }
    float threshold = 0.5f;
};

class Gifts final : public ICityGiftsService {
public:
    Gifts();
    ~Gifts() override;
    // An id is in the set or not, so inserting 7 gives gifts at 7 and leaves 8 without.
    bool HasAvailableGifts(int mapId) const override { return atMapIds.contains(mapId); }
    std::set<int> atMapIds;
};

class Kitchen final : public testing::FoodSupplyServiceStub {
public:
    Kitchen();
    ~Kitchen() override;
};

// Gives each model the view the test registered for it.
class ViewsGameManager final : public testing::GameManagerStub {
public:
    ViewsGameManager();
    ~ViewsGameManager() override;
    // Matches on the model's address and gives null when no view was registered, so a test can
    // also cover a model without a view.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
    // Holds neither models nor views alive; both belong to the test or its engine.
    std::map<const IMapObject*, MapObjectView*> views;
};

// Binds every double, then the policies through the game's binding function. `bindOptional`
// false leaves the services the game does not bind yet unbound.
class PolicyFixture : public ::testing::Test {
public:
    PolicyFixture();
    ~PolicyFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Call it before asking for a policy.
    void Bind(bool bindOptional = true);

    // The game's policy for the model, initialised with it.
    std::shared_ptr<BuildingAttentionPolicy> GamePolicy(const std::shared_ptr<IMapObject>& model);

    // The policy of `Policy` for a model of a kind the game's table does not list yet, added to a
    // table as the model's issue will add it.
    template <typename Policy, typename Model>
    std::shared_ptr<BuildingAttentionPolicy> PolicyFor(const std::shared_ptr<Model>& model) {
        AttentionPolicyTable table = MakeAttentionPolicyTable();
        // The row goes into this local table, so GamePolicy, which makes its own table, does not
        // see it.
        table.Add<Model, Policy>();
        // Comes after Add so that the new row is included, and before Make, which works with the
        // same binder.
        table.BindPolicies(binder);
        const Model& object = *model;
        // The lookup uses the object's run-time class while Add registered `Model`. If the pointer
        // is to a base class and the object is of a derived one, the new row is not the one looked
        // up, so `Model` should be the concrete class.
        auto policy = table.Make(std::type_index(typeid(object)), binder);
        policy->Initialize(model);
        return policy;
    }

    // A live view that shows the model.
    MapObjectView& ViewOf(const std::shared_ptr<IMapObject>& model);

    // Members are destroyed in reverse order, so the engine, declared first, outlives the context
    // and the fixture's own hold on the doubles.
    engine::Engine engine;
    ioc::Context context;
    // Refers to the context's own binder, so `context` must stay declared above it. What is bound
    // here is also visible to BindAttentionPolicies, which is given the context.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The pointers have the doubles' own types rather than the interfaces, so tests can reach the
    // steering fields. GoogleTest creates a new fixture for each test, so the doubles start from
    // their defaults.
    std::shared_ptr<PolicyProfile> profile = std::make_shared<PolicyProfile>();
    std::shared_ptr<UnlockLevels> unlock = std::make_shared<UnlockLevels>();
    std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>();
    std::shared_ptr<TaxesThreshold> config = std::make_shared<TaxesThreshold>();
    std::shared_ptr<ViewsGameManager> gameManager = std::make_shared<ViewsGameManager>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<DragAndDrop> drag = std::make_shared<DragAndDrop>();
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();
    std::shared_ptr<Seaport> seaport = std::make_shared<Seaport>();
    std::shared_ptr<HardTutorial> tutorial = std::make_shared<HardTutorial>();
    std::shared_ptr<Taxes> taxes = std::make_shared<Taxes>();
    std::shared_ptr<Gifts> gifts = std::make_shared<Gifts>();
    std::shared_ptr<Kitchen> kitchen = std::make_shared<Kitchen>();
    // Models a row needs alive while it runs (the drag-and-drop behaviours hold them weakly).
    std::vector<std::shared_ptr<IMapObject>> keep;

private:
    // Holds a meaningful value from SetUp until TearDown; a derived fixture that overrides either
    // one must still call the base version.
    LoggingChannel m_channels{};
};

}  // namespace fd::test
