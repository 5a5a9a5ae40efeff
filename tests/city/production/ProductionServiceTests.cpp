#include <memory>

#include "CityServicesRig.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/production/IProductionService.h"
#include "data/config/GameConfigRecords.h"

#include <gtest/gtest.h>

namespace fd::test::city_services {
namespace {

TEST(ProductionServiceTest, TheTimeIsTheRoundedUpTimeOverTheClampedHappiness) {
    struct Case {
        const char* name;
        float producingTime;
        int happiness;
        BoostRange range;
        float seconds;
    };
    const Case cases[] = {
        {"150 makes it one and a half times as fast", 59.2f, 150, {50, 150}, 40.0f},
        {"50 makes it half as fast", 59.2f, 50, {50, 150}, 120.0f},
        {"a happiness above the range is held at its top", 59.2f, 400, {50, 150}, 40.0f},
        {"one below it at its bottom", 59.2f, 10, {50, 150}, 120.0f},
        {"fractions round up first", 0.1f, 100, {50, 150}, 1.0f},
        {"happiness 0 with the range from 0 is factor 1", 0.1f, 0, {0, 150}, 1.0f},
        {"a range of [100, 100] keeps the rounded time", 12.3f, 40, {100, 100}, 13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto city = std::make_shared<MUserCity>();
        city->Happiness(c.happiness);
        rig.profile.city = city;
        rig.config.happiness = c.range;
        ProducingItemData recipe;
        recipe.ProducingTime(c.producingTime);
        EXPECT_FLOAT_EQ(rig.Get<IProductionService>().GetProductionTimeMultiplier(recipe), c.seconds);
    }
}

}  // namespace
}  // namespace fd::test::city_services
