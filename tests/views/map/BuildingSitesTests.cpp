#include <memory>
#include <string>
#include <vector>

#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "core/logging/Logging.h"
#include "core/pools/IObjectsPull.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/BuildingKindFakes.h"
#include "support/LogCounts.h"
#include "support/MapObjectViewServices.h"
#include "support/MapObjectViewTemplates.h"
#include "views/map/BuildingSiteContainers.h"
#include "views/map/BuildingSiteTemplates.h"
#include "views/mapobjects/ViewComponentBindings.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/mapobjects/components/ConstructionComponent.h"
#include "views/mapobjects/components/NewConstructionComponent.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"
#include "vocabulary/IPullableObject.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_sites_tests {

constexpr int kBuildingsLayer = 8;
constexpr float kFrame = 0.05f;

// A building of a given width, mid-build unless the test says otherwise, that is also a merge
// consumer whose timer signals the test raises.
class SiteModel final : public KindModelState, public RecordingConsumer<IMergeConsumer> {
public:
    using KindModelState::Dimensions;
    SiteModel() { constructFinished = false; }
    Vector2F Dimensions() const override { return {width, width}; }
    bool IsConstructed() const override { return constructed; }
    int CurrentConstructTime() const override { return constructTime; }
    signals::Signal<>* OnTimerStarted() override { return &timerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &timerEnded; }
    signals::Signal<>* OnUnlocked() override { return &unlocked; }
    bool IsWaitingForPickUpAnimationEnd() const override { return false; }

    float width = 2.0f;
    bool constructed = false;
    int constructTime = 30;
    signals::Signal<> timerStarted;
    signals::Signal<> timerEnded;
    signals::Signal<> unlocked;
};

// A pool that keeps what is pushed, so that a disposed view can serve again.
class KeepingPool final : public IObjectsPull {
public:
    bool IsInitialized() const override { return true; }
    void IsInitialized(bool) override {}
    void InstanitePull(IPullableObject*) override {}
    void InstanitePull(IPullableObject*, int) override {}
    IPullableObject* GetInstance() override { return nullptr; }
    void PushInstance(IPullableObject* instance) override { instance->OnPush(); }
    void ClearPull() override {}
};

// A view that keeps its site when the build finishes.
class KeepingView final : public engine::CloneableComponent<KeepingView, MapObjectView> {
public:
    bool KeepConstructAnimation() const override { return true; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return m_names; }

private:
    std::vector<std::string_view> m_names{"ConstractAnimationsComponent"};
};

// A global building's view with the construction component only.
class GlobalSiteView final : public engine::CloneableComponent<GlobalSiteView, AGlobalCityBuildingView> {
protected:
    std::span<const std::string_view> GetComponentsNames() const override { return m_names; }

private:
    std::vector<std::string_view> m_names{"ConstractAnimationsComponent"};
};

// The real component bindings over the sample's site and box templates, the containers loaded
// (unless a test loads them itself), and views with the two construction components.
class BuildingSitesTest : public ::testing::Test {
protected:
    BuildingSitesTest() {
        Logging::ActiveChannels(LoggingChannel::All);
        input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
        RegisterBuildingSiteTemplates(registry);
        BindViewComponents(binder);
        binder.Bind<IBuildingSitesContainer>().ToValue(static_cast<IBuildingSitesContainer&>(sites));
        binder.Bind<IRewardBoxesContainer>().ToValue(static_cast<IRewardBoxesContainer&>(boxes));
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<SignalAddFlyingObject>().ToValue(addFlying);
        services.BindMissing(binder);
        flyingAdded = addFlying.AddListener([this](IFlyingObject* flying) {
            flyings.push_back(flying);
            ended += flying->OnEffectStopped().AddListener([this](IFlyingObject*) { ++stopped; });
            ended += flying->OnEffectCanceled().AddListener([this](IFlyingObject*) { ++canceled; });
        });
    }
    ~BuildingSitesTest() override {
        Logging::ActiveChannels(LoggingChannel::None);
        input::LayerMask::ResetNames();
    }

    void Load() {
        sites.AssignPrefabs(registry);
        boxes.AssignPrefabs(registry);
    }

