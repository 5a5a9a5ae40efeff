#pragma once

#include <string>
#include <utility>

#include "analytics/IAnalyticsProvider.h"
#include "platform/analytics/IDeltaDnaService.h"

namespace fd {

// Adapter of DeltaDNA: every event becomes a game event with one parameter per entry.
class DeltaDnaAnalyticsProvider final : public IAnalyticsProvider {
public:
    // `deltaDna` must outlive the adapter; `clientVersion` is the application's version.
    DeltaDnaAnalyticsProvider(analytics::IDeltaDnaService& deltaDna, std::string clientVersion)
        : m_deltaDna(deltaDna), m_clientVersion(std::move(clientVersion)) {}

    bool Initialized() const override { return m_initialized; }
    // Registers handlers that show every image message at once and ignore game parameters, sets
    // the client version and starts the back end with `userId`. A second call logs an error and
    // changes nothing.
    IAnalyticsProvider& Initialize(const std::string& userId, bool isActive) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const analytics::Value& paramValue) override;
    void LogEvent(CustomEventData& customEventData) override;

private:
    analytics::IDeltaDnaService& m_deltaDna;
    std::string m_clientVersion;
    bool m_initialized = false;
};

}  // namespace fd
