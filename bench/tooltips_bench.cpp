// The shared message tooltip's frame: shown over a card that moves every frame, the tooltip
// follows it after the frame and is kept on the 1080 x 1920 overlay canvas (the card sits at the
// canvas's edge, so the tooltip is moved back every frame). Goal: one frame under 0.05 ms, with no
// allocation in the frame (`allocations`, the total over all measured frames).
//
// The special items tooltip's space check (whether its building can be dropped: the placement
// service asked for a constructable position of the building's footprint around the camera's
// centre, as the tooltip asks on every show) on a Town sector of 128 x 128 cells whose every cell
// is taken, so every ring is walked and nothing is found. Goal: under 5 ms.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "AllocationCount.h"
#include "city/map/MapObjectPlacementTestDoubles.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/OverlayUiManager.h"
#include "ui/hud/tooltips/TooltipView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kGoalMilliseconds = 0.05;

void BM_SimpleTooltipFollowsItsCardOnScreen(benchmark::State& state) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::GameObject& canvas = engine.CreateGameObject("Overlay");
    ui::RectTransform& screen = canvas.AddComponent<ui::RectTransform>();
    screen.SetPivot({0.0f, 0.0f});
    screen.SetSizeDelta({1080.0f, 1920.0f});
    test::OverlayUiManager ui;
    ui.overlay = &screen;
    engine::GameObject& object = engine.CreateGameObject("Tooltip");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({300.0f, 80.0f});
    engine.CreateGameObject(std::string(SimpleTooltip::kText), &object).AddComponent<ui::TextLabel>();
    auto& tooltip = object.AddComponent<SimpleTooltip>();
    tooltip.jUiManager = &ui;
    engine::GameObject& card = engine.CreateGameObject("Card");
    auto& cardRect = card.AddComponent<ui::RectTransform>();
    cardRect.SetSizeDelta({150.0f, 150.0f});
    cardRect.SetPivotScreenPoint({1060.0f, 1900.0f});
    TooltipData data;
    data.Message = "wheat";
    data.Anchor = &card;
    tooltip.Show(data);
    double seconds = 0.0;
    std::int64_t frames = 0;
    bench::StartCountingAllocations();
    for (auto _ : state) {
        bench::PauseCountingAllocations();
        cardRect.SetPivotScreenPoint({1060.0f - static_cast<float>(frames % 4), 1900.0f});
        bench::ResumeCountingAllocations();
        const auto start = std::chrono::steady_clock::now();
        tooltip.UpdatePosition();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        benchmark::DoNotOptimize(object.GetComponent<ui::RectTransform>()->PivotScreenPoint());
    }
    state.counters["allocations"] = static_cast<double>(bench::CountedAllocations());
    state.counters["measured"] = frames > 0 ? seconds * 1e3 / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
}
BENCHMARK(BM_SimpleTooltipFollowsItsCardOnScreen);

void BM_SpecialTooltipSpaceCheckOnAFullSector(benchmark::State& state) {
    constexpr int kSide = 128;
    constexpr double kSpaceGoalMilliseconds = 5.0;
    test::PlacementWorld world(kSide, kSide);
    world.camera.cell = {kSide / 2, kSide / 2};
    world.service.cameraView = &world.camera;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            auto piece = world.Place(engine::Vector2Int{x, y}, 100 + y * kSide + x, engine::Vector2Int{1, 1});
            piece->position = Vector2F(static_cast<float>(x), static_cast<float>(y));
            world.map->GetMapObjects().push_back(piece);
        }
    }
    if (world.service.HasConstructionPosition(nullptr, BusinessSectorsTypes::Town, engine::Vector2Int{2, 2},
                                              std::nullopt)) {
        state.SkipWithError("the full sector has room");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(world.service.HasConstructionPosition(
            nullptr, BusinessSectorsTypes::Town, engine::Vector2Int{2, 2}, std::nullopt));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["measured"] =
        state.iterations() > 0 ? seconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kSpaceGoalMilliseconds;
}
BENCHMARK(BM_SpecialTooltipSpaceCheckOnAFullSector)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
