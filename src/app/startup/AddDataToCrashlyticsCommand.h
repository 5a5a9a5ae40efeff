#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/types/AGameCommand.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class Injector;
}
namespace vendor {
class ICrashReporter;
}
class IGamePrefs;
class IPlayerProfile;
class IServerSession;
class NetworkSettings;

// Start-up step that tells the crash reporter whose reports it sends: the player's profile id as
// the user id, and the custom keys of CustomKeys(). The device id is the login credential and never
// goes to the crash reporter: not as the user id, and not inside a key (the server texts are
// masked against it and the access token). Finishes inside Execute; its execute line shows on the
// Commands channel as every other step's does.
class AddDataToCrashlyticsCommand final : public AGameCommand {
public:
    using KeyList = std::vector<std::pair<std::string, std::string>>;

    void Inject(ioc::Injector& in);
    void Execute() override;

    // A new list, in the order the keys are set: "id" and "level" of the profile (decimal),
    // "server" and "address" of the current server, "device" (the engine's device type name).
    KeyList CustomKeys() const;

    vendor::ICrashReporter* jCrashReporter = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    engine::Engine* jEngine = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    IServerSession* jServerCommunicator = nullptr;
};

}  // namespace fd
