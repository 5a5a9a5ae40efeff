// The game executable as a user starts it: the built program runs as a child process, from a
// working folder of the test's own, with a persistent data folder of its own.
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/root/ShippedDataFolder.h"
#include "localserver/LocalServer.h"
#include "support/RequestParameter.h"
#include "support/TempFolder.h"

#if defined(FD_HAS_RENDERER)
#include "platform/render/Screen.h"
#endif

#include <gtest/gtest.h>

extern char** environ;

namespace fd::test {
namespace game_executable_tests {

namespace fs = std::filesystem;

constexpr auto kRunDeadline = std::chrono::seconds(120);

struct RunResult {
    int exitCode = -1;
    // Standard output and error together.
    std::string output;
};

// Runs the game with `arguments` in `workingFolder`, its persistent data in `dataHome`, with
// `extraEnvironment` ("NAME=value") added to this process's environment.
RunResult RunGame(const std::vector<std::string>& arguments, const fs::path& workingFolder,
                  const fs::path& dataHome, const std::vector<std::string>& extraEnvironment = {}) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("XDG_DATA_HOME=")) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + dataHome.string());
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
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

    RunResult result;
    std::array<int, 2> pipeEnds{};
    if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        result.output = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        result.output = std::string("cannot start ") + FD_GAME_EXECUTABLE;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
    std::array<char, 4096> buffer{};
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.output += "\n(killed: the run did not end in time)";
            break;
        }
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        const ssize_t got = ::read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        result.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool Shows(const RunResult& run, std::string_view text) {
    return run.output.find(text) != std::string::npos;
}

class GameExecutableTest : public ::testing::Test {
protected:
    fd::testing::TempFolder folder;
    fs::path Home() const { return folder.Path() / "home"; }
};

// Started from a folder that holds no data, the game reads the data shipped beside it. On a fresh
// device the start-up stops at the agreement, which nothing of a headless run without a script can
// answer: the console says how to go on, at the time and in its last line; the run ends as asked.
TEST_F(GameExecutableTest, FindsItsShippedDataFromAnyWorkingFolderAndSaysHowToPassTheAgreement) {
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const RunResult run =
        RunGame({"--frames", "300", "--fps", "1000", "--server", server.BaseUrl()}, folder.Path(), Home());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "[Commands] ShowAgreementPopupCommand execute.")) << run.output;
    EXPECT_FALSE(Shows(run, "no binding for type")) << run.output;
    EXPECT_FALSE(Shows(run, "not found at")) << run.output;
    EXPECT_TRUE(Shows(run, "[Farrowdale] Headless engine started at 1000 frames per second")) << run.output;
    EXPECT_TRUE(Shows(run, "Server address: " + server.BaseUrl() +
                               " (given by --server, in place of the address of the configured server"))
        << run.output;
    const std::string told =
        "run with --input scripts/input/accept-agreement.txt to accept it, or with --window to answer it "
        "yourself";
    EXPECT_TRUE(
        Shows(run, "The user agreement waits for the player, and nothing in this run can answer it: " + told))
        << run.output;
    const std::string last =
        "[Farrowdale] Stopped after 300 frames; the game is not ready: the user agreement "
        "still waits (" +
        told + ")\n";
    EXPECT_TRUE(run.output.ends_with(last)) << run.output;
    // The stand-ins of the vendor services say what they are before the game's lines of them.
    const std::size_t standIn = run.output.find("Sign-in: local stand-in, signed in as the device's player");
    EXPECT_LT(standIn, run.output.find("Play Games sign-in succeeded.")) << run.output;
    EXPECT_LT(run.output.find("Firebase: local stand-in"), run.output.find("Firebase initialized"))
        << run.output;
}

// A script that answers the agreement leaves nothing waiting for the player: no such line.
TEST_F(GameExecutableTest, AScriptThatAcceptsTheAgreementGetsNoLineAboutIt) {
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const RunResult run =
        RunGame({"--frames", "300", "--fps", "1000", "--server", server.BaseUrl(), "--input",
                 (fs::path(FD_SCRIPTS_DIR) / "input" / "accept-agreement.txt").string()},
                folder.Path(), Home());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run, "Scripted input: pressed AgreementPopupView/ConfirmButton")) << run.output;
    EXPECT_FALSE(Shows(run, "user agreement")) << run.output;
}

