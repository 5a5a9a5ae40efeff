#include "support/MapObjectViewServices.h"
#include "views/map/MapObjectsGeneratorFixture.h"

#include <gtest/gtest.h>

namespace fd::test::vantor_map_objects_generator_views_tests {

using namespace map_objects_generator_fixture;

// ---- The view half ----

// A service views of the test kind take when they are injected.
struct InjectionProbe {};

// A view kind that counts its injections.
class ProbedView : public engine::CloneableComponent<ProbedView, MapObjectView> {
public:
    ProbedView() = default;
    ProbedView(const ProbedView& other) : CloneableComponent(other) {}
    void Inject(ioc::Injector& in) override {
        MapObjectView::Inject(in);
        in(jProbe);
        ++injections;
    }
    InjectionProbe* jProbe = nullptr;
    int injections = 0;
};

// A pooled part that is no map object view.
class NotAView : public engine::CloneableComponent<NotAView, GameObjectPullable> {};

// A view kind whose clones hand the pool their NotAView instead of themselves.
class StrayView : public engine::CloneableComponent<StrayView, MapObjectView> {
public:
    IPullableObject* CloneObject() override {
        engine::GameObject* clone = engine::Instantiate(GetGameObject());
        return clone != nullptr ? clone->GetComponent<NotAView>() : nullptr;
    }
};

class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    struct Error {
        std::string source;
        bool hasErrorData;
        std::string message;
    };
    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                          const std::string& msg) override {
        errors.push_back({source, errorData != nullptr, msg});
    }
    std::vector<Error> errors;
};

class RecordingPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// The factory as the map views' registration binds it, beside the buildings group, in a context
// whose resources, analytics, popups and reload signal are the test's.
class GeneratorViewsTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        context = std::make_unique<ioc::Context>();
        BuildingsBinds(*context);
        ViewsMapSubsystem().bind(*context);
        ioc::InjectionBinder& binder = context->GetInjectionBinder();
        binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(resources));
        binder.Bind<IQueltAnalytics>().ToValue(static_cast<IQueltAnalytics&>(analytics));
        binder.Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        binder.Bind<InjectionProbe>().ToValue(probe);
        context->GetCommandBinder().BindSignal<SignalReloadApplication>();
        reloadConnection = binder.GetInstance<SignalReloadApplication>()->AddListener([this] { ++reloads; });
        viewServices.BindMissing(binder);
        factory = binder.GetInstance<IMapObjectsGenerator>();
        views = dynamic_cast<VantorMapObjectsGenerator*>(factory.get());
        ASSERT_NE(views, nullptr);
    }
    void TearDown() override {
        factory.reset();
        context.reset();
        GeneratorTest::TearDown();
    }

    // A registered prototype of that key, with art data, and a model cloned from it.
    std::shared_ptr<IMapObject> Model(int typeId, int level, int artId, int artLevel,
                                      MapObjectintTypes kind = MapObjectintTypes::Factory) {
        const MapObjectId key{typeId, level, artId};
        if (!views->ObjectModelsPrototypes().contains(key)) {
            Entry prototype = FakeCatalogueBuilding::Make(typeId, level, kind);
            prototype->fields.artId = artId;
            prototype->fields.art = std::make_shared<const ArtLevelData>(artId, artLevel);
            views->AddObjectModel(prototype);
        }
        std::shared_ptr<IMapObject> model;
        for (const auto& [pullType, pull] : views->ObjectModelsPulls()) {
            if (pull->Prototype()->Id() == key) {
                model = pull->Pop();
            }
        }
        models.push_back(model);
        return model;
    }
    static std::string TemplateOf(const MapObjectView* view) {
        return view != nullptr && view->GetGameObject().ChildCount() > 0
                   ? view->GetGameObject().GetChild(0).Name()
                   : std::string("(none)");
    }
    std::size_t PoolCount() const {
        std::size_t count = 0;
        for (const auto& [typeId, list] : views->ObjectViewsPulls()) {
            count += list.size();
        }
        return count;
    }

    engine::Engine engine;
    MapObjectViewServices viewServices{engine};
    ViewTemplatesStub resources;
    RecordingAnalytics analytics;
    RecordingPopups popups;
    InjectionProbe probe;
    int reloads = 0;
    signals::Connection reloadConnection;
    std::unique_ptr<ioc::Context> context;
    std::shared_ptr<IMapObjectsGenerator> factory;
    VantorMapObjectsGenerator* views = nullptr;
    std::vector<std::shared_ptr<IMapObject>> models;
};

