#pragma once

#include <filesystem>

namespace fd::prefs {

// The application's data folders: the persistent one (preferences, the local data file) and the
// read-only one (shipped data such as settings assets). Both can be set, so that tests and tools
// point them at a folder of their own. Process-wide; set them before the first use, on the main
// thread.
class DataFolders final {
public:
    // "$XDG_DATA_HOME/fd-client", else "$HOME/.local/share/fd-client", else "./persistent".
    static std::filesystem::path PersistentDataPath();
    // "./data" unless set.
    static std::filesystem::path ReadOnlyDataPath();

    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetReadOnlyDataPath(std::filesystem::path path);
    // Back to the defaults above.
    static void Reset();
};

}  // namespace fd::prefs
