// Placing 1,000 map object views through the map object factory of the game's context,
// over 25 dwelling and 25 factory view templates (their kinds' lists of named components, the gift
// bubbles, construction sites, production effects and ready-product icons among them, bound as the
// game binds them): each view taken from its pool and injected, initialised with its model, put
// on its cell and positioned (colliders built), then disposed back into its pool. From cold pools
// (every pool made from its template, every view cloned with its components) and from warm ones
// (every view idle in its pool). The budgets: 200 ms cold and 20 ms warm for the 1,000.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CatalogueEntryFakes.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlayerFakes.h"
#include "support/ViewTemplatesStub.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ProductionBuildingViews.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kViews = 1000;
constexpr int kTemplates = 50;

// The map object factory of the game's context, with 50 view templates, their prototypes and
// 1,000 models; the city the components ask about (game manager, construction, experience) is a
// stand-in.
class ViewsBench {
public:
    ViewsBench() {
        ioc::InjectionBinder& binder = m_context.Binder();
        binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(m_resources));
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(m_gameManager));
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(m_controller));
        binder.Bind<IPlayerExperience>().ToValue(static_cast<IPlayerExperience&>(m_experience));
        const auto addParts = [](engine::GameObject& root) {
            auto& view = *root.GetComponent<MapObjectView>();
            view.SpriteRenderer(&root.AddComponent<ui::SpriteRenderer>());
            view.Root(&root.GetTransform());
        };
        for (int type = 1; type <= kTemplates; ++type) {
            const MapObjectId id{type, 1, type};
            if (type % 2 == 0) {
                m_resources.AddTemplate<FactoryMapObjectView>(id, "View_" + std::to_string(type), addParts);
            } else {
                m_resources.AddTemplate<testing::TestDwellingView>(id, "View_" + std::to_string(type),
                                                                   addParts);
            }
        }
        m_factory = binder.GetInstance<IMapObjectsGenerator>();
        AddModels();
        m_views.reserve(kViews);
    }

    // Empties the pools (their idle views destroyed) and registers the prototypes again.
    void Cool() {
        m_factory->Clear();
        m_engine.Tick(0.0f);
        AddModels();
    }

    // Takes, initialises and positions a view for every model (cells in rows of 40), then disposes
    // each back into its pool.
    void TakeAndGiveBack() {
        m_views.clear();
        int index = 0;
        for (const std::shared_ptr<IMapObject>& model : m_models) {
            MapObjectView* view = m_factory->GetMapObjectView(model.get());
            view->InitializeView(model);
            view->SetGridPosition({index % 40, index / 40});
            view->OnPositionSet();
            m_views.push_back(view);
            ++index;
        }
        for (MapObjectView* view : m_views) {
            view->Dispose();
        }
    }

private:
    void AddModels() {
        for (int type = 1; type <= kTemplates; ++type) {
            auto prototype = test::FakeCatalogueBuilding::Make(type, 1);
            prototype->fields.artId = type;
            prototype->fields.art = std::make_shared<const ArtLevelData>(type, 1);
            m_factory->AddObjectModel(prototype);
        }
        m_models.clear();
        for (int index = 0; index < kViews; ++index) {
            m_models.push_back(m_factory->GetMapObjectModel(Id_IMapObjectType(1 + index % kTemplates), 1));
        }
    }

    engine::Engine m_engine;
    test::ViewTemplatesStub m_resources;
    testing::GameManagerStub m_gameManager;
    testing::ConstructionControllerStub m_controller;
    test::FakePlayerExperience m_experience;
    bench::BenchGameContext m_context{m_engine};
    std::shared_ptr<IMapObjectsGenerator> m_factory;
    std::vector<std::shared_ptr<IMapObject>> m_models;
    std::vector<MapObjectView*> m_views;
};

// `measured` and `goal` in milliseconds per 1,000 views, timed around the views' work only.
void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
}

void BM_MapObjectViewsFromColdPools(benchmark::State& state) {
    ViewsBench bench;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        bench.Cool();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.TakeAndGiveBack();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 200.0);
}
BENCHMARK(BM_MapObjectViewsFromColdPools)->Unit(benchmark::kMillisecond);

void BM_MapObjectViewsFromWarmPools(benchmark::State& state) {
    ViewsBench bench;
    bench.TakeAndGiveBack();  // every pool made, every view idle in it
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.TakeAndGiveBack();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 20.0);
}
BENCHMARK(BM_MapObjectViewsFromWarmPools)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
