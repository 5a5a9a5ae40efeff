/*
 * Tests a pooled terrain effect, the offsets of product icons and a gift bubble that grows and
 * shrinks. The effect and bubble tests each build their own engine, make a prototype, take a copy
 * of it through a container or Instantiate, and read the copy after stretches of Engine::Tick, so
 * a number of ticks stands for a moment in time. The icon test needs no engine, since it calls one
 * static function by index.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "ui/framework/ItemContainer.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "ui/hud/worldspace/ReadyProductsComponent.h"
#include "ui/hud/worldspace/TerrainEffects.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_space_items_tests {

// The terrain effect waits for the particles of its longest system: 1 s plus 0.5 s of lifetime and
// 0.3 s plus 2 s of lifetime make 2.3 s before it is back in its container.
TEST(TerrainEffectTest, GoesBackToItsPoolWhenItsLastParticlesHaveLived) {
    engine::Engine engine;
    engine::GameObject& holder = engine.CreateGameObject("Container");
    auto& container = holder.AddComponent<ItemContainer>();
    container.SetContainer(&holder);
    engine::GameObject& prototype = engine.CreateGameObject("Terrain");
    auto& effect = prototype.AddComponent<TerrainEffect>();
    // Nobody in this test hands the effect back, so the final idle count of 1 relies on this flag.
    effect._bFreeObjOnComplete = true;
    // The system with the longer duration is not the one that ends last: 1.0 + 0.5 is 1.5 s, 0.3 +
    // 2.0 is 2.3 s. An effect that waited by duration alone, or by the first system, would end too
    // early and fail at 2.2 s.
    for (const auto& [duration, lifetime] : {std::pair{1.0f, 0.5f}, std::pair{0.3f, 2.0f}}) {
        auto& system = prototype.CreateChild("System").AddComponent<engine::ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetDuration(duration);
        system.SetStartLifetime(engine::AnimationCurve({{0.0f, lifetime}}));
        effect.AddParticleSystem(&system);
    }
    // The pool starts with one instance, so taking it leaves none idle and a later count of 1
    // means that this one came back.
    container.InstaniteContainer(&effect, 1);
    auto* taken = dynamic_cast<TerrainEffect*>(container.AddItem());
    ASSERT_NE(taken, nullptr);
    ASSERT_EQ(container.IdleCount(), 0u);
    taken->SetPosition(engine::Vector3{3.0f, 0.0f, 4.0f});
    EXPECT_FLOAT_EQ(taken->GetTransform().Position().x, 3.0f);
    taken->Play();
    for (int frame = 0; frame < 22; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(taken->IsPlaying()) << "2.2 s: the long-lived particles still fly";
    EXPECT_EQ(container.IdleCount(), 0u);
    engine.Tick(0.1f);
    EXPECT_FALSE(taken->IsPlaying());
    EXPECT_EQ(container.IdleCount(), 1u) << "back in its pool at 2.3 s";
}

// The icons take the table's offsets by the number already shown; past the table they are drawn
// within 1.2 of the anchor.
TEST(ReadyProductsPositionTest, IconsTakeTheTableThenRandomOffsets) {
    struct Row {
        int index;
        Vector3F offset;
    };
    // Index 16 is the last one checked for a fixed offset and the random draws below start at 17,
    // so a change in the table's length has to move both. Table offsets may exceed the random
    // bound, as 1.9 at index 9 does.
    const Row rows[] = {{0, {0.0f, 0.0f, 0.0f}},
                        {1, {0.6f, 0.4f, 0.0f}},
                        {2, {0.9f, -0.8f, 0.0f}},
                        {9, {1.9f, 0.1f, 0.0f}},
                        {16, {-0.6f, -1.4f, 0.0f}}};
    for (const Row& row : rows) {
        const Vector3F offset = ReadyProductsComponent::CalculateProductItemPosition(row.index);
        EXPECT_FLOAT_EQ(offset.X, row.offset.X) << row.index;
        EXPECT_FLOAT_EQ(offset.Y, row.offset.Y) << row.index;
        EXPECT_FLOAT_EQ(offset.Z, 0.0f) << row.index;
    }
    // A fixed seed gives the same 50 draws in each run, so a failure can be repeated.
    random::Random::InitState(7);
    for (int draw = 0; draw < 50; ++draw) {
        const Vector3F offset = ReadyProductsComponent::CalculateProductItemPosition(17 + draw);
        EXPECT_LE(std::abs(offset.X), ReadyProductsComponent::kRandomOffset);
        EXPECT_LE(std::abs(offset.Y), ReadyProductsComponent::kRandomOffset);
        EXPECT_FLOAT_EQ(offset.Z, 0.0f);
    }
}

// The bubble of the registered template grows in over a second, is pressed only while interactable,
// and a Hide started during the growth ends it without the growth's callback.
TEST(CitizenGiftAttentionViewTest, GrowsInIsPressedWhileInteractableAndShrinksOut) {
    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry templates;
    RegisterCitizenGiftAttentionTemplate(templates);
    const std::unique_ptr<engine::GameObject> prototype =
        templates.Build(CitizenGiftAttentionView::kTemplateName);
    ASSERT_NE(prototype, nullptr);
    engine::GameObject* object = engine.Instantiate(*prototype, nullptr);
    auto* bubble = object->GetComponent<CitizenGiftAttentionView>();
    ASSERT_NE(bubble, nullptr);
    // The growth runs on this tweener, so it is set before the first Show.
    bubble->jTweener = &tweener;
    bubble->Init(9, nullptr, Vector3F{0.5f, -0.5f, 0.0f});
    // Declared before the connection and so destroyed after it, because the listener writes into
    // this vector.
    std::vector<int> claims;
    const signals::ScopedConnection heard =
        bubble->ClaimClicked().AddListener([&](int id) { claims.push_back(id); });

    int grown = 0;
    bubble->Show([&] {
        ++grown;
        // Pressing is switched on from the growth's callback, so the click sent before the first
        // tick reports nothing and the one after the growth reports id 9.
        bubble->Interactable(true);
    });
    bubble->ClaimButton()->OnClick().Dispatch();
    EXPECT_TRUE(claims.empty()) << "not while growing";
    // Eleven ticks make 1.1 s, one step past the growth's second, which leaves room for rounding
    // in the summed steps.
    for (int frame = 0; frame < 11; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(grown, 1);
    EXPECT_FLOAT_EQ(bubble->Body()->GetTransform().LocalScale().x, 1.0f);
    bubble->ClaimButton()->OnClick().Dispatch();
    EXPECT_EQ(claims, std::vector<int>{9});

    int hidden = 0;
    bubble->Show([&] { ++grown; });
    // Half of the growth's second has passed when Hide comes, so the second Show's callback is
    // still pending and must be dropped: grown stays at 1.
    engine.Tick(0.5f);
    bubble->Hide([&] { ++hidden; });
    for (int frame = 0; frame < 11; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(grown, 1) << "the growth cut short calls nothing";
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(bubble->Body()->GetTransform().LocalScale().x, 0.0f);

    bubble->Dispose();
    EXPECT_FALSE(bubble->Interactable());
    bubble->ClaimButton()->OnClick().Dispatch();
    EXPECT_EQ(claims.size(), 1u) << "unhooked";
}

}  // namespace world_space_items_tests
}  // namespace fd::test
