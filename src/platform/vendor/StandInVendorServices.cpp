#include "platform/vendor/StandInVendorServices.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/engine/RecordLog.h"
#include "platform/rx/MainThreadDispatcher.h"

namespace fd::vendor {

void StandInFirebaseApp::CheckAndFixDependencies(CheckCallback done) {
    ++m_checks;
    // The status is copied now, so a SetStatus between this call and the drain changes only later
    // checks.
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
    // Merges instead of replacing: a type missing from this map keeps the state an earlier call
    // gave it.
    for (const auto& [type, status] : consents) {
        m_consents[type] = status;
    }
}

void StandInAnalyticsConsent::GetAnalyticsInstanceId(InstanceIdCallback done) {
    // The failing flag is read at the call, not at the drain. Turning it on afterwards does not
    // empty an id already queued.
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
    // Checked when the token is delivered, so one already queued still arrives if the service
    // starts failing before the drain.
    if (m_handlers->failing.load()) {
        return;
    }
    // The handlers are looked up at the drain: a token queued before SetHandlers goes to the new
    // handler, and one with no handler by then is dropped.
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
    // Only a successful sign-in carries a user id; every other status comes with an empty one.
    // Both are fixed here, before the post.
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

namespace fd::vendor {

void StandInLocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    m_channels = channels;
    m_initialized = true;
    std::weak_ptr<signals::Signal<const std::string&>> signal = m_initializedSignal;
    m_dispatcher.Post([signal, status = m_permission] {
        if (const auto live = signal.lock()) {
            live->Dispatch(status);
        }
    });
}

PendingNotification StandInLocalNotifications::Schedule(LocalNotification notification) {
    // Overwrites any id the caller set. The counter never goes back: after 1 and 2 are scheduled
    // and 2 is cancelled, the next is 3.
    notification.Id = m_nextId++;
    m_pending.push_back(PendingNotification{std::move(notification), false});
    return m_pending.back();
}

void StandInLocalNotifications::Cancel(int id) {
    Take(id);
}

std::optional<LocalNotification> StandInLocalNotifications::Take(int id) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->Notification.Id == id) {
            // Moved out before the erase, which destroys the element and invalidates the iterator;
            // the return then leaves the loop before it could be advanced.
            LocalNotification taken = std::move(it->Notification);
            m_pending.erase(it);
            return taken;
        }
    }
    return std::nullopt;
}

void StandInLocalNotifications::Deliver(int id) {
    // The notification leaves the list before the signal fires, so a handler sees Pending()
    // without it and may schedule or cancel freely. An unknown or already taken id signals
    // nothing.
    if (const auto shown = Take(id)) {
        m_delivered.Dispatch(*shown);
    }
}

void StandInLocalNotifications::Expire(int id) {
    if (const auto passed = Take(id)) {
        m_expired.Dispatch(*passed);
    }
}

}  // namespace fd::vendor

namespace fd::vendor {

void StandInSocialPlatform::Later(std::function<void()> work) {
    std::weak_ptr<bool> alive = m_alive;
    m_dispatcher.Post([alive, work = std::move(work)] {
        if (alive.lock()) {
            work();
        }
    });
}

void StandInSocialPlatform::SetSignIn(bool succeeds, SocialUser user) {
    m_signInSucceeds = succeeds;
    m_signInUser = std::move(user);
}

void StandInSocialPlatform::Authenticate(bool silent, std::function<void(bool signedIn)> done) {
    // The conditional selects one of the two counters itself, and the increment applies to that
    // one.
    ++(silent ? m_silentSignIns : m_signIns);
    Later([this, done = std::move(done)] {
        // Read at the drain, so a SetSignIn made after the call still decides its answer.
        if (m_signInSucceeds) {
            // Replaces the whole local user, including friends loaded earlier. A failed sign-in
            // leaves the current user as it was, signed in or not.
            m_user = m_signInUser;
            m_user.Authenticated = true;
        }
        if (done) {
            done(m_signInSucceeds);
        }
    });
}

void StandInSocialPlatform::ReportProgress(const std::string& achievementId, double progress,
                                           std::function<void(bool reported)> done) {
    Later([this, achievementId, progress, done = std::move(done)] {
        // Judged at the drain: a SignOut after the call makes the report fail, and nothing is
        // recorded.
        const bool reported = m_user.Authenticated;
        if (reported) {
            m_reported.emplace_back(achievementId, progress);
        }
        if (done) {
            done(reported);
        }
    });
}

void StandInSocialPlatform::LoadFriends(std::function<void(bool loaded)> done) {
    Later([this, done = std::move(done)] {
        // An empty list that was set counts as loaded; with none set, the answer is false and the
        // user's friends stay unchanged.
        if (m_friends) {
            m_user.Friends = *m_friends;
        }
        if (done) {
            done(m_friends.has_value());
        }
    });
}

void StandInSocialPlatform::LoadAchievements(
    std::function<void(std::optional<std::vector<SocialAchievement>>)> done) {
    Later([this, done = std::move(done)] {
        if (done) {
            done(m_achievements);
        }
    });
}

}  // namespace fd::vendor

namespace fd::vendor {

void StandInAppsFlyer::InitSDK(const std::string& devKey, const std::string& appId,
                               IConversionDataReceiver* receiver) {
    m_devKey = devKey;
    m_appId = appId;
    // Not owned. The receiver must stay alive until it is removed or another InitSDK replaces it.
    m_receiver = receiver;
}

void StandInAppsFlyer::RemoveConversionDataReceiver(const IConversionDataReceiver* receiver) {
    // A receiver that has since been replaced cannot detach its successor.
    if (m_receiver == receiver) {
        m_receiver = nullptr;
    }
}

void StandInAppsFlyer::AFLog(const std::string& methodName, const std::string& text) {
    m_log.emplace_back(methodName, text);
}

std::optional<std::map<std::string, std::string>> StandInAppsFlyer::CallbackStringToDictionary(
    const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is answered like a
    // non-object: no dictionary.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    for (const auto& [name, value] : json.items()) {
        // Strings lose their quotes and other values become their JSON text:
        // {"a":"x","b":5,"c":null} gives a = x, b = 5, c = null.
        entries[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return entries;
}

void StandInAppsFlyer::DeliverConversionData(const std::string& json) {
    // Without a receiver the data is dropped, not kept for one that registers later.
    if (m_receiver != nullptr) {
        m_receiver->onConversionDataSuccess(json);
    }
}

void StandInAppsFlyer::DeliverConversionFailure(const std::string& error) {
    if (m_receiver != nullptr) {
        m_receiver->onConversionDataFail(error);
    }
}

void StandInAppsFlyer::DeliverAppOpenAttribution(const std::string& json) {
    if (m_receiver != nullptr) {
        m_receiver->onAppOpenAttribution(json);
    }
}

void StandInAppsFlyer::DeliverAppOpenAttributionFailure(const std::string& error) {
    if (m_receiver != nullptr) {
        m_receiver->onAppOpenAttributionFailure(error);
    }
}

}  // namespace fd::vendor
