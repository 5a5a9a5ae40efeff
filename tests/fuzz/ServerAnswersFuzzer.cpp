// Every answer the server facade reads, through the real request queue, facade and string
// serializer, with a transport that answers the fuzz bytes.
//
// Input: byte 0 chooses the operation (table kOperations), byte 1 the status of the answer (low
// four bits, table kStatuses) and whether it comes compressed ("Compress-Enable: 1", bit 7: the
// body is then read as Base64 of gzip); the rest is the body. Requests that a completion sends in
// turn get the same answer, a few times over. Besides the sanitizers, the target fails when a
// conversion lets an exception escape its worker, when a completion is still waiting after the
// frames that should deliver it, or when an access token the answer handed out shows in a log
// line (checked for tokens of 8 characters or more that the answer holds once).
#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "city/map/CitySectors.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/ShortCityData.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapObjectsData.h"
#include "city/mapobjects/MineRecords.h"
#include "citylife/bubbles/BubbleData.h"
#include "citylife/discovery/DiscoveryData.h"
#include "citylife/orbs/OrbModels.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/roads/CarsData.h"
#include "contracts/server/IErrorData.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "data/foodsupply/FoodSupplyData.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/SerializationConverters.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/LinksConfigData.h"
#include "data/tutorial/TutorialData.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Vector2Int.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tasks/WorkerPool.h"
#include "player/MUserLevelsBalanceData.h"
#include "server/FacadeUnderTest.h"
#include "server/IClientEnvironment.h"
#include "server/IServerTransport.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/MServerRequest.h"
#include "server/PlayerUpdateResponse.h"
#include "server/ServerCommunicator.h"
#include "server/ServerFakes.h"
#include "store/BaseEventData.h"
#include "store/liveevent/LiveEventRecords.h"
#include "support/CatalogueEntryFakes.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "triggers/prompts/PromptData.h"
#include "views/map/VantorMapObjectsGenerator.h"
#include "vocabulary/MaintenanceData.h"
#include "vocabulary/MapCharacterData.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/Vector2F.h"
#include "vocabulary/WorthData.h"

namespace fd::fuzz {
namespace {

// Keeps every request; the harness answers them in order.
class AnsweringTransport final : public IServerTransport {
public:
    void Send(TransportRequest request, Completion completion) override {
        pending.push_back({std::move(request), std::move(completion)});
    }
    std::vector<std::pair<TransportRequest, Completion>> pending;
};

class FixedClientEnvironment final : public IClientEnvironment {
public:
    std::string ClientVersion() const override { return "1.2.3"; }
    std::string BuildSource() const override { return "fuzz"; }
    std::string DeviceModel() const override { return "FuzzPhone"; }
    std::string DeviceType() const override { return "EDITOR"; }
    std::string FirebaseAnalyticId() const override { return "Not Initialized"; }
    std::int64_t UtcMilliseconds() const override { return 1'700'000'000'123; }
    double MonotonicMilliseconds() const override { return 1000.0; }
    std::string NewUuid() override { return "00000000-0000-4000-8000-000000000001"; }
};

class QuietPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings>, ResultCallback) override {}
};

class MemoryLocalData final : public ILocalDataManager {
public:
    void Init(std::string, std::string) override {}
    bool IsDataNew() const override { return entries.empty(); }
    void SaveData() override {}
    void LoadData() override {}
    void AddData(std::shared_ptr<ILocalDataEntry> data) override { entries.push_back(std::move(data)); }
    bool isContains(const ILocalDataEntry& data) const override {
        return std::any_of(entries.begin(), entries.end(),
                           [&data](const auto& entry) { return entry.get() == &data; });
    }
    void Remove(const ILocalDataEntry& data) override {
        std::erase_if(entries, [&data](const auto& entry) { return entry.get() == &data; });
    }
    void ClearData() override { entries.clear(); }
    const std::vector<std::shared_ptr<ILocalDataEntry>>& Entries() const override { return entries; }

    std::vector<std::shared_ptr<ILocalDataEntry>> entries;
};

// Every engine log line of the current input.
std::vector<std::string>& LogLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The access token `link` took from `body`, when it is one a leak could be told by.
std::string TellableToken(const std::string& token, std::string_view body) {
    if (token.size() < 8 || token == "token-1") {
        return {};
    }
    const std::size_t first = body.find(token);
    if (first == std::string_view::npos || body.find(token, first + 1) != std::string_view::npos) {
        return {};
    }
    return token;
}

