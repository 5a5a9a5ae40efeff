// The city camera's hot steps in the game's context, on a camera object built as the game scene
// builds it (the border box, the engine camera, the camera view and its mediator):
// - the keep-in-view loop of the follow state while its entry zoom runs: 100 jumps of the camera
//   toward a lifted building that went far off the screen's centre; goal: under 0.5 ms;
// - a drag step (the camera service's Swipe, through the mediator to the view and its border
//   clamp), and the frames of a swipe and a zoom inertia running out: no heap allocation.
#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "camera/GameCameraSettingsJson.h"
#include "camera/states/CameraBuildingStates.h"
#include "camera/states/CameraStateMachine.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/View.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFollowedId = 7;
constexpr double kKeepInViewGoalMilliseconds = 0.5;

// The shipped camera settings asset.
std::shared_ptr<GameCameraSettings> ShippedCameraSettings() {
    auto settings = std::make_shared<GameCameraSettings>();
    std::ifstream file(std::string(FD_SOURCE_DIR) + "/data/settings/GameCameraSettings.json");
    if (file) {
        from_json(nlohmann::json::parse(file), *settings);
    }
    return settings;
}

// The lifted building the follow state looks up by its map id.
class FollowedManager final : public testing::GameManagerStub {
public:
    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>& accepts,
                                                    std::string_view /*typeName*/) const override {
        return mapId.Value() == kFollowedId && model != nullptr && accepts(*model) ? model : nullptr;
    }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        return mapObject != nullptr && mapObject == model ? view : nullptr;
    }

    std::shared_ptr<IMapObject> model;
    MapObjectView* view = nullptr;
};

// The game's context over a scene with the city camera under the context's root object.
struct CameraScene {
    CameraScene() : context(engine, Values()) {
        ioc::InjectionBinder& binder = context.Binder();
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
        engine::GameObject& root = engine.CreateGameObject("Game");
        root.AddComponent<ioc::ContextView>().SetContext(&context.Context());
        auto& bounds = engine.CreateGameObject("CameraBounds", &root).AddComponent<CameraBounds>();
        bounds.Bounds = {{0.0f, 0.0f, 0.0f}, {1000.0f, 1.0f, 1000.0f}};
        cameraObject = &engine.CreateGameObject("Main Camera", &root);
        cameraObject->SetTag(std::string(input::Camera::kMainCameraTag));
        cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(
            MapObjectGeometry::kCameraPitchDegrees, MapObjectGeometry::kCameraYawDegrees, 0.0f));
        cameraObject->GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
        camera = &cameraObject->AddComponent<input::Camera>();
        camera->orthographicSize = 8.0f;
        auto& view = cameraObject->AddComponent<CameraView>();
        view.cameraBounds = &bounds;
        engine.Tick(kFrame);
        service = &binder.Get<IGameCamera>();
        state = &binder.Get<IGameCameraModel>();
    }
    static testing::GameContextValues Values() {
        testing::GameContextValues values;
        values.cameraSettings = ShippedCameraSettings();
        return values;
    }
    // The ground point at the centre of the screen.
    engine::Vector3 GroundAtCentre() const {
        const input::Ray ray =
            camera->ScreenPointToRay({static_cast<float>(camera->pixelWidth) * 0.5f,
                                      static_cast<float>(camera->pixelHeight) * 0.5f, 0.0f});
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }

    engine::Engine engine;
    FollowedManager manager;
    bench::BenchGameContext context;
    engine::GameObject* cameraObject = nullptr;
    input::Camera* camera = nullptr;
    IGameCamera* service = nullptr;
    IGameCameraModel* state = nullptr;
};

// The state machine of one state: the follow of a lifted building with a zoom on entry, which
// keeps the building in view for as long as that zoom runs.
std::shared_ptr<engine::AnimatorController> FollowStateMachine() {
    return ReadCameraStateMachine(nlohmann::json::parse(R"({
        "defaultState": "MoveBuilding",
        "parameters": {
            "bools": {"isGameLoading": false, "isSelectingBuilding": false, "isMovingBuilding": true,
                      "isBuildingRoad": false, "isNearMergeBuilding": false, "isMergingBuilding": false,
                      "isTouchingGround": false, "skipMoveBuildingZoom": false},
            "ints": {"selectedMapObjectId": 7}
        },
        "states": [{"name": "MoveBuilding", "behaviours": [{"type": "CameraMoveBuildingState",
            "fields": {"zoomCamera": true, "_speedKeepDistance": 1.0, "_objectPositionSmoothness": 8.0,
                       "MinMaxValue": {"x": 0.2, "y": 0.8}}}]}],
        "transitions": []
    })"));
}

