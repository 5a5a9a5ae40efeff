/*
 * Drives the food supply service through its real registration, with fakes in place of server,
 * clock, warehouse and player. Init's requests go to a fake that keeps their callbacks, and a test
 * answers them with a status record, a recipe record or both, in the order it wants. Effects are
 * then compared as short strings: requests in `sent`, stock changes in `changes`, signals and
 * analytics in `events`. Time moves only when a test sets the clock's `now` and calls Tick or
 * RunOut on a kept timer, so the two have to be advanced together.
 */
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/production/CityProductionSubsystem.h"
#include "city/production/FoodSupplyService.h"
#include "city/production/FoodSupplySignals.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "data/foodsupply/FoodSupplyData.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameConfigStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/StubTimerManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace food_supply_service_tests {

// The fake clock's starting time in seconds. Buff ends are given relative to it, so kNow + 900
// means 900 seconds left.
constexpr std::int64_t kNow = 10000;

// A server timer that ticks and runs out when the test says so.
class BuffTimer final : public ITimer {
public:
    BuffTimer(std::int64_t endTime, TimerAction onEnd, TimerTickAction onTick)
        : end(endTime), onFinished(std::move(onEnd)), onTicked(std::move(onTick)) {}

    signals::Signal<>& OnFinishedAction() override { return finished; }
    signals::Signal<>& OnCancelTimerAction() override { return cancelled; }
    signals::Signal<float>& OnTickAction() override { return ticks; }
    float TimeoutDuration() const override { return 0.0f; }
    float TimeLeft() const override { return 0.0f; }
    bool IsFinished() const override { return isFinished; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    // Cancelling records how it was asked for and calls neither stored action, so a test can tell
    // a replaced timer from one that ran out.
    void CancelTimer(bool complete) override {
        cancelledWithCompletion = complete;
        ++cancels;
        isFinished = true;
    }
    void SetTimeLeft(float) override {}
    void Dispose() override {}

    // Does nothing once the timer was cancelled or ran out. The 1.0f is the same at each call, so
    // amounts that differ between ticks must come from the clock's `now`.
    void Tick() {
        if (!isFinished && onTicked) {
            onTicked(1.0f);
        }
    }
    void RunOut() {
        // Marked before the callback runs, so that code called from it already sees a finished
        // timer.
        isFinished = true;
        if (onFinished) {
            onFinished();
        }
    }

    std::int64_t end = 0;
    TimerAction onFinished;
    TimerTickAction onTicked;
    bool isFinished = false;
    bool cancelledWithCompletion = false;
    int cancels = 0;
    signals::Signal<> finished;
    signals::Signal<> cancelled;
    signals::Signal<float> ticks;
};

class BuffClock final : public StubTimerManager {
public:
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t endTime, TimerAction onFinished,
                                                        TimerTickAction onTick) override {
        // Shared between the service and `started`, so a test can still inspect a timer after the
        // service has let go of it. Replaced timers stay in the list too.
        auto timer = std::make_shared<BuffTimer>(endTime, std::move(onFinished), std::move(onTick));
        started.push_back(timer);
        return timer;
    }
    std::vector<std::shared_ptr<BuffTimer>> started;
};

