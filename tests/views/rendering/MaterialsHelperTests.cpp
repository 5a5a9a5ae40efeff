/*
 * Checks how MaterialsHelper swaps, fades and restores the materials of the renderers below one
 * transform. Switches and resets work on shared materials and are advanced by engine ticks, while
 * alpha fades work on property blocks and run as routines on a component of the caller. The
 * fixture builds a small building with renderers to collect and renderers to skip, then makes the
 * helper; the tests advance time in quarter-second frames and compare material pointers, since
 * identity tells a temporary copy from the material itself.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "views/rendering/MaterialsHelper.h"

#include <gtest/gtest.h>

namespace fd {
namespace materials_helper_tests {

using engine::Color;
using engine::MaterialPtr;
using engine::Renderer;

// Runs the alpha fades, as the helper's users run them on their own components.
class FadeRunner final : public engine::CloneableComponent<FadeRunner> {};

// Each call makes a distinct object, and the tests tell materials apart by pointer, not by name or
// colour.
MaterialPtr MakeMaterial(const std::string& name, Color color) {
    auto material = std::make_shared<engine::Material>(name, "Sprites/Default");
    material->SetColor("_Color", color);
    return material;
}

// A building with two sprites, one of them with two materials, an inactive child and an effect on
// the layer "TransparentFX".
class MaterialsHelperTest : public ::testing::Test {
protected:
    // The initializers lean on the members' declaration order: Add() needs root, and the lists
    // need wood and glass, so those must stay declared above the renderers.
    MaterialsHelperTest()
        : root(engine.CreateGameObject("Building")),
          wall(Add("Wall", {wood, glass})),
          roof(Add("Roof", {wood})),
          hidden(Add("Hidden", {wood})),
          sparkle(Add("Sparkle", {glass})),
          runner(root.AddComponent<FadeRunner>()) {
        // Both exclusions are in place before the helper is made, so that it sees one renderer
        // inactive and the other on the effects layer from the start.
        hidden.GetGameObject().SetActive(false);
        sparkle.GetGameObject().SetLayer(input::LayerMask::NameToLayer("TransparentFX"));
        helper = std::make_unique<MaterialsHelper>(root.GetTransform(), engine);
    }

    // Runs while the fixture is still being constructed, so it may use nothing declared after
    // root. The returned reference stays good as long as the engine keeps the building.
    Renderer& Add(const std::string& name, std::vector<MaterialPtr> materials) {
        Renderer& renderer = root.CreateChild(name).AddComponent<Renderer>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }
    // With the default step four frames make 1 s, the length of the timed fades here; 0.25 adds up
    // exactly in floating point, so a fade ends on the fourth frame and not one later.
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }
    // The skipped renderers keep what they had.
    void ExpectSkippedUntouched() {
        EXPECT_EQ(hidden.SharedMaterials(), std::vector<MaterialPtr>{wood});
        EXPECT_EQ(sparkle.SharedMaterials(), std::vector<MaterialPtr>{glass});
        EXPECT_FALSE(sparkle.HasPropertyBlock());
    }

    engine::Engine engine;
    MaterialPtr wood = MakeMaterial("Wood", {0.5f, 0.25f, 0, 1});
    MaterialPtr glass = MakeMaterial("Glass", {0, 0, 1, 0.5f});
    MaterialPtr dark = MakeMaterial("Dark", {0.2f, 0.2f, 0.2f, 1});
    engine::GameObject& root;
    Renderer& wall;
    Renderer& roof;
    Renderer& hidden;
    Renderer& sparkle;
    FadeRunner& runner;
    // A pointer, so that a test can destroy the helper in the middle of a fade. Declared last, it
    // is also destroyed first, while the engine and the renderers still exist.
    std::unique_ptr<MaterialsHelper> helper;
};

TEST_F(MaterialsHelperTest, SetAndResetTouchOnlyTheCollectedRenderersAndRestoreEveryMaterial) {
    // Wall and Roof; Hidden and Sparkle are left out.
    EXPECT_EQ(helper->RendererCount(), 2u);
    EXPECT_EQ(helper->GetFirstMaterial(), wood);
    // Without a time the switch is complete on return, with no frame needed.
    helper->SetMaterial(dark);
    EXPECT_EQ(wall.SharedMaterials(), std::vector<MaterialPtr>{dark}) << "two materials become one";
    EXPECT_EQ(roof.SharedMaterials(), std::vector<MaterialPtr>{dark});
    ExpectSkippedUntouched();

    helper->ResetMaterial();
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(wall.SharedMaterials(), (std::vector<MaterialPtr>{wood, glass}));
    EXPECT_EQ(roof.SharedMaterials(), std::vector<MaterialPtr>{wood});
    ExpectSkippedUntouched();
}

TEST_F(MaterialsHelperTest, AFadeAnimatesATemporaryCopyAndEndsOnTheMaterialItself) {
    helper->SetMaterial(dark, 1.0f, Color{1, 1, 1, 1});
    const MaterialPtr copy = wall.SharedMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, dark) << "a copy is animated, the shared material is not";
    // One copy serves all collected renderers, so animating its colour once per frame moves them
    // together.
    EXPECT_EQ(roof.SharedMaterial(), copy);
    EXPECT_EQ(copy->GetColor("_Color"), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(helper->IsAnimating());

    Frames(2);  // half way
    // Red goes from 1 to 0.2 in 1 s, so after 0.5 s it is 1 - 0.8 x 0.5 = 0.6.
    EXPECT_FLOAT_EQ(copy->GetColor("_Color").r, 0.6f);
    EXPECT_EQ(dark->GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1})) << "the target keeps its colour";
    // The frame that reaches 1 s replaces the copy with the target material.
    Frames(2);
    EXPECT_EQ(wall.SharedMaterials(), std::vector<MaterialPtr>{dark});
    EXPECT_EQ(roof.SharedMaterial(), dark);
    EXPECT_FALSE(helper->IsAnimating());
    ExpectSkippedUntouched();
}

TEST_F(MaterialsHelperTest, AFadeStartsFromTheFirstMaterialsColourWhenNoneIsGiven) {
    // No frame is run, so the copy still has its start colour, which is that of wood, the wall's
    // first material.
    helper->SetMaterial(dark, 1.0f, std::nullopt);
    EXPECT_EQ(wall.SharedMaterial()->GetColor("_Color"), wood->GetColor("_Color"));
}

TEST_F(MaterialsHelperTest, AResetFadeGoesFromTheMaterialsColourToWhiteThenRestores) {
    helper->SetMaterial(dark);
    // The material passed in supplies the start colour and is itself left alone: the renderers get
    // a copy of it. The end colour is white, not the colour of the materials that come back.
    helper->ResetMaterial(dark, 1.0f, std::nullopt);
    const MaterialPtr copy = wall.SharedMaterial();
    EXPECT_NE(copy, dark);
    EXPECT_EQ(copy->GetColor("_Color"), dark->GetColor("_Color"));
    Frames(2);
    // Green starts at 0.2 and heads for 1: 0.2 + 0.8 x 0.5 = 0.6.
    EXPECT_FLOAT_EQ(copy->GetColor("_Color").g, 0.6f) << "half way to white";
    Frames(2);
    // The wall gets both its materials back, although it showed a single one during the fade.
    EXPECT_EQ(wall.SharedMaterials(), (std::vector<MaterialPtr>{wood, glass}));
    EXPECT_EQ(roof.SharedMaterial(), wood);
}

// How a fade ends early: what the renderers show then, and that nothing runs afterwards.
struct EndCase {
    const char* name;
    bool reset;   // a reset fade, else a fade to the dark material
    float time;   // of the fade
    bool cancel;  // cancelled after one frame (a fade of 0 s needs no frame)
};

class MaterialsHelperEnds : public MaterialsHelperTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MaterialsHelperEnds, PutTheFadesOwnEndStateOn) {
    const EndCase& test = GetParam();
    if (test.reset) {
        // Puts dark on first, so that the reset has something to undo and the final check cannot
        // pass on materials that were there all along.
        helper->SetMaterial(dark);
        helper->ResetMaterial(dark, test.time, Color{1, 1, 1, 1});
    } else {
        helper->SetMaterial(dark, test.time, Color{1, 1, 1, 1});
    }
    if (test.cancel) {
        // 0.25 s of a 1 s fade, so the cancel meets it while it is still running.
        Frames(1);
        helper->CancelAnimations();
    }
    // Holds straight after the call for the 0 s cases, and straight after the cancel for the
    // others: cancelling jumps to the fade's end state and does not go back to its start.
    EXPECT_FALSE(helper->IsAnimating());
    const std::vector<MaterialPtr> expected =
        test.reset ? std::vector<MaterialPtr>{wood, glass} : std::vector<MaterialPtr>{dark};
    EXPECT_EQ(wall.SharedMaterials(), expected);
    // 2 s, twice the longest fade, so a leftover animation would have had time to write its own
    // end state.
    Frames(8);
    EXPECT_EQ(wall.SharedMaterials(), expected) << "nothing runs on";
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialsHelperEnds,
                         ::testing::Values(EndCase{"ZeroSecondFade", false, 0.0f, false},
                                           EndCase{"ZeroSecondReset", true, 0.0f, false},
                                           EndCase{"CancelledFade", false, 1.0f, true},
                                           EndCase{"CancelledReset", true, 1.0f, true}),
                         [](const ::testing::TestParamInfo<EndCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(MaterialsHelperTest, ANewSwitchFirstEndsTheRunningFadeThenApplies) {
    helper->SetMaterial(dark, 1.0f, Color{1, 1, 1, 1});
    Frames(1);
    // Comes 0.25 s into the fade to dark. Were that fade left running, it would put dark over
    // glass at its end.
    helper->SetMaterial(glass);
    EXPECT_EQ(wall.SharedMaterials(), std::vector<MaterialPtr>{glass});
    Frames(8);
    EXPECT_EQ(roof.SharedMaterial(), glass) << "the cut fade does not come back";

    helper->SetMaterial(dark, 1.0f, Color{1, 1, 1, 1});
    // A reset fade may also cut a running fade. The wall's own two materials must return, not the
    // dark one that the cut fade ends on.
    helper->ResetMaterial(wood, 1.0f, std::nullopt);
    Frames(8);
    EXPECT_EQ(wall.SharedMaterials(), (std::vector<MaterialPtr>{wood, glass}));
}

TEST_F(MaterialsHelperTest, DestroyingTheHelperMidFadeLeavesTheTargetOn) {
    helper->SetMaterial(dark, 1.0f, Color{1, 1, 1, 1});
    // The renderers outlive the helper, so its destructor has to leave them on the target and not
    // on the temporary copy. The frames below then run without the helper and must change nothing.
    helper.reset();
    EXPECT_EQ(wall.SharedMaterial(), dark);
    Frames(8);
    EXPECT_EQ(roof.SharedMaterial(), dark);
}

TEST(MaterialsHelper, AHelperWithoutRenderersHasNoFirstMaterial) {
    engine::Engine engine;
    engine::GameObject& empty = engine.CreateGameObject("Empty");
    MaterialsHelper helper(empty.GetTransform(), engine);
    EXPECT_EQ(helper.GetFirstMaterial(), nullptr);
    // With no start colour given there is no first material to take one from either, and the fade
    // must still start and finish.
    helper.SetMaterial(MakeMaterial("Dark", {}), 1.0f, std::nullopt);
    engine.Tick(2.0f);
    EXPECT_FALSE(helper.IsAnimating());
}

TEST_F(MaterialsHelperTest, AnAlphaFadeToZeroDisablesTheRenderersAtItsEnd) {
    // The helper only supplies the routine; the component that starts it decides how long it may
    // live.
    const engine::RoutineHandle fade =
        runner.StartRoutine(helper->AnimateAlphaPropertyBlock("_Color", 0.0f, 1.0f));
    engine::MaterialPropertyBlock block;
    // No frame has run yet: starting the routine already writes the first block.
    wall.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor("_Color").a, 1.0f) << "from the first material's colour";
    // Red is still that of wood, because the fade changes alpha alone.
    EXPECT_EQ(block.GetColor("_Color").r, 0.5f);
    Frames(2);
    roof.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor("_Color").a, 0.5f);
    // At alpha 0.5 the renderers have to stay on; they are switched off when alpha reaches 0.
    EXPECT_TRUE(wall.IsEnabled());
    Frames(2);
    wall.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor("_Color").a, 0.0f);
    EXPECT_FALSE(wall.IsEnabled());
    EXPECT_FALSE(roof.IsEnabled());
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(wood->GetColor("_Color").a, 1.0f) << "the materials are untouched";
    ExpectSkippedUntouched();

    // Upward from 0, from the blocks' colour: on as soon as alpha is above 0.
    const engine::RoutineHandle back =
        runner.StartRoutine(helper->AnimateAlphaPropertyBlock("_Color", 1.0f, 1.0f));
    EXPECT_FALSE(wall.IsEnabled()) << "still 0 at the start";
    // 0.25 s of 1 s from 0 to 1 gives alpha 0.25, the first value above 0.
    Frames(1);
    EXPECT_TRUE(wall.IsEnabled());
    wall.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor("_Color").a, 0.25f);
    Frames(4);
    EXPECT_FALSE(back.IsRunning());
}

TEST_F(MaterialsHelperTest, DroppingTheBlocksEndsAnAlphaFadeAndRemovesThem) {
    const engine::RoutineHandle fade =
        runner.StartRoutine(helper->AnimateAlphaPropertyBlock("_Color", 0.0f, 1.0f));
    Frames(1);
    EXPECT_TRUE(wall.HasPropertyBlock());
    helper->ClearPropertyBlocks();
    EXPECT_FALSE(wall.HasPropertyBlock());
    EXPECT_FALSE(roof.HasPropertyBlock());
    // Lets the routine resume once after the blocks are gone. It has to notice that and end
    // without writing a new one.
    Frames(1);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(wall.HasPropertyBlock()) << "the ended fade gives no block back";

    const engine::RoutineHandle again =
        runner.StartRoutine(helper->AnimateAlphaPropertyBlock("_Color", 0.0f, 0.0f));
    EXPECT_FALSE(wall.IsEnabled()) << "0 seconds: at once";
    // The renderers carry blocks from the 0 s fade. If they stayed, their _Color would go on
    // overriding that of the new material.
    helper->SetMaterial(dark);
    EXPECT_FALSE(wall.HasPropertyBlock()) << "an immediate switch drops the blocks too";
}

}  // namespace materials_helper_tests
}  // namespace fd
