// The whole game at the size players grow their city to: the release game executable runs in a
// process of its own against the local server (in this process, so the server's CPU is not counted)
// serving the sample city grown 1, 10, 100 and 1000 times (52 to 52,000 map objects on the sector maps), side
// by side in one run. For each size, the median of a few runs of:
// - the client's CPU to the last start-up answer: its CPU when the log shows the last answer it
//   received ("Request Received") before "The game is ready.";
// - its CPU to "The game is ready.";
// - its CPU per idle frame after ready: the CPU between two points of a quiet stretch after ready
//   (which starts once no answer has come for two seconds and two half-second windows in a row
//   cost about the same CPU, under half a core: the work the answers that follow the start bring
//   has ended), divided
//   by the frames the steady 60 frames per second loop runs in that time;
// - its CPU per frame of the loader's wait: the same for the half-second windows before ready
//   that begin a second or more after the last log line, end before the next and cost under half
//   a core (the frames in which the loader's bar moves on towards the end of the start-up's work
//   and nothing else happens; 0 when a start has none);
// - its peak memory: the high-water mark of its resident memory ("VmHWM" of its own
//   /proc/<pid>/status), read just before it is killed.
// The server keeps connections open between requests, as an HTTP/1.1 server does by default.
// The CPU of a running process is read from the scheduler's run time of each of its threads
// (/proc/<pid>/task/<tid>/schedstat, in nanoseconds); a thread that has ended keeps the time it had
// when last read.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "GameProcess.h"
#include "app/root/FrameRunner.h"
#include "localserver/LocalServer.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr std::array<int, 4> kScales{1, 10, 100, 1000};
// Map objects on the sample city's sector maps (the town's 41, the farm's 2, the industry's 9),
// each of which the local server repeats `--scale` times.
constexpr int kSampleObjects = 52;
constexpr int kRuns = 3;
constexpr int kFramesPerSecond = 60;
constexpr std::string_view kReadyLine = "The game is ready.";
constexpr std::string_view kAnswerLine = "Request Received:";
// After ready: the wait for the answers that follow the start (this long without one), and for
// the work they bring to end (two windows in a row within a quarter of each other's CPU, each
// under half a core), then the stretch that is measured.
constexpr auto kSettle = std::chrono::milliseconds(2000);
constexpr auto kQuietWindow = std::chrono::milliseconds(500);
constexpr double kQuietRatio = 1.25;
constexpr auto kIdleStretch = std::chrono::milliseconds(3000);
// Before ready: how long the log must have been silent before a window of the loader's wait opens.
constexpr auto kLoaderSilence = std::chrono::milliseconds(1000);
// A run that has not reached ready by then has failed.
constexpr auto kRunDeadline = std::chrono::seconds(150);

constexpr double kIdleFrameGoalUs = 20.0;
constexpr double kIdleFrameGrowthGoal = 1.5;
constexpr double kAnswersGoalMs = 30.0;
constexpr double kAnswersGrowthGoal = 11.0;
constexpr double kPeakMemoryGoalMb = 200.0;

struct RunFigures {
    double toLastAnswerMs = 0;
    double toReadyMs = 0;
    double idleFrameUs = 0;
    double loaderFrameUs = 0;
    double peakMb = 0;
};

// The CPU of a running process: the sum of its threads' run times, each as last read.
class ProcessCpu {
public:
    explicit ProcessCpu(pid_t pid) : m_folder("/proc/" + std::to_string(pid) + "/task") {}

    double Ms() {
        if (DIR* tasks = ::opendir(m_folder.c_str())) {
            while (const dirent* entry = ::readdir(tasks)) {
                if (entry->d_name[0] == '.') {
                    continue;
                }
                std::ifstream stat(m_folder + "/" + entry->d_name + "/schedstat");
                std::uint64_t runNs = 0;
                if (stat >> runNs) {
                    m_threads[entry->d_name] = runNs;
                }
            }
            ::closedir(tasks);
        }
        std::uint64_t total = 0;
        for (const auto& [thread, ns] : m_threads) {
            total += ns;
        }
        return static_cast<double>(total) / 1e6;
    }

private:
    std::string m_folder;
    std::map<std::string, std::uint64_t> m_threads;
};

