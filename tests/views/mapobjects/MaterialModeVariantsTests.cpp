#include "views/mapobjects/MaterialModesFixture.h"
#include "views/mapobjects/kinds/PlatformMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::material_mode_variants_tests {

using namespace material_modes_fixture;

// --- Variants ---

// A road shows Blocked while its cell is a path that must stay free and LockedSector inside a
// locked area; each change of the cell toggles the mode once, and a repeated notice changes
// nothing. Disposal stops listening at the cell it listened to.
TEST_F(MaterialModesTest, ARoadFollowsTheBlockedStateOfItsCell) {
    ASSERT_TRUE(initialized);
    Order({kD, Mode::Blocked, Mode::LockedSector});
    model->position = {2.0f, 3.0f};
    blocker.SetBlockedState(1, {2, 3}, BlockReason::UnmovableBlockPath, true);
    auto& view = Place(
        std::initializer_list<std::string_view>{"StaticAnimationsComponent", "TileMapObjectModeComponent"});
    auto* tile = dynamic_cast<TileMapObjectModeComponent*>(view.SemiTransparentComponent());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->TransparencyCurrentMode(), Mode::Blocked);
    int switches = 0;
    tile->SignalOnSemiTransparentChanged.AddListener([&switches](MapObjectView*, bool) { ++switches; })
        .Forget();

    blocker.SetBlockedState(1, {2, 3}, BlockReason::UnmovableBlockPath, false);
    blocker.Notify({2, 3});
    blocker.Notify({2, 3});
    EXPECT_EQ(tile->TransparencyCurrentMode(), kD);
    EXPECT_FALSE(tile->ActiveMods().contains(Mode::Blocked));
    EXPECT_EQ(switches, 1);

    blocker.SetBlockedState(1, {2, 3}, BlockReason::LockedArea, true);
    blocker.Notify({2, 3});
    EXPECT_EQ(tile->TransparencyCurrentMode(), Mode::LockedSector);
    EXPECT_EQ(tile->ActiveMods().at(Mode::LockedSector), 1);

    model->position = {7.0f, 7.0f};
    view.DisposeComponents();
    EXPECT_TRUE(blocker.listeners.empty()) << "unsubscribed at the saved cell";
}

// The dwelling's overlays take the mode's material with the view's sprites; an overlay that went
// keeps what it has.
TEST_F(MaterialModesTest, TheDwellingsOverlaysFollowTheMode) {
    ASSERT_TRUE(initialized);
    auto& view = Place(std::initializer_list<std::string_view>{
        "StaticAnimationsComponent", "NewConstructionComponent", "DwellingSemiTransparentComponent"});
    auto* dwelling = dynamic_cast<DwellingSemiTransparentComponent*>(view.SemiTransparentComponent());
    ASSERT_NE(dwelling, nullptr);
    auto* construction = view.GetCachedComponent<FakeNewConstruction>();
    ASSERT_NE(construction, nullptr);
    EXPECT_FALSE(dwelling->HasOverlay(false));

    engine::GameObject& site = view.GetGameObject().CreateChild("Site");
    auto& siteRenderer = site.AddComponent<engine::Renderer>();
    engine::GameObject& box = view.GetGameObject().CreateChild("Box");
    auto& boxRenderer = box.AddComponent<engine::Renderer>();
    construction->OnConstructionViewChanged.Dispatch(&site);
    construction->OnRewardViewChanged.Dispatch(&box);
    EXPECT_TRUE(dwelling->HasOverlay(false));
    EXPECT_TRUE(dwelling->HasOverlay(true));
    dwelling->SetModeState(kC, true);
    EXPECT_EQ(siteRenderer.SharedMaterial(), dwelling->GetMaterial(kC));
    EXPECT_EQ(boxRenderer.SharedMaterial(), dwelling->GetMaterial(kC));
    EXPECT_EQ(Shown(), dwelling->GetMaterial(kC));

    construction->OnRewardViewChanged.Dispatch(nullptr);
    EXPECT_FALSE(dwelling->HasOverlay(true));
    dwelling->SetModeState(kC, false);
    EXPECT_EQ(siteRenderer.SharedMaterial(), dwelling->GetMaterial(kD));
    EXPECT_EQ(boxRenderer.SharedMaterial(), dwelling->GetMaterial(kC));

    view.DisposeComponents();
    construction->OnConstructionViewChanged.Dispatch(&site);
    EXPECT_FALSE(dwelling->HasOverlay(false)) << "a disposed use follows no overlay";
}