    template <typename View = testing::NamedComponentsView, typename... Args>
    MapObjectView& MakeView(Args&&... args) {
        engine::GameObject& object = engine.CreateGameObject("View");
        auto& sprite = object.AddComponent<ui::SpriteRenderer>();
        sprite.SetSprite(ui::Sprite{"House", 100.0f, 100.0f, {50.0f, 0.0f}});
        auto& view = object.AddComponent<View>(std::forward<Args>(args)...);
        view.SpriteRenderer(&sprite);
        view.Root(&object.GetTransform());
        view.pullSource(&pool);
        binder.InjectInto(view);
        return view;
    }
    MapObjectView& SiteView() {
        return MakeView(std::initializer_list<std::string_view>{"ConstractAnimationsComponent"});
    }
    MapObjectView& DwellingView() {
        return MakeView(std::initializer_list<std::string_view>{"NewConstructionComponent"});
    }
    static void Place(MapObjectView& view, const std::shared_ptr<SiteModel>& model) {
        view.OnPop();
        view.InitializeView(model);
        view.SetGridPosition({0, 0});
        view.OnPositionSet();
    }
    void Run(float seconds) {
        for (float at = 0.0f; at < seconds; at += kFrame) {
            engine.Tick(kFrame);
        }
    }
    int Logged(const std::string& text) const { return CountLogged(log, text); }

