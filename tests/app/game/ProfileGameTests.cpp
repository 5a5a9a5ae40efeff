/*
 * Runs the whole game against a local server and checks three things: the profile answer and the
 * wallet that starts from it, level-ups that the server must confirm, and balance data loaded on
 * request. Each test calls StartGame, which fills profile and experience and loads the level table
 * the level-ups count against. The level-up tests then go through GainTwoLevels, whose listeners
 * write into one ordered list of events, and run frames until the state they wait for appears. A
 * test that changes the player at the server does so before StartGame.
 */
#include <algorithm>
#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "app/startup/GameLoadingModel.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/UISignals.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/signals/Signal.h"
#include "player/ICliffsData.h"
#include "player/IOrderDeskData.h"
#include "player/IPlayerResources.h"
#include "player/ISwapData.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/PlayerExperience.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace profile_game_tests {

using fd::testing::WholeGame;

// Stands for the level-up panel's view, which comes with the panel.
class LevelUpPanelStandIn {};

// The game logged in and at the end of the start-up built so far, with the local server's level
// table ("level.json": 50, 150, 400 and 900 experience) loaded into the context's one table.
class ProfileGameTest : public ::testing::Test {
protected:
    // Runs while the member game is being initialised, so it may use only members declared above
    // game. The Mechanics channel is added with |, so the default channels stay on.
    WholeGame::Options Options() {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Mechanics;
        // The lambda reads panel when the game calls it, not here. The bound object's type index
        // names the window that the ShowWindowSignal listener in GainTwoLevels looks for.
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<LevelUpPanelType>().ToValue(panel);
        };
        return options;
    }
    // Tests call this themselves instead of relying on SetUp, since SetPlayerLevel has to come
    // first where a test needs it. It returns void because the ASSERT macros leave the function
    // with a plain return.
    void StartGame() {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        // The profile-loading step makes the profile before it asks for it, as here: a worker
        // makes no single instance.
        profile = game.Get<IPlayerProfile>();
        experience = game.Get<IPlayerExperience>();
        ASSERT_NE(profile, nullptr);
        ASSERT_NE(experience, nullptr);
        // The load answers through a callback, so frames must run until it has fired. The size
        // check below guards the arithmetic in GainTwoLevels, which relies on the first two levels
        // of the table.
        bool loaded = false;
        game.Get<IUserLevelsData>()->LoadData(*game.Get<IServerCommunicator>(),
                                              *game.Get<ILocalDataManager>(),
                                              [&](IGameBalanceData&) { loaded = true; });
        ASSERT_TRUE(game.RunUntil([&] { return loaded; }));
        ASSERT_EQ(game.Get<IUserLevelsData>()->Levels().size(), 4u);
    }
    // Starts a level-up from level 0 across two levels (50 + 150 experience) and records the
    // announcement's events in order.
    void GainTwoLevels() {
        const auto levelUp = game.Get<UserLevelUpSignal>();
        ASSERT_NE(levelUp, nullptr);
        // The connections are kept in the fixture so that the listeners outlive this helper: the
        // events arrive in later frames, after it has returned.
        connections.push_back(levelUp->AddListener([this] { events.push_back("UserLevelUpSignal"); }));
        connections.push_back(experience->LevelChanged().AddListener(
            [this](int level) { events.push_back("LevelChanged " + std::to_string(level)); }));
        connections.push_back(experience->ExperienceChanged().AddListener(
            [this](int value) { events.push_back("ExperienceChanged " + std::to_string(value)); }));
        connections.push_back(
            game.Get<ShowWindowSignal>()->AddListener([this](std::type_index type, const std::any&) {
                if (type == typeid(LevelUpPanelStandIn)) {
                    events.push_back("panel");
                }
            }));
        // 200 experience from level 0 pays 50 for the first level and 150 for the second, which
        // leaves exactly 0 towards the 400 of the third. The listeners are already connected, and
        // the lists the tests expect have no room for an event from these two setters.
        experience->CurrentLevel(0);
        experience->CurrentExperience(0);
        // Log checks after this see only lines written from the level-up on.
        game.ClearLog();
        experience->AddExperience(200, true, true);
        // The call itself does not raise the level: both flags are up at once, while the level
        // changes only after the server's answer, which the tests wait for.
        EXPECT_TRUE(experience->IsCalculatingLevel());
        EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened());
    }

    // Declared before game because members are initialised in the order of declaration and the
    // rebind lambda handed to game reads it. Below game, the lambda could reach it before it was
    // constructed.
    std::shared_ptr<LevelUpPanelType> panel =
        std::make_shared<LevelUpPanelType>(LevelUpPanelType{typeid(LevelUpPanelStandIn)});
    WholeGame game{Options()};
    std::shared_ptr<IPlayerProfile> profile;
    std::shared_ptr<IPlayerExperience> experience;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the listeners write into events and must be gone
    // before it and the game are.
    std::vector<signals::ScopedConnection> connections;
};

