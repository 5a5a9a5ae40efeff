#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

namespace fd::analytics {

// The Firebase Analytics back end: named events with typed parameters. Main thread only.
class IFirebaseAnalytics {
public:
    IFirebaseAnalytics() = default;
    IFirebaseAnalytics(const IFirebaseAnalytics&) = delete;
    IFirebaseAnalytics& operator=(const IFirebaseAnalytics&) = delete;
    virtual ~IFirebaseAnalytics() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

}  // namespace fd::analytics
