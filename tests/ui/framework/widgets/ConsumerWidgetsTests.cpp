/*
 * Drives timer texts, the construction time bar, reward icons and requirement rows inside a small
 * in-memory engine, with fakes in place of the player, the consumer and the reward service. The
 * fakes mostly count calls or hold a settable answer, so a test presses a button by dispatching
 * its click signal and then reads both the widget's parts and the fake's counters. The time bar
 * and rewards container tests share fixtures that wire everything up first; the others build their
 * own engine. Objects made through the engine belong to it, and the plain pointers to them found
 * throughout own nothing.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/framework/widgets/LoadableImage.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "ui/framework/widgets/RewardView.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/framework/widgets/RewardsContainerAsset.h"
#include "ui/framework/widgets/TimePresenters.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "vocabulary/AwardActionTypes.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace time_bar_tests {

using Format = TimerPresenter::TimeSpanFormat;

// The three presenter formats and the short format's weeks; a value out of the enum is the short one.
TEST(TimerPresenterFormats, SecondsShowInTheirFormat) {
    struct Row {
        float seconds;
        Format format;
        const char* text;
    };
    // Seven full days (604800 s) still read as days, while eight (691200 s) turn into one week and
    // one day. 90061 is 86400 + 3600 + 60 + 1, so each unit of the long formats shows a one. 59.9
    // has to be cut to 59, not rounded up to a minute, and -10 is held at zero.
    for (const Row& row :
         {Row{604800, Format::TimeFromSecondsShorted, "7d 00h"},
          Row{691200, Format::TimeFromSecondsShorted, "1w 1d"},
          Row{59, Format::TimeFromSecondsShorted, "59s"}, Row{-10, Format::TimeFromSecondsShorted, "00s"},
          Row{90061, Format::TimeFromSeconds, "1d 01h 01m 01s"},
          Row{90061, Format::TimeFromSecondsLetterless, "1:01:01:01"},
          Row{59.9f, static_cast<Format>(7), "59s"}}) {
        EXPECT_EQ(TimerPresenter::Format(row.seconds, row.format), row.text) << row.seconds;
    }
}

// A presenter follows one timer: given another, the first one's ticks no longer write its text.
TEST(TimerPresenterFormats, ANewTimerDropsTheOldOnesTicks) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Presenter");
    auto& label = object.AddComponent<ui::TextLabel>();
    auto& presenter = object.AddComponent<TimerPresenter>();
    presenter.SetTimerText(&label);
    auto first = std::make_shared<SteppedTimer>();
    first->Start(100, 0, {}, {});
    auto second = std::make_shared<SteppedTimer>();
    second->Start(30, 0, {}, {});
    // Initialize has to write the text itself, as no tick runs before the check: 100 s is one
    // minute and 40 s.
    presenter.Initialize(first);
    EXPECT_EQ(label.Text(), "01m 40s");
    presenter.Initialize(second);
    EXPECT_EQ(label.Text(), "30s");
    // The old timer's signal is fired by hand. A presenter still listening to it would overwrite
    // "30s"; the listener count of 0 below shows that the connection was really dropped and the
    // tick not merely ignored.
    first->OnTickAction().Dispatch(1.0f);
    EXPECT_EQ(label.Text(), "30s");
    EXPECT_EQ(first->OnTickAction().ListenerCount(), 0u);
}

// A presenter that shows a fixed span.
class SpanPresenter final : public BaseTimePresenter {
public:
    // In seconds. DisplayTime hands it out unchanged, so a test picks the span directly and no
    // timer is needed.
    long long span = 0;
    std::string text;

protected:
    long long DisplayTime() const override { return span; }
    void OnTimerTextUpdated(const std::string& value) override { text = value; }
};

// The pattern follows the span's size, and stays while no threshold is crossed: 10 days then 9 keep
// two day digits.
TEST(BaseTimePresenterPatterns, ThePatternFollowsTheSpanAndStaysWithinAThreshold) {
    engine::Engine engine;
    // One presenter serves all four steps on purpose, because the pattern is state carried from
    // one update to the next. A fresh presenter for each span would not show the "09d" case at the
    // end.
    auto& presenter = engine.CreateGameObject("Span").AddComponent<SpanPresenter>();
    presenter.span = 86400 + 2 * 3600;
    presenter.UpdateText();
    EXPECT_EQ(presenter.text, "1d 02h");
    // Falling from over a day to 7384 s crosses a threshold, so the days go and the text becomes
    // hours, minutes and seconds: 2, 3 and 4.
    presenter.span = 2 * 3600 + 3 * 60 + 4;
    presenter.UpdateText();
    EXPECT_EQ(presenter.text, "02:03:04");
    presenter.span = 10 * 86400;
    presenter.UpdateText();
    EXPECT_EQ(presenter.text, "10d 00h");
    // Nine days come straight after ten, and the two-digit day pattern chosen for ten is kept,
    // hence "09d". The first step, which began with a single day, shows "1d" without the zero.
    presenter.span = 9 * 86400;
    presenter.UpdateText();
    EXPECT_EQ(presenter.text, "09d 00h");
}

// --- The bar ---------------------------------------------------------------------------------------

class CountingAttention final : public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { ++updates; }
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    int updates = 0;
};

// Lets a test hand the bar its own attention component. The pointer is borrowed: the fixture sets
// it to its CountingAttention member, so calls the bar makes through the view end up in that
// counter.
class AttentionView final : public engine::CloneableComponent<AttentionView, MapObjectView> {
public:
    IBuildingAttentionComponent* AttentionComponent() const override { return attention; }
    CountingAttention* attention = nullptr;
};

// A consumer whose skip costs nothing: it ends the timer, tells OnTimerEnded and calls back, as the
// consumers' shared skip does.
class Consumer final : public StubMapBuilding, public IBaseConsumer {
public:
    using StubMapBuilding::StartTimer;
    void Unlock() override { ++unlocks; }
    // Stays empty until a test sets a price; only the clear test does so.
    std::optional<Price> StartTimerPrice() const override { return price; }
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return &ended; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    bool ReadyToPickUp() const override { return false; }
    bool IsConstructionInProgress() const override { return false; }
    void StartTimer() override { ++timersStarted; }
    bool IsNeedAndCanDecreaseWorkers() override { return true; }
    bool IsNeedWorkers() const override { return false; }
    // The order matters to listeners: the end of the timer is announced before the caller's own
    // callback runs. The callback may be empty and is then skipped.
    void SkipTimer(std::function<void()> onSkipped) override {
        ended.Dispatch();
        if (onSkipped) {
            onSkipped();
        }
    }
    std::optional<Price> price;
    signals::Signal<> ended;
    int unlocks = 0;
    int timersStarted = 0;
};

// Resources short of money until the test tops them up; the not-enough popup's answer waits.
class ShortResources final : public FakePlayerResources {
public:
    using FakePlayerResources::IsEnoughForBuy;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    // The callback is stored, not called, so the popup counts as open until the test answers it.
    // It is kept only when money is short and a popup was asked for; otherwise the method just
    // reports the enough flag and drops the callback.
    bool IsEnoughForBuy(const Price* /*price*/, bool showPopup, PopupCallback callback) override {
        if (!enough && showPopup) {
            ++popups;
            pending = std::move(callback);
        }
        return enough;
    }
    // Counts the payment and always succeeds. It neither looks at the enough flag nor lowers any
    // balance, so a test sees exactly how many times the bar tried to pay.
    bool RemoveCurrencyOrProduct(const Price* /*price*/) override {
        ++paid;
        return true;
    }
    bool enough = false;
    int popups = 0;
    int paid = 0;
    // The answer of the popup that is open. A test either calls it in place or moves it out first,
    // as a later popup stores its callback in this same field.
    PopupCallback pending;
};

