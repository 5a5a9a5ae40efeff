#pragma once

#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace fd::analytics {

// The engine's built-in analytics: custom events with an optional map of parameters.
// Main thread only.
class IVantorEngineAnalytics {
public:
    IVantorEngineAnalytics() = default;
    IVantorEngineAnalytics(const IVantorEngineAnalytics&) = delete;
    IVantorEngineAnalytics& operator=(const IVantorEngineAnalytics&) = delete;
    virtual ~IVantorEngineAnalytics() = default;

    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const ParameterMap& data) = 0;
};

}  // namespace fd::analytics