// The food supply rows, kept for the test to answer; the other rows send nothing.
class Kitchen final : public ICityServicesEndpoints {
public:
    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> onComplete) override {
        sent.emplace_back("status");
        status.push_back(std::move(onComplete));
    }
    void GetFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) override {
        sent.emplace_back("data");
        data.push_back(std::move(onComplete));
    }
    // Joins the same queue as the normal recipe request; only the text in `sent` tells the two
    // apart.
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) override {
        sent.emplace_back("tutorial data");
        data.push_back(std::move(onComplete));
    }
    void CookFoodSupplyProducts(int recipeId, std::function<void(FoodSupplyData)> callback) override {
        sent.emplace_back("cook " + std::to_string(recipeId));
        data.push_back(std::move(callback));
    }
    void CookTutorialFoodSupplyProducts(int recipeId, std::function<void(FoodSupplyData)> callback) override {
        sent.emplace_back("tutorial cook " + std::to_string(recipeId));
        data.push_back(std::move(callback));
    }
    // Writes the building and then slot:product pairs, as in "feed 205 1:20 2:20" for two slots
    // given the same meal. The answer is a status record and not recipe data, so the callback goes
    // to `status`.
    void FoodSupplyFeedingProducts(int buildingId, const SlotMeals& productIds,
                                   std::function<void(FoodSupplyCityInfo)> callback) override {
        std::string text = "feed " + std::to_string(buildingId);
        for (const auto& [slot, product] : productIds) {
            text += " " + std::to_string(slot) + ":" + std::to_string(product);
        }
        sent.push_back(text);
        status.push_back(std::move(callback));
    }
    void UnlockFoodSupplySlot(int buildingId, int slotId,
                              std::function<void(FoodSupplyData)> callback) override {
        sent.emplace_back("unlock " + std::to_string(buildingId) + " " + std::to_string(slotId));
        data.push_back(std::move(callback));
    }
    void GetStatusEffectsBalanceData(std::function<void(std::vector<CityStatusEffectSettings>)>) override {}
    void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)>) override {}
    void LoadAvailableCitizensGifts(std::function<void(std::vector<std::shared_ptr<CitizenGift>>)>) override {
    }
    void ClaimCitizenGift(int, std::function<void()>) override {}
    void GetTaxesInfo(std::function<void(CityTaxes)>) override {}
    void CollectTaxes(std::function<void(int, CityTaxes)>) override {}

    // One text per food supply request, in the order asked, while the callbacks are split into two
    // queues by the type of their answer. Answered callbacks are not removed, so back() is the way
    // to the newest request.
    std::vector<std::string> sent;
    std::vector<std::function<void(FoodSupplyData)>> data;
    std::vector<std::function<void(FoodSupplyCityInfo)>> status;
};

class Hints final : public IHintTutorial {
public:
    bool IsHintTutorialActive() const override { return false; }
    // Only the cooking hint can be reported as completed; other types stay open whatever
    // `cookingDone` says.
    bool IsHintCompleted(HintType type) const override {
        return cookingDone && type == HintType::CookFoodSupplyHint;
    }
    bool cookingDone = false;
};

// The warehouse's changes, in order.
class Warehouse final : public FakePlayerResources {
public:
    using FakePlayerResources::RemoveProducts;
    // Records the change without touching the fake's stock, so `products` keeps the amounts a test
    // put there. A gain with notification is marked, as in "+21x1 shown".
    void AddProduct(Id<Product> id, int amount, bool withNotification) override {
        changes.push_back("+" + std::to_string(id.Value()) + "x" + std::to_string(amount) +
                          (withNotification ? " shown" : ""));
    }
    void RemoveProducts(const std::vector<ProductData>& list) override {
        for (const ProductData& product : list) {
            changes.push_back("-" + std::to_string(product.ProductId) + "x" + std::to_string(product.Count));
        }
    }
    void RemoveProduct(Id<Product> id, int count) override {
        changes.push_back("-" + std::to_string(id.Value()) + "x" + std::to_string(count));
    }
    // Accepts any amount without looking at a balance, so the tests see the charge and never a
    // refusal.
    bool RemoveHardCurrency(int amount) override {
        changes.push_back("-hard " + std::to_string(amount));
        return true;
    }
    std::vector<std::string> changes;
};

class Analytics final : public testing::QueltAnalyticsStub {
public:
    void FoodSupplyCook(const std::string& recipeId, const std::string& productId) override {
        events.push_back("cook " + recipeId + " " + productId);
    }
    void FoodSupplyFeed(int warehouseProducts, int fedSlots, float amount) override {
        // Four characters cut the six decimals of to_string down to two: 1.000000 becomes "1.00".
        // The cut does not round, and it keeps two decimals only for amounts from 0 to below 10.
        events.push_back("feed " + std::to_string(warehouseProducts) + " " + std::to_string(fedSlots) + " " +
                         std::to_string(amount).substr(0, 4));
    }
    void UnlockSlotEvent(const std::string& feature, int slotId, const std::string& place) override {
        events.push_back("unlock " + feature + " " + std::to_string(slotId) + " " + place);
    }
    std::vector<std::string> events;
};

