/*
 * Checks how coins build up in the city taxes service, over a fake server and a fake clock. A test
 * loads a record by having the service ask for it and then calling the callback the fake endpoints
 * kept, and moves time by ticking the one running fake timer. Results are read from the service's
 * own record, from two signal listeners and from the rig's profile and analytics. A timer has to
 * be fetched again after a collection, which cancels the old one.
 */
#include <memory>
#include <vector>

#include "CityServicesRig.h"
#include "city/production/CityTaxesService.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/PlayerRecords.h"

#include <gtest/gtest.h>

namespace fd::test::city_services {
namespace {

CityTaxes Record(int coins, float perSecond, float cityHallTime) {
    CityTaxes taxes;
    taxes.CurrentCoins = coins;
    taxes.CoinsPerSecond = perSecond;
    taxes.LeftCityHallTime = cityHallTime;
    return taxes;
}

// The taxes service of the rig, initialised.
class Taxes {
public:
    // The listeners are attached before Init, so the change that Init raises is counted and
    // `changed` is already 1 when a test body starts.
    Taxes() {
        service = &dynamic_cast<CityTaxesService&>(rig.Get<ICityTaxesService>());
        changedConnection = service->TaxesChanged().AddListener([this] { ++changed; });
        collectedConnection =
            service->TaxesCollected().AddListener([this](int coins) { collected.push_back(coins); });
        service->Init();
    }
    ~Taxes() { service->Dispose(); }
    Taxes(const Taxes&) = delete;
    Taxes& operator=(const Taxes&) = delete;

    // Loads `record` as the server's answer.
    void Load(const CityTaxes& record) {
        service->LoadNewTaxes({});
        ASSERT_FALSE(rig.endpoints.taxesAsks.empty());
        rig.endpoints.taxesAsks.back()(record);
    }
    // Gives null both when no timer runs and when more than one does, so an accrual left running
    // beside a new one fails an ASSERT_NE on the result.
    std::shared_ptr<FakeServerTimer> Timer() const {
        const auto running = rig.clock.Running();
        return running.size() == 1 ? running[0] : nullptr;
    }
    int Coins() const { return service->CityTaxes()->CurrentCoins; }

