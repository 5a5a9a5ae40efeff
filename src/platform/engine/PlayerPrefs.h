#pragma once

#include <string>
#include <string_view>

namespace fd::engine {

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
    static void Save();
};

}  // namespace fd::engine
