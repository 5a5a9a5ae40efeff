#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/StartUpSequence.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "data/prefs/GamePrefs.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/DeviceClientEnvironment.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_start_loopback_tests {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The game as the executable runs it, against the local game server (see support/WholeGame.h).
class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError(); }

    // The chain's lines: what each command logs on the Commands channel and the stop line.
    std::vector<std::string> ChainLines() const {
        std::vector<std::string> lines;
        constexpr std::string_view kChannel = "[Commands] ";
        for (const std::string& line : game.LogLines()) {
            if (line.starts_with(kChannel) && line.ends_with("execute.")) {
                lines.push_back(line.substr(kChannel.size()));
            } else if (line.starts_with("Start-up stops")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    fd::testing::WholeGame game;
};

// The whole start, as the executable runs it against the local server: the nineteen steps of the
// start-up chain, the city's load inside the balance step, and the eight post-loading steps that
// end with the game ready.
class WholeStartTest : public ::testing::Test {
protected:
    static fd::testing::WholeGame::Options WholeStart(std::vector<GameLoadingState>* states,
                                                      int* completions) {
        fd::testing::WholeGame::Options options;
        options.startUpStopsBefore = fd::testing::WholeGame::kWholeStart;
        options.rebind = [states, completions](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            // Held by the context's own objects: they go with it.
            auto keep = std::make_shared<std::vector<std::shared_ptr<void>>>();
            keep->push_back(std::make_shared<rx::Disposable>(
                binder.Get<IGameLoadingModel>().LoadingState().AsObservable().Subscribe(
                    [states](GameLoadingState state) { states->push_back(state); })));
            keep->push_back(std::make_shared<signals::ScopedConnection>(
                binder.Get<PostLoadingActionsCompleteSignal>().AddListener(
                    [completions] { ++*completions; })));
            binder.Bind<std::vector<std::shared_ptr<void>>>().ToValue(keep).ToName(
                std::string("WholeStartTest"));
        };
        return options;
    }

    // The execute lines of the commands the start runs, in order, without the city map load's own.
    static std::vector<std::string> ChainCommands(const fd::testing::WholeGame& game) {
        std::vector<std::string> names;
        constexpr std::string_view kChannel = "[Commands] ";
        constexpr std::string_view kExecute = " execute.";
        for (const std::string& line : game.LogLines()) {
            if (line.starts_with(kChannel) && line.ends_with(kExecute)) {
                names.push_back(
                    line.substr(kChannel.size(), line.size() - kChannel.size() - kExecute.size()));
            }
        }
        return names;
    }

    static std::vector<std::string> Targets(const fd::testing::WholeGame& game) {
        std::vector<std::string> targets;
        for (const auto& request : game.Requests()) {
            targets.push_back(request.target);
        }
        return targets;
    }
};

TEST_F(WholeStartTest, TheGameStartsToReadyWithTheSampleCity) {
    std::vector<GameLoadingState> states;
    int completions = 0;
    fd::testing::WholeGame game(WholeStart(&states, &completions));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUntil([&] { return game.Logged(fd::testing::WholeGame::kGameReadyLine); }));
    game.RunFrames(30);

    // Every step of the chain, each with its line, then the post-loading chain; the city map load
    // runs inside the balance step, its platforms step after the balance step has gone on.
    std::vector<std::string> expected;
    for (const StartUpStep& step : StartUpSteps()) {
        ASSERT_NE(step.add, nullptr) << step.command;
        expected.emplace_back(step.command);
    }
    for (const char* name :
         {"PostLoadingActionsBegin", "PostLoadingActionAchievement", "PostLoadingActionShowHUD",
          "PostLoadingActionDisablePrefabs", "PostLoadingActionDaily", "PostLoadingActionRewardMaintenance",
          "PostLoadingActionBeginTutorial", "PostLoadingActionsComplete"}) {
        expected.emplace_back(name);
    }
    // The offer pictures are fetched by their start-up step and again after every load of the
    // special offers (the start's and the refresh at HUD ready): those runs are counted apart.
    std::vector<std::string> chain;
    int offerPictureRuns = 0;
    for (const std::string& name : ChainCommands(game)) {
        if (name == "DownloadOffersImagesCommand" && ++offerPictureRuns > 1) {
            continue;
        }
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
            chain.push_back(name);
        }
    }
    EXPECT_EQ(chain, expected) << game.LogText();
    EXPECT_EQ(offerPictureRuns, 3);
    const std::vector<std::string> all = ChainCommands(game);
    const auto at = [&all](std::string_view name) {
        return std::find(all.begin(), all.end(), name) - all.begin();
    };
    EXPECT_LT(at("LoadGameBalanceCommand"), at("LoadGlobalCityMapCommand"));
    EXPECT_LT(at("InitCityMapCommand"), at("InitGameServicesCommand"));
    EXPECT_LT(at("InitPlatformsCommand"), at("PostLoadingActionsBegin"));

    // The ETag exchange comes before any data set; the debris of sectors 1, 5 and 3 before their
    // maps, which come in the same order.
    const std::vector<std::string> targets = Targets(game);
    const auto first = [&targets](std::string_view prefix) {
        return std::find_if(targets.begin(), targets.end(),
                            [prefix](const std::string& target) { return target.starts_with(prefix); }) -
               targets.begin();
    };
    const auto exchange = first("/v1/game/cache");
    ASSERT_LT(exchange, static_cast<std::ptrdiff_t>(targets.size()));
    for (const char* data :
         {"/v1/game/config", "/v1/notification/reward", "/v1/game/level", "/v1/game/product",
          "/v1/game/building", "/v1/game/area", "/v1/game/swap", "/v1/game/orders", "/v1/game/cliffs"}) {
        EXPECT_LT(exchange, first(data)) << data;
    }
    std::vector<std::string> cityLoad;
    for (const std::string& target : targets) {
        if (target.starts_with("/v1/user/map")) {
            cityLoad.push_back(target.substr(0, target.find('&')));
        }
    }
    EXPECT_EQ(cityLoad, (std::vector<std::string>{"/v1/user/map?type=0", "/v1/user/map/debris?type=1",
                                                  "/v1/user/map/debris?type=5", "/v1/user/map/debris?type=3",
                                                  "/v1/user/map?type=1", "/v1/user/map?type=5",
                                                  "/v1/user/map?type=3"}));

    // The three sector maps and the global map, initialised on their grids and their views.
    const auto manager = game.Get<IGameManager>();
    ASSERT_NE(manager->CurrentUserCity(), nullptr);
    EXPECT_EQ(manager->CurrentUserCity(), game.Get<IUserCity>().get());
    for (BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        SCOPED_TRACE(static_cast<int>(sector));
        const ICityMap* map = manager->GetMap(sector);
        ASSERT_NE(map, nullptr);
        EXPECT_GT(map->CityGrid().Width(), 0);
        const CityMapView* view = manager->GetMapView(sector);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->MapWidth, map->CityGrid().Width());
        EXPECT_TRUE(view->IsSortEnabled) << "the map has finished its initialisation";
    }
    ASSERT_NE(manager->GlobalCityMap(), nullptr);
    EXPECT_EQ(manager->GlobalCityMapView()->Model().get(), manager->GlobalCityMap());

    // The construction that still runs keeps its timer; the one whose time ran out is finished.
    const ICityMap* town = manager->GetMap(BusinessSectorsTypes::Town);
    const auto building = town->GetMapObject(Id_IMapObject(109));
    const auto finished = town->GetMapObject(Id_IMapObject(110));
    ASSERT_NE(building, nullptr);
    ASSERT_NE(finished, nullptr);
    EXPECT_FALSE(building->IsConstructed());
    EXPECT_GT(building->CurrentConstructTime(), 0);
    EXPECT_TRUE(finished->IsConstructed());

    EXPECT_EQ(states,
              (std::vector<GameLoadingState>{GameLoadingState::Startup, GameLoadingState::PostLoadingActions,
                                             GameLoadingState::GameReady}));
    EXPECT_EQ(completions, 1);
}

