// The local game server as a program:
// `localserver [--port N] [--data DIR] [--state DIR [--reset]] [--delay-ms N] [--keep-alive]
// [--wait-seconds N] [--scale N] [--event]`.
// It prints "listening on <address>" once it accepts requests and runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "localserver/LocalServer.h"
#include "localserver/ScaledCity.h"

namespace {

// Written from a signal handler, so it has the type the language allows there; volatile makes the
// wait loop in main read it afresh on every pass.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

// Accepts text only if strtol consumes all of it and the value lies within minimum and maximum,
// both inclusive; out is written only on success. "80x" fails because parsing stops at the x. A
// number too large for long comes back clamped to the limit of long, which the range check then
// refuses for the ranges used here.
bool ParseNumber(std::string_view text, long minimum, long maximum, long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Returns the exit code for a bad command line, so main can print the help and leave in one
// statement.
int Usage() {
    std::cerr << "usage: localserver [--port N] [--data DIR] [--state DIR [--reset]] [--delay-ms N]\n"
                 "                   [--keep-alive] [--wait-seconds N] [--scale N] [--event]\n"
                 "  --port N      loopback port to listen on (0 or absent: a free one)\n"
                 "  --data DIR    folder with the sample balance, profile and timers (read only)\n"
                 "  --state DIR   keep every answered change in DIR/city-state.json and serve the\n"
                 "                city as it was left at the next start (absent: the sample city\n"
                 "                at every start, nothing kept)\n"
                 "  --reset       with --state: delete the kept changes, start from the sample\n"
                 "  --delay-ms N  wait N milliseconds before every answer\n"
                 "  --keep-alive  serve further requests on an open connection\n"
                 "  --wait-seconds N  close a connection that sends no request for N seconds\n"
                 "                (default 5, or 1 between the requests of a kept connection)\n"
                 "  --scale N     serve the sample city grown N times (1 to 1000): each sector map\n"
                 "                holds its objects and N - 1 copies of them\n"
                 "  --event       serve the live event of event.json (started two days ago)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fd::localserver::LocalServer::Options options;
    long delayMs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        // A missing or refused value makes the condition false, so the argument falls through to
        // the final else: "--port 70000" ends in the usage text. The extra ++i steps over the
        // value just read.
        if (argument == "--port" && hasValue && ParseNumber(argv[i + 1], 0, 65535, number)) {
            options.port = static_cast<int>(number);
            ++i;
        } else if (argument == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (argument == "--state" && hasValue && argv[i + 1][0] != '\0') {
            // An empty folder name is refused here because an empty stateDir means that no state
            // is kept.
            options.stateDir = argv[++i];
        } else if (argument == "--reset") {
            options.resetState = true;
        } else if (argument == "--event") {
            options.event = true;
        } else if (argument == "--scale" && hasValue &&
                   ParseNumber(argv[i + 1], 1, fd::localserver::ScaledCity::kMaxFactor, number)) {
            options.cityScale = static_cast<int>(number);
            ++i;
        } else if (argument == "--keep-alive") {
            options.keepAlive = true;
        } else if (argument == "--wait-seconds" && hasValue && ParseNumber(argv[i + 1], 1, 3600, number)) {
            options.requestWaitSeconds = static_cast<int>(number);
            ++i;
        } else if (argument == "--delay-ms" && hasValue && ParseNumber(argv[i + 1], 0, 60000, number)) {
            // Kept apart from options, since the delay is handed over through SetDelay once the
            // server exists.
            delayMs = number;
            ++i;
        } else {
            return Usage();
        }
    }
    // Checked after the loop so that --reset may come before or after --state.
    if (options.resetState && options.stateDir.empty()) {
        std::cerr << "localserver: --reset needs --state DIR\n";
        return Usage();
    }
    // Must be set before the server is constructed from options. std::endl flushes each line, so
    // it shows at once even through a pipe.
    options.report = [](const std::string& line) { std::cout << "localserver: " << line << std::endl; };
    // Installed before Start, so a signal during startup is remembered and the wait loop ends
    // without a pass.
    std::signal(SIGINT, &OnSignal);
    std::signal(SIGTERM, &OnSignal);

    fd::localserver::LocalServer server(options);
    server.SetDelay(std::chrono::milliseconds(delayMs));
    // A failed start exits with 1, distinct from the 2 of a bad command line.
    if (!server.Start()) {
        std::cerr << "localserver: " << server.LastError() << "\n";
        return 1;
    }
    std::cout << "listening on " << server.BaseUrl() << std::endl;
    // Signals only set a flag; the main thread looks at it a few times a second.
    while (g_stop == 0) {
        // Bounds the wait between a signal and the call to Stop to roughly 100 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    std::cout << "stopped" << std::endl;
    return 0;
}
