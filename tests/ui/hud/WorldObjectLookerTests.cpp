#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldbuttons/WorldObjectLooker.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_object_looker_tests {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A button's object with a looker, and a sprite 2 x 1 units (its pivot in its middle) standing at
// (10, 0, 5), whose box the position provider takes.
class WorldObjectLookerTest : public ::testing::Test {
protected:
    WorldObjectLookerTest() {
        button = &engine.CreateGameObject("Button");
        looker = &button->AddComponent<WorldObjectLooker>();
        sprite = &engine.CreateGameObject("Sprite");
        sprite->GetTransform().SetPosition(kAt);
        sprite->AddComponent<ui::SpriteRenderer>().SetSprite(
            ui::Sprite{"house",
                       2.0f * ui::Sprite::kPixelsPerUnit,
                       1.0f * ui::Sprite::kPixelsPerUnit,
                       {1.0f * ui::Sprite::kPixelsPerUnit, 0.5f * ui::Sprite::kPixelsPerUnit}});
    }
    std::shared_ptr<PositionLookerProvider> FromSprite(float dimensionsY = 0.75f) const {
        return std::make_shared<PositionLookerProvider>(kAt, engine::Vector2{1.0f, dimensionsY}, sprite,
                                                        false);
    }
    Vector3 Placed() {
        Vector3 at;
        EXPECT_TRUE(looker->Place(at));
        return at;
    }

    static constexpr Vector3 kAt{10.0f, 0.0f, 5.0f};
    engine::Engine engine;
    engine::GameObject* button = nullptr;
    WorldObjectLooker* looker = nullptr;
    engine::GameObject* sprite = nullptr;
};

// Each pivot on the sprite's box (x from 9 to 11, y from -0.5 to 0.5 around the position), plus
// the provider's lift of the world-space dimensions' y while the template keeps its default offset.
TEST_F(WorldObjectLookerTest, EachPivotStandsOnItsPointOfTheTargetsBox) {
    struct Row {
        Pivot pivot;
        Vector3 expected;
    };
    constexpr float lift = 0.75f;
    const Row rows[] = {
        {Pivot::Center, {10.0f, 0.0f + lift, 5.0f}},
        {Pivot::Bottom, {10.0f, -0.5f + lift, 5.0f}},
        {Pivot::Top, {10.0f, 0.5f + lift, 5.0f}},
        {Pivot::TopSomeMore, {10.0f, 0.7f + lift, 5.0f}},
        {Pivot::TopMiddleRight, {10.7f, 0.6f + lift, 5.0f}},
        {Pivot::Left, {9.0f, 0.0f + lift, 5.0f}},
        {Pivot::Right, {11.0f, 0.0f + lift, 5.0f}},
        {Pivot::BottomLeft, {9.0f, -0.5f + lift, 5.0f}},
        {Pivot::BottomRight, {11.0f, -0.5f + lift, 5.0f}},
        {Pivot::TopLeft, {9.0f, 0.5f + lift, 5.0f}},
        {Pivot::TopRight, {11.0f, 0.5f + lift, 5.0f}},
        {static_cast<Pivot>(42), {10.0f, 0.0f + lift, 5.0f}},
    };
    looker->SetProvider(FromSprite(lift));
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.pivot));
        looker->SetPivot(row.pivot);
        ExpectNear(Placed(), row.expected);
    }
}

// Random draws a new point of the box in every frame, never outside it.
TEST_F(WorldObjectLookerTest, ARandomPivotMovesWithinTheBoxEachFrame) {
    looker->SetProvider(FromSprite(0.0f));
    looker->SetPivot(Pivot::Random);
    std::set<std::pair<float, float>> seen;
    for (int frame = 0; frame < 20; ++frame) {
        const Vector3 at = Placed();
        EXPECT_GE(at.x, 9.0f);
        EXPECT_LE(at.x, 11.0f);
        EXPECT_GE(at.y, -0.5f);
        EXPECT_LE(at.y, 0.5f);
        seen.insert({at.x, at.y});
    }
    EXPECT_GT(seen.size(), 10u);
}

