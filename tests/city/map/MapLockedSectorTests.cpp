/*
 * Follows a locked sector from its first deposit to its unlocking. A deposit lowers the remaining
 * points and is sent to the server, and the one that completes the sector starts a timer, unlocks
 * at once or leaves the start to the player, depending on price, workers and timer data. Fakes for
 * timers, workers, deposits and the wallet record the calls and hold the answers a test sets. The
 * model reaches them through the binder, so a test that skips BindAll shows how it behaves without
 * them.
 */
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "city/map/MapLockedSector.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/MapObjectServices.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/server/IDepositEndpoints.h"
#include "server/ServerEndpointStubs.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_locked_sector_tests {

// The sector's id in these tests. The timer fake knows only this one, both as the map id of a
// running timer and as the type id of a configuration.
constexpr int kSectorId = 31;

// A configuration's target naming the sector by its type id only.
TargetData SectorTypeTarget() {
    TargetData target;
    target.TypeId = kSectorId;
    return target;
}

// Timer configurations by (kind, type id, level); StartTimerOnServer registers a stepped timer
// unless told to fail.
class FakeTimerService final : public ITimerService {
public:
    // Empty means that the sector has no timer data. No timer can be started then, whatever
    // startFails says.
    std::optional<TimersData> configuration;
    bool startFails = false;
    // Set by a successful start. Neither a failed start nor ConfirmTimer clears it, so it can
    // still hold the timer of an earlier start.
    std::shared_ptr<test::SteppedTimer> active;
    std::vector<TargetData> started;
    std::vector<std::pair<TimerType, int>> confirmed;

    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        return type == TimerType::LockedSectorTimer && mapId == kSectorId ? active : nullptr;
    }
    void ConfirmTimer(TimerType type, int mapId) override { confirmed.emplace_back(type, mapId); }
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType type, const TargetData& target) override {
        EXPECT_EQ(type, TimerType::LockedSectorTimer);
        // Recorded before the failure check, so a start that fails still counts as a call. The
        // table of completed deposits relies on this when it expects one start and one immediate
        // unlock.
        started.push_back(target);
        if (startFails || configuration == std::nullopt) {
            return nullptr;
        }
        active = std::make_shared<test::SteppedTimer>();
        active->Start(static_cast<float>(configuration->Duration), 0, {}, {});
        return active;
    }
    using ITimerService::GetTimersData;
    const TimersData* GetTimersData(TimerType type, int typeId, int level) const override {
        const bool matches = type == TimerType::LockedSectorTimer && typeId == kSectorId && level == 0;
        // The pointer leads into the configuration member and is good only until a test replaces
        // or empties it.
        return matches && configuration ? &*configuration : nullptr;
    }
};

class FakeWorkers final : public IWorkersService {
public:
    // Independent of the timer configuration and the same for any id, so a test that wants a
    // worker timer sets this flag as well as the configuration.
    bool needWorker = false;
    const std::vector<std::shared_ptr<WorkerLotData>>* Offers() const override { return nullptr; }
    bool IsTimerNeedWorker(int) const override { return needWorker; }
};

// Keeps what was sent and never runs the completion callback. What the tests see after a deposit
// therefore happens without waiting for the server's answer.
class RecordingDeposits final : public test::DepositEndpointsStub<IDepositEndpoints> {
public:
    struct Sent {
        int sector;
        int provider;
        engine::Vector2Int cell;
        BusinessSectorsTypes bss;
    };
    std::vector<Sent> sent;
    void AddLockedSectorDeposit(int sector, int provider, engine::Vector2Int cell, BusinessSectorsTypes bss,
                                std::function<void()>) override {
        sent.push_back({sector, provider, cell, bss});
    }
};

class Wallet final : public test::FakePlayerResources {
public:
    bool canPayWorkers = false;
    // Ignores the price it is given: the flag alone decides whether the workers can be paid.
    bool IsEnoughForBuyWorkers(Vector3F) override { return canPayWorkers; }
};

// A debris that gives its amount; a plain provider is not a map object.
class SectorDebris final : public MMapObject, public IDepositProvider {
public:
    explicit SectorDebris(int amount) : m_amount(amount) {}
    int DepositAmount() const override { return m_amount; }

private:
    int m_amount;
};

