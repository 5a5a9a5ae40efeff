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

// The peak resident memory of the running process `pid` in MB: the high-water mark of its own
// address space ("VmHWM" of /proc/<pid>/status), read before it is stopped. Not wait4's
// `ru_maxrss`: a process started by this one begins its count at the size of this process (exec
// keeps the larger of the old and the new address space's mark), so every game smaller than the
// benchmark program would read the program's size. None when the process has ended or has no
// such line.
std::optional<double> PeakMemoryMb(pid_t pid);

}  // namespace fd::bench
