#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/IMapObjectsData.h"
#include "data/IGameBalanceData.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/IServerCommunicator.h"
#include "support/CatalogueEntryFakes.h"
#include "support/WholeGame.h"
#include "views/map/IMapObjectsGenerator.h"
#include "views/map/VantorMapObjectsGenerator.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

// The default building is not bound in the game yet: a stand-in that reads an entry's key and kind.
WholeGame::Options WithCatalogueEntries() {
    WholeGame::Options options;
    options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Buildings;
    options.rebind = [](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IMapBuilding>().To<FakeCatalogueBuilding>();
    };
    return options;
}

// Loads the context's catalogue from the server as the start-up's balance loading does; true
// once it called back.
::testing::AssertionResult LoadCatalogue(WholeGame& game) {
    const auto catalogue = game.Get<IMapObjectsData>();
    bool loaded = false;
    dynamic_cast<IGameBalanceData&>(*catalogue)
        .LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                  [&loaded](IGameBalanceData&) { loaded = true; });
    return game.RunUntil([&loaded] { return loaded; });
}

std::vector<MapObjectId> KeysOf(const IMapObjectsData::EntryList& entries) {
    std::vector<MapObjectId> keys;
    for (const auto& entry : entries) {
        keys.push_back(entry->Id());
    }
    return keys;
}

// In the running game the local server's catalogue loads into the context's catalogue, every
// entry in the server's order; kinds without a class of their own are default buildings, and every
// entry is the prototype of a pool of the context's factory, which hands out clones of it.
TEST(CatalogueGameTest, TheServersCatalogueLoadsAndEveryEntryIsAPrototype) {
    WholeGame game(WithCatalogueEntries());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(LoadCatalogue(game));
    EXPECT_EQ(game.RequestCount("/v1/game/building"), 1u);

    std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) / "building.json");
    const nlohmann::json sample = nlohmann::json::parse(file);
    std::vector<MapObjectId> served;
    for (const nlohmann::json& entry : sample.at("buildings")) {
        served.push_back({entry.at("building_id").get<int>(), entry.at("building_level").get<int>(),
                          entry.value("art_id", 0)});
    }
    const auto catalogue = game.Get<IMapObjectsData>();
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(KeysOf(catalogue->MapObjects()), served);
    EXPECT_TRUE(catalogue->DataWasUpdated());
    EXPECT_EQ(game.LogCount("parsed to a default building."), served.size());

    const auto generator =
        std::dynamic_pointer_cast<VantorMapObjectsGenerator>(game.Get<IMapObjectsGenerator>());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->ObjectModelsPrototypes().size(), served.size());
    for (const auto& entry : catalogue->MapObjects()) {
        const auto model = generator->GetMapObjectModel(entry->ObjectTypeID(), entry->Level());
        const auto* clone = dynamic_cast<FakeCatalogueBuilding*>(model.get());
        ASSERT_NE(clone, nullptr) << entry->Id().ToString();
        EXPECT_EQ(clone->prototype, entry.get()) << entry->Id().ToString();
    }
    const auto* warehouses = catalogue->GetAllMapObjectsById(5);
    ASSERT_NE(warehouses, nullptr);
    EXPECT_EQ(KeysOf(*warehouses), (std::vector<MapObjectId>{{5, 0, 5}, {5, 1, 5}, {5, 2, 5}}));
    EXPECT_EQ(catalogue->GetByBuildingType(MapObjectintTypes::Police)->Id(), (MapObjectId{16, 1, 16}));
    EXPECT_EQ(generator->CalculateBuildingVisualStyleLevel(MapObjectId{9, 2, 9}), (MapObjectId{9, 2, 9}));
}

// A catalogue with an entry twice and an entry that cannot be read still loads: the unreadable one
// is logged and left out on the worker, the second of one key is logged as a configuration error
// and left out of the factory, and every other entry, those after them included, is a prototype.
TEST(CatalogueGameTest, ADuplicateOrUnreadableEntryDoesNotEndTheLoad) {
    WholeGame game(WithCatalogueEntries());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().SetBalance("/v1/game/building", R"({"buildings": [
        {"building_id": 1, "building_level": 1, "building_logic_type": 1},
        {"building_id": 1, "building_level": 1, "building_logic_type": 1},
        {"building_id": 2, "building_level": 1},
        {"building_id": 3, "building_level": 1, "building_logic_type": 2}
    ]})");
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(LoadCatalogue(game));

    const auto catalogue = game.Get<IMapObjectsData>();
    EXPECT_EQ(KeysOf(catalogue->MapObjects()), (std::vector<MapObjectId>{{1, 1, 0}, {1, 1, 0}, {3, 1, 0}}));
    EXPECT_EQ(game.LogCount("[MapObjectsData] A catalogue entry was left out"), 1u);
    EXPECT_EQ(game.LogCount("WRONG CONFIG! A second prototype of Id: 1, Level: 1, ArtId: 0"), 1u);
    const auto generator = game.Get<IMapObjectsGenerator>();
    const auto first = generator->GetMapObjectModel(Id_IMapObjectType(1), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<FakeCatalogueBuilding*>(first.get())->prototype, catalogue->MapObjects()[0].get());
    EXPECT_NE(generator->GetMapObjectModel(Id_IMapObjectType(3), 1), nullptr);
}

}  // namespace
}  // namespace fd::test
