#include "app/startup/AddDataToCrashlyticsCommand.h"

#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerSession.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/LogLineMask.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/ICrashReporter.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

void AddDataToCrashlyticsCommand::Inject(ioc::Injector& in) {
    in(jCrashReporter)(jPlayerProfile)(jNetworkSettings)(jEngine)(jGamePrefs)(jServerCommunicator);
}

void AddDataToCrashlyticsCommand::Execute() {
    AGameCommand::Execute();
    // Replaces any user id set earlier in the run.
    jCrashReporter->SetUserId(jPlayerProfile->Id().ToString());
    for (const auto& [key, value] : CustomKeys()) {
        jCrashReporter->SetCustomKey(key, value);
    }
}

AddDataToCrashlyticsCommand::KeyList AddDataToCrashlyticsCommand::CustomKeys() const {
    // The server entry comes from settings or from a server list; whatever credential it might
    // carry stays out of the reports.
    LogLineMask mask;
    mask.AddSecretValue(jGamePrefs->DeviceId());
    mask.AddSecretValue(jServerCommunicator->AccessToken());
    return {
        {"id", jPlayerProfile->Id().ToString()},
        {"level", std::to_string(jPlayerProfile->CurrentLevel())},
        {"server", mask.Mask(jNetworkSettings->CurrentServerName())},
        {"address", mask.Mask(jNetworkSettings->ServerAddress())},
        {"device", std::string(engine::DeviceTypeName(jEngine->App().GetDeviceType()))},
    };
}

}  // namespace fd
