/*
 * Calls the card's pointer handlers directly and steps the engine by hand to check which scale
 * animation runs after each of them. The animator sits on the same object as the item and reacts
 * to its press, release and drag; the tweener moves the scale only as the engine ticks.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "trade/DraggableItem.h"
#include "trade/DraggableProductItemAnimator.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace draggable_product_item_animator_tests {

// A quick tap scales the card up and then bounces it back to its size; during a drag the release
// does not bounce, the drag's end does, once.
TEST(DraggableProductItemAnimatorTest, ATapScalesUpThenBouncesAndADragBouncesOnlyAtItsEnd) {
    engine::Engine engine;
    tween::Tweener tweener{engine};
    engine::GameObject& card = engine.CreateGameObject("Card");
    card.AddComponent<ui::RectTransform>();
    HoverDraggableItem& item = card.AddComponent<HoverDraggableItem>();
    DraggableProductItemAnimator& animator = card.AddComponent<DraggableProductItemAnimator>();
    animator.jTweener = &tweener;
    const ui::PointerEventData event;

    item.OnPointerDown(event);
    EXPECT_TRUE(animator.ScaleUpTween().IsActive());
    // Thirty ticks of 0.02 s make 0.6 s, enough for the scale-up to reach its full 1.25 before the
    // release.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(0.02f);
    }
    EXPECT_NEAR(card.GetTransform().LocalScale().x, 1.25f, 1e-3f);
    item.OnPointerUp(event);
    EXPECT_FALSE(animator.ScaleUpTween().IsActive());
    EXPECT_TRUE(animator.BounceTween().IsActive());
    engine.Tick(0.1f);
    EXPECT_GT(card.GetTransform().LocalScale().x, 1.0f) << "stretched sideways";
    EXPECT_LT(card.GetTransform().LocalScale().y, 1.0f) << "squashed";
    // With the 0.1 s tick above, the bounce gets 0.7 s in all to finish and settle at 1.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(0.02f);
    }
    EXPECT_FALSE(animator.BounceTween().IsActive());
    EXPECT_NEAR(card.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(card.GetTransform().LocalScale().y, 1.0f, 1e-3f);

    item.OnPointerDown(event);
    // The drag has to begin before the release, since it is the flag set here that tells a drag's
    // release from a tap's.
    item.OnBeginDrag(event);
    EXPECT_TRUE(animator.IsDragPerformed);
    item.OnPointerUp(event);
    EXPECT_FALSE(animator.BounceTween().IsActive()) << "the release of a drag does not bounce";
    item.OnEndDrag(event);
    EXPECT_TRUE(animator.BounceTween().IsActive());
    EXPECT_FALSE(animator.IsDragPerformed);
    // No tick has run since the drag ended, so the bounce has barely begun; the tolerance of 0.05
    // still rules out a scale left at 1.25.
    EXPECT_NEAR(card.GetTransform().LocalScale().x, 1.0f, 0.05f) << "the scale-up was completed and reset";
}

}  // namespace draggable_product_item_animator_tests
}  // namespace fd::test
