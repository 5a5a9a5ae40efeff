/*
 * Runs building panels from the window signal that opens them to what their mediators do to the
 * city, in a UI scene with stubs for the game around it. A test places a building or a map view,
 * opens a panel with it as the argument, then sends taps or a hide signal. Mediators, camera,
 * highlight controller and signal listeners append to one event list, so the order of calls across
 * objects can be compared. The fixture has to bind its stubs before it adds the mediator
 * container, which creates the mediators. The last test checks a static table of panel types by
 * itself.
 */
#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/views/map/IHighlightController.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ui/RectTransform.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/panels/BuildingPanelsTypesUtility.h"
#include "ui/panels/ProductionPanelView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::building_panel_tests {

using testing::UiSceneFixture;

// A kind of building that one test panel reads its target as.
class ITownHall {
public:
    // Declaring the copy constructor, even as deleted, takes away the implicit default
    // constructor, so it is asked for here.
    ITownHall() = default;
    ITownHall(const ITownHall&) = delete;
    ITownHall& operator=(const ITownHall&) = delete;
    virtual ~ITownHall() = default;
};
// Both a map building and an ITownHall, so a cast at run time from IMapBuilding can find the
// interface; the plain stub building lacks it.
class TownHall final : public test::StubMapBuilding, public ITownHall {};

// A building panel that greys the city out while it is open, and one that reads its target typed.
class GreyingPanelView final : public engine::CloneableComponent<GreyingPanelView, BuildingPanelView<>> {
public:
    GreyingPanelView() = default;
    GreyingPanelView(const GreyingPanelView& other) : CloneableComponent(other) {}
};
class TownHallPanelView final
    : public engine::CloneableComponent<TownHallPanelView, BuildingPanelView<ITownHall>> {
public:
    TownHallPanelView() = default;
    TownHallPanelView(const TownHallPanelView& other) : CloneableComponent(other) {}
};
// A production panel (a mine's, say) that greys the city too.
class MinePanelView final : public engine::CloneableComponent<MinePanelView, ProductionPanelView> {
public:
    MinePanelView() = default;
    MinePanelView(const MinePanelView& other) : CloneableComponent(other) {}
};
// A panel about a map view.
class AreaPanelView final : public engine::CloneableComponent<AreaPanelView, PanelView> {
public:
    AreaPanelView() = default;
    AreaPanelView(const AreaPanelView& other) : CloneableComponent(other) {}
};

// What the mediators did, in order, by all test panels.
std::vector<std::string>* g_events = nullptr;
// Does nothing while no list is set, so a mediator that acts during the scene's teardown can still
// call it.
void Note(const std::string& event) {
    if (g_events != nullptr) {
        g_events->push_back(event);
    }
}

// Adds the grey-out to a building mediator and makes CurrentModel and HighlightMapObject public
// for the tests. The notes come last in both overrides, so the events caused by greying or
// ungreying stand before "shown" or "hidden".
template <typename TModel, typename TView>
class GreyingMediator : public BuildingPanelMediator<TModel, TView> {
public:
    using BuildingPanelMediator<TModel, TView>::CurrentModel;
    using BuildingPanelMediator<TModel, TView>::HighlightMapObject;

protected:
    void OnShown() override {
        BuildingPanelMediator<TModel, TView>::OnShown();
        // The base depends on the template parameters, so without this-> the compiler would not
        // look for the name there.
        this->SetGrayscaleMode(true);
        Note(ioc::ShortTypeName(typeid(TView)) + " shown");
    }
    // Mirrors OnShown: the grey-out ends first, then the base hides the panel.
    void OnHidden() override {
        this->SetGrayscaleMode(false);
        BuildingPanelMediator<TModel, TView>::OnHidden();
        Note(ioc::ShortTypeName(typeid(TView)) + " hidden");
    }
};
class GreyingPanelMediator final : public GreyingMediator<IMapBuilding, GreyingPanelView> {};
// Differs from the mediator above in its view, which derives from ProductionPanelView; the tests
// open it to hold the city grey while another panel closes.
class MinePanelMediator final : public GreyingMediator<IMapBuilding, MinePanelView> {};
class TownHallPanelMediator final : public BuildingPanelMediator<ITownHall, TownHallPanelView> {
public:
    using BuildingPanelMediator::CurrentModel;
};
// With a view as its sole template argument the mediator is about a map view, so the tests read
// CurrentView here where they read CurrentModel of the others.
class AreaPanelMediator final : public BuildingPanelMediator<AreaPanelView> {
public:
    using BuildingPanelMediator::CurrentView;
};

