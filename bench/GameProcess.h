#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fd::bench {

// The game executable of this build, started as a child process with its standard input and
// output on /dev/null and its standard error on a pipe, so that a benchmark reads its log as it
// comes (the pipe must not fill) and reads its CPU when it ends.
struct GameProcess {
    pid_t pid = -1;
    int log = -1;  // the read end of the pipe; the caller closes it
};

// A fresh persistent data folder `root`/run-`run` whose preferences hold the accepted agreement, so
// that the start goes on to the city; a new device logs in on each run.
std::filesystem::path MakeAgreedDataHome(const std::filesystem::path& root, int run);

// Starts the game with `arguments` (after the executable) and XDG_DATA_HOME set to `dataHome`;
// none, with `error` set, when it could not be started.
std::optional<GameProcess> StartGame(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& dataHome, std::string& error);

}  // namespace fd::bench