class Profile final : public FakePlayerProfile {
public:
    // Returns the member itself, so flags a test sets through profile.shortResources are the ones
    // the bar sees.
    IPlayerResources& PlayerResources() override { return shortResources; }
    ShortResources shortResources;
};

class TimeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterConstructionTimeBarTemplate(registry);
        // The built tree is only a source for copying and is freed when SetUp returns. The bar
        // under test is the engine's copy, so its parts have to point into its own tree and not
        // into this one.
        const std::unique_ptr<engine::GameObject> made = registry.Build(kConstructionTimeBarTemplate);
        bar = engine.Instantiate(*made)->GetComponent<ConstructionTimeBar>();
        ASSERT_NE(bar, nullptr);
        bar->jPlayerProfile = &profile;
        engine::GameObject& target = engine.CreateGameObject("Target");
        view = &target.AddComponent<AttentionView>();
        view->attention = &attention;
        consumer = std::make_shared<Consumer>();
        // The model is in place before the bar gets its target, so the bar meets a complete
        // consumer from the start. The fixture keeps its own share of it and can read the counters
        // even after a test gives the view another model.
        view->MapObjectModel(consumer);
        bar->SetTarget(view);
    }

    engine::Engine engine;
    assets::TemplateRegistry registry;
    Profile profile;
    ConstructionTimeBar* bar = nullptr;
    AttentionView* view = nullptr;
    CountingAttention attention;
    std::shared_ptr<Consumer> consumer;
};

