/*
 * Sets up a container with the game's bindings and binds recording or scripted doubles for the
 * services around the reward objects. A test fills `pools` or `timers`, calls `Place` to create
 * and initialise an object on the town's map, taps it or claims through `Receive`, and reads what
 * the doubles noted. The fixture and the container share the same instances, so a value changed on
 * a double in the middle of a test takes effect at the next call. Scripted state therefore has to
 * be in place before the step that reads it, which for draws and restored timers is `Place`
 * itself.
 */
#pragma once

// The claimable reward kinds made by the game's own bindings, with doubles of the pools, the timers,
// the server and the map.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/CommonBindings.h"
#include "city/mapobjects/RewardTestDoubles.h"
#include "city/mapobjects/rewards/RewardsBindings.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IMapObjectWorldButton.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityMapStubs.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"

#include <gtest/gtest.h>

namespace fd::test::reward_kinds {

// The town's map: removing an object takes it off the list and tells the object, as the map does.
class RemovingCityMap final : public StubCityMap {
public:
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        // The copy kept here holds the object alive after it leaves the list. A second removal of
        // the same object would be recorded again.
        removed.push_back(mapObject);
        objects.erase(std::remove(objects.begin(), objects.end(), mapObject), objects.end());
        // Told last, so code that runs inside the object's own removal no longer finds it on the
        // map's list.
        mapObject->RemoveMapObject();
    }
    std::vector<std::shared_ptr<IMapObject>> removed;
};

// Knows one map, the town's; another sector gets null. Views are found just when a test has
// registered them, which lets a test run the path where an object has no view.
class TownGameManager final : public fd::testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // The method is const but the interface hands out a map that can be changed, so the cast
        // removes the const that `town` has in here.
        return sector == BusinessSectorsTypes::Town ? const_cast<RemovingCityMap*>(&town) : nullptr;
    }
    // The views the test registered: by model, and the locked areas' by id.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
    // The sector is ignored, so area ids must be unique within a test.
    MapObjectView* GetLockedSectorView(BusinessSectorsTypes /*sector*/, int id) const override {
        const auto found = areaViews.find(id);
        return found != areaViews.end() ? found->second : nullptr;
    }
    RemovingCityMap town;
    // Keys and views are raw pointers that are not owned. A registered view must outlive the calls
    // that may look it up.
    std::map<const IMapObject*, MapObjectView*> views;
    std::map<int, MapObjectView*> areaViews;
};

// Where the camera was asked to fly.
class FocusingCamera final : public fd::testing::GameCameraStub {
public:
    using GameCameraStub::FocusOnMapObject;
    // Notes the view and returns a default duration; the zoom is dropped.
    CameraDuration FocusOnMapObject(const MapObjectView* view, std::optional<float> /*zoom*/) override {
        focusedViews.push_back(view);
        return {};
    }
    std::vector<const MapObjectView*> focusedViews;
};

// Reward timer configurations by (type id, level); started timers are stepped by hand.
class FakeTimerService final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    // Running timers are keyed by timer type and map id, while configurations are keyed by type id
    // and level. Two objects of one type thus share a configuration but not a timer.
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = active.find({type, mapId});
        return found != active.end() ? found->second : nullptr;
    }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType type, const TargetData& target) override {
        // Counted before the checks below, so refused starts are included.
        ++starts;
        // A start needs a configuration for the type and level and a building target, whose map id
        // becomes the key. Null tells the caller that no timer runs.
        if (GetTimersData(type, target.TypeId, target.Level) == nullptr || !target.BuildingTargetData) {
            return nullptr;
        }
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(60.0f, 0, nullptr, nullptr);
        // Replaces an earlier timer of the same type and map id.
        active[{type, target.BuildingTargetData->MapID}] = timer;
        return timer;
    }
    const TimersData* GetTimersData(TimerType type, int typeId, int level) const override {
        // Configurations answer for the building reward timer alone. The returned pointer leads
        // into the map and stays valid until that entry is erased.
        const auto found = configs.find({typeId, level});
        return type == TimerType::BuildingRewardTimer && found != configs.end() ? &found->second : nullptr;
    }
    void SkipTimer(TimerType type, int mapId) override {
        // Counts the request even when no timer is found.
        ++skips;
        if (auto timer = GetActiveTimer(type, mapId)) {
            // The ended timer stays in `active`, so the object can still find it and see that it
            // has finished; `RemoveTimer` is what takes it out.
            timer->CancelTimer(false);
        }
    }
    void RemoveTimer(TimerType type, int mapId, bool complete) override {
        ++removals;
        if (auto timer = GetActiveTimer(type, mapId)) {
            // Erased before the cancel, so listeners that run during the cancel no longer find the
            // timer. The local pointer keeps it alive until the call is done.
            active.erase({type, mapId});
            timer->CancelTimer(complete);
        }
    }
    bool IsFreeTimer(int) const override { return freeSkip; }

    std::map<std::pair<int, int>, TimersData> configs;
    std::map<std::pair<TimerType, int>, std::shared_ptr<ITimer>> active;
    // Makes a skip free whatever the price helper answers.
    bool freeSkip = false;
    int starts = 0;
    int skips = 0;
    int removals = 0;
};

