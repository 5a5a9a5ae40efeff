/*
 * Checks the countdown on the offers button: which offer it follows, which offers count as
 * running, and what a level-up clears. The fixture wires a fake store, a stepped clock and the
 * shared flag object into an ioc context. Each test then builds the button, fills the store's
 * list, dispatches the offers-updated signal, and reads the flag, the mediator's finish time and
 * the view. Offer times are worked out from the stepped clock, so a test moves time only by
 * advancing it. MakeButton has to run before the view or mediator is read, because both start out
 * null.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/StoreProducts.h"
#include "core/clock/ITimerManager.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "store/purchases/IIapService.h"
#include "support/MapModelFakes.h"
#include "ui/hud/panels/HudViewTemplate.h"
#include "ui/hud/panels/OffersTimerGlobalView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace offers_timer_tests {

// The store's offers as the test lists them; null before they load.
class OffersStore final : public IIapService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const override {
        return nullptr;
    }
    const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const override {
        // An unset optional gives null, meaning not loaded; a loaded but empty list gives a
        // pointer to an empty vector. The last test depends on telling the two apart.
        return offers ? &*offers : nullptr;
    }
    bool OffersUpdating() const override { return false; }
    const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const override { return none; }
    void BuyProductAsync(const std::string&) override {}
    void AddProduct(std::shared_ptr<IStoreProduct>) override {}
    void UpdateOffers() override {}
    void InitOffersData(std::function<void()>) override {}
    void InitializeProducts() override {}

    std::optional<std::vector<std::shared_ptr<InAppShopOffer>>> offers;
    // AllProducts returns a reference, so it needs a member to refer to rather than a temporary.
    std::vector<std::shared_ptr<IStoreProduct>> none;
};

// The offers button's view with the mediator the HUD's registration maps to it, on a game clock
// the test steps.
class OffersTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The upcast makes the pointer's type match the bound interface; the flag below needs none
        // because it is bound under its own class.
        binder.Bind<IIapService>().ToValue(std::static_pointer_cast<IIapService>(store));
        binder.Bind<ITimerManager>().ToValue(std::static_pointer_cast<ITimerManager>(clock));
        binder.Bind<OffersValidationController>().ToValue(flag);
        context.GetCommandBinder().BindSignal<UserLevelUpSignal>();
        context.GetCommandBinder().BindSignal<SignalOffersUpdated>();
        context.GetCommandBinder().BindSignal<DisableOffersButtonSignal>();
        RegisterHudView(registry, context.GetMediationBinder());
        context.Start();
    }

    OffersTimerGlobalView& MakeButton() {
        // The children take their names from the view's own constants, and they are all made
        // before the view component is added. The timer starts switched off, so a test that later
        // sees it on knows that an update turned it on.
        engine::GameObject& button = engine.CreateGameObject("OffersButton");
        engine::GameObject& timer =
            engine.CreateGameObject(std::string(OffersTimerGlobalView::kTimerObject), &button);
        timer.SetActive(false);
        engine.CreateGameObject(std::string(OffersTimerGlobalView::kTimerText), &timer)
            .AddComponent<ui::TextLabel>();
        engine.CreateGameObject(std::string(OffersTimerGlobalView::kContent), &button);
        view = &button.AddComponent<OffersTimerGlobalView>();
        // The mediator is looked up right after the view is added, with no tick between, so the
        // mapping must have attached it by then. The check is an EXPECT because ASSERT macros
        // cannot be used in a function that returns a value.
        mediator = button.GetComponent<OfferTimerGlobalMediator>();
        EXPECT_NE(mediator, nullptr) << "mapped by the HUD's registration";
        return *view;
    }

    // An offer from `start` to `finish` seconds from now (finish 0: open-ended).
    std::shared_ptr<InAppShopOffer> Offer(std::int64_t start, std::optional<std::int64_t> finish) {
        auto offer = std::make_shared<InAppShopOffer>();
        offer->StartTime = clock->now + start;
        // An absent finish is stored as 0, the open-ended mark. Passing 0 seconds is different: it
        // gives an offer that ends at the clock's current second.
        offer->FinishTime = finish ? clock->now + *finish : 0;
        return offer;
    }

    void Updated() { context.GetInjectionBinder().Get<SignalOffersUpdated>().Dispatch(); }
    bool TimerShown() const { return view->TimerObject()->ActiveSelf(); }

    engine::Engine engine;
    assets::TemplateRegistry registry;
    std::shared_ptr<OffersStore> store = std::make_shared<OffersStore>();
    std::shared_ptr<SteppedTimerManager> clock = std::make_shared<SteppedTimerManager>();
    std::shared_ptr<OffersValidationController> flag = std::make_shared<OffersValidationController>();
    // Declared after the engine, registry, store, clock and flag, so it is destroyed before them.
    ioc::Context context;
    OffersTimerGlobalView* view = nullptr;
    OfferTimerGlobalMediator* mediator = nullptr;
};

TEST_F(OffersTimerTest, TheCountdownFollowsTheOfferEndingFirstThenTheNext) {
    MakeButton();
    // The offer that ends later is listed first, so taking the first entry of the list would fail
    // the test.
    store->offers = {{Offer(-10, 300), Offer(-10, 100)}};
    Updated();
    EXPECT_TRUE(flag->HasValidOffers);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(mediator->CountdownFinish(), clock->now + 100);
    EXPECT_EQ(view->TimerText(), UiUtilities::GetFormattedTimeFromSecondsShorted(100));
    clock->Advance(40);
    EXPECT_EQ(view->TimerText(), UiUtilities::GetFormattedTimeFromSecondsShorted(60));
    // 40 + 60 = 100 seconds have now passed, which ends the first offer. The other had 300 seconds
    // at the start, so 200 are left. No update is dispatched here: the countdown running out must
    // itself move on to the next offer.
    clock->Advance(60);
    EXPECT_EQ(mediator->CountdownFinish(), clock->now + 200) << "the next offer's end";
    EXPECT_TRUE(flag->HasValidOffers);
}

// What counts as running: a start less than 20 s away; an offer without end sets the flag alone.
TEST_F(OffersTimerTest, WhichOffersCount) {
    struct Row {
        const char* name;
        std::int64_t start;
        std::optional<std::int64_t> finish;
        bool valid;
        bool countdown;
    };
    const Row rows[] = {
        {"starts in 15 s", 15, 300, true, true},
        {"starts in 25 s", 25, 300, false, false},
        {"ended", -100, -1, false, false},
        {"open-ended, started", -5, std::nullopt, true, false},
        {"open-ended, starts in 25 s", 25, std::nullopt, false, false},
    };
    MakeButton();
    // The rows share one button, so a row that expects nothing also proves that the update cleared
    // what the row before had set, as "starts in 25 s" does after "starts in 15 s".
    for (const Row& row : rows) {
        store->offers = {{Offer(row.start, row.finish)}};
        Updated();
        EXPECT_EQ(flag->HasValidOffers, row.valid) << row.name;
        // A finish time of 0 means that no countdown is set.
        EXPECT_EQ(mediator->CountdownFinish() != 0, row.countdown) << row.name;
        EXPECT_FALSE(view->Content()->ActiveSelf()) << row.name;
    }
}

TEST_F(OffersTimerTest, ALevelUpClearsTheFlagAndTheCountdownAndOffersNotLoadedChangeNothing) {
    MakeButton();
    // Set by hand, so that an update which wrongly cleared the flag would be noticed.
    flag->HasValidOffers = true;
    Updated();
    EXPECT_TRUE(flag->HasValidOffers) << "no list yet: nothing changes";
    store->offers = {{Offer(-10, 100)}};
    Updated();
    ASSERT_TRUE(TimerShown());
    context.GetInjectionBinder().Get<UserLevelUpSignal>().Dispatch();
    EXPECT_FALSE(flag->HasValidOffers);
    EXPECT_FALSE(TimerShown());
    // The level-up must also stop the clock's timer, not just hide the object.
    EXPECT_EQ(clock->Running(), 0);
    // Clearing the vector keeps the optional set, so the store now reports a loaded list with
    // nothing in it.
    store->offers->clear();
    Updated();
    EXPECT_FALSE(flag->HasValidOffers);
}

}  // namespace offers_timer_tests
}  // namespace fd::test
