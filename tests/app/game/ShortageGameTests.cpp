/*
 * Starts a whole game, makes the player short of a resource and follows what the resulting popup
 * leads to. A fixture attaches listeners once the start-up has succeeded, then asks for an
 * unaffordable amount; the popup's callback, the window requests and the construction
 * cancellations all land in its public fields. The tests press a button, let frames run so that
 * the popup can react, and compare those fields. The last two tests use the same fixture for
 * popups that are opened directly, without a shortage. Start has to succeed before anything else
 * is called.
 */
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "support/WholeGame.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PopulationLimitPopupView.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace shortage_game_tests {

using fd::testing::WholeGame;

// A started game that records the panels asked for, the cancelled constructions and the results
// of the shortages it asks the player's resources about.
class ShortageGame {
public:
    explicit ShortageGame(WholeGame::Options options = {}) : game(std::move(options)) {}

    ::testing::AssertionResult Start() {
        // Checked before the start-up so that a server that never came up is reported with its own
        // error.
        if (!game.ServerStarted()) {
            return ::testing::AssertionFailure() << game.Server().LastError();
        }
        ::testing::AssertionResult started = game.StartUpToTheChainsEnd();
        if (!started) {
            return started;
        }
        // Attached only after the start-up, so windows requested during it are not recorded and
        // the tests can expect exact counts. Both listeners capture `this`, so the fixture must
        // stay at one address while they are connected.
        opened = game.Get<ShowWindowSignal>()->AddListener(
            [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
        cancelled = game.Get<SignalOnCancelConstruct>()->AddListener([this] { ++cancels; });
        return ::testing::AssertionSuccess();
    }

    // Asks the player's resources whether far more of `type` than anyone has is there, with the
    // popup; the shown shortage popup once it has faded in.
    NotEnoughMoneyPopupView* AskBeyondTheWallet(WorthType type) {
        const WorthData worth(type, 0, 1'000'000);
        // The callback does not run for the answer itself: it fills `results` later, when the
        // popup reports how it ended, which may be long after this method has returned.
        const bool enough = game.Get<IPlayerResources>()->IsEnoughForBuy(
            &worth, true, [this](PopupResult result) { results.push_back(result); });
        // A fatal assertion cannot be used in a function that returns a value, so a wrong answer
        // is recorded and the method goes on; callers must test the returned pointer for null.
        EXPECT_FALSE(enough);
        game.RunFrames(60);
        return game.Find<NotEnoughMoneyPopupView>();
    }

    // Members are destroyed in reverse order, so the connections declared last are cut before the
    // game and the records their listeners write to disappear. Keep them at the end.
    WholeGame game;
    std::vector<std::pair<std::type_index, std::any>> windows;
    std::vector<PopupResult> results;
    int cancels = 0;
    signals::ScopedConnection opened;
    signals::ScopedConnection cancelled;
};

TEST(ShortageGameTest, ASoftShortageLeadsToTheBanksSoftTabWithoutCancellingTheConstruction) {
    ShortageGame shortage;
    ASSERT_TRUE(shortage.Start());
    NotEnoughMoneyPopupView* popup = shortage.AskBeyondTheWallet(WorthType::Soft);
    ASSERT_NE(popup, nullptr) << shortage.game.LogText();
    EXPECT_EQ(popup->Kind(), "NotEnoughMoneyPopupView");

    ASSERT_TRUE(shortage.game.Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kGetMoreButton));
    shortage.game.RunFrames(60);

    // Comparing the whole vector also checks the number of reports: a second Ok or a Cancel after
    // it would fail here.
    EXPECT_EQ(shortage.results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(shortage.cancels, 0);
    ASSERT_EQ(shortage.windows.size(), 1u);
    EXPECT_EQ(shortage.windows[0].first, std::type_index(typeid(IBankView)));
    // The pointer form of any_cast gives null when the argument holds another type, so a mismatch
    // fails the next assertion instead of throwing.
    const auto* tab = std::any_cast<BankTabType>(&shortage.windows[0].second);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(*tab, BankTabType::Soft);
}

TEST(ShortageGameTest, ClosingAShortageCancelsTheWaitingConstruction) {
    ShortageGame shortage;
    ASSERT_TRUE(shortage.Start());
    NotEnoughMoneyPopupView* popup = shortage.AskBeyondTheWallet(WorthType::Bricks);
    ASSERT_NE(popup, nullptr) << shortage.game.LogText();
    // The view is found through the same C++ type for each resource; Kind tells the variants
    // apart.
    EXPECT_EQ(popup->Kind(), "NotEnoughBricksPopupView");

    ASSERT_TRUE(shortage.game.Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kClose));
    shortage.game.RunFrames(60);

    EXPECT_EQ(shortage.results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(shortage.cancels, 1);
    EXPECT_TRUE(shortage.windows.empty());
}

TEST(ShortageGameTest, GetMoreEnergyAsksForTheEnergyShopAndReportsOkOnce) {
    ShortageGame shortage;
    ASSERT_TRUE(shortage.Start());
    // The energy shop opens at once when asked, as a panel does.
    const std::shared_ptr<WindowOpenedSignal> windowOpened = shortage.game.Get<WindowOpenedSignal>();
    signals::ScopedConnection shop = shortage.game.Get<ShowWindowSignal>()->AddListener(
        [&windowOpened](std::type_index type, const std::any&) {
            if (type == std::type_index(typeid(IEnergyShopPanelView))) {
                // Dispatched from inside the request's own listener, so the shop counts as open
                // before the request returns to whoever sent it.
                windowOpened->Dispatch(type);
            }
        });
    NotEnoughMoneyPopupView* popup = shortage.AskBeyondTheWallet(WorthType::Energy);
    ASSERT_NE(popup, nullptr) << shortage.game.LogText();
    EXPECT_EQ(popup->Kind(), "NotEnoughEnergyPopupView");

    ASSERT_TRUE(shortage.game.Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kGetMoreButton));
    shortage.game.RunFrames(60);

    EXPECT_EQ(shortage.results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(shortage.cancels, 0);
    ASSERT_EQ(shortage.windows.size(), 1u);
    EXPECT_EQ(shortage.windows[0].first, std::type_index(typeid(IEnergyShopPanelView)));
}

TEST(ShortageGameTest, WithoutPaymentsAKeysShortageCannotLeadToTheBank) {
    WholeGame::Options options;
    // Must be set before the fixture is built, because its constructor moves the options into the
    // game.
    options.rebind = [](FarrowdaleGameContext& context) { context.BuildSettings->EnablePayments(false); };
    ShortageGame shortage(std::move(options));
    ASSERT_TRUE(shortage.Start());
    NotEnoughMoneyPopupView* popup = shortage.AskBeyondTheWallet(WorthType::Key);
    ASSERT_NE(popup, nullptr) << shortage.game.LogText();
    ASSERT_NE(popup->GetMoreButton(), nullptr);
    EXPECT_FALSE(popup->GetMoreButton()->Interactable());

    // The result of Press is ignored, as the button is not interactable; the empty records below
    // are what counts.
    shortage.game.Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kGetMoreButton);
    shortage.game.RunFrames(10);
    EXPECT_TRUE(shortage.results.empty()) << "the button does nothing";
    EXPECT_TRUE(shortage.windows.empty());
}

// Nothing caps the population of the started game, so the services have no building to point to:
// the popup says so in the log and closes at once.
TEST(ShortageGameTest, ThePopulationLimitPopupWithoutAServiceBuildingClosesWithCancel) {
    WholeGame::Options options;
    // Adds the Ui channel to the default ones, for the log line checked below.
    options.channels = options.channels | LoggingChannel::Ui;
    ShortageGame shortage(std::move(options));
    ASSERT_TRUE(shortage.Start());
    // With a building to point to, the popup would not take the path tested here.
    ASSERT_EQ(shortage.game.Get<IServicesBuildingsService>()->FindServiceToInteract(), nullptr);

    shortage.game.Get<IPopupManager>()->ShowForResult(
        std::make_shared<PopulationLimitPopupSettings>(),
        [&shortage](PopupResult result) { shortage.results.push_back(result); });
    shortage.game.RunFrames(60);

    EXPECT_EQ(shortage.results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_TRUE(shortage.game.Logged("There is no service building to interact with"));
    EXPECT_FALSE(shortage.game.Get<IPopupManager>()->IsPopupActive(PopulationLimitPopupSettings::kPopupKind));
}

TEST(ShortageGameTest, TheNoVideoPanelOpensAsAPanelAndTellsItsShowing) {
    ShortageGame shortage;
    ASSERT_TRUE(shortage.Start());
    int shown = 0;
    signals::ScopedConnection listening =
        shortage.game.Get<SignalShowThereIsNoVideoPanel>()->AddListener([&shown] { ++shown; });

    // The empty any means the panel is requested without an argument. The listener above has to be
    // connected by now to hear the showing.
    shortage.game.Get<ShowWindowSignal>()->Dispatch(typeid(ThereIsNoVideoPanelView), std::any());
    shortage.game.RunFrames(60);

    auto* panel = shortage.game.Find<ThereIsNoVideoPanelView>();
    ASSERT_NE(panel, nullptr) << shortage.game.LogText();
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(shortage.game.Press(panel->GetGameObject(), ThereIsNoVideoPanelView::kCloseButton));
    shortage.game.RunFrames(60);
    EXPECT_FALSE(shortage.game.Get<IUIManager>()->IsViewVisible(typeid(ThereIsNoVideoPanelView)));
}

}  // namespace shortage_game_tests
}  // namespace fd::test