class FoodSupplyBuildingStub final : public StubMapBuilding {
public:
    using StubMapBuilding::MapID;
    // The id that must turn up in the feeding request, since FeedCitizens is given a building and
    // not a number.
    Id_IMapObject MapID() const override { return Id_IMapObject(205); }
};

// The default `end` of 0 means no running buff, because it lies before kNow; a running one needs
// an end above kNow.
FoodSupplyCityInfo Bar(int calories, int capacity, int duration = 3600, std::int64_t end = 0) {
    FoodSupplyCityInfo info;
    info.statusBarData.caloriesValue = calories;
    info.statusBarData.maxCalories = capacity;
    info.statusBarData.statusEffectDuration = duration;
    info.statusBarData.statusEffectEndTimeStamp = end;
    return info;
}

// Recipe 1 makes product 20 from two of product 1; recipe 2 makes product 21 from one each of
// products 2 and 7. Slot 3 is locked at a price of 5 hard currency. Recipe 2 and slot 3 have to
// stay last in their lists, because tests remove them with pop_back to form a changed answer.
FoodSupplyData Recipes() {
    FoodSupplyData data;
    data.AvailableProducts = {{1, 20, {{1, 2}}}, {2, 21, {{2, 1}, {7, 1}}}};
    FoodSupplyFeedingSlot open;
    open.Id = 1;
    FoodSupplyFeedingSlot locked;
    locked.Id = 3;
    locked.IsLocked = true;
    locked.UnlockPrice.HardPrice = 5;
    data.FeedingSlots = {open, locked};
    return data;
}

