/*
 * Tests how PlayerProfile reads the server's JSON answer, passes balances and stock to the wallet
 * and runs the daily bonus interval. Reading fills the profile, and Init or UpdateUser then hands
 * the values to the wallet; Init also starts the bonus timer. The fixture joins the profile to a
 * fake wallet, a manual clock, an adjustable interval and a city filled from the answer. The bonus
 * tests load a streak and a collection time, advance the clock and compare the time left on the
 * running timer.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/engine/Log.h"
#include "player/PlayerProfile.h"
#include "player/ProfileTestDoubles.h"
#include "support/GameConfigStub.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace player_profile_tests {

// A city that reads its name, as the context's city does.
class ReadableCity final : public IUserCity, public IJsonReadable {
public:
    const std::string& CityName() const override { return name; }
    void CityName(std::string value) override { name = std::move(value); }
    fd::Id<IUserCity> Id() const override { return id; }
    void Id(fd::Id<IUserCity> value) override { id = value; }
    fd::CityStatistics& CityStatistics() override { return statistics; }
    const fd::CityStatistics& CityStatistics() const override { return statistics; }
    // Happiness and the map lookups are stubs: a value that is set is dropped, and a lookup finds
    // nothing.
    int Happiness() const override { return 0; }
    void Happiness(int) override {}
    CityMapList& CityMaps() override { return maps; }
    const CityMapList& CityMaps() const override { return maps; }
    void CityMaps(CityMapList value) override { maps = std::move(value); }
    const std::shared_ptr<IGlobalCityMap>& GlobalCityMap() const override { return global; }
    void GlobalCityMap(std::shared_ptr<IGlobalCityMap> value) override { global = std::move(value); }
    std::shared_ptr<ICityMap> GetBusinessSectorById(int) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectInCityByID(Id_IMapObject) const override { return nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectInCityByType(MapObjectintTypes) const override { return nullptr; }
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        // A missing name keeps the present one, whereas a missing id becomes 0.
        name = json.value("name", name);
        id = json.value("id", 0);
    }
    std::string name;
    fd::Id<IUserCity> id;
    fd::CityStatistics statistics;
    CityMapList maps;
    std::shared_ptr<IGlobalCityMap> global;
};

// A configuration whose daily bonus interval the test sets.
class IntervalConfig final : public GameConfigStub {
public:
    int DailyBonusInterval() const override { return interval; }
    // One day in seconds, 24 * 3600, unless a test sets another length.
    int interval = 86400;
};

class PlayerProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        profile.jPlayerResources = &wallet;
        profile.jPlayerExperience = &experience;
        profile.jTimerManager = &clock;
        profile.jUserCity = city;
        profile.jGameConfigData = &config;
        profile.PostConstruct();
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    ConversionContext conversion;  // reads without a game context
    void Read(const std::string& text) { profile.ReadJson(nlohmann::json::parse(text), conversion); }
    // Loads a profile with that streak and collection time and starts it.
    void StartWith(int day, int collectedAt) {
        // The second member is the number of seconds since the collection, not a point in time:
        // 3600 means an hour ago.
        Read(R"({"daily_bonus_day":)" + std::to_string(day) + R"(,"daily_bonus_collected_at":)" +
             std::to_string(collectedAt) + "}");
        profile.Init();
    }
    std::shared_ptr<ManualTimer> RunningTimer() const {
        const auto running = clock.Running();
        // Null stands for no timer as well as for several, so a non-null result proves that
        // exactly one is running.
        return running.size() == 1 ? running.front() : nullptr;
    }

    FakePlayerResources wallet;
    FakePlayerExperience experience;
    ManualTimerManager clock;
    IntervalConfig config;
    // Shared with the profile, so a test can look at what reading an answer wrote into the city.
    std::shared_ptr<ReadableCity> city = std::make_shared<ReadableCity>();
    PlayerProfile profile;
};

TEST_F(PlayerProfileTest, ReadsTheServerAnswerAndHandsTheBalancesAndStockToTheWallet) {
    Read(R"({"id": 77, "level": 4, "experience": 35, "quelt_coins": 500, "premium_coins": 10, "gold": 2,
             "quelt_gems": 3, "bricks": 4, "workers": 6, "max_trade_slots": 5,
             "workers_data": [{"created_at": 1700000000, "duration": 3600, "type": 1}],
             "user_products": {"1": 5, "3": 2}, "tutorial_step": 12, "city": {"id": 9, "name": "Harbour"},
             "seconds_since_registration": 120.5, "social_networks": {"fb": "acc-1"},
             "watch_video": {"9": {"count": 3, "time": 1700000100}},
             "energy": {"value": 20, "last_updated_at": 1700000200, "additional_capacity": 7},
             "is_premium": true})");
    EXPECT_EQ(profile.Id(), fd::Id<IPlayerProfile>(77));
    EXPECT_EQ(profile.CurrentLevel(), 4);
    EXPECT_EQ(profile.CurrentExp(), 35);
    EXPECT_EQ(profile.AvailableTradeSlots(), 5);
    EXPECT_EQ(profile.TutorialStep(), 12);
    EXPECT_EQ(city->name, "Harbour") << "the answer's city fills the context's city";
    EXPECT_EQ(profile.UserCity(), city);
    EXPECT_DOUBLE_EQ(profile.SecondsSinceRegistration(), 120.5);
    EXPECT_EQ(profile.SocialAccounts().at("fb"), "acc-1");
    // The text key 9 of watch_video is read as the panel type QueltCoins.
    EXPECT_EQ(profile.AdData().at(AdTypePanel::QueltCoins).AvailableAdsCount, 3);
    EXPECT_EQ(profile.AdData().at(AdTypePanel::QueltCoins).AdsGenerationTime, 1700000100);
    EXPECT_EQ(profile.Energy().LastUpdatedTime, 1700000200);
    EXPECT_EQ(profile.Energy().BonusCapacity, 7);
    EXPECT_TRUE(profile.IsPremiumUser());

    profile.Init();
    // Answer and wallet use different names: quelt_coins arrive as soft, premium_coins as hard and
    // gold as keys. The seven numbers all differ, so a swapped pair would show.
    EXPECT_EQ(std::tie(wallet.soft, wallet.hard, wallet.keys, wallet.gems, wallet.bricks, wallet.energy,
                       wallet.maxWorkers),
              std::make_tuple(500, 10, 2, 3, 4, 20, 6));
    EXPECT_EQ(wallet.products, (IPlayerResources::ProductMap{{1, 5}, {3, 2}}));
    ASSERT_EQ(wallet.workers.size(), 1u);
    EXPECT_EQ(wallet.workers[0].Duration, 3600);

    // A later answer refills the profile but leaves the wallet alone until UpdateUser.
    Read(R"({"quelt_coins": 900, "user_products": {"2": 1}})");
    EXPECT_EQ(wallet.soft, 500);
    profile.UpdateUser();
    EXPECT_EQ(wallet.soft, 900);
    EXPECT_EQ(wallet.products, (IPlayerResources::ProductMap{{2, 1}})) << "the stock is replaced, not merged";
}

// A plain value that is missing or null keeps its last state, so 40 coins and level 3 survive the
// second answer. A map that is present replaces the old one completely, which drops the fb
// account.
TEST_F(PlayerProfileTest, AbsentOrNullMembersKeepTheirValuesAndMapsAreReplacedWhole) {
    Read(R"({"quelt_coins": 40, "social_networks": {"fb": "a", "gp": "b"}, "level": 3})");
    Read(R"({"quelt_coins": null, "social_networks": {"gp": "c"}})");
    EXPECT_EQ(profile.QueltCoins(), 40);
    EXPECT_EQ(profile.CurrentLevel(), 3);
    EXPECT_EQ(profile.SocialAccounts(), (std::map<std::string, std::string>{{"gp", "c"}}));

    // This profile gets no collaborators, so PostConstruct and the reading of a plain answer have
    // to work without wallet, city or clock.
    PlayerProfile fresh;
    fresh.PostConstruct();
    fresh.ReadJson(nlohmann::json::parse(R"({"level": 1})"), conversion);
    EXPECT_TRUE(fresh.SocialAccounts().empty()) << "an answer without social networks leaves an empty map";
}

TEST_F(PlayerProfileTest, StreakDaysAboveTwentyNineAreStoredAsZero) {
    struct Row {
        int sent;
        int stored;
    };
    // 29 is the highest day that is kept, and 30 already falls back to 0. The rows share one
    // profile, so each answer also has to overwrite the day stored before it.
    for (const Row row : {Row{30, 0}, Row{29, 29}, Row{1, 1}, Row{250, 0}}) {
        Read(R"({"daily_bonus_day": )" + std::to_string(row.sent) + "}");
        EXPECT_EQ(profile.DailyBonusDay(), row.stored) << "sent " << row.sent;
    }
}

TEST_F(PlayerProfileTest, AStockEntryThatIsNoNumberIsLoggedAndLeftOut) {
    engine::ScopedLogCapture log;
    // Key and amount must both be whole numbers: wheat fails as a key, many and 1.5 fail as
    // amounts. A bad entry does not stop the reading, as product 2 at the end shows.
    Read(R"({"user_products": {"1": 5, "wheat": 2, "3": "many", "4": 1.5, "2": 7}})");
    profile.UpdateUser();
    EXPECT_EQ(wallet.products, (IPlayerResources::ProductMap{{1, 5}, {2, 7}}));
    int logged = 0;
    for (const std::string& message : log.PlainMessages()) {
        logged +=
            message.find("[PlayerProfile] Left out of the profile: the stock entry") != std::string::npos;
    }
    EXPECT_EQ(logged, 3) << "one error per entry left out";
}

TEST_F(PlayerProfileTest, AZeroStreakCountsAsNeverCollected) {
    // The 5000 seconds are dropped because day 0 means no collection, so the timer gets the full
    // 86400 and not 81400.
    StartWith(0, 5000);
    EXPECT_EQ(profile.DailyBonusCollectedAt(), 0);
    clock.Advance(1);
    EXPECT_FALSE(profile.IsDailyBonusCollectedToday());
    ASSERT_NE(RunningTimer(), nullptr);
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 86400.0f);
}

// A collection an hour ago leaves 86400 - 3600 = 82800 seconds. After 1 + 82798 of them one second
// remains, and the next advance ends the interval.
TEST_F(PlayerProfileTest, TheIntervalRunsOutAndTheNextOneStartsCollected) {
    StartWith(3, 3600);
    ASSERT_NE(RunningTimer(), nullptr);
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 82800.0f);
    clock.Advance(1);
    EXPECT_FLOAT_EQ(profile.DailyBonusTime(), 3601.0f) << "the time counts up from the collection";
    EXPECT_TRUE(profile.IsDailyBonusCollectedToday());
    clock.Advance(82798);
    EXPECT_TRUE(profile.IsDailyBonusCollectedToday());
    EXPECT_EQ(profile.DailyBonusDay(), 3);

    clock.Advance(1);
    EXPECT_EQ(profile.DailyBonusDay(), 0) << "the end of the interval breaks the streak";
    // The second that ends one interval already counts for the next, so the time is 1 and the new
    // timer gets 86400 - 1 = 86399.
    EXPECT_EQ(profile.DailyBonusCollectedAt(), 1);
    // The new interval counts as collected although its streak is 0, unlike a profile that was
    // loaded with streak 0.
    EXPECT_TRUE(profile.IsDailyBonusCollectedToday());
    ASSERT_NE(RunningTimer(), nullptr) << "exactly one timer runs after the interval";
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 86399.0f);
    clock.Advance(2);
    EXPECT_FLOAT_EQ(profile.DailyBonusTime(), 3.0f);
    EXPECT_TRUE(profile.IsDailyBonusCollectedToday());
}

TEST_F(PlayerProfileTest, TheIntervalIsTheConfigurations) {
    // Set before StartWith, because Init works out the remaining time from it: 7200 - 3600 = 3600
    // seconds.
    config.interval = 7200;
    StartWith(3, 3600);
    ASSERT_NE(RunningTimer(), nullptr);
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 3600.0f) << "what is left of the configured interval";
    clock.Advance(3599);
    EXPECT_EQ(profile.DailyBonusDay(), 3);
    clock.Advance(1);
    EXPECT_EQ(profile.DailyBonusDay(), 0) << "the configured interval has run out";
    ASSERT_NE(RunningTimer(), nullptr);
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 7199.0f);
}

TEST_F(PlayerProfileTest, ACollectionLongerAgoThanTheIntervalEndsItAtTheFirstTick) {
    // 100000 seconds exceed the interval by 13600, so nothing is left to wait for and the first
    // tick breaks the streak. The excess is not carried over: the new interval starts at 1.
    StartWith(3, 100000);
    clock.Advance(1);
    EXPECT_EQ(profile.DailyBonusDay(), 0);
    EXPECT_EQ(profile.DailyBonusCollectedAt(), 1);
    ASSERT_NE(RunningTimer(), nullptr);
    EXPECT_FLOAT_EQ(RunningTimer()->TimeoutDuration(), 86399.0f);
}

TEST_F(PlayerProfileTest, CollectingTheBonusCountsFromTheNextTickAndReplacesTheTimer) {
    StartWith(0, 0);
    clock.Advance(10);
    EXPECT_FALSE(profile.IsDailyBonusCollectedToday());
    // The shared pointer keeps the old timer at hand for the check after it has been replaced.
    const auto before = RunningTimer();
    profile.ResetDailyBonusTimer();
    EXPECT_TRUE(before->IsFinished()) << "the old timer is cancelled";
    clock.Advance(1);
    EXPECT_TRUE(profile.IsDailyBonusCollectedToday());
    EXPECT_EQ(clock.Running().size(), 1u);
}

}  // namespace player_profile_tests
}  // namespace fd::test
