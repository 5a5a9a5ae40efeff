// The game executable: creates the headless engine, the first scene and the game scene with its
// root, then runs frames at a steady rate until the frame limit is reached or the process is asked
// to stop (SIGINT, SIGTERM). The log shows the start-up chain up to where it stops. In a build with
// the desktop renderer it can show the screen in a window (--window), fed by the mouse and keys, or
// write the last frame's screen to a PNG file (--screenshot); the renderer only reads the scene.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

#if defined(FD_ALLOCATOR_MIMALLOC)
#include "app/ReleaseAllocator.h"
#endif
#include "app/root/FrameRunner.h"
#include "app/root/GameScenes.h"
#include "app/root/HeapSettings.h"
#include "app/root/PlatformServices.h"
#include "app/root/ScriptedInput.h"
#include "app/root/ScriptedInputGame.h"
#include "app/root/ShippedDataFolder.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Process.h"
#include "platform/input/PointerInput.h"
#include "platform/prefs/DataFolders.h"
#include "platform/prefs/FilePlayerPrefs.h"
#include "platform/render/DrawList.h"
#include "platform/vendor/StandInAppStore.h"
#include "server/ServerAddressPolicy.h"
#include "ui/popups/GameOverPopupSettings.h"
#include "ui/popups/StartupPopupSettings.h"

#if defined(FD_HAS_RENDERER)
#include "platform/render/Screen.h"
#endif

