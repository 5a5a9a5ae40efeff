#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class Application;
}
namespace vendor {
class ICrashReporter;
class IUrlOpener;
}  // namespace vendor
struct MigrationReward;
class AuthorizationStartedSignal;
class AuthorizationSuccessSignal;
class IAnalyticsManager;
class IAuthorizationAnalytics;
class IBuildSettings;
class IGamePrefs;
class IPopupManager;
class IServerCommunicator;
class ITimerManager;
class LinksConfigsHolder;
class SignalUserCreated;

// Start-up step that logs the device in. It stores the device id the server issues, starts the
// game clock and the analytics with the answer, stops behind the update popup when the server
// requires a newer build (its confirm opens the store page and quits), offers the migration of an old account
// when the server asks, and then announces the login. The device id is the login credential: it is never
// handed to the crash reporter or analytics, which get the player's id instead. Retains until the login is
// done; a login that cannot complete keeps it retained (the chain waits).
class AuthorizeCommand final : public AGameCommand {
public:
    // Major, minor, build, revision; -1 for an absent component.
    using Version = std::array<int, 4>;

    void Inject(ioc::Injector& in);
    void Execute() override;

    // Two to four dotted non-negative integers; none otherwise.
    static std::optional<Version> ParseVersion(std::string_view text);
    // True when `installed` is older than `server`, comparing from the left; an absent component
    // counts lower than any present one.
    static bool IsOlder(const Version& installed, const Version& server);

    // The installed version (the build's by default).
    void InstalledVersion(std::string version) { m_installedVersion = std::move(version); }

    IServerCommunicator* jServerCommunicator = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    AuthorizationStartedSignal* jAuthorizationStartedSignal = nullptr;
    AuthorizationSuccessSignal* jAuthorizationSuccessSignal = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    SignalUserCreated* jSignalUserCreated = nullptr;
    IAnalyticsManager* jAnalyticsManager = nullptr;
    // Quit by the upgrade popup; it outlives the context.
    engine::Application* jApplication = nullptr;
    // Opens the store page from the upgrade popup.
    vendor::IUrlOpener* jUrlOpener = nullptr;
    // Optional, used when bound.
    LinksConfigsHolder* jLinksHolder = nullptr;
    IAuthorizationAnalytics* jAuthorizationAnalytics = nullptr;
    vendor::ICrashReporter* jCrashReporter = nullptr;

private:
    void OnAuthorizeCompleted(const std::map<std::string, std::string>& answer);
    bool IsBuildDeprecated(const std::string& serverVersion);
    // The upgrade popup's confirm: the store page of the game (an https address only), then quit.
    void OpenStorePageAndQuit() const;
    void OnMigrationRewards(const MigrationReward& rewards, const std::string& playerId, bool newUser);
    void PostLoginActions(const std::string& playerId, bool newUser);

    std::string m_installedVersion;
};

}  // namespace fd
