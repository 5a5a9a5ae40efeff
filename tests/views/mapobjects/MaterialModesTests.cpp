#include "views/mapobjects/MaterialModesFixture.h"

#include <gtest/gtest.h>

namespace fd::material_modes_tests {

using namespace material_modes_fixture;

// --- Priority and requests ---

struct PriorityCase {
    const char* name;
    std::vector<Mode> order;
    std::vector<std::pair<Mode, bool>> requests;
    Mode shown;
    bool colliders;
    std::map<Mode, int> active;
};

class MaterialModesPriority : public MaterialModesTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(MaterialModesPriority, TheActiveModeOfHighestPriorityIsShownWithItsColliders) {
    ASSERT_TRUE(initialized) << "the shipped content";
    const PriorityCase& c = GetParam();
    Order(c.order);
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent* modes = view.SemiTransparentComponent();
    ASSERT_NE(modes, nullptr);
    int switches = 0;
    modes->SignalOnSemiTransparentChanged.AddListener([&switches](MapObjectView*, bool) { ++switches; })
        .Forget();
    for (const auto& [mode, on] : c.requests) {
        modes->SetModeState(mode, on);
    }
    EXPECT_EQ(modes->TransparencyCurrentMode(), c.shown);
    // Default keeps the view's own material until another mode was shown.
    EXPECT_EQ(Shown(), switches > 0 ? modes->GetMaterial(c.shown) : own);
    EXPECT_EQ(child->SharedMaterial(), switches > 0 ? modes->GetMaterial(c.shown) : nullptr);
    EXPECT_EQ(glow->SharedMaterial(), glowMaterial) << "effects keep their material";
    EXPECT_EQ(CollidersOn(view), c.colliders);
    EXPECT_EQ(modes->ActiveMods(), c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialModesPriority,
    ::testing::Values(PriorityCase{"ConstructionOverDefault",
                                   {kD, Mode::Transparent, kC, kS},
                                   {{kC, true}},
                                   kC,
                                   false,
                                   {{kD, 1}, {kC, 1}}},
                      PriorityCase{"SelectedWins",
                                   {kD, Mode::Transparent, kC, kS},
                                   {{kC, true}, {kS, true}},
                                   kS,
                                   true,
                                   {{kD, 1}, {kC, 1}, {kS, 1}}},
                      PriorityCase{"ReleasingSelectedReturnsToConstruction",
                                   {kD, Mode::Transparent, kC, kS},
                                   {{kC, true}, {kS, true}, {kS, false}},
                                   kC,
                                   false,
                                   {{kD, 1}, {kC, 1}}},
                      PriorityCase{"HighlightAskedTwiceReleasedOnceStays",
                                   {kD, kH},
                                   {{kH, true}, {kH, true}, {kH, false}},
                                   kH,
                                   false,
                                   {{kD, 1}, {kH, 1}}},
                      PriorityCase{"HighlightReleasedByBoth",
                                   {kD, kH},
                                   {{kH, true}, {kH, true}, {kH, false}, {kH, false}},
                                   kD,
                                   true,
                                   {{kD, 1}}},
                      PriorityCase{"AnUnlistedModeLoses",
                                   {kD, Mode::Transparent, kC, kS},
                                   {{kH, true}},
                                   kD,
                                   true,
                                   {{kD, 1}, {kH, 1}}},
                      PriorityCase{"AnUnlistedModeLosesToAnyListedOne",
                                   {kD, Mode::Transparent, kC, kS},
                                   {{kH, true}, {kC, true}},
                                   kC,
                                   false,
                                   {{kD, 1}, {kC, 1}, {kH, 1}}},
                      PriorityCase{"OverReleasingCountsNothing",
                                   {kD, kC},
                                   {{kC, false}, {kS, false}, {kC, true}, {kC, false}, {kC, false}},
                                   kD,
                                   true,
                                   {{kD, 1}}},
                      PriorityCase{"MergingKeepsColliders",
                                   {kD, Mode::Merging},
                                   {{Mode::Merging, true}},
                                   Mode::Merging,
                                   true,
                                   {{kD, 1}, {Mode::Merging, 1}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Modes sort by their index in the order, later first; modes not in it come last in enum order.
// Without view settings every mode has the same priority.
TEST_F(MaterialModesTest, ModesSortByTheirIndexInTheOrder) {
    ASSERT_TRUE(initialized);
    auto& view = PlaceDefault();
    const MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    EXPECT_EQ(modes.MaterialModesByPriority(),
              (std::vector<Mode>{kS, kC, Mode::Transparent, kD, Mode::Blocked, Mode::LockedSector, Mode::Dark,
                                 Mode::HideEye, Mode::Merging, Mode::Drag, kH}));
    EXPECT_EQ(modes.GetPriority(kS), -3);
    EXPECT_EQ(modes.GetPriority(kH), 1);

    MapObjectSemiTransparentComponent alone;
    EXPECT_EQ(alone.GetPriority(kS), 1);
    EXPECT_EQ(alone.MaterialModesByPriority().front(), kD);
}

// The views over one content system load each mode material once between them: a second view
// adds no load and shows the same material, and the loads are given back when the last view is
// disposed, not before.
TEST_F(MaterialModesTest, ViewsShareTheLoadsOfTheModeMaterialsUntilTheLastIsDisposed) {
    ASSERT_TRUE(initialized);
    const std::string guid = kShippedMaterials.at(kC);
    const int before = content.LoadCount(guid);
    auto& first = PlaceDefault();
    const int loaded = content.LoadCount(guid);
    EXPECT_EQ(loaded, before + 1);
    auto& second = PlaceDefault();
    EXPECT_EQ(content.LoadCount(guid), loaded) << "the second view shares the first one's load";
    EXPECT_NE(second.SemiTransparentComponent()->GetMaterial(kC), nullptr);
    EXPECT_EQ(second.SemiTransparentComponent()->GetMaterial(kC),
              first.SemiTransparentComponent()->GetMaterial(kC));

    first.DisposeView();
    EXPECT_EQ(content.LoadCount(guid), loaded) << "still held for the second view";
    second.DisposeView();
    EXPECT_EQ(content.LoadCount(guid), before);

    // A view made afterwards loads again.
    auto& third = PlaceDefault();
    EXPECT_EQ(content.LoadCount(guid), loaded);
    EXPECT_NE(third.SemiTransparentComponent()->GetMaterial(kC), nullptr);
}

// The views of one set of settings take the table the last view loaded while the settings name the
// same materials: a view made after a mode's material changed, or after a mode lost its setting,
// loads what the settings name then, and one whose material fails to load tries (and logs) again.
TEST_F(MaterialModesTest, EachViewLoadsWhatTheSettingsNameWhenItIsMade) {
    ASSERT_TRUE(initialized);
    auto& named = viewSettings._modeMaterialSettings._materialSetting;
    auto& first = PlaceDefault();
    const MapObjectSemiTransparentComponent& firstModes = *first.SemiTransparentComponent();
    const engine::MaterialPtr construction = firstModes.GetMaterial(kC);
    const engine::MaterialPtr blocked = firstModes.GetMaterial(Mode::Blocked);
    ASSERT_NE(construction, nullptr);
    ASSERT_NE(blocked, nullptr);
    ASSERT_NE(construction, blocked);

    named[kC].ReferenceMaterial = addressables::AssetReference(kShippedMaterials.at(Mode::Blocked));
    EXPECT_EQ(PlaceDefault().SemiTransparentComponent()->GetMaterial(kC), blocked);
    EXPECT_EQ(firstModes.GetMaterial(kC), construction) << "a view keeps what it loaded";

    named.erase(Mode::Drag);
    EXPECT_FALSE(PlaceDefault().SemiTransparentComponent()->HasMaterial(Mode::Drag));

    const std::string missing = "00000000000000000000000000000000";
    named[Mode::Drag] = {false, 0.0f, addressables::AssetReference(missing)};
    EXPECT_FALSE(PlaceDefault().SemiTransparentComponent()->HasMaterial(Mode::Drag));
    const int failures = Logged("Failed to load asset at address: " + missing);
    EXPECT_GE(failures, 1);
    const MapObjectSemiTransparentComponent& last = *PlaceDefault().SemiTransparentComponent();
    EXPECT_FALSE(last.HasMaterial(Mode::Drag));
    EXPECT_EQ(last.GetMaterial(kC), blocked);
    EXPECT_EQ(Logged("Failed to load asset at address: " + missing), 2 * failures);
}

// A material given to one view's mode is that view's alone: the other views that loaded the same
// materials keep theirs, show them, and a view made later loads the shipped ones again.
TEST_F(MaterialModesTest, AMaterialGivenToOneViewLeavesTheOthersTheirs) {
    ASSERT_TRUE(initialized);
    auto& first = PlaceDefault();
    auto& second = PlaceDefault();
    MapObjectSemiTransparentComponent& firstModes = *first.SemiTransparentComponent();
    MapObjectSemiTransparentComponent& secondModes = *second.SemiTransparentComponent();
    const engine::MaterialPtr shipped = secondModes.GetMaterial(kC);
    ASSERT_NE(shipped, nullptr);
    const engine::MaterialPtr shippedDark = secondModes.GetMaterial(Mode::Dark);

    const auto replacement = std::make_shared<engine::Material>("Replacement", "Sprites/Building");
    firstModes.SetMaterialOverride(kC, replacement);
    firstModes.SetMaterialOverride(Mode::Highlight, nullptr);
    EXPECT_EQ(firstModes.GetMaterial(kC), replacement);
    EXPECT_EQ(firstModes.GetMaterial(Mode::Dark), shippedDark) << "its other modes stay";
    EXPECT_TRUE(firstModes.HasMaterial(Mode::Highlight)) << "a mode given null has a material";
    EXPECT_EQ(secondModes.GetMaterial(kC), shipped);
    EXPECT_EQ(secondModes.HasMaterial(Mode::Highlight),
              PlaceDefault().SemiTransparentComponent()->HasMaterial(Mode::Highlight));

    secondModes.SetModeState(kC, true);
    EXPECT_EQ(second.SemiTransparentComponent()->TransparencyCurrentMode(), kC);
    EXPECT_EQ(secondModes.GetMaterial(secondModes.TransparencyCurrentMode()), shipped);
    firstModes.SetModeState(kC, true);
    EXPECT_EQ(firstModes.GetMaterial(firstModes.TransparencyCurrentMode()), replacement);

    first.DisposeView();
    EXPECT_EQ(secondModes.GetMaterial(kC), shipped);
    EXPECT_EQ(PlaceDefault().SemiTransparentComponent()->GetMaterial(kC), shipped);
}

// A mode without a material cannot be requested; an override gives it one, and the view shows it.
TEST_F(MaterialModesTest, AModeWithoutAMaterialIsIgnoredUntilItGetsOne) {
    ASSERT_TRUE(initialized);
    viewSettings._modeMaterialSettings._materialSetting.erase(kC);
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    modes.SetModeState(kC, true);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);
    EXPECT_FALSE(modes.ActiveMods().contains(kC));
    EXPECT_EQ(modes.GetMaterial(kC), nullptr);

    const auto replacement = std::make_shared<engine::Material>("Replacement", "Sprites/Building");
    modes.SetMaterialOverride(kC, replacement);
    modes.SetModeState(kC, true);
    EXPECT_EQ(Shown(), replacement);
}

// A view template's own settings win over the global ones; a mode they lack comes from their
// fallback.
TEST_F(MaterialModesTest, TheTemplatesOwnSettingsAndTheirFallbackComeFirst) {
    ASSERT_TRUE(initialized);
    auto fallback = std::make_shared<ModeMaterialSettings>();
    fallback->_materialSetting[kS] = {false, 0.0f,
                                      addressables::AssetReference(kShippedMaterials.at(Mode::Drag))};
    auto templateSettings = std::make_shared<ModeMaterialSettings>();
    templateSettings->_materialSetting[kD] = viewSettings._modeMaterialSettings._materialSetting.at(kD);
    templateSettings->_materialSetting[kC] = {
        false, 0.0f, addressables::AssetReference(kShippedMaterials.at(Mode::Blocked))};
    templateSettings->_fallbackSettings = fallback;
    engine::GameObject& root = engine.CreateGameObject("Own settings");
    made.push_back(&root);
    auto& view = root.AddComponent<testing::NamedComponentsView>(std::initializer_list<std::string_view>{
        "StaticAnimationsComponent", "ObjectSemiTransparentComponent"});
    view._modeMaterialSettings = templateSettings;
    binder.InjectInto(view);
    view.InitializeView(model);
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    EXPECT_EQ(modes.GetMaterial(kC)->Name(), "BuildingBlocked");
    EXPECT_EQ(modes.GetMaterial(kS)->Name(), "BuildingDrag");
    EXPECT_EQ(modes.GetMaterial(Mode::Dark), nullptr) << "the global settings are not asked";
}

// --- Build mode and dark mode ---

// The build mode's signal requests Construction once per change; RefreshModeState catches up with
// a build mode that changed while the view was away.
TEST_F(MaterialModesTest, TheBuildModeRequestsConstruction) {
    ASSERT_TRUE(initialized);
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    constructChanged.Dispatch(true);
    constructChanged.Dispatch(true);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kC);
    EXPECT_EQ(modes.ActiveMods().at(kC), 1);
    constructChanged.Dispatch(false);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);

    controller.buildMode = true;
    modes.RefreshModeState();
    EXPECT_EQ(modes.TransparencyCurrentMode(), kC);
    controller.buildMode = false;
    modes.RefreshModeState();
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);
    constructChanged.Dispatch(true);
    EXPECT_EQ(modes.TransparencyCurrentMode(), kC) << "the refresh remembered the state it saw";
}

// The mode components of all views hear the build mode and the dark mode through one listener
// each; a disposed view's component hears neither.
TEST_F(MaterialModesTest, TheModesOfManyViewsShareOneListenerPerSignal) {
    ASSERT_TRUE(initialized);
    Order({kD, kC, Mode::Dark});
    auto& first = PlaceDefault();
    auto& second = PlaceDefault();
    auto& gone = PlaceDefault();
    EXPECT_EQ(constructChanged.ListenerCount(), 1U);
    EXPECT_EQ(darkChanged.ListenerCount(), 1U);

    MapObjectSemiTransparentComponent& goneModes = *gone.SemiTransparentComponent();
    gone.Dispose();
    constructChanged.Dispatch(true);
    EXPECT_EQ(first.SemiTransparentComponent()->TransparencyCurrentMode(), kC);
    EXPECT_EQ(second.SemiTransparentComponent()->TransparencyCurrentMode(), kC);
    EXPECT_TRUE(goneModes.ActiveMods().empty()) << "a disposed view's modes are not asked";
}

// A view that comes while the dark focus mode is on starts dark.
TEST_F(MaterialModesTest, AViewPlacedInDarkModeStartsDark) {
    ASSERT_TRUE(initialized);
    Order({kD, Mode::Dark});
    darkMode.on = true;
    auto& view = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    EXPECT_EQ(modes.TransparencyCurrentMode(), Mode::Dark);
    Frames(4);
    EXPECT_EQ(Shown(), modes.GetMaterial(Mode::Dark));
}

// A view made before the content system is up (as the scene is built) loads its materials on the
// first frame the content system is, with nothing logged as failed; the dark mode and the build
// mode it heard meanwhile show then, and a view disposed while waiting stops waiting.
TEST_F(MaterialModesTest, AViewMadeBeforeTheContentSystemLoadsItsMaterialsOnceItIsUp) {
    ASSERT_TRUE(initialized);
    Order({kD, kC, Mode::Dark});
    addressables::Addressables late({std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine,
                                    templates);
    binder.Unbind<addressables::IAddressables>();
    binder.Bind<addressables::IAddressables>().ToValue(static_cast<addressables::IAddressables&>(late));
    darkMode.on = true;
    auto& view = PlaceDefault();
    auto& gone = PlaceDefault();
    MapObjectSemiTransparentComponent& modes = *view.SemiTransparentComponent();
    int loads = 0;
    modes.OnInitialized.AddListener([&loads] { ++loads; }).Forget();
    EXPECT_FALSE(modes.HasMaterial(Mode::Dark));
    EXPECT_EQ(modes.TransparencyCurrentMode(), kD);
    Frames(2);
    EXPECT_EQ(loads, 0) << "still waiting";
    constructChanged.Dispatch(true);
    // The disposal may free the component: its load is watched through a listener, which goes with
    // it, and a wait left behind would read freed memory (the sanitizers see it).
    int goneLoads = 0;
    gone.SemiTransparentComponent()->OnInitialized.AddListener([&goneLoads] { ++goneLoads; }).Forget();
    gone.Dispose();

    ASSERT_TRUE(late.InitializeAsync().WaitForCompletion());
    Frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(modes.HasMaterial(Mode::Dark));
    EXPECT_EQ(modes.ActiveMods().count(Mode::Dark), 1U);
    EXPECT_EQ(modes.ActiveMods().count(kC), 1U);
    EXPECT_EQ(modes.TransparencyCurrentMode(), Mode::Dark);
    EXPECT_EQ(goneLoads, 0) << "a disposed view loads nothing";
    EXPECT_EQ(Logged("Failed to load asset"), 0);
    Frames(4);
    EXPECT_EQ(view.SpriteRenderer()->SharedMaterial(), modes.GetMaterial(Mode::Dark));
    // Its loads go before the content system they were made through.
    view.Dispose();
    binder.Unbind<addressables::IAddressables>();
    binder.Bind<addressables::IAddressables>().ToValue(static_cast<addressables::IAddressables&>(content));
}

}  // namespace fd::material_modes_tests
