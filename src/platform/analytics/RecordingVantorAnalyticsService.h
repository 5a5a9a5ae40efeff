#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsServiceError.h"
#include "platform/analytics/IVantorAnalyticsService.h"
#include "platform/analytics/RecordedEvent.h"

namespace fd::analytics {

// Stands in for the engine vendor's analytics service: keeps every custom-data call in order.
class RecordingVantorAnalyticsService final : public IVantorAnalyticsService, public FailSwitch {
public:
    // The line the program that makes it logs at start (see StandInVendorServices.h).
    static constexpr std::string_view kStandInNotice =
        "Engine vendor's analytics: local stand-in, events are kept on this machine and sent nowhere";

    void CustomData(const std::string& name, const ParameterMap& data) override;

    const std::vector<RecordedEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<RecordedEvent> m_events;
};

}  // namespace fd::analytics
