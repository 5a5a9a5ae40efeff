/*
 * Adapts the platform's social service to the game's communicator interface, next to a mock that
 * only logs. Init and Authorize share one authentication call, silent in the first and interactive
 * in the second, and both report through callbacks and signals once the platform answers. The
 * preference written by a successful Authorize is what a later Init looks for. Platform replies
 * may outlive the communicator, so each reply checks m_alive before it uses the object. The Google
 * Play and Game Center classes supply the names and keys and differ in log-out, friends and
 * achievements.
 */
#include "analytics/social/SocialNetworkCommunicators.h"

#include <stdexcept>
#include <utility>

#include "analytics/social/SocialNetworkSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// ---- the mock ----

void MockSocialNetworkCommunicator::Init() {
    engine::Log::Info("SocialCommunicator.Init");
}

void MockSocialNetworkCommunicator::Authorize(AuthorizeCallback) {
    engine::Log::Info("SocialCommunicator.Authorize");
}

void MockSocialNetworkCommunicator::Logout(SocialResultCallback) {
    engine::Log::Info("SocialCommunicator.Logout");
}

void MockSocialNetworkCommunicator::ReportAchivmentProgress(const std::string&, double,
                                                            AchievementProgressCallback) {
    engine::Log::Info("SocialCommunicator.ReportAchivmentProgress");
}

void MockSocialNetworkCommunicator::PostMessage(const std::string&, SocialResultCallback) {
    engine::Log::Info("SocialCommunicator.PostMessage");
}

void MockSocialNetworkCommunicator::LoadUserFriends(LoadUserFriendsCallback) {
    engine::Log::Info("SocialCommunicator.LoadUserFriends");
}

void MockSocialNetworkCommunicator::InviteFriends(const std::string&, SocialResultCallback) {
    engine::Log::Info("SocialCommunicator.InviteFriends");
}

// ---- the platform's local user ----

const std::vector<std::shared_ptr<IUserProfile>>* PlatformLocalUser::Friends() const {
    // The list is rebuilt from the platform at each call, and without the clear the friends would
    // pile up. The returned pointer refers to this member, so the next call changes what an
    // earlier caller sees; a caller that needs a stable list copies it.
    m_friends.clear();
    for (const auto& user : m_platform.LocalUser().Friends) {
        auto profile = std::make_shared<BaseUserProfile>();
        profile->id = user.Id;
        profile->userName = user.UserName;
        m_friends.push_back(std::move(profile));
    }
    return &m_friends;
}

// ---- over the platform ----

void PlatformSocialNetworkCommunicator::Inject(ioc::Injector& in) {
    in(jSocialPlatform)(jPlayerProfile)(jSignalOnAuthorizeSocialProfile);
}

bool PlatformSocialNetworkCommunicator::HasAuthorizedUser() const {
    return jSocialPlatform->LocalUser().Authenticated;
}

std::shared_ptr<IUserProfile> PlatformSocialNetworkCommunicator::ActiveProfile() const {
    // Created at the first request and then shared. It reads the platform live, so the same object
    // stays right when the user changes, and it exists even while nobody is signed in.
    if (!m_profile) {
        m_profile = std::make_shared<PlatformLocalUser>(*jSocialPlatform);
    }
    return m_profile;
}

void PlatformSocialNetworkCommunicator::Init() {
    FD_LOG(LoggingChannel::Debug, std::string("Initializing ") + LogName() + " plugin");
    const auto& accounts = jPlayerProfile->SocialAccounts();
    // A silent sign-in needs both the remembered key and a linked account. Only the key's presence
    // counts, not its value. If either is missing, the signal is dispatched inside this call, so
    // listeners have to be connected before Init.
    if (!engine::PlayerPrefs::HasKey(AuthorizedKey()) ||
        accounts.find(SocialNetworkName()) == accounts.end()) {
        m_initialized.Dispatch(*this);
        return;
    }
    // The reply holds only a weak reference: once the communicator is destroyed the lock fails,
    // and the reply returns before it touches `this`.
    std::weak_ptr<bool> alive = m_alive;
    jSocialPlatform->Authenticate(true, [this, alive](bool result) {
        if (!alive.lock()) {
            return;
        }
        FD_LOG(LoggingChannel::Debug, std::string(LogName()) + " Autologin result: " + BoolText(result));
        const std::string name =
            jSocialPlatform->LocalUser().Authenticated ? jSocialPlatform->LocalUser().UserName : "null";
        FD_LOG(LoggingChannel::Debug, std::string(LogName()) + " ActiveProfile: " + name);
        // Dispatched whatever the result: initialized means that the attempt is over, not that a
        // user is signed in.
        m_initialized.Dispatch(*this);
    });
}

void PlatformSocialNetworkCommunicator::Authorize(AuthorizeCallback callback) {
    std::weak_ptr<bool> alive = m_alive;
    jSocialPlatform->Authenticate(false, [this, alive, callback = std::move(callback)](bool result) {
        if (!alive.lock()) {
            return;
        }
        // Only a success is remembered; a failed attempt leaves an earlier remembered sign-in in
        // place. The preference is saved before the callback and the signal run, so both already
        // find it.
        if (result) {
            engine::PlayerPrefs::SetInt(AuthorizedKey(), 1);
            engine::PlayerPrefs::Save();
        }
        LogSignIn(result);
        // The profile is set after a failure too, so receivers have to read the result and not
        // test the profile for null.
        const AuthorizeResult authorized{result, ActiveProfile(), this};
        if (callback) {
            callback(authorized);
        }
        // Also a failed attempt is reported: the account command and analytics tell them apart.
        jSignalOnAuthorizeSocialProfile->Dispatch(authorized);
    });
}