namespace {

// The exit codes of a run; --help lists them.
// A run that ended as asked: its frames ran out, it was interrupted or its window was closed.
constexpr int kExitDone = 0;
// An option is unknown, lacks its value or has a wrong one.
constexpr int kExitBadOption = 1;
// The input script is not valid (or is no regular file that can be read).
constexpr int kExitBadInput = 2;
// The data folder cannot be used.
constexpr int kExitNoData = 3;
// A window or a screenshot that cannot be made (a build without the renderer, no display, a file
// that cannot be written).
constexpr int kExitNoScreen = 4;
// The start-up could not go on: when the frames ran out the game was not ready and an error popup
// (no server, an error answer, maintenance) was shown.
constexpr int kExitStartUpStopped = 5;

constexpr const char* kHelp =
    "usage: farrowdale [OPTION]...\n"
    "Runs the game, headless or in a window, against its game server; the log goes to the console.\n"
    "\n"
    "Options:\n"
    "  --frames N         run N frames, then exit (default: run until interrupted)\n"
    "  --fps N            frames per second, 1 to 1000 (default 60)\n"
    "  --data DIR         the read-only data folder with settings/ (default: data/ beside this program)\n"
    "  --server URL       the game server to use instead of the configured one: https://HOST[:PORT],\n"
    "                     or http:// on 127.0.0.1 or localhost\n"
    "  --input FILE       presses and touches to make, one per line: <frame> press <name>, tap, down,\n"
    "                     hold, move, up, drag, shot <file> (see the README)\n"
    "  --list-targets     at the end of the run, log the names on the screen that \"press\" can reach\n"
    "  --store OUTCOME    how the app store ends purchases: pay (the default), cancel, decline,\n"
    "                     unavailable or duplicate\n"
    "  --log-ui           log the UI channel too: panels and popups as they open and close\n"
    "  --log-orbs         log the Orbs channel too: the orb batches as they play and each spawn\n"
    "  --log-tutorial     log the Tutorial channel too: the tutorial's actions and finished steps\n"
    "  --window           show the screen in a window, mouse and keys as input (closing it stops)\n"
    "  --window-scale S   the window's size as a fraction of the screen, 0.05 to 4 (default 0.5)\n"
    "  --screenshot FILE  write the screen of the last frame as a PNG file (needs --frames)\n"
    "  --font FILE        the renderer's font (default: DejaVu Sans of fonts-dejavu-core)\n"
    "  --exit-at-main     exit at once, whatever else is given (measures process start and library\n"
    "                     loading)\n"
    "  -h, --help         show this help and exit\n"
    "\n"
    "Exit codes:\n"
    "  0  the run ended: its frames ran out, it was interrupted or its window was closed\n"
    "  1  an option is unknown, lacks its value or has a wrong one\n"
    "  2  the input script is not valid, or is not a regular file that can be read\n"
    "  3  the data folder cannot be used\n"
    "  4  a window or a screenshot cannot be made (a build without the renderer, no display,\n"
    "     a screenshot file that cannot be written)\n"
    "  5  the start-up could not go on: when the frames ran out the game was not ready and an error\n"
    "     popup was shown (no server, an error answer, maintenance)\n";

// The popups that stop the start-up until the player acts on them, after an error.
constexpr std::string_view kStartUpErrorPopups[] = {fd::NetworkErrorPopupSettings::kPopupKind,
                                                    fd::GameOverPopupSettings::kPopupKind,
                                                    fd::MaintenancePanelSettings::kPopupKind};

constexpr const char* kAgreementHelp =
    "run with --input scripts/input/accept-agreement.txt to accept it, or with --window to answer it "
    "yourself";

// The channels a run of the executable shows: the game's default (Debug, Network) plus Core and
// the Commands channel on which the start-up chain reports its steps.
constexpr fd::LoggingChannel kLogChannels = fd::LoggingChannel::Debug | fd::LoggingChannel::Network |
                                            fd::LoggingChannel::Core | fd::LoggingChannel::Commands |
                                            fd::LoggingChannel::Purchases;

extern "C" void OnStopSignal(int /*signal*/) {
    fd::engine::Process::RequestStop();
}

struct Arguments {
    fd::FrameRunner::Options options;
    std::string dataFolder;
    // Replaces the configured game server's address (the local server's port is chosen at start).
    std::string serverUrl;
    // A file of presses and touches fed to the game as a finger would give them (see ScriptedInput).
    std::string inputFile;
    // Logs the names "press" can reach at the end of the run.
    bool listTargets = false;
    // How the app store ends purchases until a script's "store" entry says otherwise.
    fd::vendor::StandInPurchaseOutcome storeOutcome = fd::vendor::StandInPurchaseOutcome::Pay;
    // Shows the UI channel too: panels and popups as they open and close.
    bool logUi = false;
    bool logOrbs = false;
    bool logTutorial = false;
    // Shows the screen in a desktop window, scaled by windowScale.
    bool window = false;
    float windowScale = 0.5f;
    // Writes the last frame's screen to this PNG file.
    std::string screenshotFile;
    // The font of the renderer's text; empty: the default (DejaVu Sans).
    std::string fontFile;
    bool help = false;
    // The first problem of the arguments, printable; empty when they are sound.
    std::string error;
};

std::optional<long long> ParseCount(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 1'000'000'000'000LL) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Number(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

std::string Quoted(std::string_view text) {
    return "\"" + fd::ConsoleText(text) + "\"";
}

Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    const auto fail = [&arguments](const std::string& problem) {
        if (arguments.error.empty()) {
            arguments.error = problem;
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The value after an option that takes one: none when the arguments end or the next one is
        // an option itself (an option's value never starts with "--"); an empty one is refused.
        const auto value = [&](std::string_view needs) -> std::optional<std::string_view> {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                fail(std::string(arg) + " needs " + std::string(needs));
                return std::nullopt;
            }
            const std::string_view given = argv[++i];
            if (given.empty()) {
                fail(std::string(arg) + " needs " + std::string(needs) + ", not an empty text");
                return std::nullopt;
            }
            return given;
        };
        if (arg == "--help" || arg == "-h") {
            arguments.help = true;
        } else if (arg == "--data") {
            if (const auto given = value("a folder")) {
                arguments.dataFolder = *given;
            }
        } else if (arg == "--input") {
            if (const auto given = value("a file")) {
                arguments.inputFile = *given;
            }
        } else if (arg == "--list-targets") {
            arguments.listTargets = true;
        } else if (arg == "--store") {
            if (const auto given = value("an outcome")) {
                if (const auto outcome = fd::vendor::ParseStandInPurchaseOutcome(*given)) {
                    arguments.storeOutcome = *outcome;
                } else {
                    fail("--store takes pay, cancel, decline, unavailable or duplicate, not " +
                         Quoted(*given));
                }
            }
        } else if (arg == "--log-ui") {
            arguments.logUi = true;
        } else if (arg == "--log-orbs") {
            arguments.logOrbs = true;
        } else if (arg == "--log-tutorial") {
            arguments.logTutorial = true;
        } else if (arg == "--window") {
            arguments.window = true;
        } else if (arg == "--window-scale") {
            if (const auto given = value("a number from 0.05 to 4")) {
                const std::string text(*given);
                char* end = nullptr;
                const float scale = std::strtof(text.c_str(), &end);
                if (end != text.c_str() + text.size() || !(scale >= 0.05f && scale <= 4.0f)) {
                    fail("--window-scale needs a number from 0.05 to 4, not " + Quoted(text));
                } else {
                    arguments.windowScale = scale;
                }
            }
        } else if (arg == "--screenshot") {
            if (const auto given = value("a file")) {
                arguments.screenshotFile = *given;
            }
        } else if (arg == "--font") {
            if (const auto given = value("a file")) {
                arguments.fontFile = *given;
            }
        } else if (arg == "--server") {
            if (const auto given =
                    value("an address (https://HOST[:PORT], or http:// on 127.0.0.1 or localhost)")) {
                if (!fd::ServerAddressPolicy::IsAllowed(*given)) {
                    fail(
                        "--server needs an address the game may use (https://HOST[:PORT], or http:// on "
                        "127.0.0.1 or localhost), not " +
                        Quoted(*given));
                } else {
                    arguments.serverUrl = *given;
                }
            }
        } else if (arg == "--frames") {
            if (const auto given = value("a number")) {
                if (const auto frames = ParseCount(*given)) {
                    arguments.options.frameLimit = *frames;
                } else {
                    fail("--frames needs a number (0 or more), not " + Quoted(*given));
                }
            }
        } else if (arg == "--fps") {
            if (const auto given = value("a number from 1 to 1000")) {
                const auto fps = ParseCount(*given);
                if (!fps || *fps < 1 || *fps > 1000) {
                    fail("--fps needs a number from 1 to 1000, not " + Quoted(*given));
                } else {
                    arguments.options.framesPerSecond = static_cast<int>(*fps);
                }
            }
        } else {
            fail("unknown argument: " + Quoted(arg));
        }
    }
    if (!arguments.screenshotFile.empty() && !arguments.options.frameLimit) {
        fail("--screenshot needs --frames N (the screen of frame N is written)");
    }
    return arguments;
}

#if defined(FD_HAS_RENDERER)
// Why the screenshot file cannot be written, checked before the game starts; empty when it can.
std::string ScreenshotFileProblem(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    if (fs::is_directory(file, error)) {
        return "it is a folder";
    }
    if (!fs::exists(folder, error)) {
        return "its folder " + Quoted(folder.string()) + " does not exist";
    }
    if (!fs::is_directory(folder, error)) {
        return Quoted(folder.string()) + " is not a folder";
    }
    // A file made and removed again in the folder says what permissions alone do not (a read-only
    // file system, a folder of the kernel's, a process allowed everything).
    std::string probe = (folder / ".farrowdale-screenshot-XXXXXX").string();
    const int made = ::mkstemp(probe.data());
    if (made < 0) {
        return "no file can be written in its folder " + Quoted(folder.string()) + " (" +
               std::strerror(errno) + ")";
    }
    ::close(made);
    ::unlink(probe.c_str());
    if (fs::exists(file, error) && ::access(file.c_str(), W_OK) != 0) {
        return "the file exists and is not writable";
    }
    return {};
}
#endif

// Watches the start-up of a run: when the user agreement is shown and neither a window nor the
// input script can answer it, it says so, once. Looks every few frames until the game is ready.
class StartUpWatch {
public:
    StartUpWatch(const fd::engine::Engine& engine, const fd::ScriptedInput& input, bool window)
        : m_engine(engine), m_input(input), m_window(window) {}

