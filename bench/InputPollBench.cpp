// One frame of the input layer checker's poll with 5,000 colliders in the scene (budget 0.2 ms per
// frame, and no allocation in the frame). A finger held on a movable building long enough to drag
// it moves a little each frame: the poll casts the nearest hit on every layer for the held touch
// and the filtered ray on the ground for the drag, and dispatches the drag signals. The pointer's
// touches are set outside the measured part.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "camera/input/InputLayerChecker.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "core/clock/IClockEnvironment.h"
#include "core/input/TouchInputController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/ConstructionControllerStub.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kColliders = 5000;
constexpr int kBuildingsLayer = 8;
constexpr int kGroundLayer = 9;

class FixedClock final : public IClockEnvironment {
public:
    double RealtimeSinceStartup() const override { return 0.0; }
    double UtcNowSeconds() const override { return 0.0; }
    void SetTimeScale(float /*scale*/) override {}
};

class ReadyModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

class MovableHouse final : public test::StubMapBuilding {
public:
    using StubMapBuilding::IsMovable;
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return Id_IMapObject(1); }
    bool IsMovable() const override { return true; }
};

input::Touch Finger(engine::Vector2 at, input::TouchPhase phase) {
    input::Touch touch;
    touch.position = at;
    touch.phase = phase;
    return touch;
}

void BM_InputPollFrameWith5000Colliders(benchmark::State& state) {
    engine::ScopedLogCapture log;
    input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
    input::LayerMask::SetLayerName(kGroundLayer, "Ground");
    engine::Engine engine;
    input::PointerInput pointer(&engine);
    pointer.SetScreenSize(1080, 1920);
    engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    cameraObject.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
    input::Camera& camera = cameraObject.AddComponent<input::Camera>();
    engine::GameObject& ground = engine.CreateGameObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.AddComponent<input::BoxCollider>().size = {400.0f, 0.02f, 400.0f};
    // The building under the finger, then the rest of the city's colliders around it.
    engine::GameObject& houseObject = engine.CreateGameObject("House");
    houseObject.SetLayer(kBuildingsLayer);
    houseObject.AddComponent<input::BoxCollider>().center = {0.0f, 0.5f, 0.0f};
    const auto model = std::make_shared<MovableHouse>();
    houseObject.AddComponent<MapObjectView>().MapObjectModel(model);
    for (int i = 2; i < kColliders; ++i) {
        engine::GameObject& object = engine.CreateGameObject("Collider");
        object.SetLayer(kBuildingsLayer);
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 70) * 2.0f - 70.0f, 0.0f, static_cast<float>(i / 70) * 2.0f - 70.0f});
        object.AddComponent<input::BoxCollider>().center = {0.0f, 0.5f, 0.0f};
    }

    // The game's context, over this scene's pointer, with a stopped clock, the game ready and build
    // mode off.
    FixedClock clock;
    ReadyModel loading;
    fd::testing::ConstructionControllerStub controller;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<input::PointerInput>().ToValue(pointer);
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<IGameLoadingModel>().ToValue(static_cast<IGameLoadingModel&>(loading));
    binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(controller));
    auto& touch = engine.CreateGameObject("Input").AddComponent<TouchInputController>();
    binder.Bind<IInputController>().ToValue(static_cast<IInputController&>(touch));
    auto& checker = engine.CreateGameObject("InputLayerChecker").AddComponent<InputLayerChecker>();
    engine.Tick(1.0f / 60.0f);

    // Down on the house and held past the long touch: the touch drags it.
    const engine::Vector3 at = camera.WorldToScreenPoint({0.0f, 0.5f, 0.0f});
    const engine::Vector2 point{at.x, at.y};
    pointer.SetTouches({Finger(point, input::TouchPhase::Began)});
    engine.Tick(1.0f / 60.0f);
    for (int i = 0; i < 60; ++i) {
        pointer.SetTouches({Finger(point, input::TouchPhase::Stationary)});
        engine.Tick(1.0f / 60.0f);
    }
    if (checker.InputCurrentAction() != InputCurrentAction::DragObject) {
        state.SkipWithError("the held touch does not drag the house");
        return;
    }
    const std::vector<input::Touch> frames[2] = {
        {Finger(point + engine::Vector2{3.0f, 0.0f}, input::TouchPhase::Moved)},
        {Finger(point, input::TouchPhase::Moved)}};

    std::chrono::steady_clock::duration elapsed{};
    std::size_t frame = 0;
    bench::StartCountingAllocations();
    bench::PauseCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        std::vector<input::Touch> next = frames[frame++ % 2];
        pointer.SetTouches(std::move(next));
        const auto start = std::chrono::steady_clock::now();
        bench::ResumeCountingAllocations();
        checker.Poll();
        bench::PauseCountingAllocations();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.2;
    state.counters["allocations"] = static_cast<double>(allocations);
    input::LayerMask::ResetNames();
}
BENCHMARK(BM_InputPollFrameWith5000Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