class PlainProvider final : public IDepositProvider {
public:
    int DepositAmount() const override { return 5; }
};

class MapLockedSectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The active channels are a setting shared beyond this fixture. All are switched on so
        // that the expected lines can be captured, and TearDown puts the old value back for the
        // tests that follow.
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        // Made with the binder before BindAll has run, so services bound later have to be looked
        // up through that binder.
        binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
        binder.Bind<MapLockedSector>().To<MapLockedSector>();
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    // The services the game binds; each test leaves out what it needs missing.
    void BindAll() {
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<IWorkersService>().ToValue(workers);
        binder.Bind<IDepositEndpoints>().ToValue(deposits);
        binder.Bind<IPlayerResources>().ToValue(wallet);
    }
    // A sector of `total` points with `missing` still to pay in, priced or not.
    std::shared_ptr<MapLockedSector> Make(float total, float missing, bool priced) {
        auto sector = std::make_shared<LockedSector>();
        sector->Id = kSectorId;
        sector->Width = 3;
        sector->Height = 2;
        if (priced) {
            Price price;
            price.SoftPrice = 100;
            price.PriceType = PriceType::Soft;
            sector->Price = price;
        }
        sector->Init();
        auto model = binder.GetInstance<MapLockedSector>();
        model->LockedSector = sector;
        // Total and missing points are set directly, so a test can start at any stage. Make(5, 2,
        // false) is a sector with 3 of 5 points paid, and a negative missing value is possible
        // too.
        model->TotalDeposit(total);
        model->RemainingDeposit(missing);
        return model;
    }
    std::shared_ptr<SectorDebris> DebrisAt(int amount, Vector2F cell) {
        auto debris = std::make_shared<SectorDebris>(amount);
        // These values come back in the first test: map id 77 as the provider sent to the server,
        // and sector id 5 as the Farm business sector.
        debris->MapID(Id_IMapObject(77));
        debris->MapPosition(cell);
        debris->SectorId(fd::Id<IBusinessSector>(5));
        return debris;
    }
    // Counts the captured lines that contain the text, not its occurrences, so a message may carry
    // more around the expected part.
    int CountLogged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.PlainMessages()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::ScopedLogCapture log;
    ioc::InjectionBinder binder;
    FakeTimerService timers;
    FakeWorkers workers;
    RecordingDeposits deposits;
    Wallet wallet;

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

TEST_F(MapLockedSectorTest, DepositsAreTakenUntilNothingRemainsThenTheTimerStarts) {
    BindAll();
    timers.configuration = TimersData{4, TimerType::LockedSectorTimer, SectorTypeTarget(), false, 60};
    const auto model = Make(3, 3, false);
    EXPECT_FALSE(model->IsFulfilled());
    const auto debris = DebrisAt(5, {2.5F, 7.9F});
    model->AddDeposit(debris.get());
    // Paying 5 into 3 missing points leaves 0 and not -2: the surplus is dropped.
    EXPECT_EQ(model->RemainingDeposit(), 0.0F);
    EXPECT_TRUE(model->IsFulfilled());
    ASSERT_EQ(deposits.sent.size(), 1U);
    EXPECT_EQ(deposits.sent[0].sector, kSectorId);
    EXPECT_EQ(deposits.sent[0].provider, 77);
    // The position 2.5, 7.9 becomes cell 2, 7. The fractions are cut off, as rounding would give 8
    // for the second.
    EXPECT_EQ(deposits.sent[0].cell, engine::Vector2Int(2, 7));
    EXPECT_EQ(deposits.sent[0].bss, BusinessSectorsTypes::Farm);
    ASSERT_EQ(timers.started.size(), 1U);
    EXPECT_EQ(timers.started[0].TypeId, kSectorId);
    // The sector is named twice in the timer's target, as the type id and in the locked area data.
    ASSERT_TRUE(timers.started[0].LockedAreaTargetData.has_value());
    EXPECT_EQ(timers.started[0].LockedAreaTargetData->SectorID, kSectorId);
    EXPECT_TRUE(model->IsConstructionInProgress());
    EXPECT_FALSE(model->ReadyToPickUp());

    // A second deposit on the fulfilled sector is refused and sends nothing.
    model->AddDeposit(debris.get());
    EXPECT_EQ(CountLogged("Can not add deposit. Remaining Deposit <= 0"), 1);
    EXPECT_EQ(deposits.sent.size(), 1U);

    // Ticks the whole configured duration of 60 at once. The sector changes from being under
    // construction to being ready, and is never both.
    timers.active->OnServerTick(60);
    EXPECT_FALSE(model->IsConstructionInProgress());
    EXPECT_TRUE(model->ReadyToPickUp());
    model->Unlock();
    // Unlocking confirms the timer under the sector's id. The list holds a single entry, so
    // nothing was confirmed earlier, when the timer started or ran out.
    EXPECT_EQ(timers.confirmed,
              (std::vector<std::pair<TimerType, int>>{{TimerType::LockedSectorTimer, kSectorId}}));
}

