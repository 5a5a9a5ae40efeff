// The draw list of the whole game's screen after ready, against the local server's sample city
// and the same city grown a thousand times (every sector map holding 999 more copies of the
// sample's objects), the camera where the game puts it: in 2 ms at 1000x, and at 1000x at most
// 1.5 times what it costs at 1x, so its cost follows what the screen shows, not the city's size.
// The game runs in this process, as the whole-game tests run it; frames wait for the answers of
// the requests sent, so the start-up takes as many frames on any machine.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/root/GameScenes.h"
#include "app/root/PlatformServices.h"
#include "app/root/ScriptedInputGame.h"
#include "core/logging/Logging.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/prefs/DataFolders.h"
#include "platform/render/DrawList.h"
#include "platform/tasks/WorkerPool.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kDrawListGoalMs = 2.0;
constexpr double kGrowthGoal = 1.5;
// Frames the start-up may take before the measure gives up, and frames run after ready (the
// loader fades out, the first panels open).
constexpr int kStartFrameLimit = 20000;
constexpr int kSettleFrames = 120;
constexpr int kListsMeasured = 200;

struct CityFigures {
    double drawListMs = 0.0;
    double items = 0.0;
};

// One game at `scale`, started until ready; the mean time of a draw list of its screen.
std::optional<CityFigures> MeasureAt(int scale, std::string& error) {
    localserver::LocalServer::Options serverOptions;
    serverOptions.cityScale = scale;
    serverOptions.keepAlive = true;
    localserver::LocalServer server(serverOptions);
    if (!server.Start()) {
        error = "local server at scale " + std::to_string(scale) + ": " + server.LastError();
        return std::nullopt;
    }
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() /
        ("fd-render-bench-" + std::to_string(::getpid()) + "-" + std::to_string(scale));
    std::filesystem::create_directories(home);
    engine::PlayerPrefs::DeleteAll();
    prefs::DataFolders::SetReadOnlyDataPath(FD_SOURCE_DIR "/data");
    prefs::DataFolders::SetPersistentDataPath(home);
    engine::PlayerPrefs::SetInt("UserAgreementFlagKey", 1);
    std::optional<CityFigures> figures;
    {
        engine::Engine engine;
        GameProcess::Options options;
        options.logChannels = LoggingChannel::None;
        options.serverUrl = server.BaseUrl();
        GameProcess process(engine, std::move(options));
        process.RegisterScenes();
        engine.Scenes().LoadScene(0);
        const auto tick = [&] {
            process.Platform().Http().WaitIdleFor(std::chrono::seconds(5));
            process.Platform().Workers().WaitIdleFor(std::chrono::seconds(5));
            engine.Tick(1.0f / 60.0f);
        };
        int frames = 0;
        for (; frames < kStartFrameLimit && !ScriptedGameReady(engine); ++frames) {
            tick();
        }
        if (frames == kStartFrameLimit) {
            error = "the game at scale " + std::to_string(scale) + " was not ready after " +
                    std::to_string(kStartFrameLimit) + " frames";
        } else {
            for (int i = 0; i < kSettleFrames; ++i) {
                tick();
            }
            std::size_t items = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kListsMeasured; ++i) {
                const render::DrawList list = render::BuildDrawList(engine);
                items = list.items.size();
                benchmark::DoNotOptimize(items);
            }
            const auto elapsed = std::chrono::steady_clock::now() - start;
            figures = CityFigures{std::chrono::duration<double, std::milli>(elapsed).count() / kListsMeasured,
                                  static_cast<double>(items)};
        }
        engine.App().Quit();
    }
    server.Stop();
    prefs::DataFolders::Reset();
    engine::PlayerPrefs::DeleteAll();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return figures;
}

struct Measures {
    std::map<int, CityFigures> byScale;
    std::string error;
};

// Both sizes, measured once for the benchmarks of this file, with the engine log off.
const Measures& Measured() {
    static const Measures measures = [] {
        Measures out;
        const bool logWasOn = engine::Log::IsEnabled();
        engine::Log::SetEnabled(false);
        for (const int scale : {1, 1000}) {
            if (const std::optional<CityFigures> figures = MeasureAt(scale, out.error)) {
                out.byScale[scale] = *figures;
            } else {
                break;
            }
        }
        engine::Log::SetEnabled(logWasOn);
        return out;
    }();
    return measures;
}

template <typename Report>
void WithMeasures(benchmark::State& state, Report report) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(Measured());
    }
    const Measures& measures = Measured();
    if (!measures.error.empty()) {
        state.SkipWithError(measures.error.c_str());
        return;
    }
    report(measures.byScale);
}

void BM_CityScaleDrawListAt1000x(benchmark::State& state) {
    WithMeasures(state, [&](const std::map<int, CityFigures>& byScale) {
        state.counters["measured"] = byScale.at(1000).drawListMs;
        state.counters["goal"] = kDrawListGoalMs;
        state.counters["items"] = byScale.at(1000).items;
    });
}
BENCHMARK(BM_CityScaleDrawListAt1000x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityScaleDrawList1000xOver1x(benchmark::State& state) {
    WithMeasures(state, [&](const std::map<int, CityFigures>& byScale) {
        state.counters["measured"] = byScale.at(1000).drawListMs / byScale.at(1).drawListMs;
        state.counters["goal"] = kGrowthGoal;
        state.counters["ms_at_1x"] = byScale.at(1).drawListMs;
        state.counters["items_at_1x"] = byScale.at(1).items;
    });
}
BENCHMARK(BM_CityScaleDrawList1000xOver1x)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
