#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace fd::engine {

using PlayerPrefsValue = std::variant<int, float, std::string>;
using PlayerPrefsMap = std::map<std::string, PlayerPrefsValue, std::less<>>;

// Where Save() puts the values. Installed by the on-disk store; main thread only.
class IPlayerPrefsPersistence {
public:
    IPlayerPrefsPersistence() = default;
    IPlayerPrefsPersistence(const IPlayerPrefsPersistence&) = delete;
    IPlayerPrefsPersistence& operator=(const IPlayerPrefsPersistence&) = delete;
    virtual ~IPlayerPrefsPersistence() = default;

    // Writes every value; false when they could not be stored (the caller keeps them in memory).
    virtual bool Write(const PlayerPrefsMap& values) = 0;
};

// The engine's key-value preference store: integers, floats and texts by key, process-wide.
// Values live in memory; Save() hands them to the persistence hook when one is installed (the
// on-disk store installs itself there). Main thread only.
class PlayerPrefs final {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Hands the values to the installed persistence; false when it failed. Without one it keeps
    // the values in memory only and returns true.
    static bool Save();

    // The persistence Save() writes to (not owned; null removes it). The installer removes itself
    // before it goes away.
    static void InstallPersistence(IPlayerPrefsPersistence* persistence);
    static IPlayerPrefsPersistence* InstalledPersistence();
    // Every value, for the persistence and for tests.
    static PlayerPrefsMap Snapshot();
    // Replaces every value by `values` (a store read back from storage).
    static void Replace(PlayerPrefsMap values);
};

}  // namespace fd::engine
