#include "platform/analytics/RecordingVantorEngineAnalytics.h"

namespace fd::analytics {

void RecordingVantorEngineAnalytics::CustomEvent(const std::string& name) {
    ThrowIfFailing("engine analytics");
    m_events.push_back({name, std::nullopt});
}

void RecordingVantorEngineAnalytics::CustomEvent(const std::string& name, const ParameterMap& data) {
    ThrowIfFailing("engine analytics");
    m_events.push_back({name, data});
}

}  // namespace fd::analytics