// The answer fills an object that already exists, so the pointers are compared before the values.
// The wallet is a separate step: it stays at 0 until profile->Init fills it.
TEST_F(ProfileGameTest, TheServersProfileFillsTheBoundProfileAndStartsTheWallet) {
    StartGame();
    std::shared_ptr<IPlayerProfile> received;
    game.Get<IServerCommunicator>()->Endpoints<IProfileEndpoints>().LoadUserProfile(
        nullptr, [&](std::shared_ptr<IPlayerProfile> p) { received = p; });
    ASSERT_TRUE(game.RunUntil([&] { return received != nullptr; }));
    EXPECT_EQ(received, profile) << "the answer is read into the context's one profile";
    EXPECT_EQ(profile->Id(), fd::Id<IPlayerProfile>(1));
    EXPECT_EQ(profile->MaxWorkers(), 3);
    EXPECT_EQ(profile->Energy().CurrentEnergy, 20);
    EXPECT_EQ(profile->UserCity(), game.Get<IUserCity>());
    EXPECT_EQ(game.Get<IUserCity>()->CityName(), "Local town");
    const auto wallet = game.Get<IPlayerResources>();
    EXPECT_EQ(wallet->SoftCurrency(), 0) << "the wallet waits for Init";

    int signals = 0;
    // The int named signals does not hide the namespace here: a name in front of :: is looked up
    // among namespaces and types only.
    std::vector<signals::ScopedConnection> heard;
    heard.emplace_back(game.Get<SignalOnSoftCurrencyStateChanged>()->AddListener([&](int) { ++signals; }));
    heard.emplace_back(game.Get<SignalOnHardCurrencyStateChanged>()->AddListener([&](int) { ++signals; }));
    heard.emplace_back(game.Get<SignalOnGoldCurrencyStateChanged>()->AddListener([&](int) { ++signals; }));
    heard.emplace_back(game.Get<SignalOnEnergyCurrencyStateChanged>()->AddListener([&](int) { ++signals; }));
    heard.emplace_back(game.Get<SignalOnProductsStateChanged>()->AddListener(
        [&](const std::vector<std::pair<int, int>>&) { ++signals; }));
    heard.emplace_back(game.Get<SignalSoftCurrencyUpdate>()->AddListener([&] { ++signals; }));
    profile->Init();
    // The last balance, 20, is the profile's CurrentEnergy checked above.
    EXPECT_EQ(std::make_tuple(wallet->SoftCurrency(), wallet->HardCurrency(), wallet->KeyCurrency(),
                              wallet->QueltGems(), wallet->BrickCurrency(), wallet->EnergyCurrency()),
              std::make_tuple(500, 10, 2, 3, 4, 20));
    EXPECT_EQ(wallet->MaxWorkers(), 3);
    EXPECT_EQ(wallet->AvailableWorkers(), 3);
    EXPECT_EQ(wallet->PlayerProducts(), (IPlayerResources::ProductMap{{1, 5}, {2, 1}, {4, 2}}));
    EXPECT_EQ(signals, 0) << "the wallet starts from the profile silently";
    EXPECT_FALSE(profile->IsDailyBonusCollectedToday()) << "the sample player has no streak";
}

TEST_F(ProfileGameTest, ALevelUpWaitsUntilTheServerReportsTheLevel) {
    // With 2 as the second argument the server gives the old level in two answers, and the third
    // carries level 2.
    game.Server().SetPlayerLevel(2, 2);
    StartGame();
    // Start-up may ask for the user as well, so the test counts the difference from here.
    const std::size_t before = game.RequestCount("/v1/user");
    GainTwoLevels();
    ASSERT_TRUE(game.RunUntil([&] { return experience->CurrentLevel() == 2; }));
    EXPECT_EQ(game.RequestCount("/v1/user") - before, 3u) << "two answers behind, the third confirms";
    // Two levels are gained but announced once, with the final level 2 and no event for level 1.
    // The experience reads 0 because 200 - 50 - 150 = 0, and the panel comes after both changes.
    EXPECT_EQ(events, (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0",
                                                "panel"}));
    EXPECT_EQ(experience->LastLevel(), 0);
    EXPECT_FALSE(experience->IsCalculatingLevel());
    EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened()) << "drags wait until the panel has opened";
    game.Get<WindowOpenedSignal>()->Dispatch(typeid(LevelUpPanelStandIn));
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened());
}

