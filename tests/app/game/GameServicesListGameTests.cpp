#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/GameServicesCommand.h"
#include "city/map/BlockService.h"
#include "city/map/BuildingService.h"
#include "city/map/CitySectorService.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "city/map/DepositService.h"
#include "city/map/EditModeService.h"
#include "city/map/GridBlockerService.h"
#include "city/map/HighlightedForBuildingService.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/QuestsService.h"
#include "support/WholeGame.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_services_list_game_tests {

using fd::testing::WholeGame;

// The game service list of the assembled game: every service that exists so far stands in it, in
// the list's order, as the instance the game binds under its class.
TEST(GameServicesListGameTest, TheListHoldsTheGamesOwnServicesInItsOrder) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    InitGameServicesCommand command;
    ASSERT_NE(game.Context(), nullptr);
    game.Context()->GetInjectionBinder().InjectInto(command);

    const std::vector<GameServiceEntry> services = command.Services();
    std::vector<std::string> names;
    for (const GameServiceEntry& entry : services) {
        names.emplace_back(entry.name);
        EXPECT_NE(entry.service, nullptr) << entry.name << " is not in the game";
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "jCitySectorService", "jBuildingService", "jEditModeService",
                         "jServicesBuildingsService", "jQuestsService", "jHighlightedForBuildingService",
                         "jBlockService", "jGridBlockerService", "jMergeService", "jHouseUpgradeService",
                         "jContinuousLocationRetriever", "jBuildingShopService", "jRewardService",
                         "jDepositService", "jEnergyService", "jFlyingObjectListService"}));

    const auto service = [&services](std::string_view name) {
        for (const GameServiceEntry& entry : services) {
            if (entry.name == name) {
                return entry.service;
            }
        }
        return static_cast<IGameService*>(nullptr);
    };
    EXPECT_EQ(service("jCitySectorService"), game.Get<CitySectorService>().get());
    EXPECT_EQ(service("jBuildingService"), game.Get<BuildingService>().get());
    EXPECT_EQ(service("jEditModeService"), game.Get<EditModeService>().get());
    EXPECT_EQ(service("jQuestsService"), game.Get<QuestsService>().get());
    EXPECT_EQ(service("jHighlightedForBuildingService"), game.Get<HighlightedForBuildingService>().get());
    EXPECT_EQ(service("jBlockService"), game.Get<BlockService>().get());
    EXPECT_EQ(service("jGridBlockerService"), game.Get<GridBlockerService>().get());
    EXPECT_EQ(service("jContinuousLocationRetriever"), game.Get<ContinuousLocationRetriever>().get());
    EXPECT_EQ(service("jDepositService"), game.Get<DepositService>().get());
}

}  // namespace game_services_list_game_tests
}  // namespace fd::test
