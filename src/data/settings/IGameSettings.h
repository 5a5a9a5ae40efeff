#pragma once

#include <cstdint>

namespace fd {

enum class SettingsToggleType : std::int32_t {
    Music = 0,
    Effects = 1,
    Notifications = 2,
    GraphicQuality = 3
};

// The player's music, effects, notification and graphics switches, written through to the
// preference store on every change. Main thread only.
class IGameSettings {
public:
    IGameSettings() = default;
    IGameSettings(const IGameSettings&) = delete;
    IGameSettings& operator=(const IGameSettings&) = delete;
    virtual ~IGameSettings() = default;

    virtual bool IsMusicEnabled() = 0;
    virtual void IsMusicEnabled(bool value) = 0;
    virtual bool IsEffectsEnabled() = 0;
    virtual void IsEffectsEnabled(bool value) = 0;
    virtual bool IsPushNotificationsEnabled() = 0;
    virtual void IsPushNotificationsEnabled(bool value) = 0;
    virtual bool IsHighQualityGraphic() = 0;
    virtual void IsHighQualityGraphic(bool value) = 0;
    virtual bool GraphicWasChanged() = 0;
    virtual void GraphicWasChanged(bool value) = 0;
    virtual bool HighQualityAvailable() const = 0;
    // False for a value outside SettingsToggleType.
    virtual bool IsEnabled(SettingsToggleType type) = 0;
    // Does nothing for a value outside SettingsToggleType.
    virtual void SetEnabled(SettingsToggleType type, bool value) = 0;
};

}  // namespace fd
