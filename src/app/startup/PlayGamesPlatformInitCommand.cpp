/*
 * Decides at start-up where the Play Games user id comes from: nowhere if the player disconnected,
 * the build's settings if they configure one, otherwise a sign-in. The first two paths finish
 * within Execute; only the sign-in retains the command, and OnSignIn releases it whatever the
 * result. A failed sign-in therefore never stops the start-up.
 */
#include "app/startup/PlayGamesPlatformInitCommand.h"

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/StoredIdentifier.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/IPlayGamesPlatform.h"

namespace fd {

namespace {

// The preference is text: empty, "0", "false" and "False" mean not disconnected, and anything
// else, such as "1" or "true", means disconnected. The match is exact, so "FALSE" also counts as
// disconnected.
bool IsDisconnected(const std::string& flag) {
    return !flag.empty() && flag != "0" && flag != "false" && flag != "False";
}

}  // namespace

void PlayGamesPlatformInitCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jGamePrefs)(jPlayGamesPlatform)(jQueltAnalytics);
}

void PlayGamesPlatformInitCommand::Execute() {
    AGameCommand::Execute();
    // A player who disconnected Play Games is not signed in again, whatever the build says.
    if (IsDisconnected(jGamePrefs->PlayGamesPlatformDisconnected())) {
        FD_LOG(LoggingChannel::Facebook, "skip Play Games auto connect, reason WAS DISCONNECTED");
        return;
    }
    if (jBuildSettings->UseCustomGameCenterId()) {
        // The device id takes precedence over the configured custom id when both settings are
        // present.
        const std::string id = jBuildSettings->UseDeviceIdAsCustomGameCenterId()
                                   ? jGamePrefs->DeviceId()
                                   : jBuildSettings->CustomGameCenterId();
        jGamePrefs->PlayGamesPlatformUserId(id);
        FD_LOG(LoggingChannel::Facebook, "Play Games sign-in skipped: the build configures the platform id.");
        return;
    }
    Retain();
    jPlayGamesPlatform->Authenticate(WhileRunning(
        [this](vendor::SignInStatus status, const std::string& userId) { OnSignIn(status, userId); }));
}

void PlayGamesPlatformInitCommand::OnSignIn(vendor::SignInStatus status, const std::string& userId) {
    bool connected = false;
    // Tested before the success branch, so an unusable id is never stored and counts as not
    // connected. The warning gives only its length.
    if (status == vendor::SignInStatus::Success && !userId.empty() && !IsUsableStoredIdentifier(userId)) {
        // The id goes in a header of every request once stored: one no header can carry is left out.
        FD_LOG_WARNING(LoggingChannel::Core, "Play Games sign-in gave a player id that cannot be used (" +
                                                 std::to_string(userId.size()) +
                                                 " characters); start-up goes on without it.");
    } else if (status == vendor::SignInStatus::Success && !userId.empty()) {
        jGamePrefs->PlayGamesPlatformUserId(userId);
        FD_LOG(LoggingChannel::Facebook, "Play Games sign-in succeeded.");
        connected = true;
    } else {
        FD_LOG_WARNING(LoggingChannel::Facebook, "Play Games sign-in failed; start-up goes on without it.");
    }
    // Reported for success and failure alike, but not for the two early returns in Execute, which
    // never reach this method.
    jQueltAnalytics->OnConnectGPG(connected);
    Release();
}

}  // namespace fd