// 30 of 120 s is a quarter bar and "30s"; −5 s an empty bar and "00s"; a duration of 0 an empty bar.
TEST_F(TimeBarTest, TheBarDrainsWithTheTimer) {
    struct Row {
        float duration;
        float left;
        float ratio;
        const char* text;
    };
    // 30 / 120 gives 0.25. The negative time has to be held at zero for both the fill and the
    // text, and the last row would divide 0 by 0 if the duration were not checked first.
    for (const Row& row : {Row{120, 30, 0.25f, "30s"}, Row{120, -5, 0.0f, "00s"}, Row{0, 0, 0.0f, "00s"}}) {
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(row.duration, 0, {}, {});
        timer->SetTimeLeft(row.left);
        // The time left is set before the bar gets the timer and nothing ticks afterwards, so the
        // fill and the text checked below must come from SetTimer itself.
        bar->SetTimer(timer);
        EXPECT_FLOAT_EQ(bar->GetParts().imageProgress->FillAmount(), row.ratio)
            << row.duration << " " << row.left;
        EXPECT_EQ(bar->GetParts().textTime->Text(), row.text);
    }
}

// A free skip pressed on the button ends the timer with one OnTimerEnded, and the attention asks
// again for the take state; take then opens the consumer.
TEST_F(TimeBarTest, AFreeSkipTellsOfTheEndOnceAndTakeUnlocks) {
    int ended = 0;
    // The listener captures a local by reference while the consumer outlives the test body. The
    // scoped connection removes it at the end of the test, before that local is gone.
    const signals::ScopedConnection listening = consumer->ended.AddListener([&ended] { ++ended; });
    bar->ButtonSkip()->OnClick().Dispatch();
    EXPECT_EQ(ended, 1);
    // Only a lower bound, because giving the bar its target in SetUp may already have asked for an
    // update. The exact count that matters is the single OnTimerEnded above.
    EXPECT_GE(attention.updates, 1);
    bar->ButtonTake()->OnClick().Dispatch();
    EXPECT_EQ(consumer->unlocks, 1);
}

// Clear without money opens the not-enough popup; a second press meanwhile does nothing; Ok after
// topping up pays once and starts the timer; Cancel changes nothing and leaves the button usable;
// a bar switched off while the popup is open takes no answer.
TEST_F(TimeBarTest, ClearWaitsForThePopupAndPaysOnce) {
    // The price needs no amount, since the fake resources never read it. What matters is that one
    // is present and that the enough flag decides the outcome.
    consumer->price = Price{};
    consumer->price->PriceType = PriceType::Soft;
    ShortResources& resources = profile.shortResources;

    bar->ButtonClear()->OnClick().Dispatch();
    bar->ButtonClear()->OnClick().Dispatch();
    EXPECT_EQ(resources.popups, 1) << "a second press while the popup is open is ignored";
    ASSERT_TRUE(resources.pending);
    // Cancel has to undo the waiting state as well as skip the payment: if the bar stayed pending,
    // the next press would be ignored like the second one above.
    resources.pending(PopupResult::Cancel);
    EXPECT_EQ(resources.paid, 0);
    EXPECT_EQ(consumer->timersStarted, 0);
    EXPECT_TRUE(bar->ButtonClear()->Interactable());
    EXPECT_FALSE(bar->IsClearPending());

    bar->ButtonClear()->OnClick().Dispatch();
    // Topping up happens before the answer, so a bar that asks again on Ok finds enough money. The
    // paid count of 1 then covers both rounds, as Cancel paid nothing.
    resources.enough = true;
    // Moved out before the call, so that the field is free should the answer lead to another popup
    // that stores its callback there.
    auto answer = std::move(resources.pending);
    answer(PopupResult::Ok);
    EXPECT_EQ(resources.paid, 1);
    EXPECT_EQ(consumer->timersStarted, 1);
    EXPECT_FALSE(bar->ButtonClear()->Interactable());

    resources.enough = false;
    // The previous callback was moved away, so the answer taken on the next line relies on this
    // press opening a popup of its own.
    bar->ButtonClear()->OnClick().Dispatch();
    answer = std::move(resources.pending);
    bar->GetGameObject().SetActive(false);
    // Money is made sufficient again before the late Ok. The count staying at 1 can then only come
    // from the bar being switched off, not from a lack of funds.
    resources.enough = true;
    answer(PopupResult::Ok);
    EXPECT_EQ(resources.paid, 1) << "the bar was switched off: no";
}