void BM_KeepInViewOfALiftedBuilding(benchmark::State& state) {
    CameraScene scene;
    // The lifted building at the centre of the screen when the follow starts.
    engine::GameObject& building = scene.engine.CreateGameObject("Statue");
    building.GetTransform().SetPosition(scene.GroundAtCentre());
    scene.manager.view = &building.AddComponent<MapObjectView>();
    scene.manager.model = std::make_shared<test::StubMapBuilding>();
    auto& machine = scene.cameraObject->AddComponent<engine::Animator>();
    machine.SetController(FollowStateMachine());
    scene.engine.Tick(kFrame);
    const std::vector<CameraMoveBuildingState*> follows = machine.GetBehaviours<CameraMoveBuildingState>();
    if (follows.empty() || !follows.front()->registeredWithContext() ||
        follows.front()->DidFinishInitialZoom()) {
        state.SkipWithError("the follow state did not start keeping the building in view");
        return;
    }
    CameraMoveBuildingState& follow = *follows.front();
    // The finger took the building far off the centre; its smoothed position catches up (the
    // camera follows meanwhile, and goes back to where it was for each measured loop).
    const Vector3F start = Vector3F::ConverterVect3(scene.cameraObject->GetTransform().Position());
    building.GetTransform().SetPosition(scene.GroundAtCentre() + engine::Vector3{30.0f, 0.0f, -30.0f});
    for (int frame = 0; frame < 120; ++frame) {
        scene.engine.Tick(kFrame);
    }
    std::int64_t jumps = 0;
    signals::ScopedConnection counting = scene.context.Binder().Get<SignalOnAutoSwipeCamera>().AddListener(
        [&jumps](Vector3F, CameraSwipeMode, CameraDuration, bool) { ++jumps; });
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        scene.service->SwipeTo(start, CameraSwipeMode::Jump, std::nullopt, true);
        const std::int64_t before = jumps;
        const auto begin = std::chrono::steady_clock::now();
        follow.KeepInView();
        elapsed += std::chrono::steady_clock::now() - begin;
        if (jumps - before != 100) {
            state.SkipWithError("the loop did not make its 100 jumps");
            return;
        }
        benchmark::DoNotOptimize(scene.cameraObject->GetTransform().Position());
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kKeepInViewGoalMilliseconds;
}
BENCHMARK(BM_KeepInViewOfALiftedBuilding)->Unit(benchmark::kMicrosecond);

// A drag step of the camera, back and forth over the ground: no allocation.
void BM_CameraSwipeStep(benchmark::State& state) {
    CameraScene scene;
    const Vector3F steps[2] = {{0.02f, 0.0f, 0.01f}, {-0.02f, 0.0f, -0.01f}};
    std::size_t step = 0;
    scene.service->Swipe(steps[1]);
    bench::StartCountingAllocations();
    bench::PauseCountingAllocations();
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bench::ResumeCountingAllocations();
        scene.service->Swipe(steps[step++ % 2]);
        bench::PauseCountingAllocations();
        elapsed += std::chrono::steady_clock::now() - begin;
        benchmark::DoNotOptimize(scene.cameraObject->GetTransform().Position());
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double count = static_cast<double>(state.iterations());
    state.counters["measured"] = count > 0 ? static_cast<double>(allocations) / count : 0.0;
    state.counters["goal"] = 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["step_us"] =
        count > 0 ? std::chrono::duration<double, std::micro>(elapsed).count() / count : 0.0;
}
BENCHMARK(BM_CameraSwipeStep);

// The frames in which a swipe inertia and a zoom inertia run out (each frame one step of both,
// through the mediator to the view): no allocation. Starting them is not counted.
void BM_CameraInertiaFrames(benchmark::State& state) {
    CameraScene scene;
    constexpr int kFrames = 30;
    bench::StartCountingAllocations();
    bench::PauseCountingAllocations();
    std::int64_t frames = 0;
    bool ran = true;
    float sign = 1.0f;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        // A pinch step and a drag step, then both fingers up: the inertias start (back and forth,
        // so that the camera stays clear of the border box).
        scene.service->Zoom(0.05f * sign);
        scene.service->Swipe(Vector3F{0.05f, 0.0f, 0.03f} * sign);
        scene.service->ZoomFinish();
        scene.service->SwipeEnd();
        sign = -sign;
        const Vector3F moving = scene.state->PositionProperty()->Value();
        state.ResumeTiming();
        bench::ResumeCountingAllocations();
        for (int frame = 0; frame < kFrames; ++frame) {
            scene.engine.Tick(kFrame);
        }
        bench::PauseCountingAllocations();
        state.PauseTiming();
        ran = ran && !(scene.state->PositionProperty()->Value() == moving);
        frames += kFrames;
        // Both run out before the next start.
        for (int frame = 0; frame < 60; ++frame) {
            scene.engine.Tick(kFrame);
        }
        state.ResumeTiming();
    }
    if (!ran) {
        state.SkipWithError("the inertia did not move the camera");
        return;
    }
    const std::size_t allocations = bench::CountedAllocations();
    state.counters["measured"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CameraInertiaFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
