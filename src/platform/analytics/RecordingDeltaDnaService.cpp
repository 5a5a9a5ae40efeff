/*
 * Keeps DeltaDNA settings, handlers and events in memory, and lets its owner play the back end by
 * offering messages or parameters to the handlers. The interface methods check the fail switch
 * before changing state; the two Offer methods do not consult it.
 */
#include "platform/analytics/RecordingDeltaDnaService.h"

#include <utility>

#include "platform/engine/RecordLog.h"

namespace fd::analytics {

void RecordingDeltaDnaService::SetDefaultImageMessageHandler(ImageMessageHandler handler) {
    ThrowIfFailing("DeltaDNA");
    m_imageMessageHandler = std::move(handler);
}

void RecordingDeltaDnaService::SetDefaultGameParametersHandler(GameParametersHandler handler) {
    ThrowIfFailing("DeltaDNA");
    m_gameParametersHandler = std::move(handler);
}

void RecordingDeltaDnaService::SetClientVersion(const std::string& version) {
    ThrowIfFailing("DeltaDNA");
    m_clientVersion = version;
}

void RecordingDeltaDnaService::StartSdk(const std::string& userId) {
    ThrowIfFailing("DeltaDNA");
    m_userId = userId;
    // Repeated starts are accepted: each raises the count, and the latest user id replaces the
    // earlier one.
    ++m_startCount;
}

void RecordingDeltaDnaService::RecordEvent(const std::string& name, const ParameterMap& parameters) {
    ThrowIfFailing("DeltaDNA");
    engine::AppendRecord(m_events, RecordedEvent{name, parameters});
}

bool RecordingDeltaDnaService::OfferImageMessage(const std::string& id) {
    if (!m_imageMessageHandler) {
        return false;
    }
    // The message lives only for this call, so a handler must not keep the reference and call Show
    // later.
    DeltaDnaImageMessage message(id);
    m_imageMessageHandler(message);
    return message.IsShown();
}

bool RecordingDeltaDnaService::OfferGameParameters(const ParameterMap& gameParameters) {
    if (!m_gameParametersHandler) {
        return false;
    }
    m_gameParametersHandler(gameParameters);
    return true;
}

}  // namespace fd::analytics
