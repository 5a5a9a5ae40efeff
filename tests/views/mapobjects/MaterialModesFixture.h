/*
 * Sets the stage for tests of which material a map object's view shows in each mode. The fixture
 * owns the content system, the view settings, the signals and the fake services, and its
 * constructor binds them into the injection container. Place then builds a scene object and a view
 * on it, and passes the view through injection, initialization and positioning in that order.
 * Tests choose the mode order and fades before placing a view, then request modes or dispatch
 * signals and step frames to see the result. The fakes hold plain public state that a test edits
 * directly, and the fixture's destructor removes the placed objects while that state still exists.
 */
#pragma once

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

// The scene of the material mode tests: a view fixture with the dark mode, the grid blocker and
// the construction and group components a view's mode reaches.
namespace fd::material_modes_fixture {

using engine::Color;
using engine::MaterialPtr;
using Mode = MaterialMode;

// Place puts these layer indices on the child objects, and the constructor gives them their names,
// so a lookup by layer name finds the same objects.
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
    // Matches the one sector for which FakeGridBlocker::GetBlockedState reports reasons; a model
    // moved to another sector reads as unblocked there.
    fd::Id<IBusinessSector> sector = 1;
    bool constructed = true;
};

class DarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return on; }
    // Changing the flag notifies nobody: a view placed afterwards can read it, while views already
    // placed need a dispatch of darkChanged.
    bool on = false;
};

// The blocked cells of one test: reasons per cell, and listeners told on Notify.
class FakeGridBlocker final : public IGridBlockerService {
public:
    // Ignores the sector and the reason: an entry for the cell is enough. SetBlockedState removes
    // a cell along with its last reason, so the entries it leaves hold at least one.
    bool IsBlocked(Id<IBusinessSector>, engine::Vector2Int cell) const override {
        return reasons.contains(cell);
    }
    // True when the cell holds at least one of the asked reasons and the sector is 1. An empty
    // list of reasons gives false even for a blocked cell.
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
    // Changes the stored reasons only. Listeners hear of it when the test calls Notify, so a test
    // can make several changes and announce them once.
    void SetBlockedState(Id<IBusinessSector>, engine::Vector2Int cell, BlockReason reason,
                         bool value) override {
        if (value) {
            // Reasons form a set, so setting the same one twice still takes a single release to
            // clear it.
            reasons[cell].insert(reason);
        } else if (reasons.contains(cell)) {
            // Reached only for a known cell, since indexing an absent one would create an empty
            // entry that IsBlocked counts as blocked.
            reasons[cell].erase(reason);
            if (reasons[cell].empty()) {
                reasons.erase(cell);
            }
        }
    }
    int Subscribe(Id<IBusinessSector>, engine::Vector2Int cell, Listener listener) override {
        // Handles start at 1 and are not reused, so a stale handle cannot remove a later listener.
        listeners[++last] = {cell, std::move(listener)};
        return last;
    }
    void Unsubscribe(Id<IBusinessSector>, engine::Vector2Int cell, int handle) override {
        const auto found = listeners.find(handle);
        // The cell has to match the one subscribed with; a wrong cell or an unknown handle leaves
        // the listeners as they are.
        if (found != listeners.end() && found->second.first == cell) {
            listeners.erase(found);
        }
    }
    // Drops the listener but still uses up a handle from the shared counter, so sector and cell
    // handles never coincide.
    int SubscribeSector(Id<IBusinessSector>, SectorListener) override { return ++last; }
    void UnsubscribeSector(Id<IBusinessSector>, int) override {}
    void ForEachBlockedCell(Id<IBusinessSector>,
                            const std::function<void(engine::Vector2Int, BlockReasonMask)>&) const override {}
    void Notify(engine::Vector2Int cell) {
        // Walks a copy, so a listener may subscribe or unsubscribe during the call without
        // invalidating the loop. One removed midway is still called in this round, and one added
        // midway waits for the next.
        for (auto& [handle, entry] : std::map(listeners)) {
            if (entry.first == cell) {
                entry.second(IsBlocked(1, cell));
            }
        }
    }

