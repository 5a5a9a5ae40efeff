// The store's two recurring costs, with every binding of the game:
// - BM_StoreReRegisters100Products: a refresh of the offers (asked twice while it runs: the second
//   is the running one) whose answers bring 60 special offers beside the 40 packs kept, and the
//   re-registration of the 100 products with the app store stand-in (goal 0.5 ms, from the offers'
//   answer to the store's initialisation started). `refreshes` counts the offer requests of one
//   refresh: 1.
// - BM_BankTickOf20OfferCards: one second of the open bank's countdown over 20 running offers, each
//   card's timer text written again (goal 0.05 ms).
// `measured` is the milliseconds of one run, `goal` the milliseconds allowed.
#include <any>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "app/root/GameSceneUi.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/clock/EngineClockEnvironment.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "player/EnergyShopData.h"
#include "player/IEnergyService.h"
#include "server/ServerCommunicatorStub.h"
#include "store/IBankView.h"
#include "store/OffersValidationController.h"
#include "store/panels/BankMediator.h"
#include "store/panels/BankView.h"
#include "store/purchases/IIapService.h"
#include "support/PlayerFakes.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Two benchmarks time one call each by hand with a steady clock and publish the average per
// iteration next to its goal. Both build a game context on an engine, with small in-memory
// services bound in place of the game's. The first parks the server's offer callback during a
// refresh, then runs it under the clock, so request and answer are timed apart. The second opens
// the bank window through its signal and calls the mediator directly with made-up seconds. Each
// checks its setup before the loop and its result after it, and reports an error instead of
// figures when either is wrong.
constexpr int kSpecialOffers = 60;
constexpr int kPacks = 40;
// Goals are only published as counters; nothing here fails a run that exceeds them.
constexpr double kReRegisterGoalMilliseconds = 0.5;
constexpr int kBankCards = 20;
constexpr double kBankTickGoalMilliseconds = 0.05;

// The id makes the name and store id unique and staggers the end by a second per offer: id 200
// ends 86,600 s after `now`, id 201 ends 86,601 s after. The start lies a minute back, so the
// offer is already running at `now`.
InAppShopOffer BenchOffer(int id, std::int64_t now) {
    InAppShopOffer offer;
    offer.Id = id;
    offer.StorePrice = 4.99;
    offer.Name = "OFFER_" + std::to_string(id);
    offer.StoreId = "farrowdale.offer." + std::to_string(id);
    offer.StoreName = "google";
    offer.StartTime = now - 60;
    offer.FinishTime = now + 86'400 + id;
    offer.Reward = {WorthData{WorthType::Hard, 0, 10, 0}};
    return offer;
}

// Answers the packs at once and keeps the special offers' request for the benchmark to answer;
// the shops' lots come at once and empty.
class StoreBenchServer final : public test::ServerCommunicatorStub {
public:
    // Calls back before returning, so packs never wait on the benchmark. Their ids run from 500 to
    // 539, clear of the offers' 100 to 159.
    void LoadInAppShopData(std::function<void(InAppShopData)> callback) override {
        InAppShopData packs;
        for (int i = 0; i < kPacks; ++i) {
            InAppShopProduct pack;
            pack.Id = 500 + i;
            pack.StoreId = "farrowdale.gems." + std::to_string(i);
            pack.StoreName = "google";
            pack.StorePrice = 0.99 + i;
            pack.Reward.reward = 100;
            packs.Products.push_back(std::move(pack));
        }
        callback(std::move(packs));
    }
    // Holds one callback only: a further request would replace the one waiting, yet still be
    // counted.
    void LoadInAppShopOfferData(std::function<void(InAppShopOffersData)> callback) override {
        ++offerRequests;
        offersAnswer = std::move(callback);
    }

    // Empty means no request is waiting; the benchmark empties it each time it takes the callback.
    std::function<void(InAppShopOffersData)> offersAnswer;
    int offerRequests = 0;
};

// A workers service whose shop reloads at once, with no lot.
class EmptyWorkersShop final : public IWorkersService {
public:
    const OfferList* Offers() const override { return &m_offers; }
    bool IsTimerNeedWorker(int /*id*/) const override { return false; }
    void UpdateWorkerOffers(std::function<void()> callback) override {
        // Calling an empty std::function throws, so a caller that passes none is let through.
        if (callback) {
            callback();
        }
    }

private:
    OfferList m_offers;
};