    static ConstructionComponent& SiteOf(const MapObjectView& view) {
        return *view.FindComponent<ConstructionComponent>();
    }
    static NewConstructionComponent& BoxOf(const MapObjectView& view) {
        return *view.FindComponent<NewConstructionComponent>();
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry registry;
    ioc::InjectionBinder binder;
    ConstractAnimationsContainer sites;
    RewardBoxAnimationsContainer boxes;
    SignalAddFlyingObject addFlying;
    MapObjectViewServices services{engine};
    KeepingPool pool;
    std::vector<IFlyingObject*> flyings;
    int stopped = 0;
    int canceled = 0;
    signals::ScopedConnection flyingAdded;
    signals::ConnectionGroup ended;
};

// Templates of widths 1, 2 and 4: a width gets its own template or the next smaller one, none
// below 1; nothing is handed out before the templates have loaded.
TEST_F(BuildingSitesTest, AWidthGetsItsTemplateOrTheNextSmallerOne) {
    EXPECT_FALSE(sites.IsLoaded());
    EXPECT_EQ(sites.GetAnimationView(2), nullptr) << "nothing before loading";
    int loadedSignals = 0;
    signals::ScopedConnection loaded = sites.OnLoaded.AddListener([&] { ++loadedSignals; });
    Load();
    EXPECT_EQ(loadedSignals, 1);
    ASSERT_EQ(sites.AnimationViewPrefabs().size(), 3u);
    struct Row {
        int width;
        int expected;  // 0: none
    };
    for (const Row row : {Row{1, 1}, Row{2, 2}, Row{3, 2}, Row{4, 4}, Row{6, 4}, Row{0, 0}, Row{-1, 0}}) {
        SCOPED_TRACE(row.width);
        for (IBuildingSiteViews* container :
             {static_cast<IBuildingSiteViews*>(&sites), static_cast<IBuildingSiteViews*>(&boxes)}) {
            BuildingSiteView* site = container->GetAnimationView(row.width);
            if (row.expected == 0) {
                EXPECT_EQ(site, nullptr);
                continue;
            }
            ASSERT_NE(site, nullptr);
            EXPECT_EQ(site->ViewSize, row.expected);
            EXPECT_TRUE(site->GetGameObject().ActiveSelf());
            site->FreeObject();
        }
    }
}

// A freed instance is handed out again instead of a new clone; each width's mesh is made once.
TEST_F(BuildingSitesTest, FreedSitesAreReusedAndMeshesMadeOnce) {
    Load();
    BuildingSiteView* first = sites.GetAnimationView(2);
    BuildingSiteView* second = sites.GetAnimationView(2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    first->FreeObject();
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(sites.GetAnimationView(3), first) << "the freed site comes back";

    const std::shared_ptr<const engine::Mesh> mesh = sites.GetBuildingSiteMesh(2);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "ConstructionSite_2 mesh");
    EXPECT_EQ(sites.GetBuildingSiteMesh(2), mesh);
    EXPECT_NE(sites.GetBuildingSiteMesh(4), mesh);
    EXPECT_EQ(sites.GetBuildingSiteMesh(3), nullptr) << "no template of width 3";
}

// A template that cannot be built is logged and skipped; a second template of a width already
// pooled is logged and skipped, and the templates after it still get their pools.
TEST_F(BuildingSitesTest, MissingAndDuplicateTemplatesSkipOnlyThemselves) {
    registry.Register("Site_Two_Again", [](engine::GameObject& root) {
        auto& site = root.AddComponent<BuildingSiteView>();
        site.ViewSize = 2;
    });
    registry.Register("Not_A_Site", [](engine::GameObject& root) { root.CreateChild("Nothing"); });
    BuildingSiteViewsContainer<IBuildingSitesContainer> container({"ConstructionSite_1", "Missing_Site",
                                                                   "ConstructionSite_2", "Site_Two_Again",
                                                                   "Not_A_Site", "ConstructionSite_4"});
    container.AssignPrefabs(registry);
    EXPECT_TRUE(container.IsLoaded());
    EXPECT_EQ(Logged("Unable to load prefab Missing_Site"), 1);
    EXPECT_EQ(Logged("Unable to load prefab Not_A_Site"), 1);
    EXPECT_EQ(Logged("A second template of width 2 is skipped"), 1);
    BuildingSiteView* wide = container.GetAnimationView(5);
    ASSERT_NE(wide, nullptr) << "the template after the duplicate is pooled";
    EXPECT_EQ(wide->ViewSize, 4);
    BuildingSiteView* two = container.GetAnimationView(2);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(two->_spriteRenderer, nullptr) << "the first template of the width is the one pooled";
}

// A model of a server id mid-build shows its site from the view's initialisation: under the view,
// the view's own sprite off, taps on the site's outline; the finish frees it and gives the view its
// sprite back, and the next build reuses the freed site.
TEST_F(BuildingSitesTest, ASiteShowsFromInitialisationUntilTheBuildFinishes) {
    Load();
    MapObjectView& view = SiteView();
    auto model = std::make_shared<SiteModel>();
    model->width = 3.0f;
    Place(view, model);
    ConstructionComponent& component = SiteOf(view);
    BuildingSiteView* site = component.ConstructView();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->ViewSize, 2) << "a 3-cell building gets the 2-cell site";
    EXPECT_TRUE(site->GetGameObject().IsChildOf(view.GetGameObject()));
    EXPECT_EQ(site->Target(), &view);
    EXPECT_FALSE(view.SpriteRenderer()->IsEnabled());
    ASSERT_NE(view.MeshCollider(), nullptr);
    EXPECT_EQ(view.MeshCollider()->sharedMesh, sites.GetBuildingSiteMesh(2))
        << "kept after the view's colliders";
    EXPECT_TRUE(site->Animator()->GetBool(BuildingSiteView::kWorkTrigger));
    for (engine::Renderer* particles : site->VfxParticles()) {
        EXPECT_TRUE(particles->IsEnabled());
    }

    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_EQ(component.ConstructView(), nullptr);
    EXPECT_FALSE(site->GetGameObject().ActiveSelf());
    EXPECT_EQ(site->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(view.SpriteRenderer()->IsEnabled());
    EXPECT_NE(view.MeshCollider()->sharedMesh, sites.GetBuildingSiteMesh(2));

    model->EventOnMapObjectBuildStarted().Dispatch(*model);
    EXPECT_EQ(component.ConstructView(), site) << "the freed site is reused";
}

// A model placed here carries a temporary id until the server answers: its site waits for the
// build start. A constructed model or one without construction time gets none.
TEST_F(BuildingSitesTest, OnlyAServerIdMidBuildShowsASiteAtInitialisation) {
    Load();
    struct Row {
        const char* name;
        int mapId;
        bool constructed;
        int constructTime;
        bool shown;
    };
    for (const Row row : {Row{"server id", 5, false, 30, true}, Row{"temporary id", -3, false, 30, false},
                          Row{"constructed", 5, true, 30, false}, Row{"no time left", 5, false, 0, false}}) {
        SCOPED_TRACE(row.name);
        MapObjectView& view = SiteView();
        auto model = std::make_shared<SiteModel>();
        model->mapId = Id_IMapObject(row.mapId);
        model->constructed = row.constructed;
        model->constructTime = row.constructTime;
        Place(view, model);
        EXPECT_EQ(SiteOf(view).ConstructView() != nullptr, row.shown);
        if (row.mapId < 0) {
            model->EventOnMapObjectBuildStarted().Dispatch(*model);
            EXPECT_NE(SiteOf(view).ConstructView(), nullptr) << "the build start shows it";
        }
        view.Dispose();
    }
}

// A view that keeps its site keeps it past the finish; a site asked for before the containers
// loaded shows once they have; a view disposed with its site out and reused shows none and has its
// sprite.
TEST_F(BuildingSitesTest, KeptLateAndDisposedSites) {
    MapObjectView& late = SiteView();
    auto model = std::make_shared<SiteModel>();
    Place(late, model);
    EXPECT_EQ(SiteOf(late).ConstructView(), nullptr);
    Load();
    ASSERT_NE(SiteOf(late).ConstructView(), nullptr) << "shown once the sites loaded";

    MapObjectView& keeping = MakeView<KeepingView>();
    Place(keeping, model);
    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_NE(SiteOf(keeping).ConstructView(), nullptr);
    EXPECT_EQ(SiteOf(late).ConstructView(), nullptr);

    BuildingSiteView* site = SiteOf(keeping).ConstructView();
    keeping.Dispose();
    EXPECT_FALSE(site->GetGameObject().ActiveSelf()) << "disposal frees the site";
    EXPECT_TRUE(keeping.SpriteRenderer()->IsEnabled());
    auto built = std::make_shared<SiteModel>();
    built->constructed = true;
    Place(keeping, built);
    EXPECT_EQ(SiteOf(keeping).ConstructView(), nullptr);
    EXPECT_EQ(keeping.GetGameObject().GetComponentsInChildren<BuildingSiteView>(true).size(), 0u);
}

// A merged dwelling: the timer's start shows a site, a second start changes nothing; its end shows
// the box at once, the site plays its hiding and goes 0.5 s later, and the view's own sprite stays
// hidden throughout; colliders switched on meanwhile go off again.
TEST_F(BuildingSitesTest, TheTimersEndShowsTheBoxAndTakesTheSiteHalfASecondLater) {
    Load();
    MapObjectView& view = DwellingView();
    auto model = std::make_shared<SiteModel>();
    model->constructed = true;
    Place(view, model);
    NewConstructionComponent& component = BoxOf(view);
    EXPECT_EQ(component.ConstructSite(), nullptr);
    std::vector<engine::GameObject*> announced;
    signals::ScopedConnection changed = component.OnConstructionViewChanged.AddListener(
        [&](engine::GameObject* site) { announced.push_back(site); });

    model->timerStarted.Dispatch();
    BuildingSiteView* site = component.ConstructSite();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(component.CurrentState(), NewConstructionComponent::State::InConstruction);
    EXPECT_FALSE(component.MainSpriteVisible());
    EXPECT_FALSE(view.SpriteRenderer()->IsEnabled());
    model->timerStarted.Dispatch();
    EXPECT_EQ(component.ConstructSite(), site);
    EXPECT_EQ(announced.size(), 1u);

    model->timerEnded.Dispatch();
    BuildingSiteView* box = component.RewardBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetGameObject().IsChildOf(view.GetGameObject()));
    EXPECT_EQ(component.ConstructSite(), site) << "the site goes only after its hiding";
    EXPECT_TRUE(site->Animator()->IsCurrentState(NewConstructionComponent::ConstructionBuildingHide));
    view.SetColliderActive(true);
    EXPECT_FALSE(view.MeshCollider()->IsEnabled()) << "switched off again while the box hides the sprite";
    model->timerEnded.Dispatch();
    EXPECT_EQ(component.RewardBox(), box);

