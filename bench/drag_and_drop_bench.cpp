// The drag-and-drop service's flying update with 5,000 colliders in the scene (goal 0.3 ms per
// frame, and no allocation in the frame): the sphere cast of radius 0.5 from the main camera through
// the lifted view fills the buffer of 100 hits (a stack of views under it, roads and ruins among
// them), the candidates are sorted stably by priority, each hit's view is looked up, and the kind
// of drop that casts is told its target.
#include <chrono>
#include <memory>
#include <string>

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

void BM_DragAndDropFlyingUpdateWith5000Colliders(benchmark::State& state) {
    input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
    engine::Engine engine;
    engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    cameraObject.GetTransform().SetPosition({0.0f, 500.0f, 0.0f});
    cameraObject.AddComponent<input::Camera>();

    std::vector<std::shared_ptr<IMapObject>> models;
    const auto place = [&](engine::Vector3 at, MapObjectintTypes kind, bool ruin) -> MapObjectView& {
        engine::GameObject& object = engine.CreateGameObject("View");
        object.SetLayer(kBuildingsLayer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<input::SphereCollider>().radius = 0.5f;
        std::shared_ptr<test::AttentionModelState> model;
        if (ruin) {
            model = std::make_shared<test::AttentionRuin>();
        } else {
            model = std::make_shared<test::AttentionModelState>();
            model->kind = kind;
        }
        models.push_back(model);
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        return view;
    };
    MapObjectView& lifted = place({0.0f, 200.0f, 0.0f}, MapObjectintTypes::Factory, false);
    for (int i = 0; i < kStacked; ++i) {
        const MapObjectintTypes kind = i % 3 == 0 ? MapObjectintTypes::Road : MapObjectintTypes::Factory;
        place({0.0f, static_cast<float>(i), 0.0f}, kind, i % 50 == 49);
    }
    for (int i = kStacked + 1; i < kColliders; ++i) {
        place({static_cast<float>(i % 70) * 2.0f + 3.0f, 0.0f, static_cast<float>(i / 70) * 2.0f - 70.0f},
              MapObjectintTypes::Factory, false);
    }

    bench::BenchGameContext context{engine};
    DragAndDropService service([] {
        DragAndDropService::BehaviourList kinds;
        kinds.push_back(std::make_unique<TakesAnything>());
        return kinds;
    });
    context.Binder().InjectInto(service);
    service.Init();
    service.Activate(lifted);
    service.FlyingUpdate();
    if (!service.IsActive()) {
        state.SkipWithError("the cast finds no target under the lifted view");
        return;
    }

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
    input::LayerMask::ResetNames();
}
BENCHMARK(BM_DragAndDropFlyingUpdateWith5000Colliders)->Unit(benchmark::kMillisecond);

// A lifted dwelling that can be delivered whole: the repairable and the platform drops start.
class LiftedDwelling final : public test::AttentionModelState,
                             public IDwellingHouseMapObject,
                             public IMapObjectProvider {
public:
    void TryClaimReward() override {}
    void UpdateUiPiece() override {}
};

// The same frame with the game's repairable and platform drops started: every view under the lifted
// one is asked whether it is a repairable building or a platform (none is), each frame.
void BM_DragAndDropFlyingUpdateWithTheConsumerDrops(benchmark::State& state) {
    input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
    engine::Engine engine;
    engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    cameraObject.GetTransform().SetPosition({0.0f, 500.0f, 0.0f});
    cameraObject.AddComponent<input::Camera>();

    std::vector<std::shared_ptr<IMapObject>> models;
    const auto place = [&](engine::Vector3 at,
                           std::shared_ptr<test::AttentionModelState> model) -> MapObjectView& {
        engine::GameObject& object = engine.CreateGameObject("View");
        object.SetLayer(kBuildingsLayer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<input::SphereCollider>().radius = 0.5f;
        models.push_back(model);
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        return view;
    };
    auto liftedModel = std::make_shared<LiftedDwelling>();
    liftedModel->mapId = Id_IMapObject(1);
    MapObjectView& lifted = place({0.0f, 200.0f, 0.0f}, liftedModel);
    for (int i = 0; i < kStacked; ++i) {
        auto model = std::make_shared<test::AttentionModelState>();
        model->kind = MapObjectintTypes::Factory;
        place({0.0f, static_cast<float>(i), 0.0f}, model);
    }
    for (int i = kStacked + 1; i < kColliders; ++i) {
        auto model = std::make_shared<test::AttentionModelState>();
        model->kind = MapObjectintTypes::Factory;
        place({static_cast<float>(i % 70) * 2.0f + 3.0f, 0.0f, static_cast<float>(i / 70) * 2.0f - 70.0f},
              model);
    }

    bench::BenchGameContext context{engine};
    DragAndDropService service([] {
        DragAndDropService::BehaviourList kinds;
        kinds.push_back(std::make_unique<RepairableDragAndDropBehaviour>());
        kinds.push_back(std::make_unique<PlatformRequirementsDragAndDropBehaviour>());
        return kinds;
    });
    context.Binder().InjectInto(service);
    service.Init();
    service.Activate(lifted);
    const auto* repairs = service.GetBehavior<RepairableDragAndDropBehaviour>();
    const auto* platforms = service.GetBehavior<PlatformRequirementsDragAndDropBehaviour>();
    if (repairs == nullptr || platforms == nullptr || !repairs->IsStarted() || !platforms->IsStarted()) {
        state.SkipWithError("the repairable and platform drops did not start");
        return;
    }
    service.FlyingUpdate();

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
    input::LayerMask::ResetNames();
}
BENCHMARK(BM_DragAndDropFlyingUpdateWithTheConsumerDrops)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
