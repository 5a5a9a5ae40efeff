/*
 * Starts the whole game against its local server and pins two derived orders: the one in which
 * subsystems bind, and the one in which game services are listed. Each test builds and starts its
 * own game, so they share only the process and can run alone or in any order. The first compares
 * the context's order, rendered as text, with the constant below. The second has the game's binder
 * fill a command, reads the service list from it, then checks names, presence and identity of
 * instances. The service names stand both in the constant and in the second test's vector, so a
 * new or moved service means editing both.
 */
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/SubsystemOrder.h"
#include "app/startup/GameServicesCommand.h"
#include "city/map/BlockService.h"
#include "city/map/BuildingService.h"
#include "city/map/CitySectorService.h"
#include "city/map/CloudsService.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "city/map/DepositService.h"
#include "city/map/EditModeService.h"
#include "city/map/GridBlockerService.h"
#include "city/map/HighlightedForBuildingService.h"
#include "city/map/TimerService.h"
#include "city/map/UnlockSectorService.h"
#include "city/merge/HintService.h"
#include "city/merge/IDragAndDropService.h"
#include "city/production/CityGiftsService.h"
#include "city/production/CityStatusEffectService.h"
#include "city/production/CityTaxesService.h"
#include "city/production/FoodSupplyService.h"
#include "city/production/GeneratorQueue.h"
#include "city/production/ProductionService.h"
#include "city/production/WorkersService.h"
#include "citylife/discovery/DiscoveryService.h"
#include "citylife/orbs/OrbService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IGeneratorBoosterService.h"
#include "quests/QuestsService.h"
#include "roads/traffic/TrafficService.h"
#include "roads/walkgraph/GraphService.h"
#include "support/WholeGame.h"
#include "triggers/DarkModeService.h"
#include "triggers/prompts/PromptService.h"
#include "views/rendering/CameraRendererManager.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_services_list_game_tests {

using fd::testing::WholeGame;

// The game's subsystems in the order of cmake/layers.txt where their needs leave it, then this test
// program's own (tests/app/game/greetingfamily/).
constexpr const char* kExpectedOrder =
    "bindings:\n"
    "  1 core\n"
    "  2 views/mapobjects\n"
    "  3 views/rendering\n"
    "  4 views/map\n"
    "  5 data\n"
    "  6 player\n"
    "  7 city/mapobjects\n"
    "  8 city/map\n"
    "  9 city/production\n"
    "  10 citylife\n"
    "  11 store\n"
    "  12 quests\n"
    "  13 trade\n"
    "  14 analytics\n"
    "  15 city/merge\n"
    "  16 server\n"
    "  17 store/dailybonus\n"
    "  18 camera\n"
    "  19 roads\n"
    "  20 tutorial\n"
    "  21 ui/framework\n"
    "  22 ui/hud\n"
    "  23 player/levelup\n"
    "  24 ui/panels\n"
    "  25 ui/popups\n"
    "  26 store/panels\n"
    "  27 citylife/attentions\n"
    "  28 city/map/editmode\n"
    "  29 city/production/panels\n"
    "  30 tutorial/guide\n"
    "  31 tutorial/configurable\n"
    "  32 debug\n"
    "  33 app\n"
    "  34 test/greeting\n"
    "game services:\n"
    "  1 jTriggersService\n"
    "  2 jOrderDeskService\n"
    "  3 jRewardService\n"
    "  4 jEnergyService\n"
    "  5 jGeneratorBoosterService\n"
    "  6 jRockService\n"
    "  7 jServicesBuildingsService\n"
    "  8 jHouseUpgradeService\n"
    "  9 jCitySectorService\n"
    "  10 jBuildingService\n"
    "  11 jRandomRewardService\n"
    "  12 jEditModeService\n"
    "  13 jHighlightedForBuildingService\n"
    "  14 jBlockService\n"
    "  15 jGridBlockerService\n"
    "  16 jContinuousLocationRetriever\n"
    "  17 jUnlockSectorService\n"
    "  18 jCloudsService\n"
    "  19 jCityStatusEffectService\n"
    "  20 jFoodSupplyService\n"
    "  21 jCityGiftsService\n"
    "  22 jProductionService\n"
    "  23 jCityTaxesService\n"
    "  24 jWorkersService\n"
    "  25 jDepositService\n"
    "  26 jTimerService\n"
    "  27 jSeaportService\n"
    "  28 jGeneratorQueue\n"
    "  29 jDiscoveryService\n"
    "  30 jOrbService\n"
    "  31 jBubbleService\n"
    "  32 jAdsService\n"
    "  33 jIapService\n"
    "  34 jTheEventService\n"
    "  35 jQuestsService\n"
    "  36 jBazaarService\n"
    "  37 jMarketplaceService\n"
    "  38 jLocalNotificationService\n"
    "  39 jSocialNetworkService\n"
    "  40 jHintService\n"
    "  41 jMergeService\n"
    "  42 jDragAndDropService\n"
    "  43 jDarkModeService\n"
    "  44 jPromptService\n"
    "  45 jFlyingObjectListService\n"
    "  46 jIconProvider\n"
    "  47 jProductService\n"
    "  48 jVisibleViewService\n"
    "  49 jBuildingShopService\n"
    "  50 jCameraRendererManager\n"
    "  51 jGeneralTutorial\n"
    "  52 jTrafficSystem\n"
    "  53 jgraphService\n"
    "  54 jGreetingService\n";