    Run(0.6f);
    EXPECT_EQ(component.ConstructSite(), nullptr);
    EXPECT_FALSE(site->GetGameObject().ActiveSelf());
    EXPECT_EQ(component.RewardBox(), box) << "the box stays";
    EXPECT_FALSE(component.MainSpriteVisible());
    EXPECT_FALSE(view.SpriteRenderer()->IsEnabled());
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced.back(), nullptr);
}

// The unlock of a merged result opens a box over the new view: the rewards wait for a flying
// object that stops after the opening state's length; disposal mid-opening cancels it; a level-1
// result plays no opening.
TEST_F(BuildingSitesTest, TheUnlockOpensTheBoxAndHoldsTheRewardsForItsLength) {
    Load();
    MapObjectView& view = DwellingView();
    auto model = std::make_shared<SiteModel>();
    model->constructed = true;
    model->level = 2;
    Place(view, model);
    NewConstructionComponent& component = BoxOf(view);

    model->unlocked.Dispatch();
    BuildingSiteView* box = component.RewardBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Animator()->IsCurrentState(NewConstructionComponent::RewardBoxOpenAnimationStateName));
    ASSERT_EQ(flyings.size(), 1u);
    EXPECT_EQ(flyings.front()->Target(), FlyDestinationType::NoTarget);
    EXPECT_EQ(Logged("[FlyingBalanceItem] Created ConstructionFlyingObject..."), 1);
    EXPECT_FALSE(component.MainSpriteVisible());
    box->OnWillHideEvent();
    EXPECT_TRUE(component.MainSpriteVisible()) << "the box's animation shows the new building";
    Run(kBoxOpenSeconds - 0.2f);
    EXPECT_EQ(stopped, 0) << "the rewards wait for the whole opening";
    Run(0.3f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(canceled, 0);

    model->unlocked.Dispatch();
    ASSERT_EQ(flyings.size(), 2u);
    view.Dispose();
    EXPECT_EQ(canceled, 1) << "disposal lets the rewards show at once";
    EXPECT_FALSE(box->GetGameObject().ActiveSelf());
    Run(2.0f);
    EXPECT_EQ(stopped, 1) << "nothing runs after disposal";

    MapObjectView& ruin = DwellingView();
    auto first = std::make_shared<SiteModel>();
    first->constructed = true;
    first->level = 1;
    Place(ruin, first);
    first->unlocked.Dispatch();
    EXPECT_EQ(BoxOf(ruin).RewardBox(), nullptr);
    EXPECT_EQ(flyings.size(), 2u);
}