// Without SetPlayerLevel the server stays at its own level and never confirms. After 8 requests
// the game gives up: the level stays 0, no event is announced, and both flags drop, so nothing
// waits for a panel that will not come.
TEST_F(ProfileGameTest, AServerThatNeverCatchesUpEndsTheLevelUpAtTheBound) {
    StartGame();
    const std::size_t before = game.RequestCount("/v1/user");
    GainTwoLevels();
    ASSERT_TRUE(game.RunUntil([&] { return !experience->IsCalculatingLevel(); }));
    EXPECT_EQ(game.RequestCount("/v1/user") - before, 8u);
    EXPECT_EQ(experience->CurrentLevel(), 0);
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(game.Logged("[PlayerExperience] The server did not confirm level 2"));
    game.RunFrames(120);
    EXPECT_EQ(game.RequestCount("/v1/user") - before, 8u) << "nothing is asked after the bound";
}

// The level-up panel grants the level's awards, so one reached during the post-loading actions
// opens once the game is ready.
TEST_F(ProfileGameTest, ALevelUpDuringThePostLoadingActionsOpensItsPanelOnceTheGameIsReady) {
    game.Server().SetPlayerLevel(2);
    StartGame();
    const auto loading = game.Get<GameLoadingModel>();
    ASSERT_NE(loading, nullptr);
    // Set before the experience is gained, so that the confirmation arrives in this state. The
    // level and its events go ahead; only the panel is held back.
    loading->SetLoadingState(GameLoadingState::PostLoadingActions);
    GainTwoLevels();
    ASSERT_TRUE(game.RunUntil([&] { return experience->CurrentLevel() == 2; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0"}));
    game.RunFrames(10);
    EXPECT_EQ(events.size(), 3u);
    // No frames run between the state change and the check, so the panel must be shown inside this
    // call. The count below rules out a second one.
    loading->SetLoadingState(GameLoadingState::GameReady);
    EXPECT_EQ(events.back(), "panel");
    EXPECT_EQ(std::count(events.begin(), events.end(), "panel"), 1);
}

TEST_F(ProfileGameTest, TheCatalogueAndTheBalanceHoldersLoadFromTheLocalServer) {
    StartGame();
    const auto server = game.Get<IServerCommunicator>();
    const auto localData = game.Get<ILocalDataManager>();
    const auto catalogue = game.Get<IProductsData>();
    std::vector<IGameBalanceData*> loaded;
    // One callback serves four loads and only the number of answers is awaited, so they may come
    // in any order.
    const auto load = [&](IGameBalanceData& holder) {
        holder.LoadData(*server, *localData, [&](IGameBalanceData& done) { loaded.push_back(&done); });
    };
    // The catalogue is held through another interface, so the cast finds the balance holder at run
    // time and throws std::bad_cast if the object is not one.
    load(dynamic_cast<IGameBalanceData&>(*catalogue));
    load(*game.Get<ICliffsData>());
    load(*game.Get<IOrderDeskData>());
    load(*game.Get<ISwapData>());
    ASSERT_TRUE(game.RunUntil([&] { return loaded.size() == 4; }));

    ASSERT_EQ(catalogue->Products().size(), 13u);
    EXPECT_EQ(catalogue->GetProductIdByBuildingIdAndLevel(3, 1), 2);
    ASSERT_NE(catalogue->GetProduct(3), nullptr);
    EXPECT_EQ(catalogue->GetProduct(3)->SpecialOrder, SpecialOrderType::Town);
    EXPECT_EQ(game.Get<ICliffsData>()->GetCliffsDataList().size(), 1u);
    EXPECT_EQ(game.Get<IOrderDeskData>()->GetSlotDataList().size(), 5u);
    EXPECT_EQ(game.Get<ISwapData>()->GetSwapDataList().size(), 2u);
    // The counts run from the start of the game, so 1 also means that start-up has not asked for
    // these paths itself.
    for (const char* path : {"/v1/game/product", "/v1/game/cliffs", "/v1/game/orders", "/v1/game/swap"}) {
        EXPECT_EQ(game.RequestCount(path), 1u) << path;
    }
}

}  // namespace profile_game_tests
}  // namespace fd::test