// The unit's registration in a context of its own over doubles of the endpoints, the wallet, the
// level, the configuration (unlock level 2), the clock, the analytics and the hints.
class Rig {
public:
    // Level, hint, configuration and time are set and the listeners attached before Init, because
    // Init decides at once what to request. With the default level 2 it sends two requests, with
    // level 1 none.
    explicit Rig(int level = 2, bool cookingDone = true) {
        // The channels must be on for Logged to find the service's messages. The setting is not
        // held in the rig, so the destructor has to switch it off again.
        Logging::ActiveChannels(LoggingChannel::All);
        experience.level = level;
        hints.cookingDone = cookingDone;
        config.foodSupply.UnlockLevel = 2;
        config.foodSupply.Products = {{20, 40, 1}, {21, 50, 2}};
        clock.now = kNow;
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ICityServicesEndpoints>().ToValue(static_cast<ICityServicesEndpoints&>(kitchen));
        binder.Bind<IPlayerResources>().ToValue(static_cast<IPlayerResources&>(warehouse));
        binder.Bind<IPlayerExperience>().ToValue(static_cast<IPlayerExperience&>(experience));
        binder.Bind<IGameConfigData>().ToValue(static_cast<IGameConfigData&>(config));
        binder.Bind<ITimerManager>().ToValue(static_cast<ITimerManager&>(clock));
        binder.Bind<IQueltAnalytics>().ToValue(static_cast<IQueltAnalytics&>(analytics));
        binder.Bind<IHintTutorial>().ToValue(static_cast<IHintTutorial&>(hints));
        CityProductionSubsystem().bind(context);
        service = &dynamic_cast<FoodSupplyService&>(binder.Get<IFoodSupplyService>());
        heard.emplace_back(service->FoodSupplyAmountChanged().AddListener(
            [this](float amount) { events.push_back("amount " + std::to_string(amount).substr(0, 4)); }));
        heard.emplace_back(service->StatusEffectActivated().AddListener(
            [this](bool active) { events.push_back(active ? "buff on" : "buff off"); }));
        heard.emplace_back(
            service->FoodSupplyCityInfoChanged().AddListener([this] { events.push_back("info"); }));
        heard.emplace_back(service->FoodSupplyProductCooked().AddListener(
            [this](int recipe) { events.push_back("cooked " + std::to_string(recipe)); }));
        heard.emplace_back(
            service->FoodSupplyBarFilled().AddListener([this] { events.push_back("filled"); }));
        service->Init();
    }
    ~Rig() {
        service->Dispose();
        Logging::ActiveChannels(LoggingChannel::None);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // Answers the start's two requests with the recipes and `info`.
    void Load(FoodSupplyCityInfo info) {
        // Holds only if one request of each kind has been made, so the rig must have started at
        // level 2 or above with nothing asked since. A failed ASSERT returns from Load alone, and
        // the calling test runs on.
        ASSERT_EQ(kitchen.data.size(), 1u);
        ASSERT_EQ(kitchen.status.size(), 1u);
        kitchen.data.back()(Recipes());
        kitchen.status.back()(std::move(info));
        // Wipes the traces of loading, so that a test's expectations list just what it causes
        // itself. The callback queues are left as they are, with the answered callbacks still in
        // them.
        kitchen.sent.clear();
        events.clear();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : capture.PlainMessages()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared first, so it captures from the start of construction and outlives the context and
    // the service that came from it.
    engine::ScopedLogCapture capture;
    ioc::Context context;
    Kitchen kitchen;
    Warehouse warehouse;
    FakePlayerExperience experience;
    GameConfigStub config;
    BuffClock clock;
    Analytics analytics;
    Hints hints;
    FoodSupplyService* service = nullptr;
    std::vector<std::string> events;
    // The last member is the first destroyed: the connections go before `events`, which their
    // listeners write to, and before the context.
    std::vector<signals::ScopedConnection> heard;
};

TEST(FoodSupplyServiceTest, TheRegistrationBindsOneServiceUnderBothKeysAsAGameService) {
    Rig rig;
    ioc::InjectionBinder& binder = rig.context.GetInjectionBinder();
    // Both keys must lead to one object; two would split the loaded records and the listeners
    // between them.
    EXPECT_EQ(&binder.Get<IFoodSupplyService>(), &binder.Get<FoodSupplyService>());
    EXPECT_NO_THROW(binder.Get<FoodSupplyChangedSignal>());
    // A fresh description of the unit, apart from the one the rig bound. Its `find` looks in the
    // rig's binder, though, and so must return the very service the rig uses.
    const Subsystem unit = CityProductionSubsystem();
    bool listed = false;
    for (const GameServiceDeclaration& declaration : unit.services) {
        if (declaration.name == "jFoodSupplyService") {
            listed = true;
            EXPECT_EQ(declaration.find(binder), static_cast<IGameService*>(rig.service));
        }
    }
    EXPECT_TRUE(listed);
}

struct LoadCase {
    const char* name;
    int level;
    bool cookingDone;
    std::vector<std::string> sent;
};

class FoodSupplyLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Level 1 is below the unlock level of 2, so nothing is asked. From level 2 on both records are
// asked for, recipes first, and an open cooking hint changes just the recipe request. Until
// answers come the data do not count as loaded.
TEST_P(FoodSupplyLoadTest, InitAsksForWhatTheLevelAndTheCookingHintCallFor) {
    const LoadCase& row = GetParam();
    Rig rig(row.level, row.cookingDone);
    EXPECT_EQ(rig.kitchen.sent, row.sent);
    EXPECT_FALSE(rig.service->IsDataLoaded());
}

INSTANTIATE_TEST_SUITE_P(Loads, FoodSupplyLoadTest,
                         ::testing::Values(LoadCase{"BelowTheUnlockLevel", 1, true, {}},
                                           LoadCase{"CookingHintOpen", 2, false, {"tutorial data", "status"}},
                                           LoadCase{"CookingHintDone", 3, true, {"data", "status"}}),
                         [](const ::testing::TestParamInfo<LoadCase>& entry) {
                             return std::string(entry.param.name);
                         });

TEST(FoodSupplyServiceTest, ReachingTheUnlockLevelLoadsBothRecordsInEitherOrder) {
    Rig rig(1);
    ASSERT_TRUE(rig.kitchen.sent.empty());
    rig.experience.level = 2;
    rig.experience.levelChanged.Dispatch(2);
    ASSERT_EQ(rig.kitchen.sent, (std::vector<std::string>{"data", "status"}));
    // The status is answered first here: 30 of 100 calories give 0.30, which is announced without
    // waiting for the recipes. Loading counts as done only when both records are in.
    rig.kitchen.status.back()(Bar(30, 100));
    EXPECT_FALSE(rig.service->IsDataLoaded()) << "the recipes have not come yet";
    EXPECT_EQ(rig.events, (std::vector<std::string>{"amount 0.30", "info"}));
    rig.kitchen.data.back()(Recipes());
    EXPECT_TRUE(rig.service->IsDataLoaded());
    EXPECT_EQ(rig.service->GetRecipesData().size(), 2u);
    EXPECT_EQ(rig.service->GetSlotsData().size(), 2u);
}

struct AmountCase {
    const char* name;
    FoodSupplyCityInfo info;
    float amount;
    bool filled;
    bool timer;
};

class FoodSupplyAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FoodSupplyAmountTest, TheBarShowsTheCaloriesOrTheBuffTimeLeft) {
    const AmountCase& row = GetParam();
    Rig rig;
    rig.Load(row.info);
    EXPECT_FLOAT_EQ(rig.service->ProgressBarAmount(), row.amount);
    EXPECT_EQ(rig.service->IsFilled(), row.filled);
    EXPECT_EQ(rig.service->StatusEffectEndTimer() != nullptr, row.timer);
}

// Without a buff the bar shows calories over capacity, 50 / 100 = 0.5, but once full it shows 0
// and still counts as filled. With a buff it shows time left over duration: 900 / 3600 = 0.25. An
// end 600 seconds ago would give a negative share and is held at 0. A capacity or duration of 0
// must give 0 and not the result of a division; with no duration the timer is started all the
// same.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FoodSupplyAmountTest,
    ::testing::Values(AmountCase{"HalfFull", Bar(50, 100), 0.5f, false, false},
                      AmountCase{"FullCountsAtTheCapacity", Bar(100, 100, 3600, 0), 0.0f, true, false},
                      AmountCase{"NoCapacityIsFull", Bar(0, 0, 3600, 0), 0.0f, true, false},
                      AmountCase{"QuarterOfTheBuffLeft", Bar(100, 100, 3600, kNow + 900), 0.25f, true, true},
                      AmountCase{"WholeBuffLeft", Bar(100, 100, 3600, kNow + 3600), 1.0f, true, true},
                      AmountCase{"BuffOverShowsEmptyNotBelow", Bar(100, 100, 3600, kNow - 600), 0.0f, true,
                                 false},
                      AmountCase{"BuffWithoutDuration", Bar(100, 100, 0, kNow + 900), 0.0f, true, true}),
    [](const ::testing::TestParamInfo<AmountCase>& entry) { return std::string(entry.param.name); });

