#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/analytics/social/SocialNetworkName.h"
#include "platform/signals/Signal.h"

namespace fd {

// The names under which the social network communicators are bound.
enum class SocialNetworkCommunicatorTypes : int { Primary = 0, Secondary = 1, Tertiary = 2 };

class ISocialNetworkCommunicator;
class IUserProfile;
struct AuthorizeResult;

// A user of a social network as the network reports it.
struct SocialUserProfile {
    std::string UserName;
    std::string Id;
};

// The answer to a friends request: whether it succeeded, the friends and the network that answered.
using LoadUserFriendsCallback = std::function<void(
    bool success, const std::vector<SocialUserProfile>& friends, const ISocialNetworkCommunicator& network)>;

// The answer to a sign-in attempt.
using AuthorizeCallback = std::function<void(const AuthorizeResult& result)>;
// The answer to a log-out, a post or an invitation: whether it succeeded and the network.
using SocialResultCallback = std::function<void(bool success, const ISocialNetworkCommunicator& network)>;
// The answer to an achievement report: its id, whether it was reported and the network.
using AchievementProgressCallback = std::function<void(const std::string& achievementId, bool success,
                                                       const ISocialNetworkCommunicator& network)>;

// The game's adapter to one platform social network: sign-in, log-out, achievement progress,
// friends. The defaults are those of a communicator that signs in nobody and never answers.
class ISocialNetworkCommunicator {
public:
    ISocialNetworkCommunicator() = default;
    ISocialNetworkCommunicator(const ISocialNetworkCommunicator&) = delete;
    ISocialNetworkCommunicator& operator=(const ISocialNetworkCommunicator&) = delete;
    virtual ~ISocialNetworkCommunicator() = default;

    // The network's key ("google_play_services", "game_center", ...).
    virtual std::string SocialNetworkName() const = 0;
    // The network's kind.
    virtual fd::SocialNetworkName SocialNetworkType() const = 0;
    // Whether a user is signed in through it; none for a communicator that signs in nobody.
    virtual bool HasAuthorizedUser() const { return false; }
    // Asks the network for the signed-in user's friends; `callback` gets the answer when the network
    // gives one. A communicator that signs in nobody never answers.
    virtual void LoadUserFriends(LoadUserFriendsCallback callback) { static_cast<void>(callback); }

    // Dispatched with the communicator when its Init has finished; none for a communicator that
    // never finishes.
    virtual signals::Signal<ISocialNetworkCommunicator&>* OnInitializedSignal() { return nullptr; }
    // The network's signed-in (or not yet signed-in) local user.
    virtual std::shared_ptr<IUserProfile> ActiveProfile() const { return nullptr; }
    virtual std::string SocialToken() const { return {}; }
    virtual void Init() {}
    virtual void Authorize(AuthorizeCallback callback) { static_cast<void>(callback); }
    virtual void Logout(SocialResultCallback callback) { static_cast<void>(callback); }
    virtual void ReportAchivmentProgress(const std::string& achivmentId, double progress,
                                         AchievementProgressCallback callback) {
        static_cast<void>(achivmentId);
        static_cast<void>(progress);
        static_cast<void>(callback);
    }
    // A network that cannot post calls back with false and then throws std::logic_error.
    virtual void PostMessage(const std::string& message, SocialResultCallback callback) {
        static_cast<void>(message);
        static_cast<void>(callback);
    }
    // A network that cannot invite throws std::logic_error.
    virtual void InviteFriends(const std::string& inviteMessage, SocialResultCallback callback) {
        static_cast<void>(inviteMessage);
        static_cast<void>(callback);
    }
};

}  // namespace fd
