#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utilities/ParticleSystemCallback.h"
#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/ColorFocusComponent.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "views/mapobjects/components/MapObjectDarkComponent.h"
#include "views/mapobjects/components/MapObjectParticleComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

#include <gtest/gtest.h>

namespace fd::focus_components_tests {

using engine::MaterialPtr;

constexpr double kFrame = 0.1;

// A constructed building shown by a view with a main sprite, the static animations and the
// components under test; the outline runs from black at 0 to white at 1.
class FocusComponentsTest : public testing::ViewFixture {
protected:
    FocusComponentsTest() {
        components.viewSettings._focusedBuildingColor.SetKeys(
            {{engine::Color{0, 0, 0, 1}, 0.0f}, {engine::Color{1, 1, 1, 1}, 1.0f}});
        components.viewSettings._timeWaitBeforeFocusAnimation = 0.5f;
        components.viewSettings._focusedBuildingOutlineWidth = 0.06f;
        model->constructed = true;
    }

    MapObjectView& Place(std::vector<std::string_view> names) {
        engine::GameObject& root = engine.CreateGameObject("Focused " + std::to_string(++m_views));
        sprite = &root.AddComponent<ui::SpriteRenderer>();
        sprite->SetSharedMaterial(earlier);
        auto& view = root.AddComponent<testing::NamedComponentsView>(std::move(names));
        view.SpriteRenderer(sprite);
        binder.InjectInto(view);
        view.InitializeView(model);
        view.SetGridPosition({2, 2});
        view.OnPositionSet();
        return view;
    }
    MapObjectView& PlaceFocused() {
        MapObjectView& view = Place({"StaticAnimationsComponent", "ColorFocusComponent"});
        // The fixture's content holds no focus material: the test gives one.
        Focus(view).FocusMaterial = focusMaterial;
        return view;
    }
    static ColorFocusComponent& Focus(const MapObjectView& view) {
        return *view.GetViewComponent<ColorFocusComponent>();
    }
    float OutlineRed() const {
        engine::MaterialPropertyBlock block;
        sprite->GetPropertyBlock(block);
        return block.GetColor(ColorFocusComponent::kColorOut).r;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    struct Building final : test::StubMapBuilding {
        bool IsConstructed() const override { return constructed; }
        bool constructed = false;
    };
    std::shared_ptr<Building> model = std::make_shared<Building>();
    MaterialPtr earlier = std::make_shared<engine::Material>("Earlier", "Sprites/Default");
    MaterialPtr focusMaterial = std::make_shared<engine::Material>("Focus", "Outline");
    ui::SpriteRenderer* sprite = nullptr;

private:
    int m_views = 0;
};

// The outline is the gradient at 0 during the wait, then runs 0 -> 1 in one second and back in the
// next; the removal gives every block back as it was, the outline width included.
TEST_F(FocusComponentsTest, TheOutlineWaitsThenPingPongsAndTheBlocksComeBackWhole) {
    MapObjectView& view = PlaceFocused();
    engine::MaterialPropertyBlock before;
    before.SetFloat(ColorFocusComponent::kOutlineWidth, 0.01f);
    before.SetFloat("_Other", 3.0f);
    sprite->SetPropertyBlock(before);

    Focus(view).SetFocusing();
    engine::MaterialPropertyBlock drawn;
    sprite->GetPropertyBlock(drawn);
    EXPECT_FLOAT_EQ(drawn.GetFloat(ColorFocusComponent::kOutlineWidth), 0.06f);
    EXPECT_FLOAT_EQ(drawn.GetFloat("_Other"), 3.0f);
    struct Step {
        int frames;
        float red;
    };
    // Frame 5 ends the half-second wait and draws phase 0; each frame after adds 0.1.
    for (const Step step : {Step{4, 0.0f}, Step{1, 0.0f}, Step{5, 0.5f}, Step{5, 1.0f}, Step{3, 0.7f},
                            Step{7, 0.0f}, Step{4, 0.4f}}) {
        Frames(step.frames);
        EXPECT_NEAR(OutlineRed(), step.red, 1e-3f) << "after " << step.frames << " more frames";
    }

    Focus(view).RemoveFocusing();
    engine::MaterialPropertyBlock after;
    sprite->GetPropertyBlock(after);
    EXPECT_FLOAT_EQ(after.GetFloat(ColorFocusComponent::kOutlineWidth), 0.01f);
    EXPECT_FLOAT_EQ(after.GetFloat("_Other"), 3.0f);
    EXPECT_FALSE(after.HasProperty(ColorFocusComponent::kColorOut));
    Frames(3);
    sprite->GetPropertyBlock(after);
    EXPECT_FALSE(after.HasProperty(ColorFocusComponent::kColorOut)) << "the blink stopped";
}

// Focus twice and removal once take the focus material off fully: the earlier material is back and
// the stack empty. A view handed back to its pool while focused is restored the same way.
TEST_F(FocusComponentsTest, FocusTwiceAndRemovalOnceLeaveTheEarlierMaterialAndAnEmptyStack) {
    MapObjectView& view = PlaceFocused();
    auto& animations = *view.GetCachedComponent<MapObjectStaticAnimations>();
    Focus(view).SetFocusing();
    Focus(view).SetFocusing();
    EXPECT_TRUE(Focus(view).IsFocusActive());
    EXPECT_EQ(sprite->SharedMaterial(), focusMaterial);
    EXPECT_EQ(animations.MaterialsStack().size(), 1U);

    Focus(view).RemoveFocusing();
    EXPECT_FALSE(Focus(view).IsFocusActive());
    EXPECT_EQ(sprite->SharedMaterial(), earlier);
    EXPECT_TRUE(animations.MaterialsStack().empty());
    Focus(view).RemoveFocusing();
    EXPECT_EQ(sprite->SharedMaterial(), earlier);

    Focus(view).SetFocusing();
    Frames(8);
    view.Dispose();
    EXPECT_FALSE(Focus(view).IsFocusActive());
    EXPECT_FALSE(Focus(view).IsBlinking());
    EXPECT_EQ(sprite->SharedMaterial(), earlier);
    engine::MaterialPropertyBlock after;
    sprite->GetPropertyBlock(after);
    EXPECT_TRUE(after.IsEmpty());
}

// A footprint without a pick effect is logged and shows nothing; the focus still switches.
TEST_F(FocusComponentsTest, APickFocusWithoutAnEffectForTheFootprintIsLoggedAndShowsNothing) {
    MapObjectView& view = Place({"PickFocusComponent"});
    auto& pick = *view.GetViewComponent<PickFocusComponent>();
    pick.SetFocusing();
    EXPECT_TRUE(pick.IsFocusing());
    EXPECT_EQ(pick.Instance(), nullptr);
    EXPECT_EQ(Logged("FocusPrefab is null"), 1);
    pick.RemoveFocusing();
    EXPECT_FALSE(pick.IsFocusing());
}

// A particle focus whose effect is a looping system that reports its stop, and counts its loads.
class TestParticleFocus final : public MapObjectParticleComponent {
public:
    bool withParticles = true;

protected:
    std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() override {
        auto root = std::make_unique<engine::GameObject>("Glow");
        if (withParticles) {
            auto& particles = root->AddComponent<engine::ParticleSystem>();
            particles.SetLoop(true);
            particles.SetStopAction(engine::ParticleStopAction::Callback);
            root->AddComponent<ParticleSystemCallback>();
        }
        return std::make_shared<assets::TemplateAsset>("Glow", "Glow", std::move(root));
    }
};

// The effect is made at the first focus, under the view; the removal stops a playing system and
// destroys the instance once it reports its stop, one without particles at once; the next focus
// makes a fresh one, and disposal takes the one shown away.
TEST_F(FocusComponentsTest, AParticleFocusMakesItsEffectAndLetsItGoAtTheRemovalAndTheDisposal) {
    constexpr std::string_view kName = "HintFocusComponent";
    binder.Unbind<IMapObjectViewComponent>(std::string(kName));
    binder.Bind<IMapObjectViewComponent>().To<TestParticleFocus>().ToName(std::string(kName));
    MapObjectView& view = Place({kName});
    auto& focus = *view.GetViewComponent<TestParticleFocus>();
    EXPECT_EQ(focus.Instance(), nullptr);
    EXPECT_EQ(focus.Particles(), nullptr);

    for (const bool withParticles : {true, false}) {
        SCOPED_TRACE(withParticles ? "a looping system" : "no particle system");
        focus.withParticles = withParticles;
        focus.SetFocusing();
        const engine::ObjectRef<engine::GameObject> shown(focus.Instance());
        ASSERT_TRUE(shown);
        EXPECT_EQ(focus.Instance()->Parent(), &view.GetGameObject());
        EXPECT_EQ(focus.Particles() != nullptr, withParticles);
        if (withParticles) {
            EXPECT_TRUE(focus.Particles()->IsPlaying());
        }
        focus.RemoveFocusing();
        EXPECT_EQ(focus.Instance(), nullptr);
        EXPECT_EQ(focus.Particles(), nullptr);
        Frames(1);
        EXPECT_FALSE(shown) << "destroyed";
    }

    focus.withParticles = true;
    focus.SetFocusing();
    const engine::ObjectRef<engine::GameObject> last(focus.Instance());
    ASSERT_TRUE(last);
    view.DisposeView();
    EXPECT_EQ(focus.Instance(), nullptr);
    Frames(1);
    EXPECT_FALSE(last) << "disposal destroys the effect shown";
}

// Both dark components follow dark mode and ignore the build mode (the cars' and characters' one
// too: a character stays the target of a building dropped on it in build mode), unlike the
// buildings' mode component.
TEST_F(FocusComponentsTest, TheDarkComponentsFollowDarkModeButNotTheBuildMode) {
    struct Row {
        std::string_view name;
        bool followsBuildMode;
    };
    for (const Row row : {Row{"MapObjectDarkComponent", false}, Row{"GlobalMapObjectDarkComponent", false},
                          Row{"ObjectSemiTransparentComponent", true}}) {
        SCOPED_TRACE(row.name);
        MapObjectView& view = Place({"StaticAnimationsComponent", row.name});
        MapObjectSemiTransparentComponent* modes = view.SemiTransparentComponent();
        ASSERT_NE(modes, nullptr);
        modes->SetMaterialOverride(MaterialMode::Dark, std::make_shared<engine::Material>("Dark", "Dark"));
        modes->SetMaterialOverride(MaterialMode::Construction,
                                   std::make_shared<engine::Material>("Construction", "Construction"));
        components.constructionSwitched.Dispatch(true);
        EXPECT_EQ(modes->ActiveMods().contains(MaterialMode::Construction), row.followsBuildMode);
        components.constructionSwitched.Dispatch(false);
        components.darkModeChanged.Dispatch(true);
        EXPECT_TRUE(modes->ActiveMods().contains(MaterialMode::Dark));
        components.darkModeChanged.Dispatch(false);
        EXPECT_FALSE(modes->ActiveMods().contains(MaterialMode::Dark));
        view.Dispose();
    }
}

}  // namespace fd::focus_components_tests
