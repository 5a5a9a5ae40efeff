#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "citylife/attentions/AttentionPolicyTable.h"
#include "citylife/attentions/policies/AttentionPolicies.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attention_policies_game_tests {

struct MapObjects {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void Read(const nlohmann::json& json, MapObjects& objects, ConversionContext& context) {
    ReadMember(json, "map_buildings", objects.buildings, context);
}

// The map objects of `buildings` read through the running game's serializer, as a city is read.
std::vector<std::shared_ptr<IMapObject>> Read(fd::testing::WholeGame& game, const nlohmann::json& buildings) {
    const nlohmann::json city = {{"map_buildings", buildings}};
    Result<MapObjects> read = game.Get<IStringSerializer>()->Deserialize<MapObjects>(city.dump());
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
    return read.Ok() ? std::move(read).Value().buildings : std::vector<std::shared_ptr<IMapObject>>{};
}

nlohmann::json Building(int kind, int typeId, bool connected) {
    return {{"building_logic_type", kind},
            {"building_id", typeId},
            {"building_level", 1},
            {"building_map_id", 40 + kind},
            {"exit_to_main_road", connected}};
}

template <typename Policy>
bool IsA(const std::shared_ptr<BuildingAttentionPolicy>& policy) {
    return std::dynamic_pointer_cast<Policy>(policy) != nullptr;
}

// The models the city reads get their policies from the running context, injected with its
// services: a school off the road shows Road, and the food supply centre nothing of the gifts and
// recipes the game does not serve yet.
TEST(AttentionPoliciesGameTest, TheCitysModelsGetTheirPoliciesFromTheRunningContext) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();

    const auto read = Read(game, nlohmann::json::array({Building(11, 11, false), Building(28, 13, true),
                                                        Building(10, 20, false)}));
    ASSERT_EQ(read.size(), 3U);
    const AttentionPolicyTable table = MakeAttentionPolicyTable();
    std::vector<std::shared_ptr<BuildingAttentionPolicy>> policies;
    for (const auto& model : read) {
        const IMapObject& object = *model;
        policies.push_back(table.Make(std::type_index(typeid(object)), binder));
        ASSERT_NE(policies.back(), nullptr);
        policies.back()->Initialize(model);
    }
    EXPECT_TRUE(IsA<FoodSupplyAttentionPolicy>(policies[0]));
    EXPECT_TRUE(IsA<TradingMarketAttentionPolicy>(policies[1]));
    EXPECT_TRUE(IsA<DefaultBuildingAttentionPolicy>(policies[2])) << "a school has no policy of its own";

    EXPECT_EQ(policies[0]->CalculateAttention().AttentionType, AttentionsTypes::None);
    EXPECT_TRUE(HasFlag(policies[2]->CalculateAttention().AttentionType, AttentionsTypes::Road));
    read[2]->IsConnectedToGeneralRoad(true);
    EXPECT_FALSE(HasFlag(policies[2]->CalculateAttention().AttentionType, AttentionsTypes::Road));

    // Every policy class is bound in the running context, a new one per request.
    EXPECT_NE(game.Get<CastleAttentionPolicy>(), game.Get<CastleAttentionPolicy>());
    EXPECT_NE(game.Get<LockedAreaAttentionPolicy>(), nullptr);
    EXPECT_NE(game.Get<DefaultBuildingAttentionPolicy>(), nullptr);
}

}  // namespace attention_policies_game_tests
}  // namespace fd::test
