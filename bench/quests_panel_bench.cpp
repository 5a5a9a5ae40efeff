// The quests panel: the go-to shop link's target search over 2,000 views in the four sector maps
// (only the last view of the last sector searched has the searched id and level, so the search
// visits every view), beside the search by a stable sort of each sector's views that it
// stands for; the build of a page of 20 quest rows; and the colour-tag scan of 20 rows' counters.
// `measured` is the milliseconds of one search, build or scan, `goal` the milliseconds allowed.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "app/root/GameSceneUi.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "support/MapObjectStubs.h"
#include "support/QuestDoubles.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/quests/QuestsPanelBindings.h"
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"
#include "ui/panels/quests/links/TargetSearch.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Has to divide by the four sectors: Sectors numbers its views 0 to 1999 and knows the last one by
// kViews - 1. With 2001, integer division would still give 500 views a sector, no view would get
// number 2000, and the search would have nothing to find.
constexpr int kViews = 2000;
// Lies outside the filler ids, which run from 100 to 116, so a filler view can't match by chance.
constexpr int kSearchedId = 7;

class BenchBuilding final : public test::StubMapBuilding {
public:
    BenchBuilding(int mapId, int typeId, int level, VeiledType veiled)
        : m_mapId(mapId), m_typeId(typeId), m_level(level), m_veiled(veiled) {}
    using test::StubMapBuilding::Level;
    using test::StubMapBuilding::MapID;
    using test::StubMapBuilding::ObjectTypeID;
    // The using declarations above keep the base's other overloads of these three names visible;
    // the overrides alone would hide them.
    Id_IMapObject MapID() const override { return m_mapId; }
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    int Level() const override { return m_level; }
    VeiledType GetVeiledType() const override { return m_veiled; }

private:
    int m_mapId, m_typeId, m_level;
    VeiledType m_veiled;
};

using SectorViews = std::map<BusinessSectorsTypes, std::vector<TargetCandidate>>;

// 500 views a sector; a third are of the searched id, veiled or unveiled at another level, but the
// very last view, open at the searched level.
struct Sectors {
    Sectors() {
        // Runs on across the sectors, so each view's id is unique and 1999 falls in the last
        // sector filled.
        int mapId = 0;
        for (BusinessSectorsTypes sector : OpenBuildingTaskLink::kSectors) {
            for (int i = 0; i < kViews / 4; ++i, ++mapId) {
                const bool last = mapId == kViews - 1;
                // The last view needs its own case: there i is 499 and 499 % 3 is 1, so by the
                // pattern alone it would get the filler id 106.
                const int typeId = i % 3 == 0 || last ? kSearchedId : 100 + i % 17;
                // Views that share the searched id are given level 2, so they pass the id check
                // and fail on the level. For example, i = 0 gives id 7, level 2, veiled, and i = 3
                // the same but unveiled.
                buildings.push_back(std::make_shared<BenchBuilding>(
                    mapId, typeId, last ? 1 : 2,
                    last ? VeiledType::Open : (i % 2 == 0 ? VeiledType::Veiled : VeiledType::Unveiled)));
                // The candidate holds a bare pointer into an object that `buildings` owns. Growth
                // of that vector moves the shared pointers, not the buildings, so earlier
                // candidates stay valid.
                views[sector].push_back({buildings.back().get(), nullptr});
            }
        }
    }
    std::vector<std::shared_ptr<BenchBuilding>> buildings;
    SectorViews views;
};

class BenchShopLink final : public OpenBuildingsShopLink {
public:
    explicit BenchShopLink(const SectorViews& views) : m_views(views) {}

protected:
    // Returns a copy, so a search that asks for a sector also pays for copying its 500 candidates.
    // A sector missing from the map gives an empty list.
    std::vector<TargetCandidate> GetMapObjectViews(BusinessSectorsTypes sector) const override {
        const auto found = m_views.find(sector);
        return found != m_views.end() ? found->second : std::vector<TargetCandidate>{};
    }

private:
    // Not owned: the map must outlive the link, so the benchmark declares its Sectors first.
    const SectorViews& m_views;
};

// Calls `run` once per iteration and reports the mean: four runs taking 1 ms in total give 0.25.
// The goal is only reported next to it; going over it fails nothing here.
template <typename Run>
void Measure(benchmark::State& state, double goal, const Run& run) {
    double total = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["measured"] = runs > 0 ? total / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = goal;
}

