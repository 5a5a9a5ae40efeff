// The cost of a "[Network]" log line: with its channel off (nothing may be built, masked or
// copied) and with it on while the problem reporter listens (every Network line is masked).
#include <chrono>
#include <cstddef>
#include <string>

#include "app/root/LogErrorReporter.h"
#include "core/logging/Logging.h"
#include "data/prefs/LogLineMask.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "server/RequestEncoding.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kOffGoalNs = 50.0;
constexpr double kMaskGoalNs = 5000.0;

// A realistic answer of about 1 KB that carries tokens and the device id.
std::string LoginAnswer() {
    std::string answer =
        R"({"access_token":"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxNzQyIn0.c2lnbmF0dXJl","refresh_token":"rt-8c1f2a9b77",)"
        R"("device_id":"0f3c2d1e-aaaa-bbbb-cccc-1234567890ab","player":{"id":1742,"name":"Mayor \"Ann\"",)"
        R"("level":17,"experience":48213,"resources":[{"type":"coins","amount":125000},{"type":"gems","amount":340}],)"
        R"("push":{"firebase_msg":"fcm-4d5e6f7a8b9c"},"purchases":[{"orderId":"GPA.3312-4455-6677","sku":"gems_s"}]},)"
        R"("servers":[{"id":1,"url":"https://eu1.example.invalid/"},{"id":2,"url":"https://us1.example.invalid/"}],)"
        R"("settings":{"music":true,"sound":false,"language":"en"},"flags":["tutorial_done","city_named"],)"
        R"("buildings":[{"id":101,"type":"farm","x":3,"y":7,"level":2},{"id":102,"type":"mill","x":4,"y":7,"level":1},)"
        R"({"id":103,"type":"bakery","x":5,"y":8,"level":3},{"id":104,"type":"road","x":6,"y":8,"level":0}],)"
        R"("time":1735000000,"next_event":null,"message":"Welcome back, mayor"})";
    return answer;
}

// The "Request Received" line of the request queue, built as the queue builds it (inside FD_LOG).
std::string ReceivedLine(const std::string& url, int status, double duration, const std::string& answer) {
    std::string log = "<b><color=#9966ff>Request Received:</color> <color=#b3b300>POST</color> " +
                      RequestEncoding::PathForLog(url) + " </b> Code:<b>" + std::to_string(status) + "</b> ";
    if (duration > 0) {
        log += " <b><color=#008000>Time: " + std::to_string(static_cast<long long>(duration)) +
               " ms</color></b>";
    }
    log += "Text: ";
    log += RequestEncoding::MaskAnswerForLog(answer, 1000);
    return log;
}

// Both counters in nanoseconds per iteration, timed around the whole loop of the run.
void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalNs) {
    const double ns =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    state.counters["measured"] = state.iterations() > 0 ? ns / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalNs;
}

// A "[Network]" line with its channel off.
void BM_NetworkLogLineChannelOff(benchmark::State& state) {
    engine::ScopedLogCapture capture;
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Core);
    const std::string answer = LoginAnswer();
    const std::string url = "/v1/auth/login";
    const auto start = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto _ : state) {
        FD_LOG(LoggingChannel::Network, ReceivedLine(url, 200, 42.0, answer));
        benchmark::ClobberMemory();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    Logging::ActiveChannels(saved);
    if (!capture.Entries().empty()) {
        state.SkipWithError("a line of an inactive channel was written");
    }
    SetCounters(state, elapsed, kOffGoalNs);
}
BENCHMARK(BM_NetworkLogLineChannelOff);

// The problem reporter, enabled in a scene of its own, listening to the engine log.
struct ReporterScene {
    ReporterScene()
        : reporter(&engine.CreateGameObject("LogErrorReporter").AddComponent<LogErrorReporter>()) {
        reporter->Mask().AddSecretValue("0f3c2d1e-aaaa-bbbb-cccc-1234567890ab");
    }
    engine::Engine engine;
    LogErrorReporter* reporter;
};

// Masking one Network line of about 1 KB for the report, as the reporter does for each one it keeps.
void BM_NetworkLogLineMask(benchmark::State& state) {
    ReporterScene scene;
    const std::string line =
        "<color=#000000><b>[Network]</b></color> " + ReceivedLine("/v1/auth/login", 200, 42.0, LoginAnswer());
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto _ : state) {
        std::string masked = scene.reporter->Mask().Mask(line);
        bytes += masked.size();
        benchmark::DoNotOptimize(masked);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(bytes);
    state.counters["line_bytes"] = static_cast<double>(line.size());
    SetCounters(state, elapsed, kMaskGoalNs);
}
BENCHMARK(BM_NetworkLogLineMask);

// The whole "Request Received" line with its channel on and the reporter listening: building,
// masking the answer, the channel prefix, the engine log and the reporter's masking and ring.
void BM_NetworkLogLineOnWithReporter(benchmark::State& state) {
    ReporterScene scene;
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Network);
    const std::string answer = LoginAnswer();
    const std::string url = "/v1/auth/login";
    for ([[maybe_unused]] auto _ : state) {
        FD_LOG(LoggingChannel::Network, ReceivedLine(url, 200, 42.0, answer));
    }
    Logging::ActiveChannels(saved);
    if (scene.reporter->GetLogServer().empty()) {
        state.SkipWithError("the reporter kept no Network line");
    }
}
BENCHMARK(BM_NetworkLogLineOnWithReporter);

}  // namespace
}  // namespace fd
