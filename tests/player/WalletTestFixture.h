/*
 * Gives wallet tests a started context, a wallet with chosen balances and a log of its signals. A
 * test builds its starting Balances with a helper such as Soft or Stock, passes them to Init, acts
 * on the wallet, and then compares Read's snapshot and the signal lines with what it expects.
 */
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "player/PlayerResources.h"
#include "player/WalletFixture.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

// What the tests of the player's resources share: a wallet in its context, with its balances read.
namespace fd::wallet_test_fixture {

using test::WalletContext;
using Map = IPlayerResources::ProductMap;

// Fields left out start at zero, so a test names just the balances it cares about.
struct Balances {
    int soft = 0, hard = 0, keys = 0, bricks = 0, energy = 0, maxWorkers = 0, availableWorkers = 0, gems = 0;
    Map products;
};

inline Balances Read(const IPlayerResources& wallet) {
    Balances now;
    now.soft = wallet.SoftCurrency();
    now.hard = wallet.HardCurrency();
    now.keys = wallet.KeyCurrency();
    now.bricks = wallet.BrickCurrency();
    now.energy = wallet.EnergyCurrency();
    now.maxWorkers = wallet.MaxWorkers();
    now.availableWorkers = wallet.AvailableWorkers();
    now.gems = wallet.QueltGems();
    now.products = wallet.PlayerProducts();
    return now;
}

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::Debug);
        context.Start();
        wallet = &context.GetInjectionBinder().Get<IPlayerResources>();
        signals = std::make_unique<test::SignalLog>(context.GetInjectionBinder());
    }
    // The active channels are global state, so they are switched off again to keep later tests
    // from inheriting them.
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
    void Init(const Balances& start) {
        // The order differs from that of Balances, with gems third. Nearly all arguments are int,
        // so a swapped pair would still compile.
        wallet->InitPlayerResources(start.soft, start.hard, start.gems, start.keys, start.bricks,
                                    start.energy, start.maxWorkers, start.products, {});
        if (start.availableWorkers < start.maxWorkers) {
            // Init passes just the maximum, so a lower available count is reached by removal:
            // Workers(5, 3) removes 2.
            wallet->RemoveAvailableWorkers(start.maxWorkers - start.availableWorkers);
        }
        // Drops the lines caused by the setup itself, so a test starts with an empty log.
        signals->lines.clear();
    }

    // Declared before signals, so the log is destroyed first, while the context still exists.
    WalletContext context;
    IPlayerResources* wallet = nullptr;
    std::unique_ptr<test::SignalLog> signals;
};

inline Price MakePrice(PriceType type, int soft, int hard, int keys, int bricks, int energy,
                       std::optional<Map> products = {}) {
    Price price;
    price.PriceType = type;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    price.KeysPrice = keys;
    price.BrickPrice = bricks;
    price.EnergyPrice = energy;
    price.ProductsPrice = std::move(products);
    return price;
}

constexpr int kMax = std::numeric_limits<int>::max();

inline Balances Soft(int soft) {
    Balances b;
    b.soft = soft;
    return b;
}
inline Balances Hard(int hard) {
    Balances b;
    b.hard = hard;
    return b;
}
inline Balances Bricks(int bricks) {
    Balances b;
    b.bricks = bricks;
    return b;
}
inline Balances Stock(Map products, int soft = 0) {
    Balances b;
    b.products = std::move(products);
    b.soft = soft;
    return b;
}
inline Balances Workers(int max, int available) {
    Balances b;
    b.maxWorkers = max;
    b.availableWorkers = available;
    return b;
}

// These must match the names SignalLog gives the signals, in the order they are heard.
const std::vector<std::string> kWarehouseSignals = {"Warehouse", "LockedHighlight", "Debris"};

}  // namespace fd::wallet_test_fixture