TEST_F(MapLockedSectorTest, RefusedDepositsAreLoggedAndChangeNothing) {
    BindAll();
    struct Case {
        const char* name;
        int amount;  // 0 or below; -100 for no provider
        float missing;
        const char* line;
    };
    // Each row breaks one condition only, so the table says nothing about which line is logged
    // when several fail together.
    const std::vector<Case> cases = {
        {"no provider", -100, 3, "Can not add deposit. Invalid deposit value null"},
        {"a zero amount", 0, 3, "Can not add deposit. Invalid deposit value <= 0"},
        {"a negative amount", -4, 3, "Can not add deposit. Invalid deposit value <= 0"},
        {"nothing missing", 2, 0, "Can not add deposit. Remaining Deposit <= 0"},
        {"less than nothing missing", 2, -1, "Can not add deposit. Remaining Deposit <= 0"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each row, since several rows expect the same line exactly once.
        log.Clear();
        const auto model = Make(3, c.missing, false);
        const auto debris = DebrisAt(c.amount, {1, 1});
        // -100 is only a marker for passing null. It is never tested as an amount.
        model->AddDeposit(c.amount == -100 ? nullptr : debris.get());
        EXPECT_EQ(model->RemainingDeposit(), c.missing) << c.name;
        EXPECT_EQ(CountLogged(c.line), 1) << c.name;
    }
    EXPECT_TRUE(deposits.sent.empty());
    EXPECT_TRUE(timers.started.empty());

    // A provider that is not a map object still pays in, but nothing is sent or started.
    log.Clear();
    const auto model = Make(3, 3, false);
    PlainProvider plain;
    model->AddDeposit(&plain);
    // The provider's 5 points are counted before it matters that it is not a map object. The
    // sector ends up fully paid, yet no timer starts.
    EXPECT_EQ(model->RemainingDeposit(), 0.0F);
    EXPECT_EQ(CountLogged("Can not add deposit. Provider is not a Map Object"), 1);
    EXPECT_TRUE(deposits.sent.empty());
    EXPECT_TRUE(timers.started.empty());
}

TEST_F(MapLockedSectorTest, TheCompletedDepositStartsTheTimerOnlyWithoutPriceAndWorkers) {
    // started and confirmed tell the outcomes apart: 1 and 0 is a running timer, 0 and 0 waits for
    // the player, 0 and 1 unlocks without a timer, and 1 and 1 unlocks after a failed start.
    struct Case {
        const char* name;
        bool priced;
        bool configured;
        bool needWorker;
        bool startFails;
        int started;    // StartTimerOnServer calls
        int confirmed;  // unlocks at once
    };
    const std::vector<Case> cases = {
        {"free with a timer", false, true, false, false, 1, 0},
        {"priced: the player starts it", true, true, false, false, 0, 0},
        {"needs a worker: the player starts it", false, true, true, false, 0, 0},
        {"no timer data: unlocks at once", false, false, false, false, 0, 1},
        {"the timer does not start: unlocks at once", false, true, false, true, 1, 1},
    };
    BindAll();
    for (const Case& c : cases) {
        // The fakes are shared by all rows, so the recorded calls are cleared and every setting is
        // written again before the next model is made.
        timers.started.clear();
        timers.confirmed.clear();
        timers.startFails = c.startFails;
        workers.needWorker = c.needWorker;
        timers.configuration = std::nullopt;
        if (c.configured) {
            timers.configuration =
                TimersData{4, TimerType::LockedSectorTimer, SectorTypeTarget(), c.needWorker, 60};
        }
        const auto model = Make(5, 2, c.priced);
        const auto debris = DebrisAt(2, {0, 0});
        // Pays exactly the 2 missing points, so every row completes the sector and only its
        // settings decide what follows.
        model->AddDeposit(debris.get());
        EXPECT_EQ(static_cast<int>(timers.started.size()), c.started) << c.name;
        EXPECT_EQ(static_cast<int>(timers.confirmed.size()), c.confirmed) << c.name;
        EXPECT_EQ(model->IsNeedWorkers(), c.needWorker && c.configured) << c.name;
    }
}

TEST_F(MapLockedSectorTest, WorkersAreNeededOnlyForAWorkerTimerAndPaidFromTheWallet) {
    BindAll();
    const auto model = Make(1, 1, false);
    EXPECT_FALSE(model->IsNeedWorkers()) << "no timer data";
    // True here means that workers do not stand in the way: with none needed, the wallet is not
    // decisive.
    EXPECT_TRUE(model->IsNeedAndCanDecreaseWorkers());
    timers.configuration = TimersData{4, TimerType::LockedSectorTimer, SectorTypeTarget(), true, 60};
    workers.needWorker = true;
    EXPECT_TRUE(model->IsNeedWorkers());
    // Now workers are needed and the wallet cannot pay, so the answer turns false until
    // canPayWorkers is set.
    EXPECT_FALSE(model->IsNeedAndCanDecreaseWorkers());
    wallet.canPayWorkers = true;
    EXPECT_TRUE(model->IsNeedAndCanDecreaseWorkers());
}

TEST_F(MapLockedSectorTest, WithoutTheGamesServicesADepositCountsAndTheSectorOpensNothing) {
    // BindAll is left out on purpose, so the model finds no timers, workers, endpoints or wallet.
    const auto model = Make(3, 3, false);
    const auto debris = DebrisAt(4, {0, 0});
    model->AddDeposit(debris.get());
    EXPECT_EQ(model->RemainingDeposit(), 0.0F);
    EXPECT_FALSE(model->IsNeedWorkers());
    EXPECT_TRUE(model->IsNeedAndCanDecreaseWorkers()) << "no workers needed";
    EXPECT_FALSE(model->ReadyToPickUp());
    EXPECT_FALSE(model->IsConstructionInProgress());
    EXPECT_EQ(model->jPopupManager(), nullptr);
    // The completed deposit went on to unlock the sector, which takes the timer service. Its
    // absence is logged once, with the sector's id.
    EXPECT_EQ(CountLogged("Locked sector 31 cannot be unlocked: the game has no timer service."), 1);
}

TEST_F(MapLockedSectorTest, AnOpeningSectorCountsAsRemovedAndNeverUpgrades) {
    const auto model = Make(3, 3, false);
    EXPECT_FALSE(model->IsRemovedBuilding());
    model->LockedSector->IsBlocked = true;
    EXPECT_TRUE(model->IsRemovedBuilding());
    // Cleared again so that the next check rests on the model's own flag alone. Either of the two
    // is enough to count as removed.
    model->LockedSector->IsBlocked = false;
    model->IsRemovedBuilding(true);
    EXPECT_TRUE(model->IsRemovedBuilding());
    EXPECT_FALSE(model->HaveProductsForUpgrade());
    EXPECT_FALSE(model->CanBeUpgraded());
    // A locked sector offers no signals for these two events and no price for starting the timer,
    // so callers must expect null and an empty value.
    EXPECT_EQ(model->OnTimerStarted(), nullptr);
    EXPECT_EQ(model->OnUnlocked(), nullptr);
    EXPECT_FALSE(model->StartTimerPrice().has_value());
}

}  // namespace map_locked_sector_tests
}  // namespace fd
