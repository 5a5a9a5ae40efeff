#pragma once

#include <array>
#include <string_view>

#include "camera/IGameCameraDragSettings.h"

namespace fd {

namespace ioc {
class Injector;
}
class IGamePrefs;

// The six camera settings records. At its first injection it reads the records saved by an
// earlier run and copies them into the settings asset, or, when nothing was saved, fills them from
// the asset. A saved record that is missing or cannot be read is logged (when unreadable) and the
// asset keeps its values for it. Bound as a single instance. Main thread only.
class GameCameraDragSettings final : public IGameCameraDragSettings {
public:
    // The preference keys, in the order the records are saved and loaded.
    static constexpr std::string_view kObjectDragKey = "ObjectDragSettings";
    static constexpr std::string_view kMiscKey = "MiscCameraSettings";
    static constexpr std::string_view kTimingKey = "TimingCameraSettings";
    static constexpr std::string_view kInertiaKey = "InertiaCameraSettings";
    static constexpr std::string_view kSwipeKey = "SwipeCameraSettings";
    static constexpr std::string_view kZoomKey = "ZoomCameraSettings";
    static constexpr std::array<std::string_view, 6> kKeys = {kObjectDragKey, kMiscKey,  kTimingKey,
                                                              kInertiaKey,    kSwipeKey, kZoomKey};

    void Inject(ioc::Injector& in);
    void PostConstruct();

    fd::ObjectDragCameraSettings& ObjectDragCameraSettings() override { return m_objectDrag; }
    fd::MiscCameraSettings& MiscCameraSettings() override { return m_misc; }
    fd::TimingCameraSettings& TimingCameraSettings() override { return m_timing; }
    fd::InertiaCameraSettings& InertiaCameraSettings() override { return m_inertia; }
    fd::SwipeCameraSettings& SwipeCameraSettings() override { return m_swipe; }
    fd::ZoomCameraSettings& ZoomCameraSettings() override { return m_zoom; }
    void SaveSettings() override;

    IGamePrefs* jGamePrefs = nullptr;                                 // not owned
    GameCameraSettings* jGameCameraSettings = nullptr;                // not owned
    OnGameCameraDragSettingsLoadedSignal* jSettingsLoaded = nullptr;  // not owned

private:
    template <typename Record>
    void LoadRecord(std::string_view key, Record& record);

    fd::ObjectDragCameraSettings m_objectDrag;
    fd::MiscCameraSettings m_misc;
    fd::TimingCameraSettings m_timing;
    fd::InertiaCameraSettings m_inertia;
    fd::SwipeCameraSettings m_swipe;
    fd::ZoomCameraSettings m_zoom;
};

}  // namespace fd
