/*
 * Exercises the workers service in a dependency context where the test itself supplies the outside
 * world's answers. Store requests and timer actions are parked as callbacks in the doubles, so a
 * test decides when, and in which order, an offer list arrives or a timer ends. Rig ties the
 * doubles together: it fills the wallet, sets the clock and initialises the service, and its Load
 * answers the two start-up requests. After that a test sends signals, runs timers out or calls the
 * service, and reads the effect from the wallet, the recorded popups, the started timers and the
 * captured log.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/production/CityProductionSubsystem.h"
#include "city/production/WorkersService.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "contracts/ui/popups/CongratulationsWorkerPopUpSettings.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/WorkersPurchasePopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/PlayerFakes.h"
#include "support/StubTimerManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace workers_service_tests {

// The worker records in the tables below take their kind as an int, so the enumerators are cast
// once here.
constexpr int kLimited = static_cast<int>(TypeWorker::LimitedWorker);
constexpr int kDefault = static_cast<int>(TypeWorker::DefaultWorker);

// A server timer that runs out when the test says so.
class FakeTimer final : public ITimer {
public:
    FakeTimer(float duration, TimerAction onEnd) : seconds(duration), onFinished(std::move(onEnd)) {}

    signals::Signal<>& OnFinishedAction() override { return finished; }
    signals::Signal<>& OnCancelTimerAction() override { return ended; }
    signals::Signal<float>& OnTickAction() override { return ticks; }
    float TimeoutDuration() const override { return seconds; }
    // Time does not pass by itself here: the full duration is reported until the timer is
    // finished, then zero.
    float TimeLeft() const override { return isFinished ? 0.0f : seconds; }
    bool IsFinished() const override { return isFinished; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    // With `complete` set, a cancel also delivers the end of the timer; without it the timer is
    // only marked finished, so a later RunOut does nothing. The count lets a test tell a cancelled
    // timer from one that ran out.
    void CancelTimer(bool complete) override {
        ++cancels;
        // RunOut has to come before the flag is set below, because it returns at once on a
        // finished timer and the end action would be lost.
        if (complete) {
            RunOut();
        }
        isFinished = true;
    }
    // Overwrites the one stored duration, so TimeoutDuration reports the new value as well.
    void SetTimeLeft(float value) override { seconds = value; }
    void Dispose() override {}

    // Delivers the end at most once: first the action given at the start, then the finished
    // signal. The flag is set before the action runs, so an action that cancels or ends this same
    // timer cannot start a second round.
    void RunOut() {
        if (isFinished) {
            return;
        }
        isFinished = true;
        if (onFinished) {
            onFinished();
        }
        finished.Dispatch();
    }

    float seconds = 0.0f;
    TimerAction onFinished;
    bool isFinished = false;
    int cancels = 0;
    signals::Signal<> finished;
    signals::Signal<> ended;
    signals::Signal<float> ticks;
};

// A clock whose server timers are FakeTimers the test runs out.
class FakeClock final : public StubTimerManager {
public:
    // Hands out a timer and keeps a second owner of it in `started`. The service lets go of its
    // timer inside the end action, while RunOut still has the finished signal to send, so the copy
    // kept here is what holds the object alive until RunOut returns.
    std::shared_ptr<ITimer> StartServerTimerForDuration(float seconds, TimerAction onFinished,
                                                        TimerTickAction) override {
        auto timer = std::make_shared<FakeTimer>(seconds, std::move(onFinished));
        started.push_back(timer);
        return timer;
    }
    // In the order started, finished and cancelled ones included, so the size is the number of
    // timers ever asked for.
    std::vector<std::shared_ptr<FakeTimer>> started;
};

// The store's two worker requests, kept for the test to answer, in the order sent.
class WorkerStore final : public StoreEndpointsStub<> {
public:
    // Nothing is answered here. The callback waits in `offers` until the test calls it, which
    // makes it possible to look at the service between request and answer, or to answer after it
    // was disposed.
    void GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) override {
        sent.emplace_back("/v1/purchase/offer/workers");
        offers.push_back(std::move(callback));
    }
    void GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) override {
        sent.emplace_back("/v1/game/workers");
        balances.push_back(std::move(callback));
    }
    // One label per request of either kind, which shows the order between the two; the callback
    // lists below cannot show that, being separate.
    std::vector<std::string> sent;
    // Answered callbacks stay in the list: its size counts the requests made so far and back() is
    // the latest one.
    std::vector<std::function<void(WorkerShopData)>> offers;
    std::vector<std::function<void(std::vector<BaseWorkerData>)>> balances;
};

// Keeps what it is asked to show; the kinds in `active` count as shown.
class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view kind) const override {
        for (const std::string& shownKind : active) {
            if (shownKind == kind) {
                return true;
            }
        }
        return false;
    }
    bool HasNoActivePopup() const override { return active.empty(); }
    // Showing a popup does not make it active. A test that wants a kind to count as on screen adds
    // it to `active` itself.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        EXPECT_FALSE(onResult) << "the workers popups are shown without a callback";
        shown.push_back(std::move(settings));
    }
    // Keeps the order and the repeats, so comparing the result with a list also checks how many
    // popups were shown.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& settings : shown) {
            kinds.emplace_back(settings->PopupKind());
        }
        return kinds;
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<std::string> active;
};

class LoadingModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::Startup};
};

// The price is given as text and parsed with std::stod, which throws on text that does not start
// with a number. A store id of "-" marks the lots that InAppPurchaseOffers is expected to leave
// out.
WorkerLotData Lot(int id, std::string storeId, std::string price) {
    WorkerLotData lot;
    lot.Id = id;
    lot.StoreId = std::move(storeId);
    lot.StorePrice = std::stod(price);
    return lot;
}

// Record 1 is a start worker without a duration, record 2 an extra one for 86400 seconds. The
// extra worker's timer can therefore start from record 2 alone.
const std::vector<BaseWorkerData> kBalance = {{1, "builder", true, 0}, {2, "extra", false, 86400}};

// The unit's registration in a context of its own, over doubles of the store, the wallet, the
// clock, the loading state and the popups; the service is initialised, with two workers, at the
// server time 4000.
class Rig {
public:
    // `bindMore` binds what the test adds to the context before the unit's registration.
    explicit Rig(const std::function<void(ioc::InjectionBinder&)>& bindMore = {}) {
        // The channels are global state, opened here so that the service's messages reach
        // `capture`, and closed again in the destructor so that the next test starts quiet.
        Logging::ActiveChannels(LoggingChannel::All);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The plus buttons test uses this for the balance panel and the tutorial. The rig binds
        // neither itself, so the other tests run the service without them being supplied from
        // here.
        if (bindMore) {
            bindMore(binder);
        }
        binder.Bind<IStoreEndpoints>().ToValue(store);
        binder.Bind<IPlayerResources>().ToValue(static_cast<IPlayerResources&>(wallet));
        binder.Bind<ITimerManager>().ToValue(static_cast<ITimerManager&>(clock));
        binder.Bind<IGameLoadingModel>().ToValue(static_cast<IGameLoadingModel&>(loading));
        binder.Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        // PostLoadingActionsComplete and Purchased fetch these two signals from the same binder,
        // so what they dispatch reaches the service's own subscriptions.
        context.GetCommandBinder().BindSignal<PostLoadingActionsCompleteSignal>();
        context.GetCommandBinder().BindSignal<PurchaseFinishedSignal>();
        CityProductionSubsystem().bind(context);
        // The cast to a reference throws std::bad_cast if the interface is bound to another class,
        // which ends the test here instead of leaving a null pointer for later.
        service = &dynamic_cast<WorkersService&>(binder.Get<IWorkersService>());
        // Two is the baseline for the worker counts in the tests: 3 means that the extra worker
        // was added, 2 that it was not or has gone again.
        wallet.maxWorkers = wallet.availableWorkers = 2;
        clock.now = 4000;
        service->Init();
    }
    ~Rig() {
        // The doubles are declared after the context and so are destroyed before it. Disposing the
        // service in the destructor's body lets it shut down while the wallet, the clock and the
        // popups still exist.
        service->Dispose();
        Logging::ActiveChannels(LoggingChannel::None);
    }
    // The context holds references to this object's own members, so a copy would work on the
    // doubles of the original.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // The start-up load, with these offers and this balance answered.
    void Load(std::vector<WorkerLotData> offers, std::vector<BaseWorkerData> balance = kBalance) {
        // The lambda refers to this local variable, so the start-up callback must not be called
        // once Load has returned. Load works once per rig, since it expects exactly one request of
        // each kind.
        bool called = false;
        service->InitWorkersData([&called] { called = true; });
        // Both requests must be waiting before either is answered; back() on an empty list would
        // be undefined. A failed ASSERT leaves Load only, and the calling test carries on.
        ASSERT_EQ(store->offers.size(), 1u);
        ASSERT_EQ(store->balances.size(), 1u);
        store->offers.back()(WorkerShopData{std::move(offers)});
        // Checked before the balance is answered: the start-up goes on with the offers alone and
        // does not wait for the second answer.
        EXPECT_TRUE(called) << "the start-up step goes on with the offers";
        store->balances.back()(std::move(balance));
    }
    void PostLoadingActionsComplete() {
        // The state changes before the signal goes out, so a popup held back during loading is
        // shown although the game already counts as ready at that moment.
        loading.state.SetValue(GameLoadingState::GameReady);
        context.GetInjectionBinder().Get<PostLoadingActionsCompleteSignal>().Dispatch();
    }
    void Purchased(std::shared_ptr<IStoreProduct> product, bool success) {
        context.GetInjectionBinder().Get<PurchaseFinishedSignal>().Dispatch(std::move(product), success);
    }
    // Null when the service has no timer, as a dynamic_cast of a null pointer stays null. The
    // object is owned by the service and the clock, not by the caller.
    FakeTimer* ExtraTimer() const { return dynamic_cast<FakeTimer*>(service->WorkerExtraTimer().get()); }
    // Looks for a part of a line, so the text may have anything before or after it.
    bool Logged(const std::string& text) const {
        for (const std::string& line : capture.PlainMessages()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared first, so it exists before the other members and outlives them, and messages
    // written while the rig is built or torn down are caught too.
    engine::ScopedLogCapture capture;
    ioc::Context context;
    std::shared_ptr<WorkerStore> store = std::make_shared<WorkerStore>();
    FakePlayerResources wallet;
    FakeClock clock;
    LoadingModel loading;
    RecordingPopups popups;
    // Not owned: it points at the instance the binder gave out in the constructor.
    WorkersService* service = nullptr;
};

TEST(WorkersServiceTest, TheRegistrationBindsOneServiceUnderBothKeysAsAGameService) {
    Rig rig;
    ioc::InjectionBinder& binder = rig.context.GetInjectionBinder();
    // Both addresses convert to the common base before they are compared, so this tests for the
    // same object even where the base sits at an offset.
    EXPECT_EQ(&binder.Get<IWorkersService>(), &binder.Get<WorkersService>());
    // Calls the registration function a second time, just to read its list of services; this copy
    // is not bound to any context.
    const Subsystem unit = CityProductionSubsystem();
    const auto row =
        std::find_if(unit.services.begin(), unit.services.end(),
                     [](const GameServiceDeclaration& entry) { return entry.name == "jWorkersService"; });
    ASSERT_NE(row, unit.services.end());
    EXPECT_TRUE(row->needs.empty());
    // The cast gives the address of the service's IGameService part, which is what the row's
    // lookup returns.
    EXPECT_EQ(row->find(binder), static_cast<IGameService*>(rig.service));
}

// The start-up load asks for the offers and then the balance; the extra worker of the profile's
// last limited worker is restored for the time it has left, and one whose time has run out shows
// the purchase popup once the post-loading actions are done (never when the game is ready).
TEST(WorkersServiceTest, TheLastLimitedWorkerDecidesTheExtraWorkerAtStartUp) {
    // `now` is the server time at the load, `maxWorkers` the count after it, and an empty `timer`
    // means that no timer may run.
    struct Case {
        const char* name;
        std::vector<WorkerData> workers;
        std::int64_t now;
        bool gameReady;
        int maxWorkers;
        std::optional<float> timer;
        bool popupAfterLoading;
    };
    // A record {1000, 3600, kLimited} ends at 4600. At 4000 that leaves 600 seconds and at 4599
    // one second; at 4600 nothing is left and the worker counts as ended. "Last" means the
    // position in the list, not the latest end: with {100, 100} (ended at 200) behind it, the
    // record that would run until 4600 is passed over, while a permanent worker behind it is
    // skipped.
    const std::vector<Case> cases = {
        {"time left", {{1000, 3600, kLimited}}, 4000, false, 3, 600.0f, false},
        {"one second left", {{1000, 3600, kLimited}}, 4599, false, 3, 1.0f, false},
        {"ends now", {{1000, 3600, kLimited}}, 4600, false, 2, std::nullopt, true},
        {"ended long ago", {{1000, 3600, kLimited}}, 90000, false, 2, std::nullopt, true},
        {"ended while the game is ready", {{1000, 3600, kLimited}}, 4600, true, 2, std::nullopt, false},
        {"the last of two has ended",
         {{1000, 3600, kLimited}, {100, 100, kLimited}},
         4000,
         false,
         2,
         std::nullopt,
         true},
        {"the last of two runs",
         {{100, 100, kLimited}, {1000, 3600, kLimited}},
         4000,
         false,
         3,
         600.0f,
         false},
        {"a permanent worker after it",
         {{1000, 3600, kLimited}, {0, 0, kDefault}},
         4000,
         false,
         3,
         600.0f,
         false},
        {"no limited worker", {{0, 0, kDefault}}, 4000, false, 2, std::nullopt, false},
        {"no worker at all", {}, 4000, false, 2, std::nullopt, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Rig rig;
        // The rig has already initialised the service with its own values. Setting workers, time
        // and state now still counts, because the service reads them during Load.
        rig.wallet.workers = row.workers;
        rig.clock.now = row.now;
        rig.loading.state.SetValue(row.gameReady ? GameLoadingState::GameReady : GameLoadingState::Startup);

        rig.Load({Lot(1, "-", "0")});
        EXPECT_EQ(rig.store->sent,
                  (std::vector<std::string>{"/v1/purchase/offer/workers", "/v1/game/workers"}));
        EXPECT_EQ(rig.wallet.maxWorkers, row.maxWorkers);
        // The restored worker is free to use at once, so the available count rises together with
        // the maximum.
        EXPECT_EQ(rig.wallet.availableWorkers, row.maxWorkers);
        EXPECT_EQ(rig.service->IsActiveExtraWorkerTimer(), row.timer.has_value());
        if (row.timer) {
            ASSERT_NE(rig.ExtraTimer(), nullptr);
            EXPECT_FLOAT_EQ(rig.ExtraTimer()->TimeoutDuration(), *row.timer);
        } else {
            EXPECT_EQ(rig.service->WorkerExtraTimer(), nullptr);
        }
        EXPECT_TRUE(rig.popups.shown.empty()) << "nothing is shown before the post-loading actions";
        rig.PostLoadingActionsComplete();
        // The second signal must add nothing: the popup waits for the first one and is shown once.
        rig.PostLoadingActionsComplete();
        EXPECT_EQ(rig.popups.Kinds(), row.popupAfterLoading ? std::vector<std::string>{"WorkersPurchasePopup"}
                                                            : std::vector<std::string>{});
    }
}

// When the extra worker's time runs out the worker goes and the purchase popup offers the shop's
// lots; its free-start action starts the extra worker's timer anew from the balance.
TEST(WorkersServiceTest, TheEndOfTheExtraWorkerTakesItAwayAndOffersNewOnes) {
    Rig rig;
    rig.wallet.workers = {{1000, 3600, kLimited}};
    rig.Load({Lot(1, "-", "0"), Lot(2, "store.worker", "1.99")});
    ASSERT_NE(rig.ExtraTimer(), nullptr);
    ASSERT_EQ(rig.wallet.maxWorkers, 3);

    // Calls the end action directly, with the loading state still at Startup. The popup expected
    // below therefore needs no post-loading signal, unlike one for a worker that had ended before
    // the load.
    rig.ExtraTimer()->RunOut();
    EXPECT_EQ(rig.wallet.maxWorkers, 2);
    EXPECT_EQ(rig.wallet.availableWorkers, 2);
    EXPECT_FALSE(rig.service->IsActiveExtraWorkerTimer());
    EXPECT_EQ(rig.service->WorkerExtraTimer(), nullptr);
    ASSERT_EQ(rig.popups.Kinds(), std::vector<std::string>{"WorkersPurchasePopup"});
    const auto* settings = dynamic_cast<const WorkersPurchasePopupSettings*>(rig.popups.shown[0].get());
    ASSERT_NE(settings, nullptr);
    // Lots with and without a store id are both on offer, in the order of the store's answer.
    ASSERT_EQ(settings->Offers.size(), 2u);
    EXPECT_EQ(settings->Offers[1]->StoreId, "store.worker");
    ASSERT_TRUE(settings->OnActionFreeStartTimer);

    settings->OnActionFreeStartTimer();
    ASSERT_NE(rig.ExtraTimer(), nullptr);
    // The new timer takes the 86400 seconds of the balance record, not the 3600 of the worker that
    // has just ended.
    EXPECT_FLOAT_EQ(rig.ExtraTimer()->TimeoutDuration(), 86400.0f);
    EXPECT_TRUE(rig.service->IsActiveExtraWorkerTimer());
    EXPECT_EQ(rig.wallet.maxWorkers, 2) << "the free lot grants the worker, not the timer";
}

// The timer starts from the first balance record that is no start worker and has a duration; a
// balance without one starts nothing. A new start while one runs replaces it without taking a
// worker away, and says so.
TEST(WorkersServiceTest, TheExtraWorkerTimerStartsFromTheFirstFittingBalanceRecord) {
    struct Case {
        const char* name;
        std::vector<BaseWorkerData> balance;
        std::optional<float> timer;
    };
    // In the first row record 1 is a start worker and record 2 has no duration, so record 3 wins
    // with 70 and record 4, which would fit too, is not reached. A negative duration such as -5
    // counts as none.
    const std::vector<Case> cases = {
        {"the first fitting",
         {{1, "a", true, 50}, {2, "b", false, 0}, {3, "c", false, 70}, {4, "d", false, 90}},
         70.0f},
        {"only start workers", {{1, "a", true, 50}}, std::nullopt},
        {"no duration", {{1, "a", false, 0}, {2, "b", false, -5}}, std::nullopt},
        {"an empty balance", {}, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Rig rig;
        // No offers and no limited worker in the profile, so the load starts no timer and
        // `started` counts the calls below alone.
        rig.Load({}, row.balance);
        rig.service->StartExtraWorkerTimer();
        EXPECT_EQ(rig.service->IsActiveExtraWorkerTimer(), row.timer.has_value());
        if (!row.timer) {
            EXPECT_TRUE(rig.clock.started.empty());
            continue;
        }
        ASSERT_EQ(rig.clock.started.size(), 1u);
        EXPECT_FLOAT_EQ(rig.clock.started[0]->TimeoutDuration(), *row.timer);

        // A copy of the pointer, not a reference into the list: the next start appends to the list
        // and may move its elements.
        const std::shared_ptr<FakeTimer> first = rig.clock.started[0];
        rig.service->StartExtraWorkerTimer();
        ASSERT_EQ(rig.clock.started.size(), 2u);
        // One cancel, and below an unchanged worker count and no popup: the old timer was stopped
        // without its end action, which would have taken a worker and shown the purchase popup.
        EXPECT_EQ(first->cancels, 1);
        EXPECT_EQ(rig.ExtraTimer(), rig.clock.started[1].get());
        EXPECT_TRUE(rig.service->IsActiveExtraWorkerTimer());
        EXPECT_EQ(rig.wallet.maxWorkers, 2);
        EXPECT_TRUE(rig.Logged("new worker timer started but old one still exist"));
        EXPECT_TRUE(rig.popups.shown.empty());
    }
}

// A finished purchase of a worker lot reloads the offers; a success starts the extra worker's
// timer and congratulates once; a failure only logs; other products are not the workers' concern.
TEST(WorkersServiceTest, AFinishedWorkerPurchaseReloadsTheOffersAndStartsTheTimer) {
    struct Case {
        const char* name;
        bool workerLot;
        bool success;
        bool congratulationsShown;
        std::vector<BaseWorkerData> balance;
        bool reload;
        bool timer;
        std::vector<std::string> popups;
    };
    // With a start worker alone there is nothing to start a timer from, yet the purchase is still
    // congratulated.
    const std::vector<BaseWorkerData> noExtra = {{1, "builder", true, 0}};
    const std::vector<Case> cases = {
        {"success", true, true, false, kBalance, true, true, {"CongratulationsWorkerPopUp"}},
        {"success while congratulated", true, true, true, kBalance, true, true, {}},
        {"success without an extra kind",
         true,
         true,
         false,
         noExtra,
         true,
         false,
         {"CongratulationsWorkerPopUp"}},
        {"failure", true, false, false, kBalance, true, false, {}},
        {"another product", false, true, false, kBalance, false, false, {}},
    };
    // Something else the store sells.
    class OtherProduct final : public IStoreProduct {
    public:
        int ProductId() const override { return 9; }
        const std::string& ProductStoreId() const override { return storeId; }
        std::string storeId = "store.energy";
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.Load({Lot(5, "store.worker", "1.99")}, row.balance);
        // The popup counts as already on screen, so a second one must not be shown; the timer
        // starts all the same.
        if (row.congratulationsShown) {
            rig.popups.active.emplace_back(CongratulationsWorkerPopUpSettings::kPopupKind);
        }
        std::shared_ptr<IStoreProduct> product;
        if (row.workerLot) {
            // A fresh object with the same values as the loaded lot, so the service cannot
            // recognise the purchase by comparing pointers with its own offers.
            product = std::make_shared<WorkerLotData>(Lot(5, "store.worker", "1.99"));
        } else {
            product = std::make_shared<OtherProduct>();
        }
        rig.Purchased(product, row.success);
        // The load made the first request. The second is never answered in this test, so the timer
        // and the popup checked below do not wait for the new offers.
        EXPECT_EQ(rig.store->offers.size(), row.reload ? 2u : 1u);
        if (row.reload) {
            EXPECT_TRUE(rig.service->Offers()->empty()) << "the offers are emptied while they reload";
        }
        EXPECT_EQ(rig.service->IsActiveExtraWorkerTimer(), row.timer);
        EXPECT_EQ(rig.popups.Kinds(), row.popups);
        // Compares two truth values: the message must be there in the failure row and absent in
        // the other rows, the foreign product included.
        EXPECT_EQ(rig.Logged("Purchase worker failed. Id product 5"), row.workerLot && !row.success);
        EXPECT_EQ(rig.wallet.maxWorkers, 2) << "the purchase grants the worker, not the service";
    }
}

// The offers as the store and the shops read them, and their reload with its callback.
TEST(WorkersServiceTest, TheOffersAreTheLastAnswersAndTheirReloadCallsBackOnce) {
    Rig rig;
    rig.Load(
        {Lot(1, "-", "0"), Lot(2, "store.small", "0.99"), Lot(3, "-", "20"), Lot(4, "store.big", "4.99")});
    ASSERT_EQ(rig.service->Offers()->size(), 4u);
    std::vector<int> inApp;
    for (const auto& lot : rig.service->InAppPurchaseOffers()) {
        inApp.push_back(lot->Id);
    }
    // Lot 3 costs 20 but has "-" as its store id and is left out like the free lot 1, so the store
    // id decides and not the price.
    EXPECT_EQ(inApp, (std::vector<int>{2, 4}));
    EXPECT_EQ(rig.service->InAppShopWorkerOffers().WorkerLotDatas.size(), 4u);

    int calls = 0;
    rig.service->UpdateWorkerOffers([&calls] { ++calls; });
    // The old list goes as soon as the reload is asked for, before the store has answered.
    EXPECT_TRUE(rig.service->Offers()->empty());
    ASSERT_EQ(rig.store->offers.size(), 2u);
    rig.store->offers.back()(WorkerShopData{{Lot(7, "-", "0")}});
    EXPECT_EQ(calls, 1);
    // The answer replaces the list; four lots were loaded before and one is left now.
    ASSERT_EQ(rig.service->Offers()->size(), 1u);
    EXPECT_EQ(rig.service->Offers()->front()->Id, 7);
    EXPECT_TRUE(rig.service->InAppPurchaseOffers().empty());
    // A later reload without a callback does not call the earlier one again.
    rig.service->UpdateWorkerOffers(nullptr);
    rig.store->offers.back()(WorkerShopData{});
    EXPECT_EQ(calls, 1);
}

// The balance panel's switches and a general tutorial that lets the workers plus buttons show or not.
class PanelSwitches final : public IBalancePanelModel {
public:
    rx::ReactiveProperty<bool>& WorkersPlusButtonsEnabled() override { return enabled; }
    rx::ReactiveProperty<int>& HappinessValue() override { return happiness; }
    // Starts switched on, so an "off" after the load can only come from the service.
    rx::ReactiveProperty<bool> enabled{true};
    rx::ReactiveProperty<int> happiness{0};
};
// Overriding the getter hides the base's other overloads of that name; the using-declaration keeps
// them callable on this class.
class PlusButtonsTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    using IGeneralTutorial::IsActiveWorkersPlusButtons;
    bool IsActiveWorkersPlusButtons() const override { return lets; }
    bool lets = true;
};

// The workers plus buttons follow the offers: the start-up's empty list switches them off whatever
// the tutorial says; otherwise, and at every reload (an empty one too), the tutorial decides.
TEST(WorkersServiceTest, ThePlusButtonsFollowTheOffersAndTheTutorial) {
    struct Row {
        const char* name;
        bool tutorialLets;
        std::size_t startOffers;
        bool afterStart;
        std::size_t reloadOffers;
        bool afterReload;
    };
    // The first row reloads with no lots and stays on, the second starts with none and comes on at
    // the reload: an empty list matters at the start-up only.
    const Row rows[] = {
        {"offers, the tutorial lets", true, 2, true, 0, true},
        {"no offers at the start", true, 0, false, 1, true},
        {"the tutorial keeps them off", false, 2, false, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the rig and so destroyed after it: the context refers to both until the
        // rig has disposed the service.
        PanelSwitches panel;
        PlusButtonsTutorial tutorial;
        tutorial.lets = row.tutorialLets;
        Rig rig([&](ioc::InjectionBinder& binder) {
            binder.Bind<IBalancePanelModel>().ToValue(static_cast<IBalancePanelModel&>(panel));
            binder.Bind<IGeneralTutorial>().ToValue(static_cast<IGeneralTutorial&>(tutorial));
        });
        std::vector<WorkerLotData> offers;
        for (std::size_t i = 0; i < row.startOffers; ++i) {
            offers.push_back(Lot(static_cast<int>(i) + 1, "-", "0"));
        }
        rig.Load(offers);
        EXPECT_EQ(panel.enabled.Value(), row.afterStart);
        rig.service->UpdateWorkerOffers(nullptr);
        // Resizing cuts the list or fills it with lot 9: 2 lots become 0, 0 become 1, and 2 become
        // 1. Only the number of lots counts here, not which ones remain.
        offers.resize(row.reloadOffers, Lot(9, "-", "0"));
        rig.store->offers.back()(WorkerShopData{offers});
        EXPECT_EQ(panel.enabled.Value(), row.afterReload);
    }
}

// The timer configurations that hold a worker: an id added twice stays, none is ever removed.
TEST(WorkersServiceTest, TimerIdsWithWorkersAreKept) {
    Rig rig;
    EXPECT_FALSE(rig.service->IsTimerNeedWorker(2));
    rig.service->AddTimerWithWorkers(2);
    rig.service->AddTimerWithWorkers(2);
    rig.service->AddTimerWithWorkers(5);
    EXPECT_TRUE(rig.service->IsTimerNeedWorker(2));
    EXPECT_TRUE(rig.service->IsTimerNeedWorker(5));
    EXPECT_FALSE(rig.service->IsTimerNeedWorker(3));
    // The answer follows the wallet's available workers at the time of the call: none gives no,
    // one gives yes.
    rig.wallet.availableWorkers = 0;
    EXPECT_FALSE(rig.service->CanDecreaseWorker());
    rig.wallet.availableWorkers = 1;
    EXPECT_TRUE(rig.service->CanDecreaseWorker());
}

// After Dispose the purchases are not heard, the answers and the timer of the disposed game do
// nothing, and the popup's free-start action of that game starts nothing.
TEST(WorkersServiceTest, ADisposedServiceHearsNothingMore) {
    Rig rig;
    rig.wallet.workers = {{1000, 3600, kLimited}};
    rig.Load({Lot(1, "-", "0")});
    ASSERT_NE(rig.ExtraTimer(), nullptr);
    const std::shared_ptr<FakeTimer> timer = rig.clock.started.back();
    rig.ExtraTimer()->RunOut();
    ASSERT_EQ(rig.popups.shown.size(), 1u);
    const auto* settings = dynamic_cast<const WorkersPurchasePopupSettings*>(rig.popups.shown[0].get());
    ASSERT_NE(settings, nullptr);
    // A copy of the action, as a popup still open across the end of a game would hold it.
    const std::function<void()> freeStart = settings->OnActionFreeStartTimer;
    // Leaves a second offers request open, to be answered after Dispose.
    rig.service->UpdateWorkerOffers(nullptr);

    rig.service->Dispose();
    // While the service is alive this successful purchase would ask for a third offer list, start
    // a timer and show a popup; the counts below stay as they were.
    rig.Purchased(std::make_shared<WorkerLotData>(Lot(1, "-", "0")), true);
    rig.store->offers.back()(WorkerShopData{{Lot(9, "-", "0")}});
    freeStart();
    // One request from the load and one from the reload above.
    EXPECT_EQ(rig.store->offers.size(), 2u) << "no reload after a purchase heard after Dispose";
    EXPECT_TRUE(rig.service->Offers()->empty());
    EXPECT_EQ(rig.clock.started.size(), 1u);
    EXPECT_EQ(rig.popups.shown.size(), 1u);
    // The rig's destructor disposes the service after this, so that call meets an initialised
    // service again.
    rig.service->Init();
}

}  // namespace workers_service_tests
}  // namespace fd::test
