/*
 * Holds what the notification handlers share: reading the quiet window, moving a delivery time out
 * of it, and sending or cancelling through the service. Injection must come before Initialize,
 * which stores the record and then runs the subclass's Start. From there a handler calls Send,
 * which passes the time through Deliver and, if that yields one, hands the notification to the
 * service under the handler's key.
 */
#include "analytics/notifications/LocalNotificationHandler.h"

#include <charconv>
#include <ctime>
#include <utility>

#include "analytics/notifications/ILocalNotificationService.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

namespace {

// One or two digits, all of the text, from 0 up to but not including `limit`. With limit 24, "7"
// gives 7, while "24", "1a", "-1" and an empty text give none.
std::optional<int> ParsePart(std::string_view text, int limit) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.size() > 2 ||
        value < 0 || value >= limit) {
        return std::nullopt;
    }
    return value;
}

// Local midnight of the day `days` after the day of `local`, plus `secondsOfDay`.
std::int64_t AtTimeOfDay(std::tm local, int days, int secondsOfDay) {
    // The day may run past the end of the month: mktime carries the 32nd over into the next month.
    local.tm_mday += days;
    local.tm_hour = secondsOfDay / 3600;
    local.tm_min = secondsOfDay / 60 % 60;
    local.tm_sec = secondsOfDay % 60;
    // -1 lets mktime work out whether daylight saving applies on the target day, which can differ
    // from the day `local` was taken from.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

std::optional<int> ParseTimeOfDay(std::string_view text) {
    const auto first = text.find(':');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto second = text.find(':', first + 1);
    const auto hours = ParsePart(text.substr(0, first), 24);
    const auto minutes =
        ParsePart(text.substr(first + 1,
                              second == std::string_view::npos ? std::string_view::npos : second - first - 1),
                  60);
    // Missing seconds count as 0. A third colon stays in this part and makes it fail.
    const auto seconds =
        second == std::string_view::npos ? std::optional<int>(0) : ParsePart(text.substr(second + 1), 60);
    if (!hours || !minutes || !seconds) {
        return std::nullopt;
    }
    // "08:30" gives 8 * 3600 + 30 * 60 = 30600, and "08:30:15" gives 30615.
    return *hours * 3600 + *minutes * 60 + *seconds;
}

std::int64_t AdjustDeliveryTime(std::int64_t deliveryTime, int from, int to) {
    const auto time = static_cast<std::time_t>(deliveryTime);
    std::tm local{};
    localtime_r(&time, &local);
    const int t = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    if (from <= to) {
        return from <= t && t <= to ? AtTimeOfDay(local, 0, to) : deliveryTime;
    }
    // Across midnight: the evening part waits for the next morning, the early morning part for
    // the same morning.
    if (t >= from) {
        // With a window from 22:00 (79200) to 08:00 (28800), 23:00 is 82800 and moves to 08:00 of
        // the next day; 07:00 is 25200 and moves to 08:00 of the same day; 12:00 is 43200 and
        // stays.
        return AtTimeOfDay(local, 1, to);
    }
    if (t <= to) {
        return AtTimeOfDay(local, 0, to);
    }
    return deliveryTime;
}

void LocalNotificationHandler::Inject(ioc::Injector& in) {
    in(jLocalNotificationService)(jTimerManager)(jTranslationTable);
}

void LocalNotificationHandler::Initialize(const LocalNotificationData& data, std::string keyPrefix) {
    m_data = data;
    m_keyPrefix = std::move(keyPrefix);
    // Comes last, since Start may already use the record and the key prefix.
    Start();
}

std::int64_t LocalNotificationHandler::Now() const {
    return static_cast<std::int64_t>(jTimerManager->SystemUTC());
}

std::optional<std::int64_t> LocalNotificationHandler::Deliver(std::int64_t deliveryTime) const {
    // A record that is not postponed never has its window read, so an invalid one does no harm
    // there.
    if (!m_data.Postponed) {
        return deliveryTime;
    }
    const auto from = ParseTimeOfDay(m_data.DeliveryTime.From);
    const auto to = ParseTimeOfDay(m_data.DeliveryTime.To);
    if (!from || !to) {
        FD_LOG_WARNING(LoggingChannel::Notification,
                       "Notification of kind " + std::to_string(static_cast<int>(m_data.Type)) +
                           " skipped: its quiet window \"" + m_data.DeliveryTime.From + "\" to \"" +
                           m_data.DeliveryTime.To + "\" is no valid time of day.");
        return std::nullopt;
    }
    return AdjustDeliveryTime(deliveryTime, *from, *to);
}

void LocalNotificationHandler::Send(const std::string& key, const std::string& title, const std::string& body,
                                    std::int64_t deliveryTime) {
    const auto adjusted = Deliver(deliveryTime);
    if (!adjusted) {
        // Without a valid window nothing new is sent, and the earlier notification under this key
        // is withdrawn too rather than left with outdated content.
        Cancel(key);
        return;
    }
    jLocalNotificationService->SendNotification(key, title, body, *adjusted);
}

void LocalNotificationHandler::Cancel(const std::string& key) {
    jLocalNotificationService->CancelNotification(key);
}

std::string LocalNotificationHandler::Translate(std::string_view fullKey) const {
    // Without a table the key itself serves as the text.
    return jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, fullKey)
                                        : std::string(fullKey);
}

}  // namespace fd
