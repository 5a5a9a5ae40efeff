#pragma once

#include <string>

#include "analytics/IAnalyticsProvider.h"
#include "platform/analytics/IVantorAnalyticsService.h"

namespace fd {

// Adapter of the engine vendor's analytics service. Bare-name events are dropped; every other
// event carries "player_id" (the user id given to Initialize) first.
class VantorAnalyticsServiceProvider final : public IAnalyticsProvider {
public:
    static constexpr const char* kPlayerIdParameter = "player_id";

    // `service` must outlive the adapter.
    explicit VantorAnalyticsServiceProvider(analytics::IVantorAnalyticsService& service)
        : m_service(service) {}

    bool Initialized() const override { return m_initialized; }
    // A second call logs an error and changes nothing.
    IAnalyticsProvider& Initialize(const std::string& userId, bool isActive) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const analytics::Value& paramValue) override;
    // "player_id" followed by every entry of Params (an entry under that name is not sent).
    void LogEvent(CustomEventData& customEventData) override;

private:
    analytics::IVantorAnalyticsService& m_service;
    std::string m_userId;
    bool m_initialized = false;
};

}  // namespace fd