// The views of the test's buildings.
class ViewsGameManager final : public testing::GameManagerStub {
public:
    // Returns null for a building that is not in the map. Tests erase an entry to stand for a
    // building whose view is gone. The views belong to the engine's objects, not to this map.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
    std::map<const IMapObject*, MapObjectView*> views;
};

class SwitchedBuildMode final : public testing::ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return on; }
    // Off by default, as the tutorial below is completed by default: together this is the state in
    // which taps close a panel, so a test switches just what should prevent it.
    bool on = false;
};

class SwitchedTutorial final : public IHardTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool completed = true;
};

// Writes to the same list as the highlight controller, which is how a test can see that the
// camera's grey goes off after the last highlight is removed.
class RecordingCamera final : public testing::GameCameraStub {
public:
    void SetGrayscaleActive(bool active) override {
        Note(std::string("camera grey ") + (active ? "on" : "off"));
    }
    void SetHighlightActive(bool active) override {
        Note(std::string("camera highlight ") + (active ? "on" : "off"));
    }
};

class RecordingHighlight final : public IHighlightController {
public:
    // Product and quest highlights leave no event, so the compared lists say nothing about them.
    void ChangeHighlightForProduct(MapObjectView& /*view*/, bool /*on*/) override {}
    void ChangeHighlightForQuest(MapObjectView& /*view*/, bool /*on*/) override {}
    void RemoveLastHighlight() override { Note("remove last highlight"); }
    // The name is that of the game object made in Placed, so a building placed as "House" appears
    // as "grey around House".
    void SetGrayscale(MapObjectView& view) override { Note("grey around " + view.Name()); }
    void EnableBuildingsAnimation(MapObjectView& view) override { Note("animate " + view.Name()); }
    void Highlight(MapObjectView& view) override { Note("highlight " + view.Name()); }
};

