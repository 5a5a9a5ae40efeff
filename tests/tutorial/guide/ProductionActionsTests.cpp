/*
 * Checks the tutorial actions that guide starting and collecting production, against a factory
 * whose state the test sets by hand. Slots are built ready-made and handed to the factory, and no
 * production runs. An event therefore takes two steps: the test changes the slot, then dispatches
 * the matching signal, in that order, so that a listener looking at the slot finds the new state.
 * Popups are announced through the shown-panel signal, and the canvas's active panel tells where
 * the pointer went.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace production_actions_tests {

// The two ids only have to differ from each other and from 0, which SlotMaking reads as no
// product.
constexpr int kBread = 11;
constexpr int kCake = 12;

// A factory with the test's slots.
class Factory final : public StubMapBuilding, public IProductionBuilding {
public:
    // The slots are shared, not copied: a test that keeps its pointer can change a slot after
    // handing it over, and the factory returns the changed one.
    explicit Factory(std::vector<std::shared_ptr<IProduceSlot>> slots) : produceSlots(std::move(slots)) {}
    using StubMapBuilding::MapID;
    // The using line keeps any other MapID overloads of the base visible, which this override
    // would otherwise hide. Every factory answers with the same id, so two of them could not be
    // told apart by it.
    Id_IMapObject MapID() const override { return Id_IMapObject(5); }
    // Both counts follow the list, so all the slots of this factory count as available.
    int MaximalSlotsCount() const override { return static_cast<int>(produceSlots.size()); }
    int AvailableSlotsCount() const override { return static_cast<int>(produceSlots.size()); }
    // No test here fills the goods, so callers get an empty list.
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
    // Three events share one object, and no test here dispatches it. The start has its own, so
    // dispatching it cannot reach listeners of the others.
    SlotEvent& OnFinishProduction() override { return other; }
    SlotEvent& OnConfirmFinishProduction() override { return other; }
    SlotEvent& OnSlotShipped() override { return other; }
    // A fixed answer that does not look at the slots: it stays false even when a slot is idle.
    bool HasEmptySlot() const override { return false; }
    int CalculateSlotUnlockPrice() const override { return -1; }
    // One slot that is not empty decides the answer; a factory without slots counts as empty.
    bool IsProductionEmpty() const override {
        for (const auto& slot : produceSlots) {
            if (!slot->IsEmpty()) {
                return false;
            }
        }
        return true;
    }
    // One finished slot is enough; without slots there is nothing to collect.
    bool HasProductsToCollect() const override {
        for (const auto& slot : produceSlots) {
            if (slot->IsFinishedProduce()) {
                return true;
            }
        }
        return false;
    }
    bool IsProduced() const override { return true; }
    // The operations do nothing and never call their callbacks. A test plays a start itself by
    // changing the slot and dispatching the started event.
    void StartProduceGood(const std::shared_ptr<IProducingItemData>&, const std::shared_ptr<IProduceSlot>&,
                          std::function<void(int)>) override {}
    void SkipSlot(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void ShipProduct(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void UnlockSlot(const std::shared_ptr<IProduceSlot>&) override {}

    std::vector<std::shared_ptr<IProduceSlot>> produceSlots;
    std::vector<std::shared_ptr<IProducingItemData>> goods;
    SlotEvent started;
    SlotEvent other;
};

// Builds an unlocked slot. Product 0 leaves it without item data, which makes it idle:
// SlotMaking(0, false, 1) is idle slot 1, SlotMaking(kCake, true, 2) is slot 2 with a finished
// cake.
std::shared_ptr<ProduceSlot> SlotMaking(int product, bool finished, int id) {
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

class ProductionActionsTest : public GuideFixture {
public:
    // Returns the popup and hands its button back through the second parameter, which is
    // overwritten, so callers may pass a null pointer. The button sits on a child of the popup
    // with the given name.
    template <typename Popup>
    Popup& PopupWith(std::string_view button, ui::Button*& made) {
        engine::GameObject& object = Child(*canvasObject, "Popup");
        Popup& popup = object.AddComponent<Popup>();
        made = &Child(object, std::string(button)).AddComponent<ui::Button>();
        return popup;
    }
};

// The start kind is done before activation when its slot already makes the product or has
// finished; otherwise only a start of its product completes it.
TEST_F(ProductionActionsTest, AStartIsSkippedWhenItsSlotAlreadyMakesTheProduct) {
    const struct {
        const char* name;
        int making;
        bool finished;
        bool skipped;
    } rows[] = {
        {"making the product", kBread, false, true},
        {"finished", kCake, true, true},
        {"making another product", kCake, false, false},
        {"idle", 0, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The action is set to index 1, the second slot, while the first stays idle in every row.
        // Reading the wrong slot would find it idle, and the two rows that expect a skip would
        // fail.
        auto factory = std::make_shared<Factory>(std::vector<std::shared_ptr<IProduceSlot>>{
            SlotMaking(0, false, 1), SlotMaking(row.making, row.finished, 2)});
        auto action = Make<StartIndustryProductionTutorialAction>();
        action->SetMembers(Id<Product>(kBread), 1, factory);
        // Being finished outweighs the product: the second row holds a cake, not the bread asked
        // for, and is still skipped.
        EXPECT_EQ(action->PreActivateIsCompletedCheck(), row.skipped);
    }
}

// A start of another product leaves the action waiting; its own completes it.
TEST_F(ProductionActionsTest, AStartOfAnotherProductDoesNotComplete) {
    auto slot = SlotMaking(0, false, 1);
    auto factory = std::make_shared<Factory>(std::vector<std::shared_ptr<IProduceSlot>>{slot});
    auto action = Make<StartIndustryProductionTutorialAction>();
    action->SetMembers(Id<Product>(kBread), 0, factory);
    action->Activate();
    // The slot is changed before the event, and the event's data is read back from the slot, so
    // the two always agree.
    slot->ItemDataIsProducing(
        std::make_shared<ProducingItemData>(IProducingItemData::ProductAmounts{}, kCake, 1, 10.0f));
    factory->started.Dispatch(slot, slot->ItemDataIsProducing());
    EXPECT_FALSE(action->IsCompleted);
    slot->ItemDataIsProducing(
        std::make_shared<ProducingItemData>(IProducingItemData::ProductAmounts{}, kBread, 1, 10.0f));
    factory->started.Dispatch(slot, slot->ItemDataIsProducing());
    EXPECT_TRUE(action->IsCompleted);
}

// Without a slot the start kind never completes by itself, logged at each check.
TEST_F(ProductionActionsTest, AStartWithoutASlotIsLoggedAndWaits) {
    auto action = Make<StartIndustryProductionTutorialAction>();
    // Index -1 names no slot, and the list is empty as well.
    action->SetMembers(Id<Product>(kBread), -1,
                       std::make_shared<Factory>(std::vector<std::shared_ptr<IProduceSlot>>{}));
    EXPECT_FALSE(action->PreActivateIsCompletedCheck());
    EXPECT_TRUE(Logged("Slot not set for this action"));
}

// A shortage popup moves the pointer to its buy button, a premium popup to its yes button.
TEST_F(ProductionActionsTest, APopupDuringAStartMovesThePointerToItsButton) {
    auto factory =
        std::make_shared<Factory>(std::vector<std::shared_ptr<IProduceSlot>>{SlotMaking(0, false, 1)});
    auto action = Make<StartIndustryProductionTutorialAction>();
    // The action gets no object of its own, so the targets checked below can only come from the
    // popups.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    action->SetMembers(Id<Product>(kBread), 0, factory);
    action->Activate();
    ui::Button* buy = nullptr;
    auto& shortage = PopupWith<NotEnoughResourcesPopupView>(NotEnoughResourcesPopupView::kBuyButton, buy);
    Instance<SignalOnShownPanel>().Dispatch(&shortage);
    // Stops the test here if no panel is shown, since the next line dereferences it.
    ASSERT_NE(canvas->ActivePanel(), nullptr);
    EXPECT_EQ(canvas->ActivePanel()->Target(), &buy->GetGameObject());
    // The shortage popup is not closed first: the popup shown last takes the pointer over.
    ui::Button* yes = nullptr;
    auto& premium = PopupWith<PurchaseByPremiumPopupView>(PurchaseByPremiumPopupView::kYesButton, yes);
    Instance<SignalOnShownPanel>().Dispatch(&premium);
    EXPECT_EQ(canvas->ActivePanel()->Target(), &yes->GetGameObject());
    action->Deactivate();
}

// Two finished slots are collected in turn: the first is pointed at, then the second; the action
// completes after the last collection.
TEST_F(ProductionActionsTest, TwoFinishedSlotsAreCollectedInTurn) {
    // The ids 101 and 102 cannot be mistaken for the indices 0 and 1, so the log lines show which
    // slot was picked.
    auto first = SlotMaking(kBread, true, 101);
    auto second = SlotMaking(kCake, true, 102);
    auto factory = std::make_shared<Factory>(std::vector<std::shared_ptr<IProduceSlot>>{first, second});
    auto action = Make<CollectProductionPanelProductTutorialAction>();
    action->Set(factory);
    ASSERT_FALSE(action->PreActivateIsCompletedCheck());
    action->Activate();
    EXPECT_TRUE(Logged("First not collected slot. ID: 101"));
    auto& collected = Instance<OnProductProduceAndCollectSignal>();
    // Emptying the slot stands for the collection and has to come before the signal: on the signal
    // the action looks for the next slot to collect, and it would find 101 still full.
    first->ItemDataIsProducing(nullptr);
    collected.Dispatch(factory, kBread, 1);
    EXPECT_TRUE(Logged("First not collected slot. ID: 102"));
    EXPECT_FALSE(action->IsCompleted);
    second->ItemDataIsProducing(nullptr);
    // No slot is left to collect now, so this signal completes the action instead of moving the
    // pointer on.
    collected.Dispatch(factory, kCake, 1);
    EXPECT_TRUE(action->IsCompleted);
}

}  // namespace production_actions_tests
}  // namespace fd::test
