#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/SplitConfirmPopupView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace confirm_popups_game_tests {

using fd::testing::WholeGame;

// The game's popup manager with the kind of every Show recorded before it is passed on.
class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view kind) const override { return real->IsPopupActive(kind); }
    bool HasNoActivePopup() const override { return real->HasNoActivePopup(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        kinds.emplace_back(settings->PopupKind());
        real->Show(std::move(settings), std::move(onResult));
    }
    void ForceClosePopup(std::string_view kind) override { real->ForceClosePopup(kind); }
    void ForceCloseAllActivePopups() override { real->ForceCloseAllActivePopups(); }

    IPopupManager* real = nullptr;
    std::vector<std::string> kinds;
};

WholeGame::Options RecordingPopupsIn(const std::shared_ptr<RecordingPopups>& popups) {
    WholeGame::Options options;
    options.rebind = [popups](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        popups->real = &binder.Get<IPopupManager>();
        binder.Bind<IPopupManager>().ToValue(*popups);
    };
    return options;
}

// Shows the split confirmation for one soft coin price, waits until it takes presses and presses
// its buy button; the result, once the popup has reported it.
std::optional<PopupResult> BuyASplit(WholeGame& game, int price) {
    std::optional<PopupResult> result;
    game.Get<IPopupManager>()->ShowForResult(
        std::make_shared<SplitConfirmPopupSettings>(
            std::vector<WorthData>{WorthData(WorthType::Soft, 0, price)}),
        [&](PopupResult answer) { result = answer; });
    SplitConfirmPopupView* popup = game.Find<SplitConfirmPopupView>();
    EXPECT_NE(popup, nullptr) << "the split confirmation is shown";
    if (popup == nullptr) {
        return std::nullopt;
    }
    game.RunFrames(30);
    EXPECT_TRUE(game.Press(popup->GetGameObject(), SplitConfirmPopupView::kBuyButton));
    EXPECT_TRUE(game.RunUntil([&] { return result.has_value(); }, 300));
    return result;
}

// The player's soft coins pay the split: Ok, and no shortage popup is asked for.
TEST(ConfirmPopupsGameTest, ASplitThePlayerCanPayClosesWithOk) {
    const auto popups = std::make_shared<RecordingPopups>();
    WholeGame game(RecordingPopupsIn(popups));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IPlayerResources> wallet = game.Get<IPlayerResources>();
    wallet->AddSoftCurrency(100);
    const int coins = wallet->SoftCurrency();

    EXPECT_EQ(BuyASplit(game, coins), PopupResult::Ok) << "all the player's coins pay it";
    EXPECT_EQ(popups->kinds, std::vector<std::string>{"SplitConfirmPopupView"});
    EXPECT_EQ(wallet->SoftCurrency(), coins) << "the popup asks; the split pays";
}

// A price beyond the player's coins asks for the coins' shortage popup and closes with Cancel.
TEST(ConfirmPopupsGameTest, ASplitThePlayerCannotPayAsksForTheShortagePopupAndCancels) {
    const auto popups = std::make_shared<RecordingPopups>();
    WholeGame game(RecordingPopupsIn(popups));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IPlayerResources> wallet = game.Get<IPlayerResources>();
    wallet->AddSoftCurrency(100);

    EXPECT_EQ(BuyASplit(game, wallet->SoftCurrency() + 1), PopupResult::Cancel);
    EXPECT_EQ(popups->kinds, (std::vector<std::string>{"SplitConfirmPopupView", "NotEnoughMoneyPopupView"}));
}

// The merge service's question: the player's yes through the event system runs the merge's action.
TEST(ConfirmPopupsGameTest, AMergeConfirmedThroughTheButtonRunsTheSuccessAction) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    int merged = 0;
    int cancelled = 0;
    game.Get<IPopupManager>()->ShowWithChoice(
        std::make_shared<ConfirmMergePopupSettings>(), [&] { ++merged; }, [&] { ++cancelled; });
    ConfirmMergePopupView* popup = game.Find<ConfirmMergePopupView>();
    ASSERT_NE(popup, nullptr);
    game.RunFrames(30);

    ASSERT_TRUE(game.Press(popup->GetGameObject(), ConfirmMergePopupView::kBuyButton));
    ASSERT_TRUE(game.RunUntil([&] { return merged + cancelled > 0; }, 300));
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace confirm_popups_game_tests
}  // namespace fd::test
