#include "camera/GameCameraDragSettings.h"

#include <string>

#include "camera/GameCameraSettingsJson.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void GameCameraDragSettings::Inject(ioc::Injector& in) {
    in(jGamePrefs)(jGameCameraSettings)(jSettingsLoaded);
}

namespace {

// Whether a record read back can replace the asset's values: a drag record needs its settings.
bool Usable(const ObjectDragCameraSettings& record) {
    return record.ObjectDragSettings != nullptr;
}
template <typename Record>
bool Usable(const Record& /*record*/) {
    return true;
}

}  // namespace

template <typename Record>
void GameCameraDragSettings::LoadRecord(std::string_view key, Record& record) {
    // A record that was not saved, or whose text cannot be read, leaves the asset's values as they
    // are: copying a record of zeros would leave the camera without a zoom range or a swipe.
    jGameCameraSettings->CopyTo(record);
    if (!engine::PlayerPrefs::HasKey(key)) {
        return;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    Record saved;
    const Result<bool> read = ReadJsonText(text, saved);
    if (!read.Ok()) {
        Logging::LogWarning(LoggingChannel::Camera, "[Camera] The saved camera settings \"" +
                                                        std::string(key) + "\" cannot be read (" +
                                                        read.Error().message +
                                                        "); the settings asset's values are kept.");
        return;
    }
    if (!read.Value() || !Usable(saved)) {
        return;
    }
    record = std::move(saved);
    record.CopyTo(*jGameCameraSettings);
}

void GameCameraDragSettings::PostConstruct() {
    if (engine::PlayerPrefs::HasKey(kObjectDragKey)) {
        LoadRecord(kObjectDragKey, m_objectDrag);
        LoadRecord(kMiscKey, m_misc);
        LoadRecord(kTimingKey, m_timing);
        LoadRecord(kInertiaKey, m_inertia);
        LoadRecord(kSwipeKey, m_swipe);
        LoadRecord(kZoomKey, m_zoom);
    } else {
        jGameCameraSettings->CopyTo(m_timing);
        jGameCameraSettings->CopyTo(m_misc);
        jGameCameraSettings->CopyTo(m_inertia);
        jGameCameraSettings->CopyTo(m_swipe);
        jGameCameraSettings->CopyTo(m_zoom);
        jGameCameraSettings->CopyTo(m_objectDrag);
    }
    jSettingsLoaded->Dispatch(this);
}

void GameCameraDragSettings::SaveSettings() {
    jGamePrefs->SetObject(kObjectDragKey, m_objectDrag);
    jGamePrefs->SetObject(kMiscKey, m_misc);
    jGamePrefs->SetObject(kTimingKey, m_timing);
    jGamePrefs->SetObject(kInertiaKey, m_inertia);
    jGamePrefs->SetObject(kSwipeKey, m_swipe);
    jGamePrefs->SetObject(kZoomKey, m_zoom);
    jGamePrefs->Save();
}

}  // namespace fd