// The orders the game runs, derived from the subsystems' declarations: printed, and compared with
// the order the game is known to work in, so that a change of a declaration's needs (or a new
// subsystem) shows here as a change of the orders.
TEST(GameServicesListGameTest, TheDerivedOrdersAreTheGamesOwn) {
    // Lives on the stack, so the game is torn down when the test leaves, also when an ASSERT below
    // returns early.
    WholeGame game;
    // A fatal check: without a running server the start that follows could not mean anything, and
    // the server's last error is printed as the reason.
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // The context is dereferenced on the next line, so a null one has to end the test here.
    ASSERT_NE(game.Context(), nullptr);
    // One text with two sections, each numbered from 1. The numbers belong to the compared text,
    // so a single insertion shifts all that follows in its section: a subsystem placed between "5
    // data" and "6 player" would make player 7 and test/greeting 35, while the service numbers
    // stay as they are.
    const std::string described = DescribeOrder(game.Context()->Order());
    // Printed ahead of the comparison, so the order is in the log on a pass too and can be copied
    // into the constant after an intended change.
    std::cout << described;
    // The left side is a std::string, so this compares contents and not pointers. Indentation,
    // numbering and the final newline all have to match.
    EXPECT_EQ(described, kExpectedOrder);
}

// The game service list of the assembled game: every service that exists so far stands in it, in
// the derived order, as the instance the game binds under its class.
TEST(GameServicesListGameTest, TheListHoldsTheGamesOwnServicesInItsOrder) {
    // A fresh game, started by the same steps as in the test above; nothing is carried over from
    // there.
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // Built by hand here and not obtained from the game, so it has to be injected before its list
    // is read.
    InitGameServicesCommand command;
    ASSERT_NE(game.Context(), nullptr);
    // Has to come after the start, which sets up the context and its binder, and before
    // Services(), which reads what the injection supplied.
    game.Context()->GetInjectionBinder().InjectInto(command);

    // Taken once, so that the names, the null checks and the lookups below all judge the same
    // list.
    const std::vector<GameServiceEntry> services = command.Services();
    std::vector<std::string> names;
    for (const GameServiceEntry& entry : services) {
        // The name is recorded even when the service is null, so a missing instance and a wrong
        // order are reported as separate failures.
        names.emplace_back(entry.name);
        // Not fatal, so one run names all the services that are missing and not just the first.
        EXPECT_NE(entry.service, nullptr) << entry.name << " is not in the game";
    }
    // Comparing whole vectors covers length, order and duplicates at once: two swapped names, a
    // dropped one or one listed twice all fail. The parentheses around the vector are needed
    // because the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(names, (std::vector<std::string>{"jTriggersService",
                                               "jOrderDeskService",
                                               "jRewardService",
                                               "jEnergyService",
                                               "jGeneratorBoosterService",
                                               "jRockService",
                                               "jServicesBuildingsService",
                                               "jHouseUpgradeService",
                                               "jCitySectorService",
                                               "jBuildingService",
                                               "jRandomRewardService",
                                               "jEditModeService",
                                               "jHighlightedForBuildingService",
                                               "jBlockService",
                                               "jGridBlockerService",
                                               "jContinuousLocationRetriever",
                                               "jUnlockSectorService",
                                               "jCloudsService",
                                               "jCityStatusEffectService",
                                               "jFoodSupplyService",
                                               "jCityGiftsService",
                                               "jProductionService",
                                               "jCityTaxesService",
                                               "jWorkersService",
                                               "jDepositService",
                                               "jTimerService",
                                               "jSeaportService",
                                               "jGeneratorQueue",
                                               "jDiscoveryService",
                                               "jOrbService",
                                               "jBubbleService",
                                               "jAdsService",
                                               "jIapService",
                                               "jTheEventService",
                                               "jQuestsService",
                                               "jBazaarService",
                                               "jMarketplaceService",
                                               "jLocalNotificationService",
                                               "jSocialNetworkService",
                                               "jHintService",
                                               "jMergeService",
                                               "jDragAndDropService",
                                               "jDarkModeService",
                                               "jPromptService",
                                               "jFlyingObjectListService",
                                               "jIconProvider",
                                               "jProductService",
                                               "jVisibleViewService",
                                               "jBuildingShopService",
                                               "jCameraRendererManager",
                                               "jGeneralTutorial",
                                               "jTrafficSystem",
                                               "jgraphService",
                                               "jGreetingService"}));

    // Finds an entry by its exact, case-sensitive name and gives its instance; with duplicates the
    // first would win.
    const auto service = [&services](std::string_view name) {
        for (const GameServiceEntry& entry : services) {
            if (entry.name == name) {
                return entry.service;
            }
        }
        // The cast gives both returns the same type; a bare nullptr would make the lambda's
        // deduced return types differ and not compile. A name that is not listed yields null.
        return static_cast<IGameService*>(nullptr);
    };
    // From here on pointers are compared, so an equal but separate second instance fails. Null on
    // both sides would compare equal, which is why presence is proved by the checks above and not
    // by these lines. A service is covered by the identity check only if it has a line here.
    EXPECT_EQ(service("jCitySectorService"), game.Get<CitySectorService>().get());
    EXPECT_EQ(service("jBuildingService"), game.Get<BuildingService>().get());
    EXPECT_EQ(service("jEditModeService"), game.Get<EditModeService>().get());
    EXPECT_EQ(service("jQuestsService"), game.Get<QuestsService>().get());
    EXPECT_EQ(service("jDarkModeService"), game.Get<DarkModeService>().get());
    // Fetched through its interface, so the object itself is asked at run time for its
    // IGameService side. If it had none, the cast would give null and differ from the listed
    // instance.
    EXPECT_EQ(service("jGeneralTutorial"), dynamic_cast<IGameService*>(game.Get<IGeneralTutorial>().get()));
    EXPECT_EQ(service("jPromptService"), game.Get<PromptService>().get());
    EXPECT_EQ(service("jHighlightedForBuildingService"), game.Get<HighlightedForBuildingService>().get());
    EXPECT_EQ(service("jBlockService"), game.Get<BlockService>().get());
    EXPECT_EQ(service("jGridBlockerService"), game.Get<GridBlockerService>().get());
    EXPECT_EQ(service("jContinuousLocationRetriever"), game.Get<ContinuousLocationRetriever>().get());
    EXPECT_EQ(service("jDepositService"), game.Get<DepositService>().get());
    EXPECT_EQ(service("jTimerService"), game.Get<TimerService>().get());
    EXPECT_EQ(service("jWorkersService"), game.Get<WorkersService>().get());
    EXPECT_EQ(service("jCityStatusEffectService"), game.Get<CityStatusEffectService>().get());
    EXPECT_EQ(service("jCityGiftsService"), game.Get<CityGiftsService>().get());
    EXPECT_EQ(service("jProductionService"), game.Get<ProductionService>().get());
    EXPECT_EQ(service("jCityTaxesService"), game.Get<CityTaxesService>().get());
    EXPECT_EQ(service("jGeneratorQueue"), game.Get<GeneratorQueue>().get());
    EXPECT_EQ(service("jFoodSupplyService"), game.Get<FoodSupplyService>().get());
    EXPECT_EQ(service("jUnlockSectorService"), game.Get<UnlockSectorService>().get());
    EXPECT_EQ(service("jCloudsService"), game.Get<CloudsService>().get());
    EXPECT_EQ(service("jDragAndDropService"),
              dynamic_cast<IGameService*>(game.Get<IDragAndDropService>().get()));
    EXPECT_EQ(service("jHintService"), game.Get<HintService>().get());
    EXPECT_EQ(service("jDiscoveryService"), game.Get<DiscoveryService>().get());
    EXPECT_EQ(service("jOrbService"), game.Get<OrbService>().get());
    // The listed name differs from the class here: jTrafficSystem is the entry of TrafficService.
    // The lookup needs the listed spelling, as it does for jgraphService with its small g.
    EXPECT_EQ(service("jTrafficSystem"), game.Get<TrafficService>().get());
    EXPECT_EQ(service("jgraphService"), game.Get<GraphService>().get());
    EXPECT_EQ(service("jCameraRendererManager"), game.Get<CameraRendererManager>().get());
    // The interface and the class have to lead to one object. Were they bound separately, code
    // asking for the interface would work on a different manager from the one in the service list.
    EXPECT_EQ(dynamic_cast<CameraRendererManager*>(game.Get<ICameraRendererManager>().get()),
              game.Get<CameraRendererManager>().get());
    // The same rule for traffic: together with the jTrafficSystem check, this ties the list entry,
    // the class binding and the interface binding to a single instance.
    EXPECT_EQ(dynamic_cast<TrafficService*>(game.Get<ITrafficService>().get()),
              game.Get<TrafficService>().get());
    EXPECT_EQ(service("jGeneratorBoosterService"),
              dynamic_cast<IGameService*>(game.Get<IGeneratorBoosterService>().get()));
}

}  // namespace game_services_list_game_tests
}  // namespace fd::test