// A platform's complete groups show the material of the other modes; in Default, Construction and
// Selected every active group takes its own look.
TEST_F(MaterialModesTest, APlatformsGroupsFollowTheMode) {
    ASSERT_TRUE(initialized);
    Order({kD, kC, Mode::Blocked, kS});
    FakeGroup complete(RequirementStatus::Complete);
    FakeGroup open(RequirementStatus::InProgress);
    auto& view = Place<TestPlatformView>();
    view.groups = {&complete, &open};
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    ASSERT_NE(dynamic_cast<PlatformObjectSemiTransparentComponent*>(&modes), nullptr);

    modes.SetModeState(Mode::Blocked, true);
    EXPECT_EQ(complete.shown, modes.GetMaterial(Mode::Blocked));
    EXPECT_EQ(open.shown, nullptr);
    modes.SetModeState(kS, true);
    EXPECT_EQ(complete.shown, nullptr);
    EXPECT_EQ(complete.updates, 1);
    EXPECT_EQ(open.updates, 1);
    modes.SetModeState(kC, true);
    EXPECT_EQ(complete.updates, 2) << "the groups follow also when the shown mode stays";
}

// A platform held open as a drop target keeps its colliders in the construction mode of a lift,
// but not in a mode that hides it from the finger (blocked here); closed, the colliders follow the
// mode again.
TEST_F(MaterialModesTest, APlatformHeldOpenKeepsItsCollidersOnlyAgainstTheConstructionMode) {
    ASSERT_TRUE(initialized);
    Order({kD, kC, Mode::Blocked, kS});
    auto& view = Place<PlatformMapObjectView>();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    modes.SetModeState(kC, true);
    ASSERT_FALSE(CollidersOn(view)) << "build mode's look takes the colliders off";

    view.KeepDropAreaOpen(true);
    EXPECT_TRUE(CollidersOn(view));
    modes.SetModeState(Mode::Blocked, true);
    EXPECT_FALSE(CollidersOn(view)) << "a blocked platform stays out of reach";
    modes.SetModeState(Mode::Blocked, false);
    EXPECT_TRUE(CollidersOn(view));
    view.KeepDropAreaOpen(false);
    EXPECT_FALSE(CollidersOn(view));

    view.KeepDropAreaOpen(true);
    view.DisposeView();
    EXPECT_FALSE(view.IsDropAreaOpen()) << "a view going back to its pool is no drop area";
}

// --- Static animations ---

// Animations and particles only come on for a constructed model; a crop view keeps its own; and
// the view's material reaches its animated sprites, but those on "TransparentFX".
TEST_F(MaterialModesTest, SwitchingAnimationsFollowsConstructionAndSparesCropViews) {
    ASSERT_TRUE(initialized);
    struct Case {
        const char* name;
        bool constructed;
        bool crop;
    };
    for (const Case& c :
         {Case{"constructed", true, false}, Case{"unconstructed", false, false}, Case{"crop", true, true}}) {
        SCOPED_TRACE(c.name);
        model->constructed = c.constructed;
        MapObjectView& view = c.crop ? static_cast<MapObjectView&>(Place<TestCropView>()) : PlaceDefault();
        auto* animations = view.GetCachedComponent<MapObjectStaticAnimations>();
        ASSERT_NE(animations, nullptr);
        // Everything starts the other way round from what the switch asks.
        const bool ask = !c.crop;
        for (engine::Component* part :
             std::initializer_list<engine::Component*>{animator, particles, child}) {
            part->SetEnabled(!ask);
        }
        animations->SwitchAnimationsRenders(ask);
        const bool expected = c.crop ? !ask : c.constructed;
        EXPECT_EQ(animations->IsEnabled, c.crop ? false : c.constructed);
        EXPECT_EQ(animator->IsEnabled(), expected);
        EXPECT_EQ(child->IsEnabled(), expected);
        EXPECT_EQ(particles->IsEnabled(), expected);
        EXPECT_EQ(child->SharedMaterial(), c.crop ? nullptr : own);
        EXPECT_EQ(glow->SharedMaterial(), glowMaterial);
    }
}

TEST_F(MaterialModesTest, SwitchingAnimationsWithoutAModelIsAnError) {
    engine::GameObject& root = engine.CreateGameObject("No model");
    made.push_back(&root);
    auto& view = root.AddComponent<testing::NamedComponentsView>(
        std::initializer_list<std::string_view>{"StaticAnimationsComponent"});
    binder.InjectInto(view);
    view.InitializeView(nullptr);
    auto* animations = view.GetCachedComponent<MapObjectStaticAnimations>();
    ASSERT_NE(animations, nullptr);
    animations->SwitchAnimationsRenders(true);
    EXPECT_EQ(Logged("[MapObjectStaticAnimations] Can't switch animations."), 1);
    EXPECT_FALSE(animations->IsEnabled);
}

