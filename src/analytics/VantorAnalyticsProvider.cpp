/*
 * Hands analytics events to the engine's own analytics. Initialize stores the user id once, and
 * the two LogEvent overloads with parameters build a fresh map, put that id in it and send it
 * under the event name. An event logged before Initialize carries an empty id.
 */
#include "analytics/VantorAnalyticsProvider.h"

#include "analytics/CustomEventData.h"
#include "core/logging/Logging.h"

namespace fd {

IAnalyticsProvider& VantorAnalyticsProvider::Initialize(const std::string& userId, bool) {
    if (m_initialized) {
        FD_LOG_ERROR(LoggingChannel::Analytics, "VantorAnalyticsProvider is already initialized.");
        return *this;
    }
    m_userId = userId;
    m_initialized = true;
    return *this;
}

void VantorAnalyticsProvider::LogEvent(const std::string& name) {
    m_engineAnalytics.CustomEvent(name);
}

void VantorAnalyticsProvider::LogEvent(const std::string& name, const std::string& paramName,
                                       const analytics::Value& paramValue) {
    analytics::ParameterMap data;
    data.Set(kUserIdParameter, analytics::Value(m_userId));
    // A caller's parameter named "userId" is left out, so it cannot replace the stored id.
    if (paramName != kUserIdParameter) {
        data.Set(paramName, paramValue);
    }
    m_engineAnalytics.CustomEvent(name, data);
}

void VantorAnalyticsProvider::LogEvent(CustomEventData& customEventData) {
    analytics::ParameterMap data;
    data.Set(kUserIdParameter, analytics::Value(m_userId));
    // Params may be unset; the event then goes out with the user id alone.
    if (customEventData.Params) {
        for (const auto& [key, value] : *customEventData.Params) {
            if (key != kUserIdParameter) {
                data.Set(key, value);
            }
        }
    }
    m_engineAnalytics.CustomEvent(customEventData.EventName, data);
}

}  // namespace fd
