#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/merge/MergeService.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"
#include "server/ServerCommunicatorStub.h"
#include "support/BuildingKindFakes.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_service_tests {

constexpr int kType = 21;

// A mergeable building whose own merge step raises its level (unless told not to) and completes
// at once, as ordinary buildings do.
class Twin : public MapBuilding, public IMergeable {
public:
    bool MergeIsEnabled() const override { return true; }
    bool IsMergeInProgress() const override { return mergeInProgress; }
    void SetMergeInProgress(bool value) override { mergeInProgress = value; }
    void StartMerging(Id_IMapObject, std::function<void()> callback) override {
        ++mergesStarted;
        if (raises) {
            Level(Level() + 1);
        }
        IsVerificated(true);  // the model confirms its merge itself, as a building does
        if (callback) {
            callback();
        }
    }
    bool mergeInProgress = false;
    bool raises = true;
    int mergesStarted = 0;
};
class CropTwin final : public Twin, public ICropBuilding {};

std::shared_ptr<Twin> MakeTwin(int mapId, int level, bool standing, bool crop = false) {
    std::shared_ptr<Twin> twin = crop ? std::make_shared<CropTwin>() : std::make_shared<Twin>();
    twin->ObjectTypeID(Id_IMapObjectType(kType));
    twin->ArtId(kType);
    twin->Level(level);
    twin->MapID(Id_IMapObject(mapId));
    twin->SectorId(Id<IBusinessSector>(1));
    twin->MapPosition(Vector2F(static_cast<float>(mapId), 3.0f));
    twin->Dimensions(Vector2F(2.0f, 2.0f));
    twin->IsVerificated(true);
    twin->IsConstructFinished(standing);
    return twin;
}

Price Soft(int soft, int hard = 0) {
    Price price;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    price.PriceType = hard > 0 ? (soft > 0 ? static_cast<PriceType>(3) : PriceType::Hard) : PriceType::Soft;
    return price;
}

// A wallet of soft and hard currency that checks every currency of a price and records what it
// was asked and what it gave.
class Wallet final : public FakePlayerResources {
public:
    using FakePlayerResources::IsEnoughForBuy;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    bool IsEnoughForBuy(const Price* price, bool, PopupCallback) override {
        checked.push_back(*price);
        return price->SoftPrice <= soft && price->HardPrice <= hard;
    }
    bool RemoveCurrencyOrProduct(const Price* price) override {
        removed.push_back(*price);
        soft -= price->SoftPrice;
        hard -= price->HardPrice;
        return true;
    }
    std::vector<Price> checked;
    std::vector<Price> removed;
};
class Profile final : public FakePlayerProfile {
public:
    IPlayerResources& PlayerResources() override { return wallet; }
    Wallet wallet;
};

// The shop: the entries it sells by type, and the shop prices it took.
class Shop final : public IBuildingShopService {
public:
    const BuildingItemDataList* GetBuildingDataListById(int buildingId) const override {
        const auto found = entries.find(buildingId);
        return found != entries.end() ? &found->second : nullptr;
    }
    bool BuildingShopUpdated() const override { return true; }
    void PayAndRemoveFromStorage(IMapObject& mapObject) override {
        paidFor.push_back(mapObject.MapID().Value());
    }
    void Sell(int type, const Price& price) {
        auto item = std::make_shared<BuildingItemData>();
        item->Id = type;
        item->Instance = std::make_shared<BuildingInstanceData>();
        item->Instance->Price = price;
        entries[type] = {item};
    }
    std::map<int, BuildingItemDataList> entries;
    std::vector<int> paidFor;
};

class Timers final : public ITimerService {
public:
    std::shared_ptr<ITimer> GetActiveTimer(TimerType, int) override { return nullptr; }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    using ITimerService::GetTimersData;
    const TimersData* GetTimersData(TimerType type, int, int) const override {
        return type == TimerType::MergeTimer && mergeTimer ? &*mergeTimer : nullptr;
    }
    std::optional<TimersData> mergeTimer;
};

// The merge requests the service sends, as "<call> <source> -> <target> <from shop>".
class Server final : public ServerCommunicatorStub {
public:
    void StartBuildingMerge(int source, int target, Vector2F, Vector2F, Id<IBusinessSector>, bool fromShop,
                            SyncCallback) override {
        sent.push_back("StartBuildingMerge " + std::to_string(source) + " -> " + std::to_string(target) +
                       (fromShop ? " shop" : ""));
    }
    void BuildingMerge(int source, int target, Vector2F, Vector2F, Id<IBusinessSector>, bool fromShop,
                       SyncCallback) override {
        sent.push_back("BuildingMerge " + std::to_string(source) + " -> " + std::to_string(target) +
                       (fromShop ? " shop" : ""));
    }
    std::vector<std::string> sent;
};