// The ETag records survive in the local data file: a second start with unchanged ETags reads them,
// sends the exchange with them, and asks for no cached data set again.
TEST_F(WholeStartTest, ASecondStartIsServedFromTheLocalDataFile) {
    std::string stored;
    {
        std::vector<GameLoadingState> states;
        int completions = 0;
        fd::testing::WholeGame game(WholeStart(&states, &completions));
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUntil([&] { return game.Logged(fd::testing::WholeGame::kGameReadyLine); }));
        stored = ReadWholeFile(game.DataFolder() / "AppData.bin");
    }
    ASSERT_NE(stored.find("/v1/game/building"), std::string::npos) << "the ETag records are in the file";

    std::vector<GameLoadingState> states;
    int completions = 0;
    fd::testing::WholeGame game(WholeStart(&states, &completions));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    std::filesystem::create_directories(game.DataFolder());
    WriteWholeFile(game.DataFolder() / "AppData.bin", stored);
    ASSERT_TRUE(game.StartUntil([&] { return game.Logged(fd::testing::WholeGame::kGameReadyLine); }));
    EXPECT_EQ(game.RequestCount("/v1/game/cache"), 1u);
    for (const char* cached : {"/v1/game/config", "/v1/game/level", "/v1/game/product", "/v1/game/building",
                               "/v1/game/area", "/v1/game/swap", "/v1/game/orders", "/v1/game/cliffs"}) {
        EXPECT_EQ(game.RequestCount(cached), 0u) << cached << " is served from the local data file";
    }
    EXPECT_EQ(game.RequestCount("/v1/notification/reward"), 1u) << "always downloaded";
}

TEST_F(GameStartTest, TheFirstSceneReportsItsStartAndWaitsForFirebaseBeforeTheGameScene) {
    game.Start();
    game.Platform().AnalyticsConsent().SetInstanceId("instance-7");
    EXPECT_EQ(game.Engine().Scenes().ActiveScene().Name(), "Initial");

    ASSERT_TRUE(game.RunUntil([&] { return game.Engine().Scenes().ActiveScene().Name() == "Game"; }));
    EXPECT_EQ(game.Platform().Environment().FirebaseAnalyticId(), "instance-7")
        << "the server learns the analytics id from the first request on";
    const auto& events = game.Platform().FirebaseAnalytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "loading");
    ASSERT_FALSE(events.front().parameters.empty());
    EXPECT_EQ(events.front().parameters.front().value,
              analytics::FirebaseParameter::ValueType(std::string("start_application")));
}

TEST(GameStartOnAFreshDevice, TheAgreementHoldsTheChain) {
    fd::testing::WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    fd::testing::WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted());

    ASSERT_TRUE(game.StartUntil([&] { return game.Logged("ShowAgreementPopupCommand retained."); }));
    game.RunFrames(120);

    EXPECT_TRUE(game.Logged("ShowAgreementPopupCommand execute."));
    EXPECT_FALSE(game.Logged("DataCollectionCommand execute.")) << game.LogText();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey", 0), 0);
}

}  // namespace game_start_loopback_tests
}  // namespace fd::test
