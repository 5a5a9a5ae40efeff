/*
 * Drives crop cards on a turning carousel with simulated presses, moves and releases, and checks
 * when a touch turns the wheel, drags a card or does nothing. The fixture builds the canvas, wheel
 * and cards in code, then helpers pass one pointer position to the carousel's input and to the
 * event system. Frames advances the engine, and since hold time and dragging depend on elapsed
 * frames, tests move first, tick next and read state last. The three cards report drag positions
 * into one shared list, which a test clears before it counts.
 */
#include <memory>
#include <string>
#include <vector>

#include "ProductionPanelKit.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/DraggableCropItem.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/BackgroundCarousel.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace draggable_crop_item_tests {

using engine::Vector2;

// A 1080 x 1920 screen with a booster carousel of three cards of the game's slot template, their
// slots at (240, 400), (540, 400) and (840, 400): the carousel area is the lower 800 pixels, the exit
// area the band above it (800..1100); above that lies the map. The carousel reads the pointer from `pointer`,
// the cards from the event system.
class CropCardTest : public ::testing::Test {
protected:
    // The areas, container and input are in place before the first card registers. Each card
    // likewise gets its profile, products, events and frame hooks before SetProduct hands it a
    // recipe.
    CropCardTest() {
        engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
        canvasObject.AddComponent<ui::Canvas>().SetPixelSize({1080.0f, 1920.0f});
        canvasObject.AddComponent<ui::GraphicRaycaster>();
        canvasObject.AddComponent<ui::RectTransform>();
        engine::GameObject& wheel = canvasObject.CreateChild("Carousel");
        wheel.AddComponent<ui::RectTransform>().SetPivotScreenPoint(kWheelCentre);
        carousel = &wheel.AddComponent<BackgroundCarousel>();
        carousel->radius = 400.0f;
        carousel->carouselArea = Area(wheel, "Area", {0.0f, 0.0f}, {1080.0f, 800.0f});
        carousel->exitArea = Area(wheel, "Exit", {0.0f, 800.0f}, {1080.0f, 1100.0f});
        carousel->itemContainer = Area(wheel, "Items", {0.0f, 0.0f}, {1080.0f, 800.0f});
        carousel->SetInput(&pointer);
        for (int i = 0; i < 3; ++i) {
            // Card index i carries product i + 1, so index 0 shows product 1 and index 2 shows
            // product 3.
            products.Add(i + 1, 0);
            engine::GameObject& slot = canvasObject.CreateChild("Slot" + std::to_string(i));
            BuildCropCardSlot(slot);
            DraggableCropItem& card = *slot.GetComponentInChildren<DraggableCropItem>();
            card.jPlayerProfile = &profile;
            card.jProductsData = &products;
            card.jEventSystem = &events;
            card.jFrameHooks = &engine;
            card.SetProduct(KitRecipe(i + 1), true, false);
            // The list keeps positions without saying which card sent them, so a test that counts
            // entries drags one card at a time.
            card.OnDragSignal
                .AddListener(
                    [this](engine::Vector3 at, std::shared_ptr<IProducingItemData>) { drags.push_back(at); })
                .Forget();
            carousel->RegisterItem(card);
            // The UI's rectangles do not follow the arc's transforms: each slot gets its own place.
            slot.GetComponent<ui::RectTransform>()->SetPivotScreenPoint(
                {240.0f + 300.0f * static_cast<float>(i), 400.0f});
            cards.push_back(&card);
        }
        // One simulated second passes before a test body runs.
        Frames(60);
    }

    // Builds a rectangle from two corners: the size is their difference and the pivot goes to the
    // midpoint. The exit area (0, 800) to (1080, 1100) becomes 1080 x 300 around (540, 950), the
    // point the tests use to cross it.
    static engine::ObjectRef<ui::RectTransform> Area(engine::GameObject& parent, const std::string& name,
                                                     Vector2 min, Vector2 max) {
        engine::GameObject& object = parent.CreateChild(name);
        ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta(max - min);
        rect.SetPivotScreenPoint((min + max) * 0.5f);
        return engine::ObjectRef<ui::RectTransform>(&rect);
    }
    // At the default step 5 frames last about 0.08 s, 30 last 0.5 s and 100 about 1.67 s; the
    // tests pick their counts around the card's time limits.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }
    // The pointer moves for the carousel and the cards alike.
    void Down(Vector2 at) {
        // The polled position and button are set before the event is sent, so a handler that runs
        // inside PointerDown already finds both up to date.
        pointer.SetMousePosition({at.x, at.y, 0.0f});
        pointer.SetMouseButton(input::MouseButton::Left, true);
        events.PointerDown(at);
    }
    // Leaves the button as it was, so a move between Down and Up is a drag. The tests tick at
    // least one frame after a move before they read the result.
    void Move(Vector2 to) {
        pointer.SetMousePosition({to.x, to.y, 0.0f});
        events.PointerMove(to);
    }
    void Up(Vector2 at) {
        pointer.SetMousePosition({at.x, at.y, 0.0f});
        pointer.SetMouseButton(input::MouseButton::Left, false);
        events.PointerUp(at);
    }
    // Reads the card's present rectangle, so the result changes once the card follows the finger.
    static Vector2 Centre(const DraggableCropItem& card) {
        return card.GetGameObject().GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }
    // 150 pixels above the card: off it, still over the carousel.
    static Vector2 OffTheCard(const DraggableCropItem& card) { return Centre(card) + Vector2(0.0f, 150.0f); }
    static constexpr Vector2 kWheelCentre{540.0f, 700.0f};

