// The impostors' frame: 100 3D models in view of the main camera, each drawn by its own camera at
// 12 refreshes a second, as the walking characters and cars of a busy city are. One frame is the
// impostor renderer's frame tick: the frustum test of every quad and the refreshes that come due.
// Goal: one frame under 0.05 ms, headless.
#include <chrono>
#include <memory>
#include <string>

#include "BenchGameContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/CameraRendererSettings.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kImpostors = 100;
constexpr double kGoalMilliseconds = 0.05;

class BenchSettings final : public ICameraRendererSettingsSource {
public:
    BenchSettings() {
        auto group = std::make_shared<RenderGroup>();
        group->name = "characters";
        group->layer = 15;
        group->frameRate = 12;
        group->material = std::make_shared<engine::Material>("Impostor", "Unlit/Transparent");
        settings->groups.push_back(std::move(group));
    }
    std::shared_ptr<CameraRendererSettings> Load() override { return settings; }
    std::shared_ptr<CameraRendererSettings> settings = std::make_shared<CameraRendererSettings>();
};

void BM_ImpostorsFrameOf100(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context(engine);
    BenchSettings settings;
    context.Binder().Bind<ICameraRendererSettingsSource>().ToValue(
        static_cast<ICameraRendererSettingsSource&>(settings));
    const auto manager = context.Binder().GetInstance<CameraRendererManager>();
    manager->Init();

    engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<input::Camera>().orthographicSize = 20.0f;
    for (int i = 0; i < kImpostors; ++i) {
        engine::GameObject& model = engine.CreateGameObject("Model");
        model.SetLayer(15);
        model.GetTransform().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 0.0f});
        for (int part = 0; part < 3; ++part) {
            engine::GameObject& child = model.CreateChild("Part");
            child.SetLayer(15);
            child.AddComponent<engine::Renderer>();
        }
        manager->AddRendererItem(model, nullptr, "characters");
    }
    engine.Tick(1.0f / 60.0f);  // the frame's time, which each tick adds to the impostors' waits
    manager->OnUpdate();        // the first refreshes replace the textures made at registration

    double seconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager->OnUpdate();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    benchmark::DoNotOptimize(manager->ItemCount());
    state.counters["measured"] = frames > 0 ? seconds * 1e3 / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
}
BENCHMARK(BM_ImpostorsFrameOf100);

}  // namespace
}  // namespace fd
