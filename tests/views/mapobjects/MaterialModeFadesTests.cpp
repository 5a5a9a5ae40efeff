#include "views/mapobjects/MaterialModesFixture.h"

#include <gtest/gtest.h>

namespace fd::material_mode_fades_tests {

using namespace material_modes_fixture;

// --- Fades ---

// Default to Dark and back both use Dark's fade: the sprites show a copy whose colour moves on
// frame time, the target material goes on at the end, and the particles are off after both.
TEST_F(MaterialModesTest, DarkFadesBothWaysAndLeavesTheParticlesOff) {
    ASSERT_TRUE(initialized);
    Order({kD, Mode::Dark});
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    const MaterialPtr dark = modes.GetMaterial(Mode::Dark);
    const MaterialPtr base = modes.GetMaterial(kD);
    ASSERT_NE(dark, nullptr);
    ASSERT_TRUE(particles->IsEnabled());

    darkChanged.Dispatch(true);
    EXPECT_EQ(modes.TransparencyCurrentMode(), Mode::Dark);
    ASSERT_NE(Shown(), dark) << "a copy fades first";
    EXPECT_EQ(Shown()->GetColor("_Color"), kWhite) << "from the view's own colour";
    EXPECT_EQ(child->SharedMaterial(), Shown());
    EXPECT_FALSE(particles->IsEnabled());
    EXPECT_TRUE(modes.IsFading());
    EXPECT_TRUE(modes.IsAnimating());
    Frames(2);  // half of the second
    const Color half = Shown()->GetColor("_Color");
    EXPECT_NEAR(half.r, (1.0f + kShippedDark.r) / 2, 1e-4);
    EXPECT_NEAR(half.b, (1.0f + kShippedDark.b) / 2, 1e-4);
    Frames(2);
    EXPECT_EQ(Shown(), dark);
    EXPECT_EQ(child->SharedMaterial(), dark);
    EXPECT_FALSE(modes.IsFading());
    EXPECT_FALSE(particles->IsEnabled());

    darkChanged.Dispatch(false);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);
    EXPECT_TRUE(modes.IsFading()) << "leaving Dark fades with Dark's setting";
    EXPECT_EQ(Shown()->GetColor("_Color"), kShippedDark);
    Frames(4);
    EXPECT_EQ(Shown(), base);
    EXPECT_FALSE(particles->IsEnabled()) << "a fade leaves the particles off, also back to Default";
}

// A return to Default without a fade turns the particles on again, for a constructed model only.
TEST_F(MaterialModesTest, AnUnfadedReturnToDefaultTurnsTheParticlesOn) {
    ASSERT_TRUE(initialized);
    for (const bool constructed : {true, false}) {
        SCOPED_TRACE(constructed ? "constructed" : "under construction");
        model->constructed = constructed;
        auto& view = PlaceDefault();
        MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
        modes.SetModeState(kC, true);
        EXPECT_FALSE(particles->IsEnabled());
        modes.SetModeState(kC, false);
        EXPECT_EQ(Shown(), modes.GetMaterial(kD));
        EXPECT_EQ(particles->IsEnabled(), constructed);
    }
}