// Every bad option and script is refused before the game starts, with the error that names it and
// the exit code --help gives for it; nothing of what was given reaches the console unescaped.
TEST_F(GameExecutableTest, BadOptionsAndScriptsAreNamedWithTheirExitCode) {
    const auto script = [this](const std::string& name, const std::string& text) {
        const fs::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
    fs::create_directories(folder.Path() / "scripts");
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string told;
    };
    const std::vector<Row> rows {
        {"frames without a value", {"--frames"}, 1, "farrowdale: --frames needs a number\n"},
            {"frames before another option", {"--frames", "--fps", "30"}, 1, "--frames needs a number\n"},
            {"frames not a number",
             {"--frames", "ten"},
             1,
             "--frames needs a number (0 or more), not \"ten\""},
            {"fps out of range", {"--fps", "0"}, 1, "--fps needs a number from 1 to 1000, not \"0\""},
            {"window scale without a value",
             {"--window-scale"},
             1,
             "--window-scale needs a number from 0.05 to 4"},
            {"data without a value", {"--data"}, 1, "--data needs a folder"},
            {"input without a value", {"--input"}, 1, "--input needs a file"},
            {"screenshot without a value", {"--screenshot"}, 1, "--screenshot needs a file"},
            {"font without a value", {"--font"}, 1, "--font needs a file"},
            {"server without a value", {"--server"}, 1, "--server needs an address (https://HOST[:PORT]"},
            {"an empty server",
             {"--server", ""},
             1,
             "or http:// on 127.0.0.1 or localhost), not an empty text"},
            {"a server the game may not use",
             {"--server", "http://example.com:80"},
             1,
             "--server needs an address the game may use (https://HOST[:PORT], or http:// on 127.0.0.1 or "
             "localhost), not \"http://example.com:80\""},
            {"an unknown option", {"--frame", "3"}, 1, "farrowdale: unknown argument: \"--frame\"\n"},
            {"an unknown option with a terminal sequence",
             {"--\x1b[2Jx"},
             1,
             "unknown argument: \"--\\x1b[2Jx\""},
            {"a folder as the script",
             {"--input", (folder.Path() / "scripts").string()},
             2,
             (folder.Path() / "scripts").string() + ": is a folder, not a script file"},
            {"a missing script",
             {"--input", (folder.Path() / "none.txt").string()},
             2,
             (folder.Path() / "none.txt").string() + ": does not exist"},
            {"a point off the screen",
             {"--input", script("off.txt", "# corner\n1 tap 100 100\n2 drag 10 10 1100 50\n")},
             2,
             "off.txt:3: the point (1100, 50) is off the screen, which is 1080 x 1920 pixels (x 0 to 1079, y "
             "0 to "
             "1919)"},
            {"a script line with control bytes",
             {"--input", script("bytes.txt", "1 pr\x1b]0;owned\x07" "ess Ok\n")},
             2,
             "bytes.txt:1: unknown action \"pr\\x1b]0;owned\\x07ess\""},
#if defined(FD_HAS_RENDERER)
            {"a screenshot into a missing folder",
             {"--screenshot", (folder.Path() / "missing" / "out.png").string(), "--frames", "3"},
             4,
             "no screenshot: cannot write \"" + (folder.Path() / "missing" / "out.png").string() +
                 "\": its folder \"" + (folder.Path() / "missing").string() + "\" does not exist"},
            {"a screenshot onto a folder",
             {"--screenshot", (folder.Path() / "scripts").string(), "--frames", "3"},
             4,
             "cannot write \"" + (folder.Path() / "scripts").string() + "\": it is a folder"},
#endif
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = RunGame(row.arguments, folder.Path(), Home());
        EXPECT_EQ(run.exitCode, row.exitCode) << run.output;
        EXPECT_TRUE(Shows(run, row.told)) << run.output;
        EXPECT_FALSE(Shows(run, "engine started")) << "the game does not start: " << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a raw escape reached the console";
        EXPECT_EQ(run.output.find('\x07'), std::string::npos) << "a raw bell reached the console";
    }
}

