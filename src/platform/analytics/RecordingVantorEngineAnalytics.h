#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsServiceError.h"
#include "platform/analytics/IVantorEngineAnalytics.h"
#include "platform/analytics/RecordedEvent.h"

namespace fd::analytics {

// Stands in for the engine's built-in analytics: keeps every custom event in order; an event sent
// without a map is kept without parameters.
class RecordingVantorEngineAnalytics final : public IVantorEngineAnalytics, public FailSwitch {
public:
    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const ParameterMap& data) override;

    const std::vector<RecordedEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<RecordedEvent> m_events;
};

}  // namespace fd::analytics
