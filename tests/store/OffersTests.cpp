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
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/DownloadOffersImagesCommand.h"
#include "store/OffersValidationController.h"
#include "store/StoreBindings.h"
#include "store/StoreSignals.h"
#include "store/purchases/IIapService.h"
#include "support/PlayerFakes.h"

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

// The store's group over optional energy and workers services, as the game binds them.
class OffersTest : public ::testing::Test {
protected:
    void BindServices(bool workersToo = true) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IEnergyService>().ToValue(energy);
        if (workersToo) {
            binder.Bind<IWorkersService>().ToValue(workers);
        }
        StoreBinds(context);
        binder.Bind<IIapService>().ToValue(iap);
    }

    void SetUp() override { Logging::ActiveChannels(LoggingChannel::Network); }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    // The log lines that name the pictures asked for, in order.
    std::vector<std::string> PictureLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : capture.PlainMessages()) {
            if (line.find("Offer pictures ") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    const LoggingChannel m_channels = Logging::ActiveChannels();
    engine::ScopedLogCapture capture;
    ioc::Context context;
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
    EXPECT_TRUE(PictureLines().empty());
}

TEST_F(OffersTest, TheEnergyLotsAreCountedAndTheirPicturesComeBeforeTheWorkersOnes) {
    energy.offers = {Lot(1, 11), Lot(2, 12)};
    workers.offers = {Worker(30), nullptr, Worker(31)};
    BindServices();
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 2) << "the special offers plus the energy lots";
    EXPECT_EQ(command.DeliveredCount(), 0);
    ASSERT_EQ(PictureLines().size(), 1u);
    EXPECT_NE(PictureLines()[0].find("Offer pictures 11, 12, 30, 31 "), std::string::npos)
        << PictureLines()[0];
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
    const std::vector<std::string> lines = PictureLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Offer pictures 7, 11, 30 "), std::string::npos) << lines[1];
}

// Without energy lots, and without the workers service that the game does not have yet, there is
// no picture to ask for.
TEST_F(OffersTest, WithoutOffersTheCommandAsksForNothing) {
    BindServices(false);
    DownloadOffersImagesCommand command;
    context.GetInjectionBinder().InjectInto(command);
    command.Execute();
    EXPECT_EQ(command.RequestedCount(), 0);
    EXPECT_TRUE(PictureLines().empty());
}

// Each update of the offers runs a new command over the current offers.
TEST_F(OffersTest, EveryOffersUpdateAsksForThePicturesAgain) {
    BindServices();
    SignalOffersUpdated& updated = context.GetInjectionBinder().Get<SignalOffersUpdated>();
    updated.Dispatch();
    EXPECT_TRUE(PictureLines().empty());
    energy.offers = {Lot(1, 11)};
    updated.Dispatch();
    energy.offers = {Lot(1, 11), Lot(3, 13)};
    updated.Dispatch();
    const std::vector<std::string> lines = PictureLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Offer pictures 11 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Offer pictures 11, 13 "), std::string::npos) << lines[1];
}

}  // namespace offers_tests
}  // namespace fd
