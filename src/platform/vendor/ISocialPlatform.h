#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fd::vendor {

// A user of the platform's social service (the local user or a friend).
struct SocialUser {
    std::string UserName;
    std::string Id;
    std::string Image;
    bool Authenticated = false;
    std::vector<SocialUser> Friends;
};

// One achievement as the platform reports it.
struct SocialAchievement {
    std::string Id;
    double PercentCompleted = 0.0;
};

// The platform's social service (Google Play Games, Game Center): its local user, sign-in,
// achievement progress, friends and achievements. Every completion arrives on the main thread and
// never inside the call. Main thread only.
class ISocialPlatform {
public:
    ISocialPlatform() = default;
    ISocialPlatform(const ISocialPlatform&) = delete;
    ISocialPlatform& operator=(const ISocialPlatform&) = delete;
    virtual ~ISocialPlatform() = default;

    virtual const SocialUser& LocalUser() const = 0;
    // Signs the local user in; a silent sign-in shows the player nothing.
    virtual void Authenticate(bool silent, std::function<void(bool signedIn)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool reported)> done) = 0;
    // Loads the local user's friends into LocalUser().Friends.
    virtual void LoadFriends(std::function<void(bool loaded)> done) = 0;
    // None when the platform delivered no list.
    virtual void LoadAchievements(
        std::function<void(std::optional<std::vector<SocialAchievement>>)> done) = 0;
};

}  // namespace fd::vendor
