#include "platform/analytics/RecordingFirebaseAnalytics.h"

namespace fd::analytics {

void RecordingFirebaseAnalytics::LogEvent(const std::string& name) {
    ThrowIfFailing("Firebase Analytics");
    m_events.push_back({name, {}});
}

void RecordingFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                          const std::string& parameterValue) {
    ThrowIfFailing("Firebase Analytics");
    m_events.push_back({name, {FirebaseParameter(parameterName, parameterValue)}});
}

void RecordingFirebaseAnalytics::LogEvent(const std::string& name,
                                          const std::vector<FirebaseParameter>& parameters) {
    ThrowIfFailing("Firebase Analytics");
    m_events.push_back({name, parameters});
}

}  // namespace fd::analytics
