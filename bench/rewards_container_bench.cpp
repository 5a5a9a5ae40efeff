// The rewards container's building icon of a loaded container (goal 5 µs a lookup): the catalogue
// entry of the building type and level, its art and visual level, then the custom and standard maps
// of 200 arts of 4 levels each.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/AttentionModelFakes.h"
#include "support/MapObjectStubs.h"
#include "ui/framework/RewardsContainerServiceProvider.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "vocabulary/MapObjectId.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kArts = 200;
constexpr int kLevels = 4;

// The visual key of a catalogue entry: its own type as the art, its level.
class ArtOfType final : public test::StubMapObjectsGenerator {
public:
    using test::StubMapObjectsGenerator::CalculateBuildingVisualStyleLevel;
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override {
        return mapObject != nullptr ? MapObjectId::Make(mapObject->ObjectTypeID().Value(),
                                                        mapObject->ObjectTypeID().Value(), mapObject->Level())
                                    : MapObjectId{};
    }
};

void BM_RewardsContainerBuildingView(benchmark::State& state) {
    engine::Engine engine;
    test::StubMapObjectsData catalogue;
    ArtOfType generator;
    std::vector<std::shared_ptr<test::AttentionModelState>> entries;
    BuildingsContainer buildings;
    for (int art = 1; art <= kArts; ++art) {
        for (int level = 1; level <= kLevels; ++level) {
            auto entry = std::make_shared<test::AttentionModelState>();
            entry->typeId = art;
            entry->level = level;
            entries.push_back(entry);
            catalogue.entries[{art, level}] = entry;
            buildings.Map[art][level] = &engine.CreateGameObject("Icon " + std::to_string(art));
        }
        if (art % 10 == 0) {
            buildings.CustomMap[art][1] = &engine.CreateGameObject("Custom icon");
        }
    }
    RewardsContainerServiceProvider services;
    services.jMapObjectsData = &catalogue;
    services.jMapObjectsGenerator = &generator;
    RewardsContainer container;
    container.Buildings = &buildings;
    container.Services = &services;
    if (container.GetView(kArts / 2, 2) == nullptr) {
        state.SkipWithError("the container finds no icon");
        return;
    }

    std::chrono::steady_clock::duration elapsed{};
    int art = 1;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(container.GetView(art, art % kLevels + 1));
        elapsed += std::chrono::steady_clock::now() - start;
        art = art % kArts + 1;
    }
    const double us = std::chrono::duration<double, std::micro>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? us / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
}
BENCHMARK(BM_RewardsContainerBuildingView)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