std::optional<RunFigures> RunGame(const std::string& serverUrl, const std::filesystem::path& dataHome,
                                  std::string& error) {
    const std::optional<bench::GameProcess> game =
        bench::StartGame({"--data", std::string(FD_SOURCE_DIR) + "/data", "--server", serverUrl, "--fps",
                          std::to_string(kFramesPerSecond)},
                         dataHome, error);
    if (!game) {
        return std::nullopt;
    }
    const pid_t pid = game->pid;
    const int logEnd = game->log;

    using Clock = std::chrono::steady_clock;
    ProcessCpu cpu(pid);
    RunFigures figures;
    std::optional<double> lastAnswerMs;
    std::optional<Clock::time_point> readyAt;
    std::optional<std::pair<Clock::time_point, double>> stretchStart;
    // After ready: when the last answer came, and the CPU of the last two quiet windows.
    Clock::time_point lastAnswerAt;
    std::optional<std::pair<Clock::time_point, double>> windowStart;
    std::optional<double> previousWindowMs;
    // Before ready: when the last log line came, the open window of the loader's wait, and the
    // CPU and frames of the windows closed so far.
    Clock::time_point lastLineAt = Clock::now();
    std::optional<std::pair<Clock::time_point, double>> loaderWindow;
    double loaderMs = 0.0;
    double loaderFrames = 0.0;
    bool measured = false;
    std::string line;
    std::array<char, 65536> buffer{};
    const auto deadline = Clock::now() + kRunDeadline;
    // Steps a half-second window of CPU: opens it at the first call, then each time kQuietWindow
    // has passed closes it, hands `closed` its CPU and wall milliseconds and the CPU now, and opens
    // the next.
    using Window = std::optional<std::pair<Clock::time_point, double>>;
    const auto stepWindow = [&cpu](Window& window, Clock::time_point now, auto&& closed) {
        if (!window) {
            window = {now, cpu.Ms()};
            return;
        }
        if (now < window->first + kQuietWindow) {
            return;
        }
        const double cpuNow = cpu.Ms();
        const double windowMs = cpuNow - window->second;
        const double wallMs = std::chrono::duration<double, std::milli>(now - window->first).count();
        window = {now, cpuNow};
        closed(windowMs, wallMs, cpuNow);
    };
    while (!measured && Clock::now() < deadline) {
        // Reads the log as it comes (the pipe must not fill); after ready, wakes for the stretch.
        const auto now = Clock::now();
        if (!readyAt && now >= lastLineAt + kLoaderSilence) {
            stepWindow(loaderWindow, now, [&](double windowMs, double wallMs, double /*cpuNow*/) {
                if (windowMs < wallMs / 2.0) {
                    loaderMs += windowMs;
                    loaderFrames += wallMs / 1e3 * kFramesPerSecond;
                }
            });
        }
        if (readyAt) {
            if (!stretchStart && now >= lastAnswerAt + kSettle) {
                stepWindow(windowStart, now, [&](double windowMs, double wallMs, double cpuNow) {
                    // A loop that never sleeps costs the same each window too: quiet is also
                    // less than half a core.
                    const bool steady = previousWindowMs && windowMs <= *previousWindowMs * kQuietRatio &&
                                        *previousWindowMs <= windowMs * kQuietRatio &&
                                        windowMs < wallMs / 2.0;
                    previousWindowMs = windowMs;
                    if (steady) {
                        stretchStart = {now, cpuNow};
                    }
                });
            } else if (stretchStart && now >= stretchStart->first + kIdleStretch) {
                const double ms = cpu.Ms() - stretchStart->second;
                const double frames =
                    std::chrono::duration<double>(now - stretchStart->first).count() * kFramesPerSecond;
                figures.idleFrameUs = ms * 1e3 / frames;
                measured = true;
                break;
            }
        }
        pollfd waiting{logEnd, POLLIN, 0};
        if (::poll(&waiting, 1, 5) <= 0) {
            continue;
        }
        const ssize_t got = ::read(logEnd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;  // the game ended
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[static_cast<std::size_t>(i)] != '\n') {
                line.push_back(buffer[static_cast<std::size_t>(i)]);
                continue;
            }
            // A window a line falls in is not the loader's wait alone.
            lastLineAt = Clock::now();
            loaderWindow.reset();
            if (line.find(kAnswerLine) != std::string::npos) {
                if (!readyAt) {
                    lastAnswerMs = cpu.Ms();
                } else {
                    lastAnswerAt = Clock::now();
                    windowStart.reset();
                    previousWindowMs.reset();
                }
            } else if (!readyAt && line.find(kReadyLine) != std::string::npos) {
                figures.toReadyMs = cpu.Ms();
                readyAt = Clock::now();
                lastAnswerAt = *readyAt;
            }
            line.clear();
        }
    }
    // Its own peak, while it still runs (see PeakMemoryMb: not wait4's).
    const std::optional<double> peakMb = bench::PeakMemoryMb(pid);
    ::kill(pid, SIGKILL);
    ::close(logEnd);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        error = "waitpid failed";
        return std::nullopt;
    }
    if (!measured || !lastAnswerMs) {
        error = readyAt ? "the game ended before its idle frames were measured"
                        : "the game did not print \"" + std::string(kReadyLine) + "\"";
        return std::nullopt;
    }
    if (!peakMb) {
        error = "no peak memory in the game's /proc/<pid>/status";
        return std::nullopt;
    }
    figures.toLastAnswerMs = *lastAnswerMs;
    figures.loaderFrameUs = loaderFrames > 0.0 ? loaderMs * 1e3 / loaderFrames : 0.0;
    figures.peakMb = *peakMb;
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Figures {
    std::map<int, RunFigures> bySize;  // scale -> the medians of its runs
    std::string error;
};