TEST(FoodSupplyServiceTest, ABuffWithoutDurationIsLoggedAndShownEmpty) {
    Rig rig;
    rig.Load(Bar(100, 100, 0, kNow + 900));
    EXPECT_TRUE(rig.Logged("has the duration 0s"));
    // A tick works out the share anew, so it meets the zero duration a second time and must still
    // give 0.
    rig.clock.started.back()->Tick();
    EXPECT_FLOAT_EQ(rig.service->ProgressBarAmount(), 0.0f);
}

TEST(FoodSupplyServiceTest, TheBuffFallsEachServerSecondAndItsEndReloads) {
    Rig rig;
    // Answered by hand, because Load would wipe the very events this test compares. The expected
    // order has the buff announced before its amount, and the general "info" last.
    rig.kitchen.data.back()(Recipes());
    rig.kitchen.status.back()(Bar(100, 100, 3600, kNow + 900));
    EXPECT_EQ(rig.events, (std::vector<std::string>{"buff on", "amount 0.25", "info"}));
    ASSERT_EQ(rig.clock.started.size(), 1u);
    const std::shared_ptr<BuffTimer> timer = rig.clock.started.back();
    EXPECT_EQ(timer->end, kNow + 900);
    rig.events.clear();
    rig.kitchen.sent.clear();
    for (int second = 1; second <= 3; ++second) {
        // Each step stands for 180 seconds, leaving 720, 540 and 360 of 3600, which gives 0.20,
        // 0.15 and 0.10.
        rig.clock.now = kNow + second * 180;
        timer->Tick();
    }
    EXPECT_EQ(rig.events, (std::vector<std::string>{"amount 0.20", "amount 0.15", "amount 0.10"}));
    rig.events.clear();
    rig.kitchen.sent.clear();
    rig.clock.now = kNow + 900;
    rig.kitchen.data.clear();
    rig.kitchen.status.clear();
    // Each reload's requests are heard after the end was announced.
    rig.heard.emplace_back(rig.service->StatusEffectActivated().AddListener([&rig](bool active) {
        if (!active) {
            EXPECT_TRUE(rig.kitchen.sent.empty()) << "the end is raised before the reload is asked";
        }
    }));
    // Running out raises the end alone; no new amount is announced before an answer arrives. The
    // service also has to let go of the ended timer, so that StatusEffectEndTimer() does not go on
    // reporting a buff.
    timer->RunOut();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"buff off"}));
    EXPECT_EQ(rig.kitchen.sent, (std::vector<std::string>{"data", "status"}));
    EXPECT_EQ(rig.service->StatusEffectEndTimer(), nullptr);
}

