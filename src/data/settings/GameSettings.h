#pragma once

#include <optional>

#include "data/settings/IGameSettings.h"
#include "data/settings/ToggleSettings.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class Application;
}
class IGamePrefs;
class ISoundManager;

// What the game settings switch on the local notification service (its pause and resume).
class INotificationSwitch {
public:
    INotificationSwitch() = default;
    INotificationSwitch(const INotificationSwitch&) = delete;
    INotificationSwitch& operator=(const INotificationSwitch&) = delete;
    virtual ~INotificationSwitch() = default;
    virtual void PauseNotifications() = 0;
    virtual void ResumeNotifications() = 0;
};

// IGameSettings over the preference store, bound as a single instance. Loads the record after
// injection (and on any access while none is loaded) and applies the sound and notification
// switches; every change is written through and saved at once. The key is not written until a
// setter runs. HighQualityAvailable is measured once, when the service is set up: from the memory
// given to the constructor, else from the memory the engine's application reports. Main thread
// only.
class GameSettings final : public IGameSettings {
public:
    static constexpr const char* kGameSettingsKey = "PlayerGameSettings";
    static constexpr int kRecommendedHighQualityRam = 3500;

    // `systemMemoryMegabytes` is the device's memory in megabytes; without it the post-construct
    // step reads it from the engine's application (none bound: no high quality).
    explicit GameSettings(std::optional<int> systemMemoryMegabytes = std::nullopt);

    void Inject(ioc::Injector& in);
    void PostConstruct();

    bool IsMusicEnabled() override;
    void IsMusicEnabled(bool value) override;
    bool IsEffectsEnabled() override;
    void IsEffectsEnabled(bool value) override;
    bool IsPushNotificationsEnabled() override;
    void IsPushNotificationsEnabled(bool value) override;
    bool IsHighQualityGraphic() override;
    void IsHighQualityGraphic(bool value) override;
    bool GraphicWasChanged() override;
    void GraphicWasChanged(bool value) override;
    bool HighQualityAvailable() const override { return m_highQualityAvailable; }
    bool IsEnabled(SettingsToggleType type) override;
    void SetEnabled(SettingsToggleType type, bool value) override;

    IGamePrefs* jGamePrefs = nullptr;                     // not owned
    ISoundManager* jSoundManager = nullptr;               // not owned
    INotificationSwitch* jNotificationService = nullptr;  // not owned
    engine::Application* jApplication = nullptr;          // not owned

private:
    ToggleSettings& Record();
    void Load();
    void SaveRecord();
    void ApplyMusic();
    void ApplyEffects();
    void ApplyNotifications();

    std::optional<int> m_systemMemoryMegabytes;
    bool m_highQualityAvailable = false;
    std::optional<ToggleSettings> m_record;
};

}  // namespace fd