tasks::WorkerPool& Pool() {
    static tasks::WorkerPool pool{1};
    return pool;
}

// The queue and the facade wired as the game wires them, fresh for each input.
struct Link {
    Link() {
        prefs.DeviceId("device-1");
        build.BundleVersion(12);
        network._currentServer.emplace();
        network._currentServer->GameServerUrl = "https://game.example";
        network._pingSettings.push_back({"https://list.example", "/servers"});

        queue.jTransport = &transport;
        queue.jServerCommunicator = &communicator;
        queue.jNetworkSettings = &network;
        queue.jTimerManager = &timers;
        queue.jPopupManager = &popups;
        queue.jGamePrefs = &prefs;
        queue.jSignalReloadApplication = &reload;
        queue.jPlayerExperience = &player;
        queue.jPlayerResources = &player;
        queue.jBuildSettings = &build;
        queue.jClientEnvironment = &environment;
        queue.jLocalDataManager = &localData;
        queue.jStringSerializer = &serializer;
        queue.jFrameHooks = &frames;
        communicator.Wire({&queue, &serializer, &localData, &prefs, &build, &network, &reload, nullptr});
        serializer.jWorkerPool = &Pool();
        RegisterMarketplaceConverters(serializer.Converters());

        // The balance cache announces the level table, so that it is asked for.
        auto keeper = std::make_shared<LocalReuqestDataKeeper>();
        keeper->ApplyAnnouncedEtags({{"v1/game/level", "lv1"}});
        localData.AddData(std::move(keeper));
    }
    ~Link() { Pool().WaitIdle(); }

    // Runs a few frames (the queue sends a request at the frame after it was queued), lets the
    // worker finish and delivers every completion, one per tick as the game does.
    void Deliver() {
        for (int tick = 0; tick < 3; ++tick) {
            frames.Tick(1.0f / 60.0f);
        }
        Pool().WaitIdle();
        const std::vector<std::exception_ptr> escaped = Pool().TakeUnhandledErrors();
        Require(escaped.empty(), "an exception escaped a conversion on the worker");
        for (int tick = 0; tick < 8 && serializer.PendingCompletions() > 0; ++tick) {
            serializer.DispatcherWorker();
            frames.Tick(1.0f / 60.0f);
        }
        Require(serializer.PendingCompletions() == 0, "a conversion's completion was not delivered");
    }

    AnsweringTransport transport;
    FixedClientEnvironment environment;
    test::FixedTimerManager timers;
    test::FixedPlayer player;
    QuietPopupManager popups;
    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    MemoryLocalData localData;
    SignalReloadApplication reload;
    engine::ManualFrameHooks frames;
    JsonStringSerializer serializer;
    MServerRequest queue;
    test::FacadeUnderTest communicator;
};

using Operation = std::function<void(Link& link, std::string_view body)>;

// The models of the unlock answers' buildings: every one a stand-in of the default building.
ioc::InjectionBinder& UnlockModels() {
    static ioc::InjectionBinder& models = []() -> ioc::InjectionBinder& {
        static ioc::InjectionBinder binder;
        binder.Bind<IMapBuilding>().To<test::FakeCatalogueBuilding>();
        return binder;
    }();
    return models;
}