TEST(FoodSupplyServiceTest, ANewRecordReplacesTheRunningBuffTimerWithoutEndingIt) {
    Rig rig;
    rig.Load(Bar(100, 100, 3600, kNow + 900));
    const std::shared_ptr<BuffTimer> first = rig.clock.started.back();
    rig.experience.levelChanged.Dispatch(3);
    // The new end leaves 1800 of 3600 seconds, so the bar shows 0.5. The old timer has to be
    // cancelled without completion, so that the exchange is not taken for the end of the buff.
    rig.kitchen.status.back()(Bar(100, 100, 3600, kNow + 1800));
    EXPECT_EQ(first->cancels, 1);
    EXPECT_FALSE(first->cancelledWithCompletion);
    EXPECT_EQ(rig.clock.started.size(), 2u);
    EXPECT_FLOAT_EQ(rig.service->ProgressBarAmount(), 0.5f);
}

struct CookCase {
    const char* name;
    bool cookingDone;
    std::string request;
};

class FoodSupplyCookTest : public ::testing::TestWithParam<CookCase> {};

TEST_P(FoodSupplyCookTest, TheMealComesAtOnceAndTheIngredientsGoOnTheAnswer) {
    const CookCase& row = GetParam();
    Rig rig(2, row.cookingDone);
    // Works for the tutorial row as well, since both kinds of recipe request share one queue.
    rig.Load(Bar(0, 100));
    bool completed = false;
    rig.service->CookFoodSupplyProduct(205, 2, [&completed] { completed = true; });
    EXPECT_EQ(rig.kitchen.sent, (std::vector<std::string>{row.request}));
    EXPECT_EQ(rig.warehouse.changes, (std::vector<std::string>{"+21x1 shown"}));
    EXPECT_FALSE(completed);
    FoodSupplyData after = Recipes();
    // Takes recipe 2 out of the answer, so a lookup of its ingredients in the new data would find
    // nothing. The service has to hold on to the recipe as it was when the request went out.
    after.AvailableProducts.pop_back();
    rig.kitchen.data.back()(after);
    EXPECT_EQ(rig.warehouse.changes, (std::vector<std::string>{"+21x1 shown", "-2x1", "-7x1"}))
        << "the ingredients of the recipe as it was sent";
    EXPECT_TRUE(completed);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"cooked 2"}));
    EXPECT_EQ(rig.analytics.events, (std::vector<std::string>{"cook 2 21"}));
    EXPECT_EQ(rig.service->GetRecipesData().size(), 1u) << "the answer's data are stored";
}

