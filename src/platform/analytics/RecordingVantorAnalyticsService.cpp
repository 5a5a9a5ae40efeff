/*
 * Checks the fail switch first, then pairs the name with a copy of the map as one event.
 */
#include "platform/analytics/RecordingVantorAnalyticsService.h"

#include "platform/engine/RecordLog.h"

namespace fd::analytics {

void RecordingVantorAnalyticsService::CustomData(const std::string& name, const ParameterMap& data) {
    ThrowIfFailing("engine vendor analytics service");
    engine::AppendRecord(m_events, RecordedEvent{name, data});
}

}  // namespace fd::analytics