const std::array<Operation, 151>& Operations() {
    static const std::array<Operation, 151> operations = {
        [](Link& l, std::string_view) { l.communicator.Authorize([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.Logout([] {}); },
        [](Link& l, std::string_view) { l.communicator.MarkUserToContinuePlayOnCurrentServer([] {}); },
        [](Link& l, std::string_view) {
            l.communicator.BindSocialNetwork("google", "social-1", SelectWorld::Current, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.BindDeviceIdToSocialNetwork("google", "social-1", [] {});
        },
        [](Link& l, std::string_view) { l.communicator.ConnectGameCenter(true, [] {}); },
        [](Link& l, std::string_view) { l.communicator.GetAvailableServers([](const auto&) {}); },
        [](Link& l, std::string_view) {
            ServerSettings server;
            server.Name = "a";
            server.GameServerUrl = "https://game.example";
            l.communicator.GetPing(
                server, [](int, const ServerSettings&) {}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.GetMigrationRewards([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.ApplyPlayerUpdate([](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.LoadGameBalanceHashes({{"v1/game/level", "lv0"}}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.LoadUserProfile(nullptr, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.LoadUserLevels(nullptr, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetServerTime([](std::int64_t) {}); },
        [](Link& l, std::string_view) { l.communicator.GetActualTimers([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetTimersData([](const auto&) {}); },
        // The tutorials: the general tutorial's configuration and steps, the hints, the opening
        // tutorial's progress.
        [](Link& l, std::string_view) { l.communicator.GetTutorialData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.SoftTutorialStepCompleted(3); },
        [](Link& l, std::string_view) { l.communicator.HintTutorialStepCompleted(5, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GeneralTutorialStepCompleted(1, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetHintTutorialStatus([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.HardTutorialStepCompleted([](StepType) {}); },
        [](Link& l, std::string_view) { l.communicator.JumpHardTutorialStep(1012, [] {}); },
        [](Link& l, std::string_view) { l.communicator.LoadLinksConfigData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetEventBaseData([](const auto&) {}, [] {}); },
        [](Link& l, std::string_view) { l.communicator.GetEventFinishedData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.ClaimDailyReward(311, [] {}); },
        [](Link& l, std::string_view) { l.communicator.ClaimStageReward(3, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.FinalizeEvent([] {}); },
        [](Link& l, std::string_view) { l.communicator.LoadDailyBonusBalanceData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.CollectDailyBonus(3, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.SkipTimer(3, 42, false); },
        [](Link& l, std::string_view) { l.communicator.ConfirmTimer(3, 42); },
        [](Link& l, std::string_view) { l.communicator.StartTimer(3, R"({"map_id":42})"); },
        [](Link& l, std::string_view) { l.communicator.GetMaintenanceData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetLocalNotificationsConfig([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.LoadAssetBundleHashes([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.SendFirebaseMessagingToken("push-token", [] {}); },
        [](Link& l, std::string_view) { l.communicator.RestoreIAP([](const auto&) {}, true); },
        // The inline readers, called with the bytes themselves.
        [](Link& l, std::string_view body) { l.communicator.GetAccessTokenFromResponce(body); },
        [](Link&, std::string_view body) {
            (void)ServerCommunicator::GetResponseValue(body, "access_token");
            (void)ServerCommunicator::GetResponseValue(body, "time");
        },
        [](Link&, std::string_view body) {
            (void)SerializationConverters::DeserializeObjectWithoutConverters(body);
        },
        [](Link& l, std::string_view) {
            // A request sent through the queue's own route, its answer kept as text.
            l.queue.SendRequest(
                RequestMethod::GET, RequestParameters{}, "/v1/any", [](const std::string&) {},
                [&l](const std::shared_ptr<IErrorData>& error) { l.communicator.OnRequestError(error); });
        },
        // The economy's balance data and the store's booster and energy answers (added last, so
        // that the operation bytes of the older seeds keep their meaning).
        [](Link& l, std::string_view) { l.communicator.LoadProducts(nullptr, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetCliffsData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetOrders([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetSwapBuildingsData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetBoosters([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.UseBooster(40, 3, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.BuyBooster(3, [](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetEnergyConfig([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetEnergyShopOffers([](const auto&) {}); },
        // The building catalogue, loaded as the start-up loads it into a catalogue of a small context
        // of its own (a new one per input; the last input's goes at the next), every entry read as a
        // stand-in of the default building and made a prototype of the factory.
        [](Link& l, std::string_view) {
            struct Models {
                ioc::InjectionBinder binder;
                Models() {
                    binder.Bind<localization::TranslationTable>().ToValue(
                        std::make_shared<localization::TranslationTable>());
                    binder.Bind<IMapObjectsGenerator>().To<VantorMapObjectsGenerator>().ToSingleton();
                    binder.Bind<IMapObjectsData>().To<MapObjectsData>().ToSingleton();
                    binder.Bind<IMapBuilding>().To<test::FakeCatalogueBuilding>();
                }
            };
            static std::unique_ptr<Models> models;
            models = std::make_unique<Models>();
            l.serializer.MakeModelsWith(models->binder);
            const auto catalogue = models->binder.GetInstance<IMapObjectsData>();
            dynamic_cast<IGameBalanceData&>(*catalogue).LoadData(l.communicator, l.localData, {});
        },
        // The building endpoints' answers: sync, move (with its 409 check), construct, skip (its map
        // id read when it is sent), remove's boolean word, the unlock conditions, a purchase.
        [](Link& l, std::string_view) {
            l.communicator.SyncBuilding(-7, {3, 4}, MapObjectintTypes(1), 2, 1, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.MoveMapObject(
                7, {3, 4}, {5, 6}, MapObjectintTypes(1), 2, 1, [](const auto&) {}, [] {});
        },
        [](Link& l, std::string_view) {
            l.communicator.ConstructMapObject(
                1, 4, {3, 4}, [](const auto&) {}, 1, 0);
        },
        [](Link& l, std::string_view) {
            l.communicator.BuildingSkip([] { return std::string("7"); }, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.BuildingRemove("7", [](bool) {}); },
        // A warehouse product's drop: its map id read from the answer, or the failure.
        [](Link& l, std::string_view) {
            l.communicator.DropProductOnTheMap(
                Id<Product>(4), {{3, 4}}, 1, [](int) {}, [] {});
        },
        [](Link& l, std::string_view) { l.communicator.BuildingsConditionStatus([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetSwappedBuildings([](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.BuyProduct(
                3, "purchase-token", "order-1", [](int, bool) {}, "/v1/event/buy");
        },
        // The city map answers: the maps, the locked sectors and their unlocks (whose buildings are
        // read as stand-ins of the default building), the terrain shop, the clouds, the happiness,
        // the instance tables, the road and adornment removals.
        [](Link& l, std::string_view) { l.communicator.LoadGlobalCityMap(1, 1, 0, [](const auto&) {}); },
        [](Link& l, std::string_view) {
            LoadCityMapResponseModel model;
            model.BusinessSectorId = BusinessSectorsTypes::Farm;
            model.SuccessCallback = [](Id<IUserCity>, std::shared_ptr<ICityMap>, Id<IPlayerProfile>,
                                       BusinessSectorsTypes) {};
            l.communicator.LoadBusinessSectorMap(model);
        },
        [](Link& l, std::string_view) { l.communicator.LoadSubSectors(1, [](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.serializer.MakeModelsWith(UnlockModels());
            CityLockedSector sector;
            sector.LockedSector = std::make_shared<LockedSector>();
            sector.LockedSector->Id = Id<ILockedSector>(2);
            l.communicator.UnlockSubSector(1, sector, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.serializer.MakeModelsWith(UnlockModels());
            l.communicator.UnlockSubSectors(1, {2, 3}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.UnlockTutorialSubSector(1, 2, [](bool) {}); },
        [](Link& l, std::string_view) { l.communicator.GetTerrainShopData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetClouds([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetHappinessInfo([](int) {}); },
        [](Link& l, std::string_view) { l.communicator.LoadBuildingInstancesUnlockData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.RemoveChest(7, [] {}); },
        [](Link& l, std::string_view) { l.communicator.GetHouseUpgrades([](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.DeleteRoad({{12.0f, 30.0f}}, 1, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.RemoveAdornments(1, 7, {{8.0f, 8.0f}}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.GetBuildingsShopData([](const auto&) {}); },
        // The workers shop and the workers balance.
        [](Link& l, std::string_view) { l.communicator.GetWorkerShopOffers([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetBaseWorkerData([](const auto&) {}); },
        // The store's catalogues, purchase confirmations and coin bundles.
        [](Link& l, std::string_view) { l.communicator.LoadInAppShopData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.LoadInAppShopOfferData([](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.BuyInAppProduct(101, "order-1", "token-1", [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.BuyEventBuilding(7, "token-1", "order-1", [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.LoadSoftCurrencyBundles([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.PurchaseSoftCurrencyBundle("3", [] {}); },
        // Production and the agricultural field.
        [](Link& l, std::string_view) {
            l.communicator.StartProduceGood([] { return std::string("501"); }, 1, 2, [](int, int) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.VerifyProduceGood([] { return std::string("7"); }, [](int) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.UnlockFactorySlot([] { return std::string("501"); }, [](int) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.SkipFactoryProduction([] { return std::string("501"); },
                                                 [] { return std::string("1"); }, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.VerifyGrowing([] { return std::string("40"); }, [](int) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.Harvesting([] { return std::string("40"); }, Vector2F(1.0f, 2.0f), 1, [](int) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.FreeSkipAgriculturalGrowing(
                1, [] { return std::string("40"); }, [](bool) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.FertilizeAgriculturalGrowing(
                1, [] { return std::string("40"); }, [](int) {});
        },
        // The generators' claims and one character's data.
        [](Link& l, std::string_view) {
            ClaimedWishData wish;
            wish.Id = 1;
            wish.BuildingId = 21;
            wish.Level = 1;
            l.communicator.ClaimGenerator(7, {wish}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.GetSingleCharacterData(7, [](const auto&) {}); },
        // The reward pools and the claim of a claimable object's rewards.
        [](Link& l, std::string_view) { l.communicator.GetRandomReward([](const auto&) {}); },
        [](Link& l, std::string_view) {
            UsedReward reward;
            reward.RewardId = 3;
            reward.Id = 45;
            reward.Level = 1;
            reward.Claimed = RewardPartitionState::Claimed;
            l.communicator.ClaimCollectable(-2, 1, engine::Vector2Int(12, 13), 1, {reward},
                                            [](const auto&) {}, {});
        },
        // The claim of a rock's mine partition.
        [](Link& l, std::string_view) {
            auto reward = std::make_shared<MineRewardData>();
            reward->Id = 101;
            reward->BuildingId = 21;
            reward->Level = 1;
            reward->SubPartitionState = RewardPartitionState::Claimed;
            l.communicator.ClaimMinePartition(80, 1, engine::Vector2Int(20, 12), 1, 10, false, {reward},
                                              [](const auto&) {});
        },
        // The use requests of deliveries: their answers are only awaited.
        [](Link& l, std::string_view) {
            l.communicator.AddLockedSectorDeposit(12, -4, engine::Vector2Int(3, 5),
                                                  BusinessSectorsTypes::Town, [] {});
        },
        [](Link& l, std::string_view) {
            l.communicator.AddDeposit(150, 33, engine::Vector2Int(3, 5), BusinessSectorsTypes::Town, [] {});
        },
        [](Link& l, std::string_view) {
            l.communicator.AddRequiredMapObject(150, 33, engine::Vector2Int(3, 5), BusinessSectorsTypes::Town,
                                                [] {});
        },
        [](Link& l, std::string_view) {
            l.communicator.AddPlatformRequiredMapObject(160, 33, engine::Vector2Int(3, 5),
                                                        BusinessSectorsTypes::Town, 2, [] {});
        },
        // The food supply: the city's bar, the recipes and slots (and their tutorial twins), a
        // cooking, a feeding and a slot unlock.
        [](Link& l, std::string_view) { l.communicator.GetFoodSupplyCityInfo([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetFoodSupplyData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetTutorialFoodSupplyData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.CookFoodSupplyProducts(1, [](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.CookTutorialFoodSupplyProducts(10, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.FoodSupplyFeedingProducts(205, {{1, 20}, {2, 21}}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.UnlockFoodSupplySlot(205, 3, [](const auto&) {}); },
        // The city's status effects, gifts and taxes, and the running production.
        [](Link& l, std::string_view) { l.communicator.GetStatusEffectsBalanceData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetCityStatusEffects([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.LoadAvailableCitizensGifts([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.ClaimCitizenGift(7, [] {}); },
        [](Link& l, std::string_view) { l.communicator.GetTaxesInfo([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.CollectTaxes([](int, const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetProductionSlots([](const auto&) {}); },
        // A building split into two of the level below.
        [](Link& l, std::string_view) {
            l.communicator.SplitMapBuilding(230, engine::Vector2Int(17, 24), 1,
                                            {engine::Vector2Int(14, 26), engine::Vector2Int(17, 27)},
                                            [](const auto&) {});
        },
        // The order desk's history, a sent order with reward buildings, the displayed orders and a
        // skip.
        [](Link& l, std::string_view) { l.communicator.GetPlayerOrders([](const auto&) {}); },
        [](Link& l, std::string_view) {
            SendOrderData data;
            data.buildings.push_back({17, 24, 1, 26, 2});
            data.requirementId = 3;
            data.rewardId = 4;
            data.index = 1;
            UsedReward reward;
            reward.Id = 26;
            reward.Level = 1;
            reward.Claimed = RewardPartitionState::Completed;
            l.communicator.SendOrder(1, data, {}, {reward}, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            ItemDisplayedOrders displayed;
            displayed.OrderLoadModel.push_back({1, 1, 3, 4, 0});
            l.communicator.SendOrder(0, {}, displayed, {}, {});
        },
        [](Link& l, std::string_view) {
            l.communicator.SkipOrder(1, {1, 1, 3, 4, 0});
        },
        // The cars of the city's roads.
        [](Link& l, std::string_view) { l.communicator.GetCarsData([](const auto&) {}); },
        // The seaport: the ships, their last orders, a sent ship order with a reward building, a
        // skip and the wait skip.
        [](Link& l, std::string_view) { l.communicator.GetShips([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetPlayerShips([](const auto&) {}); },
        [](Link& l, std::string_view) {
            SendOrderData data;
            data.buildings.push_back({17, 24, 1, 26, 2});
            UsedReward reward;
            reward.Id = 26;
            reward.Level = 1;
            reward.Claimed = RewardPartitionState::Completed;
            l.communicator.SendShipOrder(11, data, {reward}, [](const auto&) {});
        },
        [](Link& l, std::string_view) { l.communicator.SkipShipOrder(11); },
        [](Link& l, std::string_view) {
            l.communicator.ConfirmSkipShuffleOrder(11, true, [](const auto&) {});
        },
        // The marketplace's catalogue, use counts, a purchase and the paid refresh.
        [](Link& l, std::string_view) { l.communicator.GetMarketplaceData([](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.GetMarketplaceUserData([](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.BuyMarketplaceItem(2, [](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.BuyRefreshMarketplace([] {}, {}); },
        // The player's hint prompts and the report of an ended one.
        [](Link& l, std::string_view) { l.communicator.GetPrompts([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.SendPromptCompleted(7); },
        // The orbs' batches, lists, start conditions and server orbs, and the discoveries.
        [](Link& l, std::string_view) { l.communicator.GetOrbBatches([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetOrbLists([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetOrbConditions([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetOrbData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetDiscoveryData([](const auto&) {}); },
        // The gift bubbles: the catalogue, the player's, a new gift and a used one.
        [](Link& l, std::string_view) { l.communicator.GetBubbleData([](const auto&) {}); },
        [](Link& l, std::string_view) { l.communicator.GetUserBubbleData([](const auto&) {}); },
        [](Link& l, std::string_view) {
            l.communicator.BubbleAddItems({{120, 1, BusinessSectorsTypes::Town}}, [](const auto&) {});
        },
        [](Link& l, std::string_view) {
            l.communicator.BubbleUseItem({120, 1, BusinessSectorsTypes::Town}, engine::Vector2Int(3, 4), 7,
                                         true, [](const auto&) {});
        },
        // The claim of a caught orb's building.
        [](Link& l, std::string_view) {
            l.communicator.ClaimOrbMapBuildings(3, 1, engine::Vector2Int(12, 7), 2, 301, [](const auto&) {});
        },
        // The bazaar: its offers, the shuffle and its skip, the slots' unlocks and purchases and a
        // loot box.
        [](Link& l, std::string_view) { l.communicator.LoadSouk([](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.ShuffleSouk([](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.SkipSoukShuffleTime([](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.UnlockTopSoukSlot(2, [](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.BuyTopSoukSlot(1, [](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.UnlockBottomSoukSlot(3, [](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.BuyBottomSoukSlot(1, [](const auto&) {}, {}); },
        [](Link& l, std::string_view) { l.communicator.BuySoukLootbox(0, [](const auto&) {}, {}); },
    };
    return operations;
}

constexpr std::array<long, 16> kStatuses = {200, 200, 200, 200, 200, 200, 201, 204,
                                            304, 400, 401, 403, 404, 500, 503, 700};

}  // namespace
}  // namespace fd::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::engine::Log::AddSink(
        [](const fd::engine::LogEntry& entry) { fd::fuzz::LogLines().push_back(entry.message); });
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fd;
    using namespace fd::fuzz;
    if (size < 2) {
        return 0;
    }
    const auto& operations = Operations();
    const Operation& operation = operations[data[0] % operations.size()];
    const long status = kStatuses[data[1] & 0x0f];
    const bool compressed = (data[1] & 0x80) != 0;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);

    engine::PlayerPrefs::DeleteAll();
    LogLines().clear();
    {
        Link link;
        link.communicator.AccessToken("token-1");
        operation(link, body);
        link.Deliver();
        // A completion may send the next request (discovery, the balance cache): answer a few.
        for (std::size_t answered = 0; answered < 4 && answered < link.transport.pending.size(); ++answered) {
            TransportResponse response;
            response.statusCode = status;
            response.hasHeaders = true;
            response.headers.emplace_back("Content-Type", "application/json");
            response.headers.emplace_back("ETag", "lv1");
            if (compressed) {
                response.headers.emplace_back("Compress-Enable", "1");
            }
            response.body = body;
            const IServerTransport::Completion completion = link.transport.pending[answered].second;
            completion(std::move(response));
            link.Deliver();
        }
        link.Deliver();
        const std::string token = TellableToken(link.communicator.AccessToken(), body);
        if (!token.empty()) {
            for (const std::string& line : LogLines()) {
                Require(line.find(token) == std::string::npos,
                        "an access token reached the log in the clear");
            }
        }
    }
    engine::PlayerPrefs::DeleteAll();
    return 0;
}
