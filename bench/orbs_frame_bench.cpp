// One frame of 20 orbs in flight and 20 spawns queued behind the spawner's pause (budget 20 µs per
// frame, and no allocation in the frame). The orbs are the game's orb template under the game's
// spawner template, on paths too long to end while the benchmark runs; the pause after a spawn is
// longer than the run, so the queue only waits. The frame is the engine's tick.
#include <chrono>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbSpawnerView.h"
#include "citylife/orbs/OrbTemplates.h"
#include "citylife/orbs/OrbView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/QueltAnalyticsStub.h"
#include "views/rendering/OrbConfigsStorage.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

void BM_OrbsFrameOf20FlyingAnd20Queued(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry templates;
    RegisterOrbTemplates(templates);
    OrbConfigsStorage storage;
    auto config = std::make_shared<OrbConfig>();
    config->ArtId = "orb_blue";
    config->OrbRef = addressables::AssetReference(kBlueOrbTemplate);
    storage.ConfigsList.push_back(config);
    storage.TimeStartValue = 1.0e6f;
    storage.TimeEndValue = 1.0e6f;
    testing::QueltAnalyticsStub analytics;

    const std::unique_ptr<engine::GameObject> spawnerTemplate = templates.Build(kOrbSpawnerTemplate);
    engine::GameObject* spawnerObject = engine.Instantiate(*spawnerTemplate);
    auto* spawner = spawnerObject->GetComponent<OrbSpawnerView>();
    spawner->jOrbConfigsStorage = &storage;
    spawner->jTemplates = &templates;
    spawner->jQueltAnalytics = &analytics;
    spawner->Init();
    const auto request = [&](int orbId) {
        auto orb = std::make_shared<OrbData>();
        orb->OrbID = orbId;
        orb->LocalID = 1000 + orbId;
        orb->ArtID = "orb_blue";
        orb->Speed = 0.001f;
        orb->Points = Points{{{0, 0, 0}}, {{1000, 0, 0}}};
        spawner->SpawnOrb(std::move(orb), true, {});
    };
    // Twenty orbs of ids below 1 enter at once; the first queued one enters, the others wait.
    for (int i = 0; i < 20; ++i) {
        request(-i);
    }
    for (int i = 1; i <= 21; ++i) {
        request(i);
    }
    engine.Tick(1.0f / 60.0f);  // every Start runs, so the loop measures steady frames
    if (spawner->QueuedCount() != 21) {
        state.SkipWithError("the queue does not hold the head and twenty waiting orbs");
        return;
    }

    std::chrono::steady_clock::duration elapsed{};
    bench::StartCountingAllocations();
    bench::PauseCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::ResumeCountingAllocations();
        engine.Tick(1.0f / 60.0f);
        bench::PauseCountingAllocations();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (spawner->QueuedCount() != 21) {
        state.SkipWithError("an orb left the queue");
        return;
    }
    const double us = std::chrono::duration<double, std::micro>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? us / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 20.0;
    state.counters["allocations"] = static_cast<double>(bench::CountedAllocations());
}
BENCHMARK(BM_OrbsFrameOf20FlyingAnd20Queued)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