// Two requests of one visual id: the first makes the pool from the template, the second takes
// from it; two distinct instances, active, each injected on its way out, each knowing its pool.
TEST_F(GeneratorViewsTest, OneVisualIdSharesOnePoolOfInjectedInstances) {
    resources.AddTemplate<ProbedView>({5, 2, 7}, "House_2");
    const auto first = Model(5, 1, 7, 2);
    const auto second = Model(5, 1, 7, 2);

    auto* a = dynamic_cast<ProbedView*>(factory->GetMapObjectView(first.get()));
    auto* b = dynamic_cast<ProbedView*>(factory->GetMapObjectView(second.get()));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(resources.asked.size(), 1u);
    EXPECT_EQ(PoolCount(), 1u);
    ASSERT_EQ(views->ObjectViewsPrototypes().size(), 1u);
    EXPECT_EQ(views->ObjectViewsPrototypes()[0].first, Id_IMapObjectType(5));
    MObjectsPull* pool = views->FindViewPull({5, 2, 7});
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Level(), 2);
    for (ProbedView* view : {a, b}) {
        EXPECT_EQ(view->jProbe, &probe);
        EXPECT_GE(view->injections, 1);
        EXPECT_EQ(view->pullSource(), pool);
        EXPECT_TRUE(view->GetGameObject().ActiveSelf());
        EXPECT_EQ(TemplateOf(view), "House_2");
    }
    EXPECT_TRUE(popups.shown.empty());
}

// A freed view goes back to its pool and is the next one handed out, injected again; the template
// is never handed out.
TEST_F(GeneratorViewsTest, FreedViewIsReusedAndInjectedAgain) {
    resources.AddTemplate<ProbedView>({5, 2, 7}, "House_2");
    const auto model = Model(5, 1, 7, 2);
    auto* view = dynamic_cast<ProbedView*>(factory->GetMapObjectView(model.get()));
    ASSERT_NE(view, nullptr);
    const int injected = view->injections;
    view->FreeObject();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(views->FindViewPull({5, 2, 7})->IdleCount(), 1u);

    MapObjectView* again = nullptr;
    factory->GetMapObjectView(model.get(), [&](MapObjectView* handed) { again = handed; });
    EXPECT_EQ(again, view);
    EXPECT_EQ(view->injections, injected + 1);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_NE(again, views->ObjectViewsPrototypes()[0].second.get());
    EXPECT_EQ(views->FindViewPull({5, 2, 7})->IdleCount(), 0u);

    // No callback, no view taken.
    factory->GetMapObjectView(model.get(), {});
    EXPECT_EQ(views->FindViewPull({5, 2, 7})->IdleCount(), 0u);
    EXPECT_EQ(resources.asked.size(), 1u);
}

struct TemplateCase {
    const char* name;
    // Prototypes as (type id, level, art id, art level, kind); one model of each is asked for.
    std::vector<std::tuple<int, int, int, int, MapObjectintTypes>> models;
    std::vector<std::string> expected;  // the template each model's view shows
    std::size_t pools;
};

class GeneratorTemplatesTest : public GeneratorViewsTest,
                               public ::testing::WithParamInterface<TemplateCase> {};

// The template a view shows is that of the whole visual id: the art id counts, the art level is
// the level, a city hall shows at most level 3.
TEST_P(GeneratorTemplatesTest, ViewShowsTheTemplateOfItsVisualId) {
    resources.AddTemplate<ProbedView>({10, 1, 1}, "Bakery");
    resources.AddTemplate<ProbedView>({10, 1, 2}, "Smithy");
    resources.AddTemplate<ProbedView>({20, 3, 4}, "Hall_3");
    resources.AddTemplate<ProbedView>({20, 5, 4}, "Hall_5");
    resources.AddTemplate<ProbedView>({30, 6, 9}, "Tower_6");
    std::vector<std::string> shown;
    for (const auto& [typeId, level, artId, artLevel, kind] : GetParam().models) {
        shown.push_back(
            TemplateOf(factory->GetMapObjectView(Model(typeId, level, artId, artLevel, kind).get())));
    }
    EXPECT_EQ(shown, GetParam().expected);
    EXPECT_EQ(PoolCount(), GetParam().pools);
}

