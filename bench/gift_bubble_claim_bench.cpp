// The gift bubble service's claims on a 200 x 200 Town sector, in the game's context with the real
// bubble service, grid and placement service: a whole claim of a bubble of ten 2 x 2 gifts placed
// near what the camera looks at (goal 250 ms), and a tap on a gift that finds no room on a sector
// full for it, every other cell taken (goal 20 ms). Placing a gift writes it into the grid; the
// server answers a used gift at once.
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "city/map/MapObjectPlacementTestDoubles.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleService.h"
#include "contracts/city/map/IBuildingService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerCommunicatorStub.h"
#include "support/MapObjectStubs.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kGiftSide = 200;
constexpr int kGiftTypeId = 7;
constexpr int kGiftLevel = 1;

// A gift's building: a 2 x 2 piece the catalogue copies for every placement.
class GiftPiece final : public test::PlacedPiece {
public:
    GiftPiece() : PlacedPiece(0, engine::Vector2Int{2, 2}) {
        key = MapObjectId::Make(kGiftTypeId, 0, kGiftLevel);
    }
    using PlacedPiece::Clone;
    std::shared_ptr<IMapObject> Clone() override { return std::make_shared<GiftPiece>(); }
};

// Places a building into the sector's grid at the cell given.
class GridBuildingService final : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    explicit GridBuildingService(test::PlacementWorld& world) : m_world(world) {}
    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    void ConstructMapObjectLocal(ICityMap&, std::shared_ptr<IMapObject> mapObject,
                                 std::optional<engine::Vector2Int> cell,
                                 ConstructedCallback callback) override {
        if (!cell) {
            callback(nullptr);
            return;
        }
        mapObject->MapPosition(Vector2F(static_cast<float>(cell->x), static_cast<float>(cell->y)));
        m_world.grid->SetMapObject(*cell, mapObject);
        placed.push_back({*cell, mapObject});
        callback(std::move(mapObject));
    }
    // Takes every placed gift off the grid again.
    void Clear() {
        for (const auto& [cell, object] : placed) {
            m_world.grid->RemoveMapObject(cell, object);
        }
        placed.clear();
    }
    std::vector<std::pair<engine::Vector2Int, std::shared_ptr<IMapObject>>> placed;

private:
    test::PlacementWorld& m_world;
};

// Answers a used gift at once with a map id of its own.
class UsedGiftServer final : public test::ServerCommunicatorStub {
public:
    void BubbleUseItem(const BubbleBuildingData&, engine::Vector2Int, int, bool,
                       std::function<void(SimpleMapIdResponse)> callback) override {
        SimpleMapIdResponse answer;
        answer.MapId = ++m_nextMapId;
        callback(answer);
    }

private:
    int m_nextMapId = 1000;
};

// The main camera, looking down over the sector's middle.
class GiftCamera final : public ICameraView {
public:
    explicit GiftCamera(engine::Transform& transform) : m_transform(transform) {}
    engine::Transform* Transform() const override { return &m_transform; }
    input::Camera* Camera() const override { return nullptr; }
    std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes) const override {
        return std::nullopt;
    }

private:
    engine::Transform& m_transform;
};

// The game's context over a 200 x 200 Town sector, with the real bubble service wired to it.
struct GiftClaimWorld {
    engine::Engine engine;
    test::PlacementWorld world{kGiftSide, kGiftSide};
    bench::BenchGameContext context{engine};
    test::StubMapObjectsData catalogue;
    GridBuildingService buildings{world};
    UsedGiftServer server;
    std::unique_ptr<GiftCamera> camera;
    BubbleView* bubble = nullptr;

    GiftClaimWorld() {
        engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
        cameraObject.GetTransform().SetPosition({100.0f, 30.0f, 60.0f});
        cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(35.0f, 0.0f, 0.0f));
        camera = std::make_unique<GiftCamera>(cameraObject.GetTransform());
        catalogue.entries[{kGiftTypeId, kGiftLevel}] = std::make_shared<GiftPiece>();
        ioc::InjectionBinder& binder = context.Binder();
        binder.Bind<ICameraView>().ToValue(static_cast<ICameraView&>(*camera));
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(world.manager));
        binder.Bind<IMapObjectPlacementService>().ToValue(
            static_cast<IMapObjectPlacementService&>(world.service));
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        binder.Bind<IBuildingService>().ToValue(static_cast<IBuildingService&>(buildings));
        binder.Bind<ICityLifeEndpoints>().ToValue(static_cast<ICityLifeEndpoints&>(server));
        // An invisible bubble, as a whole claim's bubble is added.
        engine::GameObject& bubbleObject = engine.CreateGameObject("GiftBubble");
        bubbleObject.SetActive(false);
        bubble = &bubbleObject.AddComponent<BubbleView>();
    }
    BubbleService& Service() { return context.Binder().Get<BubbleService>(); }
    void Fill(int gifts) {
        BubbleData data;
        data.BubbleID = 1;
        data.GiftBuildings.assign(static_cast<std::size_t>(gifts),
                                  BubbleBuildingData{kGiftTypeId, kGiftLevel, BusinessSectorsTypes::Town});
        bubble->Init(std::move(data));
        bubble->Initialized = true;
    }
};

void BM_GiftBubbleWholeClaimOfTen(benchmark::State& state) {
    GiftClaimWorld world;
    BubbleService& service = world.Service();
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        world.Fill(10);
        const auto start = std::chrono::steady_clock::now();
        service.ClaimAllRewards(*world.bubble, false);
        elapsed += std::chrono::steady_clock::now() - start;
        if (world.buildings.placed.size() != 10 || !world.bubble->GiftBuildings().empty()) {
            state.SkipWithError("the claim did not place all ten gifts");
            return;
        }
        world.buildings.Clear();
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 250.0;
}
BENCHMARK(BM_GiftBubbleWholeClaimOfTen)->Unit(benchmark::kMillisecond);

void BM_GiftBubbleFailedSearchOnAFullSector(benchmark::State& state) {
    GiftClaimWorld world;
    // Every other cell taken: 20,000 single-cell buildings leave no room for a 2 x 2 gift.
    int mapId = 1;
    for (int x = 0; x < kGiftSide; ++x) {
        for (int y = (x % 2); y < kGiftSide; y += 2) {
            auto piece = world.world.Place(engine::Vector2Int{x, y}, mapId++, engine::Vector2Int{1, 1});
            piece->position = Vector2F(static_cast<float>(x), static_cast<float>(y));
        }
    }
    BubbleService& service = world.Service();
    world.Fill(1);
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        service.ClaimRewardByCount(*world.bubble, false);
        elapsed += std::chrono::steady_clock::now() - start;
        if (!world.buildings.placed.empty() || world.bubble->GiftBuildings().size() != 1) {
            state.SkipWithError("a gift was placed on the full sector");
            return;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 20.0;
}
BENCHMARK(BM_GiftBubbleFailedSearchOnAFullSector)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
