#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/settings/BuildSettings.h"
#include "localserver/LocalServer.h"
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

// The client's server link on loopback: queue, facade and libcurl transport against the local
// server, completions drained by hand as the frame's Deferred phase would.
class LoopbackClient {
public:
    LoopbackClient() {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
        server.SetServerTime(1'700'000'000);
        if (!server.Start()) {
            throw std::runtime_error("local server: " + server.LastError());
        }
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
    ~LoopbackClient() {
        server.Stop();
        engine::PlayerPrefs::DeleteAll();
    }

    // Drains completions until `done`; a request that never ends is an error, not a hang.
    void Until(const bool& done) {
        for (long step = 0; step < 50'000'000 && !done && lastError.empty(); ++step) {
            dispatcher.Drain();
        }
        if (!lastError.empty()) {
            throw std::runtime_error("request failed: " + lastError);
        }
        if (!done) {
            throw std::runtime_error("no answer from the local server");
        }
    }

    localserver::LocalServer server;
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

// One request end to end: build (headers, hash), send over loopback, answer, convert the answer
// into the caller's value on the main thread.
void BM_ServerRequestRoundTrip(benchmark::State& state) {
    LoopbackClient link;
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
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerRequestRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

}  // namespace
}  // namespace fd
