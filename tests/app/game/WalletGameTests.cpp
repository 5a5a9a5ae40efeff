/*
 * Runs the whole game against its local server and checks the player's wallet through what it
 * changes elsewhere: signals, log lines, request headers and popups. One test listens to the
 * currency signals while it earns and spends, then makes a server call to read the balance the
 * client sends. The other swaps the popup manager for a recorder through the start-up options, so
 * it can inspect a popup's settings while the popup still opens as usual. Both tests must finish
 * the start-up before they fetch the wallet.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace wallet_game_tests {

using fd::testing::WholeGame;

// The game's popup manager with every Show recorded before it is passed on.
class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view kind) const override { return real->IsPopupActive(kind); }
    bool HasNoActivePopup() const override { return real->HasNoActivePopup(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        // Recording comes first because the next line moves the pointer away. The shared copy lets
        // a test read the settings whatever the popup does with its own.
        shown.push_back(settings);
        real->Show(std::move(settings), std::move(onResult));
    }
    void ForceClosePopup(std::string_view kind) override { real->ForceClosePopup(kind); }
    void ForceCloseAllActivePopups() override { real->ForceCloseAllActivePopups(); }

    // Not owned, and null until the rebind hook fills it. Every method dereferences it unchecked,
    // so no popup call may come before the hook.
    IPopupManager* real = nullptr;
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

Price TwoCurrencies(int soft, int hard) {
    Price price;
    price.PriceType = PriceType::Soft | PriceType::Hard;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    return price;
}

WholeGame::Options RecordingPopupsIn(const std::shared_ptr<RecordingPopups>& popups) {
    WholeGame::Options options;
    // The hook captures the shared pointer by value, so the recorder lives at least as long as the
    // hook.
    options.rebind = [popups](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The real manager has to be fetched before the rebinding. Fetched afterwards, the lookup
        // could give back the recorder, whose calls would then forward to themselves.
        popups->real = &binder.Get<IPopupManager>();
        binder.Bind<IPopupManager>().ToValue(*popups);
    };
    return options;
}

// The wallet of the running game: earning and spending move the HUD counters, the request queue
// reports the balance it holds, and a refused negative amount changes nothing.
TEST(WalletGameTest, EarnsAndSpendsWithTheHudSignalsAndTheRequestHeaders) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IPlayerResources> wallet = game.Get<IPlayerResources>();
    ASSERT_NE(wallet, nullptr);

    // Declared before the connections because their listeners write to it by reference; locals are
    // destroyed in reverse order, so it outlasts them.
    std::vector<std::string> heard;
    signals::ScopedConnection soft = game.Get<SignalOnSoftCurrencyStateChanged>()->AddListener(
        [&](int balance) { heard.push_back("soft " + std::to_string(balance)); });
    signals::ScopedConnection hud =
        game.Get<SignalSoftCurrencyUpdate>()->AddListener([&] { heard.push_back("hud soft"); });
    signals::ScopedConnection change =
        game.Get<SignalOnCurrencyStateChanged>()->AddListener([&](int delta, PriceType type) {
            heard.push_back("change " + std::to_string(delta) + " " + PriceTypeName(type));
        });

    Price earned;
    earned.PriceType = PriceType::Soft;
    earned.SoftPrice = 50;
    wallet->AddCurrencyOrProduct(earned);
    const WorthData spent(WorthType::Soft, 0, 20);
    EXPECT_TRUE(wallet->RemoveCurrencyOrProduct(&spent));
    // The refused call must also stay silent: the exact list below has three entries for the
    // earning, three for the spending and none for this.
    EXPECT_FALSE(wallet->RemoveSoftCurrency(-5));
    EXPECT_EQ(wallet->SoftCurrency(), 30);
    EXPECT_EQ(heard, (std::vector<std::string>{"soft 50", "change 50 Soft", "hud soft", "soft 30",
                                               "change -20 Soft", "hud soft"}));
    EXPECT_TRUE(game.Logged("soft count is less zero!"));

    // The next request carries the wallet's balance.
    bool answered = false;
    game.Get<IServerCommunicator>()->Endpoints<IProfileEndpoints>().GetServerTime(
        [&](std::int64_t) { answered = true; });
    ASSERT_TRUE(game.RunUntil([&] { return answered; }));
    const std::vector<localserver::RecordedRequest> requests = game.Requests();
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(requests.empty());
    std::string softHeader;
    for (const auto& [name, value] : requests.back().headers) {
        if (name == "soft") {
            softHeader = value;
        }
    }
    EXPECT_EQ(softHeader, "30");
}

// A price of two currencies of which only the second is short asks the popup manager for that
// currency's popup with what is missing of it.
TEST(WalletGameTest, AShortPriceOpensThePopupOfTheShortCurrency) {
    // Created before the game so that it is destroyed after it, as the game's binder is given the
    // recorder by reference.
    const auto popups = std::make_shared<RecordingPopups>();
    WholeGame game(RecordingPopupsIn(popups));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IPlayerResources> wallet = game.Get<IPlayerResources>();
    ASSERT_NE(wallet, nullptr);
    wallet->AddSoftCurrency(100);
    wallet->AddHardCurrency(4);

    const Price price = TwoCurrencies(60, 10);
    EXPECT_FALSE(wallet->IsEnoughForBuy(&price, true, {}));
    ASSERT_EQ(popups->shown.size(), 1u);
    const auto* money = dynamic_cast<const NotEnoughMoneyPopupSettings*>(popups->shown[0].get());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->PopupKind(), "NotEnoughHardPopupView");
    EXPECT_EQ(money->Missing.Type, WorthType::Hard);
    // The price asks for 10 hard and the wallet holds 4, so 6 are missing; the 60 soft are covered
    // by 100.
    EXPECT_EQ(money->Missing.Amount, 6);
    // Payment is all or nothing: the soft part could be paid, yet neither balance moves.
    EXPECT_FALSE(wallet->RemoveCurrencyOrProduct(&price));
    EXPECT_EQ(wallet->SoftCurrency(), 100);
    EXPECT_EQ(wallet->HardCurrency(), 4);
}

}  // namespace wallet_game_tests
}  // namespace fd::test
