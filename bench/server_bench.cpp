#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

struct BenchIngredient {
    int productId = 0;
    int count = 0;
};
void from_json(const nlohmann::json& json, BenchIngredient& ingredient) {
    ReadMember(json, "product_id", ingredient.productId);
    ReadMember(json, "count", ingredient.count);
}

struct BenchProduct {
    int id = 0;
    std::string name;
    int productionTime = 0;
    bool unlocked = false;
    std::vector<BenchIngredient> ingredients;
    std::vector<int> levels;
};
void from_json(const nlohmann::json& json, BenchProduct& product) {
    ReadMember(json, "id", product.id);
    ReadMember(json, "name", product.name);
    ReadMember(json, "production_time", product.productionTime);
    ReadMember(json, "unlocked", product.unlocked);
    ReadMember(json, "ingredients", product.ingredients);
    ReadMember(json, "levels", product.levels);
}

// A balance answer of `count` product objects, each with a few nested objects and lists.
std::string LargeBalance(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json ingredients = nlohmann::json::array();
        for (int k = 0; k < 4; ++k) {
            ingredients.push_back({{"product_id", (i + k) % 997}, {"count", k + 1}});
        }
        list.push_back({{"id", i},
                        {"name", "product_" + std::to_string(i) + "_with_a_long_display_name"},
                        {"production_time", 60 + i % 600},
                        {"unlocked", i % 3 == 0 ? "True" : "False"},
                        {"ingredients", ingredients},
                        {"levels", {1, 5, 10, 20, 40}},
                        {"description", std::string(120, 'd')}});
    }
    return list.dump(2);
}

constexpr int kBalanceObjects = 20'000;

void BM_ServerBalanceConvert(benchmark::State& state) {
    const std::string text = LargeBalance(kBalanceObjects);
    JsonStringSerializer serializer;
    IStringSerializer& converter = serializer;
    for ([[maybe_unused]] auto _ : state) {
        Result<std::vector<BenchProduct>> products = converter.Deserialize<std::vector<BenchProduct>>(text);
        if (!products.Ok() || products.Value().size() != static_cast<std::size_t>(kBalanceObjects)) {
            state.SkipWithError("the balance did not convert");
            return;
        }
        benchmark::DoNotOptimize(products);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["objects"] = kBalanceObjects;
    state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ServerBalanceConvert)->Unit(benchmark::kMillisecond);

// The baseline: the raw JSON parse of the same bytes, with no conversion into the model.
void BM_ServerBalanceRawParse(benchmark::State& state) {
    const std::string text = LargeBalance(kBalanceObjects);
    for ([[maybe_unused]] auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ServerBalanceRawParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