    void OnFrame(std::int64_t framesRun) {
        constexpr std::int64_t kEveryFrames = 30;
        if (m_ready || framesRun % kEveryFrames != 0) {
            return;
        }
        m_ready = fd::ScriptedGameReady(m_engine);
        if (!m_ready && !m_told && AgreementWaitsForNobody()) {
            m_told = true;
            FD_LOG(fd::LoggingChannel::Core,
                   std::string(
                       "[Farrowdale] The user agreement waits for the player, and nothing in this run can "
                       "answer it: ") +
                       kAgreementHelp + ".");
        }
    }

    // Whether the agreement is shown and nothing of the run can answer it: no window, and no
    // entry of the script is left to run.
    bool AgreementWaitsForNobody() const {
        return !m_window && m_input.Done() &&
               fd::ScriptedPopupShown(m_engine, fd::AgreementPopupSettings::kPopupKind);
    }

private:
    const fd::engine::Engine& m_engine;
    const fd::ScriptedInput& m_input;
    bool m_window = false;
    bool m_ready = false;
    bool m_told = false;
};

#if defined(FD_HAS_RENDERER)
std::string FontOf(const Arguments& arguments) {
    return arguments.fontFile.empty() ? std::string(fd::render::kDefaultFontPath) : arguments.fontFile;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // Ends the process before anything of the game runs, without exit handlers, as a kill would:
    // what such a run costs is the process start and library loading alone. It may stand among
    // other arguments (a script adds its own), which it makes moot.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--exit-at-main") {
            std::_Exit(EXIT_SUCCESS);
        }
    }
