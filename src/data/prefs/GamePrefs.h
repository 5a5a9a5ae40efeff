#pragma once

#include <string>
#include <string_view>

#include "data/prefs/IGamePrefs.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}
class SignalOnApplicationQuit;
class SignalOnApplicationPause;

// IGamePrefs over engine::PlayerPrefs, bound as a single instance. Saves the store when the
// application quits or pauses (not on resume); nothing else saves automatically. Logs go to the
// Saves channel with secrets masked (SecretMask). Main thread only.
class GamePrefs final : public IGamePrefs {
public:
    static constexpr const char* kDeviceIdKey = "device_id";
    static constexpr const char* kPlayGamesPlatformIdKey = "play_games_platform_id";
    static constexpr const char* kPlayGamesPlatformDisconnectedKey = "play_games_platform_disconnected";
    static constexpr const char* kPlayerLevelKey = "player_level";
    static constexpr const char* kTimeOffsetKey = "time_offset";
    static constexpr const char* kObstacleDisabledKey = "obstacle_disabled";

    void Inject(ioc::Injector& in);
    // Also drops a stored device id or Play Games player id longer than kMaxStoredIdentifierChars
    // (see StoredIdentifier.h), with one warning each that does not show it: the device then logs
    // in as one without that id.
    void PostConstruct();

    std::string DeviceId() const override;
    void DeviceId(std::string_view value) override;
    std::string PlayGamesPlatformUserId() const override;
    void PlayGamesPlatformUserId(std::string_view value) override;
    std::string PlayGamesPlatformDisconnected() const override;
    void PlayGamesPlatformDisconnected(std::string_view value) override;
    int PlayerLevel() const override;
    void PlayerLevel(int value) override;
    int TimeOffset() const override;
    void TimeOffset(int value) override;
    bool ObstacleDisabled() const override;
    void ObstacleDisabled(bool value) override;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    bool GetBool(std::string_view key) const override;
    void SetBool(std::string_view key, bool value) override;

    void Save() override;
    void DeleteAll() override;

    // The stored form of a device-scoped key: "<device_id>.<key>".
    std::string ScopedKey(std::string_view key) const;

    void OnApplicationQuit();
    void OnApplicationPause(bool paused);

    SignalOnApplicationQuit* jSignalOnApplicationQuit = nullptr;
    SignalOnApplicationPause* jSignalOnApplicationPause = nullptr;

protected:
    std::string ReadObjectText(std::string_view key) const override;
    void WriteObjectText(std::string_view key, std::string_view text) override;
    void OnObjectLoaded(std::string_view key, std::string_view text, std::string_view objectText) override;
    void OnObjectUnreadable(std::string_view key, std::string_view text, std::string_view reason) override;

private:
    void DropOverlongIdentifiers();
    void DropOverlongIdentifier(const char* key, std::string_view what, std::string_view after);

    signals::ScopedConnection m_quitConnection;
    signals::ScopedConnection m_pauseConnection;
};

}  // namespace fd
