/*
 * Records engine events after the fail-switch check, keeping the two call forms distinguishable.
 */
#include "platform/analytics/RecordingVantorEngineAnalytics.h"

#include "platform/engine/RecordLog.h"

namespace fd::analytics {

void RecordingVantorEngineAnalytics::CustomEvent(const std::string& name) {
    ThrowIfFailing("engine analytics");
    // Nullopt makes this event compare unequal to one sent with an empty map.
    engine::AppendRecord(m_events, RecordedEvent{name, std::nullopt});
}

void RecordingVantorEngineAnalytics::CustomEvent(const std::string& name, const ParameterMap& data) {
    ThrowIfFailing("engine analytics");
    engine::AppendRecord(m_events, RecordedEvent{name, data});
}

}  // namespace fd::analytics
