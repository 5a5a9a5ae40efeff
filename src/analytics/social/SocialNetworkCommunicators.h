#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/social/BaseUserProfile.h"
#include "contracts/analytics/social/AuthorizeResult.h"
#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "platform/signals/Signal.h"
#include "platform/vendor/ISocialPlatform.h"

namespace fd {

namespace ioc {
class Injector;
}
class IPlayerProfile;
class SignalOnAuthorizeSocialProfile;

// The communicator the game binds as Primary: it signs in nobody. Every operation writes its name
// to the engine's log ("SocialCommunicator.Init", ...) and nothing calls back, so its Init never
// finishes.
class MockSocialNetworkCommunicator final : public ISocialNetworkCommunicator {
public:
    std::string SocialNetworkName() const override { return {}; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::Facebook; }
    signals::Signal<ISocialNetworkCommunicator&>* OnInitializedSignal() override { return &m_initialized; }
    std::shared_ptr<IUserProfile> ActiveProfile() const override { return m_profile; }
    void Init() override;
    void Authorize(AuthorizeCallback callback) override;
    void Logout(SocialResultCallback callback) override;
    void ReportAchivmentProgress(const std::string& achivmentId, double progress,
                                 AchievementProgressCallback callback) override;
    void PostMessage(const std::string& message, SocialResultCallback callback) override;
    void LoadUserFriends(LoadUserFriendsCallback callback) override;
    void InviteFriends(const std::string& inviteMessage, SocialResultCallback callback) override;

private:
    signals::Signal<ISocialNetworkCommunicator&> m_initialized;
    std::shared_ptr<BaseUserProfile> m_profile = std::make_shared<BaseUserProfile>();
};

// The platform's local user as a user profile; it reads the platform at every call.
class PlatformLocalUser final : public IUserProfile {
public:
    explicit PlatformLocalUser(const vendor::ISocialPlatform& platform) : m_platform(platform) {}
    std::string Id() const override { return m_platform.LocalUser().Id; }
    std::string UserName() const override { return m_platform.LocalUser().UserName; }
    const std::vector<std::shared_ptr<IUserProfile>>* Friends() const override;

private:
    const vendor::ISocialPlatform& m_platform;
    mutable std::vector<std::shared_ptr<IUserProfile>> m_friends;
};

// A communicator over the platform's social service. A successful sign-in is remembered in the
// preference `AuthorizedKey()` (1), which makes the next Init sign in silently while the player's
// profile also links an account of the network. Logs on the Debug channel.
class PlatformSocialNetworkCommunicator : public ISocialNetworkCommunicator {
public:
    void Inject(ioc::Injector& in);

    bool HasAuthorizedUser() const override;
    signals::Signal<ISocialNetworkCommunicator&>* OnInitializedSignal() override { return &m_initialized; }
    std::shared_ptr<IUserProfile> ActiveProfile() const override;
    std::string SocialToken() const override { return {}; }
    void Init() override;
    void Authorize(AuthorizeCallback callback) override;
    void ReportAchivmentProgress(const std::string& achivmentId, double progress,
                                 AchievementProgressCallback callback) override;

    vendor::ISocialPlatform* jSocialPlatform = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    SignalOnAuthorizeSocialProfile* jSignalOnAuthorizeSocialProfile = nullptr;

protected:
    // The preference key of a remembered sign-in and the name the log lines use.
    virtual const char* AuthorizedKey() const = 0;
    virtual const char* LogName() const = 0;
    virtual void LogSignIn(bool result) const = 0;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    signals::Signal<ISocialNetworkCommunicator&> m_initialized;
    mutable std::shared_ptr<PlatformLocalUser> m_profile;
};

// Google Play Games: "google_play_services", key "GooglePlayServicesAuthorized". Posting, friends
// and invitations are not supported.
class GooglePlaySocialNetworkCommunicator final : public PlatformSocialNetworkCommunicator {
public:
    static constexpr const char* kAuthorizedKey = "GooglePlayServicesAuthorized";

    std::string SocialNetworkName() const override { return "google_play_services"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GooglePlay; }
    void Logout(SocialResultCallback callback) override;
    void PostMessage(const std::string& message, SocialResultCallback callback) override;
    void LoadUserFriends(LoadUserFriendsCallback callback) override;
    void InviteFriends(const std::string& inviteMessage, SocialResultCallback callback) override;

private:
    const char* AuthorizedKey() const override { return kAuthorizedKey; }
    const char* LogName() const override { return "Google Play"; }
    void LogSignIn(bool result) const override;
};

// Game Center: "game_center", key "GameCenterServicesAuthorized". Friends are loaded once and
// delivered from the second call on; achievements are cached. Posting and invitations are not
// supported; a log-out keeps the remembered sign-in.
class GameCenterSocialNetworkCommunicator final : public PlatformSocialNetworkCommunicator {
public:
    static constexpr const char* kAuthorizedKey = "GameCenterServicesAuthorized";
    using AchievementsCallback = std::function<void(
        const std::optional<std::vector<vendor::SocialAchievement>>&, const ISocialNetworkCommunicator&)>;

    std::string SocialNetworkName() const override { return "game_center"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GameCenter; }
    void Logout(SocialResultCallback callback) override;
    void PostMessage(const std::string& message, SocialResultCallback callback) override;
    void LoadUserFriends(LoadUserFriendsCallback callback) override;
    void InviteFriends(const std::string& inviteMessage, SocialResultCallback callback) override;
    // Calls back at once without a list, and again with the list when the platform delivers one.
    void LoadAchievementsList(AchievementsCallback callback);
    void ResetAllAchievements(SocialResultCallback callback) { static_cast<void>(callback); }

private:
    const char* AuthorizedKey() const override { return kAuthorizedKey; }
    const char* LogName() const override { return "Game Center"; }
    void LogSignIn(bool result) const override;

    std::optional<std::vector<SocialUserProfile>> m_cachedFriendsList;
    std::optional<std::vector<vendor::SocialAchievement>> m_cachedAchievementsList;
};

}  // namespace fd