#if defined(FD_ALLOCATOR_MIMALLOC)
    fd::ApplyReleaseAllocatorSettings();
#else
    fd::ApplyHeapSettings();
#endif
    const Arguments arguments = Parse(argc, argv);
    if (!arguments.error.empty()) {
        std::cerr << "farrowdale: " << arguments.error << "\n(farrowdale --help lists the options.)\n";
        return kExitBadOption;
    }
    if (arguments.help) {
        std::cout << kHelp;
        return kExitDone;
    }

#if !defined(FD_HAS_RENDERER)
    if (arguments.window || !arguments.screenshotFile.empty()) {
        std::cerr << "farrowdale: this build has no renderer (it was built without SDL2 and SDL2_ttf), so "
                  << (arguments.window ? "--window" : "--screenshot") << " cannot be used.\n";
        return kExitNoScreen;
    }
#else
    if (!arguments.screenshotFile.empty()) {
        if (const std::string problem = ScreenshotFileProblem(arguments.screenshotFile); !problem.empty()) {
            std::cerr << "farrowdale: no screenshot: cannot write " << Quoted(arguments.screenshotFile)
                      << ": " << problem << ".\nThe game does not start.\n";
            return kExitNoScreen;
        }
    }
#endif

    // A script that cannot be read, has a malformed line or a point off the screen stops the run
    // before the game starts. The screen is the one the pointer state of every run starts with.
    fd::ScriptedInputScript script;
    if (!arguments.inputFile.empty()) {
        const fd::input::PointerInput screen;
        script = fd::LoadScriptedInput(arguments.inputFile, {screen.ScreenWidth(), screen.ScreenHeight()});
        if (!script.error.empty()) {
            std::cerr << "farrowdale: the input script is not valid: " << script.error
                      << "\nThe game does not start.\n";
            return kExitBadInput;
        }
    }

    // Without its settings assets nothing of the game can start: say which folder is missing.
    const fd::ShippedDataFolder data = fd::ShippedDataFolder::Choose(
        arguments.dataFolder, fd::ShippedDataFolder::RunningExecutable(argv[0]));
    if (!data.error.empty()) {
        std::cerr << "farrowdale: " << fd::ConsoleText(data.error) << ".\nThe game does not start.\n";
        return kExitNoData;
    }
    fd::prefs::DataFolders::SetReadOnlyDataPath(data.folder);

    // The preferences of earlier runs (the device's account among them), kept in the persistent
    // data folder.
    fd::prefs::FilePlayerPrefs storedPrefs;
    storedPrefs.Open();
    // The console keeps showing the log when other sinks (the problem reporter) listen too; it shows
    // the markup as colours at a terminal and plain text in a pipe or a file.
    const int consoleSink = fd::engine::Log::AddSink(&fd::engine::Log::WriteToConsole);
    // The run's process-wide state (the log's channels, the stop request); it outlives everything
    // below. The stop signals reach it from here on.
    fd::engine::Process run;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    fd::LoggingChannel logChannels = arguments.logUi ? kLogChannels | fd::LoggingChannel::Ui : kLogChannels;
    if (arguments.logOrbs) {
        logChannels = logChannels | fd::LoggingChannel::Orbs;
    }
    if (arguments.logTutorial) {
        logChannels = logChannels | fd::LoggingChannel::Tutorial;
    }
    fd::Logging::Initialize({});
    fd::Logging::ActiveChannels(logChannels);
    fd::engine::Engine engine;
    FD_LOG(fd::LoggingChannel::Core,
           std::string("[Farrowdale] ") +
               (arguments.window ? "Windowed engine started (the window at " + Number(arguments.windowScale) +
                                       " of the screen)"
                                 : std::string("Headless engine started")) +
               " at " + std::to_string(arguments.options.framesPerSecond) + " frames per second");

    fd::GameProcess::Options processOptions;
    processOptions.logChannels = logChannels;
    processOptions.serverUrl = arguments.serverUrl;
    processOptions.serverUrlGivenBy = "--server";
    fd::GameProcess process(engine, std::move(processOptions));
    process.RegisterScenes();
    engine.Scenes().LoadScene(0);

    fd::ScriptedInput input(std::move(script.entries), engine, process.Platform().Events(),
                            process.Platform().Pointer());
    process.Platform().AppStore().SetOutcome(arguments.storeOutcome);
    input.SetAppStore(&process.Platform().AppStore());
    [[maybe_unused]] fd::input::PointerInput& pointer = process.Platform().Pointer();
    [[maybe_unused]] fd::render::DrawListOptions screenOptions;
    screenOptions.width = pointer.ScreenWidth();
    screenOptions.height = pointer.ScreenHeight();
