#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsServiceError.h"
#include "platform/analytics/IFirebaseAnalytics.h"

namespace fd::analytics {

struct FirebaseEvent {
    std::string name;
    std::vector<FirebaseParameter> parameters;

    bool operator==(const FirebaseEvent& other) const = default;
};

// Stands in for Firebase Analytics on a machine without it: keeps every event with its
// parameters in the order received. A one-parameter event is kept as one text parameter.
class RecordingFirebaseAnalytics final : public IFirebaseAnalytics, public FailSwitch {
public:
    // The line the program that makes it logs at start (see StandInVendorServices.h).
    static constexpr std::string_view kStandInNotice =
        "Firebase Analytics: local stand-in, events are kept on this machine and sent nowhere";

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;

    const std::vector<FirebaseEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<FirebaseEvent> m_events;
};

}  // namespace fd::analytics
