/*
 * Checks the warehouse selection popup by pressing its real parts and reading its cards, its
 * confirm button and its callback. ShowFor opens the popup with a product list and lets its
 * effects finish, so the tests start from a settled view. Cards are addressed by their index in
 * the list, while the callback reports product ids. The ids go into `chosen` and the popup results
 * into `results`; both pile up over the showings of one test, so a test that compares them after
 * several showings has to clear them or expect the sum.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/WarehouseSelectionPopupView.h"
#include "ui/popups/WarehouseSelectionProductView.h"

#include <gtest/gtest.h>

namespace fd::test::warehouse_selection_popup_tests {

using View = WarehouseSelectionPopupView;
using Card = WarehouseSelectionProductView;
using Products = WarehouseSelectionPopupSettings::Products;

// One icon template per product, named after it.
class NamedIcons final : public IIconProvider {
public:
    explicit NamedIcons(engine::Engine& engine) : m_engine(engine) {}
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction& /*action*/) const override { return nullptr; }
    const engine::GameObject* GetProductView(int productId) const override {
        // The first request for an id inserts a null pointer, and the reference lets the new icon
        // be stored in the same slot. Later requests for 30 return the same "Icon30" object.
        auto& icon = m_icons[productId];
        if (icon == nullptr) {
            icon = &m_engine.CreateGameObject("Icon" + std::to_string(productId));
            icon->AddComponent<ui::RectTransform>();
            // The template itself stays switched off so that it does not appear in the scene as an
            // icon of its own.
            icon->SetActive(false);
        }
        return icon;
    }

private:
    engine::Engine& m_engine;
    // Mutable because the interface makes GetProductView const, yet the icons are created on
    // request. The pointers do not own the objects, which the engine creates.
    mutable std::map<int, engine::GameObject*> m_icons;
};

// The game's popup manager and template, with product icons; the tests press the popup's parts.
class WarehouseSelectionPopupTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        // The pointer is cast to the interface so that the type handed over matches the bound one.
        // The binding precedes WakePopups so that the icons are available when the popups wake.
        context.GetInjectionBinder().Bind<IIconProvider>().ToValue(
            std::static_pointer_cast<IIconProvider>(std::make_shared<NamedIcons>(engine)));
        WakePopups();
    }

    View& ShowFor(Products products) {
        ShowPopup(std::make_shared<WarehouseSelectionPopupSettings>(
            std::move(products), [this](int productId) { chosen.push_back(productId); }));
        // Casting the address gives null on a wrong type, which the expectation below reports,
        // where a cast to a reference would throw.
        auto* view = dynamic_cast<View*>(&Shown(WarehouseSelectionPopupSettings::kPopupKind));
        EXPECT_NE(view, nullptr);
        FinishEffects();
        return *view;
    }

    // Product id, the count shown and the icon's name of each card, in order.
    static std::vector<std::string> Listed(View& view) {
        std::vector<std::string> listed;
        for (Card* card : view.VisibleProductViews()) {
            const engine::GameObject* icon = card->Icon();
            // Product 30 with 5 in stock reads "30:5:Icon30"; a dash stands for a card without an
            // icon. The count is taken from the label, so the text on screen is tested and not the
            // model's number.
            listed.push_back(std::to_string(card->Model().ProductId.Value()) + ":" +
                             TextOf(*card, Card::kCount) + ":" + (icon != nullptr ? icon->Name() : "-"));
        }
        return listed;
    }
    // A button that cannot be found counts as disabled.
    static bool ConfirmEnabled(View& view) {
        engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), View::kConfirmButton);
        return object != nullptr && object->GetComponent<ui::Button>()->Interactable();
    }
    // The indexes of the selected cards.
    static std::vector<int> Selected(View& view) {
        std::vector<int> selected;
        for (std::size_t index = 0; index < view.VisibleProductViews().size(); ++index) {
            if (view.VisibleProductViews()[index]->Model().Selected.Value()) {
                selected.push_back(static_cast<int>(index));
            }
        }
        return selected;
    }
    // Takes the card's index, not its product id. The assertion keeps an index past the end from
    // being used, but leaves only this helper, so the test itself continues.
    void Tap(View& view, std::size_t card) {
        ASSERT_LT(card, view.VisibleProductViews().size());
        PressAt(view.VisibleProductViews()[card]->GetGameObject(), Card::kSelectButton);
    }

    std::vector<int> chosen;
};

// The cards show the products in the settings' order, with their stock and icons; a product named
// twice is shown once, with its first amount.
TEST_F(WarehouseSelectionPopupTest, TheCardsListTheProductsInTheGivenOrder) {
    // Product 10 comes twice: the later amount of 99 is dropped and 12 stays. Product 20 has no
    // stock and still gets its card.
    View& view = ShowFor({{30, 5}, {10, 12}, {20, 0}, {10, 99}});
    EXPECT_EQ(Listed(view), (std::vector<std::string>{"30:5:Icon30", "10:12:Icon10", "20:0:Icon20"}));
    EXPECT_FALSE(ConfirmEnabled(view)) << "nothing is selected yet";
}

// Both lists hold card indexes, so index 2 means the third card, which is product 3 in the test
// below.
struct SelectCase {
    const char* name;
    std::vector<std::size_t> taps;
    std::vector<int> selected;
};