// A UI scene with the test panels mapped to the mediator container, over buildings whose views the
// game manager knows, a build mode, an opening tutorial, a camera and a highlight controller the
// test switches and reads.
class BuildingPanelTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        // Set before the mediators exist, so that nothing they do from their creation on is lost.
        g_events = &events;
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The binder gets the interface while the fixture keeps the concrete stub, so a test can
        // change views or switches on the same object the mediators ask.
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(gameManager));
        binder.Bind<IHardTutorial>().ToValue(std::static_pointer_cast<IHardTutorial>(tutorial));
        binder.Bind<IGameCamera>().ToValue(std::static_pointer_cast<IGameCamera>(camera));
        binder.Bind<IHighlightController>().ToValue(
            std::static_pointer_cast<IHighlightController>(highlight));
        RegisterPanel<GreyingPanelView>();
        RegisterPanel<TownHallPanelView>();
        RegisterPanel<MinePanelView>();
        RegisterPanel<AreaPanelView>();
        ioc::MediationBinder& mediators = context.GetMediationBinder();
        mediators.Bind<UIMediatorContainer>().To<GreyingPanelMediator>();
        mediators.Bind<UIMediatorContainer>().To<MinePanelMediator>();
        mediators.Bind<UIMediatorContainer>().To<TownHallPanelMediator>();
        mediators.Bind<UIMediatorContainer>().To<AreaPanelMediator>();
        MakeManager();
        engine::GameObject& container = engine.CreateGameObject("Mediators");
        // Adding the container creates the mediators bound to it, as the lookups right below show;
        // bindings made after this line would come too late for them.
        container.AddComponent<UIMediatorContainer>();
        greying = container.GetComponent<GreyingPanelMediator>();
        townHall = container.GetComponent<TownHallPanelMediator>();
        area = container.GetComponent<AreaPanelMediator>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use these
        // three pointers without a check.
        ASSERT_NE(greying, nullptr);
        ASSERT_NE(townHall, nullptr);
        ASSERT_NE(area, nullptr);
        connections += Instance<SignalOnMapMovedUnderTouch>().AddListener([this]() {
            // Records what the panel held at the moment of the signal, which shows whether it was
            // filled first. It looks for the greying panel alone, so an open area panel is also
            // noted as "none".
            const auto* panel = Active<GreyingPanelView>();
            Note(std::string("touch moved, panel for ") +
                 (panel != nullptr && panel->GetTarget() != nullptr ? NameOf(panel->GetTarget()) : "none"));
        });
        connections += Instance<WindowClosedSignal>().AddListener([](std::type_index type) {
            const std::string name = ioc::TypeName(type);
            // Cuts the namespace off: a::Panel becomes Panel. Without a colon rfind returns npos,
            // and npos + 1 wraps to 0, which keeps the whole name.
            Note("closed " + name.substr(name.rfind(':') + 1));
        });
    }
    void TearDown() override {
        // Cleared before the scene is torn down, so that hiding panels on the way out adds no
        // events and the pointer does not outlive the fixture's list.
        g_events = nullptr;
        UiSceneFixture::TearDown();
    }

    template <typename View>
    void RegisterPanel() {
        // The key is the type's short name, and the builder captures nothing, since the view type
        // comes from the template.
        registry.Register(ioc::ShortTypeName(typeid(View)), [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            // Opening one leaves the others open.
            root.AddComponent<View>().SetOpenMode(PanelOpenMode::Simple);
        });
    }

    // A building with a view of that name on the map.
    template <typename Building = test::StubMapBuilding>
    std::shared_ptr<IMapBuilding> Placed(const std::string& name) {
        auto building = std::make_shared<Building>();
        MapObjectView& view = engine.CreateGameObject(name).AddComponent<MapObjectView>();
        auto services = std::make_shared<MapObjectView::Services>();
        // Points to the fixture's own switch, so setting buildMode.on reaches the views that are
        // already placed.
        services->jConstructionController = &buildMode;
        view.jServices.Set(services);
        // Assignment, not insertion: a new building at the address of a freed one replaces the
        // stale entry, here and in names.
        gameManager->views[building.get()] = &view;
        names[building.get()] = name;
        return building;
    }
    std::string NameOf(const std::shared_ptr<IMapBuilding>& building) const {
        // Names stay when a view is erased, so a building without a view can still be named; null
        // or an unplaced building gives "?".
        const auto found = names.find(building.get());
        return found != names.end() ? found->second : "?";
    }

    template <typename View>
    void Open(const std::any& argument) {
        // std::any keeps the exact type it was given, so one building passed as a shared_ptr to
        // IMapBuilding or to IMapObject makes two different arguments.
        Instance<ShowWindowSignal>().Dispatch(typeid(View), argument);
    }
    template <typename View>
    View* Active() const {
        // Null stands for a closed panel and for a missing manager alike, so the tests check for a
        // non-null view after opening before they read a later null as closed.
        return manager != nullptr ? dynamic_cast<View*>(manager->GetActiveView(typeid(View))) : nullptr;
    }
    void TapGround() { Instance<SignalOnGroundTap>().Dispatch(); }
    // The tap carries no area, so whether a panel closes here cannot depend on which area was
    // tapped.
    void TapLockedArea() { Instance<SignalOnLockedSubSectorTap>().Dispatch(nullptr); }

    std::vector<std::string> events;
    std::shared_ptr<ViewsGameManager> gameManager = std::make_shared<ViewsGameManager>();
    std::shared_ptr<SwitchedTutorial> tutorial = std::make_shared<SwitchedTutorial>();
    std::shared_ptr<RecordingCamera> camera = std::make_shared<RecordingCamera>();
    std::shared_ptr<RecordingHighlight> highlight = std::make_shared<RecordingHighlight>();
    SwitchedBuildMode buildMode;
    std::map<const IMapObject*, std::string> names;
    // The mediators belong to the container's game object; these pointers are filled in SetUp and
    // own nothing.
    GreyingPanelMediator* greying = nullptr;
    TownHallPanelMediator* townHall = nullptr;
    AreaPanelMediator* area = nullptr;
    signals::ConnectionGroup connections;
};

