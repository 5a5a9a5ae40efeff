// The drag-and-drop service's flying update with 5,000 colliders in the scene (goal 0.3 ms per
// frame, and no allocation in the frame): the sphere cast of radius 0.5 from the main camera through
// the lifted view fills the buffer of 100 hits (a stack of views under it, roads and ruins among
// them), the candidates are sorted stably by priority, each hit's view is looked up, and the kind
// of drop that casts is told its target.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "city/merge/dragdrop/DragAndDropBehaviourBase.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "city/merge/dragdrop/DragAndDropService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/AttentionModelFakes.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kColliders = 5000;
constexpr int kStacked = 150;
constexpr int kBuildingsLayer = 8;

// A kind of drop that casts and takes every view.
class TakesAnything final : public DragAndDropBehaviourBase {
public:
    bool CanStart(MapObjectView& /*dragged*/) override { return true; }
    bool CanDrop(MapObjectView& /*target*/) override { return true; }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}
};

// A lifted dwelling that can be delivered whole: the repairable and the platform drops start.
class LiftedDwelling final : public test::AttentionModelState,
                             public IDwellingHouseMapObject,
                             public IMapObjectProvider {
public:
    void TryClaimReward() override {}
    void UpdateUiPiece() override {}
};

// The scene both benchmarks fly over: a camera looking down, the lifted view at height 200 above a
// stack of 150 views, and a field of views beside the stack up to 5,000 colliders in all. The model
// of each stacked view comes from `stackedModel(i)`.
class FlyingScene {
public:
    explicit FlyingScene(std::shared_ptr<test::AttentionModelState> liftedModel,
                         const std::function<std::shared_ptr<test::AttentionModelState>(int)>& stackedModel) {
        input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
        engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
        cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        cameraObject.GetTransform().SetPosition({0.0f, 500.0f, 0.0f});
        cameraObject.AddComponent<input::Camera>();

        lifted = &Place({0.0f, 200.0f, 0.0f}, std::move(liftedModel));
        for (int i = 0; i < kStacked; ++i) {
            Place({0.0f, static_cast<float>(i), 0.0f}, stackedModel(i));
        }
        for (int i = kStacked + 1; i < kColliders; ++i) {
            Place({static_cast<float>(i % 70) * 2.0f + 3.0f, 0.0f, static_cast<float>(i / 70) * 2.0f - 70.0f},
                  Factory());
        }
    }
    FlyingScene(const FlyingScene&) = delete;
    FlyingScene& operator=(const FlyingScene&) = delete;
    ~FlyingScene() { input::LayerMask::ResetNames(); }

    static std::shared_ptr<test::AttentionModelState> Factory() {
        auto model = std::make_shared<test::AttentionModelState>();
        model->kind = MapObjectintTypes::Factory;
        return model;
    }

    engine::Engine engine;
    MapObjectView* lifted = nullptr;

private:
    MapObjectView& Place(engine::Vector3 at, std::shared_ptr<test::AttentionModelState> model) {
        engine::GameObject& object = engine.CreateGameObject("View");
        object.SetLayer(kBuildingsLayer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<input::SphereCollider>().radius = 0.5f;
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        m_models.push_back(std::move(model));
        return view;
    }

    std::vector<std::shared_ptr<IMapObject>> m_models;
};

// Times the service's flying update per frame (goal 0.3 ms) and counts what the frames allocate.
void MeasureFlyingUpdate(benchmark::State& state, DragAndDropService& service) {
    std::chrono::steady_clock::duration elapsed{};
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        service.FlyingUpdate();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.3;
    state.counters["allocations"] = static_cast<double>(allocations);
    service.Deactivate();
    service.Dispose();
}

void BM_DragAndDropFlyingUpdateWith5000Colliders(benchmark::State& state) {
    // Every third stacked view a road, every fiftieth a ruin.
    FlyingScene scene(FlyingScene::Factory(), [](int i) -> std::shared_ptr<test::AttentionModelState> {
        if (i % 50 == 49) {
            return std::make_shared<test::AttentionRuin>();
        }
        auto model = FlyingScene::Factory();
        if (i % 3 == 0) {
            model->kind = MapObjectintTypes::Road;
        }
        return model;
    });
    bench::BenchGameContext context{scene.engine};
    DragAndDropService service([] {
        DragAndDropService::BehaviourList kinds;
        kinds.push_back(std::make_unique<TakesAnything>());
        return kinds;
    });
    context.Binder().InjectInto(service);
    service.Init();
    service.Activate(*scene.lifted);
    service.FlyingUpdate();
    if (!service.IsActive()) {
        state.SkipWithError("the cast finds no target under the lifted view");
        return;
    }
    MeasureFlyingUpdate(state, service);
}
BENCHMARK(BM_DragAndDropFlyingUpdateWith5000Colliders)->Unit(benchmark::kMillisecond);

// The same frame with the game's repairable and platform drops started: every view under the lifted
// one is asked whether it is a repairable building or a platform (none is), each frame.
void BM_DragAndDropFlyingUpdateWithTheConsumerDrops(benchmark::State& state) {
    auto liftedModel = std::make_shared<LiftedDwelling>();
    liftedModel->mapId = Id_IMapObject(1);
    FlyingScene scene(liftedModel, [](int) { return FlyingScene::Factory(); });
    bench::BenchGameContext context{scene.engine};
    DragAndDropService service([] {
        DragAndDropService::BehaviourList kinds;
        kinds.push_back(std::make_unique<RepairableDragAndDropBehaviour>());
        kinds.push_back(std::make_unique<PlatformRequirementsDragAndDropBehaviour>());
        return kinds;
    });
    context.Binder().InjectInto(service);
    service.Init();
    service.Activate(*scene.lifted);
    const auto* repairs = service.GetBehavior<RepairableDragAndDropBehaviour>();
    const auto* platforms = service.GetBehavior<PlatformRequirementsDragAndDropBehaviour>();
    if (repairs == nullptr || platforms == nullptr || !repairs->IsStarted() || !platforms->IsStarted()) {
        state.SkipWithError("the repairable and platform drops did not start");
        return;
    }
    service.FlyingUpdate();
    MeasureFlyingUpdate(state, service);
}
BENCHMARK(BM_DragAndDropFlyingUpdateWithTheConsumerDrops)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
