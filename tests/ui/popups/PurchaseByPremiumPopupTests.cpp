#include <memory>
#include <vector>

#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

#include <gtest/gtest.h>

namespace fd::purchase_by_premium_popup_tests {

using popups_fixture::PopupsTest;

class HardTutorialDouble final : public IHardTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool completed = false;
};

class PurchaseByPremiumPopupTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        context.GetInjectionBinder().Bind<IHardTutorial>().ToValue(tutorial);
    }
    bool Open() const { return popups->IsPopupActive(PurchaseByPremiumPopupSettings::kPopupKind); }
    BasePopupView& View() { return Shown(PurchaseByPremiumPopupSettings::kPopupKind); }

    HardTutorialDouble tutorial;
};

// The yes button closes with Ok; the count shows the price and follows it while shown.
TEST_F(PurchaseByPremiumPopupTest, YesClosesWithOkAndTheCountFollowsThePrice) {
    const auto settings =
        ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(WorthData(WorthType::Soft, 0, 200)));
    EXPECT_EQ(TextOf(View(), PurchaseByPremiumPopupView::kCountText), "200");
    settings->InvokePriceChangeAction(150);
    EXPECT_EQ(TextOf(View(), PurchaseByPremiumPopupView::kCountText), "150");
    PressAt(View().GetGameObject(), PurchaseByPremiumPopupView::kYesButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_FALSE(Open());
}

// A price below 1 closes the popup with Cancel when it opens; one that drops so while it is open
// closes it only once the hard tutorial is completed.
TEST_F(PurchaseByPremiumPopupTest, APriceBelowOneClosesTheShowingOrLaterOnlyAfterTheHardTutorial) {
    ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(0));
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_FALSE(Open());

    struct Row {
        const char* name;
        bool tutorialCompleted;
        bool closes;
    };
    const Row rows[] = {{"tutorial running", false, false}, {"tutorial completed", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FinishEffects();
        results.clear();
        tutorial.completed = row.tutorialCompleted;
        const auto settings = ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(30));
        ASSERT_TRUE(Open());
        settings->InvokePriceChangeAction(0);
        EXPECT_EQ(Open(), !row.closes);
        if (Open()) {
            PressAt(View().GetGameObject(), PurchaseByPremiumPopupView::kCloseButton);
        }
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    }
}

// The not-actual signal closes the popup with Cancel once; a later showing no longer hears it.
TEST_F(PurchaseByPremiumPopupTest, TheNotActualSignalClosesWithCancelOnce) {
    auto first = std::make_shared<PurchaseByPremiumPopupSettings>(30);
    first->OnOperationNotActualSignal = std::make_shared<OperationNotActualSignal>();
    ShowPopup(first);
    first->OnOperationNotActualSignal->Dispatch();
    first->OnOperationNotActualSignal->Dispatch();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    FinishEffects();

    ShowPopup(std::make_shared<PurchaseByPremiumPopupSettings>(40));
    first->OnOperationNotActualSignal->Dispatch();
    EXPECT_TRUE(Open());
    EXPECT_EQ(results.size(), 1u);
}

// The waiting finish-production question is shown by the same popup, in hard currency.
TEST_F(PurchaseByPremiumPopupTest, TheFinishProductionQuestionShowsItsPriceInHardCurrency) {
    ShowPopup(std::make_shared<FinishProductionPopupSettings>(7));
    auto* view = dynamic_cast<PurchaseByPremiumPopupView*>(&View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPrice(), 7);
    EXPECT_EQ(view->PriceType(), WorthType::Hard);
}

}  // namespace fd::purchase_by_premium_popup_tests
