#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/BackgroundCarousel.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace carousel_tests {

// A card that remembers whether it is shown.
class Card final : public engine::Component, public ICarouselItem {
public:
    engine::Transform& Transform() override { return GetGameObject().GetTransform(); }
    engine::Transform& Root() override { return GetGameObject().GetTransform(); }
    BackgroundCarousel* Carousel() const override { return m_carousel; }
    void Carousel(BackgroundCarousel* carousel) override { m_carousel = carousel; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void ResetToParent() override { ++resets; }
    bool shown = false;
    int resets = 0;

private:
    BackgroundCarousel* m_carousel = nullptr;
};

class CarouselTest : public ::testing::Test {
protected:
    BackgroundCarousel& Make(engine::Vector2 screen, int count) {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize(screen);
        canvas.AddComponent<ui::RectTransform>();
        engine::GameObject& object = canvas.CreateChild("Carousel");
        object.AddComponent<ui::RectTransform>();
        auto& container = object.CreateChild("Cards").AddComponent<ui::RectTransform>();
        auto& carousel = object.AddComponent<BackgroundCarousel>();
        carousel.itemContainer = engine::ObjectRef<ui::RectTransform>(&container);
        carousel.SetInput(&pointer);
        carousel.minAngle = 0.0f;
        carousel.maxAngle = 180.0f;
        carousel.radius = 960.0f;
        for (int i = 0; i < count; ++i) {
            Card& card = engine.CreateGameObject("Card").AddComponent<Card>();
            carousel.RegisterItem(card);
            this->cards.push_back(&card);
        }
        return carousel;
    }
    void Ease(BackgroundCarousel& carousel) {
        for (int i = 0; i < 300; ++i) {
            carousel.Tick(1.0f / 60.0f);
        }
    }

    engine::Engine engine;
    input::PointerInput pointer;
    std::vector<Card*> cards;
};

// Four cards: step 0.25; the wheel eases to the nearest card of its target (0.6 to 0.5, card 2);
// the moves stop at the ends; halfway between two cards the range is 0.
TEST_F(CarouselTest, FourCardsEaseToTheNearestCardAndStopAtTheEnds) {
    BackgroundCarousel& carousel = Make({1920, 1080}, 4);
    EXPECT_FLOAT_EQ(carousel.ItemStep(), 0.25f);
    carousel.SetRotation(0.5f, 0.6f);
    Ease(carousel);
    EXPECT_NEAR(carousel.CurrentRotation(), 0.5f, 1e-4);
    EXPECT_EQ(carousel.SelectedItemIndex(), 2);

    carousel.SetRotation(0.25f, 0.25f);
    carousel.MoveToPreviousItem();
    EXPECT_FLOAT_EQ(carousel.TargetRotation(), 0.25f) << "card 3 is the last";
    carousel.SetRotation(1.0f, 1.0f);
    carousel.MoveToNextItem();
    EXPECT_FLOAT_EQ(carousel.TargetRotation(), 1.0f) << "card 0 is the first";

    carousel.SetRotation(0.375f, 0.375f);
    EXPECT_FLOAT_EQ(carousel.RotationInItemRange(), 0.0f);
    carousel.SetRotation(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(carousel.RotationInItemRange(), 1.0f);
}

// The radius follows the screen's width; a screen wider than 16:9 pulls the cards in (2:1 by
// 0.889); a card exactly at the arc's start is hidden.
TEST_F(CarouselTest, TheRadiusFollowsTheScreenAndACardAtTheArcsEndIsHidden) {
    const struct {
        engine::Vector2 screen;
        float scale;
    } cases[] = {
        {{1920, 1080}, 1.0f}, {{1024, 768}, 1024.0f / 1920.0f}, {{2160, 1080}, 2160.0f / 1920.0f * 0.8889f}};
    for (const auto& c : cases) {
        BackgroundCarousel& carousel = Make(c.screen, 4);
        EXPECT_NEAR(carousel.RadiusScale(), c.scale, 1e-3) << c.screen.x;
    }
    cards.clear();
    BackgroundCarousel& carousel = Make({1920, 1080}, 4);
    carousel.SetRotation(0.5f, 0.5f);
    carousel.Tick(0.0f);
    // Card 0 at angle 0: on the arc's start, hidden; card 2 at 90 degrees, straight below.
    EXPECT_FALSE(cards[0]->shown);
    EXPECT_TRUE(cards[2]->shown);
    const engine::Vector3 centre = carousel.GetGameObject().GetTransform().Position();
    EXPECT_NEAR(cards[2]->GetGameObject().GetTransform().Position().y - centre.y, -960.0f, 1e-2);
}

// Cleared, the wheel has no cards: the index is -1, a move and a frame touch nothing.
TEST_F(CarouselTest, ClearedTheWheelHasNoCards) {
    BackgroundCarousel& carousel = Make({1920, 1080}, 4);
    const std::vector<Card*> old = cards;
    carousel.ClearItems();
    for (Card* card : old) {
        EXPECT_EQ(card->resets, 1);
    }
    EXPECT_EQ(carousel.ItemCount(), 0);
    EXPECT_EQ(carousel.SelectedItemIndex(), -1);
    carousel.MoveToItem(2);
    EXPECT_FLOAT_EQ(carousel.TargetRotation(), 1.0f);
    carousel.Tick(1.0f / 60.0f);
    EXPECT_EQ(carousel.RotationInItemRange(), 0.0f);
}

}  // namespace carousel_tests
}  // namespace fd::test
