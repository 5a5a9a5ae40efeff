// The idle merge cue over a sector of 200 identical crop fields, all on screen: collecting their
// groups (each field against every field of its kind, through the merge service's pair test) and
// computing the pairs on screen from the groups. Goals: the grouping under 2 ms, the pairs under
// 0.2 ms. And a grown sector of 2,000 fields that wait for a road, none of which can take a merge:
// the grouping stays under 2 ms (each field tried against the 2,000 was 4 million pair tests).
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "city/merge/HintService.h"
#include "city/merge/MergeService.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Tried each against each, 200 fields make 40,000 pair tests.
constexpr int kFields = 200;
constexpr int kFieldsWithoutRoad = 2000;
constexpr double kGroupingGoalMilliseconds = 2.0;
constexpr double kPairsGoalMilliseconds = 0.2;

// One crop field; all share type, level and kind, so they differ only in map id and, between
// sectors, in the road answer. The using declarations keep the stub's other overloads of these
// names visible, which the overrides below would otherwise hide.
class Field final : public test::StubMapBuilding, public IMergeable {
public:
    using test::StubMapBuilding::IsVerificated;
    using test::StubMapBuilding::Level;
    using test::StubMapBuilding::MapID;
    using test::StubMapBuilding::MapObjectType;
    using test::StubMapBuilding::ObjectTypeID;

    explicit Field(int mapId, bool onRoad = true) : m_mapId(mapId), m_onRoad(onRoad) {}
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(45); }
    int Level() const override { return 1; }
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::AgriculturalField; }
    bool IsVerificated() const override { return true; }
    bool IsConstructed() const override { return true; }
    bool MergeIsEnabled() const override { return true; }
    // The one merge condition a benchmark can switch off; verified, constructed and merge-enabled
    // are fixed to true.
    bool CanBeMergedDependsOnConnectToRoad() const override { return m_onRoad; }

private:
    int m_mapId;
    bool m_onRoad;
};

// Answers the hint service's lookups from two containers that Sector fills together. The map is
// keyed by raw model pointers, which stay valid because `objects` shares ownership of the same
// models. An unknown model gives null.
class FieldsManager final : public testing::GameManagerStub {
public:
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& model) const override {
        const auto found = views.find(model.get());
        return found != views.end() ? found->second : nullptr;
    }
    MapObjects objects;
    std::map<const IMapObject*, MapObjectView*> views;

protected:
    // Ignores the sector and kind asked for: every field is of the same kind, so the whole list is
    // the answer. The pointer is to a member and lasts as long as the manager.
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes, MapObjectintTypes) const override {
        return &objects;
    }
};

// Puts every field on screen, so none is dropped from the pairs for being out of view.
class SeeingCamera final : public testing::GameCameraStub {
public:
    bool IsVisible(const engine::Vector3&) const override { return true; }
};

// Owns the services and the fields they work on. `hints` keeps pointers to its sibling members, so
// it is declared after them and destroyed before them, and a Sector must stay where it was built:
// the pointers in a copy would still lead to the first one.
struct Sector {
    engine::Engine engine;
    FieldsManager manager;
    MergeService merge;
    test::StubMapObjectsData catalogue;
    SeeingCamera camera;
    test::FakePlayerProfile profile;
    HintService hints;
    std::vector<MapObjectView*> views;

    explicit Sector(int fields = kFields, bool onRoad = true) {
        // The key joins the fields' type 45 with 2, one above their level 1, so the catalogue has
        // an entry for the next level. Its map id 0 is used by no field, as theirs start at 1.
        catalogue.entries[{45, 2}] = std::make_shared<Field>(0);
        for (int i = 0; i < fields; ++i) {
            auto model = std::make_shared<Field>(i + 1, onRoad);
            auto& view = engine.CreateGameObject("Field").AddComponent<MapObjectView>();
            view.MapObjectModel(model);
            manager.views[model.get()] = &view;
            manager.objects.push_back(model);
            views.push_back(&view);
        }
        hints.jGameManager = &manager;
        hints.jMergeService = &merge;
        hints.jMapObjectsData = &catalogue;
        hints.jGameCamera = &camera;
        hints.jPlayerProfile = &profile;
    }
};

// Times only CollectGroups, over the same unchanged sector in each run; building the sector is
// left to the caller and stays outside the clock.
void MeasureGrouping(benchmark::State& state, Sector& sector) {
    double seconds = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sector.hints.CollectGroups(sector.views, BusinessSectorsTypes::Town);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["measured"] = runs > 0 ? seconds * 1e3 / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = kGroupingGoalMilliseconds;
}

void BM_IdleMergeCueGrouping(benchmark::State& state) {
    Sector sector;
    MeasureGrouping(state, sector);
}
BENCHMARK(BM_IdleMergeCueGrouping);

void BM_IdleMergeCueGroupingOf2000FieldsWithoutRoad(benchmark::State& state) {
    // With false, each field answers no to the road condition, so no pair can merge however many
    // fields there are.
    Sector sector(kFieldsWithoutRoad, false);
    MeasureGrouping(state, sector);
}
BENCHMARK(BM_IdleMergeCueGroupingOf2000FieldsWithoutRoad);

void BM_IdleMergeCuePairs(benchmark::State& state) {
    Sector sector;
    // The pairs are computed from these groups, so they are collected once up front, outside the
    // measured time.
    sector.hints.CollectGroups(sector.views, BusinessSectorsTypes::Town);
    double seconds = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sector.hints.ComputeVisiblePairs();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        // Reading the number of pairs after the clock has stopped keeps the result in use without
        // adding to the time.
        benchmark::DoNotOptimize(sector.hints.BothVisiblePairs().size());
    }
    state.counters["measured"] = runs > 0 ? seconds * 1e3 / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = kPairsGoalMilliseconds;
}
BENCHMARK(BM_IdleMergeCuePairs);

}  // namespace
}  // namespace fd