// A fade cut by another switch ends first at its own target; the new mode then shows and nothing
// of the old fade comes back on later frames.
TEST_F(MaterialModesTest, AFadeCutByAnotherSwitchJumpsToItsTargetFirst) {
    ASSERT_TRUE(initialized);
    Order({kD, Mode::Dark, kS});
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    std::vector<Mode> heard;
    modes.SignalOnSemiTransparentChanged
        .AddListener([&](MapObjectView* of, bool isDefault) {
            EXPECT_EQ(of, &view);
            EXPECT_EQ(isDefault, modes.TransparencyCurrentMode() == kD);
            heard.push_back(modes.TransparencyCurrentMode());
        })
        .Forget();
    modes.SetModeState(Mode::Dark, true);
    Frames(1);
    const std::weak_ptr<engine::Material> copy = Shown();
    ASSERT_NE(copy.lock(), modes.GetMaterial(Mode::Dark));

    modes.SetModeState(kS, true);
    EXPECT_FALSE(modes.IsFading());
    EXPECT_TRUE(copy.expired()) << "the cut fade released its copy";
    EXPECT_EQ(Shown(), modes.GetMaterial(kS));
    Frames(8);
    EXPECT_EQ(Shown(), modes.GetMaterial(kS));
    EXPECT_TRUE(CollidersOn(view));

    modes.SetModeState(kS, false);
    EXPECT_EQ(Shown(), modes.GetMaterial(Mode::Dark)) << "Selected's own setting does not fade";
    EXPECT_EQ(heard, (std::vector<Mode>{Mode::Dark, kS, Mode::Dark}));
}

// A fade that cannot or need not run puts the target material on at once and leaves the particles
// off: no time, a current material without "_Color", no current material.
struct InstantCase {
    const char* name;
    float seconds;
    bool ownHasColor;
    bool ownMissing;
};

class MaterialModesInstantFade : public MaterialModesTest,
                                 public ::testing::WithParamInterface<InstantCase> {};

TEST_P(MaterialModesInstantFade, TheTargetGoesOnAtOnce) {
    ASSERT_TRUE(initialized);
    const InstantCase& c = GetParam();
    Order({kD, Mode::Dark});
    Fade(Mode::Dark, c.seconds);
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    if (!c.ownHasColor) {
        main->SetSharedMaterial(std::make_shared<engine::Material>("Plain", "Sprites/Plain"));
    }
    if (c.ownMissing) {
        main->SetSharedMaterial(nullptr);
    }
    modes.SetModeState(Mode::Dark, true);
    EXPECT_EQ(modes.TransparencyCurrentMode(), Mode::Dark);
    EXPECT_EQ(Shown(), modes.GetMaterial(Mode::Dark));
    EXPECT_EQ(child->SharedMaterial(), modes.GetMaterial(Mode::Dark));
    EXPECT_FALSE(modes.IsFading());
    EXPECT_FALSE(particles->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialModesInstantFade,
                         ::testing::Values(InstantCase{"ZeroSeconds", 0.0f, true, false},
                                           InstantCase{"NoColorToFadeFrom", 1.0f, false, false},
                                           InstantCase{"NoCurrentMaterial", 1.0f, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A pooled view keeps existing after its disposal: a fade running then ends there, so it touches
// nothing of the view's next use; the next use starts in Default with none of the old requests or
// listeners.
TEST_F(MaterialModesTest, DisposalEndsARunningFadeAndForgetsTheUse) {
    ASSERT_TRUE(initialized);
    Order({kD, Mode::Dark});
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    int heard = 0;
    int inits = 0;
    modes.SignalOnSemiTransparentChanged.AddListener([&heard](MapObjectView*, bool) { ++heard; }).Forget();
    modes.OnInitialized.AddListener([&inits] { ++inits; }).Forget();
    darkChanged.Dispatch(true);
    Frames(1);
    ASSERT_TRUE(modes.IsFading());
    ASSERT_EQ(heard, 1);

    view.DisposeComponents();
    EXPECT_FALSE(modes.IsFading());
    EXPECT_TRUE(modes.ActiveMods().empty());
    // The pool hands the view out again at once, for another model with a look of its own.
    view.InitializeView(model);
    const auto next = std::make_shared<engine::Material>("Next model", "Sprites/Building");
    main->SetSharedMaterial(next);
    Frames(8);
    EXPECT_EQ(Shown(), next) << "the old fade is over";
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);
    EXPECT_EQ(modes.ActiveMods(), (std::map<Mode, int>{{kD, 1}}));
    modes.SetModeState(Mode::Dark, true);
    EXPECT_EQ(heard, 1) << "the listeners of the old use are gone";
}

}  // namespace fd::material_mode_fades_tests