enum class Tap { Ground, LockedArea };

struct TapCase {
    const char* name;
    bool tutorialCompleted;
    bool buildMode;
    bool hasView;
    Tap tap;
    // Whether the panel is gone right after the tap, before the row's own cleanup closes it.
    bool closes;
};

// A tap on the ground or a locked area closes a building panel once the opening tutorial is over,
// unless build mode is on or the building has no view on the map.
TEST_F(BuildingPanelTest, TapsOnTheGroundOrALockedAreaCloseTheBuildingPanel) {
    const std::vector<TapCase> cases = {
        {"a ground tap", true, false, true, Tap::Ground, true},
        {"a locked area tap", true, false, true, Tap::LockedArea, true},
        {"a ground tap in build mode", true, true, true, Tap::Ground, false},
        {"a locked area tap in build mode", true, true, true, Tap::LockedArea, false},
        {"a ground tap during the opening tutorial", false, false, true, Tap::Ground, false},
        {"a locked area tap during the opening tutorial", false, false, true, Tap::LockedArea, false},
        {"a ground tap for a building without a view", true, false, false, Tap::Ground, false},
    };
    for (const TapCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto building = Placed(row.name);
        if (!row.hasView) {
            // Placed gives each building a view, so the row without one takes it away again before
            // the panel opens.
            gameManager->views.erase(building.get());
        }
        tutorial->completed = row.tutorialCompleted;
        buildMode.on = row.buildMode;
        Open<GreyingPanelView>(std::any(building));
        ASSERT_NE(Active<GreyingPanelView>(), nullptr);
        row.tap == Tap::Ground ? TapGround() : TapLockedArea();
        EXPECT_EQ(Active<GreyingPanelView>() == nullptr, row.closes);
        // Closed for the next row.
        tutorial->completed = true;
        buildMode.on = false;
        // The row without a view would keep its panel open on the cleanup tap too, so the building
        // gets a view again, just as the tutorial and build mode are reset.
        gameManager->views[building.get()] = &engine.CreateGameObject("Again").AddComponent<MapObjectView>();
        TapGround();
        ASSERT_EQ(Active<GreyingPanelView>(), nullptr);
    }
}

// Build mode is switched on after the panel opens and off between the taps, so the answer has to
// be read at each tap and not stored at opening.
TEST_F(BuildingPanelTest, AGroundTapInBuildModeKeepsThePanelAndTheSameTapClosesItOnceBuildModeEnds) {
    const auto building = Placed("House");
    Open<GreyingPanelView>(std::any(building));
    buildMode.on = true;
    TapGround();
    ASSERT_NE(Active<GreyingPanelView>(), nullptr) << "kept open while the building is moved";
    buildMode.on = false;
    TapGround();
    EXPECT_EQ(Active<GreyingPanelView>(), nullptr);
    // With the closing events cleared, a mediator that still listened would show up as a new
    // entry.
    events.clear();
    TapGround();
    TapLockedArea();
    EXPECT_EQ(events, std::vector<std::string>{}) << "a hidden panel hears no taps";
}