INSTANTIATE_TEST_SUITE_P(
    VisualIds, GeneratorTemplatesTest,
    ::testing::Values(
        TemplateCase{"ArtIdsOfOneTypeAndLevelHaveTheirOwnTemplates",
                     {{10, 1, 1, 1, MapObjectintTypes::Factory},
                      {10, 1, 2, 1, MapObjectintTypes::Factory},
                      {10, 1, 1, 1, MapObjectintTypes::Factory}},
                     {"Bakery", "Smithy", "Bakery"},
                     2},
        TemplateCase{
            "CityHallOfArtLevel5ShowsLevel3", {{20, 7, 4, 5, MapObjectintTypes::CityHall}}, {"Hall_3"}, 1},
        TemplateCase{"OtherKindsShowTheirArtLevel",
                     {{20, 7, 4, 5, MapObjectintTypes::Factory}, {30, 2, 9, 6, MapObjectintTypes::Factory}},
                     {"Hall_5", "Tower_6"},
                     2}),
    [](const ::testing::TestParamInfo<TemplateCase>& row) { return std::string(row.param.name); });

struct MissingCase {
    const char* name;
    bool fallbackPool;  // whether the pool of (0, 0, 0) exists
};

class GeneratorMissingTemplateTest : public GeneratorViewsTest,
                                     public ::testing::WithParamInterface<MissingCase> {};

// A missing template: each request that tries to make its pool logs the error, reports it to
// analytics and shows the popup whose reload restarts the application; the view comes from the
// pool of (0, 0, 0) when there is one (never made for this), else there is none.
TEST_P(GeneratorMissingTemplateTest, IsReportedPerRequestAndFallsBack) {
    resources.AddTemplate<ProbedView>({}, "Placeholder");
    if (GetParam().fallbackPool) {
        // A model of no registered prototype has the visual id (0, 0, 0).
        FakeCatalogueBuilding stray;
        ASSERT_NE(factory->GetMapObjectView(&stray), nullptr);
    }
    resources.asked.clear();
    const auto model = Model(40, 1, 3, 2);
    for (int request = 1; request <= 2; ++request) {
        SCOPED_TRACE(request);
        MapObjectView* view = factory->GetMapObjectView(model.get());
        EXPECT_EQ(TemplateOf(view), GetParam().fallbackPool ? "Placeholder" : "(none)");
        EXPECT_EQ(Logged("Building prefab missing. Id: 40[3] Level: 2"), request);
        EXPECT_EQ(Logged("Can't find MapObjectView for id: Id: 40, Level: 1, ArtId: 3"), request);
        ASSERT_EQ(analytics.errors.size(), static_cast<std::size_t>(request));
        EXPECT_EQ(analytics.errors.back().source, "Generator Error");
        EXPECT_FALSE(analytics.errors.back().hasErrorData);
        EXPECT_EQ(analytics.errors.back().message, "Building prefab missing. Id: 40[3] Level: 2");
        ASSERT_EQ(popups.shown.size(), static_cast<std::size_t>(request));
        const auto* popup = dynamic_cast<const NetworkErrorPopupSettings*>(popups.shown.back().get());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Title, "Generator Error");
        EXPECT_EQ(popup->Message, "Localization/SERVERERROR_TEXT_POPUP");
        EXPECT_FALSE(popup->ResendAction);
        ASSERT_TRUE(popup->ReloadAction);
    }
    // Only the missing visual id was asked for: the fallback pool is never made on the way.
    EXPECT_EQ(resources.asked, (std::vector<MapObjectId>{{40, 2, 3}, {40, 2, 3}}));
    EXPECT_EQ(views->FindViewPull({40, 2, 3}), nullptr);
    EXPECT_EQ(views->FindViewPull({}) != nullptr, GetParam().fallbackPool);

    EXPECT_EQ(reloads, 0);
    dynamic_cast<const NetworkErrorPopupSettings&>(*popups.shown.front()).ReloadAction();
    EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Fallbacks, GeneratorMissingTemplateTest,
                         ::testing::Values(MissingCase{"ToThePoolOfZero", true},
                                           MissingCase{"ToNothing", false}),
                         [](const ::testing::TestParamInfo<MissingCase>& row) {
                             return std::string(row.param.name);
                         });

