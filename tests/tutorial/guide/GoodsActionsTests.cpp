#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/GoodsActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace goods_actions_tests {

constexpr int kStone = 21;
constexpr int kBrick = 22;

// A factory with the test's slots.
class GoodsFactory final : public StubMapBuilding, public IProductionBuilding {
public:
    explicit GoodsFactory(std::vector<std::shared_ptr<IProduceSlot>> slots)
        : produceSlots(std::move(slots)) {}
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
    SlotEvent& StartedProduction() override { return started; }
    SlotEvent& OnFinishProduction() override { return other; }
    SlotEvent& OnConfirmFinishProduction() override { return other; }
    SlotEvent& OnSlotShipped() override { return other; }
    bool HasEmptySlot() const override { return false; }
    int CalculateSlotUnlockPrice() const override { return -1; }
    bool IsProductionEmpty() const override {
        for (const auto& slot : produceSlots) {
            if (!slot->IsEmpty()) {
                return false;
            }
        }
        return true;
    }
    bool HasProductsToCollect() const override {
        for (const auto& slot : produceSlots) {
            if (slot->IsFinishedProduce()) {
                return true;
            }
        }
        return false;
    }
    bool IsProduced() const override { return true; }
    void StartProduceGood(const std::shared_ptr<IProducingItemData>&, const std::shared_ptr<IProduceSlot>&,
                          std::function<void(int)>) override {}
    void SkipSlot(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void ShipProduct(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void UnlockSlot(const std::shared_ptr<IProduceSlot>&) override {}

    std::vector<std::shared_ptr<IProduceSlot>> produceSlots;
    int mapId = 5;
    std::vector<std::shared_ptr<IProducingItemData>> goods;
    SlotEvent started;
    SlotEvent other;
};

std::shared_ptr<ProduceSlot> GoodsSlot(int product, bool finished, int id) {
    auto slot = std::make_shared<ProduceSlot>();
    slot->IsUnlocked(true);
    slot->SlotId(Id<IProduceSlot>(id));
    if (product != 0) {
        slot->ItemDataIsProducing(
            std::make_shared<ProducingItemData>(IProducingItemData::ProductAmounts{}, product, 1, 10.0f));
    }
    slot->IsFinishedProduceConfirm(finished);
    return slot;
}

// A crop field as the crop kinds see it.
class Field final : public StubMapBuilding, public ICropBuilding {};

class GoodsActionsTest : public GuideFixture {
public:
    void Collected(const std::shared_ptr<GoodsFactory>& building, int product) {
        Instance<OnProductProduceAndCollectSignal>().Dispatch(building, product, 1);
    }
};

// A ship action for a product ends when the last slot making it hands it over; one for no
// building and no product ends on any hand-over.
TEST_F(GoodsActionsTest, AShipActionForAProductEndsWhenItsLastSlotHandsItOver) {
    auto first = GoodsSlot(kStone, true, 1);
    auto second = GoodsSlot(kStone, false, 2);
    auto other = GoodsSlot(kBrick, true, 3);
    auto mine =
        std::make_shared<GoodsFactory>(std::vector<std::shared_ptr<IProduceSlot>>{first, second, other});
    auto ship = Make<TutorialActionShipProductFromFactory>();
    ship->Product = Id<Product>(kStone);
    ship->BuildingWithReadyProducts = Id_IMapObject(5);
    ship->Activate();
    first->ItemDataIsProducing(nullptr);
    Collected(mine, kStone);
    EXPECT_FALSE(ship->IsCompleted) << "a slot still makes stone";
    auto elsewhere = std::make_shared<GoodsFactory>(std::vector<std::shared_ptr<IProduceSlot>>{});
    elsewhere->mapId = 6;
    second->ItemDataIsProducing(nullptr);
    Collected(elsewhere, kStone);
    EXPECT_FALSE(ship->IsCompleted) << "another building";
    Collected(mine, kStone);
    EXPECT_TRUE(ship->IsCompleted) << "the last stone slot handed over; the brick does not matter";
    ship->Deactivate();

    auto any = Make<TutorialActionShipProductFromFactory>();
    any->Activate();
    Collected(elsewhere, kBrick);
    EXPECT_TRUE(any->IsCompleted);
    any->Deactivate();
}

// A collect action is done before activation when nothing is finished or running; otherwise it
// waits while a slot still runs and completes with the last collection.
TEST_F(GoodsActionsTest, ACollectActionWaitsWhileASlotStillRuns) {
    auto finished = GoodsSlot(kStone, true, 1);
    auto running = GoodsSlot(kStone, false, 2);
    auto mill = std::make_shared<GoodsFactory>(std::vector<std::shared_ptr<IProduceSlot>>{finished, running});
    auto collect = Make<TutorialActionCollectProducedProducts>();
    collect->Set(mill);
    ASSERT_FALSE(collect->PreActivateIsCompletedCheck());
    collect->Activate();
    finished->ItemDataIsProducing(nullptr);
    Collected(mill, kStone);
    EXPECT_FALSE(collect->IsCompleted) << "a slot still runs";
    running->ItemDataIsProducing(nullptr);
    Collected(mill, kStone);
    EXPECT_TRUE(collect->IsCompleted);
    collect->Deactivate();
    auto idle = Make<TutorialActionCollectProducedProducts>();
    idle->Set(mill);
    EXPECT_TRUE(idle->PreActivateIsCompletedCheck()) << "nothing finished, nothing running";
}

// The order kinds count only what happens after their activation: a reward taken, a trip of their
// own truck.
TEST_F(GoodsActionsTest, OrderRewardsAndTruckTripsCountOnlyAfterActivationAndForTheirTruck) {
    auto reward = Make<TutorialActionCollectCityOrderReward>();
    Instance<SignalOnCityOrderAwardTaken>().Dispatch();
    reward->Activate();
    EXPECT_FALSE(reward->IsCompleted) << "a reward taken before activation does not count";
    Instance<SignalOnCityOrderAwardTaken>().Dispatch();
    EXPECT_TRUE(reward->IsCompleted);
    reward->Deactivate();

    auto truck = Make<TutorialActionWaitForOrderTruck>();
    truck->SetParams(2);
    Instance<SignalOnOrderTruckTripFinished>().Dispatch(2);
    truck->Activate();
    EXPECT_FALSE(truck->IsCompleted) << "a trip before activation";
    Instance<SignalOnOrderTruckTripFinished>().Dispatch(1);
    EXPECT_FALSE(truck->IsCompleted) << "another truck";
    Instance<SignalOnOrderTruckTripFinished>().Dispatch(2);
    EXPECT_TRUE(truck->IsCompleted);
    truck->Deactivate();
}

// The crop kinds: planting and ready-to-harvest complete at activation; harvested and
// start-harvest when their fields report their harvest; each logs its error once and leaves no
// veil up while it waits, even when made with blocking on.
TEST_F(GoodsActionsTest, CropKindsCompleteWithoutGrowingSignalsAndLeaveNoVeil) {
    auto plant = Make<TutorialActionPlantCrops>();
    plant->Init(static_cast<engine::GameObject*>(nullptr), true);
    plant->Activate();
    EXPECT_TRUE(plant->IsCompleted);
    plant->Deactivate();
    auto ready = Make<TutorialActionCropsReadyToHarvest>();
    ready->Activate();
    EXPECT_TRUE(ready->IsCompleted);
    ready->Deactivate();

    auto field = std::make_shared<Field>();
    auto second = std::make_shared<Field>();
    auto harvested = Make<TutorialActionCropsHarvested>();
    harvested->Init(static_cast<engine::GameObject*>(nullptr), true);
    harvested->SetBuildingModel(field);
    harvested->Activate();
    EXPECT_EQ(canvas->ActivePanel(), nullptr) << "no veil while the harvest is awaited";
    Instance<CollectMapBuildingSignal>().Dispatch(second);
    EXPECT_FALSE(harvested->IsCompleted) << "another field";
    Instance<CollectMapBuildingSignal>().Dispatch(field);
    EXPECT_TRUE(harvested->IsCompleted);
    harvested->Deactivate();

    auto start = Make<TutorialActionStartHarvestCrops>();
    start->SetBuildingModel({field, second});
    start->Activate();
    Instance<CollectMapBuildingSignal>().Dispatch(field);
    Instance<CollectMapBuildingSignal>().Dispatch(field);
    EXPECT_FALSE(start->IsCompleted) << "one of two fields, reported twice";
    Instance<CollectMapBuildingSignal>().Dispatch(second);
    EXPECT_TRUE(start->IsCompleted);
    start->Deactivate();
    EXPECT_EQ(Count("NOT IMPLEMENTED "), 4) << "once per action";
}

}  // namespace goods_actions_tests
}  // namespace fd::test
