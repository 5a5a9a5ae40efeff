// The widgets' frames: a recycled list of 10,000 items scrolled a step a frame, and 100 looping
// scale effects stepped by the engine. Neither allocates once its first frame has run.
#include <chrono>
#include <cstdint>
#include <vector>

#include "AllocationCount.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/framework/effects/PanelEffects.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kItems = 10000;

// A vertical list 1000 high over 10,000 items of 120 (a ring of 12), with its fill callback.
struct ListScene {
    ListScene() {
        engine::Log::SetEnabled(false);
        engine::GameObject& object = engine.CreateGameObject("List");
        object.SetActive(false);
        object.AddComponent<ui::RectTransform>().SetSizeDelta({600.0f, 1000.0f});
        engine::GameObject& port = object.CreateChild("Viewport");
        auto& portRect = port.AddComponent<ui::RectTransform>();
        portRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        portRect.SetSizeDelta({0.0f, 0.0f});
        auto& content = port.CreateChild("Content").AddComponent<ui::RectTransform>();
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        scroll = &object.AddComponent<ui::ScrollRect>();
        scroll->SetViewport(&portRect);
        scroll->SetContent(&content);
        engine::GameObject& prototype = object.CreateChild("ItemTemplate");
        prototype.AddComponent<ui::RectTransform>();
        auto& item = prototype.AddComponent<InfiniteItem>();
        prototype.SetActive(false);
        list = &object.AddComponent<InfiniteScroll>();
        list->InfiniteItem = engine::ObjectRef<InfiniteItem>(&item);
        list->OnHeight = [](int) { return 120; };
        list->OnFill = [this](int index, InfiniteItem&) { filledSum += index; };
        object.SetActive(true);
        list->InitData(kItems);
    }
    ~ListScene() { engine::Log::SetEnabled(true); }

    engine::Engine engine;
    ui::ScrollRect* scroll = nullptr;
    InfiniteScroll* list = nullptr;
    std::int64_t filledSum = 0;
};

// `measured`: microseconds of one scrolling frame of the list (a 37-pixel step of its content, its
// pull-label check and its recycling step); `goal`: 5. `refills_per_frame` stays at most 1 and
// `allocations` (after the first frame) at 0.
void BM_InfiniteScrollFrame(benchmark::State& state) {
    ListScene scene;
    float offset = 0.0f;
    const float end = static_cast<float>(kItems - 20) * 122.0f;
    scene.scroll->SetContentPosition({0.0f, offset += 37.0f});
    scene.list->RecycleStep();
    const long long refillsBefore = scene.list->Refills();
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t frames = 0;
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        offset = offset > end ? 37.0f : offset + 37.0f;
        const auto begin = std::chrono::steady_clock::now();
        scene.scroll->SetContentPosition({0.0f, offset});
        scene.list->RecycleStep();
        elapsed += std::chrono::steady_clock::now() - begin;
        ++frames;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double count = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["measured"] = std::chrono::duration<double, std::micro>(elapsed).count() / count;
    state.counters["goal"] = 5.0;
    state.counters["refills_per_frame"] = static_cast<double>(scene.list->Refills() - refillsBefore) / count;
    state.counters["allocations"] = static_cast<double>(allocations);
    benchmark::DoNotOptimize(scene.filledSum);
}
BENCHMARK(BM_InfiniteScrollFrame)->Unit(benchmark::kMicrosecond);

// `measured`: microseconds of the effects' steps in one frame of 100 playing looping scale effects
// (the engine's frame with nothing else in the scene); `goal`: 50. `allocations` (after the first
// frame) stays at 0.
void BM_PlayingEffectsFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine engine;
    std::vector<SceneObjectScaleEffect*> effects;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& object = engine.CreateGameObject("Effect");
        auto& effect = object.AddComponent<SceneObjectScaleEffect>();
        effect.SetTarget(&object);
        effect.SetEffectMode(SpecialEffectMode::Loop);
        effect.AnimationPlayTime = 0.5f;
        effect.Play();
        effects.push_back(&effect);
    }
    engine.Tick(1.0f / 60.0f);
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t frames = 0;
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 60.0f);
        elapsed += std::chrono::steady_clock::now() - begin;
        ++frames;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double count = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["measured"] = std::chrono::duration<double, std::micro>(elapsed).count() / count;
    state.counters["goal"] = 50.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    std::int64_t playing = 0;
    for (const SceneObjectScaleEffect* effect : effects) {
        playing += effect->IsPlaying() ? 1 : 0;
    }
    state.counters["playing"] = static_cast<double>(playing);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_PlayingEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
