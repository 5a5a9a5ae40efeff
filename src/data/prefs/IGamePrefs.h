#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "vocabulary/Result.h"

namespace fd {

// The player's small values kept between runs, over the platform's key-value store.
//
// Global keys are used as given. Device-scoped keys (HasKey, Get/Set String, Int, Float, Bool)
// are stored as "<device_id>.<key>", the device id being read anew on every access; with no
// device id stored the stored key begins with the full stop.
//
// The property setters (DeviceId ... ObstacleDisabled) write and save at once; the scoped and
// object setters only write, and the value reaches storage at the next Save(). Main thread only.
class IGamePrefs {
public:
    IGamePrefs() = default;
    IGamePrefs(const IGamePrefs&) = delete;
    IGamePrefs& operator=(const IGamePrefs&) = delete;
    virtual ~IGamePrefs() = default;

    // "device_id"
    virtual std::string DeviceId() const = 0;
    virtual void DeviceId(std::string_view value) = 0;
    // "play_games_platform_id"
    virtual std::string PlayGamesPlatformUserId() const = 0;
    virtual void PlayGamesPlatformUserId(std::string_view value) = 0;
    // "play_games_platform_disconnected"
    virtual std::string PlayGamesPlatformDisconnected() const = 0;
    virtual void PlayGamesPlatformDisconnected(std::string_view value) = 0;
    // "player_level"
    virtual int PlayerLevel() const = 0;
    virtual void PlayerLevel(int value) = 0;
    // "time_offset", seconds
    virtual int TimeOffset() const = 0;
    virtual void TimeOffset(int value) = 0;
    // "obstacle_disabled", stored as an int; any non-zero value reads as true
    virtual bool ObstacleDisabled() const = 0;
    virtual void ObstacleDisabled(bool value) = 0;

    // Device-scoped values; a missing key reads as empty, 0 or false.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // Stored as the int 1 or 0; a stored non-zero int reads as true.
    virtual bool GetBool(std::string_view key) const = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;

    // A settings object kept as JSON text under the GLOBAL key `key`. T provides, found by
    // argument-dependent lookup next to its converters:
    //   Result<bool> ReadJsonText(std::string_view text, T& into);  // false: the text was empty
    //                                                                // or the JSON literal null
    //   std::string WriteJsonText(const T& value);
    // A missing key, an empty text or null give a default-constructed T. Text that is not valid
    // JSON for T is logged and also gives the defaults: stored data never crashes the game.
    template <typename T>
    T GetObject(std::string_view key) {
        const std::string text = ReadObjectText(key);
        T value{};
        const Result<bool> read = ReadJsonText(text, value);
        if (!read.Ok()) {
            OnObjectUnreadable(key, text, read.Error().message);
            value = T{};
        } else if (!read.Value()) {
            value = T{};
        }
        OnObjectLoaded(key, text, WriteJsonText(value));
        return value;
    }

    template <typename T>
    void SetObject(std::string_view key, const T& value) {
        WriteObjectText(key, WriteJsonText(value));
    }

    // Writes the store to storage.
    virtual void Save() = 0;
    // Deletes every key of the store, global and scoped, other owners' keys included; does not save.
    virtual void DeleteAll() = 0;

protected:
    // The global text under `key`, empty when missing.
    virtual std::string ReadObjectText(std::string_view key) const = 0;
    // Stores `text` under the global `key` and logs the save (secrets masked).
    virtual void WriteObjectText(std::string_view key, std::string_view text) = 0;
    // Logs a finished read (secrets masked).
    virtual void OnObjectLoaded(std::string_view key, std::string_view text, std::string_view objectText) = 0;
    // Logs a stored text that could not be read (secrets masked).
    virtual void OnObjectUnreadable(std::string_view key, std::string_view text, std::string_view reason) = 0;
};

}  // namespace fd