// --help names every option the executable reads and every exit code, on standard output.
TEST_F(GameExecutableTest, HelpListsEveryOptionAndExitCode) {
    const RunResult run = RunGame({"--help"}, folder.Path(), Home());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* option : {"--frames N", "--fps N", "--data DIR", "--server URL", "--input FILE",
                               "--list-targets", "--log-ui", "--window ", "--window-scale S",
                               "--screenshot FILE", "--font FILE", "--exit-at-main", "-h, --help"}) {
        EXPECT_TRUE(Shows(run, std::string("\n  ") + option)) << option << "\n" << run.output;
    }
    for (int code = 0; code <= 5; ++code) {
        EXPECT_TRUE(Shows(run, "\n  " + std::to_string(code) + "  ")) << code << "\n" << run.output;
    }
}

// A script run logs what it was given escaped, never as raw bytes, also where the script is sound.
TEST_F(GameExecutableTest, AScriptsBytesReachTheConsoleEscaped) {
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const fs::path path = folder.Path() / "name.txt";
    std::ofstream(path, std::ios::binary) << "1 press Ok\x1b[31mButton\n";
    const RunResult run = RunGame({"--frames", "30", "--fps", "1000", "--server", server.BaseUrl(), "--input",
                                   path.string(), "--list-targets"},
                                  folder.Path(), Home());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        Shows(run, "Scripted input: line 1 (press Ok\\x1b[31mButton) was still waiting when the run ended"))
        << run.output;
    EXPECT_TRUE(Shows(run, "[Farrowdale] At frame 30, ")) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
}

// A start-up that cannot go on (no server, an error answer to the login) keeps its popup while the
// frames last, and the run then ends with exit code 5 and a last line that says so.
TEST_F(GameExecutableTest, AStartUpStoppedByAnErrorEndsWithExitCodeFive) {
    const std::string accept = (fs::path(FD_SCRIPTS_DIR) / "input" / "accept-agreement.txt").string();
    struct Row {
        const char* name;
        bool serverRuns;
    };
    for (const Row& row : {Row{"no server", false}, Row{"an error answer to the login", true}}) {
        SCOPED_TRACE(row.name);
        localserver::LocalServer server;
        ASSERT_TRUE(server.Start()) << server.LastError();
        std::string url = server.BaseUrl();
        if (row.serverRuns) {
            server.FailNext(500, "{}", "/v1/auth/login");
        } else {
            server.Stop();
        }
        const fs::path home = folder.Path() / row.name;
        const RunResult run = RunGame(
            {"--frames", "1200", "--fps", "1000", "--server", url, "--input", accept}, folder.Path(), home);
        EXPECT_EQ(run.exitCode, 5) << run.output;
        EXPECT_TRUE(Shows(run, "; the start-up could not go on (the popup \"")) << run.output;
        EXPECT_TRUE(
            run.output.ends_with("is shown, see the errors above) and the game is not ready; exit code 5\n"))
            << run.output;
    }
}

