/*
 * Runs the game's local notifications between the server's plan and the device's notification
 * layer. Init fetches the services, clears the device and asks for the plan; the answer reaches
 * CreateHandlers, whose handlers then call back into SendNotification and CancelNotification. Two
 * maps hold the state by key: m_scheduled has the layer's ids, m_muted whole notifications waiting
 * for the player's toggle. SendNotification clears a key from both before storing it in one, while
 * pause and resume move entries from one map to the other. Init must come before any of this, as
 * it sets the pointers used.
 */
#include "analytics/notifications/LocalNotificationService.h"

#include <ctime>
#include <utility>

#include "analytics/AnalyticsRunState.h"
#include "analytics/notifications/NotificationHandlers.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/server/INotificationEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The time in the device's zone as "hh:mm", for the log; no time means immediate delivery.
std::string TimeOfDayText(std::optional<std::int64_t> time) {
    if (!time) {
        return "now";
    }
    const auto seconds = static_cast<std::time_t>(*time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // "%H:%M" needs six bytes, the terminator included.
    char text[8] = {};
    std::strftime(text, sizeof(text), "%H:%M", &local);
    return text;
}

}  // namespace

LocalNotificationService::LocalNotificationService() = default;

// The plan callback checks this flag before it touches the service, so an answer arriving after
// destruction is ignored.
LocalNotificationService::~LocalNotificationService() {
    *m_alive = false;
}

void LocalNotificationService::Inject(ioc::Injector& in) {
    // The game settings take this service as theirs, so what the service uses is read from the
    // container in Init, once the game is built (a context without the platform's services can
    // still make the service and dispose it).
    in(jRunState)(jInjectionBinder);
}

std::string LocalNotificationService::QueueMessage(const std::string& text) {
    return "Queueing event with text " + Quoted(text);
}

void LocalNotificationService::Init() {
    // Pause and resume do nothing until this is set, because the pointers they use are filled in
    // below.
    m_started = true;
    // Each service is looked up only while its pointer is null, so a second Init keeps the ones
    // already held.
    if (m_localNotifications == nullptr) {
        m_localNotifications = jInjectionBinder->GetInstance<vendor::ILocalNotifications>().get();
    }
    if (m_gameSettings == nullptr) {
        m_gameSettings = jInjectionBinder->GetInstance<IGameSettings>().get();
    }
    if (m_notificationEndpoints == nullptr) {
        m_notificationEndpoints = jInjectionBinder->GetInstance<INotificationEndpoints>().get();
    }
    if (m_queltAnalytics == nullptr) {
        m_queltAnalytics = jInjectionBinder->GetInstance<IQueltAnalytics>().get();
    }
    if (m_timerManager == nullptr) {
        m_timerManager = jInjectionBinder->GetInstance<ITimerManager>().get();
    }
    m_layerConnections +=
        m_localNotifications->Delivered().AddListener([](const vendor::LocalNotification& shown) {
            engine::Log::Info(QueueMessage("Notification with ID " + Quoted(std::to_string(shown.Id)) +
                                           " shown in foreground."));
        });
    m_layerConnections +=
        m_localNotifications->Expired().AddListener([](const vendor::LocalNotification& passed) {
            engine::Log::Info(QueueMessage("Notification with title " + Quoted(passed.Title) +
                                           " expired and was not displayed."));
        });
    // Connected before the Initialize call below, so a permission status raised during that call
    // is still reported to analytics.
    m_layerConnections += m_localNotifications->Initialized().AddListener(
        [this](const std::string& status) { m_queltAnalytics->NotificationPermissionStatus(status); });
    // The layer can already be initialized when this service starts; its channel is then not
    // registered again from here.
    if (!m_localNotifications->IsInitialized()) {
        m_localNotifications->Initialize(
            {vendor::NotificationChannel{kChannelId, "Default Game Channel", "Generic notifications"}});
    }
    // Every start begins from nothing scheduled; the handlers schedule what the game calls for.
    m_localNotifications->CancelAll();
    m_localNotifications->DismissAll();
    // The ids refer to notifications just cancelled. This clearing has to come before the plan is
    // requested, since the handlers made from the answer schedule new ones that it would wipe out.
    m_scheduled.clear();
    // The callback holds only a weak reference to the flag, so a waiting request does not keep it
    // alive. Both a vanished flag and a false one stop the callback.
    std::weak_ptr<bool> alive = m_alive;
    m_notificationEndpoints->GetLocalNotificationsConfig(
        [this, alive](const std::vector<LocalNotificationData>& plan) {
            if (const auto live = alive.lock(); live && *live) {
                CreateHandlers(plan);
            }
        });
    // The run state remembers that the opening was reported, so a later Init with the same run
    // state does not report it twice.
    if (const auto opened = m_localNotifications->OpenedWith();
        opened && !jRunState->OpenedByNotificationSent()) {
        m_queltAnalytics->OpenGameByLocalNotification(opened->Title);
        jRunState->MarkOpenedByNotificationSent();
    }
}

// Stops listening to the layer and releases the handlers. It cancels nothing on the device itself,
// and a later Init can start the service again.
void LocalNotificationService::Dispose() {
    m_layerConnections.DisconnectAll();
    m_started = false;
    m_handlers.clear();
}

