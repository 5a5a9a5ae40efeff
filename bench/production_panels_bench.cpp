// One frame of dragging a good's card over the open factory panel (budget 0.2 ms): the panel of the
// game's template on a 1080 x 1920 canvas, its wheel of six cards filled, and the selected card
// picked out of the wheel; each measured frame moves the pointer to the other side of the drop area
// and ticks the engine, so the card follows the pointer, looks the drop target up under it (the
// event system's cast through the whole panel) and tells the targets it entered and left.
#include <chrono>
#include <memory>
#include <vector>

#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableItem.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

void BM_ProductionPanelDragFrameWithReceiverLookup(benchmark::State& state) {
    // The views here are built outside a game context; the warning each gives about that is kept
    // out of the benchmark's output.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    ui::EventSystem events;
    assets::TemplateRegistry registry;
    registry.Register("FactoryPanel", &BuildFactoryPanel);
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<ui::Canvas>().SetPixelSize({1080.0f, 1920.0f});
    canvas.AddComponent<ui::GraphicRaycaster>();
    canvas.AddComponent<ui::RectTransform>();
    FactoryPanelView* panel =
        engine::Instantiate(*registry.Build("FactoryPanel"), &canvas)->GetComponent<FactoryPanelView>();
    if (panel == nullptr) {
        state.SkipWithError("the factory panel template has no view");
        return;
    }
    for (int i = 0; i < 6; ++i) {
        DraggableFactoryProductItem* card = panel->GetItem(i);
        card->jEventSystem = &events;
        card->SetProduct(
            std::make_shared<ProducingItemData>(ProducingItemData::ProductAmounts{{1, 2}}, i + 1, 1, 60.0f),
            true, false);
    }
    panel->SetDragReceiverActive(true);
    engine.Tick(1.0f / 60.0f);
    const engine::Vector2 drop = ui::FindDescendant(panel->GetGameObject(), FactoryPanelView::kDropArea)
                                     ->GetComponent<ui::RectTransform>()
                                     ->ScreenRect()
                                     .Center();
    DraggableFactoryProductItem* card = panel->GetItem(1);
    const engine::Vector2 from =
        card->GetGameObject().GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(from);
    card->OnBeginDrag(*events.Pointer(ui::EventSystem::kMousePointerId));
    int entered = 0;
    DragReceiver* area = panel->GetDragReceiver();
    area->jSignalOnDragObjectEnter.AddListener([&entered](IDraggableItem*, DragReceiver*) { ++entered; })
        .Forget();

    std::chrono::steady_clock::duration elapsed{};
    bool inside = false;
    for ([[maybe_unused]] auto _ : state) {
        // In and out of the drop area in turn: every frame changes the target under the pointer.
        inside = !inside;
        events.PointerMove(inside ? drop : engine::Vector2(drop.x, drop.y + 600.0f));
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 60.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (entered == 0 && state.iterations() > 1) {
        state.SkipWithError("the dragged card never entered the drop area");
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.2;
    card->CancelDrag();
    events.PointerUp(drop);
}
BENCHMARK(BM_ProductionPanelDragFrameWithReceiverLookup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
