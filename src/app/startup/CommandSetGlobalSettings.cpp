/*
 * Applies the camera's zoom range to the global shaders and the player's sound choices to the
 * sound channels, all in one synchronous pass.
 */
#include "app/startup/CommandSetGlobalSettings.h"

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/sound/SoundChannel.h"
#include "core/sound/SoundSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
void CommandSetGlobalSettings::Inject(ioc::Injector& in) {
    in(jViewSettings)(jCameraModel)(jSoundSettings)(jGameSettings);
}

void CommandSetGlobalSettings::Execute() {
    AGameCommand::Execute();
    jViewSettings->SetGlobalShaderParams(jCameraModel->MaxZoom(), jCameraModel->MinZoom());
    // The effects and music switches are read separately, so a player can mute one and keep the
    // other; the values are taken once, at this moment.
    jSoundSettings->SetChannelActive(SoundChannel::SoundFX, jGameSettings->IsEffectsEnabled());
    jSoundSettings->SetChannelActive(SoundChannel::Music, jGameSettings->IsMusicEnabled());
}

}  // namespace fd