// A pool that throws while it is made is logged and left out, with no popup; a pool whose
// instance is no map object view yields no view, and the instance goes back to its pool.
TEST_F(GeneratorViewsTest, BrokenPoolsYieldNoView) {
    resources.throwing.push_back({50, 1, 1});
    EXPECT_EQ(factory->GetMapObjectView(Model(50, 1, 1, 1).get()), nullptr);
    EXPECT_EQ(Logged("The view pool of Id: 50, Level: 1, ArtId: 1 was not made: broken content"), 1);
    EXPECT_FALSE(views->CreateNewViewPool({50, 1, 1}, 0));
    EXPECT_EQ(views->FindViewPull({50, 1, 1}), nullptr);
    EXPECT_TRUE(popups.shown.empty());

    resources.AddTemplate<StrayView>({60, 1, 1}, "Stray",
                                     [](engine::GameObject& root) { root.AddComponent<NotAView>(); });
    EXPECT_EQ(factory->GetMapObjectView(Model(60, 1, 1, 1).get()), nullptr);
    ASSERT_NE(views->FindViewPull({60, 1, 1}), nullptr);
    EXPECT_EQ(views->FindViewPull({60, 1, 1})->IdleCount(), 1u);
}

// Pre-made clones wait idle and inactive in their new pool.
TEST_F(GeneratorViewsTest, NewPoolPreMakesIdleClones) {
    resources.AddTemplate<ProbedView>({70, 2, 1}, "Mill");
    ASSERT_TRUE(views->CreateNewViewPool({70, 2, 1}, 3));
    MObjectsPull* pool = views->FindViewPull({70, 2, 1});
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(views->FindViewPull({70, 2, 2}), nullptr);
    EXPECT_EQ(views->FindViewPull({70, 1, 1}), nullptr);
}

// Clear empties the view pools and destroys their idle instances; a view still placed forgets its
// pool, so freeing it later destroys it. The next request makes the pool again.
TEST_F(GeneratorViewsTest, ClearEmptiesTheViewPoolsAndDestroysIdleInstances) {
    resources.AddTemplate<ProbedView>({5, 2, 7}, "House_2");
    const auto model = Model(5, 1, 7, 2);
    MapObjectView* placed = factory->GetMapObjectView(model.get());
    MapObjectView* idle = factory->GetMapObjectView(model.get());
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(idle, nullptr);
    idle->FreeObject();
    const engine::ObjectRef<MapObjectView> placedRef(placed);
    const engine::ObjectRef<MapObjectView> idleRef(idle);

    factory->Clear();
    engine.Tick(0.1f);

    EXPECT_TRUE(views->ObjectViewsPulls().empty());
    EXPECT_TRUE(views->ObjectViewsPrototypes().empty());
    EXPECT_FALSE(idleRef);
    ASSERT_TRUE(placedRef);
    EXPECT_EQ(placed->pullSource(), nullptr);
    placed->FreeObject();
    engine.Tick(0.1f);
    EXPECT_FALSE(placedRef);

    const auto again = Model(5, 1, 7, 2);
    EXPECT_EQ(TemplateOf(factory->GetMapObjectView(again.get())), "House_2");
    EXPECT_EQ(resources.asked.size(), 2u);
}

// When the context ends, the factory goes without destroying any pooled instance, and views out
// of their pools forget them.
TEST_F(GeneratorViewsTest, FactoryGoingDestroysNoInstance) {
    resources.AddTemplate<ProbedView>({5, 2, 7}, "House_2");
    const auto model = Model(5, 1, 7, 2);
    MapObjectView* placed = factory->GetMapObjectView(model.get());
    MapObjectView* idle = factory->GetMapObjectView(model.get());
    idle->FreeObject();
    const engine::ObjectRef<MapObjectView> placedRef(placed);
    const engine::ObjectRef<MapObjectView> idleRef(idle);

    factory.reset();
    views = nullptr;
    context.reset();
    engine.Tick(0.1f);

    EXPECT_TRUE(placedRef);
    EXPECT_TRUE(idleRef);
    EXPECT_EQ(placed->pullSource(), nullptr);
    EXPECT_EQ(idle->pullSource(), nullptr);
}

}  // namespace fd::test::vantor_map_objects_generator_views_tests
