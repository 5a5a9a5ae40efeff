#pragma once

#include <string>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace vendor {
class IPlayGamesPlatform;
enum class SignInStatus;
}  // namespace vendor
class IBuildSettings;
class IQueltAnalytics;
class IGamePrefs;

// Start-up step that finds the player's Google Play Games id, which the login sends along. A
// player who disconnected Play Games earlier is not signed in again (checked first); a build with
// a configured id (or one that uses the device id) stores that and finishes at once; otherwise the
// command signs in, waits for the result and reports it to analytics ("ConnectGPG"). A failed
// sign-in keeps the stored id and lets start-up go on.
class PlayGamesPlatformInitCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IBuildSettings* jBuildSettings = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    vendor::IPlayGamesPlatform* jPlayGamesPlatform = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;

private:
    void OnSignIn(vendor::SignInStatus status, const std::string& userId);
};

}  // namespace fd
