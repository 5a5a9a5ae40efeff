#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"
#include "views/mapobjects/components/INewConstructionComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"
#include "views/mapobjects/components/PlatformObjectSemiTransparentComponent.h"
#include "views/mapobjects/components/TileMapObjectModeComponent.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "views/rendering/RenderingBindings.h"

#include <gtest/gtest.h>

namespace fd {
namespace material_modes_tests {

using engine::Color;
using engine::MaterialPtr;
using Mode = MaterialMode;

constexpr int kBuildingsLayer = 8;
constexpr int kEffectsLayer = 1;

// The shipped materials of the modes.
const std::map<Mode, const char*> kShippedMaterials = {
    {Mode::Default, "a8d1009593a27bf705df5417a19607cd"},
    {Mode::Transparent, "bc1bc89e44e14fd05b112e09071f7f55"},
    {Mode::Construction, "2532fde42ad8904e21d9759471a69ecc"},
    {Mode::Blocked, "ea08b800465dcbdb0a84db257df06a0e"},
    {Mode::LockedSector, "860180cbfd576fc5e97b10192770ca45"},
    {Mode::Dark, "2481009516bc19a7866d2f410e9a6369"},
    {Mode::HideEye, "41b028cc29c0a7a90f7a4b3b4264c252"},
    {Mode::Selected, "d90c9c41c19898a939dc8b97266da7fe"},
    {Mode::Merging, "54f71e32387ae20dec50245b6daa479b"},
    {Mode::Drag, "2befc402ff4dc0abb7d21020840c5fe8"},
    {Mode::Highlight, "e3d72da5bbbb76e5acb5954c38bfc2a9"}};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShippedDark{0.3f, 0.3f, 0.35f, 1};

// A building at a cell, constructed unless told otherwise.
class ModesModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::SectorId;
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    bool IsConstructed() const override { return constructed; }

    Vector2F position;
    fd::Id<IBusinessSector> sector = 1;
    bool constructed = true;
};

class DarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return on; }
    bool on = false;
};

// The blocked cells of one test: reasons per cell, and listeners told on Notify.
class FakeGridBlocker final : public IGridBlockerService {
public:
    bool IsBlocked(Id<IBusinessSector>, engine::Vector2Int cell) const override {
        return reasons.contains(cell);
    }
    bool GetBlockedState(Id<IBusinessSector> sector, engine::Vector2Int cell,
                         std::initializer_list<BlockReason> asked) const override {
        const auto found = reasons.find(cell);
        if (sector.Value() != 1 || found == reasons.end()) {
            return false;
        }
        for (const BlockReason reason : asked) {
            if (found->second.contains(reason)) {
                return true;
            }
        }
        return false;
    }
    void SetBlockedState(Id<IBusinessSector>, engine::Vector2Int cell, BlockReason reason,
                         bool value) override {
        if (value) {
            reasons[cell].insert(reason);
        } else if (reasons.contains(cell)) {
            reasons[cell].erase(reason);
            if (reasons[cell].empty()) {
                reasons.erase(cell);
            }
        }
    }
    int Subscribe(Id<IBusinessSector>, engine::Vector2Int cell, Listener listener) override {
        listeners[++last] = {cell, std::move(listener)};
        return last;
    }
    void Unsubscribe(Id<IBusinessSector>, engine::Vector2Int cell, int handle) override {
        const auto found = listeners.find(handle);
        if (found != listeners.end() && found->second.first == cell) {
            listeners.erase(found);
        }
    }
    void ForEachBlockedCell(Id<IBusinessSector>,
                            const std::function<void(engine::Vector2Int, BlockReasonMask)>&) const override {}
    void Notify(engine::Vector2Int cell) {
        for (auto& [handle, entry] : std::map(listeners)) {
            if (entry.first == cell) {
                entry.second(IsBlocked(1, cell));
            }
        }
    }

    struct CellLess {
        bool operator()(engine::Vector2Int a, engine::Vector2Int b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };
    std::map<engine::Vector2Int, std::set<BlockReason>, CellLess> reasons;
    std::map<int, std::pair<engine::Vector2Int, Listener>> listeners;
    int last = 0;
};

// The construction site component of a dwelling, as far as the material modes follow it.
class FakeNewConstruction final : public MapObjectViewComponent, public INewConstructionComponent {
public:
    engine::GameObject* ConstructView() const override { return construct; }
    engine::GameObject* RewardView() const override { return reward; }
    void SwitchConstructViewParticles(bool /*on*/) override {}
    engine::GameObject* construct = nullptr;
    engine::GameObject* reward = nullptr;
};

// A platform view whose groups record what they are told.
class FakeGroup final : public IBuildingGroup {
public:
    explicit FakeGroup(RequirementStatus value) : status(value) {}
    RequirementStatus GetRequirementStatus() const override { return status; }
    void ShowCustomMaterial(const MaterialPtr& material, bool show) override {
        shown = show ? material : nullptr;
    }
    RequirementStatus status;
    MaterialPtr shown;
    int updates = 0;
};

class TestPlatformView final : public engine::CloneableComponent<TestPlatformView, MapObjectView>,
                               public IPlatformMapObjectView {
public:
    std::vector<IBuildingGroup*> ActiveGroups() const override { return groups; }
    void UpdateGroup(IBuildingGroup& group) override {
        auto& fake = static_cast<FakeGroup&>(group);
        ++fake.updates;
        fake.shown = nullptr;
    }
    std::vector<IBuildingGroup*> groups;

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return kNames; }

private:
    static constexpr std::array<std::string_view, 2> kNames = {"StaticAnimationsComponent",
                                                               "PlatformObjectSemiTransparentComponent"};
};