// A data folder that cannot be used is named, and the game does not start.
TEST_F(GameExecutableTest, ADataFolderThatCannotBeUsedStopsTheRunBeforeTheGame) {
    fs::create_directories(folder.Path() / "empty");
    struct Case {
        const char* name;
        std::string data;
        std::string told;
    };
    const std::vector<Case> cases{
        {"missing", "missing",
         "the data folder '" + (folder.Path() / "missing").string() + "' (--data) does not exist"},
        {"missing, absolute", (folder.Path() / "gone").string(),
         "the data folder '" + (folder.Path() / "gone").string() + "' (--data) does not exist"},
        {"without settings", "empty",
         "the data folder '" + (folder.Path() / "empty").string() + "' (--data) has no settings folder: '" +
             (folder.Path() / "empty" / "settings").string() + "' does not exist"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const RunResult run = RunGame({"--data", test.data, "--frames", "30"}, folder.Path(), Home());
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_TRUE(Shows(run, test.told)) << run.output;
        EXPECT_TRUE(Shows(run, "The game does not start.")) << run.output;
        EXPECT_FALSE(Shows(run, "Headless engine started")) << run.output;
    }
}

TEST_F(GameExecutableTest, ExitAtMainEndsTheRunWhereverItStands) {
    const std::vector<std::vector<std::string>> calls{
        {"--exit-at-main"},
        {"--frames", "30", "--exit-at-main"},
        {"--server", "http://127.0.0.1:9", "--exit-at-main", "--frames", "30"},
    };
    for (const std::vector<std::string>& arguments : calls) {
        SCOPED_TRACE(arguments.size());
        const RunResult run = RunGame(arguments, folder.Path(), Home());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << "nothing of the game ran";
    }
}

// The screen of the game's last frame, drawn offscreen into a PNG file of the screen's size; in a
// build without the renderer the run is refused, and says why.
TEST_F(GameExecutableTest, WritesAScreenshotOfTheLastFrame) {
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const fs::path file = folder.Path() / "out.png";
    const RunResult run = RunGame(
        {"--server", server.BaseUrl(), "--screenshot", file.string(), "--frames", "90", "--fps", "1000"},
        folder.Path(), Home());
#if defined(FD_HAS_RENDERER)
    ASSERT_EQ(run.exitCode, 0) << run.output;
    render::RgbaImage image;
    std::string error;
    ASSERT_TRUE(render::ReadPng(file.string(), image, error)) << error;
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
#else
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_TRUE(Shows(run, "this build has no renderer")) << run.output;
    EXPECT_FALSE(fs::exists(file));
#endif
    const RunResult noFrames = RunGame({"--screenshot", file.string()}, folder.Path(), Home());
    EXPECT_NE(noFrames.exitCode, 0);
    EXPECT_TRUE(Shows(noFrames, "--screenshot needs --frames N")) << noFrames.output;
}

// A headless run loads nothing of the renderer's back end: SDL2 (and the display, sound and font
// libraries it brings) and libpng are opened only for a window or a screenshot. The dynamic
// linker's own trace (LD_DEBUG) lists every library a run loads, at start and later.
TEST_F(GameExecutableTest, LoadsTheRenderersLibrariesOnlyForAScreen) {
    const std::vector<std::string> trace{"LD_DEBUG=files"};
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const RunResult headless = RunGame({"--frames", "30", "--fps", "1000", "--server", server.BaseUrl()},
                                       folder.Path(), Home(), trace);
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_TRUE(Shows(headless, "file=libsimdjson")) << "the trace lists what is loaded";
    for (const char* library : {"libSDL2", "libpng", "libX11", "libpulse", "libwayland"}) {
        EXPECT_FALSE(Shows(headless, std::string("file=") + library)) << library;
    }
#if defined(FD_HAS_RENDERER)
    const RunResult screenshot = RunGame({"--frames", "3", "--fps", "1000", "--server", server.BaseUrl(),
                                          "--screenshot", (folder.Path() / "out.png").string()},
                                         folder.Path(), Home(), trace);
    EXPECT_EQ(screenshot.exitCode, 0) << screenshot.output;
    for (const char* library : {"libSDL2-", "libSDL2_ttf", "libpng"}) {
        EXPECT_TRUE(Shows(screenshot, std::string("file=") + library)) << library;
    }
#endif
}

// The shipped drop scripts played by the executable against the local server: the split of the
// level-2 mill on the splitter, the rubble poured into locked sector 2 once the Town's cloud is
// bought and the hut put into the terrace's slot each send their request, answered, and leave the
// server's Town changed.
TEST_F(GameExecutableTest, TheDropScriptsChangeTheServersCity) {
    struct Row {
        const char* script;
        std::string path;
        std::vector<std::pair<std::string, std::string>> parameters;
        // The map id gone from the server's Town (0: none), and how many level-1 mills the server made.
        int gone;
        int levelOneMills;
    };
    const Row rows[] = {
        {"split-factory.txt",
         "/v1/user/building/230",
         {{"action", "split"}, {"source_x", "17"}, {"source_y", "24"}},
         230,
         2},
        {"deposit-debris.txt",
         "/v1/user/building/212",
         {{"action", "use"}, {"target_type", "1"}, {"target_id", "2"}},
         212,
         0},
        // The hut stays in the server's Town as part of the terrace: nothing is gone.
        {"drag-hut-onto-terrace.txt",
         "/v1/user/building/159",
         {{"action", "use"}, {"target_type", "4"}, {"requirement_id", "1"}, {"target_id", "158"}},
         0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        localserver::LocalServer server;
        ASSERT_TRUE(server.Start()) << server.LastError();
        const fs::path home = folder.Path() / (std::string("home-") + row.script);
        const RunResult run = RunGame({"--server", server.BaseUrl(), "--frames", "2400", "--fps", "120",
                                       "--input", (fs::path(FD_SCRIPTS_DIR) / "input" / row.script).string()},
                                      folder.Path(), home);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        int answered = 0;
        for (const localserver::RecordedRequest& request : server.Requests()) {
            if (request.method != "PUT" || request.path != row.path) {
                continue;
            }
            bool all = true;
            for (const auto& [name, value] : row.parameters) {
                all = all && fd::testing::Parameter(request, name) == value;
            }
            answered += all && request.status == 200 ? 1 : 0;
        }
        EXPECT_EQ(answered, 1) << run.output;
        const nlohmann::json town = nlohmann::json::parse(server.StoredMap(1));
        for (const nlohmann::json& building : town["map_buildings"]) {
            EXPECT_NE(building.value("building_map_id", 0), row.gone);
        }
        // The buildings the server made are kept beside the sample maps.
        int mills = 0;
        for (const nlohmann::json& building : nlohmann::json::parse(server.StoredConstructions())) {
            mills +=
                building.value("building_id", 0) == 3 && building.value("building_level", 0) == 1 ? 1 : 0;
        }
        EXPECT_EQ(mills, row.levelOneMills);
    }
}

// Without --data the folder is "data" beside the executable; either folder is checked the same way.
TEST(ShippedDataFolderTest, ChoosesTheGivenFolderOrTheOneBesideTheExecutable) {
    const fd::testing::TempFolder folder;
    folder.Write("bin/data/settings/NetworkSettings.json", "{}");
    folder.Write("other/settings/NetworkSettings.json", "{}");
    const fs::path executable = folder.Path() / "bin" / "farrowdale";
    const fs::path bare = folder.Path() / "bare" / "farrowdale";

    const ShippedDataFolder beside = ShippedDataFolder::Choose("", executable);
    EXPECT_EQ(beside.folder, folder.Path() / "bin" / "data");
    EXPECT_EQ(beside.error, "");
    const ShippedDataFolder given = ShippedDataFolder::Choose((folder.Path() / "other").string(), bare);
    EXPECT_EQ(given.folder, folder.Path() / "other");
    EXPECT_EQ(given.error, "");

    const ShippedDataFolder none = ShippedDataFolder::Choose("", bare);
    EXPECT_TRUE(none.folder.empty());
    EXPECT_EQ(none.error, "the shipped data folder '" + (folder.Path() / "bare" / "data").string() +
                              "' beside the game's executable does not exist; name the data folder with "
                              "--data DIR");
    folder.Write("a-file", "x");
    EXPECT_EQ(ShippedDataFolder::Choose((folder.Path() / "a-file").string(), bare).error,
              "the data folder '" + (folder.Path() / "a-file").string() + "' (--data) is not a folder");

    EXPECT_TRUE(fs::equivalent(ShippedDataFolder::RunningExecutable("ignored"), "/proc/self/exe"));
}

}  // namespace game_executable_tests
}  // namespace fd::test
