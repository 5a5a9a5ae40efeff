/*
 * Stands in for the server, the clock and the map around the city services, so that a test decides
 * when an answer or a timer's end comes. Requests are stored as callbacks, timers stay in a list
 * even after they end, and buildings are found in a list the test fills. Rig binds these doubles
 * into its context, then the production subsystem, and last its own food supply over the
 * subsystem's. Its constructor opens the logging channels and its destructor closes them.
 */
#include "CityServicesRig.h"

#include "city/production/CityProductionSubsystem.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProductionEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd::test::city_services {

RecordingCityServices::RecordingCityServices() = default;
RecordingCityServices::~RecordingCityServices() = default;

void RecordingCityServices::GetStatusEffectsBalanceData(
    std::function<void(std::vector<CityStatusEffectSettings>)> onComplete) {
    // As in the other request lists, nothing is removed once answered, so the size is the number
    // of requests sent so far and a test can answer late, even after a service's Dispose.
    catalogueAsks.push_back(std::move(onComplete));
}
void RecordingCityServices::GetCityStatusEffects(
    std::function<void(std::vector<CityStatusEffect>)> onComplete) {
    effectAsks.push_back(std::move(onComplete));
}
void RecordingCityServices::LoadAvailableCitizensGifts(
    std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> onComplete) {
    giftAsks.push_back(std::move(onComplete));
}
void RecordingCityServices::ClaimCitizenGift(int giftId, std::function<void()> onComplete) {
    claims.emplace_back(giftId, std::move(onComplete));
}
void RecordingCityServices::GetTaxesInfo(std::function<void(CityTaxes)> callback) {
    taxesAsks.push_back(std::move(callback));
}
void RecordingCityServices::CollectTaxes(std::function<void(int coins, CityTaxes taxes)> callback) {
    collects.push_back(std::move(callback));
}

FakeServerTimer::FakeServerTimer(std::int64_t endTime, float seconds, TimerAction onEndAction,
                                 TimerTickAction onTickAction)
    : end(endTime), duration(seconds), onEnd(std::move(onEndAction)), onTick(std::move(onTickAction)) {}
FakeServerTimer::~FakeServerTimer() = default;

void FakeServerTimer::CancelTimer(bool complete) {
    if (isFinished) {
        return;
    }
    cancelled = true;
    if (complete) {
        // RunOut has to come before isFinished is set below, since it returns at once on a
        // finished timer and the end callback would be lost. Without complete, neither the
        // callback nor the finished signal fires.
        RunOut();
    }
    isFinished = true;
}

void FakeServerTimer::Tick(float seconds) {
    if (!isFinished && onTick) {
        onTick(seconds);
    }
}

void FakeServerTimer::RunOut() {
    if (isFinished) {
        return;
    }
    // Set before the callback, so that a callback which cancels this timer finds it ended, and
    // Running() no longer lists it while the callback starts another.
    isFinished = true;
    if (onEnd) {
        onEnd();
    }
    m_finished.Dispatch();
}

FakeServerClock::FakeServerClock() = default;
FakeServerClock::~FakeServerClock() = default;

std::shared_ptr<ITimer> FakeServerClock::StartServerTimerForDuration(float seconds, TimerAction onFinished,
                                                                     TimerTickAction onTick) {
    auto timer = std::make_shared<FakeServerTimer>(0, seconds, std::move(onFinished), std::move(onTick));
    // Shared with the caller, so a test can still read a timer the service has let go.
    started.push_back(timer);
    return timer;
}

std::shared_ptr<ITimer> FakeServerClock::StartServerTimerWithEndTime(std::int64_t end, TimerAction onFinished,
                                                                     TimerTickAction onTick) {
    // The duration is the time left from now: an end of 900 at time 100 gives 800 seconds. An end
    // already past gives a negative one.
    auto timer = std::make_shared<FakeServerTimer>(end, static_cast<float>(end - now), std::move(onFinished),
                                                   std::move(onTick));
    started.push_back(timer);
    return timer;
}

std::vector<std::shared_ptr<FakeServerTimer>> FakeServerClock::Running() const {
    std::vector<std::shared_ptr<FakeServerTimer>> running;
    for (const auto& timer : started) {
        if (!timer->isFinished) {
            running.push_back(timer);
        }
    }
    return running;
}

FakeFoodSupply::FakeFoodSupply() = default;
FakeFoodSupply::~FakeFoodSupply() = default;

BuildingsByMapId::BuildingsByMapId() = default;
BuildingsByMapId::~BuildingsByMapId() = default;

std::shared_ptr<IMapObject> BuildingsByMapId::GetMapObjectByMapId(
    Id_IMapObject mapId, const std::function<bool(const IMapObject&)>& accepts, std::string_view) const {
    for (const auto& object : objects) {
        // The first match in list order wins, an empty accepts takes any object, and the type name
        // plays no part. Each entry is dereferenced, so objects must hold no null pointer.
        if (object->MapID() == mapId && (!accepts || accepts(*object))) {
            return object;
        }
    }
    return nullptr;
}

Rig::Rig() {
    Logging::ActiveChannels(LoggingChannel::All);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<ICityServicesEndpoints>().ToValue(static_cast<ICityServicesEndpoints&>(endpoints));
    binder.Bind<IProductionEndpoints>().ToValue(static_cast<IProductionEndpoints&>(production));
    binder.Bind<ITimerManager>().ToValue(static_cast<ITimerManager&>(clock));
    binder.Bind<IGameConfigData>().ToValue(static_cast<IGameConfigData&>(config));
    binder.Bind<IBalancePanelModel>().ToValue(static_cast<IBalancePanelModel&>(panel));
    binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(buildings));
    binder.Bind<IPlayerProfile>().ToValue(static_cast<IPlayerProfile&>(profile));
    binder.Bind<IPlayerResources>().ToValue(static_cast<IPlayerResources&>(profile.resources));
    binder.Bind<IQueltAnalytics>().ToValue(static_cast<IQueltAnalytics&>(analytics));
    context.GetCommandBinder().BindSignal<UserLevelUpSignal>();
    // Has to run before the food supply is bound below, or the subsystem's binding would be the
    // later one.
    CityProductionSubsystem().bind(context);
    // The unit binds the real food supply; these tests hear a double in its place.
    binder.Bind<IFoodSupplyService>().ToValue(static_cast<IFoodSupplyService&>(foodSupply));
}

Rig::~Rig() {
    // The channels are set by a static call, so without this they would stay open after the rig is
    // gone. They end at None whatever was active before.
    Logging::ActiveChannels(LoggingChannel::None);
}

void Rig::LevelUp() {
    context.GetInjectionBinder().Get<UserLevelUpSignal>().Dispatch();
}

}  // namespace fd::test::city_services