// The opening touch is marked as moved once the panel is filled, so its release is no ground tap.
TEST_F(BuildingPanelTest, OpeningMarksTheTouchAsMovedAfterThePanelIsFilled) {
    const auto building = Placed("House");
    Open<GreyingPanelView>(std::any(building));
    // The whole list is compared, so it also shows that greying goes through the highlight
    // controller without a direct call to the camera; ungreying does call the camera.
    EXPECT_EQ(events, (std::vector<std::string>{"grey around House", "GreyingPanelView shown",
                                                "touch moved, panel for House"}));
}

// Showing for B while open for A follows B at once, with no hide between, and its taps stay held
// once: one ground tap closes it once.
TEST_F(BuildingPanelTest, ShowingForAnotherBuildingWhileOpenFollowsItWithoutAHide) {
    const auto first = Placed("First");
    const auto second = Placed("Second");
    Open<GreyingPanelView>(std::any(first));
    Open<GreyingPanelView>(std::any(second));
    // The mediator's model and the view's target are held separately, so both must have moved on
    // to the second building.
    EXPECT_EQ(greying->CurrentModel(), second);
    ASSERT_NE(Active<GreyingPanelView>(), nullptr);
    EXPECT_EQ(Active<GreyingPanelView>()->GetTarget(), second);
    EXPECT_EQ(std::count(events.begin(), events.end(), "GreyingPanelView hidden"), 0);
    events.clear();
    TapGround();
    // Counts are compared instead of the whole list, so the ungreying events around the close do
    // not matter; a tap handled twice would show as 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), "GreyingPanelView hidden"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed GreyingPanelView"), 1);
    EXPECT_EQ(greying->CurrentModel(), second) << "kept after the hide";
}

struct GreyCase {
    const char* name;
    bool mineOpen;
    // The view is erased after the panel has greyed the city, so the way out has no view to
    // animate but must still switch the camera's grey off.
    bool viewGoneMeanwhile;
    std::vector<std::string> onHide;
};

// A panel that greys the city out leaves it ungreyed when it closes, unless a production panel is
// still open, which keeps the grey-out and the animations off; a building whose view went while
// the panel was open still ends the grey-out.
TEST_F(BuildingPanelTest, APanelThatGreysTheCityOutUngreysItWhenItCloses) {
    const std::vector<GreyCase> cases = {
        {"no production panel open",
         false,
         false,
         {"animate House", "remove last highlight", "camera grey off", "GreyingPanelView hidden"}},
        {"a mine panel open", true, false, {"GreyingPanelView hidden"}},
        {"the view gone meanwhile",
         false,
         true,
         {"remove last highlight", "camera grey off", "GreyingPanelView hidden"}},
    };
    for (const GreyCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto building = Placed("House");
        if (row.mineOpen) {
            // The mine panel opens first and stays open, because the panels are registered with
            // the Simple open mode.
            Open<MinePanelView>(std::any(Placed("Mine")));
        }
        Open<GreyingPanelView>(std::any(building));
        if (row.viewGoneMeanwhile) {
            gameManager->views.erase(building.get());
        }
        events.clear();
        Instance<HideWindowSignal>().Dispatch(typeid(GreyingPanelView));
        // Where the closed signal falls among the events is not part of this test, so its note is
        // taken out before the lists are compared.
        std::erase(events, "closed GreyingPanelView");
        EXPECT_EQ(events, row.onHide);
        // Sent in rows without a mine panel too, so that each row starts with both panels closed.
        Instance<HideWindowSignal>().Dispatch(typeid(MinePanelView));
    }
}

// Closing the house panel first leaves the city grey because the mine panel is open. When that one
// closes, it must not count itself as still open, and it ungreys around its own building, hence
// "animate Mine".
TEST_F(BuildingPanelTest, TheLastProductionPanelToCloseEndsTheGreyOut) {
    const auto mine = Placed("Mine");
    Open<MinePanelView>(std::any(mine));
    Open<GreyingPanelView>(std::any(Placed("House")));
    Instance<HideWindowSignal>().Dispatch(typeid(GreyingPanelView));
    events.clear();
    Instance<HideWindowSignal>().Dispatch(typeid(MinePanelView));
    EXPECT_EQ(events, (std::vector<std::string>{"animate Mine", "remove last highlight", "camera grey off",
                                                "MinePanelView hidden", "closed MinePanelView"}));
}