// A target without a consumer model: every button logs and does nothing.
TEST_F(TimeBarTest, ATargetWithoutAConsumerDoesNothing) {
    // The model is swapped without calling SetTarget again, so the bar has to notice at the time
    // of the press that its target no longer holds a consumer. Zero popups show that the clear
    // button stops before it asks about money.
    view->MapObjectModel(std::make_shared<StubMapBuilding>());
    bar->ButtonClear()->OnClick().Dispatch();
    bar->ButtonSkip()->OnClick().Dispatch();
    bar->ButtonTake()->OnClick().Dispatch();
    EXPECT_EQ(consumer->unlocks, 0);
    EXPECT_EQ(profile.shortResources.popups, 0);
}

// The bar reads the rewards container only once it shows a clear price (none is read while it is
// made), and the price shows the container's icon for it and the amount.
TEST_F(TimeBarTest, TheClearPriceReadsTheRewardsContainerWhenItIsShown) {
    class Icons final : public IIconProvider {
    public:
        bool HasRewardsContainer() const override { return true; }
        const engine::GameObject* GetRewardView(const IAwardAction& /*award*/) const override {
            return nullptr;
        }
        // Counts every request for the container. The method is const, which is why the counter is
        // mutable.
        const RewardsContainer* Rewards() const override {
            ++asked;
            return &container;
        }
        RewardsContainer container;
        ProductsContainer products;
        mutable int asked = 0;
    } icons;
    // Key 1 is the product id that the worth below carries as its second argument; the third is
    // the amount, which ends up in the price text.
    icons.products.Map[1] = &engine.CreateGameObject("wheat icon");
    icons.container.Products = &icons.products;
    bar->jIconProvider = &icons;
    EXPECT_EQ(icons.asked, 0);

    bar->SetButtonClearPrice(WorthData(WorthType::Products, 1, 3));
    EXPECT_EQ(icons.asked, 1);
    const engine::GameObject* root = bar->GetParts().productClearRoot;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 1u);
    // Searches within the name instead of comparing it whole, so a spawned copy whose name carries
    // something extra still passes.
    EXPECT_NE(root->GetChild(0).Name().find("wheat icon"), std::string::npos) << root->GetChild(0).Name();
    EXPECT_EQ(bar->GetParts().textClearPrice->Text(), "3");

    // A second price must reuse the container found for the first: the provider is not asked again
    // although the amount has changed.
    bar->SetButtonClearPrice(WorthData(WorthType::Products, 1, 4));
    EXPECT_EQ(icons.asked, 1) << "read once";
}

// --- The rewards container -------------------------------------------------------------------------

class RewardsContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const int type : {20, 21, 23, 1000}) {
            currencies.Map[type] = &Icon("currency " + std::to_string(type));
        }
        fallbackCurrencies.Map[30] = &Icon("energy in the fallback");
        // Type 30 is missing from the main map on purpose. Finding the energy icon therefore
        // proves that the lookup goes on to the fallback.
        currencies.Fallback = &fallbackCurrencies;
        products.Map[1] = &Icon("wheat");
        buildings.Map[5][1] = &Icon("art 5 level 1");
        // The outer key is the art and the inner one the level. The custom map holds art 5 at
        // level 2 only, so level 1 has to come from the standard map even though the art itself
        // has a custom entry.
        buildings.CustomMap[5][2] = &Icon("custom art 5 level 2");
        container.Currencies = &currencies;
        container.Products = &products;
        container.Buildings = &buildings;
    }
    engine::GameObject& Icon(const std::string& name) { return engine.CreateGameObject(name); }

    engine::Engine engine;
    CurrencyContainer currencies;
    CurrencyContainer fallbackCurrencies;
    ProductsContainer products;
    BuildingsContainer buildings;
    RewardsContainer container;
};

