/*
 * Checks, in a fully started game, that coins granted with the fly animation reach the wallet
 * before their icon lands, and that a story quest's completion is held back while that icon is in
 * flight. Each test builds a game from the fixture's options, calls StartGame to start it and fill
 * the mediator pointer, then grants coins and steps frames until nothing is in flight. The options
 * carry the icon provider into the game, so they have to be complete before the game is
 * constructed.
 */
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "quests/QuestSignals.h"
#include "support/QuestDoubles.h"
#include "support/WholeGame.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemMediator.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace flying_rewards_game_tests {

using fd::testing::WholeGame;

// The rewards container stands for the icon provider, which comes later: one icon for every award.
class OneIconProvider final : public IIconProvider {
public:
    OneIconProvider() {
        // The template's build step is empty, so the icon is a bare object. Registering has to
        // come before Build, which looks the template up by the same name.
        m_registry.Register("RewardIcon", [](engine::GameObject&) {});
        m_icon = m_registry.Build("RewardIcon");
    }
    bool HasRewardsContainer() const override { return true; }
    // Hands out the same object for every award and keeps ownership, so the provider has to
    // outlive whatever uses the pointer.
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return m_icon.get(); }

private:
    assets::TemplateRegistry m_registry;
    std::unique_ptr<engine::GameObject> m_icon;
};

// The whole start against the local server, with an icon for every award.
class FlyingRewardsGameTest : public ::testing::Test {
protected:
    FlyingRewardsGameTest() {
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Mechanics;
        // The lambda holds its own shared pointer to the provider, so the provider lives as long
        // as any copy of the options does.
        options.rebind = [icons = icons](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IIconProvider>().ToValue(
                std::static_pointer_cast<IIconProvider>(icons));
        };
    }

    // Starts the game to its end and finds the flying items bound to the shown balance view.
    void StartGame(WholeGame& game) {
        // The ASSERT macros need a void function, which is why the result is handed back through
        // the mediator member.
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        mediator = game.Find<FlyingBalanceItemMediator>();
        ASSERT_NE(mediator, nullptr);
        ASSERT_NE(game.Find<BalancePanelView>(), nullptr) << "the balance view is shown with the HUD";
        ASSERT_TRUE(mediator->DestinationsBound());
    }

    void GrantCoins(WholeGame& game, int amount) {
        game.Get<IRewardService>()->AddRewardsUsingFlyAnimation(
            {WorthData(WorthType::Soft, 0, amount)}, Vector3F(0.0f, 0.0f, 0.0f),
            AwardSourcePlace::QuestsAwards, nullptr, nullptr);
    }

    std::shared_ptr<OneIconProvider> icons = std::make_shared<OneIconProvider>();
    WholeGame::Options options;
    // Not owned: it points into the game that the running test holds as a local, and is valid only
    // as long as that game.
    FlyingBalanceItemMediator* mediator = nullptr;
};

TEST_F(FlyingRewardsGameTest, AGrantedRewardFliesToItsCounterAndLandsWithItsSignal) {
    WholeGame game(options);
    StartGame(game);
    const auto wallet = game.Get<IPlayerResources>();
    // A starting balance is read first, so the check holds whatever the profile begins with.
    const int coins = wallet->SoftCurrency();
    int refreshes = 0;
    signals::ScopedConnection counted =
        game.Get<SignalSoftCurrencyUpdate>()->AddListener([&refreshes] { ++refreshes; });

    GrantCoins(game, 40);

    EXPECT_EQ(wallet->SoftCurrency(), coins + 40) << "the wallet changes first";
    ASSERT_EQ(mediator->MadeInUse(), 1u) << "the coins icon is in the air";
    EXPECT_EQ(mediator->DestinationOf(FlyDestinationType::SoftCoins),
              game.Find<BalancePanelView>()->Element(BalancePanelView::kSoftCurrency));
    // The grant may itself have raised the signal, so the count is taken here and only the
    // difference is checked: if it stands at 1 now, the landing has to make it 2.
    const int afterGrant = refreshes;
    ASSERT_TRUE(game.RunUntil([&] { return mediator->MadeInUse() == 0; }, 600));
    EXPECT_EQ(refreshes, afterGrant + 1) << "the landing refreshes the counter once more";
    EXPECT_TRUE(game.Logged("[FlyingBalanceItem] Spawn Gained Event: 40 0!"));
}

TEST_F(FlyingRewardsGameTest, AStoryQuestsCompletionWaitsForTheIconInFlight) {
    WholeGame game(options);
    StartGame(game);
    const auto story = std::make_shared<QuestStub>(4999, QuestType::Story, UserQuestStates::Achived);

    GrantCoins(game, 15);
    ASSERT_EQ(game.Get<IFlyingObjectListService>()->InFlightCount(), 1u);
    game.Get<SignalOnQuestAchive>()->Dispatch(story);
    // These frames give a completion that does not wait the chance to show itself, and they have
    // to be fewer than the flight takes.
    game.RunFrames(10);
    EXPECT_EQ(story->Completes(), 0) << "the completion waits for the coins";

    ASSERT_TRUE(
        game.RunUntil([&] { return game.Get<IFlyingObjectListService>()->InFlightCount() == 0; }, 600));
    EXPECT_EQ(story->Completes(), 1);

    // With nothing in flight a completion runs at once.
    const auto next = std::make_shared<QuestStub>(5000, QuestType::Story, UserQuestStates::Achived);
    // No frame runs between the dispatch and the check, so the completion has to happen inside
    // Dispatch itself. A new stub starts its own count from zero.
    game.Get<SignalOnQuestAchive>()->Dispatch(next);
    EXPECT_EQ(next->Completes(), 1);
}

}  // namespace flying_rewards_game_tests
}  // namespace fd::test
