#pragma once

#include "camera/GameCameraSettings.h"
#include "platform/signals/Signal.h"

namespace fd {

// The camera's values in six records grouped by theme, for tuning on the device: saved to the
// preference store, and at the next start copied back into the camera settings asset.
class IGameCameraDragSettings {
public:
    IGameCameraDragSettings() = default;
    IGameCameraDragSettings(const IGameCameraDragSettings&) = delete;
    IGameCameraDragSettings& operator=(const IGameCameraDragSettings&) = delete;
    virtual ~IGameCameraDragSettings() = default;

    virtual fd::ObjectDragCameraSettings& ObjectDragCameraSettings() = 0;
    virtual fd::MiscCameraSettings& MiscCameraSettings() = 0;
    virtual fd::TimingCameraSettings& TimingCameraSettings() = 0;
    virtual fd::InertiaCameraSettings& InertiaCameraSettings() = 0;
    virtual fd::SwipeCameraSettings& SwipeCameraSettings() = 0;
    virtual fd::ZoomCameraSettings& ZoomCameraSettings() = 0;
    // Writes the six records under their keys and saves the store.
    virtual void SaveSettings() = 0;
};

// The records are ready (once, when the settings are first injected).
class OnGameCameraDragSettingsLoadedSignal : public signals::Signal<IGameCameraDragSettings*> {};

}  // namespace fd
