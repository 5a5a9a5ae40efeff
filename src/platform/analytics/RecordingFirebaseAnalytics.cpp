/*
 * Reduces the three LogEvent forms to one FirebaseEvent shape, a name with a parameter list, after
 * checking the fail switch.
 */
#include "platform/analytics/RecordingFirebaseAnalytics.h"

#include "platform/engine/RecordLog.h"

namespace fd::analytics {

void RecordingFirebaseAnalytics::LogEvent(const std::string& name) {
    ThrowIfFailing("Firebase Analytics");
    // An event without parameters compares equal to one logged with an empty vector, since both
    // hold an empty list.
    engine::AppendRecord(m_events, FirebaseEvent{name, {}});
}

void RecordingFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                          const std::string& parameterValue) {
    ThrowIfFailing("Firebase Analytics");
    engine::AppendRecord(m_events, FirebaseEvent{name, {FirebaseParameter(parameterName, parameterValue)}});
}

void RecordingFirebaseAnalytics::LogEvent(const std::string& name,
                                          const std::vector<FirebaseParameter>& parameters) {
    ThrowIfFailing("Firebase Analytics");
    engine::AppendRecord(m_events, FirebaseEvent{name, parameters});
}

}  // namespace fd::analytics
