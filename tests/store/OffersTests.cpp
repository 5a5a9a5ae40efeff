#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/store/StoreProducts.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/http/IHttpClient.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/DownloadOffersImagesCommand.h"
#include "store/OffersValidationController.h"
#include "store/StoreBindings.h"
#include "store/StoreSignals.h"
#include "store/purchases/IIapService.h"
#include "support/PlayerFakes.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace offers_tests {

class FixedWorkers final : public IWorkersService {
public:
    const std::vector<std::shared_ptr<WorkerLotData>>* Offers() const override { return &offers; }
    bool IsTimerNeedWorker(int /*id*/) const override { return false; }

    std::vector<std::shared_ptr<WorkerLotData>> offers;
};

// A purchase service whose special offers are in when the test says so; it records the loads asked for.
class LoadingIap final : public IIapService {
public:
    const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const override {
        return nullptr;
    }
    const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const override {
        return loaded ? &offers : nullptr;
    }
    bool OffersUpdating() const override { return false; }
    const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const override { return all; }
    void BuyProductAsync(const std::string& /*productId*/) override {}
    void AddProduct(std::shared_ptr<IStoreProduct> /*product*/) override {}
    void UpdateOffers() override {}
    void InitOffersData(std::function<void()> onComplete) override {
        ++loads;
        pending = std::move(onComplete);
    }
    void InitializeProducts() override {}
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    std::vector<std::shared_ptr<InAppShopOffer>> offers;
    std::vector<std::shared_ptr<IStoreProduct>> all;
    std::function<void()> pending;
    bool loaded = true;
    int loads = 0;
};

EnergyLotData Lot(int id, int icon) {
    EnergyLotData lot;
    lot.Id = id;
    lot.IconId = icon;
    return lot;
}

std::shared_ptr<WorkerLotData> Worker(int icon) {
    auto item = std::make_shared<WorkerLotData>();
    item->IconId = icon;
    return item;
}

// Keeps the picture requests; the test answers them.
class PictureRequests final : public http::IHttpClient {
public:
    void Get(const std::string& url, http::HttpCompletion completion) override {
        urls.push_back(url);
        completions.push_back(std::move(completion));
    }
    // Answers every request still open with a 1 x 1 PNG picture.
    void AnswerAll() {
        std::vector<http::HttpCompletion> open = std::move(completions);
        completions.clear();
        for (http::HttpCompletion& completion : open) {
            http::HttpResponse response;
            response.statusCode = 200;
            response.body = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                             'R',    0,   0,   0,   1,    0,    0,      0,    1, 8, 6, 0,  0,   0};
            completion(std::move(response));
        }
    }

    std::vector<std::string> urls;
    std::vector<http::HttpCompletion> completions;
};

// The store's group over optional energy and workers services, as the game binds them, with the
// game server at http://127.0.0.1:4000, whose storage holds the pictures.
class OffersTest : public ::testing::Test {
protected:
    void BindServices(bool workersToo = true) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IEnergyService>().ToValue(energy);
        if (workersToo) {
            binder.Bind<IWorkersService>().ToValue(workers);
        }
        ServerSettings server;
        server.GameServerUrl = "http://127.0.0.1:4000";
        settings.ServerSettings(server);
        binder.Bind<NetworkSettings>().ToValue(settings);
        binder.Bind<http::IHttpClient>().ToValue(http);
        StoreBinds(context);
        binder.Bind<IIapService>().ToValue(iap);
    }

    // The picture numbers asked of the storage, in order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> numbers;
        constexpr std::string_view kBase = "http://127.0.0.1:4000/storage/Offers/";
        for (const std::string& url : http.urls) {
            numbers.push_back(url.starts_with(kBase) ? url.substr(kBase.size()) : "elsewhere: " + url);
        }
        return numbers;
    }

    ioc::Context context;
    NetworkSettings settings;
    PictureRequests http;
    test::FakeEnergyService energy;
    FixedWorkers workers;
    // Loaded without special offers unless a test says otherwise.
    LoadingIap iap;
};

TEST_F(OffersTest, OneValidityFlagIsSharedAndStartsCleared) {
    BindServices();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    OffersValidationController& flag = binder.Get<OffersValidationController>();
    EXPECT_FALSE(flag.HasValidOffers);
    flag.HasValidOffers = true;
    EXPECT_TRUE(binder.Get<OffersValidationController>().HasValidOffers);
}

TEST_F(OffersTest, WithoutEnergyLotsNoPictureIsAskedForNotEvenTheWorkersOnes) {
    workers.offers = {Worker(30), Worker(31)};
    BindServices();
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 0);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(OffersTest, TheEnergyLotsAreCountedAndTheirPicturesComeBeforeTheWorkersOnes) {
    energy.offers = {Lot(1, 11), Lot(2, 12)};
    workers.offers = {Worker(30), nullptr, Worker(31)};
    BindServices();
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 2) << "the special offers plus the energy lots";
    EXPECT_EQ(Asked(), (std::vector<std::string>{"11.png", "12.png", "30.png", "31.png"}));
    EXPECT_EQ(command.DeliveredCount(), 0);
    http.AnswerAll();
    EXPECT_EQ(command.DeliveredCount(), 4);
}

// The special offers' pictures come first; while the service has none yet, none of theirs is asked
// for and the service is not asked to load them (its own load ends in the update that runs the
// command again).
TEST_F(OffersTest, TheSpecialOffersPicturesComeFirstOnceTheServiceHasThem) {
    auto offer = std::make_shared<InAppShopOffer>();
    offer->IconId = 7;
    iap.offers = {offer};
    iap.loaded = false;
    energy.offers = {Lot(1, 11)};
    workers.offers = {Worker(30)};
    BindServices();
    DownloadOffersImagesCommand before;
    context.GetInjectionBinder().InjectInto(before);
    before.Execute();
    EXPECT_EQ(iap.loads, 0);
    EXPECT_EQ(before.RequestedCount(), 1) << "the energy lot alone";

    iap.loaded = true;
    DownloadOffersImagesCommand after;
    context.GetInjectionBinder().InjectInto(after);
    after.Execute();
    EXPECT_EQ(after.RequestedCount(), 2) << "the special offer plus the energy lot";
    // The energy lot's and the worker's pictures are on their way already: only the offer's is new.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"11.png", "30.png", "7.png"}));
}

// Without energy lots, and without the workers service that the game does not have yet, there is
// no picture to ask for.
TEST_F(OffersTest, WithoutOffersTheCommandAsksForNothing) {
    BindServices(false);
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 0);
    EXPECT_TRUE(Asked().empty());
}

// Each update of the offers runs a new command over the current offers; a picture fetched before
// comes from the cache, so a refresh asks the storage only for the new ones.
TEST_F(OffersTest, EveryOffersUpdateAsksOnlyForPicturesNotFetchedYet) {
    BindServices();
    SignalOffersUpdated& updated = context.GetInjectionBinder().Get<SignalOffersUpdated>();
    updated.Dispatch();
    EXPECT_TRUE(Asked().empty());
    energy.offers = {Lot(1, 11)};
    updated.Dispatch();
    http.AnswerAll();
    energy.offers = {Lot(1, 11), Lot(3, 13)};
    updated.Dispatch();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"11.png", "13.png"}));
}

// With no game server chosen there is no storage to ask: nothing is fetched, and the command
// still ends.
TEST_F(OffersTest, WithoutAChosenServerNoPictureIsFetched) {
    energy.offers = {Lot(1, 11)};
    BindServices();
    settings.ServerSettings(std::nullopt);
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 1);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(command.DeliveredCount(), 0);
}

}  // namespace offers_tests
}  // namespace fd
