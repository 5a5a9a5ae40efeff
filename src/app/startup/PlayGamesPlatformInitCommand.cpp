#include "app/startup/PlayGamesPlatformInitCommand.h"

#include "contracts/data/settings/IBuildSettings.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/StoredIdentifier.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/IPlayGamesPlatform.h"

namespace fd {

namespace {

bool IsDisconnected(const std::string& flag) {
    return !flag.empty() && flag != "0" && flag != "false" && flag != "False";
}

}  // namespace

void PlayGamesPlatformInitCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jGamePrefs)(jPlayGamesPlatform);
}

void PlayGamesPlatformInitCommand::Execute() {
    AGameCommand::Execute();
    if (jBuildSettings->UseCustomGameCenterId()) {
        const std::string id = jBuildSettings->UseDeviceIdAsCustomGameCenterId()
                                   ? jGamePrefs->DeviceId()
                                   : jBuildSettings->CustomGameCenterId();
        jGamePrefs->PlayGamesPlatformUserId(id);
        FD_LOG(LoggingChannel::Core, "Play Games sign-in skipped: the build configures the platform id.");
        return;
    }
    if (IsDisconnected(jGamePrefs->PlayGamesPlatformDisconnected())) {
        FD_LOG(LoggingChannel::Core, "Play Games sign-in skipped: the player disconnected it.");
        return;
    }
    Retain();
    jPlayGamesPlatform->Authenticate(WhileRunning(
        [this](vendor::SignInStatus status, const std::string& userId) { OnSignIn(status, userId); }));
}

void PlayGamesPlatformInitCommand::OnSignIn(vendor::SignInStatus status, const std::string& userId) {
    if (status == vendor::SignInStatus::Success && !userId.empty() && !IsUsableStoredIdentifier(userId)) {
        // The id goes in a header of every request once stored: one no header can carry is left out.
        FD_LOG_WARNING(LoggingChannel::Core, "Play Games sign-in gave a player id that cannot be used (" +
                                                 std::to_string(userId.size()) +
                                                 " characters); start-up goes on without it.");
    } else if (status == vendor::SignInStatus::Success && !userId.empty()) {
        jGamePrefs->PlayGamesPlatformUserId(userId);
        FD_LOG(LoggingChannel::Core, "Play Games sign-in succeeded.");
    } else {
        FD_LOG_WARNING(LoggingChannel::Core, "Play Games sign-in failed; start-up goes on without it.");
    }
    Release();
}

}  // namespace fd
