#pragma once

#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace fd::analytics {

// The engine vendor's analytics service: custom data, an event name with a map of parameters.
// Main thread only.
class IVantorAnalyticsService {
public:
    IVantorAnalyticsService() = default;
    IVantorAnalyticsService(const IVantorAnalyticsService&) = delete;
    IVantorAnalyticsService& operator=(const IVantorAnalyticsService&) = delete;
    virtual ~IVantorAnalyticsService() = default;

    virtual void CustomData(const std::string& name, const ParameterMap& data) = 0;
};

}  // namespace fd::analytics
