#pragma once

#include <memory>
#include <set>
#include <string>

#include "analytics/notifications/LocalNotificationHandler.h"

namespace fd {

namespace ioc {
class Injector;
}
class IEnergyService;
class IMapObjectsData;
class ITimer;
class ITimerService;
class SignalReceiveFullSeedCapacityTime;
struct TimersData;
enum class TimerType : std::int32_t;

// Energy refilled: one notification at the moment the energy reaches its capacity, sent again at
// every change of the energy; none while the energy is full.
class EnergyCapacityNotificationHandler final : public LocalNotificationHandler {
public:
    void Inject(ioc::Injector& in);

    IEnergyService* jEnergyService = nullptr;

private:
    void Start() override;
    void Schedule();
};

// A seed or generator character's capacity fills: one notification per character, at the time the
// signal gives; a later time replaces the earlier one.
class ReachSeedCapacityNotificationHandler final : public LocalNotificationHandler {
public:
    void Inject(ioc::Injector& in);

    SignalReceiveFullSeedCapacityTime* jSignalReceiveFullSeedCapacityTime = nullptr;

private:
    void Start() override;
    void OnFullCapacityTime(std::int64_t time, int characterId);
};

// A game timer finished: one notification per map id for the timers running at start and those
// started later (orb timers only at start); removing the timer cancels it.
class TimerNotificationHandler final : public LocalNotificationHandler {
public:
    void Inject(ioc::Injector& in);

    ITimerService* jTimerService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;

private:
    void Start() override;
    void Notify(TimerType type, int mapId, const ITimer& timer, const std::string& buildingName, int level);
    void OnTimerAdded(const TimersData& data, const std::shared_ptr<ITimer>& timer, int mapId);
    void OnTimerRemoved(int mapId);

    // The map ids whose notification was sent (scheduled or kept while notifications are off).
    std::set<int> m_timerNotifications;
};

// A reminder after a period without play: one notification, `duration` hours after the start.
class WasOnlineAgoNotifiationHandler final : public LocalNotificationHandler {
private:
    void Start() override;
};

}  // namespace fd
