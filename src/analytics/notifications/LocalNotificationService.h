#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/notifications/ILocalNotificationService.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class IInstanceProvider;
class InjectionBinder;
class Injector;
}  // namespace ioc
class AnalyticsRunState;
class IGameSettings;
class INotificationEndpoints;
class IQueltAnalytics;
class ITimerManager;
class LocalNotificationHandler;

// ILocalNotificationService over the device's notification layer, as a game service after the
// timers: Init registers the one channel "game_channel0", clears what an earlier run left, asks the
// server for its plan (GET "/v1/notification") and makes one handler per enabled record of a kind
// it knows; a record of another kind is logged and skipped. The service owns its handlers. Reports
// the permission's status and, once per process, an opening from a notification.
class LocalNotificationService final : public ILocalNotificationService {
public:
    static constexpr const char* kChannelId = "game_channel0";

    LocalNotificationService();
    ~LocalNotificationService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    std::optional<vendor::PendingNotification> SendNotification(
        const std::string& key, const std::string& title, const std::string& body,
        std::optional<std::int64_t> deliveryTime) override;
    void CancelNotification(const std::string& key) override;
    void PauseNotifications() override;
    void ResumeNotifications() override;

    // The handlers made from the last plan, in its order.
    std::size_t HandlerCount() const { return m_handlers.size(); }
    // The notifications kept while notifications are off, by key.
    const std::map<std::string, vendor::LocalNotification>& Muted() const { return m_muted; }

    AnalyticsRunState* jRunState = nullptr;
    ioc::InjectionBinder* jInjectionBinder = nullptr;

private:
    void CreateHandlers(const std::vector<LocalNotificationData>& plan);
    static std::string QueueMessage(const std::string& text);

    // Read from the container in Init.
    vendor::ILocalNotifications* m_localNotifications = nullptr;
    INotificationEndpoints* m_notificationEndpoints = nullptr;
    IGameSettings* m_gameSettings = nullptr;
    IQueltAnalytics* m_queltAnalytics = nullptr;
    ITimerManager* m_timerManager = nullptr;
    std::vector<LocalNotificationData> m_data;
    std::vector<std::unique_ptr<LocalNotificationHandler>> m_handlers;
    // Scheduled notifications: key to the id the layer gave.
    std::map<std::string, int> m_scheduled;
    std::map<std::string, vendor::LocalNotification> m_muted;
    signals::ConnectionGroup m_layerConnections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_started = false;
};

}  // namespace fd
