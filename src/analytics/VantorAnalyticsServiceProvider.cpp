/*
 * Hands analytics events to the vendor's analytics service as custom data. Initialize keeps the
 * first user id it is given, and the LogEvent overloads with parameters copy it into a new map
 * ahead of the caller's values. Before Initialize the id sent is an empty string.
 */
#include "analytics/VantorAnalyticsServiceProvider.h"

#include "analytics/CustomEventData.h"
#include "core/logging/Logging.h"

namespace fd {

IAnalyticsProvider& VantorAnalyticsServiceProvider::Initialize(const std::string& userId, bool) {
    if (m_initialized) {
        FD_LOG_ERROR(LoggingChannel::Analytics, "VantorAnalyticsServiceProvider is already initialized.");
        return *this;
    }
    m_userId = userId;
    m_initialized = true;
    return *this;
}

void VantorAnalyticsServiceProvider::LogEvent(const std::string&) {}

void VantorAnalyticsServiceProvider::LogEvent(const std::string& name, const std::string& paramName,
                                              const analytics::Value& paramValue) {
    analytics::ParameterMap data;
    data.Set(kPlayerIdParameter, analytics::Value(m_userId));
    // With paramName "player_id" the map holds the stored id alone and paramValue is dropped.
    if (paramName != kPlayerIdParameter) {
        data.Set(paramName, paramValue);
    }
    m_service.CustomData(name, data);
}

void VantorAnalyticsServiceProvider::LogEvent(CustomEventData& customEventData) {
    analytics::ParameterMap data;
    data.Set(kPlayerIdParameter, analytics::Value(m_userId));
    if (customEventData.Params) {
        for (const auto& [key, value] : *customEventData.Params) {
            // The id set above stands whatever Params holds.
            if (key != kPlayerIdParameter) {
                data.Set(key, value);
            }
        }
    }
    m_service.CustomData(customEventData.EventName, data);
}

}  // namespace fd