// The offset: the provider's while the template's equals its default, else the template's; a
// sprite scaled under 0.9 along y lifts 1.5 whatever its dimensions; a position without a sprite
// has no box and no offset; a followed object that is gone leaves the button at the origin plus
// the offset.
TEST_F(WorldObjectLookerTest, TheOffsetIsTheTemplatesOrElseTheProviders) {
    struct Row {
        const char* name;
        float spriteScaleY;
        Vector3 templateOffset;
        Vector3 expected;
    };
    const Row rows[] = {
        {"the provider's dimensions", 1.0f, {}, {10.0f, 0.75f, 5.0f}},
        {"a sprite scaled to 0.9 keeps them", 0.9f, {}, {10.0f, 0.75f, 5.0f}},
        {"a sprite scaled under 0.9 lifts 1.5", 0.89f, {}, {10.0f, 1.5f, 5.0f}},
        {"the template's own", 0.5f, {0.0f, 3.0f, 0.0f}, {10.0f, 3.0f, 5.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sprite->GetTransform().SetLocalScale({1.0f, row.spriteScaleY, 1.0f});
        looker->_offSet = row.templateOffset;
        looker->SetProvider(FromSprite(0.75f));
        looker->SetPivot(Pivot::Center);
        const Vector3 at = Placed();
        EXPECT_NEAR(at.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, row.expected.y, 1e-4f);
    }

    looker->_offSet = Vector3{};
    looker->SetProvider(std::make_shared<PositionLookerProvider>(kAt, false));
    for (const Pivot pivot : {Pivot::Center, Pivot::TopRight, Pivot::Random}) {
        looker->SetPivot(pivot);
        ExpectNear(Placed(), kAt);
    }

    engine::GameObject& followed = engine.CreateGameObject("Followed");
    followed.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    looker->SetProvider(
        std::make_shared<TransformLookerProvider>(followed, Vector3{0.0f, 1.0f, 0.0f}, false));
    looker->SetPivot(Pivot::Top);
    ExpectNear(Placed(), {1.0f, 3.0f, 3.0f});
    looker->_offSet = Vector3{0.0f, 0.5f, 0.0f};
    engine::DestroyImmediate(&followed);
    ExpectNear(Placed(), {0.0f, 0.5f, 0.0f});
}

// Every placement turns the button to (30°, 45°, 0), whatever turned it between frames, and sets
// its scale to 1 (or keeps the template's own with a custom scale); without a provider nothing
// moves.
TEST_F(WorldObjectLookerTest, EachPlacementTurnsAndScalesTheButton) {
    Vector3 at;
    EXPECT_FALSE(looker->Place(at)) << "no provider";
    button->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    looker->SetProvider(std::make_shared<PositionLookerProvider>(kAt, false));
    const engine::Quaternion turned = engine::Quaternion::Euler(30.0f, 45.0f, 0.0f);
    for (int frame = 0; frame < 2; ++frame) {
        button->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        Placed();
        EXPECT_EQ(button->GetTransform().LocalRotation(), turned) << frame;
        ExpectNear(button->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
    }

    engine::GameObject& custom = engine.CreateGameObject("Custom");
    custom.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& own = custom.AddComponent<WorldObjectLooker>();
    own._customScale = true;
    own.SetProvider(std::make_shared<PositionLookerProvider>(kAt, false));
    ASSERT_TRUE(own.Place(at));
    ExpectNear(custom.GetTransform().LocalScale(), {2.0f, 2.0f, 2.0f});
}

// The game's templates: every world button carries a looker; the reward buttons' stands 1.5 above
// its object's middle, the others right on it.
TEST(WorldButtonTemplatesTest, EveryButtonHasALookerAndTheRewardButtonsAreLifted) {
    engine::Engine engine;
    assets::TemplateRegistry templates;
    RegisterWorldButtonTemplates(templates);
    struct Row {
        const char* name;
        float lift;
    };
    const Row rows[] = {
        {RewardWorldButtonView::kTemplateName, 1.5f}, {RewardWorldButtonView::kPlatformTemplateName, 1.5f},
        {TimerWorldButtonView::kTemplateName, 0.0f},  {PartitionWorldButtonView::kTemplateName, 0.0f},
        {PickButtonView::kTemplateName, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<engine::GameObject> built = templates.Build(row.name);
        ASSERT_NE(built, nullptr);
        const auto* looker = built->GetComponent<WorldObjectLooker>();
        ASSERT_NE(looker, nullptr);
        EXPECT_FLOAT_EQ(looker->_offSet.y, row.lift);
    }
}

}  // namespace world_object_looker_tests
}  // namespace fd::test