struct HighlightCase {
    const char* name;
    bool highlighted;
    bool hasView;
    bool mineOpen;
    // The full list of calls expected, in order. The camera's highlight stays untouched in one
    // case, switching on with a view present; the others end with "camera highlight off".
    std::vector<std::string> calls;
};

TEST_F(BuildingPanelTest, HighlightingTheBuildingSwitchesTheCamerasHighlightOffUnlessItHighlights) {
    // With a mine panel open, switching off still removes the last highlight but leaves out
    // "animate House", since the production panel keeps the animations off.
    const std::vector<HighlightCase> cases = {
        {"on", true, true, false, {"highlight House"}},
        {"on without a view", true, false, false, {"camera highlight off"}},
        {"off", false, true, false, {"remove last highlight", "animate House", "camera highlight off"}},
        {"off with a mine panel open", false, true, true, {"remove last highlight", "camera highlight off"}},
        {"off without a view", false, false, false, {"camera highlight off"}},
    };
    for (const HighlightCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto building = Placed("House");
        if (row.mineOpen) {
            Open<MinePanelView>(std::any(Placed("Mine")));
        }
        Open<GreyingPanelView>(std::any(building));
        if (!row.hasView) {
            // Erased after opening, so the mediator has its building while the lookup of the view
            // returns null.
            gameManager->views.erase(building.get());
        }
        events.clear();
        greying->HighlightMapObject(row.highlighted);
        EXPECT_EQ(events, row.calls);
        Instance<HideWindowSignal>().Dispatch(typeid(GreyingPanelView));
        Instance<HideWindowSignal>().Dispatch(typeid(MinePanelView));
    }
}

struct ArgumentCase {
    const char* name;
    std::any argument;
    bool modelKept;
    bool targetKept;
    // Counts entries of type Error alone. The two rows with a wrong argument expect 2, and in both
    // of them the mediator's model and the view's typed target are missing.
    std::size_t errors;
};

// A typed panel keeps its model and typed target only for its kind of building; an argument of
// another kind or type is logged and leaves it without one, and no argument is none without an
// error.
TEST_F(BuildingPanelTest, ATypedPanelKeepsOnlyItsKindOfBuilding) {
    // Placed returns a pointer to IMapBuilding even for a TownHall, so the argument does not name
    // the wanted kind and the panel has to find it by a cast.
    const auto hall = Placed<TownHall>("Hall");
    const auto house = Placed("House");
    const std::vector<ArgumentCase> cases = {
        {"its kind", std::any(hall), true, true, 0},
        {"its kind as a map object", std::any(std::static_pointer_cast<IMapObject>(hall)), true, true, 0},
        {"another building", std::any(house), false, false, 2},
        {"no argument", std::any(), false, false, 0},
        {"an argument of another type", std::any(42), false, false, 2},
    };
    for (const ArgumentCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so errors of an earlier row are not counted again.
        engine::ScopedLogCapture log;
        Open<TownHallPanelView>(row.argument);
        TownHallPanelView* view = Active<TownHallPanelView>();
        // The panel opens in each row, even when its argument is refused; it is then just without
        // a target.
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(townHall->CurrentModel() != nullptr, row.modelKept);
        EXPECT_EQ(view->TargetBuilding() != nullptr, row.targetKept);
        std::size_t errors = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            errors += entry.type == engine::LogType::Error ? 1 : 0;
        }
        EXPECT_EQ(errors, row.errors);
        Instance<HideWindowSignal>().Dispatch(typeid(TownHallPanelView));
    }
}

struct AreaCase {
    const char* name;
    bool lockedAreaView;
    bool tutorialCompleted;
    Tap tap;
    bool closes;
};

