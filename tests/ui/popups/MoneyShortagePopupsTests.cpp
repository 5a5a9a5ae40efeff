/*
 * Checks what the popup for a missing currency shows and where its get-more button leads. A test
 * shows the popup with ShowShortage, presses a button, and reads the fixture's records: the
 * results, the cancelled constructions, the opened windows with their arguments, and the
 * currencies whose counter is raised. One table gives the expected view and window for each
 * currency, another the effect of the payments setting on the button, and the plain tests cover
 * closing and the texts.
 */
#include "ui/popups/ShortagePopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::money_shortage_popups_tests {

using namespace shortage_popups_fixture;

// ---- the not-enough-money family ----

struct RouteRow {
    // Becomes part of the generated test's name, so it must be unique in the table and consist of
    // letters, digits and underscores.
    const char* name;
    WorthType worth;
    // The object that typeid yields lives until the program ends, so a row can hold a reference to
    // it.
    const std::type_info& view;
    // The panel get more opens, with the bank's tab; none for a currency nothing sells.
    std::optional<std::type_index> window;
    // Empty when the window is opened without an argument, as for Energy.
    std::optional<BankTabType> tab;
};

class ShortageRouteTest : public ShortagePopupsTest, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(ShortageRouteTest, EachCurrencyShowsItsViewAndGetMoreOpensWhatSellsIt) {
    const RouteRow& row = GetParam();
    // Starts capturing before the popup is shown, so the message checked for Products cannot be
    // missed.
    engine::ScopedLogCapture log;
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    // Applied to the object behind the pointer, typeid gives its dynamic type. A derived view
    // where the plain NotEnoughMoneyPopupView is expected therefore fails too.
    EXPECT_EQ(std::type_index(typeid(*view)), std::type_index(row.view));
    EXPECT_EQ(balance.raised, std::vector<WorthType>{row.worth}) << "the counter is raised while shown";
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kGetMoreButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(cancels, 0) << "get more does not cancel the construction";
    EXPECT_TRUE(balance.raised.empty());
    // Products take this branch: no window opens, and the reason is logged instead. The message is
    // searched for a fragment, so the rest of its wording is free to change.
    if (!row.window.has_value()) {
        EXPECT_TRUE(windows.empty());
        const std::vector<std::string> messages = log.PlainMessages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
            return message.find("Nothing sells the price type") != std::string::npos;
        })) << "said in the log";
        return;
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, *row.window);
    if (row.tab.has_value()) {
        // Given a pointer, any_cast returns null for another type instead of throwing, so the
        // assertion below reports a tab that was passed as something else, such as a plain int.
        const auto* tab = std::any_cast<BankTabType>(&windows[0].second);
        ASSERT_NE(tab, nullptr) << "the bank's tab is its argument";
        EXPECT_EQ(*tab, *row.tab);
    } else {
        EXPECT_FALSE(windows[0].second.has_value());
    }
}

// The routes are not one to one: Bricks and Workers lead to the bank's Hard tab and Keys to
// Offers, while Workers and Products share the view of Soft.
INSTANTIATE_TEST_SUITE_P(
    Currencies, ShortageRouteTest,
    ::testing::Values(RouteRow{"Soft", WorthType::Soft, typeid(NotEnoughMoneyPopupView), typeid(IBankView),
                               BankTabType::Soft},
                      RouteRow{"Hard", WorthType::Hard, typeid(NotEnoughHardPopupView), typeid(IBankView),
                               BankTabType::Hard},
                      RouteRow{"Keys", WorthType::Key, typeid(NotEnoughKeysPopupView), typeid(IBankView),
                               BankTabType::Offers},
                      RouteRow{"Bricks", WorthType::Bricks, typeid(NotEnoughBricksPopupView),
                               typeid(IBankView), BankTabType::Hard},
                      RouteRow{"Workers", WorthType::Workers, typeid(NotEnoughMoneyPopupView),
                               typeid(IBankView), BankTabType::Hard},
                      RouteRow{"Energy", WorthType::Energy, typeid(NotEnoughEnergyPopupView),
                               typeid(IEnergyShopPanelView), std::nullopt},
                      RouteRow{"Products", WorthType::Products, typeid(NotEnoughMoneyPopupView), std::nullopt,
                               std::nullopt}),
    [](const ::testing::TestParamInfo<RouteRow>& row) { return std::string(row.param.name); });

TEST_F(ShortagePopupsTest, ClosingWithoutGetMoreCancelsTheConstructionAndOpensNothing) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Soft);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kClose));
    // The button still accepts a press while the popup hides, so this press succeeds as well. It
    // must not add a second result or cancel the construction twice.
    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kClose)) << "a second press during the hide effect";

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(balance.raised.empty());
}

TEST_F(ShortagePopupsTest, ThePopupShowsTheMissingAmountAndTheCurrencysTexts) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Key, 7);
    ASSERT_NE(view, nullptr);
    // The popup is asked for by worth type but holds a price type, so this checks the mapping
    // between the two, here Key to Key.
    EXPECT_EQ(view->CurrentPriceType, PriceType::Key);
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kResourceAmount), "7");
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kHeaderText), "Keys");
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kDescriptionText), "You need more keys.");
}

struct PaymentsRow {
    const char* name;
    WorthType worth;
    bool paymentsEnabled;
    bool interactable;
};

class GetMoreInteractableTest : public ShortagePopupsTest,
                                public ::testing::WithParamInterface<PaymentsRow> {};

TEST_P(GetMoreInteractableTest, KeysAndHardCurrencyNeedPaymentsOtherCurrenciesDoNot) {
    const PaymentsRow& row = GetParam();
    // Changed before the popup is shown, as the button's state is read right after showing, with
    // nothing to refresh it in between.
    Instance<IBuildSettings>().EnablePayments(row.paymentsEnabled);
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetMoreButton(), nullptr);
    EXPECT_EQ(view->GetMoreButton()->Interactable(), row.interactable);
}

// The first four rows switch payments off and separate the currencies that need them from those
// that do not. The two Key rows differ only in the setting, so together they show that it alone
// disables the button.
INSTANTIATE_TEST_SUITE_P(Payments, GetMoreInteractableTest,
                         ::testing::Values(PaymentsRow{"KeysWithout", WorthType::Key, false, false},
                                           PaymentsRow{"HardWithout", WorthType::Hard, false, false},
                                           PaymentsRow{"SoftWithout", WorthType::Soft, false, true},
                                           PaymentsRow{"BricksWithout", WorthType::Bricks, false, true},
                                           PaymentsRow{"KeysWith", WorthType::Key, true, true}),
                         [](const ::testing::TestParamInfo<PaymentsRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace fd::money_shortage_popups_tests