void PlatformSocialNetworkCommunicator::ReportAchivmentProgress(const std::string& achivmentId,
                                                                double progress,
                                                                AchievementProgressCallback callback) {
    std::weak_ptr<bool> alive = m_alive;
    // The id is captured by value because the parameter is a reference that may be gone when the
    // platform replies.
    jSocialPlatform->ReportProgress(
        achivmentId, progress, [this, alive, achivmentId, callback = std::move(callback)](bool reported) {
            if (alive.lock() && callback) {
                callback(achivmentId, reported, *this);
            }
        });
}

// ---- Google Play ----

void GooglePlaySocialNetworkCommunicator::LogSignIn(bool result) const {
    FD_LOG(LoggingChannel::Debug, std::string("Autorize google play result: ") + BoolText(result));
    if (result) {
        FD_LOG(LoggingChannel::Debug, "Google Play User: " + jSocialPlatform->LocalUser().UserName);
    }
}

void GooglePlaySocialNetworkCommunicator::Logout(SocialResultCallback callback) {
    // Without the key the next Init skips the silent sign-in. The platform itself is not asked to
    // sign out, so the callback gets false while it still reports an authenticated user.
    engine::PlayerPrefs::DeleteKey(kAuthorizedKey);
    engine::PlayerPrefs::Save();
    // Success means that nobody is signed in any more.
    const bool signedOut = !HasAuthorizedUser();
    FD_LOG(LoggingChannel::Debug, std::string("Google Play logout: ") + BoolText(signedOut));
    if (callback) {
        callback(signedOut, *this);
    }
}

void GooglePlaySocialNetworkCommunicator::PostMessage(const std::string&, SocialResultCallback callback) {
    // The callback hears the refusal before the exception leaves, so a caller has to expect both;
    // the exception comes even without a callback.
    if (callback) {
        callback(false, *this);
    }
    throw std::logic_error("Google play services not support posting");
}

void GooglePlaySocialNetworkCommunicator::LoadUserFriends(LoadUserFriendsCallback) {
    // Unlike PostMessage, this throws without calling back.
    throw std::logic_error("Google play services not support friends list");
}

void GooglePlaySocialNetworkCommunicator::InviteFriends(const std::string&, SocialResultCallback) {
    throw std::logic_error("Google play services not support friends invite");
}

// ---- Game Center ----

void GameCenterSocialNetworkCommunicator::LogSignIn(bool) const {
    FD_LOG(LoggingChannel::Debug, jSocialPlatform->LocalUser().Image);
}

void GameCenterSocialNetworkCommunicator::Logout(SocialResultCallback callback) {
    // Reports success without asking the platform about its user.
    FD_LOG(LoggingChannel::Debug, "Game Center logout");
    if (callback) {
        callback(true, *this);
    }
}

void GameCenterSocialNetworkCommunicator::PostMessage(const std::string&, SocialResultCallback callback) {
    if (callback) {
        callback(false, *this);
    }
    throw std::logic_error("Game Center services not support posting");
}

void GameCenterSocialNetworkCommunicator::InviteFriends(const std::string&, SocialResultCallback) {
    throw std::logic_error("Game Center services not support inviting friends");
}

void GameCenterSocialNetworkCommunicator::LoadUserFriends(LoadUserFriendsCallback callback) {
    if (!HasAuthorizedUser()) {
        FD_LOG(LoggingChannel::Debug, "User is not autentificated!");
        return;
    }
    // An empty list counts as loaded, because the optional is set even for zero friends. The
    // callback then runs inside this call.
    if (m_cachedFriendsList) {
        if (callback) {
            callback(true, *m_cachedFriendsList, *this);
        }
        return;
    }
    // The first call only loads: a later one delivers the list.
    std::weak_ptr<bool> alive = m_alive;
    jSocialPlatform->LoadFriends([this, alive](bool loaded) {
        if (!alive.lock()) {
            return;
        }
        // A failure leaves the cache unset, so the next request loads again. The caller of this
        // request is not told in either case.
        if (!loaded) {
            FD_LOG(LoggingChannel::Debug, "Loading friends failed");
            return;
        }
        std::vector<SocialUserProfile> friends;
        for (const auto& user : jSocialPlatform->LocalUser().Friends) {
            friends.push_back(SocialUserProfile{user.UserName, user.Id});
        }
        FD_LOG(LoggingChannel::Debug, "Loaded " + std::to_string(friends.size()) + " friends");
        m_cachedFriendsList = std::move(friends);
    });
}

void GameCenterSocialNetworkCommunicator::LoadAchievementsList(AchievementsCallback callback) {
    if (!HasAuthorizedUser()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The callback is copied into the reply, not moved, because it is called once more below. A
    // reply without a list changes nothing: the earlier cache stays and no second call follows.
    jSocialPlatform->LoadAchievements(
        [this, alive, callback](std::optional<std::vector<vendor::SocialAchievement>> achievements) {
            if (!alive.lock() || !achievements) {
                return;
            }
            FD_LOG(LoggingChannel::Debug, "Loaded " + std::to_string(achievements->size()) + " achievements");
            // The count is logged first, since the move empties the local list. The callback
            // receives the cached member by reference and has to copy what it wants to keep.
            m_cachedAchievementsList = std::move(achievements);
            if (callback) {
                callback(m_cachedAchievementsList, *this);
            }
        });
    if (callback) {
        callback(std::nullopt, *this);
    }
}

}  // namespace fd
