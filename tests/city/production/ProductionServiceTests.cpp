/*
 * Checks two results of the production service against a rig built anew for each case: how long a
 * recipe takes at the city's happiness, and how the server's remaining times reach the slots of
 * buildings on the map. The first test sets up a city and a happiness range, then reads the
 * computed seconds. The second puts a stub building into the rig, binds an endpoint that answers
 * at once, runs the update and reads the times back from the building's slots. Because the answer
 * arrives inside the call, the results can be checked straight after it, with no frame to wait
 * for.
 */
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CityServicesRig.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/IProductionService.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd::test::city_services {
namespace {

// The order of the steps matters: the recipe time is rounded up before the division. 59.2 becomes
// 60, and 60 / 1.5 gives 40; dividing the raw 59.2 would give about 39.47 and fail.
TEST(ProductionServiceTest, TheTimeIsTheRoundedUpTimeOverTheClampedHappiness) {
    struct Case {
        const char* name;
        float producingTime;
        int happiness;
        BoostRange range;
        // The expected result in seconds, although the method under test is named a multiplier.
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

// A production building of a map id with the slots the test gives it.
class Factory final : public StubMapBuilding, public IProductionBuilding {
public:
    Factory(int id, std::vector<std::shared_ptr<IProduceSlot>> slots)
        : mapId(id), produceSlots(std::move(slots)) {}
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    int MaximalSlotsCount() const override { return static_cast<int>(produceSlots.size()); }
    int AvailableSlotsCount() const override { return static_cast<int>(produceSlots.size()); }
    const std::vector<std::shared_ptr<IProducingItemData>>& AvailableProducingGoods() const override {
        return goods;
    }
    const std::vector<std::shared_ptr<IProduceSlot>>& CurrentProduceSlots() const override {
        return produceSlots;
    }
    void CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>> slots) override {
        produceSlots = std::move(slots);
    }
    // All four events share one object, so a listener added through one accessor is also
    // registered for the other three.
    SlotEvent& StartedProduction() override { return events; }
    SlotEvent& OnFinishProduction() override { return events; }
    SlotEvent& OnConfirmFinishProduction() override { return events; }
    SlotEvent& OnSlotShipped() override { return events; }
    bool HasEmptySlot() const override { return false; }
    int CalculateSlotUnlockPrice() const override { return -1; }
    bool IsProductionEmpty() const override { return false; }
    bool HasProductsToCollect() const override { return false; }
    bool IsProduced() const override { return true; }
    void StartProduceGood(const std::shared_ptr<IProducingItemData>&, const std::shared_ptr<IProduceSlot>&,
                          std::function<void(int)>) override {}
    // The callback is dropped without being called, here as in the neighbouring stubs, so a test
    // that waits for one of them would never see it.
    void SkipSlot(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void ShipProduct(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void UnlockSlot(const std::shared_ptr<IProduceSlot>&) override {}

    int mapId = 0;
    std::vector<std::shared_ptr<IProduceSlot>> produceSlots;
    std::vector<std::shared_ptr<IProducingItemData>> goods;
    SlotEvent events;
};

std::shared_ptr<ProduceSlot> Slot(int runId, float secondsLeft) {
    auto slot = std::make_shared<ProduceSlot>();
    slot->Id(runId);
    slot->CurrentProducingTime(secondsLeft);
    return slot;
}

// Answers the running production with the test's list, at once.
class RunningProduction final : public ProductionEndpointsStub<> {
public:
    void GetProductionSlots(std::function<void(std::vector<BuildingProductionInfo>)> callback) override {
        ++asks;
        callback(answer);
    }
    std::vector<BuildingProductionInfo> answer;
    int asks = 0;
};

TEST(ProductionServiceTest, TheRunningSlotsTakeTheServersTimeLeftByRunId) {
    struct Case {
        const char* name;
        std::vector<BuildingProductionInfo> answer;
        // Expected times in the building's slot order, 7001 then 7002, whatever order the answer
        // uses.
        std::vector<float> secondsLeft;
        int skippedLogs;
    };
    const Case cases[] = {
        {"a run id of the building takes the server's time",
         {{21, {{7002, 12.0f}, {7001, 30.0f}}}},
         {30.0f, 12.0f},
         0},
        {"a slot without a match keeps its time", {{21, {{7002, 5.0f}}}}, {100.0f, 5.0f}, 0},
        {"run ids of no slot change nothing", {{21, {{9, 1.0f}}}}, {100.0f, 200.0f}, 0},
        {"an empty answer changes nothing", {}, {100.0f, 200.0f}, 0},
        {"a building on no map is skipped", {{99, {{7001, 1.0f}}}, {21, {{7001, 3.0f}}}}, {3.0f, 200.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        RunningProduction server;
        server.answer = c.answer;
        rig.context.GetInjectionBinder().Bind<IProductionEndpoints>().ToValue(
            static_cast<IProductionEndpoints&>(server));
        auto factory = std::make_shared<Factory>(
            21, std::vector<std::shared_ptr<IProduceSlot>>{Slot(7001, 100.0f), Slot(7002, 200.0f)});
        rig.buildings.objects = {factory};
        engine::ScopedLogCapture log;
        int done = 0;
        rig.Get<IProductionService>().UpdateBuildingProductionSlots([&done] { ++done; });
        // One request serves the whole update, and the completion handler runs exactly once, even
        // when the answer is empty or names an unknown building.
        EXPECT_EQ(server.asks, 1);
        EXPECT_EQ(done, 1);
        for (std::size_t i = 0; i < c.secondsLeft.size(); ++i) {
            EXPECT_FLOAT_EQ(factory->produceSlots[i]->CurrentProducingTime(), c.secondsLeft[i])
                << "slot " << i;
        }
        EXPECT_EQ(CountLogged(log, "which is on no map; it is skipped"), c.skippedLogs);
    }
}

}  // namespace
}  // namespace fd::test::city_services