    // Declared before the pointer input, whose initialiser takes its address. The carousel and
    // card pointers below are plain references into objects created through this engine and own
    // nothing.
    engine::Engine engine;
    ui::EventSystem events;
    input::PointerInput pointer{&engine};
    KitPlayerProfile profile;
    KitProductsData products;
    BackgroundCarousel* carousel = nullptr;
    std::vector<DraggableCropItem*> cards;
    std::vector<engine::Vector3> drags;
};

// A tap on card index 2 must set the target to 1 minus two item steps, while a press of half a
// second must leave it nearly where it was.
TEST_F(CropCardTest, AQuickTapTurnsTheCarouselToTheCardAndASlowOneDoesNot) {
    DraggableCropItem& last = *cards[2];
    const float before = carousel->TargetRotation();
    Down(Centre(last));
    Frames(5);  // well under 0.35 s
    Up(Centre(last));
    EXPECT_FLOAT_EQ(carousel->TargetRotation(), 1.0f - carousel->ItemStep() * 2.0f);
    // Shows that the target really changed; without this a wheel already resting at the third card
    // would pass.
    EXPECT_NE(carousel->TargetRotation(), before);

    Frames(120);
    // The wheel goes back to the first card, otherwise the slow press would start with the target
    // already at the third one and prove nothing.
    carousel->MoveToItem(0);
    Frames(120);
    const float resting = carousel->TargetRotation();
    Down(Centre(last));
    Frames(30);  // half a second
    Up(Centre(last));
    // A quarter of a step allows a slight shift from the press but not a turn to another card.
    EXPECT_NEAR(carousel->TargetRotation(), resting, carousel->ItemStep() / 4.0f);
}

TEST_F(CropCardTest, DraggedOutThroughTheExitAreaTheCardFollowsTheFingerUntilItComesBack) {
    DraggableCropItem& card = *cards[1];
    engine::GameObject* slot = card.GetGameObject().Parent();
    // Taken before the press, because the drag gives the card another parent and another position.
    const Vector2 home = card.GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition();
    Down(Centre(card));
    Move(OffTheCard(card));  // off the card, still in the carousel
    Frames(1);
    ASSERT_TRUE(card.IsBeingDragged());
    EXPECT_FALSE(card.HasExitedCarousel());
    Move({540.0f, 950.0f});  // the exit area
    Frames(2);
    ASSERT_TRUE(card.HasExitedCarousel());
    EXPECT_FALSE(carousel->IsSelected);
    EXPECT_EQ(card.GetGameObject().Parent(), &carousel->GetGameObject());
    Move({540.0f, 1500.0f});  // over the map
    // Cleared after the move so that just the next three frames count. The pointer rests during
    // them, so the three signals come from the frames and not from movement.
    drags.clear();
    Frames(3);
    EXPECT_EQ(drags.size(), 3u) << "the card tells where it is every frame outside";
    EXPECT_EQ(Centre(card), Vector2(540.0f, 1500.0f));

    // Back over the carousel: the card returns to its slot and the wheel is held again.
    Move({540.0f, 400.0f});
    // The button is still down here: coming back ends the card's drag by itself, before the
    // release.
    Frames(2);
    EXPECT_FALSE(card.IsBeingDragged());
    EXPECT_TRUE(carousel->IsSelected);
    EXPECT_EQ(card.GetGameObject().Parent(), slot);
    EXPECT_EQ(card.GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition(), home);
    Up({540.0f, 400.0f});

    // Released outside, it returns as well.
    Down(Centre(card));
    Move(OffTheCard(card));
    Frames(1);
    Move({540.0f, 950.0f});
    Frames(2);
    Move({540.0f, 1500.0f});
    Frames(1);
    Up({540.0f, 1500.0f});
    // No frame is run after the release, so the return to the slot must happen within the release
    // event.
    EXPECT_FALSE(card.IsBeingDragged());
    EXPECT_EQ(card.GetGameObject().Parent(), slot);
}

// Covers two refusals: an unavailable card starts a drag but stays in the carousel, and a hold
// that lasts too long starts no drag.
TEST_F(CropCardTest, AnUnavailableCardOrALapsedHoldNeverLeavesTheCarousel) {
    DraggableCropItem& locked = *cards[1];
    locked.SetProduct(KitRecipe(2), false, false);
    Down(Centre(locked));
    Move(OffTheCard(locked));
    Frames(1);
    Move({540.0f, 950.0f});
    Frames(2);
    EXPECT_TRUE(locked.IsBeingDragged());
    EXPECT_FALSE(locked.HasExitedCarousel());
    // Card index 1 lies one step along, so the wheel's target is 1 minus a single item step.
    EXPECT_FLOAT_EQ(carousel->TargetRotation(), 1.0f - carousel->ItemStep())
        << "it only turns the wheel to itself";
    Up({540.0f, 950.0f});

    Frames(120);
    DraggableCropItem& held = *cards[0];
    Down(Centre(held));
    // The hold has lapsed by now, so the later move off the card finds nothing held and cannot
    // begin a drag.
    Frames(100);  // over 1.5 s
    EXPECT_FALSE(held.IsBeingHeld());
    Move(OffTheCard(held));
    Frames(1);
    EXPECT_FALSE(held.IsBeingDragged());
    Up(OffTheCard(held));
}

TEST_F(CropCardTest, AnIdleCardShowsItsCounterOnlyAboveOne) {
    DraggableCropItem& card = *cards[0];
    for (const auto& [amount, shown] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}) {
        // The amount is a plain field that the card picks up in a frame, hence the tick before the
        // check.
        card.Amount = amount;
        Frames(1);
        EXPECT_EQ(card.IsCounterShown(), shown) << amount;
    }
}

}  // namespace draggable_crop_item_tests
}  // namespace fd::test