// The merge service of the game's context (its own group binds it) over the game's platform
// services, with the wallet, the shop, the timers, the catalogue and the server as doubles.
class MergeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        testing::GameContextValues values;
        values.engine = &engine;
        values.platform = &platform;
        values.popupManager = &popups;
        values.uiManager = &panels;
        values.cityMapSettings = std::make_shared<test::FakeCityMapSettings>();
        values.rebind = [this](FarrowdaleGameContext& game) {
            ioc::InjectionBinder& binder = game.GetInjectionBinder();
            ServerFacadeKeys::Bind(binder).ToValue(server);
            binder.Bind<IPlayerProfile>().ToValue(std::static_pointer_cast<IPlayerProfile>(profile));
            binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
            binder.Bind<ITimerService>().ToValue(std::static_pointer_cast<ITimerService>(timers));
            binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
            binder.Bind<IGameManager>().ToValue(std::make_shared<testing::GameManagerStub>());
            binder.Bind<tween::Tweener>().ToValue(tweener);
            binder.Bind<IQueltAnalytics>().ToValue(std::make_shared<testing::QueltAnalyticsStub>());
            binder.Bind<IConstructionController>().ToValue(
                std::static_pointer_cast<IConstructionController>(construction));
        };
        // The scene's view settings, as the game root hands them over.
        context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
        testing::StartGameContext(context, std::move(values));
        service = context.GetInjectionBinder().GetInstance<IMergeService>().get();
        ASSERT_NE(dynamic_cast<MergeService*>(service), nullptr) << "the merge group binds the service";
        // The level-3 entry: 90 coins, and its merge experience.
        next = MakeTwin(0, 3, true);
        next->CostPrice(Soft(90));
        catalogue->entries[{kType, 3}] = next;
        catalogue->entries[{kType, 2}] = MakeTwin(0, 2, true);
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    bool Logged(const std::string& text) const {
        const auto lines = log.PlainMessages();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    PlatformServices platform{engine};
    ShowingPopupManager popups;
    PanelsUiManager panels;
    FarrowdaleGameContext context;
    std::shared_ptr<Server> server = std::make_shared<Server>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<testing::ConstructionControllerStub> construction =
        std::make_shared<testing::ConstructionControllerStub>();
    std::shared_ptr<Twin> next;
    IMergeService* service = nullptr;
    engine::ScopedLogCapture log;

private:
    LoggingChannel m_channels = LoggingChannel::All;
};

