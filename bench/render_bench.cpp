// The desktop renderer over the loaded city: three sector map views of 2,000 placed and sorted
// views each, every view drawing a sprite, side by side as a grown city's sectors lie, seen
// through a camera turned and zoomed as the game's (so, as in the game, most views lie off the
// screen and only those it shows are drawn), and a HUD of buttons, icons and labels. The draw list
// is built in under 2 ms; with the SDL2 back end it is rasterised offscreen at 540 x 960 in under
// 30 ms, and a frame's game logic with a window attached costs at most 1.05 times what it costs
// without one (the window is fed and drawn outside the frame; the ratio is the counter).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchGameContext.h"
#include "core/utilities/MapObjectGeometry.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/render/DrawList.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

#if defined(FD_HAS_RENDERER)
#include "platform/render/Screen.h"
#endif

#include "SectorModel.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kRowSlots = 45;
constexpr int kSectorViews = 2000;
// A sector's side in cells: rows of kRowSlots slots of three cells.
constexpr int kSectorSide = 3 * kRowSlots;
// The game camera's widest zoom (GameCameraSettings' maximum: half the screen's height in world
// units), where it shows the most of the city.
constexpr float kWidestZoom = 10.0f;

// A new view with a sprite for every model.
class DrawnViews final : public test::StubMapObjectsGenerator {
public:
    explicit DrawnViews(engine::Engine& engine) : m_engine(engine) {}
    using StubMapObjectsGenerator::GetMapObjectView;
    MapObjectView* GetMapObjectView(IMapObject*) override {
        engine::GameObject& object = m_engine.CreateGameObject("View");
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        const int made = m_made++;
        const float size = 100.0f + 50.0f * static_cast<float>(made % 4);
        renderer.SetSprite(ui::Sprite{"building_" + std::to_string(made % 40), size, size, {size / 2, 0}});
        return &object.AddComponent<MapObjectView>();
    }

private:
    engine::Engine& m_engine;
    int m_made = 0;
};

// The loaded city and its HUD in one scene, the camera framing every sprite.
class RenderedCity {
public:
    RenderedCity() : m_factory(m_engine), m_context(m_engine, ShippedGrid()) {
        m_context.Binder().Bind<IMapObjectsGenerator>().ToValue(
            static_cast<IMapObjectsGenerator&>(m_factory));
        m_context.Binder().Bind<tasks::WorkerPool>().ToValue(m_pool);
        m_context.Binder().Bind<rx::MainThreadDispatcher>().ToValue(m_dispatcher);
        int mapId = 1;
        int placed = 0;
        for (BusinessSectorsTypes sector :
             {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
            engine::GameObject& map = m_engine.CreateGameObject("CityMapView");
            // The sectors side by side along the map's x axis, the middle one in the middle.
            map.GetTransform().SetPosition({static_cast<float>((placed++ - 1) * kSectorSide), 0.0f, 0.0f});
            auto& view = map.AddComponent<CityMapView>();
            view.BusinessSector = sector;
            view.Initialize(3 * (kSectorViews / kRowSlots + 1), kSectorSide);
            for (int i = 0; i < kSectorViews; ++i) {
                const engine::Vector2Int footprint{1 + i % 3, 1 + (i / 3) % 3};
                m_models.push_back(std::make_shared<bench::SectorModel>(mapId++, sector, footprint));
                view.SetMapObject({3 * (i % kRowSlots), 3 * (i / kRowSlots)}, m_models.back(), nullptr);
            }
            view.IsSortEnabled = true;
            view.SortDepthObjects();
            m_pool.RunQueued();
            m_dispatcher.Drain();
        }
        FrameTheCity();
        MakeHud();
    }

    engine::Engine& Engine() { return m_engine; }

    // The city map settings' grid as shipped: one world unit a cell (a default grid of scale 0
    // would lay every view of a sector on one spot).
    static testing::GameContextValues ShippedGrid() {
        auto settings = std::make_shared<CityMapSettings>();
        settings->_gridCellScale = 1.0f;
        settings->_cellSize = 1.0f;
        settings->_buildingViewScale = 1.0f;
        testing::GameContextValues values;
        values.cityMapSettings = settings;
        return values;
    }

    void Frame() {
        m_engine.Tick(1.0f / 60.0f);
        m_dispatcher.Drain();
    }

private:
    // The game camera's look (its pitch and yaw, orthographic) at its widest zoom, centred on the
    // middle of the city, high above every view.
    void FrameTheCity() {
        engine::Bounds box;
        bool first = true;
        for (const ui::SpriteRenderer* renderer : m_engine.FindObjectsOfType<ui::SpriteRenderer>()) {
            const engine::Bounds bounds = renderer->WorldBounds();
            if (first) {
                box = bounds;
                first = false;
            } else {
                box.Encapsulate(bounds.Min());
                box.Encapsulate(bounds.Max());
            }
        }
        engine::GameObject& object = m_engine.CreateGameObject("Main Camera");
        object.SetTag(std::string(input::Camera::kMainCameraTag));
        const engine::Quaternion look = engine::Quaternion::Euler(MapObjectGeometry::kCameraPitchDegrees,
                                                                  MapObjectGeometry::kCameraYawDegrees, 0.0f);
        object.GetTransform().SetRotation(look);
        constexpr float kDistance = 500.0f;
        const engine::Vector3 forward = look * engine::Vector3{0.0f, 0.0f, 1.0f};
        object.GetTransform().SetPosition(box.center - forward * kDistance);
        auto& camera = object.AddComponent<input::Camera>();
        camera.orthographicSize = kWidestZoom;
    }

    void MakeHud() {
        engine::GameObject& hud = m_engine.CreateGameObject("HUD");
        hud.AddComponent<ui::Canvas>().SetSortingOrder(1);
        hud.AddComponent<ui::GraphicRaycaster>();
        hud.AddComponent<ui::RectTransform>();
        for (int i = 0; i < 40; ++i) {
            engine::GameObject& button = hud.CreateChild("Button");
            auto& rect = button.AddComponent<ui::RectTransform>();
            rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect.SetAnchoredPosition(
                {60.0f + 240.0f * static_cast<float>(i % 4), 80.0f + 110.0f * static_cast<float>(i / 4)});
            rect.SetSizeDelta({220.0f, 90.0f});
            button.AddComponent<ui::Image>().SetSprite(ui::Sprite{"button_frame", 64, 64, {}});
            engine::GameObject& caption = button.CreateChild("Caption");
            caption.AddComponent<ui::RectTransform>().SetSizeDelta({200.0f, 60.0f});
            caption.AddComponent<ui::RichTextLabel>().SetText("Build " + std::to_string(i));
        }
    }

    engine::Engine m_engine;
    rx::MainThreadDispatcher m_dispatcher{m_engine};
    tasks::WorkerPool m_pool{tasks::WorkerPool::kManual};
    DrawnViews m_factory;
    bench::BenchGameContext m_context;
    std::vector<std::shared_ptr<IMapObject>> m_models;
};

void SetRenderCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
}

