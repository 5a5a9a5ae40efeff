#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsServiceError.h"
#include "platform/analytics/IDeltaDnaService.h"
#include "platform/analytics/RecordedEvent.h"

namespace fd::analytics {

// Stands in for DeltaDNA: keeps the start-up settings and every recorded game event in order.
// Events are taken before the start too (a real back end would queue them).
class RecordingDeltaDnaService final : public IDeltaDnaService, public FailSwitch {
public:
    void SetDefaultImageMessageHandler(ImageMessageHandler handler) override;
    void SetDefaultGameParametersHandler(GameParametersHandler handler) override;
    void SetClientVersion(const std::string& version) override;
    void StartSdk(const std::string& userId) override;
    void RecordEvent(const std::string& name, const ParameterMap& parameters) override;

    // Hands the registered image-message handler a new message; whether it was shown. False
    // without a handler.
    bool OfferImageMessage(const std::string& id);
    // Hands the registered game-parameters handler the map; false without a handler.
    bool OfferGameParameters(const ParameterMap& gameParameters);

    int StartCount() const { return m_startCount; }
    const std::optional<std::string>& UserId() const { return m_userId; }
    const std::optional<std::string>& ClientVersion() const { return m_clientVersion; }
    const std::vector<RecordedEvent>& Events() const { return m_events; }

private:
    ImageMessageHandler m_imageMessageHandler;
    GameParametersHandler m_gameParametersHandler;
    std::optional<std::string> m_clientVersion;
    std::optional<std::string> m_userId;
    int m_startCount = 0;
    std::vector<RecordedEvent> m_events;
};

}  // namespace fd::analytics