TEST_F(RewardsContainerTest, EveryKeyKindFindsItsIcon) {
    EXPECT_EQ(container.GetViewOfPriceType(3), nullptr) << "soft and hard together";
    // The same points find no icon as a worth but do find one as an award on the next line: the
    // two key kinds have separate rules, and a change to one should not be copied to the other
    // unnoticed.
    EXPECT_EQ(container.GetView(WorthData(WorthType::WeeklyPoints, 0, 5)), nullptr);
    EXPECT_EQ(container.GetView(AwardIconKey{AwardActionTypes::WeeklyPoints, {}, {}, 0}),
              currencies.Map[1000]);
    EXPECT_EQ(container.GetView(AwardIconKey{AwardActionTypes::GoldBars, {}, {}, 0}), currencies.Map[23]);
    EXPECT_EQ(container.GetView(AwardItemIconKey{true, false, false, 1}), currencies.Map[20]);
    EXPECT_EQ(container.GetView(WorthData(WorthType::Energy, 0, 5)), fallbackCurrencies.Map[30]);
    Price products_price;
    products_price.PriceType = PriceType::Soft;
    // The price now has both a currency type and products. The products decide: the pair is
    // product 1 with amount 2, so the result is the wheat icon and not a currency's.
    products_price.ProductsPrice = Price::ProductAmounts{{1, 2}};
    EXPECT_EQ(container.GetView(products_price), products.Map[1]);
    EXPECT_EQ(buildings.GetByArt(5, 1), buildings.Map[5][1]) << "the custom map lacks the level";
    EXPECT_EQ(buildings.GetByArt(5, 2), buildings.CustomMap[5][2]);
    EXPECT_EQ(container.GetView(AwardIconKey{AwardActionTypes::Buildings, {}, {}, 0}), nullptr)
        << "a building award without a building";
}

// A fallback chain that comes back to a container already asked stops with nothing.
TEST_F(RewardsContainerTest, AFallbackLoopEndsWithNothing) {
    // SetUp already leads from currencies to the fallback, and this closes the circle. Neither map
    // has an icon for bricks, so the search runs through both and would never return if it did not
    // remember where it had been.
    fallbackCurrencies.Fallback = &currencies;
    EXPECT_EQ(container.GetView(WorthData(WorthType::Bricks, 0, 1)), nullptr);
}

// Reading the settings assets: what is well formed is kept, a sub-container of another class, lists
// of different lengths and a missing template are left out and logged, and the custom map of the
// buildings overrides the standard one.
TEST(RewardsContainerAssetTest, WhatIsWellFormedIsReadAndTheRestLeftOut) {
    engine::Engine engine;
    // Stands in for the asset store: everything is found by address, and an address that was never
    // added counts as a missing asset.
    std::map<std::string, assets::AssetPtr> content;
    const auto settings = [&content](const std::string& address, const char* className, nlohmann::json data) {
        content[address] = std::make_shared<assets::SettingsAsset>(address, className, data);
    };
    const auto icon = [&content](const std::string& address) {
        content[address] = std::make_shared<assets::TemplateAsset>(
            address, address, std::make_unique<engine::GameObject>(address));
    };
    icon("coins");
    icon("house");
    icon("custom house");
    settings("root", "RewardsContainer",
             {{"_currencyContainer", "currencies"},
              {"_productsContainer", "products"},
              {"_buildingsContainer", "buildings"}});
    settings(
        "currencies", "CurrencyContainer",
        {{"_map", {{"keys", {20, 21}}, {"values", {"coins", "missing icon"}}}}, {"_fallbackContainer", ""}});
    // The address is the one the root names for its products, but the class is wrong. The loader
    // must go by the asset's class, and not by the field that refers to it.
    settings("products", "BuildingsContainer", nlohmann::json::object());
    // The standard map names two arts but gives levels for one, so it is dropped whole, art 5
    // included. The custom map next to it is well formed and must survive: art 5, level 2 leads to
    // the custom house.
    settings("buildings", "BuildingsContainer",
             {{"_map", {{"keys", {5, 6}}, {"values", {{{"keys", {1, 2}}, {"values", {"house", "house"}}}}}}},
              {"_customMap", {{"keys", {5}}, {"values", {{{"keys", {2}}, {"values", {"custom house"}}}}}}}});
    const auto load = [&content](const std::string& address, assets::AssetKind) -> assets::AssetPtr {
        const auto found = content.find(address);
        return found != content.end() ? found->second : nullptr;
    };
    engine::ScopedLogCapture log;
    // The active channels are shared state outside this test, so the old value is kept and put
    // back after loading. The Ui channel is switched on so that the loader's messages reach the
    // capture.
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Ui);
    const auto loaded = LoadedRewardsContainer::Load(load, "root", nullptr);
    ASSERT_NE(loaded, nullptr);
    const RewardsContainer& container = loaded->Container();
    ASSERT_NE(container.Currencies, nullptr);
    // Gives the root object inside the stored template. Comparing addresses with it shows that the
    // container points at the template itself and not at a copy.
    const auto root = [&content](const std::string& address) {
        return &assets::AssetAs<assets::TemplateAsset>(content[address])->Root();
    };
    EXPECT_EQ(container.Currencies->Get(20), root("coins"));
    EXPECT_EQ(container.Currencies->Get(21), nullptr) << "its template is missing";
    EXPECT_EQ(container.Products, nullptr) << "a buildings container is no products container";
    ASSERT_NE(container.Buildings, nullptr);
    EXPECT_TRUE(container.Buildings->Map.empty()) << "two arts, one list of levels";
    EXPECT_EQ(container.Buildings->GetByArt(5, 2), root("custom house"));
    // A missing root gives a null result, unlike a missing part further down, which only leaves a
    // gap in a container that is still usable.
    EXPECT_EQ(LoadedRewardsContainer::Load(load, "missing", nullptr), nullptr);
    Logging::ActiveChannels(saved);
    const std::vector<std::string> messages = log.Messages();
    const auto logged = [&messages](const std::string& text) {
        return std::any_of(messages.begin(), messages.end(), [&text](const std::string& message) {
            return message.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("no icon template at missing icon"));
    EXPECT_TRUE(logged("products is a BuildingsContainer, not a ProductsContainer"));
    EXPECT_TRUE(logged("_map of buildings is no list of keys and values of one length"));
}

// A product award of product 1, as the reward service converts the wheat record.
class WheatAward final : public IGiveProductAward {
public:
    int AwardId() const override { return 0; }
    AwardActionTypes AwardType() const override { return AwardActionTypes::Resources; }
    int AwardCount() const override { return 7; }
    int PreviousAwardCount() const override { return 0; }
    void PreviousAwardCount(int) override {}
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override {
        return std::nullopt;
    }
    void InitServerData() override {}
    void CanExecute(std::function<void(bool)> onResult) override { onResult(true); }
    void Execute(AwardSourcePlace) override {}
    void Execute(AwardSourcePlace, SpawnedCallback) override {}
    std::string GetAwardDescriptionText(IAwardActionDescription&) override { return {}; }
    const engine::GameObject* ProductTemplate() const override { return nullptr; }
    void ProductTemplate(const engine::GameObject*) override {}
    // This id is what leads the view to the wheat icon, since the fixture stores that icon under
    // product 1.
    std::optional<Id<fd::Product>> Product() const override { return Id<fd::Product>(1); }
    void Product(std::optional<Id<fd::Product>>) override {}
    int Amount() const override { return 7; }
    void Amount(int) override {}
};

class WheatRewardService final : public FakeRewardService {
public:
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worth,
                                                                 std::optional<engine::Vector2Int>) override {
        // Only the kind of worth is looked at, not its id or amount. The 7 a reward view shows
        // therefore comes from WheatAward's fixed count, which matches the worth the test passes
        // in.
        return worth.Type == WorthType::Products ? std::make_shared<WheatAward>() : nullptr;
    }
};

