// Frames of the UI widgets a panel carries: the text animation typing a long text with many fades
// running, the snapping grid placing a full shop list, and the card wheel turning a set of cards.
// Goals: a text animation frame over 500 characters with 20 fades running under 20 us; placing 200
// items and a carousel frame of 20 cards each under 10 us. None allocates per frame after the first
// (`allocations` counts the measured frames' heap allocations). A tiled non-maskable image at the
// 65,000-vertex cap rebuilds its mesh under 2 ms (goal in us).
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/BackgroundCarousel.h"
#include "ui/framework/widgets/NonMaskableImage.h"
#include "ui/framework/widgets/Paging.h"
#include "ui/framework/widgets/TextAnimationController.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

template <typename Frame>
void Measure(benchmark::State& state, double goalMicroseconds, Frame frame) {
    frame();  // the first frame may allocate
    double seconds = 0.0;
    std::int64_t frames = 0;
    bench::StartCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const std::size_t allocations = bench::CountedAllocations();
    state.counters["measured"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = goalMicroseconds;
    state.counters["allocations"] = static_cast<double>(allocations);
}

// 500 characters: the first 20 fade in at once (no pause after a letter) and take ages, then a
// blank (drawn by no fade) whose pause holds the animation while the 20 fades run on.
void BM_TextAnimationFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Text");
    object.SetActive(false);
    auto& label = object.AddComponent<ui::RichTextLabel>();
    label.SetText(std::string(20, 'a') + " " + std::string(479, 'b'));
    auto& controller = object.AddComponent<TextAnimationController>();
    controller._textHolder = engine::ObjectRef<ui::RichTextLabel>(&label);
    controller._delayInit = 0.0f;
    controller._delayCharShowFast = 0.0f;
    controller._delayCharShowShort = 1e9f;
    controller._timeCharShow = 1e9f;
    object.SetActive(true);
    if (controller.RunningFades() != 20) {
        state.SkipWithError("the fades did not start");
        return;
    }
    Measure(state, 20.0, [&] {
        controller.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(label.GetTextInfo().meshInfo[0].colors32.data());
    });
}
BENCHMARK(BM_TextAnimationFrame);

void BM_LayoutSnapPlacing200(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& viewport = engine.CreateGameObject("Viewport");
    viewport.AddComponent<ui::RectTransform>().SetSizeDelta({1000, 500});
    engine::GameObject& grid = viewport.CreateChild("Grid");
    grid.SetActive(false);
    grid.AddComponent<ui::RectTransform>();
    for (int i = 0; i < 200; ++i) {
        grid.CreateChild("Item" + std::to_string(i)).AddComponent<ui::RectTransform>();
    }
    auto& snap = grid.AddComponent<HorizontalLayoutSnap>();
    snap._cellSize = {180, 225};
    snap._spacing = {20, 20};
    grid.SetActive(true);
    snap.Refresh();
    Measure(state, 10.0, [&] { snap.PlaceItems(); });
}
BENCHMARK(BM_LayoutSnapPlacing200);

class BenchCard final : public engine::Component, public ICarouselItem {
public:
    engine::Transform& Transform() override { return GetGameObject().GetTransform(); }
    engine::Transform& Root() override { return GetGameObject().GetTransform(); }
    BackgroundCarousel* Carousel() const override { return m_carousel; }
    void Carousel(BackgroundCarousel* carousel) override { m_carousel = carousel; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void ResetToParent() override {}
    bool shown = false;

private:
    BackgroundCarousel* m_carousel = nullptr;
};

void BM_CarouselFrame20(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<ui::Canvas>().SetPixelSize({1920, 1080});
    canvas.AddComponent<ui::RectTransform>();
    engine::GameObject& object = canvas.CreateChild("Carousel");
    object.AddComponent<ui::RectTransform>();
    auto& container = object.CreateChild("Cards").AddComponent<ui::RectTransform>();
    auto& carousel = object.AddComponent<BackgroundCarousel>();
    carousel.itemContainer = engine::ObjectRef<ui::RectTransform>(&container);
    for (int i = 0; i < 20; ++i) {
        carousel.RegisterItem(engine.CreateGameObject("Card").AddComponent<BenchCard>());
    }
    float target = 0.3f;
    Measure(state, 10.0, [&] {
        carousel.SetRotation(carousel.CurrentRotation(), target);
        target = target > 0.9f ? 0.3f : target + 0.001f;
        carousel.Tick(1.0f / 60.0f);
    });
}
BENCHMARK(BM_CarouselFrame20);

// A tiled image asking for 80,000 tiles, drawn at the cap of 65,000 vertices. Goal: under 2 ms.
void BM_NonMaskableTiledAtTheCap(benchmark::State& state) {
    engine::Engine engine;
    engine::Log::SetEnabled(false);
    engine::GameObject& object = engine.CreateGameObject("Floor");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({400, 200});
    auto& image = object.AddComponent<NonMaskableImage>();
    image.type(ui::ImageType::Tiled);
    image.sprite(ui::Sprite{"Tile", 1, 1, {0, 0}});
    Measure(state, 2000.0, [&] { benchmark::DoNotOptimize(image.Rebuild().data()); });
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_NonMaskableTiledAtTheCap);

}  // namespace
}  // namespace fd