MaterialPtr NamedMaterial(const std::string& name, const std::string& shader) {
    return std::make_shared<engine::Material>(name, shader);
}

// Two materials are the same when they are one object, or (a renderer's own copy on either side)
// of one shader, or else of one name.
TEST(StaticAnimationsMaterials, CheckSameMaterials) {
    const MaterialPtr a = NamedMaterial("Focus", "Outline");
    struct Case {
        const char* name;
        MaterialPtr first;
        MaterialPtr second;
        bool same;
    };
    const Case cases[] = {
        {"one object", a, a, true},
        {"missing", a, nullptr, false},
        {"both missing", nullptr, nullptr, false},
        {"equal names", a, NamedMaterial("Focus", "Other"), true},
        {"other names", a, NamedMaterial("Glow", "Outline"), false},
        {"copies of one shader", NamedMaterial("Focus (Instance)", "Outline"),
         NamedMaterial("Glow (Instance)", "Outline"), true},
        {"copies of two shaders", NamedMaterial("Focus (Instance)", "Outline"),
         NamedMaterial("Focus (Instance)", "Glow"), false},
        {"one copy, one shader", NamedMaterial("Focus (Instance)", "Outline"),
         NamedMaterial("Glow", "Outline"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapObjectStaticAnimations::CheckSameMaterials(c.first, c.second), c.same) << c.name;
    }
}

// The stack of laid materials: a push of the top's material replaces it; a pop by the party whose
// material shows takes the top off; a pop under another party's material takes that one off.
TEST_F(MaterialModesTest, TheMaterialStackTakesPushesAndPops) {
    ASSERT_TRUE(initialized);
    auto& view = PlaceDefault();
    auto& stack = *view.GetCachedComponent<MapObjectStaticAnimations>();
    engine::GameObject& holder = engine.CreateGameObject("Samples");
    made.push_back(&holder);
    auto& sample = holder.AddComponent<ui::SpriteRenderer>();
    const MaterialPtr focus = NamedMaterial("Focus (Instance)", "Outline");
    const MaterialPtr focusAgain = NamedMaterial("Focus (Instance)", "Outline");
    const MaterialPtr dark = NamedMaterial("Dark", "Sprites/Building");

    stack.PushMaterial(nullptr);
    stack.PushMaterial(&sample);
    EXPECT_TRUE(stack.MaterialsStack().empty()) << "no sample, no material";
    sample.SetSharedMaterial(focus);
    stack.PushMaterial(&sample);
    sample.SetSharedMaterial(focusAgain);
    stack.PushMaterial(&sample);
    EXPECT_EQ(stack.MaterialsStack(), (std::vector<MaterialPtr>{focusAgain})) << "the top is replaced";
    sample.SetSharedMaterial(dark);
    stack.PushMaterial(&sample);
    EXPECT_EQ(stack.MaterialsStack(), (std::vector<MaterialPtr>{focusAgain, dark}));

    std::vector<std::string> calls;
    const auto onPop = [&calls](const MaterialPtr& m) { calls.push_back("pop " + m->Name()); };
    const auto onRemove = [&calls](const MaterialPtr& m) { calls.push_back("remove " + m->Name()); };
    const auto onReset = [&calls] { calls.push_back("reset"); };

    // Another party's material lies over the caller's: that one leaves the stack.
    EXPECT_TRUE(stack.PopMaterial(
        focusAgain, [&] { return dark; }, onPop, onRemove, onReset));
    EXPECT_EQ(calls, (std::vector<std::string>{"remove Dark"}));
    EXPECT_EQ(stack.MaterialsStack(), (std::vector<MaterialPtr>{focusAgain}));
    // The caller's material shows: the top comes off.
    EXPECT_TRUE(stack.PopMaterial(
        focus, [&] { return focusAgain; }, onPop, onRemove, onReset));
    EXPECT_TRUE(stack.MaterialsStack().empty());
    EXPECT_FALSE(stack.PopMaterial(
        focus, [&] { return focus; }, onPop, onRemove, onReset));
    EXPECT_FALSE(stack.PopMaterial(
        focus, [&] { return focus; }, nullptr, nullptr, nullptr));
    EXPECT_EQ(calls, (std::vector<std::string>{"remove Dark", "pop Focus (Instance)", "reset"}));

    stack.PushMaterial(&sample);
    stack.ClearMaterialStack();
    EXPECT_TRUE(stack.MaterialsStack().empty());
}

}  // namespace fd::material_mode_variants_tests