class TestCropView final : public engine::CloneableComponent<TestCropView, MapObjectView>,
                           public ICropBuildingView {
protected:
    std::span<const std::string_view> GetComponentsNames() const override { return kNames; }

private:
    static constexpr std::array<std::string_view, 2> kNames = {"StaticAnimationsComponent",
                                                               "ObjectSemiTransparentComponent"};
};

// A view with a main sprite, an animated sprite, an effect sprite on "TransparentFX", effect
// particles and an animator, in the context of the real component bindings, the shipped content
// and view settings whose order and fades each test sets.
class MaterialModesTest : public testing::ViewFixture {
protected:
    MaterialModesTest()
        : content({std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, templates) {
        initialized = content.InitializeAsync().WaitForCompletion();
        input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
        input::LayerMask::SetLayerName(kEffectsLayer, "TransparentFX");
        Order({Mode::Default, Mode::Transparent, Mode::Construction, Mode::Selected});
        for (const auto& [mode, guid] : kShippedMaterials) {
            viewSettings._modeMaterialSettings._materialSetting[mode] = {false, 0.0f,
                                                                         addressables::AssetReference(guid)};
        }
        Fade(Mode::Dark, 1.0f);
        BindRenderingServices(binder);
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
            static_cast<IGlobalMapObjectViewSettings&>(viewSettings));
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(content));
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<DarkModeStateChangedSignal>().ToValue(darkChanged);
        binder.Bind<SignalOnConstructControllerChangeState>().ToValue(constructChanged);
        binder.Bind<IDarkModeService>().ToValue(static_cast<IDarkModeService&>(darkMode));
        binder.Bind<IGridBlockerService>().ToValue(static_cast<IGridBlockerService&>(blocker));
        binder.Bind<IMapObjectViewComponent>().To<FakeNewConstruction>().ToName("NewConstructionComponent");
    }
    ~MaterialModesTest() override {
        for (engine::GameObject* object : made) {
            engine::DestroyImmediate(object);
        }
        input::LayerMask::ResetNames();
    }

    void Order(std::vector<Mode> modes) { viewSettings._materialModeOrder.modes = std::move(modes); }
    void Fade(Mode mode, float seconds) {
        auto& setting = viewSettings._modeMaterialSettings._materialSetting[mode];
        setting.NeedAnimating = true;
        setting.TimeAnimation = seconds;
    }

    // Builds the view's scene object, then the view of kind `View` on it, injected and placed.
    template <typename View = testing::NamedComponentsView, typename... Args>
    View& Place(Args&&... args) {
        engine::GameObject& root = engine.CreateGameObject("View");
        made.push_back(&root);
        main = &root.AddComponent<ui::SpriteRenderer>();
        main->SetSharedMaterial(own);
        engine::GameObject& animated = root.CreateChild("Animated");
        animated.SetLayer(kBuildingsLayer);
        child = &animated.AddComponent<ui::SpriteRenderer>();
        engine::GameObject& effect = root.CreateChild("Glow");
        effect.SetLayer(kEffectsLayer);
        glow = &effect.AddComponent<ui::SpriteRenderer>();
        glow->SetSharedMaterial(glowMaterial);
        engine::GameObject& smoke = root.CreateChild("Smoke");
        smoke.SetLayer(kBuildingsLayer);
        smoke.AddComponent<engine::ParticleSystem>();
        particles = &smoke.AddComponent<engine::Renderer>();
        animator = &root.AddComponent<engine::Animator>();
        View& view = root.AddComponent<View>(std::forward<Args>(args)...);
        view.SpriteRenderer(main);
        view.AnimatedSprites({child, glow});
        binder.InjectInto(view);
        view.InitializeView(model);
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }
    testing::NamedComponentsView& PlaceDefault() {
        return Place(std::initializer_list<std::string_view>{"SelectComponent", "StaticAnimationsComponent",
                                                             "ObjectSemiTransparentComponent"});
    }

    MaterialPtr Shown() const { return main->SharedMaterial(); }
    bool CollidersOn(const MapObjectView& view) const {
        const auto colliders = view.GetGameObject().GetComponents<input::Collider>();
        bool on = !colliders.empty();
        for (const input::Collider* collider : colliders) {
            on = on && collider->IsEnabled();
        }
        return on;
    }
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    assets::TemplateRegistry templates;
    addressables::Addressables content;
    bool initialized = false;
    GlobalMapObjectViewSettings viewSettings;
    DarkModeStateChangedSignal darkChanged;
    SignalOnConstructControllerChangeState constructChanged;
    DarkMode darkMode;
    FakeGridBlocker blocker;
    std::shared_ptr<ModesModel> model = std::make_shared<ModesModel>();
    MaterialPtr own = [] {
        auto material = std::make_shared<engine::Material>("Own", "Sprites/Building");
        material->SetColor("_Color", kWhite);
        return material;
    }();
    MaterialPtr glowMaterial = std::make_shared<engine::Material>("Glow", "Sprites/Additive");
    std::vector<engine::GameObject*> made;
    ui::SpriteRenderer* main = nullptr;
    ui::SpriteRenderer* child = nullptr;
    ui::SpriteRenderer* glow = nullptr;
    engine::Renderer* particles = nullptr;
    engine::Animator* animator = nullptr;
};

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

const Mode kD = Mode::Default;
const Mode kC = Mode::Construction;
const Mode kS = Mode::Selected;
const Mode kH = Mode::Highlight;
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

}  // namespace material_modes_tests
}  // namespace fd