INSTANTIATE_TEST_SUITE_P(Cooking, FoodSupplyCookTest,
                         ::testing::Values(CookCase{"Tutorial", false, "tutorial cook 2"},
                                           CookCase{"Normal", true, "cook 2"}),
                         [](const ::testing::TestParamInfo<CookCase>& entry) {
                             return std::string(entry.param.name);
                         });

TEST(FoodSupplyServiceTest, ARecipeNotInTheDataIsLoggedAndNothingIsSentOrGiven) {
    Rig rig;
    rig.Load(Bar(0, 100));
    bool completed = false;
    // Recipe 9 is not in Recipes(), and the lookup has to fail before the meal is added. The
    // completion is not called either, so a caller waiting for it hears nothing.
    rig.service->CookFoodSupplyProduct(205, 9, [&completed] { completed = true; });
    EXPECT_TRUE(rig.kitchen.sent.empty());
    EXPECT_TRUE(rig.warehouse.changes.empty());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(rig.Logged("No recipe 9 to cook"));
}

TEST(FoodSupplyServiceTest, FeedingTakesEachLoadedMealAndTheAnswerFillsTheBar) {
    Rig rig;
    rig.Load(Bar(40, 100));
    rig.warehouse.products = {{20, 3}, {1, 4}};
    bool fed = false;
    const FoodSupplyBuildingStub building;
    // Both slots take product 20, and one unit leaves per slot, as two separate removals. They are
    // made when the request goes out, while the bar and the completion wait for the answer.
    rig.service->FeedCitizens(building, {{1, 20}, {2, 20}}, [&fed] { fed = true; });
    EXPECT_EQ(rig.warehouse.changes, (std::vector<std::string>{"-20x1", "-20x1"})) << "two slots, two units";
    EXPECT_EQ(rig.kitchen.sent, (std::vector<std::string>{"feed 205 1:20 2:20"}));
    EXPECT_FALSE(fed);
    rig.kitchen.status.back()(Bar(100, 100, 3600, kNow + 3600));
    EXPECT_TRUE(fed);
    // The answer brings a buff with its whole time left, so the amount is 3600 / 3600 = 1.00 and
    // not a share of calories. "filled" follows the signals of the new state.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"buff on", "amount 1.00", "info", "filled"}));
    EXPECT_EQ(rig.analytics.events, (std::vector<std::string>{"feed 2 2 1.00"}));
}

TEST(FoodSupplyServiceTest, AFeedingThatLeavesTheBarShortRaisesNoFilling) {
    Rig rig;
    rig.Load(Bar(0, 100));
    const FoodSupplyBuildingStub building;
    // An empty completion has to be accepted, because calling an empty std::function throws when
    // the answer comes.
    rig.service->FeedCitizens(building, {{1, 20}}, {});
    rig.kitchen.status.back()(Bar(40, 100));
    EXPECT_EQ(rig.events, (std::vector<std::string>{"amount 0.40", "info"}));
}

struct UnlockCase {
    const char* name;
    bool answerListsTheSlot;
    std::vector<std::string> changes;
};

class FoodSupplyUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(FoodSupplyUnlockTest, TheAnswersSlotPriceIsChargedOnce) {
    const UnlockCase& row = GetParam();
    Rig rig;
    rig.Load(Bar(0, 100));
    int completed = 0;
    rig.service->UnlockFoodSupplySlot(205, 3, [&completed] { ++completed; });
    EXPECT_EQ(rig.kitchen.sent, (std::vector<std::string>{"unlock 205 3"}));
    EXPECT_TRUE(rig.warehouse.changes.empty()) << "nothing is charged before the answer";
    FoodSupplyData after = Recipes();
    // The price is read from the slot in the answer, where it is still 5 after unlocking. With the
    // slot gone there is no price to charge, yet the completion and the analytics event follow as
    // usual and a log line tells of the gap.
    if (row.answerListsTheSlot) {
        after.FeedingSlots[1].IsLocked = false;
    } else {
        after.FeedingSlots.pop_back();
    }
    rig.kitchen.data.back()(after);
    EXPECT_EQ(rig.warehouse.changes, row.changes);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rig.analytics.events, (std::vector<std::string>{"unlock FoodSupply 3 main"}));
    EXPECT_EQ(rig.Logged("The unlock answer lists no slot 3"), !row.answerListsTheSlot);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, FoodSupplyUnlockTest,
                         ::testing::Values(UnlockCase{"SlotInTheAnswer", true, {"-hard 5"}},
                                           UnlockCase{"SlotMissingFromTheAnswer", false, {}}),
                         [](const ::testing::TestParamInfo<UnlockCase>& entry) {
                             return std::string(entry.param.name);
                         });

