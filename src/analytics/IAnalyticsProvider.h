#pragma once

#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

class CustomEventData;

// One analytics back end as the analytics manager sees it. Main thread only. A back end that
// cannot take a call throws; the manager contains that.
class IAnalyticsProvider {
public:
    IAnalyticsProvider() = default;
    IAnalyticsProvider(const IAnalyticsProvider&) = delete;
    IAnalyticsProvider& operator=(const IAnalyticsProvider&) = delete;
    virtual ~IAnalyticsProvider() = default;

    virtual bool Initialized() const = 0;
    // Prepares the adapter for `userId` (the player id, never the device id) and returns it.
    // `isActive` is not read.
    virtual IAnalyticsProvider& Initialize(const std::string& userId, bool isActive) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& paramName,
                          const analytics::Value& paramValue) = 0;
    // May complete the record (the Firebase adapter stores the parameters it converted).
    virtual void LogEvent(CustomEventData& customEventData) = 0;
};

}  // namespace fd
