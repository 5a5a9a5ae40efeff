#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameCameraModel;
class IGameSettings;
class IGlobalMapObjectViewSettings;
class SoundSettings;

// First start-up step: sets the global shader parameters from the camera's zoom range (maximum
// first, minimum second) and switches the SoundFX, then the Music channel on or off as the
// player's settings say. Finishes within Execute.
class CommandSetGlobalSettings final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IGlobalMapObjectViewSettings* jViewSettings = nullptr;
    IGameCameraModel* jCameraModel = nullptr;
    SoundSettings* jSoundSettings = nullptr;
    IGameSettings* jGameSettings = nullptr;
};

}  // namespace fd