// What a merge costs: a standing building pays the next level's cost; a new one from the shop pays
// the shop price with it, checked together currency by currency (either alone being affordable is
// not enough); a crop merge is free for this merge only; a new building the shop does not sell is
// refused with an error and pays nothing.
TEST_F(MergeServiceTest, TheMergePriceIsCheckedAndTakenWhole) {
    struct Row {
        const char* name;
        bool standing;
        bool crop;
        std::optional<Price> shopPrice;
        int soft, hard;
        bool merges;
        int softAfter, hardAfter;
        std::string logged;
    };
    const Row rows[] = {
        {"a standing twin", true, false, std::nullopt, 100, 0, true, 10, 0, {}},
        {"a standing twin the wallet cannot pay", true, false, std::nullopt, 89, 0, false, 89, 0, {}},
        {"a shop building paying both", false, false, Soft(30, 1), 120, 1, true, 30, 1, {}},
        {"a shop building paying either alone but not both",
         false,
         false,
         Soft(30, 1),
         100,
         1,
         false,
         100,
         1,
         {}},
        {"a shop building the shop does not sell", false, false, std::nullopt, 500, 5, false, 500, 5,
         "The shop sells no building of type 21"},
        {"a crop merge", true, true, std::nullopt, 0, 0, true, 0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh doubles, and a frame for the guard of the last row's merge to be released.
        engine.Tick(0.02f);
        engine.Tick(0.02f);
        log.Clear();
        profile->wallet.checked.clear();
        profile->wallet.removed.clear();
        shop->entries.clear();
        shop->paidFor.clear();
        server->sent.clear();
        profile->wallet.soft = row.soft;
        profile->wallet.hard = row.hard;
        if (row.shopPrice) {
            shop->Sell(kType, *row.shopPrice);
        }
        const auto target = MakeTwin(112, 2, true, row.crop);
        const auto dragged = MakeTwin(111, 2, row.standing, row.crop);
        service->TryPerformMerge(target, dragged);
        EXPECT_EQ(target->Level(), row.merges ? 3 : 2);
        // The wallet pays the next level's cost; the shop takes its own price (PayAndRemoveFromStorage).
        EXPECT_EQ(profile->wallet.soft, row.softAfter);
        EXPECT_EQ(profile->wallet.hard, row.hardAfter);
        EXPECT_EQ(shop->paidFor.size(), row.merges && !row.standing ? 1u : 0u);
        EXPECT_EQ(server->sent.size(), row.merges ? 1u : 0u);
        if (!row.logged.empty()) {
            EXPECT_TRUE(Logged(row.logged));
        }
        EXPECT_EQ(next->CostPrice().SoftPrice, 90) << "the catalogue entry keeps its price";
    }
}

// A merge of a standing pair: the next level's cost taken once, the server told with "merge", the
// same pair again within the frame refused by the guard.
TEST_F(MergeServiceTest, TheSamePairTwiceInOneFrameMergesOnce) {
    profile->wallet.soft = 500;
    const auto target = MakeTwin(112, 2, true);
    target->raises = false;  // its merge completes later, so the pair stays alike
    const auto dragged = MakeTwin(111, 2, true);
    service->TryPerformMerge(target, dragged);
    service->TryPerformMerge(target, dragged);
    EXPECT_EQ(target->mergesStarted, 1);
    EXPECT_EQ(profile->wallet.removed.size(), 1u);
    EXPECT_EQ(server->sent, std::vector<std::string>{"BuildingMerge 111 -> 112"});
    EXPECT_TRUE(Logged("Merge already in progress"));
    // The guard is released on the next frame.
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    service->TryPerformMerge(target, dragged);
    EXPECT_EQ(target->mergesStarted, 2);
}

// A pair that may not merge ends with the warning and changes nothing.
TEST_F(MergeServiceTest, ARefusedPairChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(Twin& target, Twin& dragged)> prepare;
        std::string logged;
    };
    const Row rows[] = {
        {"a target still landing", [](Twin& target, Twin&) { target.IsLanding(true); }, {}},
        {"a removed dragged building", [](Twin&, Twin& dragged) { dragged.IsRemovedBuilding(true); },
         "[MergeService] TryPerformMerge: Merging Cancelled - The building to merge with was removed"},
        {"twins of other levels", [](Twin& target, Twin&) { target.Level(1); }, "is non mergeable!"},
        {"an unverified target", [](Twin& target, Twin&) { target.IsVerificated(false); },
         "is non mergeable!"},
        {"a target merging already", [](Twin& target, Twin&) { target.mergeInProgress = true; },
         "is non mergeable!"},
    };
    profile->wallet.soft = 500;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const auto target = MakeTwin(112, 2, true);
        const auto dragged = MakeTwin(111, 2, true);
        row.prepare(*target, *dragged);
        const int level = target->Level();
        service->TryPerformMerge(target, dragged);
        EXPECT_EQ(target->Level(), level);
        EXPECT_EQ(target->mergesStarted, 0);
        EXPECT_TRUE(profile->wallet.removed.empty());
        EXPECT_TRUE(server->sent.empty());
        if (row.logged.empty()) {
            EXPECT_FALSE(Logged("[MergeService]"));
        } else {
            EXPECT_TRUE(Logged(row.logged)) << row.logged;
        }
    }
}

// With a merge timer for the target, the merge is announced with StartBuildingMerge, the target is
// marked as merging and nothing of the next level is paid.
TEST_F(MergeServiceTest, AMergeTimerMakesATimedMerge) {
    timers->mergeTimer = TimersData{};
    profile->wallet.soft = 500;
    const auto target = MakeTwin(112, 2, true);
    const auto dragged = MakeTwin(111, 2, true);
    service->TryPerformMerge(target, dragged);
    EXPECT_EQ(server->sent, std::vector<std::string>{"StartBuildingMerge 111 -> 112"});
    EXPECT_TRUE(target->IsMergeInProgress());
    EXPECT_EQ(target->mergesStarted, 0);
    EXPECT_TRUE(profile->wallet.removed.empty());
}

}  // namespace merge_service_tests
}  // namespace fd::test
