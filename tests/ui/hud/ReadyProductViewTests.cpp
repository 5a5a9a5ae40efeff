/*
 * Checks an icon that gathers finished production slots of one product, hands one out on a tap and
 * reports when its last slot is gone. The fixture builds the icon's object and two slots sharing a
 * recipe, which the first test adds, clicks and removes in turn. The second test needs no slots:
 * it plays the floating motion and follows the icon through Release and Retain.
 */
#include <memory>
#include <vector>

#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/worldspace/ReadyProductView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ready_product_view_tests {

// An icon with its parts and two finished slots of the same product (7 s and 3 s left on their
// clocks, so the second is the one a tap hands over).
class ReadyProductViewTest : public ::testing::Test {
protected:
    // The looker and both named children are in place before the view is added, so they exist
    // whenever it looks for them. The tweener is set before any test can start a motion.
    ReadyProductViewTest() {
        engine::GameObject& object = engine.CreateGameObject("ReadyProduct");
        object.AddComponent<MapObjectLooker>();
        object.CreateChild("ProductRoot").AddComponent<ui::RectTransform>();
        object.CreateChild("ItemsCount").AddComponent<ui::TextLabel>();
        view = &object.AddComponent<ReadyProductView>();
        view->jTweener = &tweener;
        // The 7 here is the product id the tests expect back; the 7.0f in the loop below is
        // seconds left and has nothing to do with it.
        const auto recipe =
            std::make_shared<ProducingItemData>(ProducingItemData::ProductAmounts{}, 7, 1, 60.0f);
        for (const float left : {7.0f, 3.0f}) {
            auto slot = std::make_shared<ProduceSlot>();
            slot->ItemDataIsProducing(recipe);
            slot->CurrentProducingTime(left);
            slots.push_back(slot);
        }
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    ReadyProductView* view = nullptr;
    std::vector<std::shared_ptr<IProduceSlot>> slots;
};

TEST_F(ReadyProductViewTest, SlotsOfOneProductShareTheIconAndItsCounter) {
    view->AddFirstProduceSlot(nullptr, slots[0], {1, 2, 3});
    EXPECT_EQ(view->ProductOutComeId(), 7);
    EXPECT_FALSE(view->IsCountShown());
    view->AddProduceSlot(slots[1]);
    EXPECT_TRUE(view->IsCountShown());
    EXPECT_EQ(view->CountText(), "x2");

    std::vector<std::shared_ptr<IProduceSlot>> clicked;
    view->OnProduceSlotClick()
        .AddListener([&](int product, std::shared_ptr<IProduceSlot> slot, MapObjectView*) {
            EXPECT_EQ(product, 7);
            clicked.push_back(slot);
        })
        .Forget();
    std::vector<int> emptied;
    view->OnBecameEmpty().AddListener([&](int product) { emptied.push_back(product); }).Forget();
    view->OnPointerClick(ui::PointerEventData{});
    // The slot with 3 s left is handed out although it was added second, so time left decides and
    // not the order of adding. Comparing whole vectors also proves there was exactly one call.
    EXPECT_EQ(clicked, std::vector<std::shared_ptr<IProduceSlot>>{slots[1]});

    view->Remove(slots[1]);
    EXPECT_FALSE(view->IsCountShown()) << "one slot left: no counter";
    EXPECT_TRUE(emptied.empty());
    view->Remove(slots[0]);
    EXPECT_EQ(emptied, std::vector<int>{7});
    view->OnPointerClick(ui::PointerEventData{});
    EXPECT_EQ(clicked.size(), 1u) << "an icon without slots does nothing";
}

TEST_F(ReadyProductViewTest, TheFloatingMotionPutsTheIconBackWhenItEnds) {
    // Index 0 is ProductRoot because the fixture creates it first; reordering the children there
    // would break this lookup.
    auto* root = view->GetGameObject().GetChild(0).GetComponent<ui::RectTransform>();
    // A start away from zero tells a restored position from one merely reset to the origin.
    root->SetAnchoredPosition({5, 10});
    view->PlayAnimation();
    engine.Tick(0.5f);
    EXPECT_GT(root->AnchoredPosition().y, 10.0f);
    // Released in mid-motion, the icon must return to exactly (5, 10), with no leftover offset for
    // its next use.
    view->Release();
    EXPECT_EQ(root->AnchoredPosition(), (engine::Vector2{5, 10}));
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    view->Retain();
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

}  // namespace ready_product_view_tests
}  // namespace fd::test
