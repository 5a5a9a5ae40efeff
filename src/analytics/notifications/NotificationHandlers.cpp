/*
 * Turns game state into local notifications, with one handler class per kind of record. Start is
 * each handler's entry: it schedules what is already known, subscribes to the signals that bring
 * later changes, or does both, keeping the subscriptions in m_connections. A notification is
 * identified by the text given to Key, so sending and cancelling have to build the same text.
 * Delivery times are absolute seconds, made from Now() plus a remaining time unless the signal
 * already gives one.
 */
#include "analytics/notifications/NotificationHandlers.h"

#include <array>
#include <string_view>

#include "analytics/notifications/ILocalNotificationService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "core/clock/ITimer.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IEnergyService.h"

namespace fd {

namespace {

// The enum's value is the index, so the order of the names has to match the enum: value 2 gives
// "MergeTimer" and the key "TIMER_FINISHED_TITLE_MergeTimer". The names are parts of translation
// keys, so changing one breaks the lookup of its texts. A negative value becomes a huge index and,
// like a value past the end, gives an empty name.
std::string_view TimerTypeName(TimerType type) {
    static constexpr std::array<std::string_view, 12> kNames = {"Non",
                                                                "LockedSectorTimer",
                                                                "MergeTimer",
                                                                "PartitionMineTimer",
                                                                "BuildingRewardTimer",
                                                                "UpgradeTimer",
                                                                "ShipTimer",
                                                                "ShipSkipOrder",
                                                                "WorkerTimer",
                                                                "OrderTimer",
                                                                "OrderSkipTimer",
                                                                "OrbTimer"};
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace

// ---- energy ----

void EnergyCapacityNotificationHandler::Inject(ioc::Injector& in) {
    LocalNotificationHandler::Inject(in);
    in(jEnergyService);
}

// The direct call covers the energy as it stands now; the listener only hears later changes.
void EnergyCapacityNotificationHandler::Start() {
    Schedule();
    m_connections += jEnergyService->EnergyAmountUpdated().AddListener([this] { Schedule(); });
}

void EnergyCapacityNotificationHandler::Schedule() {
    const std::string key = Key("energy");
    // At full capacity there is no refill left to announce, so a notification still pending from
    // an earlier change is withdrawn. Otherwise the remaining seconds are added to the current
    // time: 600 left at 1000 gives a delivery at 1600.
    if (jEnergyService->ReachedFullCapacity()) {
        Cancel(key);
        return;
    }
    // The newer notification replaces the one sent under the same key.
    Send(key, Translate(m_data.Title), Translate(m_data.Text),
         Now() + jEnergyService->CalculateFullCapacityRemainTime());
}

// ---- seed capacity ----

void ReachSeedCapacityNotificationHandler::Inject(ioc::Injector& in) {
    LocalNotificationHandler::Inject(in);
    // An optional dependency: where the signal is not bound the pointer stays null, and Start
    // leaves the handler without a subscription.
    in.IfBound(jSignalReceiveFullSeedCapacityTime);
}

void ReachSeedCapacityNotificationHandler::Start() {
    if (jSignalReceiveFullSeedCapacityTime == nullptr) {
        return;
    }
    m_connections += jSignalReceiveFullSeedCapacityTime->AddListener(
        [this](std::int64_t time, int characterId) { OnFullCapacityTime(time, characterId); });
}

// The time is already a moment of delivery, so Now() is not added. Without a translation table the
// notification is still sent, with the untranslated keys as its texts.
void ReachSeedCapacityNotificationHandler::OnFullCapacityTime(std::int64_t time, int characterId) {
    std::string name = std::to_string(characterId);
    std::string title = "UICommon/SEED_FULL_CAPACITY_TITLE";
    std::string body = "UICommon/SEED_FULL_CAPACITY_TEXT";
    if (jTranslationTable != nullptr) {
        name = LocalizationUtils::GetCharacterName(*jTranslationTable, characterId);
        const FormatArg args[] = {FormatArg(name)};
        title = LocalizationUtils::SafeFormat(
            LocalizationUtils::LocalizeUI(*jTranslationTable, "SEED_FULL_CAPACITY_TITLE"), args);
        body = LocalizationUtils::LocalizeUI(*jTranslationTable, "SEED_FULL_CAPACITY_TEXT");
    }
    // Only the character of this record is moved out of its quiet window.
    const std::string key = Key("seed:" + std::to_string(characterId));
    // With a record for character 7, a signal for 7 goes through Send, while one for 9 goes
    // straight to the service with its time unchanged. The key holds the signal's character, so
    // the two do not replace each other.
    if (characterId == m_data.Data.CharacterId) {
        Send(key, title, body, time);
    } else {
        jLocalNotificationService->SendNotification(key, title, body, time);
    }
}

// ---- timers ----

void TimerNotificationHandler::Inject(ioc::Injector& in) {
    LocalNotificationHandler::Inject(in);
    in(jTimerService);
    in.IfBound(jMapObjectsData);
}

// Either signal may be null, and then that side is simply not followed. The loop afterwards picks
// up the timers that were running before the subscription; entries without a timer or with no time
// left are passed over, since their moment has gone.
void TimerNotificationHandler::Start() {
    if (auto* started = jTimerService->NewTimerStarted()) {
        m_connections +=
            started->AddListener([this](const TimersData& data, const std::shared_ptr<ITimer>& timer,
                                        int mapId) { OnTimerAdded(data, timer, mapId); });
    }
    if (auto* removed = jTimerService->TimerRemoved()) {
        m_connections += removed->AddListener([this](int mapId) { OnTimerRemoved(mapId); });
    }
    for (const auto& running : jTimerService->RegisteredTimers()) {
        if (running.Timer == nullptr || running.Timer->TimeLeft() <= 0.0f) {
            continue;
        }
        // The registered timer names no building: its texts go without one.
        Notify(running.Type, running.MapId, *running.Timer, std::string(), 0);
    }
}

// Builds the texts from the type's name, sends under the map id and records that id for
// OnTimerRemoved. Without a translation table the title is the bare key and the body stays empty;
// the body is also empty for a type that the switch does not list.
void TimerNotificationHandler::Notify(TimerType type, int mapId, const ITimer& timer,
                                      const std::string& buildingName, int level) {
    const std::string typeName(TimerTypeName(type));
    std::string title = "Localization/TIMER_FINISHED_TITLE_" + typeName;
    std::string body;
    if (jTranslationTable != nullptr) {
        title = LocalizationUtils::Localize(*jTranslationTable, "TIMER_FINISHED_TITLE_" + typeName);
        const std::string format =
            LocalizationUtils::Localize(*jTranslationTable, "TIMER_FINISHED_BODY_" + typeName);
        switch (type) {
            case TimerType::LockedSectorTimer:
            case TimerType::PartitionMineTimer:
            case TimerType::ShipTimer:
            case TimerType::ShipSkipOrder: body = format; break;
            // The text names the level the merge leads to: a target at level 3 is announced as 4.
            // The building's name is the first argument here but the second for UpgradeTimer, so
            // the order must agree with the placeholders of each translation.
            case TimerType::MergeTimer: {
                const FormatArg args[] = {FormatArg(buildingName), FormatArg(level + 1)};
                body = LocalizationUtils::SafeFormat(format, args);
                break;
            }
            case TimerType::BuildingRewardTimer: {
                const FormatArg args[] = {FormatArg(buildingName)};
                body = LocalizationUtils::SafeFormat(format, args);
                break;
            }
            case TimerType::UpgradeTimer: {
                const FormatArg args[] = {FormatArg(level), FormatArg(buildingName)};
                body = LocalizationUtils::SafeFormat(format, args);
                break;
            }
            default: break;
        }
    }
    const std::string key = Key("timer:" + std::to_string(mapId));
    // The cast drops the fraction of a second: 59.9 seconds left are scheduled as 59.
    Send(key, title, body, Now() + static_cast<std::int64_t>(timer.TimeLeft()));
    // Kept also while notifications are off, so removing the timer cancels what is kept.
    m_timerNotifications.insert(mapId);
}

void TimerNotificationHandler::OnTimerAdded(const TimersData& data, const std::shared_ptr<ITimer>& timer,
                                            int mapId) {
    if (data.TimerType == TimerType::OrbTimer || timer == nullptr) {
        return;
    }
    // The name stays empty when the map data is not bound or does not know the building; the
    // notification is sent all the same.
    std::string buildingName;
    if (jMapObjectsData != nullptr) {
        if (const auto building = jMapObjectsData->GetByBuildingId(data.TargetData.TypeId)) {
            buildingName = building->Name();
        }
    }
    Notify(data.TimerType, mapId, *timer, buildingName, data.TargetData.Level);
}

void TimerNotificationHandler::OnTimerRemoved(int mapId) {
    // The erase is both the test and the clean-up: an id that was never notified, or was removed
    // before, erases nothing and causes no cancel.
    if (m_timerNotifications.erase(mapId) > 0) {
        Cancel(Key("timer:" + std::to_string(mapId)));
    }
}

// ---- reminder ----

void WasOnlineAgoNotifiationHandler::Start() {
    // Deliver may move the time or give none, and without a time there is no reminder. The cast
    // comes before the multiplication so that the product is computed in 64 bits.
    const auto delivery = Deliver(Now() + static_cast<std::int64_t>(m_data.Data.Duration) * 3600);
    if (!delivery) {
        return;
    }
    // The hours are taken from the time Deliver returned, not from the record, so the title fits a
    // moved reminder: 24 hours moved by two more are 93600 seconds, which gives 26.
    const auto hours = (*delivery - Now()) / 3600;
    const FormatArg args[] = {FormatArg(hours)};
    const std::string title = LocalizationUtils::SafeFormat(Translate(m_data.Title), args);
    jLocalNotificationService->SendNotification(Key("was_online"), title, Translate(m_data.Text), *delivery);
}

}  // namespace fd