// Skip prices: `amount` for any time, or none at all.
class FakeSkipHelper final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int seconds) const override {
        // Forwards to the other overload, so both obey `covered` and `amount`.
        return GetWorthDataForTime(static_cast<float>(seconds));
    }
    std::shared_ptr<WorthData> GetWorthDataForTime(float) const override {
        // Null means that no price covers the time, which differs from a price of 0: with the
        // defaults, the price exists and is 0, so a skip costs nothing.
        return covered ? std::make_shared<WorthData>(WorthType::Hard, 0, amount) : nullptr;
    }
    bool covered = true;
    int amount = 0;
};

// Collects the settings of shown popups. Nothing closes them and the result callback is not
// called, so after the first `Show` the manager reports an active popup for the rest of the test.
class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return shown.empty(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override { shown.push_back(settings); }
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// Keeps the last data after `Hide`, so a test can still read the position or run the stored
// action.
class RecordingWorldButton final : public IMapObjectWorldButton {
public:
    void Show(const MapObjectWorldButtonData& data) override {
        shown = true;
        last = data;
    }
    void Hide() override { shown = false; }
    bool shown = false;
    MapObjectWorldButtonData last;
};

// A canvas with one open button and one info button in its pools.
class ButtonsCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F, std::string_view, TypeHintText) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
    // Taking the button leaves null behind, so a second pop before the push finds the pool empty.
    // A test can tell from `infoFree` whether the info button was given back.
    IMapObjectWorldButton* PopRewardBoxButton() override { return std::exchange(openFree, nullptr); }
    void PushRewardBoxButton(IMapObjectWorldButton* button) override { openFree = button; }
    IMapObjectWorldButton* PopMergeableWorldButton() override { return std::exchange(infoFree, nullptr); }
    void PushMergeableWorldButton(IMapObjectWorldButton* button) override { infoFree = button; }

    RecordingWorldButton open;
    RecordingWorldButton info;
    IMapObjectWorldButton* openFree = &open;
    IMapObjectWorldButton* infoFree = &info;
};

// Hands out the lists that a test fills directly. Adding or removing map objects changes nothing
// here, so a placed object does not become a provider by itself.
class FakeDepositService final : public IDepositService {
public:
    const List<IDepositProvider>& DepositProviders() const override { return providers; }
    const List<IMapObjectProvider>& MapObjectProviders() const override { return mapProviders; }
    const List<IDepositConsumer>& DepositConsumers() const override { return consumers; }
    const List<IRequirementsProvider>& MapObjectConsumers() const override { return mapConsumers; }
    // A listed consumer counts as unfulfilled; whether it has been served is not looked at.
    bool HasAnyUnfulfilledConsumers() const override { return !consumers.empty(); }
    bool HasAnyUnfulfilledMapObjectConsumers(const std::shared_ptr<IMapObject>&) const override {
        return !mapConsumers.empty();
    }
    void AddMapObject(const std::shared_ptr<IMapObject>&) override {}
    void RemoveMapObject(const std::shared_ptr<IMapObject>&) override {}
    List<IDepositProvider> providers;
    List<IMapObjectProvider> mapProviders;
    List<IDepositConsumer> consumers;
    List<IRequirementsProvider> mapConsumers;
};

// Type ids that tie a test together: the number given to `Place` must also key the pool and the
// timer configuration, or the object finds neither.
constexpr int kDebrisType = 18;
constexpr int kBoxType = 30;
constexpr int kGemType = 31;
constexpr int kHouse = 101;
constexpr int kShop = 102;

class RewardKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        // The game's own bindings come first, then the doubles for the services they use.
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        CommonBinds(context);
        RewardsBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingService>().ToValue(buildings);
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<IRandomRewardService>().ToValue(pools);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<ISkipTimerHelper>().ToValue(skipPrices);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IGameManager>().ToValue(game);
        binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
        binder.Bind<IDepositService>().ToValue(deposits);
        binder.Bind<IGameCamera>().ToValue(camera);
        ioc::CommandBinder& commands = context.GetCommandBinder();
        commands.BindSignal<UserLevelUpSignal>();
        commands.BindSignal<SignalMapObjectTypeDiscovered>();
        commands.BindSignal<SignalSkipFocusMapObj>();
        // These two signals may already be bound by the groups above, so they are bound here just
        // when that is not the case.
        if (!binder.HasBinding<WindowOpenedSignal>()) {
            commands.BindSignal<WindowOpenedSignal>();
        }
        if (!binder.HasBinding<SignalSwappedBuildingData>()) {
            commands.BindSignal<SignalSwappedBuildingData>();
        }
        catalogue->Has(kHouse, 3);
        catalogue->Has(kShop, 5);
        // Both connections are members declared after the context and the recorded data, so they
        // are destroyed first and no listener outlives what it writes to.
        infoPopups = Signal<ShowInfoPopupSignal>().AddListener(
            [this](const InfoPopupRequest& request) { popupTexts.push_back(request.Message); });
        collected = Signal<CollectMapBuildingSignal>().AddListener(
            [this](const std::shared_ptr<IMapObject>&) { ++collections; });
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Binds a signal the game's camera and UI groups bind, unless bound already.
    template <typename S>
    void BindOnce() {
        if (!context.GetInjectionBinder().HasBinding<S>()) {
            context.GetCommandBinder().BindSignal<S>();
        }
    }
    template <typename S>
    S& Signal() {
        // The signal must be bound already; tests call `BindOnce` first for those that `SetUp`
        // leaves out.
        return context.GetInjectionBinder().Get<S>();
    }

    // A model of the interface, placed on the town's map at (5, 6).
    template <typename I>
    std::shared_ptr<I> Place(int typeId, int level = 1, int mapId = 300, std::vector<UsedReward> used = {}) {
        std::shared_ptr<I> object = context.GetInjectionBinder().GetInstance<I>();
        // Type, level and map id are set before the initialisation below, because by then they
        // select the pool, the timer configuration and a timer that is already active.
        object->ObjectTypeID(typeId);
        object->Level(level);
        object->MapID(mapId);
        object->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
        object->MapPosition(Vector2F(5.0f, 6.0f));
        // Records go in before `Init`, which makes the object restore them instead of drawing. An
        // empty list is left unset, so the object counts as one without earlier claims.
        if (!used.empty()) {
            object->UsedRewards(std::make_shared<std::vector<UsedReward>>(std::move(used)));
        }
        game->town.objects.push_back(object);
        object->OnInitOnMap(*object);
        object->Init();
        return object;
    }

    // Receives every reward of the object; each building reward is placed at (20 + i, 30).
    ReceivedData ReceiveAll(const IRewardAttention& object) { return Receive(object.RewardsToSpawn()); }
    // Builds what the reward flow would hand back after spawning. For two houses and coins, the
    // list holds three received rewards and two placed buildings, at (20, 30) and (21, 30); the
    // coins take no column.
    ReceivedData Receive(const RewardList& rewards) {
        ReceivedData received;
        int column = 20;
        for (const auto& reward : rewards) {
            received.ReceivedRewards.push_back(reward);
            if (reward->Type == WorthType::Building) {
                auto placed =
                    std::make_shared<PlacedBuildingDouble>(Vector2F(static_cast<float>(column++), 30.0f));
                // Held by the fixture as well, so the buildings outlive the received data, which
                // tests pass as a temporary.
                placedBuildings.push_back(placed);
                received.SpawnedBuildings.push_back({reward, placed});
            }
        }
        return received;
    }
    bool Removed(const std::shared_ptr<IMapObject>& object) const {
        return std::find(game->town.removed.begin(), game->town.removed.end(), object) !=
               game->town.removed.end();
    }
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }

    // Declared before the context, so it already captures while the bindings run and is destroyed
    // after the objects that may log.
    engine::ScopedLogCapture log;
    ioc::Context context;
    std::shared_ptr<LastLevelCatalogue> catalogue = std::make_shared<LastLevelCatalogue>();
    std::shared_ptr<SwapRulesBuildingService> buildings = std::make_shared<SwapRulesBuildingService>();
    std::shared_ptr<ClaimRecordingEndpoints> endpoints = std::make_shared<ClaimRecordingEndpoints>();
    std::shared_ptr<ScriptedRandomRewardService> pools = std::make_shared<ScriptedRandomRewardService>();
    std::shared_ptr<FakeTimerService> timers = std::make_shared<FakeTimerService>();
    std::shared_ptr<FakeSkipHelper> skipPrices = std::make_shared<FakeSkipHelper>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<TownGameManager> game = std::make_shared<TownGameManager>();
    std::shared_ptr<ButtonsCanvas> canvas = std::make_shared<ButtonsCanvas>();
    std::shared_ptr<FakeDepositService> deposits = std::make_shared<FakeDepositService>();
    std::shared_ptr<FocusingCamera> camera = std::make_shared<FocusingCamera>();
    std::vector<std::shared_ptr<PlacedBuildingDouble>> placedBuildings;
    std::vector<std::string> popupTexts;
    int collections = 0;
    signals::ScopedConnection infoPopups;
    signals::ScopedConnection collected;
};

}  // namespace fd::test::reward_kinds