// A dwelling disposed within the half second after its box replaced the site, and reused for a
// model without a timer, shows nothing and the cancelled hiding does not touch it.
TEST_F(BuildingSitesTest, ADisposedDwellingCancelsTheSitesHiding) {
    Load();
    MapObjectView& view = DwellingView();
    auto model = std::make_shared<SiteModel>();
    model->constructed = true;
    model->inProgress = true;
    Place(view, model);
    ASSERT_NE(BoxOf(view).ConstructSite(), nullptr) << "set-up shows the running timer's site";
    model->timerEnded.Dispatch();
    view.Dispose();
    auto idle = std::make_shared<SiteModel>();
    idle->constructed = true;
    Place(view, idle);
    Run(1.0f);
    EXPECT_EQ(BoxOf(view).ConstructSite(), nullptr);
    EXPECT_EQ(BoxOf(view).RewardBox(), nullptr);
    EXPECT_TRUE(BoxOf(view).MainSpriteVisible());
    EXPECT_TRUE(view.SpriteRenderer()->IsEnabled());
    EXPECT_EQ(view.GetGameObject().GetComponentsInChildren<BuildingSiteView>(true).size(), 0u);
    model->timerStarted.Dispatch();
    EXPECT_EQ(BoxOf(view).ConstructSite(), nullptr) << "the former model is not heard";
}

// A locked global building shows its construction site from initialisation, but for the type
// 291; a repair while it is locked keeps the site, and once unlocked a repair takes it away.
TEST_F(BuildingSitesTest, ALockedGlobalBuildingKeepsItsSiteButForType291) {
    Load();
    struct Row {
        const char* name;
        int typeId;
        bool locked;
        bool site;
    };
    const Row rows[] = {
        {"locked", 70, true, true},
        {"locked, type 291", AGlobalCityBuildingView::kBuildingWithoutLockedConstruction, true, false},
        {"unlocked", 70, false, false},
    };
    for (const Row& row : rows) {
        auto& view = dynamic_cast<AGlobalCityBuildingView&>(MakeView<GlobalSiteView>());
        auto model = std::make_shared<SiteModel>();
        model->typeId = row.typeId;
        model->locked = row.locked;
        model->constructed = true;
        model->constructTime = 0;
        Place(view, model);
        EXPECT_EQ(SiteOf(view).ConstructView() != nullptr, row.site) << row.name;
        if (row.site) {
            view.OnMapObjectBuildingRepaired();
            EXPECT_NE(SiteOf(view).ConstructView(), nullptr) << row.name << ": kept while locked";
            model->locked = false;
            view.OnMapObjectBuildingRepaired();
            EXPECT_EQ(SiteOf(view).ConstructView(), nullptr) << row.name << ": taken away once repaired";
        }
    }
}

}  // namespace building_sites_tests
}  // namespace fd::test