void BM_StoreReRegisters100Products(benchmark::State& state) {
    engine::Engine engine;
    auto server = std::make_shared<StoreBenchServer>();
    auto energy = std::make_shared<test::FakeEnergyService>();
    auto workers = std::make_shared<EmptyWorkersShop>();
    testing::GameContextValues values;
    // The captured shared pointers keep both services alive as long as the lambda; the casts hand
    // the binder pointers of the interface type.
    values.rebind = [energy, workers](FarrowdaleGameContext& started) {
        ioc::InjectionBinder& binder = started.GetInjectionBinder();
        binder.Bind<IEnergyService>().ToValue(std::static_pointer_cast<IEnergyService>(energy));
        binder.Bind<IWorkersService>().ToValue(std::static_pointer_cast<IWorkersService>(workers));
    };
    // Declared after the engine it refers to, so it is destroyed first.
    bench::BenchGameContext context{engine, std::move(values)};
    // Bound before the purchase service is initialised: its offer request has to reach this
    // server, or the check below ends the benchmark.
    ServerFacadeKeys::Bind(context.Binder()).ToValue(server);
    IIapService& iap = *context.Binder().GetInstance<IIapService>();
    iap.Init();
    // The start's own load of the special offers.
    if (server->offersAnswer == nullptr) {
        state.SkipWithError("the purchase service asked for no special offers");
        return;
    }
    // The field is emptied before the callback runs, so a request made from inside the callback
    // would be kept, not wiped. The empty answer leaves no load of the start waiting when the loop
    // begins.
    std::exchange(server->offersAnswer, nullptr)(InAppShopOffersData{});

    const auto now =
        static_cast<std::int64_t>(std::floor(context.Binder().Get<IClockEnvironment>().UtcNowSeconds()));
    InAppShopOffersData offers;
    for (int i = 0; i < kSpecialOffers; ++i) {
        offers.Products.push_back(BenchOffer(100 + i, now));
    }
    std::chrono::steady_clock::duration elapsed{};
    int requestsOfOneRefresh = 0;
    // The library's own time covers the whole loop body, with the copy and the frame; `measured`
    // comes from `elapsed` alone.
    for ([[maybe_unused]] auto _ : state) {
        // The counter also holds the start's request, so one refresh is a difference: 1 before and
        // 2 after gives 1.
        const int requestsBefore = server->offerRequests;
        iap.UpdateOffers();
        iap.UpdateOffers();  // while the first runs: that one
        requestsOfOneRefresh = server->offerRequests - requestsBefore;
        // Copied before the clock starts, because the answer is moved into the callback and
        // `offers` must serve the next iteration.
        InAppShopOffersData answer = offers;
        const auto answered = std::exchange(server->offersAnswer, nullptr);
        if (answered == nullptr) {
            state.SkipWithError("the refresh asked for no special offers");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        answered(std::move(answer));
        elapsed += std::chrono::steady_clock::now() - start;
        // The store stand-in's initialisation ends a frame later.
        engine.Tick(1.0f / 60.0f);
    }
    // Every refresh brings the same ids, so the total must stay 60 + 40 however often the loop
    // ran; products piling up would show here.
    if (iap.AllProducts().size() != static_cast<std::size_t>(kSpecialOffers + kPacks)) {
        state.SkipWithError("the refresh did not register the 100 products");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kReRegisterGoalMilliseconds;
    state.counters["refreshes"] = requestsOfOneRefresh;
    iap.Dispose();
}
BENCHMARK(BM_StoreReRegisters100Products)->Unit(benchmark::kMillisecond);

// The purchase service's special offers as the bank reads them: 20 running ones, no packs.
class TwentyOffersIap final : public IIapService {
public:
    // Ids 200 to 219; the benchmark later finds the first card by the name "Offer200".
    explicit TwentyOffersIap(std::int64_t now) {
        for (int i = 0; i < kBankCards; ++i) {
            m_offers.push_back(std::make_shared<InAppShopOffer>(BenchOffer(200 + i, now)));
        }
    }
    const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const override {
        return &m_packs;
    }
    const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const override { return &m_offers; }
    bool OffersUpdating() const override { return false; }
    const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const override { return m_all; }
    void BuyProductAsync(const std::string& /*productId*/) override {}
    void AddProduct(std::shared_ptr<IStoreProduct> /*product*/) override {}
    void UpdateOffers() override {}
    void InitOffersData(std::function<void()> onComplete) override {
        if (onComplete) {
            onComplete();
        }
    }
    void InitializeProducts() override {}
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

private:
    std::vector<std::shared_ptr<InAppShopOffer>> m_offers;
    std::vector<std::shared_ptr<InAppShopProduct>> m_packs;
    std::vector<std::shared_ptr<IStoreProduct>> m_all;
};

void BM_BankTickOf20OfferCards(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry registry;
    // The key is the interface's type name, and the same interface type is used below to show the
    // window and look up its view.
    registry.Register(ioc::ShortTypeName(typeid(IBankView)), &BuildBankPanel);
    RegistryPanelTemplates templates(registry);
    const GameSceneUi scene = BuildGameSceneUi(engine, templates);
    // The offers are needed before the context exists, so the time comes from a clock made on the
    // spot.
    const auto now = static_cast<std::int64_t>(std::floor(EngineClockEnvironment(nullptr).UtcNowSeconds()));
    auto iap = std::make_shared<TwentyOffersIap>(now);
    testing::GameContextValues values;
    // The context shares the scene's UI manager, so the window opened by the signal is found
    // through `scene` below.
    values.uiManager = scene.uiManager;
    values.rebind = [iap](FarrowdaleGameContext& started) {
        started.GetInjectionBinder().Bind<IIapService>().ToValue(std::static_pointer_cast<IIapService>(iap));
    };
    bench::BenchGameContext context{engine, std::move(values)};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Get<OffersValidationController>().HasValidOffers = true;
    scene.Activate();
    binder.Get<ShowWindowSignal>().Dispatch(typeid(IBankView), std::any(BankTabType::Default));
    engine.Tick(1.0f / 60.0f);
    // A null or differently typed view both give null here.
    auto* view = dynamic_cast<BankView*>(scene.uiManager->GetActiveView(typeid(IBankView)));
    const std::vector<BankMediator*> mediators = engine.FindObjectsOfType<BankMediator>(true);
    // Exactly one mediator is accepted, as with several it would be unclear which one drives the
    // cards.
    BankMediator* mediator = mediators.size() == 1 ? mediators.front() : nullptr;
    engine::GameObject* section = view != nullptr ? view->Section(BankView::kOffers) : nullptr;
    if (mediator == nullptr || section == nullptr ||
        section->ChildCount() != static_cast<std::size_t>(kBankCards)) {
        // Names the first part that failed, in order of dependence; the last branch may read
        // `section` because the earlier ones ruled out null.
        const std::string why = view == nullptr       ? "no view"
                                : mediator == nullptr ? "no mediator"
                                : section == nullptr  ? "no section"
                                                      : std::to_string(section->ChildCount()) + " cards";
        state.SkipWithError(("the bank did not open with its 20 offer cards: " + why).c_str());
        return;
    }

    engine::GameObject* first = section->FindChild("Offer200");
    const std::string shownFirst = first != nullptr ? BankView::Text(*first, "Timer") : std::string();
    std::chrono::steady_clock::duration elapsed{};
    // The seconds of the offers' first hour, again and again: every offer keeps running.
    std::int64_t tick = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Runs 1, 2, ... 3600, then 1 again. The earliest offer ends 86,600 s after `now`, so at
        // least 83,000 s always remain, and successive ticks never pass the same second.
        tick = tick % 3600 + 1;
        const auto start = std::chrono::steady_clock::now();
        // Called directly, without an engine frame, so only the mediator's work is timed.
        mediator->Tick(now + tick);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    // Proves the ticks did real work: all cards are still there, and the first one's text differs
    // from the text read before the loop.
    if (section->ChildCount() != static_cast<std::size_t>(kBankCards) || first == nullptr ||
        BankView::Text(*first, "Timer") == shownFirst) {
        state.SkipWithError("the cards' countdown did not move");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kBankTickGoalMilliseconds;
}
BENCHMARK(BM_BankTickOf20OfferCards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
