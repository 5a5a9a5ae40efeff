#include "app/startup/CommandSetGlobalSettings.h"

#include <string>

#include "app/root/InjectIfCreatable.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/sound/SoundChannel.h"
#include "core/sound/SoundSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/BindingError.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

void WarnMissing(const char* what, const char* skipped) {
    engine::Log::Warning(std::string("[Startup] CommandSetGlobalSettings: no ") + what + "; " + skipped +
                         " skipped.");
}

}  // namespace

void CommandSetGlobalSettings::Inject(ioc::Injector& in) {
    InjectIfCreatable(in, jViewSettings, "[Startup]");
    InjectIfCreatable(in, jCameraModel, "[Startup]");
    InjectIfCreatable(in, jSoundSettings, "[Startup]");
    InjectIfCreatable(in, jGameSettings, "[Startup]");
}

void CommandSetGlobalSettings::Execute() {
    AGameCommand::Execute();
    if (jViewSettings != nullptr && jCameraModel != nullptr) {
        jViewSettings->SetGlobalShaderParams(jCameraModel->MaxZoom(), jCameraModel->MinZoom());
    } else {
        WarnMissing(jViewSettings == nullptr ? "map object view settings" : "camera model",
                    "the global shader parameters are");
    }
    if (jSoundSettings != nullptr && jGameSettings != nullptr) {
        jSoundSettings->SetChannelActive(SoundChannel::SoundFX, jGameSettings->IsEffectsEnabled());
        jSoundSettings->SetChannelActive(SoundChannel::Music, jGameSettings->IsMusicEnabled());
    } else {
        WarnMissing(jSoundSettings == nullptr ? "sound settings" : "game settings", "the sound channels are");
    }
}

}  // namespace fd
