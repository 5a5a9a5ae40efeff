#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_scale_game_tests {

using fd::testing::WholeGame;

constexpr BusinessSectorsTypes kSectors[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry,
                                             BusinessSectorsTypes::Farm};

// The objects of each sector map of the sample city.
std::size_t SampleObjects(BusinessSectorsTypes sector) {
    switch (sector) {
        case BusinessSectorsTypes::Town: return 41;
        case BusinessSectorsTypes::HeavyIndustry: return 9;
        default: return 2;
    }
}

std::vector<std::string> Errors(const WholeGame& game) {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : game.LogEntries()) {
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

// What each sector map holds once the game is ready: the server's map objects with the adornments
// and debris placed on it.
std::map<BusinessSectorsTypes, std::size_t> LoadedObjects(WholeGame& game) {
    std::map<BusinessSectorsTypes, std::size_t> counts;
    const auto manager = game.Get<IGameManager>();
    for (const BusinessSectorsTypes sector : kSectors) {
        if (const ICityMap* map = manager->GetMap(sector)) {
            counts[sector] = map->GetMapObjects().size();
        }
    }
    return counts;
}

std::unique_ptr<WholeGame> StartWhole(localserver::LocalServer::Options server) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server = std::move(server);
    auto game = std::make_unique<WholeGame>(std::move(options));
    EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
    EXPECT_TRUE(game->StartUpToTheChainsEnd());
    EXPECT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    return game;
}

// The sample city grown tenfold by the local server's option starts as the sample does: every
// sector map holds nine more copies of the sample's map objects beside what the sample's start
// places, and the start logs no more errors than the sample's own.
TEST(CityScaleGameTest, TheCityGrownTenfoldLoadsEveryObject) {
    std::size_t sampleErrors = 0;
    std::map<BusinessSectorsTypes, std::size_t> sampleObjects;
    {
        const auto sample = StartWhole({});
        sampleErrors = Errors(*sample).size();
        sampleObjects = LoadedObjects(*sample);
    }
    localserver::LocalServer::Options server;
    server.cityScale = 10;
    const auto game = StartWhole(server);
    const std::map<BusinessSectorsTypes, std::size_t> grown = LoadedObjects(*game);
    for (const BusinessSectorsTypes sector : kSectors) {
        ASSERT_TRUE(sampleObjects.contains(sector) && grown.contains(sector)) << static_cast<int>(sector);
        EXPECT_EQ(grown.at(sector), sampleObjects.at(sector) + SampleObjects(sector) * 9)
            << static_cast<int>(sector);
    }
    const std::vector<std::string> errors = Errors(*game);
    EXPECT_EQ(errors.size(), sampleErrors) << ::testing::PrintToString(errors);
}

// A sector map taller than the client takes is refused with one error that names the map, its size
// and the limit; the other sectors load and the game gets ready.
TEST(CityScaleGameTest, AnOversizedSectorMapIsRefusedWithOneErrorAndTheRestOfTheCityLoads) {
    const fd::testing::TempFolder data;
    std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path townFile = data.Path() / "city" / "town.json";
    nlohmann::json town;
    {
        std::ifstream in(townFile);
        in >> town;
    }
    town["map_size"] = {{"width", 40}, {"height", 900}};
    std::ofstream(townFile, std::ios::trunc) << town.dump();

    std::map<BusinessSectorsTypes, std::size_t> sampleObjects;
    {
        const auto sample = StartWhole({});
        sampleObjects = LoadedObjects(*sample);
    }
    localserver::LocalServer::Options server;
    server.dataDir = data.Path().string();
    const auto game = StartWhole(server);

    const std::vector<std::string> errors = Errors(*game);
    std::size_t refusals = 0;
    for (const std::string& error : errors) {
        if (error.find("40 x 900") != std::string::npos) {
            ++refusals;
            EXPECT_NE(error.find("sector 1"), std::string::npos) << error;
            EXPECT_NE(error.find("512"), std::string::npos) << error;
        }
    }
    EXPECT_EQ(refusals, 1U) << ::testing::PrintToString(errors);
    EXPECT_LT(errors.size(), 20U) << "one error for the map, not one per cell or object";

    const auto manager = game->Get<IGameManager>();
    for (const BusinessSectorsTypes sector :
         {BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        const ICityMap* map = manager->GetMap(sector);
        ASSERT_NE(map, nullptr) << static_cast<int>(sector);
        EXPECT_EQ(map->GetMapObjects().size(), sampleObjects[sector]) << static_cast<int>(sector);
        EXPECT_GT(map->GetTotalCellsCount(), 0) << static_cast<int>(sector);
    }
    const ICityMap* refused = manager->GetMap(BusinessSectorsTypes::Town);
    if (refused != nullptr) {
        EXPECT_EQ(refused->GetTotalCellsCount(), 0);
    }
}

}  // namespace city_scale_game_tests
}  // namespace fd::test
