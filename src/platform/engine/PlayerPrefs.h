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
//
// Saves asked for while a frame runs (inside a FrameSaves scope, which Engine::Tick holds) are
// written once, when the frame ends: every change saved in a frame is on disk before the frame is
// over, and a frame that saves ten times writes the file once. Outside a frame Save() writes at
// once.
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
    // the values in memory only and returns true. Inside a frame it only asks for the write at the
    // frame's end and returns true; a write that fails there is reported by the persistence (the
    // on-disk store logs it) and the values stay in memory for the next save.
    static bool Save();

    // Holds the saves of a frame until the scope ends, then writes the values once when any save
    // was asked for. Scopes may nest (the outermost one writes); an exception from the write is
    // not let out of the destructor.
    class FrameSaves {
    public:
        FrameSaves();
        FrameSaves(const FrameSaves&) = delete;
        FrameSaves& operator=(const FrameSaves&) = delete;
        ~FrameSaves();
    };

    // The persistence Save() writes to (not owned; null removes it). The installer removes itself
    // before it goes away; a save still held for the frame's end is written to the persistence
    // that goes before it is replaced.
    static void InstallPersistence(IPlayerPrefsPersistence* persistence);
    static IPlayerPrefsPersistence* InstalledPersistence();
    // Every value, for the persistence and for tests.
    static PlayerPrefsMap Snapshot();
    // Replaces every value by `values` (a store read back from storage).
    static void Replace(PlayerPrefsMap values);
};

}  // namespace fd::engine
