#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace fd {

// Wiping of the local user data (the maintenance popup's server-transition button).
class UserDataUtilities final {
public:
    UserDataUtilities() = delete;

    // The name of the local data file in the persistent data folder.
    static constexpr std::string_view kLocalDataFileName = "AppData.bin";
    // Preference keys that survive the wipe: the device id is the player's only login identity, and
    // the next login finds the same account by it.
    static constexpr std::array<std::string_view, 1> kKeptKeys = {"device_id"};

    // Deletes every key of the preference store except kKeptKeys, saves the store, then deletes
    // the local data file in `persistentDataPath` when it exists. A file that cannot be deleted is
    // logged (Saves channel); the preferences are wiped all the same.
    static void DeleteLocalData(const std::filesystem::path& persistentDataPath);
};

}  // namespace fd
