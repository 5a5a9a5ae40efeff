#pragma once

#include <filesystem>
#include <string>

namespace fd {

// The read-only data folder a run of the game reads its shipped data from (settings assets,
// content, audio). The game ships it as "data" beside its executable, so a run finds it wherever it
// is started from; `--data DIR` names another one.
struct ShippedDataFolder {
    // The folder chosen, absolute; empty when it cannot be used.
    std::filesystem::path folder;
    // Why the folder cannot be used, naming the folder that is missing; empty when it can.
    std::string error;

    // `given` is the folder the command line names (empty when it names none), relative to the
    // working folder; `executable` is the running program. A folder that does not exist, or that has
    // no "settings" folder in it, cannot be used: without its settings assets the game cannot start.
    static ShippedDataFolder Choose(const std::string& given, const std::filesystem::path& executable);

    // The path of the running program ("/proc/self/exe"); `argv0` made absolute when that cannot
    // be read.
    static std::filesystem::path RunningExecutable(const char* argv0);
};

}  // namespace fd
