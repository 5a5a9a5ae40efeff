#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/notifications/LocalNotificationData.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}
class ILocalNotificationService;
class ITimerManager;

// A time of day in seconds after midnight from "hh:mm" or "hh:mm:ss"; none when the text is no
// valid time of day.
std::optional<int> ParseTimeOfDay(std::string_view text);

// `deliveryTime` (Unix seconds) moved out of the quiet window `from`..`to` (seconds after local
// midnight, both ends in the window): within one day, a time in the window moves to `to` of that
// day; across midnight, a time from `from` on moves to `to` of the next day and one up to `to` to
// `to` of the same day. Other times are unchanged. Local time of the process's zone.
std::int64_t AdjustDeliveryTime(std::int64_t deliveryTime, int from, int to);

// The base of the notification handlers: one record of the server's plan turned into scheduled
// notifications. A handler sends under keys of its own (its serial number within the service's
// handlers first) and detaches its listeners when it goes. Main thread only.
class LocalNotificationHandler {
public:
    LocalNotificationHandler() = default;
    LocalNotificationHandler(const LocalNotificationHandler&) = delete;
    LocalNotificationHandler& operator=(const LocalNotificationHandler&) = delete;
    virtual ~LocalNotificationHandler() = default;

    void Inject(ioc::Injector& in);
    // Keeps the record and the key prefix and starts the handler's work.
    void Initialize(const LocalNotificationData& data, std::string keyPrefix);

    ILocalNotificationService* jLocalNotificationService = nullptr;
    ITimerManager* jTimerManager = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

protected:
    virtual void Start() = 0;
    // Now on the device's clock, in Unix seconds.
    std::int64_t Now() const;
    // The delivery time through the record's quiet window when the record is postponed; none
    // (logged, naming the record) when its window is not valid.
    std::optional<std::int64_t> Deliver(std::int64_t deliveryTime) const;
    void Send(const std::string& key, const std::string& title, const std::string& body,
              std::int64_t deliveryTime);
    void Cancel(const std::string& key);
    std::string Key(std::string_view name) const { return m_keyPrefix + std::string(name); }
    std::string Translate(std::string_view fullKey) const;

    LocalNotificationData m_data;
    signals::ConnectionGroup m_connections;

private:
    std::string m_keyPrefix;
};

}  // namespace fd
