#include "views/mapobjects/AnimationComponentsFixture.h"

#include <gtest/gtest.h>

namespace fd::highway_animation_tests {

using namespace animation_components_fixture;

// --- Highway ---

// A highway piece on a 2 x 2 footprint whose view has an upgrade template with an event mapper on
// a child.
class HighwayTest : public AnimationComponentsTest {
protected:
    HighwayTest() {
        upgradeTemplate.GetTransform().SetLocalPosition({0.25f, 0.0f, 0.5f});
        upgradeTemplate.CreateChild("Animated").AddComponent<engine::AnimatorEventMapper>();
        view.upgradeTemplate = &upgradeTemplate;
        view.SpriteRenderer(&view.GetGameObject().AddComponent<ui::SpriteRenderer>());
        highway->dimensions = Vector2F(2.0f, 2.0f);
        view.InitializeView(highway);
        view.SetGridPosition({3, 3});
        animation = view.GetViewComponent<HighwayObjectAnimationComponent>();
        finished = highway->finishedUpgrade.AddListener([this] { ++finishes; });
    }

    engine::AnimatorEventMapper& Events() const {
        return *animation->ConstructView()->GetComponentInChildren<engine::AnimatorEventMapper>(true);
    }

    engine::GameObject upgradeTemplate{"HighwayUpgrade"};
    std::shared_ptr<test::FakeHighwayRoad> highway = std::make_shared<test::FakeHighwayRoad>();
    test::HighwayRoadTestView& view =
        MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    HighwayObjectAnimationComponent* animation = nullptr;
    int finishes = 0;
    signals::ScopedConnection finished;
};

// An upgrade clones the template over the view, placed in depth, and the view refuses taps; the
// first event hides the old graphics, the second shows the view, tells the piece and lets the view
// take taps again.
TEST_F(HighwayTest, AnUpgradePlaysOverTheViewAndFinishesAtTheSecondEvent) {
    ASSERT_NE(animation, nullptr);
    highway->upgraded.Dispatch();
    engine::GameObject* shown = animation->ConstructView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), &view.GetGameObject());
    EXPECT_FALSE(view.Interactable);
    const engine::Vector3 size = view.IsoSize();
    ASSERT_GT(size.x, 0.0f);
    const float shift = 2.0f - 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    const engine::Vector3 unplaced = view.GetTransform().TransformPoint({0.25f, 0.0f, 0.5f});
    const engine::Vector3 placed = MapObjectGeometry::PlaceObjectInDepth(unplaced, shift, 0.0f);
    EXPECT_NEAR(shown->GetTransform().Position().x, placed.x, 1e-4f);
    EXPECT_NEAR(shown->GetTransform().Position().y, placed.y, 1e-4f);
    EXPECT_NEAR(shown->GetTransform().Position().z, placed.z, 1e-4f);

    Events().OnMainEvent();
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(view.Interactable);
    EXPECT_EQ(finishes, 0);

    Events().OnSecondaryEvent();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.Interactable);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(animation->ConstructView(), shown) << "the animation stays until the use ends";

    highway->upgraded.Dispatch();
    EXPECT_EQ(view.GetGameObject().ChildCount(), 1u) << "one animation at a time";
}

// The end of the use removes the animation, shows the view and stops listening to the piece.
TEST_F(HighwayTest, DisposalRemovesTheAnimationAndShowsTheView) {
    highway->upgraded.Dispatch();
    const engine::ObjectRef<engine::GameObject> shown(animation->ConstructView());
    engine::AnimatorEventMapper& events = Events();
    events.OnMainEvent();
    ASSERT_FALSE(view.IsVisible());

    view.DisposeComponents();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(animation->ConstructView(), nullptr);
    events.OnSecondaryEvent();
    EXPECT_EQ(finishes, 0) << "the animation's events are no longer heard";
    engine.Tick(0.02f);
    EXPECT_EQ(shown.Get(), nullptr) << "the animation is destroyed";

    highway->upgraded.Dispatch();
    EXPECT_EQ(view.GetGameObject().ChildCount(), 0u);
}

// No animation for a model that is not a highway, nor for a view without the highway view's
// upgrade template.
TEST_F(AnimationComponentsTest, NoHighwayAnimationWithoutAHighwayAndItsView) {
    engine::GameObject upgradeTemplate("HighwayUpgrade");
    auto& plainModel = MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    plainModel.upgradeTemplate = &upgradeTemplate;
    plainModel.InitializeView(std::make_shared<PlacedModel>());

    auto& noTemplate = MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    const auto highway = std::make_shared<test::FakeHighwayRoad>();
    noTemplate.InitializeView(highway);
    MapObjectView& plainView = MakeListedView({"HighwayObjectAnimationComponent"});
    plainView.InitializeView(highway);
    highway->upgraded.Dispatch();

    const std::vector<const MapObjectView*> views = {&plainModel, &noTemplate, &plainView};
    for (const MapObjectView* view : views) {
        EXPECT_EQ(view->GetGameObject().ChildCount(), 0u) << view->GetGameObject().Name();
        EXPECT_TRUE(view->Interactable);
    }
}

}  // namespace fd::highway_animation_tests
