#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/server/IErrorData.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/tasks/WorkerPool.h"
#include "server/DeviceClientEnvironment.h"
#include "server/EndpointFamily.h"
#include "server/IServerTransport.h"
#include "server/MServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/ServerFakes.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

struct BenchIngredient {
    int productId = 0;
    int count = 0;
};
void from_json(const nlohmann::json& json, BenchIngredient& ingredient) {
    ReadMember(json, "product_id", ingredient.productId);
    ReadMember(json, "count", ingredient.count);
}

struct BenchProduct {
    int id = 0;
    std::string name;
    int productionTime = 0;
    bool unlocked = false;
    std::vector<BenchIngredient> ingredients;
    std::vector<int> levels;
};
void from_json(const nlohmann::json& json, BenchProduct& product) {
    ReadMember(json, "id", product.id);
    ReadMember(json, "name", product.name);
    ReadMember(json, "production_time", product.productionTime);
    ReadMember(json, "unlocked", product.unlocked);
    ReadMember(json, "ingredients", product.ingredients);
    ReadMember(json, "levels", product.levels);
}

// A balance answer of `count` product objects, each with a few nested objects and lists.
std::string LargeBalance(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json ingredients = nlohmann::json::array();
        for (int k = 0; k < 4; ++k) {
            ingredients.push_back({{"product_id", (i + k) % 997}, {"count", k + 1}});
        }
        list.push_back({{"id", i},
                        {"name", "product_" + std::to_string(i) + "_with_a_long_display_name"},
                        {"production_time", 60 + i % 600},
                        {"unlocked", i % 3 == 0 ? "True" : "False"},
                        {"ingredients", ingredients},
                        {"levels", {1, 5, 10, 20, 40}},
                        {"description", std::string(120, 'd')}});
    }
    return list.dump(2);
}

constexpr int kBalanceObjects = 20'000;

