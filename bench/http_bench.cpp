#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/DeviceClientEnvironment.h"
#include "server/HttpServerTransport.h"
#include "server/IErrorData.h"
#include "server/MServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/ServerFakes.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// The local server as a child process with keep-alive on, so that its CPU is not the client's and
// the client can keep its connection. Started on a free port; stopped (SIGTERM, then waited for)
// with this object.
class LocalServerProcess {
public:
    LocalServerProcess() {
        int pipe[2] = {-1, -1};
        if (::pipe(pipe) != 0) {
            throw std::runtime_error("local server: no pipe");
        }
        m_pid = ::fork();
        if (m_pid < 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            throw std::runtime_error("local server: fork failed");
        }
        if (m_pid == 0) {
            ::dup2(pipe[1], STDOUT_FILENO);
            ::close(pipe[0]);
            ::close(pipe[1]);
            const char* program = FD_LOCALSERVER_PROGRAM;
            ::execl(program, program, "--keep-alive", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        // The first line is "listening on <address>".
        std::string line;
        char c = 0;
        while (line.size() < 256) {
            const ssize_t count = ::read(pipe[0], &c, 1);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0 || c == '\n') {
                break;
            }
            line.push_back(c);
        }
        m_output = pipe[0];
        const std::string prefix = "listening on ";
        if (!line.starts_with(prefix)) {
            Stop();
            throw std::runtime_error("local server did not start: \"" + line + "\"");
        }
        m_baseUrl = line.substr(prefix.size());
    }
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;
    ~LocalServerProcess() { Stop(); }

    const std::string& BaseUrl() const { return m_baseUrl; }

private:
    void Stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_pid = -1;
        }
        if (m_output >= 0) {
            ::close(m_output);
            m_output = -1;
        }
    }

    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_baseUrl;
};

// CPU time of the whole process (every client thread, the transfer thread among them), in seconds.
double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The client's server link on loopback: queue, facade and libcurl transport against the local
// server process, completions drained by hand as the frame's Deferred phase would.
class LoopbackClient {
public:
    LoopbackClient() {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
        prefs.DeviceId("bench-device");
        network._currentServer.emplace();
        network._currentServer->GameServerUrl = server.BaseUrl();
        queue.jTransport = &transport;
        queue.jServerCommunicator = &communicator;
        queue.jNetworkSettings = &network;
        queue.jTimerManager = &timers;
        queue.jGamePrefs = &prefs;
        queue.jSignalReloadApplication = &reload;
        queue.jPlayerExperience = &player;
        queue.jPlayerResources = &player;
        queue.jBuildSettings = &build;
        queue.jClientEnvironment = &environment;
        communicator.jServerRequest = &queue;
        communicator.jGamePrefs = &prefs;
        communicator.jBuildSettings = &build;
        communicator.jNetworkSettings = &network;
        errors = communicator.ErrorReceived().AddListener(
            [this](const std::shared_ptr<IErrorData>& error) { lastError = error->ErrorMessage(); });
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        Until(loggedIn);
    }
    ~LoopbackClient() { engine::PlayerPrefs::DeleteAll(); }

    // Delivers completions until `done`, blocking on the client while its transfers run (no
    // spinning, so the CPU measured is the client's work only); a request that never ends is an
    // error, not a hang.
    void Until(const bool& done) {
        for (long step = 0; step < 1'000'000 && !done && lastError.empty(); ++step) {
            client.WaitIdle();
            dispatcher.Drain();
        }
        if (!lastError.empty()) {
            throw std::runtime_error("request failed: " + lastError);
        }
        if (!done) {
            throw std::runtime_error("no answer from the local server");
        }
    }

    LocalServerProcess server;
    rx::MainThreadDispatcher dispatcher;
    http::CurlHttpClient client{dispatcher};
    HttpServerTransport transport{client};
    DeviceClientEnvironment environment;
    test::FixedTimerManager timers;
    test::FixedPlayer player;
    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    SignalReloadApplication reload;
    MServerRequest queue;
    ServerCommunicator communicator;
    signals::ScopedConnection errors;
    std::string lastError;
};

// One request end to end against the local server process, over the connection the client keeps:
// build (headers, hash), send, receive, decode, convert the answer into the caller's value and
// deliver it on the main thread. `measured` is the client's CPU per request (every thread of this
// process; the server runs in another), `wall_us` the round trip as the caller sees it.
void BM_ServerRequestRoundTrip(benchmark::State& state) {
    LoopbackClient link;
    constexpr double kGoalMicroseconds = 30.0;
    double cpu = 0.0;
    double wall = 0.0;
    for ([[maybe_unused]] auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const double wallStart = WallSeconds();
        std::int64_t time = 0;
        bool done = false;
        link.communicator.GetServerTime([&](std::int64_t value) {
            time = value;
            done = true;
        });
        link.Until(done);
        benchmark::DoNotOptimize(time);
        cpu += ProcessCpuSeconds() - cpuStart;
        wall += WallSeconds() - wallStart;
    }
    const double requests = static_cast<double>(state.iterations());
    state.counters["measured"] = requests > 0 ? cpu * 1e6 / requests : 0.0;
    state.counters["goal"] = kGoalMicroseconds;
    state.counters["wall_us"] = requests > 0 ? wall * 1e6 / requests : 0.0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerRequestRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace fd
