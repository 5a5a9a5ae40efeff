/*
 * Passes analytics events to DeltaDNA, after a one-time setup that starts it for a user. The three
 * ways to log end in the same RecordEvent call with a parameter map, empty when the event has no
 * entries. Values keep their types here.
 */
#include "analytics/DeltaDnaAnalyticsProvider.h"

#include "analytics/CustomEventData.h"
#include "core/logging/Logging.h"

namespace fd {

IAnalyticsProvider& DeltaDnaAnalyticsProvider::Initialize(const std::string& userId, bool) {
    if (m_initialized) {
        FD_LOG_ERROR(LoggingChannel::Analytics, "DeltaDnaAnalyticsProvider is already initialized.");
        return *this;
    }
    // The handlers and the client version are set before StartSdk, so they are in place when the
    // back end starts working.
    m_deltaDna.SetDefaultImageMessageHandler(
        [](analytics::DeltaDnaImageMessage& message) { message.Show(); });
    m_deltaDna.SetDefaultGameParametersHandler([](const analytics::ParameterMap&) {});
    m_deltaDna.SetClientVersion(m_clientVersion);
    m_deltaDna.StartSdk(userId);
    m_initialized = true;
    return *this;
}

void DeltaDnaAnalyticsProvider::LogEvent(const std::string& name) {
    m_deltaDna.RecordEvent(name, {});
}

void DeltaDnaAnalyticsProvider::LogEvent(const std::string& name, const std::string& paramName,
                                         const analytics::Value& paramValue) {
    analytics::ParameterMap parameters;
    parameters.Set(paramName, paramValue);
    m_deltaDna.RecordEvent(name, parameters);
}

// Reads Params only, so entries held in Parameters do not reach DeltaDNA. The map is copied and
// the record stays unchanged.
void DeltaDnaAnalyticsProvider::LogEvent(CustomEventData& customEventData) {
    m_deltaDna.RecordEvent(customEventData.EventName,
                           customEventData.Params ? *customEventData.Params : analytics::ParameterMap{});
}

}  // namespace fd
