/*
 * Binds the balance panel to a model and checks that changes in the model reach the labels, icons,
 * buttons and counters, and that clicks travel back as commands. Each test sets model values or
 * calls the view, then reads the objects the view built. Counting labels need frames to reach
 * their number, so those tests tick the engine until the text matches; the other bindings are read
 * without waiting. Init must come before any model change that a test expects to see.
 */
#include <string>
#include <vector>

#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"
#include "vocabulary/WorthType.h"

#include <gtest/gtest.h>

namespace fd::test::balance_panel_view_tests {

// The balance view's template on the scene's canvas, bound to a model of the test's.
class BalancePanelViewTest : public testing::UiSceneFixture {
protected:
    // The base goes first because the panel is created under its canvasObject. The view then gets
    // one tick before it is bound to the model.
    void SetUp() override {
        UiSceneFixture::SetUp();
        view = &BuildBalancePanelView(canvasObject->CreateChild("Balance"));
        engine.Tick(0.1f);
        view->Init(model);
    }

    // Reads what the label shows, which lags behind the model's value while a count is running.
    std::string SoftText() const { return view->SoftCurrencyText()->Text(); }

    BalancePanelModel model;
    BalancePanelView* view = nullptr;
};

// A count runs over frames to the number's text, with one blank before the last three digits.
TEST_F(BalancePanelViewTest, CountingLabelsEndOnTheFormattedNumber) {
    struct Row {
        int value;
        const char* shown;
    };
    // The rows run on one label, so each count starts from the number before it, and the last one
    // goes down from 1000000 to 7. A million shows as "1000 000": there is no second blank further
    // left.
    for (const Row row : {Row{12345, "12 345"}, Row{1000000, "1000 000"}, Row{7, "7"}}) {
        model.SoftCurrency.SetValue(row.value);
        EXPECT_TRUE(TickUntil([&] { return SoftText() == row.shown; }, 200))
            << row.value << " shows " << SoftText();
    }
}

// The label goes from 10 to 500 while switched off, without a frame passing, then to 900 after it
// is switched on, and only the step to 1500 runs as a count again.
TEST_F(BalancePanelViewTest, AnInactiveCountingLabelShowsTheNumberAtOnceAndTheNextChangeCounts) {
    model.SoftCurrency.SetValue(10);
    ASSERT_TRUE(TickUntil([&] { return SoftText() == "10"; }));
    model.SoftAvailable.SetValue(false);
    model.SoftCurrency.SetValue(500);
    EXPECT_EQ(SoftText(), "500") << "an inactive label jumps";
    // Switched on again, it shows its first number at once and counts to the next.
    model.SoftAvailable.SetValue(true);
    engine.Tick(0.1f);
    model.SoftCurrency.SetValue(900);
    EXPECT_EQ(SoftText(), "900");
    model.SoftCurrency.SetValue(1500);
    // One short frame, so the count is caught on its way; a longer tick could already have
    // finished it.
    engine.Tick(0.01f);
    EXPECT_NE(SoftText(), "1 500") << "an active label counts";
    EXPECT_TRUE(TickUntil([&] { return SoftText() == "1 500"; }));
}

// The mood follows from how many minimums lie strictly below the value. For 50, the minimums 10,
// 20 and 90 have two below and give Sad; 50, 60 and 70 have none, since an equal minimum does not
// count, and give Angry; 10, 20 and 30 have three and give Neutral.
TEST_F(BalancePanelViewTest, HappinessMinimumsGiveTheMoodNumber) {
    struct Row {
        const char* name;
        std::vector<int> minimums;
        int value;
        HappinessState expected;
    };
    const std::vector<Row> rows = {
        {"below, below, above", {10, 20, 90}, 50, HappinessState::Sad},
        {"every minimum at or above", {50, 60, 70}, 50, HappinessState::Angry},
        {"every minimum below", {10, 20, 30}, 50, HappinessState::Neutral},
    };
    for (const Row& row : rows) {
        HappinessViewStateChanger* changer = view->HappinessViewState();
        ASSERT_NE(changer, nullptr);
        // The template's own states are removed, so the row's minimums are the whole list.
        changer->_happinessStates.clear();
        for (std::size_t index = 0; index < row.minimums.size(); ++index) {
            changer->_happinessStates.push_back(
                {static_cast<HappinessState>(index + 1), row.minimums[index], "Mood"});
        }
        // Reset so that a mood left by the previous row cannot pass for this row's result.
        changer->_actualState = HappinessState::Default;
        // The value is 50 in each row. A setter that skips equal values would tell the changer
        // nothing after the first row, hence the forced notification.
        model.HappinessValue().SetValueAndForceNotify(row.value);
        EXPECT_EQ(changer->ActualState(), row.expected) << row.name;
    }
}

// An element without an object of its own resolves to the bar instead of null, as Tent and
// AllElements show.
TEST_F(BalancePanelViewTest, ElementsResolveToTheirObjectsAndTheRestToTheBar) {
    engine::GameObject* bar = view->BalanceBarObject();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(view->GetPanelElement(BalancePanelElement::Tent), bar);
    EXPECT_EQ(view->GetPanelElement(BalancePanelElement::AllElements), bar);
    EXPECT_EQ(view->GetPanelElement(BalancePanelElement::SoftCurrency)->Name(),
              BalancePanelView::kSoftCurrency);
    EXPECT_EQ(view->GetPanelElement(BalancePanelElement::Experience)->Name(),
              BalancePanelView::kExperiencePanel);
}

TEST_F(BalancePanelViewTest, HighlightingLiftsTheWorthsElementAndOtherKindsChangeNothing) {
    auto* soft = view->GetPanelElement(BalancePanelElement::SoftCurrency)->GetComponent<ui::Canvas>();
    ASSERT_NE(soft, nullptr);
    view->SetPanelElementHighlite(WorthType::Soft, true);
    EXPECT_TRUE(soft->OverrideSorting());
    EXPECT_EQ(soft->SortingOrder(), BalancePanelView::HIGHLITING_SORTING_ORDER);
    // Switching off clears the override and leaves the sorting order as it was; a canvas that does
    // not override sorting does not use that number.
    view->SetPanelElementHighlite(WorthType::Soft, false);
    EXPECT_FALSE(soft->OverrideSorting());
    EXPECT_EQ(soft->SortingOrder(), BalancePanelView::HIGHLITING_SORTING_ORDER) << "the order stays";

    // A snapshot of the override flags, with inactive canvases included through the true argument,
    // so a change on a hidden element would be noticed too.
    std::vector<bool> before;
    for (ui::Canvas* canvas : view->GetGameObject().GetComponentsInChildren<ui::Canvas>(true)) {
        before.push_back(canvas->OverrideSorting());
    }
    for (const WorthType other : {WorthType::Building, WorthType::WeeklyPoints}) {
        view->SetPanelElementHighlite(other, true);
        std::vector<bool> after;
        for (ui::Canvas* canvas : view->GetGameObject().GetComponentsInChildren<ui::Canvas>(true)) {
            after.push_back(canvas->OverrideSorting());
        }
        // Comparing whole vectors also catches a canvas that was added or removed, since the sizes
        // would then differ.
        EXPECT_EQ(after, before) << static_cast<int>(other);
    }
}

// Values set before UnsubscribeBalancePanel stay on the labels, and those set after it arrive
// nowhere, not even the forced notification.
TEST_F(BalancePanelViewTest, AnUnsubscribedCopyStaysAsItWas) {
    model.ExperienceCurrent.SetValue(std::string("3/50"));
    model.WarehouseViewState.SetValueAndForceNotify(WarehouseState::Full);
    model.UserLevel.SetValue(2);
    view->UnsubscribeBalancePanel();
    model.ExperienceCurrent.SetValue(std::string("9/50"));
    model.WarehouseViewState.SetValueAndForceNotify(WarehouseState::Upgrade);
    model.UserLevel.SetValue(3);
    // The soft currency was not set before unsubscribing, so its label must still read "0" at the
    // end.
    model.SoftCurrency.SetValue(99);
    // Gives a count that had wrongly started a frame in which to show itself.
    engine.Tick(0.1f);
    EXPECT_EQ(view->ExpCurrentAmount()->Text(), "3/50");
    EXPECT_EQ(view->UserLevelCounter()->Text(), "2");
    engine::GameObject* icon = view->Part("BalanceBar/WarehousePanel/StateIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<ui::Image>()->GetSprite()->name, "WarehouseFull");
    EXPECT_EQ(SoftText(), "0");
}

TEST_F(BalancePanelViewTest, ButtonsExecuteTheirCommandsWhileTheyCan) {
    int opened = 0;
    // Listens to executed commands and not to button clicks, so a click that the command refuses
    // leaves the number alone.
    rx::Disposable heard = model.WarehouseClick.Executed().Subscribe([&](const rx::Unit&) { ++opened; });
    ui::Button* button = view->WarehouseTooltipButton();
    ASSERT_NE(button, nullptr);
    button->OnClick().Dispatch();
    EXPECT_EQ(opened, 1);
    model.WarehouseClick.CanExecute.SetValue(false);
    EXPECT_FALSE(button->Interactable());
    // Dispatching the signal directly does not involve the pointer, so this checks more than the
    // button being greyed out: the command must not run either.
    button->OnClick().Dispatch();
    EXPECT_EQ(opened, 1);
    // The listener refers to a local variable while the model belongs to the fixture and lives
    // longer, so the subscription ends here.
    heard.Dispose();
}

// The preview counter's text and colours by sign and kind.
TEST_F(BalancePanelViewTest, PreviewCountersShowTheSignedValueInItsColours) {
    struct Row {
        int value;
        bool comparative;
        const char* text;
        engine::Color colour;
    };
    BalancePanelCounter* counter = view->BalanceCounters().front();
    // A comparative value carries its sign and takes the negative or positive colour; the same 3
    // without comparison has no plus and takes the neutral one. Expected colours come from the
    // counter itself, so changing the template's palette does not break the rows.
    for (const Row row :
         {Row{-150, true, "-150", counter->negativeTextColor}, Row{3, true, "+3", counter->positiveTextColor},
          Row{3, false, "3", counter->neutralTextColor}}) {
        counter->GetGameObject().SetActive(true);
        counter->SetNewValue(row.value, row.comparative);
        EXPECT_EQ(counter->Text(), row.text);
        const ui::Label* label =
            view->Label(std::string("BalanceBar/LevelPanel/ExperiencePanel/Preview/Text"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetColor(), row.colour) << row.text;
    }
    counter->GetGameObject().SetActive(false);
    EXPECT_EQ(counter->Text(), "") << "switching it off clears the text";
    // Zero gets a plus sign when compared. The text is cleared at the moment of switching off, so
    // a value set afterwards is kept while the counter is hidden.
    counter->SetNewValue(0, true);
    EXPECT_EQ(counter->Text(), "+0") << "a value set while hidden stays";
}

}  // namespace fd::test::balance_panel_view_tests
