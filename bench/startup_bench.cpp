// The client's CPU from process start to the game being ready: the game executable runs in a
// process of its own against the local server (in this process, so the server's CPU is not
// counted) until its log says "The game is ready."; it is then killed and its CPU (user +
// system, every thread, taken from wait4) is the figure; its peak memory is read from its own
// /proc/<pid>/status just before the kill. The same executable run with
// "--exit-at-main", which ends at the top of main without exit handlers (as the kill ends the
// other), gives the share of process start and library loading (exec, dynamic linking, static
// initialisers); the difference is the game's own start-up from main on. Each figure is the median
// of several runs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GameProcess.h"
#include "localserver/LocalServer.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kRuns = 15;
constexpr double kGoalMs = 20.0;
constexpr std::string_view kStopLine = "The game is ready.";
// A run that has not reached the stop line by then has failed (the server answers in milliseconds).
constexpr auto kRunDeadline = std::chrono::seconds(20);

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct RunFigures {
    double cpuMs = 0;
    double peakMb = 0;  // 0 for a run to its end: it has no process left to read
};

// Runs the game with `arguments` and kills it as soon as its standard error shows `marker`; with
// no marker it runs to its end, which must be a clean exit. Returns its CPU in ms and, for a run
// stopped at the marker, its peak memory read just before the kill; none when it failed.
std::optional<RunFigures> RunGame(const std::vector<std::string>& arguments,
                                  const std::filesystem::path& dataHome, std::string_view marker,
                                  std::string& error) {
    const std::optional<bench::GameProcess> game = bench::StartGame(arguments, dataHome, error);
    if (!game) {
        return std::nullopt;
    }
    const pid_t pid = game->pid;
    const int logEnd = game->log;

    // Reads the log as it comes (the pipe must not fill), watching for the marker.
    bool stopped = false;
    std::optional<double> peakMb;
    std::string pending;
    std::array<char, 4096> buffer{};
    const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd waiting{logEnd, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        const ssize_t got = ::read(logEnd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;  // the game ended
        }
        if (marker.empty()) {
            continue;
        }
        pending.append(buffer.data(), static_cast<std::size_t>(got));
        if (pending.find(marker) != std::string::npos) {
            stopped = true;
            peakMb = bench::PeakMemoryMb(pid);
            ::kill(pid, SIGKILL);
            break;
        }
        // Keeps only what could be the start of the marker.
        if (pending.size() > marker.size()) {
            pending.erase(0, pending.size() - marker.size());
        }
    }
    if (!stopped) {
        ::kill(pid, SIGKILL);  // past the deadline; harmless when it has ended already
    }
    ::close(logEnd);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        error = "wait4 failed";
        return std::nullopt;
    }
    if (marker.empty() ? !(WIFEXITED(status) && WEXITSTATUS(status) == 0) : !stopped) {
        error = marker.empty() ? "the game did not exit cleanly"
                               : "the game did not print \"" + std::string(marker) + "\"";
        return std::nullopt;
    }
    if (stopped && !peakMb) {
        error = "no peak memory in the game's /proc/<pid>/status";
        return std::nullopt;
    }
    // wait4's CPU is the child's own (its `ru_maxrss` is not: see PeakMemoryMb).
    return RunFigures{CpuMs(usage), peakMb.value_or(0.0)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Goal: start-up to the stop point under 20 ms of client CPU. `measured` and `goal` are that
// figure and its bound (ms); `process_start` is the median CPU of the "--exit-at-main" run,
// `after_main` the difference of the medians and `peak_mb` the median peak memory at ready.
void BM_StartUpCpuToStopPoint(benchmark::State& state) {
    localserver::LocalServer server;
    if (!server.Start()) {
        state.SkipWithError(("local server: " + server.LastError()).c_str());
        return;
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fd-startup-bench-" + std::to_string(::getpid()));
    const std::vector<std::string> gameArguments{"--data", std::string(FD_SOURCE_DIR) + "/data", "--server",
                                                 server.BaseUrl()};
    std::vector<double> whole;
    std::vector<double> processStart;
    std::vector<double> peak;
    std::string error;
    int run = 0;
    for ([[maybe_unused]] auto _ : state) {
        for (int i = 0; i < kRuns && error.empty(); ++i) {
            const std::filesystem::path home = bench::MakeAgreedDataHome(root, run++);
            if (const auto figures = RunGame({"--exit-at-main"}, home, {}, error)) {
                processStart.push_back(figures->cpuMs);
            }
            if (const auto figures = RunGame(gameArguments, home, kStopLine, error)) {
                whole.push_back(figures->cpuMs);
                peak.push_back(figures->peakMb);
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double measured = Median(whole);
    const double start = Median(processStart);
    state.counters["measured"] = measured;
    state.counters["goal"] = kGoalMs;
    state.counters["process_start"] = start;
    state.counters["after_main"] = measured - start;
    state.counters["min"] = *std::min_element(whole.begin(), whole.end());
    state.counters["max"] = *std::max_element(whole.begin(), whole.end());
    state.counters["peak_mb"] = Median(peak);
}
BENCHMARK(BM_StartUpCpuToStopPoint)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