void BM_ServerBalanceConvert(benchmark::State& state) {
    const std::string text = LargeBalance(kBalanceObjects);
    JsonStringSerializer serializer;
    IStringSerializer& converter = serializer;
    for ([[maybe_unused]] auto _ : state) {
        Result<std::vector<BenchProduct>> products = converter.Deserialize<std::vector<BenchProduct>>(text);
        if (!products.Ok() || products.Value().size() != static_cast<std::size_t>(kBalanceObjects)) {
            state.SkipWithError("the balance did not convert");
            return;
        }
        benchmark::DoNotOptimize(products);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["objects"] = kBalanceObjects;
    state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ServerBalanceConvert)->Unit(benchmark::kMillisecond);

// The baseline: the raw JSON parse of the same bytes, with no conversion into the model.
void BM_ServerBalanceRawParse(benchmark::State& state) {
    const std::string text = LargeBalance(kBalanceObjects);
    for ([[maybe_unused]] auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ServerBalanceRawParse)->Unit(benchmark::kMillisecond);

// A transport that answers from memory: the answer is handed over when the bench completes it,
// never inside Send, as the real transport does.
class MemoryTransport final : public IServerTransport {
public:
    void Send(TransportRequest, Completion completion) override { m_pending = std::move(completion); }
    // Completes the request in flight with `body` (a fresh buffer, as a transport receives it).
    bool Complete(const std::string& body) {
        if (!m_pending) {
            return false;
        }
        TransportResponse response;
        response.statusCode = 200;
        response.hasHeaders = true;
        response.headers.emplace_back("Content-Type", "application/json");
        response.body = body;
        Completion completion = std::move(m_pending);
        m_pending = nullptr;
        completion(std::move(response));
        return true;
    }

private:
    Completion m_pending;
};

// An endpoint family with one operation whose answer is read on the common asynchronous model
// route.
class BenchFamily final : public EndpointFamily {
public:
    template <typename T>
    void Load(std::function<void(T)> callback) {
        jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/bench",
                                    ReadAsync(std::move(callback), "/v1/game/bench"), CommonErrorCallback());
    }
};

// Queue, session, family and serializer wired as the game wires them, over the memory transport; the
// serializer's completions are drained by hand as the frame tick would.
class AnswerPath {
public:
    AnswerPath() {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
        prefs.DeviceId("bench-device");
        network._currentServer.emplace();
        network._currentServer->GameServerUrl = "https://game.example";
        queue.jTransport = &transport;
        queue.jServerCommunicator = &session;
        queue.jNetworkSettings = &network;
        queue.jTimerManager = &timers;
        queue.jGamePrefs = &prefs;
        queue.jSignalReloadApplication = &reload;
        queue.jPlayerExperience = &player;
        queue.jPlayerResources = &player;
        queue.jBuildSettings = &build;
        queue.jClientEnvironment = &environment;
        queue.jStringSerializer = &serializer;
        session.jServerRequest = &queue;
        facade.jSession = &session;
        facade.jServerRequest = &queue;
        facade.jStringSerializer = &serializer;
        serializer.jWorkerPool = &workers;
        errors = session.ErrorReceived().AddListener(
            [this](const std::shared_ptr<IErrorData>& error) { lastError = error->ErrorMessage(); });
    }
    ~AnswerPath() { engine::PlayerPrefs::DeleteAll(); }

    // One request whose answer takes the whole path: answer handed over by the transport, status
    // handling, log guard, success handler, conversion, completion at a tick, model delivered.
    // `answered` is when the transport handed the answer over. False when it did not arrive.
    template <typename T>
    bool Run(const std::string& body, const std::function<void(T&)>& use,
             std::chrono::steady_clock::time_point& answered) {
        bool delivered = false;
        facade.Load<T>([&](T model) {
            use(model);
            delivered = true;
        });
        answered = std::chrono::steady_clock::now();
        if (!transport.Complete(body)) {
            return false;
        }
        // As the frame loop would: the main thread does not spin beside the worker (which would
        // slow a worker sharing its core), it ticks once the workers are done.
        for (int tick = 0; tick < 1000 && !delivered && lastError.empty(); ++tick) {
            workers.WaitIdle();
            serializer.DispatcherWorker();
        }
        return delivered;
    }

    tasks::WorkerPool workers{2};
    JsonStringSerializer serializer;
    MemoryTransport transport;
    DeviceClientEnvironment environment;
    test::FixedTimerManager timers;
    test::FixedPlayer player;
    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    SignalReloadApplication reload;
    MServerRequest queue;
    ServerCommunicator session;
    BenchFamily facade;
    signals::ScopedConnection errors;
    std::string lastError;
};

// A small answer of the size the game gets most often (a profile field, a timer, a flag).
struct BenchSmallAnswer {
    int id = 0;
    std::string name;
    std::int64_t time = 0;
    bool active = false;
    std::vector<int> values;
};
void from_json(const nlohmann::json& json, BenchSmallAnswer& answer) {
    ReadMember(json, "id", answer.id);
    ReadMember(json, "name", answer.name);
    ReadMember(json, "time", answer.time);
    ReadMember(json, "active", answer.active);
    ReadMember(json, "values", answer.values);
}

std::string SmallAnswer() {
    nlohmann::json json = {{"id", 4711},
                           {"name", "a small answer of the kind the game gets most often"},
                           {"time", 1'700'000'000},
                           {"active", true},
                           {"values", {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233}},
                           {"description", std::string(120, 'd')}};
    return json.dump();
}

// The whole path of one answer against the raw parse of the same bytes, both timed in the same
// run; `measured` is the ratio of the two, `goal` the ratio allowed.
template <typename T>
void AnswerPathAgainstParse(benchmark::State& state, const std::string& body, double goal,
                            std::size_t expectSize) {
    AnswerPath path;
    using Clock = std::chrono::steady_clock;
    Clock::duration whole{};
    Clock::duration withRequest{};
    Clock::duration parse{};
    std::size_t size = 0;
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point answered = start;
        const bool ok = path.Run<T>(
            body,
            [&size](T& model) {
                if constexpr (requires { model.size(); }) {
                    size = model.size();
                } else {
                    size = model.values.size();
                }
            },
            answered);
        const Clock::time_point between = Clock::now();
        {
            // The parse with what it takes to use it: the document is freed again.
            nlohmann::json json = nlohmann::json::parse(body);
            benchmark::DoNotOptimize(json);
        }
        const Clock::time_point end = Clock::now();
        if (!ok || size != expectSize) {
            state.SkipWithError(("the answer was not delivered: " + path.lastError).c_str());
            return;
        }
        whole += between - answered;
        withRequest += between - start;
        parse += end - between;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
    const auto perAnswer = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["path_us"] = perAnswer(whole);
    // The same with the request built and queued before it (headers, hash, log guard).
    state.counters["with_request_us"] = perAnswer(withRequest);
    state.counters["parse_us"] = perAnswer(parse);
    state.counters["measured"] =
        parse.count() > 0 ? static_cast<double>(whole.count()) / static_cast<double>(parse.count()) : 0.0;
    state.counters["goal"] = goal;
}

// About 5 MB of the balance-like body.
constexpr int kLargeAnswerObjects = 8'000;

void BM_ServerAnswerPathLarge(benchmark::State& state) {
    AnswerPathAgainstParse<std::vector<BenchProduct>>(state, LargeBalance(kLargeAnswerObjects), 1.3,
                                                      static_cast<std::size_t>(kLargeAnswerObjects));
}
BENCHMARK(BM_ServerAnswerPathLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerAnswerPathSmall(benchmark::State& state) {
    AnswerPathAgainstParse<BenchSmallAnswer>(state, SmallAnswer(), 3.0, 12);
}
BENCHMARK(BM_ServerAnswerPathSmall)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The fixed cost of the worker route for an answer too small to matter: what the main thread
// spends handing it over (`start_us`) and taking its result at the tick (`deliver_us`), and the
// wall time from the call until the result could be delivered (`ready_us`, a thread wake-up
// included).
void BM_SerializerWorkerRoute(benchmark::State& state) {
    tasks::WorkerPool workers(2);
    JsonStringSerializer serializer;
    serializer.jWorkerPool = &workers;
    IStringSerializer& converter = serializer;
    using Clock = std::chrono::steady_clock;
    Clock::duration start{};
    Clock::duration deliver{};
    Clock::duration ready{};
    int total = 0;
    const std::function<void(int)> callback = [&total](int value) { total += value; };
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point called = Clock::now();
        converter.DeserializeAsync<int>("7", callback);
        const Clock::time_point returned = Clock::now();
        workers.WaitIdle();
        const Clock::time_point idle = Clock::now();
        serializer.DispatcherWorker();
        const Clock::time_point delivered = Clock::now();
        start += returned - called;
        ready += idle - called;
        deliver += delivered - idle;
    }
    if (total != 7 * static_cast<int>(state.iterations())) {
        state.SkipWithError("results were lost");
        return;
    }
    const auto perAnswer = [&state](Clock::duration sum) {
        return std::chrono::duration<double, std::micro>(sum).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["start_us"] = perAnswer(start);
    state.counters["deliver_us"] = perAnswer(deliver);
    state.counters["ready_us"] = perAnswer(ready);
}
BENCHMARK(BM_SerializerWorkerRoute)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace fd