#if defined(FD_HAS_RENDERER)
    // The window is fed before each frame's input step and drawn after the frame.
    std::unique_ptr<fd::render::WindowScreen> window;
    if (arguments.window) {
        window = std::make_unique<fd::render::WindowScreen>(screenOptions.width, screenOptions.height,
                                                            arguments.windowScale, FontOf(arguments));
        if (!window->Error().empty()) {
            std::cerr << "farrowdale: " << window->Error() << "\n";
            return kExitNoScreen;
        }
    }
    // The input script's shots: the screen as it stands after the frame, drawn offscreen.
    std::unique_ptr<fd::render::OffscreenScreen> shotScreen;
    input.SetShotWriter([&](const std::string& file) -> std::string {
        if (const std::string problem = ScreenshotFileProblem(file); !problem.empty()) {
            return "cannot write " + Quoted(file) + ": " + problem;
        }
        if (shotScreen == nullptr) {
            shotScreen = std::make_unique<fd::render::OffscreenScreen>(FontOf(arguments));
        }
        std::string error = shotScreen->Error();
        if (error.empty()) {
            const fd::render::RgbaImage image =
                shotScreen->Draw(fd::render::BuildDrawList(engine, screenOptions));
            error = shotScreen->Error();
            if (error.empty()) {
                fd::render::WritePng(image, file, error);
            }
        }
        return error;
    });
#endif
    StartUpWatch watch(engine, input, arguments.window);
    std::int64_t framesRun = 0;
    fd::FrameRunner runner(arguments.options, [&](float delta) {
#if defined(FD_HAS_RENDERER)
        if (window != nullptr && !window->Poll(pointer)) {
            fd::engine::Process::RequestStop();  // closing the window stops the game as SIGTERM does
        }
#endif
        engine.Tick(delta);
        input.OnFrame(++framesRun);
        watch.OnFrame(framesRun);
#if defined(FD_HAS_RENDERER)
        if (window != nullptr) {
            window->Draw(fd::render::BuildDrawList(engine, screenOptions));
        }
#endif
        if (engine.App().IsQuitRequested()) {
            run.StopRequested().store(true);
        }
    });
    const auto frames = runner.Run(run.StopRequested());
    // The frames ran out (the run was not interrupted, nor its window closed, nor the game quit).
    const bool framesRanOut = !run.StopRequested().load();
    input.Finish();
    if (arguments.listTargets) {
        FD_LOG(fd::LoggingChannel::Core,
               "[Farrowdale] At frame " + std::to_string(frames) + ", " + input.PressableNamesLine());
    }
    // Why the game is not ready when the frames ran out, for the last line; empty when it is.
    std::string notReady;
    int exitCode = kExitDone;
    if (framesRanOut && !fd::ScriptedGameReady(engine)) {
        for (const std::string_view popup : kStartUpErrorPopups) {
            if (notReady.empty() && fd::ScriptedPopupShown(engine, popup)) {
                notReady = "the start-up could not go on (the popup \"" + std::string(popup) +
                           "\" is shown, see the errors above) and the game is not ready; exit code " +
                           std::to_string(kExitStartUpStopped);
                exitCode = kExitStartUpStopped;
            }
        }
        if (notReady.empty() && watch.AgreementWaitsForNobody()) {
            notReady =
                std::string("the game is not ready: the user agreement still waits (") + kAgreementHelp + ")";
        }
    }
#if defined(FD_HAS_RENDERER)
    window.reset();
    if (!arguments.screenshotFile.empty()) {
        fd::render::OffscreenScreen screen(FontOf(arguments));
        std::string error = screen.Error();
        if (error.empty()) {
            const fd::render::RgbaImage image = screen.Draw(fd::render::BuildDrawList(engine, screenOptions));
            error = screen.Error();
            if (error.empty()) {
                fd::render::WritePng(image, arguments.screenshotFile, error);
            }
        }
        if (!error.empty()) {
            std::cerr << "farrowdale: no screenshot: " << error << "\n";
            exitCode = kExitNoScreen;
        } else {
            FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Wrote the screen of frame " +
                                                 std::to_string(frames) + " to " + arguments.screenshotFile);
        }
    }
#endif
    engine.App().Quit();

    FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Stopped after " + std::to_string(frames) + " frames" +
                                         (notReady.empty() ? std::string() : "; " + notReady));
    fd::engine::Log::RemoveSink(consoleSink);
    return exitCode;
}