    Rig rig;
    CityTaxesService* service = nullptr;
    int changed = 0;
    std::vector<int> collected;
    signals::ScopedConnection changedConnection;
    signals::ScopedConnection collectedConnection;
};

TEST(CityTaxesServiceTest, TheEmptyRecordAtInitStartsNoAccrual) {
    Taxes taxes;
    EXPECT_EQ(taxes.changed, 1);
    EXPECT_TRUE(taxes.rig.clock.started.empty());
    EXPECT_FALSE(taxes.service->AnyTaxesAccrued());
}

TEST(CityTaxesServiceTest, CoinsAccrueAtTheRateUntilTheCityHallTimeIsReached) {
    struct Case {
        const char* name;
        CityTaxes record;
        // Seconds since accrual began, not steps: ticks 1, 2, 3, 4 at 0.5 a second end at 10 + 0.5
        // * 4 = 12.
        std::vector<float> ticks;
        std::vector<int> coins;
        std::vector<bool> changes;
        bool accruingAfter;
    };
    // Up to the limit the fraction is dropped: 10.5 shows 10 and 11.5 shows 11. Past it the time
    // is held at the limit and a half goes to the even number: 10 + 0.5 * 5 = 12.5 gives 12, and
    // 10 + 0.5 * 7 = 13.5 gives 14.
    const Case cases[] = {
        {"half a coin a second",
         Record(10, 0.5f, 3600),
         {1, 2, 3, 4},
         {10, 11, 11, 12},
         {false, true, false, true},
         true},
        {"a tick at the city hall time still counts", Record(10, 0.5f, 4), {4}, {12}, {true}, true},
        {"beyond it 12.5 coins round to 12", Record(10, 0.5f, 5), {6}, {12}, {true}, false},
        {"and 13.5 to 14", Record(10, 0.5f, 7), {8}, {14}, {true}, false},
        {"a rate of 0 keeps the count", Record(10, 0.0f, 3600), {1, 100}, {10, 10}, {false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Taxes taxes;
        taxes.Load(c.record);
        ASSERT_NE(taxes.Timer(), nullptr);
        EXPECT_GT(taxes.Timer()->duration, 1e38f) << "the accrual timer never ends by itself";
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            // Taken anew before each tick, because the load and earlier ticks raise changes too; a
            // tick that leaves the whole number alone must raise none.
            const int before = taxes.changed;
            taxes.Timer()->Tick(c.ticks[i]);
            EXPECT_EQ(taxes.Coins(), c.coins[i]) << "at " << c.ticks[i] << " s";
            EXPECT_EQ(taxes.changed > before, c.changes[i]) << "at " << c.ticks[i] << " s";
            if (i + 1 < c.ticks.size()) {
                ASSERT_NE(taxes.Timer(), nullptr);
            }
        }
        EXPECT_EQ(taxes.Timer() != nullptr, c.accruingAfter);
        EXPECT_EQ(taxes.service->IsAccruing(), c.accruingAfter);
    }
}

TEST(CityTaxesServiceTest, ARecordWithoutCityHallTimeIsHeardOnceAndStartsNothing) {
    Taxes taxes;
    const int before = taxes.changed;
    taxes.Load(Record(30, 0.5f, 0));
    EXPECT_EQ(taxes.changed, before + 1);
    EXPECT_EQ(taxes.Timer(), nullptr);
    EXPECT_TRUE(taxes.service->AnyTaxesAccrued());
}

TEST(CityTaxesServiceTest, ACollectionEmptiesAtOnceAndTheAnswerPaysOnceAndRestartsAccrual) {
    Taxes taxes;
    taxes.rig.profile.resources.soft = 100;
    taxes.Load(Record(10, 0.5f, 3600));
    // Held before Collect, since Timer() looks at running timers alone and cannot reach this one
    // once it is cancelled.
    const std::shared_ptr<FakeServerTimer> accrual = taxes.Timer();
    const int before = taxes.changed;
    taxes.service->Collect();
    EXPECT_EQ(taxes.Coins(), 0);
    EXPECT_EQ(taxes.changed, before + 1);
    EXPECT_FALSE(taxes.service->AnyTaxesAccrued()) << "while the collection is under way";
    EXPECT_TRUE(accrual->cancelled);
    EXPECT_EQ(taxes.Timer(), nullptr);
    ASSERT_EQ(taxes.rig.endpoints.collects.size(), 1u);
    EXPECT_EQ(taxes.rig.profile.resources.soft, 100) << "nothing is paid before the answer";

    // The answer's 120 is paid, not the 10 coins shown before: 100 + 120 = 220. Its record also
    // replaces the emptied one, so two seconds at 1.0 lead from 3 to 5.
    taxes.rig.endpoints.collects[0](120, Record(3, 1.0f, 600));
    EXPECT_EQ(taxes.collected, (std::vector<int>{120}));
    EXPECT_EQ(taxes.rig.profile.resources.soft, 220);
    ASSERT_EQ(taxes.rig.analytics.increases.size(), 1u);
    EXPECT_EQ(taxes.rig.analytics.increases[0].type, CurencyType::Coins);
    EXPECT_EQ(taxes.rig.analytics.increases[0].amount, 120);
    EXPECT_EQ(taxes.rig.analytics.increases[0].source, AwardSourcePlace::Tax);
    EXPECT_EQ(taxes.Coins(), 3);
    ASSERT_NE(taxes.Timer(), nullptr) << "accrual starts again from the answer's record";
    taxes.Timer()->Tick(2);
    EXPECT_EQ(taxes.Coins(), 5);
}

TEST(CityTaxesServiceTest, DisposeStopsAccrualAndDropsLateAnswers) {
    Taxes taxes;
    taxes.Load(Record(10, 0.5f, 3600));
    const std::shared_ptr<FakeServerTimer> accrual = taxes.Timer();
    // Leaves a second request open while the first record accrues; its 50 coins, arriving after
    // Dispose, must not replace the 10. The fixture's destructor disposes again, so Dispose has to
    // bear a second call.
    taxes.service->LoadNewTaxes({});
    taxes.service->Dispose();
    EXPECT_TRUE(accrual->cancelled);
    taxes.rig.endpoints.taxesAsks.back()(Record(50, 1.0f, 60));
    EXPECT_EQ(taxes.Coins(), 10);
    EXPECT_TRUE(taxes.rig.clock.Running().empty());
}

}  // namespace
}  // namespace fd::test::city_services
