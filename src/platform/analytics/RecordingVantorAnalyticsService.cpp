#include "platform/analytics/RecordingVantorAnalyticsService.h"

namespace fd::analytics {

void RecordingVantorAnalyticsService::CustomData(const std::string& name, const ParameterMap& data) {
    ThrowIfFailing("engine vendor analytics service");
    m_events.push_back({name, data});
}

}  // namespace fd::analytics