void BM_DrawListOfTheLoadedCity(benchmark::State& state) {
    RenderedCity city;
    std::size_t items = 0;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const render::DrawList list = render::BuildDrawList(city.Engine());
        elapsed += std::chrono::steady_clock::now() - start;
        items = list.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    SetRenderCounters(state, elapsed, 2.0);
}
BENCHMARK(BM_DrawListOfTheLoadedCity)->Unit(benchmark::kMillisecond);

#if defined(FD_HAS_RENDERER)

void BM_OffscreenRasterOfTheLoadedCity(benchmark::State& state) {
    RenderedCity city;
    const render::DrawList list = render::BuildDrawList(city.Engine());
    render::OffscreenScreen screen;
    if (!screen.Error().empty()) {
        state.SkipWithError(screen.Error().c_str());
        return;
    }
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const render::RgbaImage image = screen.Draw(list, 0.5f);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(image.pixels.data());
    }
    SetRenderCounters(state, elapsed, 30.0);
}
BENCHMARK(BM_OffscreenRasterOfTheLoadedCity)->Unit(benchmark::kMillisecond);

// Frames with a window attached (fed before the frame, handed its list after it, which the window
// draws on its own thread while the next frame runs), then frames without one; only the frames
// themselves are timed, and the counter is the ratio of the medians (`with_us` and `without_us`
// are the medians). SDL's dummy video driver stands in for a display.
void BM_FrameLogicWithTheWindowAttached(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RenderedCity city;
    input::PointerInput pointer;
    render::WindowScreen window(1080, 1920, 0.5f);
    if (!window.Error().empty()) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        city.Frame();  // the first frames start the components: not a frame of the running game
    }
    std::vector<double> with;
    std::vector<double> without;
    // Frames with and without the window take turns, so that a change of the machine's load
    // weighs on both alike; a frame without it is followed by a pause as long as the last hand-over
    // to the window, so that both kinds of frame start after the same time away from the game (a
    // tiny frame after a pause runs on cold caches: that is no cost of the window).
    std::chrono::steady_clock::duration lastDraw{};
    for ([[maybe_unused]] auto _ : state) {
        const bool attached = with.size() <= without.size();
        if (attached) {
            window.Poll(pointer);
        }
        const auto start = std::chrono::steady_clock::now();
        city.Frame();
        const auto end = std::chrono::steady_clock::now();
        (attached ? with : without).push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (attached) {
            window.Draw(render::BuildDrawList(city.Engine()));
            lastDraw = std::chrono::steady_clock::now() - end;
        } else {
            std::this_thread::sleep_for(lastDraw);
        }
    }
    // Medians, so that a frame that runs a timer's work does not decide the ratio alone.
    const auto median = [](std::vector<double>& times) {
        std::ranges::sort(times);
        return times.empty() ? 0.0 : times[times.size() / 2];
    };
    const double withoutMs = median(without);
    const double withMs = median(with);
    state.counters["measured"] = withoutMs > 0.0 ? withMs / withoutMs : 0.0;
    state.counters["goal"] = 1.05;
    state.counters["with_us"] = withMs * 1000.0;
    state.counters["without_us"] = withoutMs * 1000.0;
}
BENCHMARK(BM_FrameLogicWithTheWindowAttached)->Iterations(200)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
}  // namespace fd