    // Gives std::map the strict order it needs: by x, then by y, so (1, 9) comes before (2, 0).
    // Cells equal in both coordinates are one key.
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
    // Both objects are null until a test assigns them, and they are not owned here.
    engine::GameObject* construct = nullptr;
    engine::GameObject* reward = nullptr;
};

// A platform view whose groups record what they are told.
class FakeGroup final : public IBuildingGroup {
public:
    explicit FakeGroup(RequirementStatus value) : status(value) {}
    RequirementStatus GetRequirementStatus() const override { return status; }
    void ShowCustomMaterial(const MaterialPtr& material, bool show) override {
        // Keeps the latest call only. Hiding a material and showing a null one both leave null.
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
        // The cast is unchecked, so every group handed to this view has to be a FakeGroup.
        auto& fake = static_cast<FakeGroup&>(group);
        ++fake.updates;
        // Forgets the custom material, so one found in `shown` after an update was given after
        // that update.
        fake.shown = nullptr;
    }
    // Plain pointers owned by the test, which keeps the groups alive for as long as the view may
    // use them.
    std::vector<IBuildingGroup*> groups;

protected:
    // The span refers to a static array, so it stays valid after the call returns.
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
        // The result is stored because a constructor cannot use the fatal ASSERT macros; each test
        // checks it first.
        initialized = content.InitializeAsync().WaitForCompletion();
        input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
        input::LayerMask::SetLayerName(kEffectsLayer, "TransparentFX");
        // Later entries win: Selected, at index 3, has priority -3 and sorts first, while
        // Highlight, not listed, has priority 1 and loses to every listed mode.
        Order({Mode::Default, Mode::Transparent, Mode::Construction, Mode::Selected});
        for (const auto& [mode, guid] : kShippedMaterials) {
            viewSettings._modeMaterialSettings._materialSetting[mode] = {false, 0.0f,
                                                                         addressables::AssetReference(guid)};
        }
        // Has to follow the loop, which writes whole settings and would switch the fade off again.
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
        // Bound under a name that neither PlaceDefault nor the two test views list; a test that
        // wants the fake names it in the arguments to Place.
        binder.Bind<IMapObjectViewComponent>().To<FakeNewConstruction>().ToName("NewConstructionComponent");
    }
    // The body runs before the members are destroyed, so the views are torn down while the
    // content, settings, signals and services they were bound to still exist.
    ~MaterialModesTest() override {
        // A test may have destroyed some of them (a disposed view's object goes).
        for (const engine::ObjectRef<engine::GameObject>& object : made) {
            if (engine::GameObject* alive = object.Get()) {
                engine::DestroyImmediate(alive);
            }
        }
        // Layer names are shared state outside the fixture and would otherwise carry over into the
        // next test.
        input::LayerMask::ResetNames();
    }

    void Order(std::vector<Mode> modes) { viewSettings._materialModeOrder.modes = std::move(modes); }
    void Fade(Mode mode, float seconds) {
        // Indexing adds a setting if the mode has none. An existing one keeps its material
        // reference, as only the two animation fields change.
        auto& setting = viewSettings._modeMaterialSettings._materialSetting[mode];
        setting.NeedAnimating = true;
        setting.TimeAnimation = seconds;
    }

    // Builds the view's scene object, then the view of kind `View` on it, injected and placed.
    template <typename View = testing::NamedComponentsView, typename... Args>
    View& Place(Args&&... args) {
        engine::GameObject& root = engine.CreateGameObject("View");
        // Recorded at once, so the destructor also finds objects whose setup stopped halfway.
        made.push_back(&root);
        main = &root.AddComponent<ui::SpriteRenderer>();
        main->SetSharedMaterial(own);
        engine::GameObject& animated = root.CreateChild("Animated");
        animated.SetLayer(kBuildingsLayer);
        // Gets no material, so it reads null until the first switch to another mode gives it one.
        child = &animated.AddComponent<ui::SpriteRenderer>();
        engine::GameObject& effect = root.CreateChild("Glow");
        effect.SetLayer(kEffectsLayer);
        glow = &effect.AddComponent<ui::SpriteRenderer>();
        // A mode switch should leave this material alone, which the tests check by comparing
        // against glowMaterial.
        glow->SetSharedMaterial(glowMaterial);
        engine::GameObject& smoke = root.CreateChild("Smoke");
        smoke.SetLayer(kBuildingsLayer);
        smoke.AddComponent<engine::ParticleSystem>();
        particles = &smoke.AddComponent<engine::Renderer>();
        animator = &root.AddComponent<engine::Animator>();
        View& view = root.AddComponent<View>(std::forward<Args>(args)...);
        view.SpriteRenderer(main);
        view.AnimatedSprites({child, glow});
        // Injection comes before InitializeView, so the bound services are in place when the view
        // sets itself up.
        binder.InjectInto(view);
        view.InitializeView(model);
        // The cell is set before OnPositionSet announces it; blocker entries meant for this view
        // go under (2, 3).
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }
    testing::NamedComponentsView& PlaceDefault() {
        // The list type is spelled out because a bare braced list cannot be deduced through
        // Place's forwarded arguments.
        return Place(std::initializer_list<std::string_view>{"SelectComponent", "StaticAnimationsComponent",
                                                             "ObjectSemiTransparentComponent"});
    }

    // Reads the view placed last. With several views, ask the view itself through its
    // SpriteRenderer.
    MaterialPtr Shown() const { return main->SharedMaterial(); }
    bool CollidersOn(const MapObjectView& view) const {
        const auto colliders = view.GetGameObject().GetComponents<input::Collider>();
        // A view without colliders counts as off; otherwise a single disabled collider makes the
        // answer false.
        bool on = !colliders.empty();
        for (const input::Collider* collider : colliders) {
            on = on && collider->IsEnabled();
        }
        return on;
    }
    // Steps the engine in equal ticks: Frames(4) passes 4 × 0.25 = 1 second, the length of the
    // Dark fade set in the constructor.
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    // Declared before the content system, which is constructed with it, and therefore destroyed
    // after it.
    assets::TemplateRegistry templates;
    addressables::Addressables content;
    bool initialized = false;
    GlobalMapObjectViewSettings viewSettings;
    DarkModeStateChangedSignal darkChanged;
    SignalOnConstructControllerChangeState constructChanged;
    DarkMode darkMode;
    FakeGridBlocker blocker;
    // One model serves all views of a test, so changing its position or sector changes it for each
    // of them.
    std::shared_ptr<ModesModel> model = std::make_shared<ModesModel>();
    // Made anew for each test, so recolouring it does not affect others.
    MaterialPtr own = [] {
        auto material = std::make_shared<engine::Material>("Own", "Sprites/Building");
        material->SetColor("_Color", kWhite);
        return material;
    }();
    MaterialPtr glowMaterial = std::make_shared<engine::Material>("Glow", "Sprites/Additive");
    std::vector<engine::ObjectRef<engine::GameObject>> made;
    // This and the four pointers below are null until Place sets them, and each call points them
    // at the newest view's objects. They own nothing and dangle once those objects are destroyed.
    ui::SpriteRenderer* main = nullptr;
    ui::SpriteRenderer* child = nullptr;
    ui::SpriteRenderer* glow = nullptr;
    engine::Renderer* particles = nullptr;
    engine::Animator* animator = nullptr;
};

// The modes by their initials.
const Mode kD = Mode::Default;
const Mode kC = Mode::Construction;
const Mode kS = Mode::Selected;
const Mode kH = Mode::Highlight;

}  // namespace fd::material_modes_fixture