// The reward view shows the container's icon of its award under its root, with the count; a new
// award replaces the icon; an award without an icon shows only its count. Pooled, it switches
// on and off, and a clone keeps its own root and label.
TEST_F(RewardsContainerTest, ARewardViewShowsTheAwardsIconAndCount) {
    engine::GameObject& object = engine.CreateGameObject("Reward");
    engine::GameObject& root = object.CreateChild("Root");
    auto& rootRect = root.AddComponent<ui::RectTransform>();
    auto& amount = object.CreateChild("Amount").AddComponent<ui::TextLabel>();
    auto& view = object.AddComponent<RewardView>();
    WheatRewardService rewards;
    // Needed before the first Init, which is given a worth that must be converted to an award; the
    // later calls pass award actions directly.
    view.jRewardService = &rewards;
    view.Setup(&container, &rootRect, &amount);

    view.Init(WorthData(WorthType::Products, 1, 7));
    ASSERT_NE(view.SpawnedReward(), nullptr);
    EXPECT_EQ(view.SpawnedReward()->Name(), "wheat");
    EXPECT_EQ(view.SpawnedReward()->Parent(), &root);
    EXPECT_EQ(amount.Text(), "7");

    auto coins = std::make_shared<FakeAwardAction>();
    coins->count = 50;
    view.Init(coins);
    // The old icon may only go at the engine's next tick, so one of zero length runs before the
    // children are counted. Without it the replaced icon could still be there.
    engine.Tick(0.0f);
    ASSERT_EQ(root.ChildCount(), 1u) << "the wheat icon is gone";
    EXPECT_EQ(view.SpawnedReward()->Name(), "currency 20");
    EXPECT_EQ(amount.Text(), "50");

    auto bricks = std::make_shared<FakeAwardAction>();
    // Neither the currencies nor their fallback hold an icon for bricks. The coin icon must go all
    // the same, or the view would show the old picture with the new count.
    bricks->type = AwardActionTypes::Bricks;
    bricks->count = 3;
    view.Init(bricks);
    EXPECT_EQ(view.SpawnedReward(), nullptr);
    EXPECT_EQ(amount.Text(), "3");

    view.OnPush();
    EXPECT_FALSE(object.ActiveSelf());
    view.OnPop();
    EXPECT_TRUE(object.ActiveSelf());
    auto* clone = dynamic_cast<RewardView*>(view.CloneObject());
    ASSERT_NE(clone, nullptr);
    // The clone gets the 50 coins while the original still shows 3. Had it kept the original's
    // pointers, its icon would appear under the first root and its count would overwrite the first
    // label.
    clone->Init(coins);
    ASSERT_NE(clone->SpawnedReward(), nullptr);
    EXPECT_NE(clone->SpawnedReward()->Parent(), &root) << "under the clone's own root";
    EXPECT_EQ(amount.Text(), "3") << "the original's label is untouched";
}

