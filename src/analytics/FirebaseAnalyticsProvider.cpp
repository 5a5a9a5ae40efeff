/*
 * Passes analytics events to Firebase, turning map values into text on the way. A custom event's
 * converted list is kept in the record itself, so the caller's object changes.
 */
#include "analytics/FirebaseAnalyticsProvider.h"

#include <vector>

#include "analytics/CustomEventData.h"

namespace fd {

IAnalyticsProvider& FirebaseAnalyticsProvider::Initialize(const std::string&, bool) {
    return *this;
}

void FirebaseAnalyticsProvider::LogEvent(const std::string& name) {
    m_firebase.LogEvent(name);
}

void FirebaseAnalyticsProvider::LogEvent(const std::string& name, const std::string& paramName,
                                         const analytics::Value& paramValue) {
    m_firebase.LogEvent(name, paramName, analytics::ValueText(paramValue));
}

void FirebaseAnalyticsProvider::LogEvent(CustomEventData& customEventData) {
    // Parameters that are already set win over Params, so a second send of the same record reuses
    // the first conversion and misses later changes to Params.
    if (!customEventData.Parameters && customEventData.Params) {
        std::vector<analytics::FirebaseParameter> parameters;
        parameters.reserve(customEventData.Params->Size());
        for (const auto& [key, value] : *customEventData.Params) {
            parameters.emplace_back(key, analytics::ValueText(value));
        }
        customEventData.Parameters = std::move(parameters);
    }
    // Empty but present Params have become an empty list by now and take this branch; the bare
    // name is sent when both fields are absent.
    if (customEventData.Parameters) {
        m_firebase.LogEvent(customEventData.EventName, *customEventData.Parameters);
    } else {
        m_firebase.LogEvent(customEventData.EventName);
    }
}

}  // namespace fd