// A panel about a map view closes on a ground tap once the tutorial is over, whatever build mode;
// a tap on a locked area closes it too, except when it is about a locked area's own view.
TEST_F(BuildingPanelTest, APanelAboutAMapViewClosesOnTapsExceptALockedAreaPanelOnLockedAreaTaps) {
    const std::vector<AreaCase> cases = {
        {"a view, a ground tap", false, true, Tap::Ground, true},
        {"a view, a locked area tap", false, true, Tap::LockedArea, true},
        {"a locked area's view, a ground tap", true, true, Tap::Ground, true},
        {"a locked area's view, a locked area tap", true, true, Tap::LockedArea, false},
        {"a view during the opening tutorial", false, false, Tap::Ground, false},
    };
    // On for all rows: with build mode on, a ground tap would leave a building panel open, yet it
    // closes these.
    buildMode.on = true;
    for (const AreaCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A locked area's view: a map object view with the locked sector view beside it.
        engine::GameObject& object = engine.CreateGameObject(row.lockedAreaView ? "Area" : "View");
        // Declared as a plain MapObjectView pointer because std::any stores exactly that type for
        // the mediator to read.
        MapObjectView* view = &object.AddComponent<MapObjectView>();
        if (row.lockedAreaView) {
            object.AddComponent<LockedSectorView>();
        }
        tutorial->completed = row.tutorialCompleted;
        events.clear();
        Open<AreaPanelView>(std::any(view));
        ASSERT_NE(Active<AreaPanelView>(), nullptr);
        EXPECT_EQ(Active<AreaPanelView>()->TargetView(), view);
        EXPECT_EQ(area->CurrentView(), view);
        // Expects one mark per opening with the tutorial completed and none during it; the
        // listener writes "none" because no greying panel is open.
        EXPECT_EQ(std::count(events.begin(), events.end(), "touch moved, panel for none"),
                  row.tutorialCompleted ? 1 : 0)
            << "the opening touch is marked once the tutorial is over";
        row.tap == Tap::Ground ? TapGround() : TapLockedArea();
        EXPECT_EQ(Active<AreaPanelView>() == nullptr, row.closes);
        // Sent whether or not the tap closed the panel, so the next row opens it anew.
        Instance<HideWindowSignal>().Dispatch(typeid(AreaPanelView));
    }
}

// The tutorial is completed and build mode is off, the state in which a tap would close a panel
// with a view, so the empty argument alone keeps this one open.
TEST_F(BuildingPanelTest, APanelAboutNoMapViewStaysOpenOnTaps) {
    Open<AreaPanelView>(std::any());
    TapGround();
    TapLockedArea();
    EXPECT_NE(Active<AreaPanelView>(), nullptr);
}

struct PanelTypeCase {
    int id;
    // Empty for an id that names no panel; ids 0 and 3 lie just outside the table's 1 and 2.
    std::optional<std::type_index> type;
};

TEST(BuildingPanelsTypesUtilityTest, TheTableNamesTheDecorationsAndDwellingPanels) {
    // The active channels are static state shared with other tests, so they are saved here and put
    // back at the end. All are switched on so that a filtered channel cannot hide the message
    // about an unknown id.
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    const std::vector<PanelTypeCase> cases = {
        {1, std::type_index(typeid(IDecorationsPanelView))},
        {2, std::type_index(typeid(IDwellingPanelView))},
        {0, std::nullopt},
        {3, std::nullopt},
    };
    for (const PanelTypeCase& row : cases) {
        SCOPED_TRACE(row.id);
        engine::ScopedLogCapture log;
        EXPECT_EQ(BuildingPanelsTypesUtility::GetBuildingPanelViewType(row.id), row.type);
        EXPECT_EQ(log.Entries().size(), row.type.has_value() ? 0U : 1U) << "an unknown id is logged";
    }
    // The checks in the loop are EXPECTs, which do not leave the test on a failure, so this line
    // is reached even then.
    Logging::ActiveChannels(saved);
}

}  // namespace fd::building_panel_tests