void BM_QuestShopLinkSearch(benchmark::State& state) {
    const Sectors sectors;
    BenchShopLink link(sectors.views);
    auto condition = std::make_shared<HaveBuildingCondition>();
    condition->BuildingTypeId(kSearchedId);
    condition->Level(1);
    Measure(state, 0.3, [&] { benchmark::DoNotOptimize(link.IsPresent(condition.get())); });
    // Checks what the last run stored, so that a search that missed the target or stopped at
    // another view ends as an error and not as a good time.
    if (!link.StoredTarget() || link.StoredTarget()->mapId.Value() != kViews - 1) {
        state.SkipWithError("the search did not find the one open building");
    }
}
BENCHMARK(BM_QuestShopLinkSearch)->Unit(benchmark::kMicrosecond);

// The same visits by a stable sort of each sector's views by their visibility, then a walk.
void BM_QuestShopLinkSearchBySort(benchmark::State& state) {
    const Sectors sectors;
    // The same id and level as the condition in the link's benchmark, so both searches look for
    // the same single view.
    const TargetTest test = [](const IMapObject& model) {
        return model.ObjectTypeID().Value() == kSearchedId && model.Level() == 1;
    };
    Measure(state, 3.0, [&] {
        for (BusinessSectorsTypes sector : OpenBuildingTaskLink::kSectors) {
            // A negative result means no match in this sector. The match is in the last of
            // kSectors, so the first three sectors are gone through in full before the loop can
            // break.
            if (FindTargetBySort(sectors.views.at(sector), true, test) >= 0) {
                break;
            }
        }
    });
}
BENCHMARK(BM_QuestShopLinkSearchBySort)->Unit(benchmark::kMicrosecond);

void BM_QuestPageBuildTwentyRows(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry registry;
    RegisterQuestsPanelTemplate(registry);
    RegistryPanelTemplates templates(registry);
    const GameSceneUi scene = BuildGameSceneUi(engine, templates);
    testing::GameContextValues values;
    values.uiManager = scene.uiManager;
    bench::BenchGameContext context{engine, std::move(values)};
    scene.Activate();
    const std::unique_ptr<engine::GameObject> prefab =
        registry.Build(ioc::ShortTypeName(typeid(IQuestsPanelView)));
    engine::GameObject* panel = engine.Instantiate(*prefab);
    DailyQuestsTab* page = panel != nullptr ? panel->GetComponentInChildren<DailyQuestsTab>(true) : nullptr;
    // Also covers a panel that could not be instantiated, since `page` is then null.
    if (page == nullptr || page->Presenter() == nullptr) {
        state.SkipWithError("the panel has no daily page with its rows");
        return;
    }
    page->GetGameObject().SetActive(true);
    std::vector<std::shared_ptr<IQuest>> quests;
    for (int i = 0; i < 20; ++i) {
        // Every fourth quest is achieved: 5 of the 20, with ids 1000, 1004, 1008, 1012 and 1016.
        quests.push_back(std::make_shared<test::QuestStub>(
            1000 + i, QuestType::Daily, i % 4 == 0 ? UserQuestStates::Achived : UserQuestStates::InProgress));
    }
    QuestsPresenter& presenter = *page->Presenter();
    // The loop is written out because Measure leaves no room for untimed work between two runs,
    // and a frame has to run here after each build.
    double total = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // From the second iteration on, the presenter already holds these quests, so the mean
        // covers repeated builds as well as the first.
        presenter.Init(quests);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        // Pausing affects only the library's own clock; `total` was already closed above, so the
        // frame counts in neither time.
        state.PauseTiming();
        engine.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    if (presenter.Quests().size() != quests.size()) {
        state.SkipWithError("the page did not show its 20 rows");
        return;
    }
    state.counters["measured"] = runs > 0 ? total / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 10.0;
}
BENCHMARK(BM_QuestPageBuildTwentyRows)->Unit(benchmark::kMillisecond);

void BM_QuestCounterColourTags(benchmark::State& state) {
    std::vector<std::string> counters;
    for (int i = 0; i < 20; ++i) {
        // Even rows carry a colour tag, odd rows are plain: "<#3FA9F5>0</color>/25", then "1/25".
        // The scan so meets text with and without tags.
        counters.push_back(i % 2 == 0 ? "<#3FA9F5>" + std::to_string(i) + "</color>/25"
                                      : std::to_string(i) + "/25");
    }
    // One run scans all 20 counters, so the goal of 0.5 ms is for the page and not for a row. The
    // strings are built beforehand and stay out of the time.
    Measure(state, 0.5, [&] {
        for (const std::string& counter : counters) {
            benchmark::DoNotOptimize(DetectColorTags(counter));
        }
    });
}
BENCHMARK(BM_QuestCounterColourTags)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
