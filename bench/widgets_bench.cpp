// The widgets' frames: a recycled list of 10,000 items scrolled a step a frame, 100 looping
// scale effects stepped by the engine, mirrored image meshes and a curved label of 200
// characters. None allocates once its first frame has run.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/effects/PanelEffects.h"
#include "ui/framework/widgets/CurvedRichText.h"
#include "ui/framework/widgets/ImageMirror.h"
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

// `measured`: microseconds of one mesh build of an ImageMirror over 300 x 200, for Simple `Both`
// (arg 0) and Sliced `Horizontal` with a border (arg 1); `goal`: 20. `allocations` (after the
// first build) stays at 0.
void BM_ImageMirrorMesh(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Mirror");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({300.0f, 200.0f});
    auto& image = object.AddComponent<ImageMirror>();
    ui::Sprite sprite{"Frame", 64.0f, 64.0f, {}};
    const bool sliced = state.range(0) == 1;
    if (sliced) {
        sprite.border = {12.0f, 12.0f, 20.0f, 12.0f};
        image.SetType(ui::ImageType::Sliced);
        image.mirrorType(MirrorType::Horizontal);
    } else {
        image.SetPreserveAspect(true);
        image.mirrorType(MirrorType::Both);
        image.flipType(MirrorType::Vertical);
    }
    image.SetSprite(sprite);
    image.Rebuild();
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t builds = 0;
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        image.SetVerticesDirty();
        image.Rebuild();
        elapsed += std::chrono::steady_clock::now() - begin;
        ++builds;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double count = builds > 0 ? static_cast<double>(builds) : 1.0;
    state.counters["measured"] = std::chrono::duration<double, std::micro>(elapsed).count() / count;
    state.counters["goal"] = 20.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["vertices"] = static_cast<double>(image.Mesh().CurrentVertCount());
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ImageMirrorMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `measured`: microseconds of one bending step of a CurvedRichText over a label of 200 characters
// whose text changed (its new layout and every character bent); `goal`: 20. `allocations` (after
// the first step) stays at 0.
void BM_CurvedRichTextBend(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Title");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({2000.0f, 100.0f});
    auto& label = object.AddComponent<ui::RichTextLabel>();
    auto& curve = object.AddComponent<CurvedRichText>();
    curve._vertexCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 40.0f}, {1.0f, 0.0f}});
    std::string texts[2]{std::string(200, 'a'), std::string(200, 'b')};
    for (std::size_t i = 0; i < 200; i += 7) {
        texts[0][i] = ' ';
        texts[1][i] = ' ';
    }
    engine.Tick(1.0f / 60.0f);  // the skipped first frame
    label.SetText(texts[1]);
    curve.UpdateCurveMesh();
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t steps = 0;
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        label.SetText(texts[steps % 2]);
        const auto begin = std::chrono::steady_clock::now();
        curve.UpdateCurveMesh();
        elapsed += std::chrono::steady_clock::now() - begin;
        ++steps;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double count = steps > 0 ? static_cast<double>(steps) : 1.0;
    state.counters["measured"] = std::chrono::duration<double, std::micro>(elapsed).count() / count;
    state.counters["goal"] = 20.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["uploads"] = static_cast<double>(label.VertexUploads());
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_CurvedRichTextBend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
