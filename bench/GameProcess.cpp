/*
 * Prepares a data folder for a run, starts the game on it with posix_spawn, and reads the running
 * game's peak memory from /proc. The folder from MakeAgreedDataHome is what StartGame expects as
 * its data home, and the pid it returns is what PeakMemoryMb takes. Nothing here waits for the
 * child, so reaping it is left to the caller.
 */
#include "GameProcess.h"

#include <array>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <spawn.h>
#include <string_view>
#include <unistd.h>

extern char** environ;

namespace fd::bench {

std::filesystem::path MakeAgreedDataHome(const std::filesystem::path& root, int run) {
    const std::filesystem::path home = root / ("run-" + std::to_string(run));
    std::filesystem::create_directories(home / "fd-client");
    std::ofstream(home / "fd-client" / "prefs.json")
        << R"({"format":"fd-prefs","values":[{"key":"UserAgreementFlagKey","type":"int","value":1}],"version":1})";
    return home;
}

std::optional<GameProcess> StartGame(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& dataHome, std::string& error) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The prefix is 14 characters with its equals sign, so a longer name that merely begins
        // alike is kept. Dropping the inherited entry leaves the child with one value, the one
        // added below.
        if (std::string_view(*entry).substr(0, 14) != "XDG_DATA_HOME=") {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + dataHome.string());
    // Pointers are taken only once the strings are complete, since a later push_back could move
    // them. The null at the end is how posix_spawn finds the end of each array.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argvStrings{FD_GAME_EXECUTABLE};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argvStrings) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // Both ends close on exec; the copy that adddup2 puts on standard error does not, so it is the
    // child's only hold on the pipe.
    std::array<int, 2> pipeEnds{};
    if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    // The parent's write end is closed next, whether or not the spawn worked; while it stayed
    // open, a reader of the log would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        error = std::string("cannot start ") + FD_GAME_EXECUTABLE;
        return std::nullopt;
    }
    return GameProcess{pid, pipeEnds[0]};
}

std::optional<double> PeakMemoryMb(pid_t pid) {
    // For a process that is gone the file does not open, the loop is skipped and the result is
    // none.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            if (status >> kb) {
                // The kernel counts in units of 1024 bytes: a line of 204800 kB gives 200.
                return kb / 1024.0;
            }
            return std::nullopt;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

}  // namespace fd::bench