// Every size, measured once for all the benchmarks of this file.
const Figures& Measured() {
    static const Figures figures = [] {
        Figures out;
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("fd-scale-bench-" + std::to_string(::getpid()));
        int run = 0;
        for (const int scale : kScales) {
            localserver::LocalServer::Options options;
            options.cityScale = scale;
            // An HTTP/1.1 server keeps the connections the client keeps open; a new
            // connection per request would add its connect and close to every answer's cost.
            options.keepAlive = true;
            localserver::LocalServer server(options);
            if (!server.Start()) {
                out.error = "local server at scale " + std::to_string(scale) + ": " + server.LastError();
                break;
            }
            std::vector<double> answers;
            std::vector<double> ready;
            std::vector<double> idle;
            std::vector<double> loader;
            std::vector<double> peak;
            for (int i = 0; i < kRuns && out.error.empty(); ++i) {
                if (const auto one =
                        RunGame(server.BaseUrl(), bench::MakeAgreedDataHome(root, run++), out.error)) {
                    answers.push_back(one->toLastAnswerMs);
                    ready.push_back(one->toReadyMs);
                    idle.push_back(one->idleFrameUs);
                    loader.push_back(one->loaderFrameUs);
                    peak.push_back(one->peakMb);
                }
            }
            if (!out.error.empty()) {
                out.error = "at scale " + std::to_string(scale) + ": " + out.error;
                break;
            }
            out.bySize[scale] = {Median(answers), Median(ready), Median(idle), Median(loader), Median(peak)};
        }
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        return out;
    }();
    return figures;
}

