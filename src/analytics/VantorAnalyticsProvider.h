#pragma once

#include <string>

#include "analytics/IAnalyticsProvider.h"
#include "platform/analytics/IVantorEngineAnalytics.h"

namespace fd {

// Adapter of the engine's built-in analytics. Events with parameters carry "userId" (the user id
// given to Initialize) first; a bare-name event goes out without a map.
class VantorAnalyticsProvider final : public IAnalyticsProvider {
public:
    static constexpr const char* kUserIdParameter = "userId";

    // `engineAnalytics` must outlive the adapter.
    explicit VantorAnalyticsProvider(analytics::IVantorEngineAnalytics& engineAnalytics)
        : m_engineAnalytics(engineAnalytics) {}

    bool Initialized() const override { return m_initialized; }
    // A second call logs an error and changes nothing.
    IAnalyticsProvider& Initialize(const std::string& userId, bool isActive) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const analytics::Value& paramValue) override;
    void LogEvent(CustomEventData& customEventData) override;

private:
    analytics::IVantorEngineAnalytics& m_engineAnalytics;
    std::string m_userId;
    bool m_initialized = false;
};

}  // namespace fd
