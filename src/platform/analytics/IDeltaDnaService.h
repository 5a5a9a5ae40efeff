#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/analytics/AnalyticsValue.h"

namespace fd::analytics {

// An image message the DeltaDNA back end offers to the game; shown by calling Show.
class DeltaDnaImageMessage {
public:
    explicit DeltaDnaImageMessage(std::string id) : m_id(std::move(id)) {}
    const std::string& Id() const { return m_id; }
    void Show() { m_shown = true; }
    bool IsShown() const { return m_shown; }

private:
    std::string m_id;
    bool m_shown = false;
};

// The DeltaDNA back end: started once with a user id, then records game events with parameters.
// Main thread only.
class IDeltaDnaService {
public:
    using ImageMessageHandler = std::function<void(DeltaDnaImageMessage& message)>;
    using GameParametersHandler = std::function<void(const ParameterMap& gameParameters)>;

    IDeltaDnaService() = default;
    IDeltaDnaService(const IDeltaDnaService&) = delete;
    IDeltaDnaService& operator=(const IDeltaDnaService&) = delete;
    virtual ~IDeltaDnaService() = default;

    virtual void SetDefaultImageMessageHandler(ImageMessageHandler handler) = 0;
    virtual void SetDefaultGameParametersHandler(GameParametersHandler handler) = 0;
    virtual void SetClientVersion(const std::string& version) = 0;
    virtual void StartSdk(const std::string& userId) = 0;
    virtual void RecordEvent(const std::string& name, const ParameterMap& parameters) = 0;
};

}  // namespace fd::analytics
