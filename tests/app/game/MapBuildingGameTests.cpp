#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/IPlayerResources.h"
#include "support/MapBuildingDoubles.h"
#include "support/MapObjectStubs.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_building_game_tests {

using fd::testing::WholeGame;

constexpr int kBakery = 7;

// The running game with doubles of the services a building calls that the game does not bind
// yet: the building endpoints, the building service, the catalogue and the map object generator.
class MapBuildingGameTest : public ::testing::Test {
protected:
    static WholeGame::Options Options(MapBuildingGameTest& test) {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Mechanics | LoggingChannel::Buildings;
        options.rebind = [&test](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IBuildingEndpoints>().ToValue(test.endpoints);
            binder.Bind<IBuildingService>().ToValue(test.buildings);
            binder.Bind<IMapObjectsData>().ToValue(test.catalogue);
            binder.Bind<IMapObjectsGenerator>().ToValue(test.generator);
        };
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        for (const int level : {1, 2}) {
            const auto entry = Bakery(level);
            entry->BalanceName("bakery");
            entry->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(std::vector<ExperienceData>{
                {ExperienceType::Placing, "placing", 5}, {ExperienceType::Merging, "merging", 4}}));
            catalogue->entries[{kBakery, level}] = entry;
        }
    }

    // A bakery made by the running context, as the converter and the pools make them.
    std::shared_ptr<IMapBuilding> Bakery(int level, int mapId = 0) {
        const auto building = game.Get<IMapBuilding>();
        building->ObjectTypeID(kBakery);
        building->Level(level);
        building->MapID(mapId);
        return building;
    }

    std::shared_ptr<RecordingBuildingEndpoints> endpoints = std::make_shared<RecordingBuildingEndpoints>();
    std::shared_ptr<RecordingBuildingService> buildings = std::make_shared<RecordingBuildingService>();
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<CountingGenerator> generator = std::make_shared<CountingGenerator>();
    WholeGame game{Options(*this)};
};

// The game makes a map building for a kind without its own class.
TEST_F(MapBuildingGameTest, TheGameMakesMapBuildings) {
    EXPECT_NE(dynamic_cast<MapBuilding*>(Bakery(1).get()), nullptr);
}

// A skip queued behind the construction of a building with the temporary id -3 leaves with the
// server's id once the construction's answer gave it, and the wallet pays the answer's "skip";
// a skip whose request fails charges nothing.
TEST_F(MapBuildingGameTest, ASkipBehindATemporaryIdIsChargedAtTheServersPrice) {
    const auto wallet = game.Get<IPlayerResources>();
    wallet->AddHardCurrency(40);
    const int before = wallet->HardCurrency();
    const auto building = Bakery(1, -3);
    building->StartBuildTimer(60);
    const auto failing = Bakery(1, 15);
    failing->StartBuildTimer(60);
    const auto mispriced = Bakery(1, 16);
    mispriced->StartBuildTimer(60);

    building->SkipConstructionTimer();
    failing->SkipConstructionTimer();
    mispriced->SkipConstructionTimer();
    ASSERT_EQ(endpoints->skips.size(), 3u);
    EXPECT_TRUE(building->IsConstructed());
    building->CommitBuilding(41);
    EXPECT_EQ(endpoints->skips[0].mapId(), "41");
    EXPECT_EQ(wallet->HardCurrency(), before) << "nothing is charged before the answer";

    endpoints->skips[0].onSuccess(SkipAnswer{0, 12});
    EXPECT_EQ(wallet->HardCurrency(), before - 12);
    endpoints->skips[2].onSuccess(SkipAnswer{0, -5});
    EXPECT_EQ(wallet->HardCurrency(), before - 12) << "a negative price pays nothing out";
}

struct ReadCity {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void Read(const nlohmann::json& json, ReadCity& city, ConversionContext& context) {
    ReadMember(json, "map_buildings", city.buildings, context);
}

// A building of the player's city is read by the game's converters with its balance members,
// its unlock and upgrade products included.
TEST_F(MapBuildingGameTest, ACityBuildingIsReadWithItsProducts) {
    std::optional<ReadCity> read;
    std::string failure;
    game.Get<IStringSerializer>()->DeserializeAsync<ReadCity>(
        R"({"map_buildings": [{"building_logic_type": 13, "building_id": 7, "building_level": 2,
            "cost": {"cost_soft": 250}, "products_for_upgrade": [{"id": 101, "count": 3}],
            "unlock_products": {"products_both": [{"product_id": 102, "count": 4}]}}]})",
        [&](ReadCity city) { read = std::move(city); },
        [&](const DeserializationFailure& error) { failure = error.reason; }, "/v1/user/city");
    ASSERT_TRUE(game.RunUntil([&] { return read.has_value() || !failure.empty(); }));
    ASSERT_TRUE(read.has_value()) << failure;
    ASSERT_EQ(read->buildings.size(), 1u);
    const auto* building = dynamic_cast<IMapBuilding*>(read->buildings[0].get());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->CostPrice().SoftPrice, 250);
    ASSERT_EQ(building->ProductsForUpgrade().size(), 1u);
    EXPECT_EQ(building->ProductsForUpgrade()[0]->ProductsCount(), 3);
    ASSERT_NE(building->ProductsToUnlock(), nullptr);
    ASSERT_EQ(building->ProductsToUnlock()->Products().size(), 1u);
    EXPECT_EQ(building->ProductsToUnlock()->Products()[0]->Count(), 4);
}

// A construction grants its experience once when the server's confirmation comes before the
// local finish.
TEST_F(MapBuildingGameTest, AConfirmedConstructionGrantsItsExperienceOnce) {
    const auto building = Bakery(1, 30);
    building->SetExperienceType(ExperienceType::Placing);
    building->BuildFinishVerified(SyncBuildingResponse{60, Bakery(1, 30)});
    building->FinishBuildingLocal();
    EXPECT_EQ(game.LogCount("[PlayerExperience] Add Experience: 5,"), 1u);
}

// The server's higher level reaches a constructed building through the catalogue, without taking a
// model from the pools; a merge is confirmed from a copy, so the shared catalogue entry keeps its
// instance index.
TEST_F(MapBuildingGameTest, TheServersCopyAndMergesLeaveThePoolsAndTheCatalogueAlone) {
    const auto building = Bakery(1, 30);
    building->InstanceIndex(4);
    building->SyncServerModel(static_cast<IMapObject*>(Bakery(2, 30).get()));
    EXPECT_EQ(building->Level(), 2);
    EXPECT_EQ(generator->taken, 0);

    bool merged = false;
    building->StartMerging(31, [&] { merged = true; });
    EXPECT_TRUE(merged);
    EXPECT_EQ((catalogue->entries[{kBakery, 2}]->InstanceIndex()), 0);
    EXPECT_EQ(building->InstanceIndex(), 4);
    EXPECT_EQ(game.LogCount("[PlayerExperience] Add Experience: 4,"), 1u);
}

}  // namespace map_building_game_tests
}  // namespace fd::test