// One card at most is selected; the selected card tapped again selects none; confirm follows.
TEST_F(WarehouseSelectionPopupTest, TappingACardSelectsItAloneAndConfirmIsEnabledOnlyWithASelection) {
    // In "A then B then B" the first tap selects card 0, the second moves the selection to card 2
    // and the third clears it, so the expected list is empty. In "A twice then B" the selection
    // goes from 0 to none to 1.
    const std::vector<SelectCase> cases = {
        {"one card", {1}, {1}},
        {"A then B", {0, 2}, {2}},
        {"A then B then B", {0, 2, 2}, {}},
        {"A twice then B", {0, 0, 1}, {1}},
    };
    for (const SelectCase& row : cases) {
        SCOPED_TRACE(row.name);
        View& view = ShowFor({{1, 1}, {2, 2}, {3, 3}});
        for (const std::size_t card : row.taps) {
            Tap(view, card);
        }
        EXPECT_EQ(Selected(view), row.selected);
        EXPECT_EQ(ConfirmEnabled(view), !row.selected.empty());
        EXPECT_EQ(view.SelectedProduct() != nullptr, !row.selected.empty());
        for (std::size_t index = 0; index < view.VisibleProductViews().size(); ++index) {
            // The emptiness check must come first, since `row.selected[0]` does not exist in a row
            // that expects no selection.
            const bool selected = !row.selected.empty() && static_cast<std::size_t>(row.selected[0]) == index;
            Card& card = *view.VisibleProductViews()[index];
            EXPECT_EQ(ui::FindDescendant(card.GetGameObject(), Card::kSelectedMark)->ActiveSelf(), selected);
            EXPECT_EQ(ui::FindDescendant(card.GetGameObject(), Card::kSelectedBackground)->ActiveSelf(),
                      selected);
            EXPECT_EQ(ui::FindDescendant(card.GetGameObject(), Card::kCount)->ActiveSelf(), !selected)
                << "a selected card hides its count";
        }
        // Closes the popup and lets its effects run out, so the next row begins with a new showing
        // and not on top of this one.
        PressAt(view.GetGameObject(), View::kCloseButton);
        FinishEffects();
    }
    // Checked once after the loop, so it covers all rows: neither tapping nor closing may report a
    // product.
    EXPECT_TRUE(chosen.empty());
}

TEST_F(WarehouseSelectionPopupTest, ConfirmingCallsBackWithTheChosenProductAndCloses) {
    View& view = ShowFor({{7, 1}, {8, 4}});
    // Index 1 is product 8, so the callback must deliver 8 and not the index.
    Tap(view, 1);
    PressAt(view.GetGameObject(), View::kConfirmButton);
    EXPECT_EQ(chosen, std::vector<int>{8});
    // The result is expected at once, before the closing effects; the popup is only required to be
    // inactive after them.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    FinishEffects();
    EXPECT_FALSE(popups->IsPopupActive(WarehouseSelectionPopupSettings::kPopupKind));
    // Presses confirm on the popup that has already closed; a second entry in `chosen` would mean
    // the callback could run twice.
    PressAt(view.GetGameObject(), View::kConfirmButton);
    EXPECT_EQ(chosen, std::vector<int>{8}) << "one showing calls back once";
}

// `selectFirst` leaves a card selected at closing, to show that a selection alone reports nothing.
// `fromOutside` closes through the manager and not through the popup's own button.
struct CloseCase {
    const char* name;
    bool selectFirst;
    bool fromOutside;
};

// Closing it any way but confirming calls nothing back and reports Cancel.
TEST_F(WarehouseSelectionPopupTest, ClosingItOtherwiseCallsNothingBack) {
    const std::vector<CloseCase> cases = {
        {"the close button", false, false},
        {"the close button with a card selected", true, false},
        {"closed from outside", true, true},
    };
    for (const CloseCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Cleared for each row so that exactly one Cancel is expected; `chosen` is left alone
        // because it must stay empty over all rows.
        results.clear();
        View& view = ShowFor({{7, 1}, {8, 4}});
        if (row.selectFirst) {
            Tap(view, 0);
        }
        if (row.fromOutside) {
            popups->ForceClosePopup(WarehouseSelectionPopupSettings::kPopupKind);
        } else {
            PressAt(view.GetGameObject(), View::kCloseButton);
        }
        FinishEffects();
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
        // The view is still read after closing, to check that it has let go of its cards and its
        // selection.
        EXPECT_TRUE(view.VisibleProductViews().empty());
        EXPECT_EQ(view.SelectedProduct(), nullptr) << "the selection is forgotten";
    }
    EXPECT_TRUE(chosen.empty());
}

// Without products the popup shows no card and confirm stays disabled; shown again with products,
// the old cards are gone and none is selected.
TEST_F(WarehouseSelectionPopupTest, AnEmptyListShowsNoCardAndTheNextShowingStartsAfresh) {
    View& empty = ShowFor({});
    EXPECT_TRUE(empty.VisibleProductViews().empty());
    EXPECT_FALSE(ConfirmEnabled(empty));
    // Pressing the disabled button must have no effect, which the button's state alone would not
    // prove.
    PressAt(empty.GetGameObject(), View::kConfirmButton);
    EXPECT_TRUE(chosen.empty());
    PressAt(empty.GetGameObject(), View::kCloseButton);
    FinishEffects();

    View& first = ShowFor({{1, 1}, {2, 2}});
    // The popup is closed with a card still selected, so a selection or card left over from this
    // showing would appear in the next one.
    Tap(first, 0);
    PressAt(first.GetGameObject(), View::kCloseButton);
    FinishEffects();
    View& again = ShowFor({{5, 9}});
    EXPECT_EQ(Listed(again), std::vector<std::string>{"5:9:Icon5"});
    EXPECT_EQ(Selected(again), std::vector<int>{});
    EXPECT_FALSE(ConfirmEnabled(again));
}

}  // namespace fd::test::warehouse_selection_popup_tests
