#include "views/mapobjects/KindViewFixture.h"

#include <gtest/gtest.h>

namespace fd::decoration_view_tests {

using namespace kind_view_fixture;

// --- Decoration ---

struct RotationCase {
    int direction;
    bool singleSprite;
    const char* sprite;  // the sprite shown after the turn
    bool mirrored;
};

class DecorationRotationTest : public KindViewTest, public ::testing::WithParamInterface<RotationCase> {};

// Directions 0 and 1 show the front, 2 and 3 the back, the odd ones mirrored; a single-sprite
// decoration keeps the front it shows, and another direction changes nothing.
TEST_P(DecorationRotationTest, TheDirectionSetsTheSpriteAndTheMirror) {
    const RotationCase& rotation = GetParam();
    auto model = std::make_shared<test::FakeDecoration>();
    model->direction = 3;
    DecorationMapObjectView& view = MakeView<DecorationMapObjectView>("Decoration");
    auto& renderer = view.GetGameObject().AddComponent<ui::SpriteRenderer>();
    view.SpriteRenderer(&renderer);
    renderer.SetSprite(ui::Sprite{"shown", 100.0f, 100.0f, {}});
    view._first = ui::Sprite{"front", 100.0f, 100.0f, {}};
    if (!rotation.singleSprite) {
        view._second = ui::Sprite{"back", 100.0f, 100.0f, {}};
    }
    ASSERT_EQ(view.SingleSprite(), rotation.singleSprite);

    view.SetRotation(rotation.direction);
    ASSERT_TRUE(renderer.GetSprite().has_value());
    EXPECT_EQ(renderer.GetSprite()->name, rotation.sprite);
    EXPECT_EQ(renderer.FlipX(), rotation.mirrored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecorationRotationTest,
    ::testing::Values(RotationCase{0, false, "front", false}, RotationCase{1, false, "front", true},
                      RotationCase{2, false, "back", false}, RotationCase{3, false, "back", true},
                      RotationCase{4, false, "shown", false}, RotationCase{-1, false, "shown", false},
                      RotationCase{0, true, "shown", false}, RotationCase{1, true, "shown", true},
                      RotationCase{3, true, "shown", true}));

// A decoration is shown facing its model's direction; a view whose template lacks the sprite of
// that direction logs it and keeps its sprite; a view without a sprite renderer logs that.
TEST_F(KindViewTest, ADecorationIsShownFacingItsModelsDirection) {
    assets::TemplateRegistry registry;
    testing::RegisterMapObjectViewTemplates(registry);
    const std::unique_ptr<engine::GameObject> prototype =
        registry.Build(testing::LevelTemplateName(testing::LevelledKind::Decoration, 1));
    ASSERT_NE(prototype, nullptr);
    engine::GameObject* clone = engine.Instantiate(*prototype);
    ASSERT_NE(clone, nullptr);
    auto* view = clone->GetComponent<DecorationMapObjectView>();
    ASSERT_NE(view, nullptr);
    binder.InjectInto(*view);
    auto model = std::make_shared<test::FakeDecoration>();
    model->direction = 3;

    view->InitializeView(model);
    EXPECT_EQ(view->SpriteRenderer()->GetSprite()->name, testing::LevelBackSprite(1).name);
    EXPECT_TRUE(view->SpriteRenderer()->FlipX());

    view->_second.reset();
    model->direction = 2;
    view->Dispose();
    view->InitializeView(model);
    EXPECT_EQ(Logged("has no back sprite for direction 2"), 1);
    EXPECT_FALSE(view->SpriteRenderer()->FlipX());

    DecorationMapObjectView& bare = MakeView<DecorationMapObjectView>("Bare");
    bare.SetRotation(1);
    EXPECT_EQ(Logged("[DecorationMapObjectView] Bare has no sprite renderer to turn."), 1);
}

// A tap on a decoration that opens through a timer skips the running timer (unless the skip popup
// is open already) or opens the decoration once the timer has run; otherwise it opens the
// decorations panel, or makes the open one follow this decoration, and nothing while the build
// confirm panel is active.
TEST_F(KindViewTest, ADecorationTapSkipsOpensOrShowsTheDecorationsPanel) {
    auto model = std::make_shared<test::FakeDecoration>();
    DecorationMapObjectView& view = Shown<DecorationMapObjectView>(model);
    ASSERT_TRUE(view.Appear);

    model->inProgress = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->skippedWithCallback, std::vector<bool>{false});
    popups->shown.emplace_back("SkipTimerPopupView");
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->skips, 1);
    model->inProgress = false;

    model->readyToPickUp = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->unlocks, 1);
    model->readyToPickUp = false;
    EXPECT_TRUE(opened.empty());

    view.OnMapObjectViewTap();
    EXPECT_EQ(OpenedTypes(), std::vector<std::type_index>{typeid(IDecorationsPanelView)});

    ui->visible.insert(typeid(IDecorationsPanelView));
    view.OnMapObjectViewTap();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(highlight->removed, 1);
    EXPECT_EQ(model->uiPieces, 1);

    ActivateBuildConfirm();
    ui->visible.clear();
    view.OnMapObjectViewTap();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(model->uiPieces, 1);
}

}  // namespace fd::decoration_view_tests