// Without a sprite the loadable image shows its spinner; a sprite brings the default material back.
TEST(LoadableImageTest, TheSpinnerShowsUntilASpriteComes) {
    engine::Engine engine;
    auto& image = engine.CreateGameObject("Icon").AddComponent<LoadableImage>();
    image.SetLoadingImage();
    EXPECT_EQ(image.MaterialName(), "Spinner");
    image.sprite(ui::Sprite{"Coin", 32, 32, {16, 16}});
    EXPECT_EQ(image.MaterialName(), "");
    EXPECT_EQ(image.GetSprite()->name, "Coin");
    // Taking the sprite away counts as loading again, so the image returns to the spinner without
    // another call to SetLoadingImage.
    image.sprite(std::nullopt);
    EXPECT_EQ(image.MaterialName(), "Spinner");
}

}  // namespace time_bar_tests
}  // namespace fd::test

namespace fd::test {
namespace requirement_panel_tests {

// A row with both counts.
RequirementMapObjectView& Row(engine::GameObject& object) {
    // Makes only the four parts that SetCount needs. Tests that use buttons, locks or the tooltip
    // go through BuildRequirementRow, which makes the whole row.
    auto& row = object.AddComponent<RequirementMapObjectView>();
    row.TextCountGo = &object.CreateChild("Count");
    row.TextCount = &row.TextCountGo->AddComponent<ui::TextLabel>();
    row.TextGreenCountGo = &object.CreateChild("GreenCount");
    row.TextGreenCount = &row.TextGreenCountGo->AddComponent<ui::TextLabel>();
    return row;
}

// Short of the total only the red count shows; at or over it, and for 0 of 0, only the green one.
TEST(RequirementRows, TheCountIsRedWhileShort) {
    engine::Engine engine;
    RequirementMapObjectView& row = Row(engine.CreateGameObject("Row"));
    struct Case {
        int current;
        int max;
        bool red;
    };
    for (const Case& c : {Case{2, 3, true}, Case{3, 3, false}, Case{4, 3, false}, Case{0, 0, false}}) {
        row.SetCount(c.current, c.max);
        EXPECT_EQ(row.TextCountGo->ActiveSelf(), c.red) << c.current << "/" << c.max;
        EXPECT_EQ(row.TextGreenCountGo->ActiveSelf(), !c.red) << c.current << "/" << c.max;
    }
    // The loop ended on 0 of 0, so a short count is set again before the text is read. Only the
    // current number is coloured; the slash and the total stay outside the tag.
    row.SetCount(2, 3);
    EXPECT_EQ(row.TextCount->Text(), "<color=red>2</color>/3");
}

// A copy of a built row writes into its own parts and calls its own handlers with its model; the
// original keeps what it showed.
TEST(RequirementRows, ACopiedRowActsOnItsOwnTree) {
    engine::Engine engine;
    engine::GameObject& original = engine.CreateGameObject("Row");
    RequirementMapObjectView& row = BuildRequirementRow(original);
    // Set before copying, so the original has a known state, "1/1" in green, that any write from
    // the copy into the wrong tree would disturb.
    row.SetCount(1, 1);
    auto* copy = engine.Instantiate(original)->GetComponent<RequirementMapObjectView>();
    ASSERT_NE(copy, nullptr);
    // The handlers receive the model as a shared pointer to void, whatever its real type. The
    // final comparison is of pointers, so it checks that this very object arrived and not just an
    // equal value.
    auto model = std::make_shared<int>(7);
    copy->Model = model;
    std::vector<std::shared_ptr<void>> clicked;
    copy->SetIconClickHandler([&clicked](const std::shared_ptr<void>& what) { clicked.push_back(what); });
    copy->ShowMainButton("Add", [&clicked](const std::shared_ptr<void>& what) { clicked.push_back(what); });
    copy->SetCount(2, 3);
    copy->SetIsLocked(true);
    EXPECT_EQ(copy->TextCount->Text(), "<color=red>2</color>/3");
    EXPECT_TRUE(copy->TextCountGo->ActiveSelf());
    EXPECT_EQ(copy->MainButtonText->Text(), "Add");
    EXPECT_TRUE(copy->LockObjects.front()->ActiveSelf());
    EXPECT_EQ(row.TextGreenCount->Text(), "1/1") << "the original keeps its count";
    EXPECT_FALSE(row.TextCountGo->ActiveSelf());
    EXPECT_FALSE(row.LockObjects.front()->ActiveSelf());
    copy->IconButton->OnClick().Dispatch();
    copy->MainButton->OnClick().Dispatch();
    // The original was never given a handler, so its press must add nothing. The two entries
    // expected below are the copy's icon click and main button click.
    row.MainButton->OnClick().Dispatch();
    EXPECT_EQ(clicked, (std::vector<std::shared_ptr<void>>{model, model}));
}

// A tooltip stays through the frame it was shown in, then the next press hides it.
TEST(RequirementRows, TheTooltipGoesAtTheNextPress) {
    engine::Engine engine;
    input::PointerInput pointer;
    RequirementMapObjectView& row = BuildRequirementRow(engine.CreateGameObject("Row"));
    // The button is already down when the tooltip appears, as it is when a press opens it. The row
    // must wait for a release and a new press; hiding on any held button would close the tooltip
    // in its first frame.
    pointer.SetMouseButton(input::MouseButton::Left, true);
    row.ShowTooltip("Fill the slot before it first", &pointer);
    engine.Tick(0.016f);
    EXPECT_TRUE(row.Tooltip->ActiveSelf()) << "the press that showed it";
    EXPECT_EQ(row.TooltipText->Text(), "Fill the slot before it first");
    pointer.SetMouseButton(input::MouseButton::Left, false);
    engine.Tick(0.016f);
    EXPECT_TRUE(row.Tooltip->ActiveSelf());
    pointer.SetMouseButton(input::MouseButton::Left, true);
    engine.Tick(0.016f);
    EXPECT_FALSE(row.Tooltip->ActiveSelf());
}

// The pooled panel lists as many rows as asked: three, then two, keeps two and pools the third.
TEST(RequirementPanelsLists, APooledPanelReusesItsRows) {
    engine::Engine engine;
    engine::GameObject& templateRoot = engine.CreateGameObject("Template");
    Row(templateRoot);
    // The template is switched off so that it does not show as a row itself; the panel uses it
    // only as the pattern for the rows it spawns.
    templateRoot.SetActive(false);
    auto& panel = engine.CreateGameObject("Panel").AddComponent<RequirementsPanel>();
    panel.Preview = &templateRoot;
    std::vector<int> filled;
    panel.SetItems(3, [&filled](RequirementMapObjectView& /*row*/, int index) { filled.push_back(index); });
    EXPECT_EQ(panel.SpawnedItems().size(), 3u);
    // Asking again fills the kept rows anew from index 0, which gives 0, 1 after the first 0, 1,
    // 2. The spare third row is pooled rather than destroyed, ready for a longer list.
    panel.SetItems(2, [&filled](RequirementMapObjectView& /*row*/, int index) { filled.push_back(index); });
    EXPECT_EQ(panel.SpawnedItems().size(), 2u);
    EXPECT_EQ(panel.PooledCount(), 1u);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 0, 1}));
}

// A platform's four fixed rows show four of six requirements.
TEST(RequirementPanelsLists, APlatformPanelShowsItsFixedRowsOnly) {
    engine::Engine engine;
    auto& panel = engine.CreateGameObject("Platform").AddComponent<PlatformRequirementsPanel>();
    for (int i = 0; i < 4; ++i) {
        panel.Items.push_back(&Row(engine.CreateGameObject("Row")));
    }
    std::vector<int> filled;
    // The fill callback runs only for indices that have a row, so 4 and 5 are never passed to it
    // and no rows are added for them.
    panel.SetItems(6, [&filled](RequirementMapObjectView& /*row*/, int index) { filled.push_back(index); });
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace requirement_panel_tests
}  // namespace fd::test