// Runs `report` with the figures, or skips when they could not be measured.
template <typename Report>
void WithFigures(benchmark::State& state, Report report) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(Measured());
    }
    const Figures& figures = Measured();
    if (!figures.error.empty()) {
        state.SkipWithError(figures.error.c_str());
        return;
    }
    report(figures.bySize);
}

// One row per size: the four figures side by side.
void BM_CityScale(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        const RunFigures& size = bySize.at(scale);
        state.counters["map_objects"] = kSampleObjects * scale;
        state.counters["to_last_answer_ms"] = size.toLastAnswerMs;
        state.counters["to_ready_ms"] = size.toReadyMs;
        state.counters["idle_frame_us"] = size.idleFrameUs;
        state.counters["loader_frame_us"] = size.loaderFrameUs;
        state.counters["peak_mb"] = size.peakMb;
    });
}
BENCHMARK(BM_CityScale)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU (user and kernel) of one wake of a loop that does nothing but sleep to the next of 60
// deadlines a second through the frame loop's own sleep: the floor under any idle frame on this
// machine, which grows with its load (a core that wakes from idle finds its caches cold).
double WakeFloorUs() {
    constexpr int kWakes = 120;
    const auto cpu = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    };
    const auto period = std::chrono::duration_cast<FrameRunner::Clock::duration>(
        std::chrono::duration<double>(1.0 / kFramesPerSecond));
    FrameRunner::Clock::time_point due = FrameRunner::Clock::now();
    const double start = cpu();
    for (int i = 0; i < kWakes; ++i) {
        due += period;
        FrameRunner::SleepUntil(due);
    }
    return (cpu() - start) / kWakes;
}

// Goal: an idle frame of the sample city under 20 µs of client CPU. `wake_floor_us` is what a
// frame loop with no work costs here (above).
void BM_CityScaleIdleFrameAt1x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1).idleFrameUs;
        state.counters["goal"] = kIdleFrameGoalUs;
        state.counters["wake_floor_us"] = WakeFloorUs();
    });
}
BENCHMARK(BM_CityScaleIdleFrameAt1x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: a frame of the loader's wait costs no more than an idle frame after ready, with the sample
// city (the goal is the idle frame of the same runs).
void BM_CityScaleLoaderFrameAt1x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1).loaderFrameUs;
        state.counters["goal"] = bySize.at(1).idleFrameUs;
    });
}
BENCHMARK(BM_CityScaleLoaderFrameAt1x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: an idle frame at 1000× costs at most 1.5 times one at 100× (idle work flat in city size).
void BM_CityScaleIdleFrame1000xOver100x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1000).idleFrameUs / bySize.at(100).idleFrameUs;
        state.counters["goal"] = kIdleFrameGrowthGoal;
    });
}
BENCHMARK(BM_CityScaleIdleFrame1000xOver100x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: the client's CPU to the last start-up answer under 30 ms with the sample city.
void BM_CityScaleStartUpAnswersAt1x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1).toLastAnswerMs;
        state.counters["goal"] = kAnswersGoalMs;
    });
}
BENCHMARK(BM_CityScaleStartUpAnswersAt1x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: loading stays linear: the CPU to the last start-up answer at 1000× is at most 11 times the
// figure at 100× (ten times the objects, plus what does not grow).
void BM_CityScaleStartUpAnswers1000xOver100x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1000).toLastAnswerMs / bySize.at(100).toLastAnswerMs;
        state.counters["goal"] = kAnswersGrowthGoal;
    });
}
BENCHMARK(BM_CityScaleStartUpAnswers1000xOver100x)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Goal: peak memory of the city of 52,000 map objects under 200 MB.
void BM_CityScalePeakMemoryAt1000x(benchmark::State& state) {
    WithFigures(state, [&](const std::map<int, RunFigures>& bySize) {
        state.counters["measured"] = bySize.at(1000).peakMb;
        state.counters["goal"] = kPeakMemoryGoalMb;
    });
}
BENCHMARK(BM_CityScalePeakMemoryAt1000x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