TEST(FoodSupplyServiceTest, TheRewardsAreKeyedByTheirPercentageTheFirstOfARepeatKept) {
    Rig rig;
    EXPECT_TRUE(rig.service->GetAdditionalRewards().empty()) << "no status record yet";
    FoodSupplyCityInfo info = Bar(0, 100);
    rig.Load(info);
    EXPECT_TRUE(rig.service->GetAdditionalRewards().empty()) << "a record without rewards";
    AdditionalReward first;
    first.openFromPercent = 30;
    first.reward.softCurrencyCount = 10;
    AdditionalReward repeat = first;
    repeat.reward.softCurrencyCount = 99;
    AdditionalReward last;
    last.openFromPercent = 100;
    last.reward.hardCurrencyCount = 2;
    // Three entries make two keys: the second one at 30 percent loses to the first, so 10 stays
    // and 99 is dropped. Plain assignment by key would keep the 99 instead.
    info.statusBarData.additionalRewards = {first, repeat, last};
    rig.experience.levelChanged.Dispatch(3);
    rig.kitchen.status.back()(info);
    const std::map<int, Reward> rewards = rig.service->GetAdditionalRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards.at(30).softCurrencyCount, 10);
    EXPECT_EQ(rewards.at(100).hardCurrencyCount, 2);
    EXPECT_TRUE(rig.Logged("A second reward opens at 30%"));
}

TEST(FoodSupplyServiceTest, TheMealsComeFromTheConfigurationAndAnUnknownOneIsLogged) {
    Rig rig;
    const FoodSupplyProduct* soup = rig.service->GetProduct(20);
    ASSERT_NE(soup, nullptr);
    EXPECT_EQ(soup->Calories, 40);
    // A product outside the configuration, here anything but 20 and 21, gives null, so callers
    // have to check the pointer before reading from it.
    EXPECT_EQ(rig.service->GetProduct(7), nullptr);
    EXPECT_TRUE(rig.Logged("Config for Food SupplyProduct [7] not found in FoodSupplyConfig."));
}

TEST(FoodSupplyServiceTest, DisposeEndsTheBuffTimerAndDropsLateAnswers) {
    Rig rig;
    rig.Load(Bar(100, 100, 3600, kNow + 900));
    const std::shared_ptr<BuffTimer> timer = rig.clock.started.back();
    // Leaves a cook request open with its meal already given. The changes are cleared after
    // Dispose, so that only the late answer could add to them, for instance by taking recipe 1's
    // two units of product 1.
    rig.service->CookFoodSupplyProduct(205, 1, {});
    rig.service->Dispose();
    EXPECT_EQ(timer->cancels, 1);
    EXPECT_FALSE(timer->cancelledWithCompletion);
    EXPECT_EQ(rig.service->StatusEffectEndTimer(), nullptr);
    rig.warehouse.changes.clear();
    rig.kitchen.data.back()(Recipes());
    EXPECT_TRUE(rig.warehouse.changes.empty()) << "the disposed game's answer changes nothing";
    rig.experience.levelChanged.Dispatch(4);
    // Load wiped the first requests from `sent`, so "cook 1" stands alone unless the level change
    // adds to it. The rig's destructor disposes once more, so here too Dispose must bear a second
    // call.
    EXPECT_EQ(rig.kitchen.sent, (std::vector<std::string>{"cook 1"})) << "no longer listening to levels";
    EXPECT_TRUE(rig.service->IsDataLoaded()) << "the stored records stay";
}

}  // namespace food_supply_service_tests
}  // namespace fd::test