void LocalNotificationService::CreateHandlers(const std::vector<LocalNotificationData>& plan) {
    m_data = plan;
    // A new plan replaces the old handlers as a whole; they go before the new ones are made, so
    // two sets never listen side by side.
    m_handlers.clear();
    FD_LOG(LoggingChannel::Notification, "Notification plan: " + std::to_string(plan.size()) + " record(s).");
    for (std::size_t index = 0; index < plan.size(); ++index) {
        const LocalNotificationData& record = plan[index];
        // A disabled record gets no handler but still uses up its index, so the key prefixes
        // follow positions in the plan: if record 0 is disabled, the handler of record 1 still
        // gets "1:".
        if (!record.Status) {
            continue;
        }
        std::unique_ptr<LocalNotificationHandler> handler;
        switch (record.Type) {
            case LocalNotificationsType::WasOnlineLongTimeAgo: {
                // Injection goes through the concrete type, as the base's Inject is not virtual;
                // only afterwards does the pointer move to the base type. The other kinds below
                // follow the same pattern.
                auto made = std::make_unique<WasOnlineAgoNotifiationHandler>();
                jInjectionBinder->InjectInto(*made);
                handler = std::move(made);
                break;
            }
            case LocalNotificationsType::ReachedFullSeedCapacity: {
                auto made = std::make_unique<ReachSeedCapacityNotificationHandler>();
                jInjectionBinder->InjectInto(*made);
                handler = std::move(made);
                break;
            }
            case LocalNotificationsType::EnergyFullCapacity: {
                auto made = std::make_unique<EnergyCapacityNotificationHandler>();
                jInjectionBinder->InjectInto(*made);
                handler = std::move(made);
                break;
            }
            case LocalNotificationsType::TimerFinished: {
                auto made = std::make_unique<TimerNotificationHandler>();
                jInjectionBinder->InjectInto(*made);
                handler = std::move(made);
                break;
            }
            // Takes None as well as numbers the enumeration does not know. `continue` goes on to
            // the next record, so the null handler is never used.
            default:
                FD_LOG_WARNING(LoggingChannel::Notification,
                               "Notification record " + std::to_string(index) + " of unknown kind " +
                                   std::to_string(static_cast<int>(record.Type)) + " skipped.");
                continue;
        }
        // Initialize starts the handler, which may send at once, so injection must be complete by
        // now. The prefix keeps the keys of two handlers of the same kind apart.
        handler->Initialize(record, std::to_string(index) + ":");
        m_handlers.push_back(std::move(handler));
    }
}

std::optional<vendor::PendingNotification> LocalNotificationService::SendNotification(
    const std::string& key, const std::string& title, const std::string& body,
    std::optional<std::int64_t> deliveryTime) {
    vendor::LocalNotification notification;
    notification.Title = title;
    notification.Body = body;
    notification.Group = kChannelId;
    notification.DeliveryTime = deliveryTime;
    notification.AutoCancel = true;
    // A newer notification of the same key replaces the older one, scheduled or kept.
    CancelNotification(key);
    // While notifications are off the whole notification is kept, not just its id, because
    // ResumeNotifications needs its text and time to schedule it.
    if (!m_gameSettings->IsPushNotificationsEnabled()) {
        m_muted[key] = std::move(notification);
        FD_LOG(LoggingChannel::Notification, "Notification not sent since notifications are disabled");
        return std::nullopt;
    }
    vendor::PendingNotification pending = m_localNotifications->Schedule(std::move(notification));
    // The layer's id is the only link back to the scheduled notification; CancelNotification and
    // PauseNotifications find it through this entry.
    m_scheduled[key] = pending.Notification.Id;
    engine::Log::Info(QueueMessage("Queued event with ID " + Quoted(std::to_string(pending.Notification.Id)) +
                                   " at time " + TimeOfDayText(pending.Notification.DeliveryTime)));
    return pending;
}

void LocalNotificationService::CancelNotification(const std::string& key) {
    if (const auto it = m_scheduled.find(key); it != m_scheduled.end()) {
        m_localNotifications->Cancel(it->second);
        m_scheduled.erase(it);
    }
    // Erasing an absent key does nothing, so no check is needed here.
    m_muted.erase(key);
}

void LocalNotificationService::PauseNotifications() {
    if (!m_started) {
        return;
    }
    FD_LOG(LoggingChannel::Notification, "Cancelling all notifications...");
    // Read before CancelAll, which would leave nothing to copy: m_scheduled knows only ids, and
    // the content comes from these records.
    const auto pending = m_localNotifications->Pending();
    for (const auto& [key, id] : m_scheduled) {
        for (const auto& record : pending) {
            if (record.Notification.Id == id) {
                // A scheduled id without a pending record is not kept, so it does not come back on
                // resume. Entries already in m_muted under other keys stay as they are.
                m_muted[key] = record.Notification;
            }
        }
    }
    m_scheduled.clear();
    m_localNotifications->CancelAll();
    m_localNotifications->DismissAll();
}

void LocalNotificationService::ResumeNotifications() {
    if (!m_started) {
        return;
    }
    FD_LOG(LoggingChannel::Notification, "Resuming all notifications...");
    const auto now = static_cast<std::int64_t>(m_timerManager->SystemUTC());
    // The map is emptied first and the loop works on the moved copy, so entries scheduled or
    // dropped below do not remain muted. The clear makes the moved-from map surely empty.
    auto muted = std::move(m_muted);
    m_muted.clear();
    for (auto& [key, notification] : muted) {
        // A time equal to now counts as passed: with now at 1000, 1000 is dropped and 1001 is
        // scheduled. A notification without a time is not dropped and goes to the layer for
        // immediate delivery.
        if (notification.DeliveryTime && *notification.DeliveryTime - now <= 0) {
            FD_LOG(LoggingChannel::Notification,
                   "Canceling notification since it ended while the notifications were off...");
            continue;
        }
        // The copy may still carry the id of its cancelled schedule, so it is reset, and the id
        // the layer returns is the one stored for the key.
        notification.Id = -1;
        m_scheduled[key] = m_localNotifications->Schedule(std::move(notification)).Notification.Id;
    }
}

}  // namespace fd
