// The game executable: creates the headless engine and runs frames at a steady rate until the
// frame limit is reached or the process is asked to stop (SIGINT, SIGTERM).
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/root/FrameRunner.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"

namespace {

std::atomic<bool> g_stop{false};

extern "C" void OnStopSignal(int /*signal*/) {
    g_stop.store(true);
}

struct Arguments {
    fd::FrameRunner::Options options;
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
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = Parse(argc, argv);
    if (arguments.help || !arguments.error.empty()) {
        if (!arguments.error.empty()) {
            std::cerr << arguments.error << "\n";
        }
        std::cerr << "usage: farrowdale [--frames N] [--fps N]\n"
                     "  --frames N  run N frames and exit (default: run until interrupted)\n"
                     "  --fps N     frames per second of the headless loop (default 60)\n";
        return arguments.error.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    fd::Logging::Initialize({});
    fd::engine::Engine engine;
    FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Headless engine started at " +
                                         std::to_string(arguments.options.framesPerSecond) +
                                         " frames per second");

    fd::FrameRunner runner(arguments.options, [&engine](float delta) {
        engine.Tick(delta);
        if (engine.App().IsQuitRequested()) {
            g_stop.store(true);
        }
    });
    const auto frames = runner.Run(g_stop);
    engine.App().Quit();

    FD_LOG(fd::LoggingChannel::Core, "[Farrowdale] Stopped after " + std::to_string(frames) + " frames");
    return EXIT_SUCCESS;
}
