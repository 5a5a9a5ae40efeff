// The game executable: creates the headless engine, the first scene and the game scene with its
// root, then runs frames at a steady rate until the frame limit is reached or the process is asked
// to stop (SIGINT, SIGTERM). The log shows the start-up chain up to where it stops. In a build with
// the desktop renderer it can show the screen in a window (--window), fed by the mouse and keys, or
// write the last frame's screen to a PNG file (--screenshot); the renderer only reads the scene.
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#if defined(FD_ALLOCATOR_MIMALLOC)
#include "app/ReleaseAllocator.h"
#endif
#include "app/root/FrameRunner.h"
#include "app/root/GameScenes.h"
#include "app/root/HeapSettings.h"
#include "app/root/PlatformServices.h"
#include "app/root/ScriptedInput.h"
#include "app/root/ShippedDataFolder.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Process.h"
#include "platform/input/PointerInput.h"
#include "platform/prefs/DataFolders.h"
#include "platform/prefs/FilePlayerPrefs.h"
#include "platform/render/DrawList.h"

#if defined(FD_HAS_RENDERER)
#include "platform/render/Screen.h"
#endif

namespace {

// The exit code of a run refused because its input script is not valid.
constexpr int kExitBadInput = 2;
// The exit code of a run refused because its data folder cannot be used.
constexpr int kExitNoData = 3;
// The exit code of a run that asked for a window or a screenshot that cannot be made (a build
// without the renderer, no display, a file that cannot be written).
constexpr int kExitNoScreen = 4;

// The channels a run of the executable shows: the game's default (Debug, Network) plus Core and
// the Commands channel on which the start-up chain reports its steps.
constexpr fd::LoggingChannel kLogChannels = fd::LoggingChannel::Debug | fd::LoggingChannel::Network |
                                            fd::LoggingChannel::Core | fd::LoggingChannel::Commands;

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
    // Shows the UI channel too: panels and popups as they open and close.
    bool logUi = false;
    // Shows the screen in a desktop window, scaled by windowScale.
    bool window = false;
    float windowScale = 0.5f;
    // Writes the last frame's screen to this PNG file.
    std::string screenshotFile;
    // The font of the renderer's text; empty: the default (DejaVu Sans).
    std::string fontFile;
    bool help = false;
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

Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            arguments.help = true;
        } else if (arg == "--data" && i + 1 < argc) {
            arguments.dataFolder = argv[++i];
        } else if (arg == "--input" && i + 1 < argc) {
            arguments.inputFile = argv[++i];
        } else if (arg == "--log-ui") {
            arguments.logUi = true;
        } else if (arg == "--window") {
            arguments.window = true;
        } else if (arg == "--window-scale" && i + 1 < argc) {
            const std::string text = argv[++i];
            char* end = nullptr;
            const float scale = std::strtof(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !(scale >= 0.05f && scale <= 4.0f)) {
                arguments.error = "invalid value for --window-scale (0.05 to 4): " + text;
            } else {
                arguments.windowScale = scale;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            arguments.screenshotFile = argv[++i];
        } else if (arg == "--font" && i + 1 < argc) {
            arguments.fontFile = argv[++i];
        } else if (arg == "--server" && i + 1 < argc) {
            arguments.serverUrl = argv[++i];
        } else if ((arg == "--frames" || arg == "--fps") && i + 1 < argc) {
            const auto value = ParseCount(argv[++i]);
            if (!value || (arg == "--fps" && (*value < 1 || *value > 1000))) {
                arguments.error = "invalid value for " + std::string(arg) + ": " + argv[i];
            } else if (arg == "--frames") {
                arguments.options.frameLimit = *value;
            } else {
                arguments.options.framesPerSecond = static_cast<int>(*value);
            }
        } else {
            arguments.error = "unknown argument: " + std::string(arg);
        }
    }
    if (arguments.error.empty() && !arguments.screenshotFile.empty() && !arguments.options.frameLimit) {
        arguments.error = "--screenshot needs --frames N (the screen of frame N is written)";
    }
    return arguments;
}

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
    if (arguments.help || !arguments.error.empty()) {
        if (!arguments.error.empty()) {
            std::cerr << arguments.error << "\n";
        }
        std::cerr
            << "usage: farrowdale [--frames N] [--fps N] [--data DIR] [--server URL] [--input FILE] "
               "[--log-ui]\n"
               "                  [--window [--window-scale S]] [--screenshot FILE] [--font FILE]\n"
               "  --frames N  run N frames and exit (default: run until interrupted)\n"
               "  --fps N     frames per second of the headless loop (default 60)\n"
               "  --data DIR  the read-only data folder with settings/ (default: data/ beside this program)\n"
               "  --server URL  the game server to use instead of the configured one\n"
               "  --input FILE  presses and touches to make, one per line: <frame> press <name>, tap, down,\n"
               "                hold, move, up, drag (see the README)\n"
               "  --log-ui    log the UI channel too: panels and popups as they open and close\n"
               "  --window    show the screen in a window, mouse and keys as input (closing it stops)\n"
               "  --window-scale S  the window's size as a fraction of the screen (default 0.5)\n"
               "  --screenshot FILE  write the screen of the last frame (needs --frames) as a PNG file\n"
               "  --font FILE  the renderer's font (default: DejaVu Sans of fonts-dejavu-core)\n"
               "  --exit-at-main  exit at once, whatever else is given (measures process start and\n"
               "                  library loading)\n";
        return arguments.error.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

#if !defined(FD_HAS_RENDERER)
    if (arguments.window || !arguments.screenshotFile.empty()) {
        std::cerr << "farrowdale: this build has no renderer (it was built without SDL2 and SDL2_ttf), so "
                  << (arguments.window ? "--window" : "--screenshot") << " cannot be used.\n";
        return kExitNoScreen;
    }
#endif

    // A script that cannot be read or has a malformed line stops the run before the game starts.
    fd::ScriptedInputScript script;
    if (!arguments.inputFile.empty()) {
        script = fd::LoadScriptedInput(arguments.inputFile);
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
        std::cerr << "farrowdale: " << data.error << ".\nThe game does not start.\n";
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
    const fd::LoggingChannel logChannels =
        arguments.logUi ? kLogChannels | fd::LoggingChannel::Ui : kLogChannels;
    fd::Logging::Initialize({});
    fd::Logging::ActiveChannels(logChannels);
    fd::engine::Engine engine;
    FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Headless engine started at " +
                                         std::to_string(arguments.options.framesPerSecond) +
                                         " frames per second");

    fd::GameProcess::Options processOptions;
    processOptions.logChannels = logChannels;
    processOptions.serverUrl = arguments.serverUrl;
    fd::GameProcess process(engine, std::move(processOptions));
    process.RegisterScenes();
    engine.Scenes().LoadScene(0);

    fd::ScriptedInput input(std::move(script.entries), engine, process.Platform().Events(),
                            process.Platform().Pointer());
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
#endif
    std::int64_t framesRun = 0;
    fd::FrameRunner runner(arguments.options, [&](float delta) {
#if defined(FD_HAS_RENDERER)
        if (window != nullptr && !window->Poll(pointer)) {
            fd::engine::Process::RequestStop();  // closing the window stops the game as SIGTERM does
        }
#endif
        engine.Tick(delta);
        input.OnFrame(++framesRun);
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
    input.Finish();
    int exitCode = EXIT_SUCCESS;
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

    FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Stopped after " + std::to_string(frames) + " frames");
    fd::engine::Log::RemoveSink(consoleSink);
    return exitCode;
}
