#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/CityStatusEffectService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/city/production/IProductionService.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/HeldClock.h"
#include "support/WholeGame.h"
#include "vocabulary/Id_IMapObject.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_services_game_tests {

using fd::testing::HeldClock;
using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 4000;

// The whole start against the local server at the server time 4000, run to the game being ready.
struct CityServicesGame {
    CityServicesGame() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<HeldClock>(game->Engine(), kServerTime);
        game->Server().SetServerTime(kServerTime);
    }
    ::testing::AssertionResult Ready() {
        if (!game->ServerStarted()) {
            return ::testing::AssertionFailure() << game->Server().LastError();
        }
        return game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine); });
    }
    // Lets the clock run and moves the server's with it, one second a frame.
    void RunSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            ++passed;
            game->Server().SetServerTime(kServerTime + passed);
            game->Tick(1.0f);
        }
    }
    template <typename T>
    T& Get() {
        return game->Context()->GetInjectionBinder().Get<T>();
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<HeldClock> clock;
    int passed = 0;
};

// The index of the first request to `path` in the server's record; -1 when none went there.
int IndexOf(const std::vector<localserver::RecordedRequest>& requests, const std::string& path) {
    const auto it =
        std::find_if(requests.begin(), requests.end(),
                     [&path](const localserver::RecordedRequest& request) { return request.path == path; });
    return it == requests.end() ? -1 : static_cast<int>(it - requests.begin());
}

// At the start the status effects read their catalogue, then the active effects (the sample's end
// 1000 and 900 s after the first ask), whose earliest end times the reload; that list makes the
// gifts load, and the sample's three gifts hang on the city hall and the warehouse once each.
TEST(CityServicesGameTest, TheStartReadsTheCatalogueThenTheEffectsThenHangsTheGifts) {
    CityServicesGame city;
    ASSERT_TRUE(city.Ready()) << city.game->LogText();
    const std::vector<localserver::RecordedRequest> requests = city.game->Requests();
    const int catalogue = IndexOf(requests, "/v1/game/status-effect");
    const int effects = IndexOf(requests, "/v1/user/status-effects");
    const int gifts = IndexOf(requests, "/v1/user/gift");
    ASSERT_GE(catalogue, 0);
    EXPECT_GT(effects, catalogue);
    EXPECT_GT(gifts, effects);
    EXPECT_EQ(city.game->RequestCount("/v1/game/status-effect"), 1u);

    auto& service = dynamic_cast<CityStatusEffectService&>(city.Get<ICityStatusEffectService>());
    EXPECT_EQ(service.ActiveStatusEffects().size(), 2u);
    ASSERT_NE(service.EffectTimer(), nullptr);
    EXPECT_EQ(service.EffectTimerEnd(), kServerTime + 900);
    ASSERT_NE(service.GetStatusEffectSettings(1), nullptr);
    EXPECT_EQ(service.GetStatusEffectSettings(1)->EffectType, StatusEffect::ProductionSpeed);

    ICityGiftsService& giftsService = city.Get<ICityGiftsService>();
    const auto warehouse = city.Get<IGameManager>().GetMapObjectByMapId<IMapBuilding>(Id_IMapObject(104));
    ASSERT_NE(warehouse, nullptr);
    EXPECT_TRUE(giftsService.HasAvailableGifts(113));
    EXPECT_EQ(warehouse->AvailableGifts().size(), 2u);
    const std::size_t asked = city.game->RequestCount("/v1/user/gift");
    giftsService.LoadAvailableGifts({});
    ASSERT_TRUE(city.game->RunUntil([&] { return city.game->RequestCount("/v1/user/gift") > asked; }));
    city.game->RunFrames(30);
    EXPECT_EQ(warehouse->AvailableGifts().size(), 2u) << "a second load hangs nothing twice";

    // A claim goes to the server once; a second one of the same gift sends nothing.
    int confirmed = 0;
    giftsService.ClaimGift(113, 1, [&confirmed] { ++confirmed; });
    EXPECT_FALSE(giftsService.HasAvailableGifts(113));
    ASSERT_TRUE(city.game->RunUntil([&] { return confirmed == 1; }));
    giftsService.ClaimGift(113, 1, [&confirmed] { ++confirmed; });
    city.game->RunFrames(30);
    EXPECT_EQ(city.game->RequestCount("/v1/user/gift/1"), 1u);
    EXPECT_EQ(confirmed, 1);
}

// The bound production service times a 59.2 s good at the configured boost range's top, 150.
TEST(CityServicesGameTest, AGoodTakesItsTimeAtTheCitysClampedHappiness) {
    CityServicesGame city;
    ASSERT_TRUE(city.Ready()) << city.game->LogText();
    const std::shared_ptr<IUserCity> userCity = city.Get<IPlayerProfile>().UserCity();
    ASSERT_NE(userCity, nullptr);
    userCity->Happiness(180);
    ProducingItemData good;
    good.ProducingTime(59.2f);
    EXPECT_FLOAT_EQ(city.Get<IProductionService>().GetProductionTimeMultiplier(good), 40.0f);
}

// The city hall's taxes on the game clock: half a coin a second from 10, then a collection.
TEST(CityServicesGameTest, TaxesAccrueOnTheClockAndACollectionPaysOnce) {
    CityServicesGame city;
    ASSERT_TRUE(city.Ready()) << city.game->LogText();
    ICityTaxesService& taxes = city.Get<ICityTaxesService>();
    bool loaded = false;
    taxes.LoadNewTaxes([&loaded] { loaded = true; });
    ASSERT_TRUE(city.game->RunUntil([&loaded] { return loaded; }));
    ASSERT_NE(taxes.CityTaxes(), nullptr);
    EXPECT_EQ(taxes.CityTaxes()->CurrentCoins, 10);
    EXPECT_FLOAT_EQ(taxes.CityTaxes()->CoinsPerSecond, 0.5f);

    std::vector<int> changedAt;
    signals::ScopedConnection changed(
        taxes.TaxesChanged().AddListener([&] { changedAt.push_back(city.passed); }));
    city.clock->Release();
    std::vector<int> coins;
    for (int second = 1; second <= 4; ++second) {
        city.RunSeconds(1);
        coins.push_back(taxes.CityTaxes()->CurrentCoins);
    }
    EXPECT_EQ(coins, (std::vector<int>{10, 11, 11, 12}));
    EXPECT_EQ(changedAt, (std::vector<int>{2, 4}));

    IPlayerResources& wallet = city.Get<IPlayerResources>();
    const int soft = wallet.SoftCurrency();
    std::vector<int> collected;
    signals::ScopedConnection collection(
        taxes.TaxesCollected().AddListener([&collected](int amount) { collected.push_back(amount); }));
    taxes.Collect();
    EXPECT_EQ(taxes.CityTaxes()->CurrentCoins, 0) << "the count empties at once";
    EXPECT_FALSE(taxes.AnyTaxesAccrued());
    ASSERT_TRUE(city.game->RunUntil([&collected] { return !collected.empty(); }));
    EXPECT_EQ(city.game->RequestCount("/v1/user/taxes/1"), 1u);
    EXPECT_EQ(collected, (std::vector<int>{12}));
    EXPECT_EQ(wallet.SoftCurrency(), soft + 12);
    city.RunSeconds(2);
    EXPECT_EQ(wallet.SoftCurrency(), soft + 12) << "the coins are paid once";
    EXPECT_EQ(taxes.CityTaxes()->CurrentCoins, 1) << "accrual starts again from the answer's record";
}

}  // namespace city_services_game_tests
}  // namespace fd::test
