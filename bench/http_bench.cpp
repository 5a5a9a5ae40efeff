#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "contracts/server/IErrorData.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/http/Encoding.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/DeviceClientEnvironment.h"
#include "server/FacadeUnderTest.h"
#include "server/HttpServerTransport.h"
#include "server/MServerRequest.h"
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

// CPU time of the whole process (every client thread), in seconds.
double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The same split into user and kernel time (the kernel's share is the loopback TCP stack of both
// ends and the thread wake-ups).
void ProcessUserAndSystemSeconds(double& user, double& system) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    user = static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) * 1e-6;
    system = static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

// Voluntary context switches of the whole process so far: each is a sleep in a wait that ended
// when something came (a socket became readable, a thread was woken).
double VoluntarySwitches() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

double WallSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The client's server link on loopback: queue, the facade's families and the Beast transport
// against the local server process, completions drained by hand as the frame's Deferred phase
// would.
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
        communicator.Wire({.queue = &queue,
                           .prefs = &prefs,
                           .build = &build,
                           .network = &network,
                           .reload = &reload,
                           .timers = &timers});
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
    http::BeastHttpClient client{dispatcher};
    HttpServerTransport transport{client};
    DeviceClientEnvironment environment;
    test::FixedTimerManager timers;
    test::FixedPlayer player;
    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    SignalReloadApplication reload;
    MServerRequest queue;
    test::FacadeUnderTest communicator;
    signals::ScopedConnection errors;
    std::string lastError;
};

// One request end to end against the local server process, over the connection the client keeps:
// build (headers, hash), send, receive, decode, convert the answer into the caller's value and
// deliver it on the main thread. `measured` is the client's CPU per request (every thread of this
// process; the server runs in another), `user_us` and `kernel_us` its split, `wall_us` the round
// trip as the caller sees it, `wakes` the times a request put the client to sleep and woke it (its
// voluntary context switches). All are taken over the whole loop, so that reading the process's CPU
// clock (a system call) is not counted as part of each request; the state loop's own small cost is.
void BM_ServerRequestRoundTrip(benchmark::State& state) {
    LoopbackClient link;
    constexpr double kGoalMicroseconds = 30.0;
    double userStart = 0.0;
    double systemStart = 0.0;
    ProcessUserAndSystemSeconds(userStart, systemStart);
    const double switchesStart = VoluntarySwitches();
    const double cpuStart = ProcessCpuSeconds();
    const double wallStart = WallSeconds();
    for ([[maybe_unused]] auto _ : state) {
        std::int64_t time = 0;
        bool done = false;
        link.communicator.GetServerTime([&](std::int64_t value) {
            time = value;
            done = true;
        });
        link.Until(done);
        benchmark::DoNotOptimize(time);
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double wall = WallSeconds() - wallStart;
    double userEnd = 0.0;
    double systemEnd = 0.0;
    ProcessUserAndSystemSeconds(userEnd, systemEnd);
    const double requests = static_cast<double>(state.iterations());
    state.counters["measured"] = requests > 0 ? cpu * 1e6 / requests : 0.0;
    state.counters["goal"] = kGoalMicroseconds;
    state.counters["wall_us"] = requests > 0 ? wall * 1e6 / requests : 0.0;
    state.counters["user_us"] = requests > 0 ? (userEnd - userStart) * 1e6 / requests : 0.0;
    state.counters["kernel_us"] = requests > 0 ? (systemEnd - systemStart) * 1e6 / requests : 0.0;
    state.counters["wakes"] = requests > 0 ? (VoluntarySwitches() - switchesStart) / requests : 0.0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerRequestRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One of the two digests a request's hash takes, over a text the size of a request's parameters.
void BM_RequestDigest(benchmark::State& state) {
    const std::string text(300, 'x');
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(http::Md5Hex(text));
    }
}
BENCHMARK(BM_RequestDigest);

// What the machine itself costs for the same round trip: one blocking thread sends a request of the
// same size over one kept TCP connection to the same server process and reads the answer, with no
// HTTP library, queue or thread hand-over. The client's CPU per request (`cpu_us`, taken over the
// whole loop as above) is the floor the round trip above stands on (mostly the kernel's loopback
// TCP work and the wake-ups of both ends); not a goal of its own.
void BM_LoopbackSocketFloor(benchmark::State& state) {
    LocalServerProcess server;
    const std::string_view url = server.BaseUrl();
    const int port = std::stoi(std::string(url.substr(url.rfind(':') + 1)));
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        state.SkipWithError("cannot connect to the local server");
        return;
    }
    // About the size of the game's requests (its headers), answered 400 by the wire rules.
    const std::string request =
        "GET /v1/ping/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nx-padding: " + std::string(420, 'p') +
        "\r\n\r\n";
    std::string answer;
    char buffer[16384];
    const double switchesStart = VoluntarySwitches();
    const double cpuStart = ProcessCpuSeconds();
    const double wallStart = WallSeconds();
    for ([[maybe_unused]] auto _ : state) {
        if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            state.SkipWithError("send failed");
            break;
        }
        answer.clear();
        std::size_t expected = std::string::npos;
        while (expected == std::string::npos || answer.size() < expected) {
            const ssize_t count = ::recv(socket, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(count));
            const std::size_t end = answer.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                const std::size_t at = answer.find("Content-Length: ");
                expected = end + 4 + (at < end ? std::stoul(answer.substr(at + 16)) : 0);
            }
        }
        if (answer.size() < expected || expected == std::string::npos) {
            state.SkipWithError("the connection closed");
            break;
        }
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double wall = WallSeconds() - wallStart;
    const double switches = VoluntarySwitches() - switchesStart;
    ::close(socket);
    const double requests = static_cast<double>(state.iterations());
    state.counters["cpu_us"] = requests > 0 ? cpu * 1e6 / requests : 0.0;
    state.counters["wall_us"] = requests > 0 ? wall * 1e6 / requests : 0.0;
    state.counters["wakes"] = requests > 0 ? switches / requests : 0.0;
}
BENCHMARK(BM_LoopbackSocketFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace fd
