#include "platform/vendor/StandInVendorServices.h"

#include <atomic>

#include "platform/engine/RecordLog.h"
#include "platform/rx/MainThreadDispatcher.h"

namespace fd::vendor {

void StandInFirebaseApp::CheckAndFixDependencies(CheckCallback done) {
    ++m_checks;
    m_dispatcher.Post([status = m_status, done = std::move(done)] {
        if (done) {
            done(status);
        }
    });
}

void RecordingCrashReporter::SetUserId(const std::string& userId) {
    if (!m_failing) {
        engine::AppendRecord(m_userIds, userId);
    }
}

void RecordingCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    if (!m_failing) {
        engine::AppendRecord(m_keys, std::pair<std::string, std::string>(key, value));
    }
}

void StandInAnalyticsConsent::SetConsent(const std::map<ConsentType, ConsentStatus>& consents) {
    ++m_consentCalls;
    for (const auto& [type, status] : consents) {
        m_consents[type] = status;
    }
}

void StandInAnalyticsConsent::GetAnalyticsInstanceId(InstanceIdCallback done) {
    m_dispatcher.Post([id = m_failing ? std::string() : m_instanceId, done = std::move(done)] {
        if (done) {
            done(id);
        }
    });
}

std::optional<ConsentStatus> StandInAnalyticsConsent::Consent(ConsentType type) const {
    const auto found = m_consents.find(type);
    if (found == m_consents.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Shared with the posted work, which may outlive the stand-in. The handlers are read and written
// on the main thread only; the failing flag from any thread.
struct StandInPushMessaging::Handlers {
    TokenHandler onToken;
    MessageHandler onMessage;
    std::atomic<bool> failing{false};
};

StandInPushMessaging::StandInPushMessaging(rx::MainThreadDispatcher& dispatcher)
    : m_dispatcher(dispatcher), m_handlers(std::make_shared<Handlers>()) {}

void StandInPushMessaging::SetHandlers(TokenHandler onToken, MessageHandler onMessage) {
    m_handlers->onToken = std::move(onToken);
    m_handlers->onMessage = std::move(onMessage);
}

void StandInPushMessaging::DeliverToken(std::string token) {
    if (m_handlers->failing.load()) {
        return;
    }
    m_dispatcher.Post([weak = std::weak_ptr<Handlers>(m_handlers), token = std::move(token)] {
        if (const auto handlers = weak.lock(); handlers && handlers->onToken) {
            handlers->onToken(token);
        }
    });
}

void StandInPushMessaging::DeliverMessage(PushMessage message) {
    m_dispatcher.Post([weak = std::weak_ptr<Handlers>(m_handlers), message = std::move(message)] {
        if (const auto handlers = weak.lock(); handlers && handlers->onMessage) {
            handlers->onMessage(message);
        }
    });
}

void StandInPushMessaging::SetFailing(bool failing) {
    m_handlers->failing.store(failing);
}

bool StandInPushMessaging::HasHandlers() const {
    return static_cast<bool>(m_handlers->onToken) || static_cast<bool>(m_handlers->onMessage);
}

void StandInPlayGamesPlatform::Authenticate(SignInCallback done) {
    ++m_signIns;
    const std::string userId = m_status == SignInStatus::Success ? m_userId : std::string();
    m_dispatcher.Post([status = m_status, userId, done = std::move(done)] {
        if (done) {
            done(status, userId);
        }
    });
}

void StandInPlayGamesPlatform::SetResult(SignInStatus status, std::string userId) {
    m_status = status;
    m_userId = std::move(userId);
}

}  // namespace fd::vendor
