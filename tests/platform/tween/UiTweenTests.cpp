#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace fd::tween::test {
namespace ui_tween_tests {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// A panel with a canvas group, an image and a rectangle, as show and hide effects animate it.
class UiTweenTest : public ::testing::Test {
protected:
    UiTweenTest()
        : panel(engine.CreateGameObject("Panel")),
          group(panel.AddComponent<ui::CanvasGroup>()),
          image(panel.AddComponent<ui::Image>()),
          rect(panel.AddComponent<ui::RectTransform>()) {}

    engine::Engine engine;
    Tweener tweener{engine};
    engine::GameObject& panel;
    ui::CanvasGroup& group;
    ui::Image& image;
    ui::RectTransform& rect;
    std::vector<std::string> events;
};

TEST_F(UiTweenTest, ShowEffectTweensFollowFrameTimeWithTheDefaultEase) {
    group.SetAlpha(0.0f);
    rect.SetAnchoredPosition({0, -200});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    FadeTo(tweener, group, 1.0f, 1.0).OnComplete([this] { events.push_back("faded"); });
    MoveAnchoredTo(tweener, rect, {0, 0}, 1.0).SetEase(Ease::Linear);
    ScaleTo(tweener, panel.GetTransform(), Vector3::One(), 0.5).OnComplete([this] {
        events.push_back("scaled");
    });

    EXPECT_EQ(tweener.TweensOf(&panel).size(), 2u);  // the move and the scale of the panel
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.4375f);  // out-quad at a quarter: 1 - 0.75^2
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, -150}));
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 0.875f);
    engine.Tick(0.25f);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(events, (std::vector<std::string>{"scaled"}));
    engine.Tick(0.5f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"scaled", "faded"}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(UiTweenTest, GraphicFadeKeepsItsColourAndKillStopsItWhereItIs) {
    image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    Tween fade = FadeTo(tweener, image, 0.0f, 1.0).SetEase(Ease::Linear);
    engine.Tick(0.5f);
    EXPECT_EQ(image.GetColor(), (engine::Color{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(tweener.TweensOf(&image).size(), 1u);
    fade.Kill();
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);

    ColorTo(tweener, image, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0).SetEase(Ease::Linear);
    FillTo(tweener, image, 0.0f, 1.0).SetEase(Ease::Linear);
    engine.Tick(0.5f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.5f, 0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
}

TEST_F(UiTweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
    FadeTo(tweener, group, 0.0f, 1.0).OnComplete([this] { events.push_back("faded"); });
    LocalMoveTo(tweener, panel.GetTransform(), {10, 0, 0}, 1.0).OnComplete([this] {
        events.push_back("moved");
    });
    engine.Tick(0.5f);
    engine::DestroyImmediate(&panel);
    engine.Tick(1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// A building's sprite and its shadow: fades and colours of the renderer, the sprite's local move,
// found by the renderer and the object, and stopped by the object's destruction, kill with
// completion included (it must not write to the destroyed renderer).
TEST_F(UiTweenTest, SpriteRendererTweensFadeColourAndMoveUntilTheirObjectIsDestroyed) {
    engine::GameObject& sprite = engine.CreateGameObject("Sprite");
    auto& renderer = sprite.AddComponent<ui::SpriteRenderer>();
    renderer.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    Tween fade = FadeTo(tweener, renderer, 0.1f, 1.0).SetEase(Ease::Linear).OnComplete([this] {
        events.push_back("faded");
    });
    Tween move = LocalMoveTo(tweener, sprite.GetTransform(), {0, 1, 0}, 2.0).SetEase(Ease::OutCubic);
    EXPECT_EQ(tweener.TweensOf(&renderer).size(), 1u);
    EXPECT_EQ(tweener.TweensOf(&sprite).size(), 1u);
    engine.Tick(0.5f);
    EXPECT_EQ(renderer.GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.05f}));
    EXPECT_FLOAT_EQ(sprite.GetTransform().LocalPosition().y,
                    0.578125f);  // out-cubic at a quarter: 1 - 0.75^3
    fade.Kill(true);
    EXPECT_EQ(renderer.GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.1f}));
    EXPECT_EQ(events, (std::vector<std::string>{"faded"}));

    renderer.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    Tween colour =
        ColorTo(tweener, renderer, {1.0f, 0.0f, 0.5f, 0.0f}, 1.0).SetEase(Ease::Linear).OnComplete([this] {
            events.push_back("coloured");
        });
    engine.Tick(0.5f);
    EXPECT_EQ(renderer.GetColor(), (engine::Color{1.0f, 0.5f, 0.75f, 0.5f}));

    engine::DestroyImmediate(&sprite);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_FALSE(move.IsActive());
    colour.Kill(true);
    move.Kill(true);
    engine.Tick(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"faded"}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(UiTweenTest, SpinnerTurnsOnWholeTurnsWithoutEnd) {
    const auto zAngle = [this] {
        // The image of the x axis tells the turn about z.
        const Vector3 right = panel.GetTransform().LocalRotation() * Vector3{1, 0, 0};
        return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
    };
    Tween spin =
        LocalRotateBy(tweener, panel.GetTransform(), {0, 0, 360}, 1.0).SetEase(Ease::Linear).SetLoops(-1);
    engine.Tick(0.25f);
    EXPECT_NEAR(zAngle(), 90.0f, 1e-3f);
    engine.Tick(0.5f);
    EXPECT_NEAR(zAngle(), -90.0f, 1e-3f);  // 270 degrees
    engine.Tick(0.5f);
    EXPECT_NEAR(zAngle(), 90.0f, 1e-3f);  // a second round
    EXPECT_TRUE(spin.IsActive());
    spin.Kill();
    panel.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    engine.Tick(0.5f);
    EXPECT_NEAR(zAngle(), 0.0f, 1e-3f);
}

struct PunchCase {
    float fraction;
    int vibrato;
    float elasticity;
    float share;
};

class PunchOffsetTest : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchOffsetTest, SwingsOutShrinkAndComeBack) {
    const PunchCase& c = GetParam();
    EXPECT_NEAR(PunchOffset(c.fraction, c.vibrato, c.elasticity), c.share, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Punch, PunchOffsetTest,
    ::testing::Values(PunchCase{0.0f, 5, 0.5f, 0.0f},      // starts at the start value
                      PunchCase{1.0f, 5, 0.5f, 0.0f},      // and ends there
                      PunchCase{0.1f, 5, 0.5f, 0.9f},      // top of the first swing, out towards the punch
                      PunchCase{0.2f, 5, 0.5f, 0.0f},      // between swings
                      PunchCase{0.3f, 5, 0.5f, -0.35f},    // the swing back reaches half as far
                      PunchCase{0.5f, 5, 0.5f, 0.5f},      // the third swing goes out again
                      PunchCase{0.3f, 5, 0.0f, 0.0f},      // no elasticity: never past the start
                      PunchCase{0.3f, 5, 3.0f, -0.7f},     // elasticity is at most 1
                      PunchCase{0.5f, 0, 0.5f, 0.5f},      // at least one swing
                      PunchCase{0.25f, 2, 1.0f, 0.75f}));  // one swing out over half the time

TEST_F(UiTweenTest, PunchScaleShakesAroundTheScaleAndEndsThere) {
    Transform& transform = panel.GetTransform();
    transform.SetLocalScale({2, 2, 2});
    PunchScale(tweener, transform, {0.2f, 0.2f, 0.0f}, 0.4, 5, 0.5f).OnComplete([this] {
        events.push_back("punched");
    });
    EXPECT_EQ(tweener.TweensOf(&panel).size(), 1u);

    engine.Tick(0.04f);
    EXPECT_NEAR(transform.LocalScale().x, 2.18f, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().y, 2.18f, 1e-4f);
    EXPECT_EQ(transform.LocalScale().z, 2.0f);
    engine.Tick(0.08f);
    EXPECT_NEAR(transform.LocalScale().x, 1.93f, 1e-4f);  // swung back past the start
    engine.Tick(0.3f);
    EXPECT_EQ(transform.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"punched"}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(UiTweenTest, APunchKilledWithCompletionIsBackAtItsStart) {
    Transform& transform = panel.GetTransform();
    Tween early = PunchScale(tweener, transform, {1, 1, 1}, 0.4, 5, 0.5f);
    early.Kill(true);  // before it began: the scale is left as it is
    EXPECT_EQ(transform.LocalScale(), Vector3::One());

    Tween punch = PunchScale(tweener, transform, {1, 1, 1}, 0.4, 5, 0.5f);
    engine.Tick(0.04f);
    EXPECT_GT(transform.LocalScale().x, 1.5f);
    punch.Kill(true);
    EXPECT_EQ(transform.LocalScale(), Vector3::One());

    // A new punch starts from the restored scale, not from where the old one was.
    PunchScale(tweener, transform, {1, 1, 1}, 0.4, 5, 0.5f);
    engine.Tick(0.04f);
    EXPECT_NEAR(transform.LocalScale().x, 1.9f, 1e-4f);
}

}  // namespace ui_tween_tests
}  // namespace fd::tween::test
