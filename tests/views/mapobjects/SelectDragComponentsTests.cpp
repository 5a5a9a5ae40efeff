#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Physics.h"
#include "support/ConstructionControllerStub.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/DefaultLongTapComponent.h"
#include "views/mapobjects/components/INewConstructionComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/OpenPanelLongTapComponent.h"

#include <gtest/gtest.h>

namespace fd {
namespace select_drag_components_tests {

using engine::Vector2Int;
using engine::Vector3;
using testing::NamedComponentsView;

constexpr int kBuildingsLayer = 8;

// A building the long tap reads: verified or not, and, as an IInteractable, accepting taps or not.
class TapModel : public test::StubMapBuilding {
public:
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsConstructed;
    using StubMapBuilding::IsVerificated;
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    bool IsVerificated() const override { return verified; }
    bool IsConstructed() const override { return true; }
    bool verified = true;
};

class InteractableTapModel final : public TapModel, public IInteractable {
public:
    bool Interactable() const override { return interactable; }
    bool interactable = true;
};

// A material mode component that only records the requests of the Selected and Highlight modes.
class RecordingModes final : public MapObjectSemiTransparentComponent {
public:
    void SetModeState(MaterialMode mode, bool on) override {
        if (mode == MaterialMode::Selected || mode == MaterialMode::Highlight) {
            requests[mode] += on ? 1 : -1;
        }
    }
    std::map<MaterialMode, int> requests;
};

// The construction site component as far as the highlight switches its particles.
class FakeConstruction final : public MapObjectViewComponent, public INewConstructionComponent {
public:
    engine::GameObject* ConstructView() const override { return site; }
    engine::GameObject* RewardView() const override { return nullptr; }
    void SwitchConstructViewParticles(bool on) override { particles.push_back(on); }
    engine::GameObject* site = nullptr;
    std::vector<bool> particles;
};

// A construction controller that records the views it is asked to put in move mode and the cells
// it is asked to place the held building on.
class RecordingController final : public testing::ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return buildMode; }
    void PlaceMapObject(Vector2Int cell) override { placed.push_back(cell); }
    void ActivateBuildingMode(MapObjectView& view) override { activated.push_back(&view); }
    bool buildMode = true;
    std::vector<Vector2Int> placed;
    std::vector<MapObjectView*> activated;
};

class SelectDragTest : public testing::ViewFixture {
protected:
    SelectDragTest() {
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(recorder));
        binder.Bind<IMapObjectViewComponent>().To<RecordingModes>().ToName("ObjectSemiTransparentComponent");
    }

    // A view of `names`, injected, used for `shown` and put on `cell`.
    MapObjectView& Place(std::vector<std::string_view> names, const std::shared_ptr<IMapObject>& shown,
                         Vector2Int cell = {3, 4}) {
        MapObjectView& view =
            MakeView<NamedComponentsView>("View " + std::to_string(++m_views), std::move(names));
        view.InitializeView(shown);
        view.SetGridPosition(cell);
        view.OnPositionSet();
        return view;
    }
    MapObjectView& PlaceBuilding() {
        return Place({"SelectComponent", "DragComponent", "ObjectSemiTransparentComponent"}, model);
    }
    static RecordingModes& Modes(const MapObjectView& view) {
        return *dynamic_cast<RecordingModes*>(view.SemiTransparentComponent());
    }
    // The ground point at the middle of the cell.
    static Vector3 Over(Vector2Int cell) {
        return {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
    }

    RecordingController recorder;
    std::shared_ptr<TapModel> model = std::make_shared<TapModel>();

private:
    int m_views = 0;
};

// Each name is bound to its class by the real view component bindings.
TEST_F(SelectDragTest, TheBindingsMakeEachNamedClass) {
    const struct {
        const char* name;
        std::type_index type;
    } rows[] = {
        {"SelectComponent", typeid(MapObjectSelect)},
        {"DragComponent", typeid(MapObjectDrag)},
        {"ColorHighlightComponent", typeid(ColorHighlightComponent)},
        {"DefaultLongTapComponent", typeid(DefaultLongTapComponent)},
        {"OpenPanelLongTapComponent", typeid(OpenPanelLongTapComponent)},
    };
    for (const auto& row : rows) {
        const auto made = binder.GetInstance<IMapObjectViewComponent>(row.name);
        ASSERT_NE(made, nullptr) << row.name;
        const IMapObjectViewComponent& component = *made;
        EXPECT_EQ(std::type_index(typeid(component)), row.type) << row.name;
    }
}

// --- Selection ---

// A change is told to the view's components, then to the context, and shown in the Selected mode;
// the same state again tells nobody. A view without a material mode component is selected all the
// same.
TEST_F(SelectDragTest, ASelectionChangeIsToldOnceAndShownWhenTheViewHasModes) {
    for (const bool withModes : {true, false}) {
        SCOPED_TRACE(withModes ? "with modes" : "without modes");
        std::vector<std::string> told;
        MapObjectView& view =
            withModes ? PlaceBuilding() : Place({"SelectComponent", "DragComponent"}, model);
        MapObjectSelect& select = *view.SelectComponent();
        const signals::ScopedConnection own = select.SignalOnSelectChanged.AddListener(
            [&told](bool state) { told.push_back(std::string("own ") + (state ? "on" : "off")); });
        const signals::ScopedConnection context =
            touch.changedSelect.AddListener([&told, &view](MapObjectView* sender, bool state) {
                told.push_back(std::string(sender == &view ? "view " : "other ") + (state ? "on" : "off"));
            });

        select.ChangeSelect(true);
        select.ChangeSelect(true);
        EXPECT_TRUE(select.IsSelected());
        if (withModes) {
            EXPECT_EQ(Modes(view).requests[MaterialMode::Selected], 1);
        }
        select.ChangeSelect(false);
        select.ChangeSelect(false);
        EXPECT_FALSE(select.IsSelected());
        if (withModes) {
            EXPECT_EQ(Modes(view).requests[MaterialMode::Selected], 0);
        }
        EXPECT_EQ(told, (std::vector<std::string>{"own on", "view on", "own off", "view off"}));
    }
}

// A component that serves no view logs the request and stays unselected.
TEST_F(SelectDragTest, SelectingWithoutAViewIsLoggedAndChangesNothing) {
    const auto select = binder.GetInstance<IMapObjectViewComponent>("SelectComponent");
    auto& component = dynamic_cast<MapObjectSelect&>(*select);
    int told = 0;
    const signals::ScopedConnection context =
        touch.changedSelect.AddListener([&told](MapObjectView* /*view*/, bool /*state*/) { ++told; });

    component.ChangeSelect(true);

    EXPECT_FALSE(component.IsSelected());
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Logged("[MapObjectSelect] Trying to select null target with [True]"), 1);
}

// Disposing a selected view deselects it, its components first and then the context; afterwards
// the component's signal has no listeners left and the next use starts unselected.
TEST_F(SelectDragTest, DisposingASelectedViewDeselectsItFirst) {
    MapObjectView& view = PlaceBuilding();
    MapObjectSelect& select = *view.SelectComponent();
    select.ChangeSelect(true);
    std::vector<std::string> told;
    const signals::ScopedConnection own = select.SignalOnSelectChanged.AddListener(
        [&told](bool state) { told.push_back(std::string("own ") + (state ? "on" : "off")); });
    const signals::ScopedConnection context =
        touch.changedSelect.AddListener([&told, &view](MapObjectView* sender, bool state) {
            told.push_back(std::string(sender == &view ? "view " : "other ") + (state ? "on" : "off"));
        });

    view.Dispose();

    EXPECT_EQ(told, (std::vector<std::string>{"own off", "view off"}));
    EXPECT_EQ(select.SignalOnSelectChanged.ListenerCount(), 0u);
    EXPECT_FALSE(select.IsSelected());
}

// --- Drag ---

// The drag keeps the finger's offset from the touch-down, moves the model cell by cell through the
// construction controller and tells of each new cell; a step onto the same cell does nothing; the
// deselection after the move tells of the drag's end once, with the view's cell, and gives the view
// back to the depth sort.
TEST_F(SelectDragTest, ADragMovesCellByCellAndItsEndIsToldOnce) {
    MapObjectView& view = PlaceBuilding();
    MapObjectDrag& drag = *view.DragComponent();
    std::vector<MapObjectView*> moved;
    std::vector<Vector2Int> ended;
    const signals::ScopedConnection movedListener =
        touch.moved.AddListener([&moved](MapObjectView* sender) { moved.push_back(sender); });
    const signals::ScopedConnection endListener =
        touch.moveObjectEnd.AddListener([&ended](Vector2Int cell) { ended.push_back(cell); });
    view.SelectComponent()->ChangeSelect(true);
    EXPECT_EQ(drag.CurrentGridPosition(), Vector2Int(3, 4));

    // Grabbed one cell right of and one above the view's cell.
    touch.touchDown.Dispatch(&view, Over({4, 5}));
    touch.drag.Dispatch(&view, Over({4, 5}));
    EXPECT_TRUE(recorder.placed.empty()) << "the finger has not left its cell";
    EXPECT_FALSE(view.IgnoreDepthSort());

    touch.drag.Dispatch(&view, Over({6, 5}));
    touch.drag.Dispatch(&view, {6.9f, 0.0f, 5.9f});
    touch.drag.Dispatch(&view, Over({6, 7}));
    EXPECT_EQ(recorder.placed, (std::vector<Vector2Int>{{5, 4}, {5, 6}}));
    EXPECT_EQ(moved, (std::vector<MapObjectView*>{&view, &view}));
    EXPECT_EQ(drag.OldGridPosition(), Vector2Int(5, 4));
    EXPECT_EQ(drag.CurrentGridPosition(), Vector2Int(5, 6));
    EXPECT_TRUE(view.IgnoreDepthSort());
    EXPECT_TRUE(ended.empty());

    view.SetGridPosition({5, 6});  // where the construction logic put it
    view.SelectComponent()->ChangeSelect(false);
    EXPECT_EQ(ended, std::vector<Vector2Int>{Vector2Int(5, 6)});
    EXPECT_FALSE(view.IgnoreDepthSort());

    // A selection that never left its cell ends without telling.
    view.SelectComponent()->ChangeSelect(true);
    touch.touchDown.Dispatch(&view, Over({5, 6}));
    touch.drag.Dispatch(&view, Over({5, 6}));
    view.SelectComponent()->ChangeSelect(false);
    EXPECT_EQ(ended.size(), 1u);
}

// After a camera swipe the next drag step leaves the building on its present cell and measures
// the further drag from there, whatever the offset of the earlier touch-down.
TEST_F(SelectDragTest, AfterASwipeTheDragMeasuresFromThePresentCell) {
    MapObjectView& view = PlaceBuilding();
    view.SelectComponent()->ChangeSelect(true);
    touch.touchDown.Dispatch(&view, Over({4, 5}));
    touch.swipeEnd.Dispatch();

    touch.drag.Dispatch(&view, Over({10, 10}));
    EXPECT_TRUE(recorder.placed.empty());
    touch.drag.Dispatch(&view, Over({11, 10}));
    EXPECT_EQ(recorder.placed, std::vector<Vector2Int>{Vector2Int(4, 4)});
}

// Drag and move steps of an unselected building, outside build mode or without the sector's map
// view move nothing; a move step on its own (SignalMoveDragObject) moves a selected building.
TEST_F(SelectDragTest, StepsMoveOnlyASelectedBuildingInBuildMode) {
    MapObjectView& view = PlaceBuilding();
    int moved = 0;
    const signals::ScopedConnection movedListener =
        touch.moved.AddListener([&moved](MapObjectView* /*view*/) { ++moved; });

    touch.drag.Dispatch(&view, Over({8, 8}));
    touch.moveDragObject.Dispatch({8, 8});
    view.SelectComponent()->ChangeSelect(true);
    recorder.buildMode = false;
    touch.drag.Dispatch(&view, Over({8, 8}));
    touch.moveDragObject.Dispatch({8, 8});
    EXPECT_TRUE(recorder.placed.empty());
    EXPECT_EQ(moved, 0);

    recorder.buildMode = true;
    touch.moveDragObject.Dispatch({8, 8});
    touch.moveDragObject.Dispatch({8, 8});
    EXPECT_EQ(recorder.placed, std::vector<Vector2Int>{Vector2Int(8, 8)});
    EXPECT_EQ(moved, 1);

    // A view of a sector without map view is not dragged, and says why.
    gameManager.mapView = nullptr;
    MapObjectView& lost = PlaceBuilding();
    view.SelectComponent()->ChangeSelect(false);
    lost.SelectComponent()->ChangeSelect(true);
    touch.drag.Dispatch(&lost, Over({1, 1}));
    EXPECT_EQ(recorder.placed.size(), 1u);
    EXPECT_EQ(Logged("[MapObjectDrag] No city map view for " + lost.GetGameObject().Name()), 1);
}

// A view handed back in mid-drag is taken out of the drag: the next use hears no touch of the old
// one and stands in the depth sort again.
TEST_F(SelectDragTest, AViewDisposedInMidDragStartsAfresh) {
    MapObjectView& view = PlaceBuilding();
    view.SelectComponent()->ChangeSelect(true);
    touch.drag.Dispatch(&view, Over({3, 4}));
    touch.drag.Dispatch(&view, Over({6, 4}));
    ASSERT_TRUE(view.IgnoreDepthSort());
    std::vector<Vector2Int> ended;
    const signals::ScopedConnection endListener =
        touch.moveObjectEnd.AddListener([&ended](Vector2Int cell) { ended.push_back(cell); });

    view.Dispose();
    EXPECT_EQ(ended.size(), 1u) << "the disposal's deselection ends the drag";
    EXPECT_FALSE(view.IgnoreDepthSort());
    touch.drag.Dispatch(&view, Over({9, 4}));
    EXPECT_EQ(recorder.placed.size(), 1u);
}

// The drags of all views hear each touch signal through one listener: the touch-down reaches the
// drag of the touched view only, a drag step every drag in the order the views were initialised
// (only a selected one moves). A view disposed by a drag step is not called later in it; one
// initialised by it first hears the next.
TEST_F(SelectDragTest, TheDragsOfManyViewsShareOneListenerPerTouchSignal) {
    MapObjectView& first = PlaceBuilding();
    const std::size_t listeners[] = {touch.touchDown.ListenerCount(), touch.drag.ListenerCount(),
                                     touch.moveDragObject.ListenerCount(), touch.swipeEnd.ListenerCount()};
    std::vector<MapObjectView*> views{&first};
    for (int i = 0; i < 20; ++i) {
        views.push_back(&PlaceBuilding());
    }
    EXPECT_EQ(touch.touchDown.ListenerCount(), listeners[0]);
    EXPECT_EQ(touch.drag.ListenerCount(), listeners[1]);
    EXPECT_EQ(touch.moveDragObject.ListenerCount(), listeners[2]);
    EXPECT_EQ(touch.swipeEnd.ListenerCount(), listeners[3]);

    // Only the touched view keeps the finger's offset: its drag moves from the grabbed cell.
    MapObjectView& dragged = *views[7];
    dragged.SelectComponent()->ChangeSelect(true);
    touch.touchDown.Dispatch(&dragged, Over({5, 6}));  // two right of and two above {3, 4}
    touch.touchDown.Dispatch(views[3], Over({9, 9}));
    touch.drag.Dispatch(views[3], Over({6, 6}));
    EXPECT_EQ(recorder.placed, std::vector<Vector2Int>{Vector2Int(4, 4)});
    EXPECT_EQ(dragged.DragComponent()->CurrentGridPosition(), Vector2Int(4, 4));

    // A view disposed by a drag step hears no more of it.
    dragged.SelectComponent()->ChangeSelect(false);
    views[2]->SelectComponent()->ChangeSelect(true);
    views[12]->SelectComponent()->ChangeSelect(true);
    const signals::ScopedConnection disposing = touch.moved.AddListener([&](MapObjectView* sender) {
        if (sender == views[2]) {
            views[12]->Dispose();
        }
    });
    recorder.placed.clear();
    touch.moveDragObject.Dispatch({9, 9});
    EXPECT_EQ(recorder.placed, std::vector<Vector2Int>{Vector2Int(9, 9)})
        << "only the first selected view moved";
    EXPECT_FALSE(views[12]->DragComponent() != nullptr && views[12]->DragComponent()->IsDragListening());
}

// --- Long tap ---

// A long tap puts the building in move mode only when it is on this view, its model is verified,
// no level-up popup is awaited, the view is interactable and the model accepts taps.
TEST_F(SelectDragTest, ALongTapActivatesMoveModeOnlyWhenEveryGateIsOpen) {
    const struct {
        const char* name;
        bool verified;
        bool viewInteractable;
        bool modelInteractable;
        bool awaitingLevelUp;
        bool onOtherView;
        bool activates;
    } rows[] = {
        {"open", true, true, true, false, false, true},
        {"not verified", false, true, true, false, false, false},
        {"view not interactable", true, false, true, false, false, false},
        {"model not interactable", true, true, false, false, false, false},
        {"level-up awaited", true, true, true, true, false, false},
        {"another view", true, true, true, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto tapped = std::make_shared<InteractableTapModel>();
        tapped->verified = row.verified;
        tapped->interactable = row.modelInteractable;
        MapObjectView& view = Place({"SelectComponent", "DefaultLongTapComponent"}, tapped);
        MapObjectView& other = Place({"SelectComponent"}, std::make_shared<TapModel>());
        view.Interactable = row.viewInteractable;
        experience.waitingForLevelUpPopup = row.awaitingLevelUp;
        recorder.activated.clear();

        touch.longTap.Dispatch(500, Over({3, 4}), row.onOtherView ? &other : &view);

        EXPECT_EQ(recorder.activated,
                  row.activates ? std::vector<MapObjectView*>{&view} : std::vector<MapObjectView*>{});
        view.Dispose();
        other.Dispose();
    }
    // A model that cannot refuse taps is taken; a disposed view's component hears no long tap.
    experience.waitingForLevelUpPopup = false;
    MapObjectView& view = Place({"SelectComponent", "DefaultLongTapComponent"}, model);
    recorder.activated.clear();
    touch.longTap.Dispatch(500, Over({3, 4}), &view);
    EXPECT_EQ(recorder.activated, std::vector<MapObjectView*>{&view});
    view.Dispose();
    touch.longTap.Dispatch(500, Over({3, 4}), &view);
    EXPECT_EQ(recorder.activated.size(), 1u);
}

// --- Colour highlight ---

// A view with static animations (one effect particle renderer), material modes, the highlight and
// a construction site, for a constructed model.
class ColorHighlightTest : public SelectDragTest {
protected:
    ColorHighlightTest() {
        binder.Bind<IMapObjectViewComponent>().To<FakeConstruction>().ToName("NewConstructionComponent");
        input::LayerMask::SetLayerName(kBuildingsLayer, "Buildings");
    }
    ~ColorHighlightTest() override { input::LayerMask::ResetNames(); }

    MapObjectView& PlaceHighlighted(bool withConstruction = true) {
        engine::GameObject& root = engine.CreateGameObject("Highlighted");
        engine::GameObject& smoke = root.CreateChild("Smoke");
        smoke.SetLayer(kBuildingsLayer);
        smoke.AddComponent<engine::ParticleSystem>();
        particles = &smoke.AddComponent<engine::Renderer>();
        std::vector<std::string_view> names{"StaticAnimationsComponent", "ObjectSemiTransparentComponent",
                                            "ColorHighlightComponent"};
        if (withConstruction) {
            names.push_back("NewConstructionComponent");
        }
        MapObjectView& view = root.AddComponent<NamedComponentsView>(std::move(names));
        binder.InjectInto(view);
        view.InitializeView(model);
        view.SetGridPosition({2, 2});
        view.OnPositionSet();
        if (auto* construction = view.FindComponent<FakeConstruction>()) {
            construction->site = &siteView;
        }
        return view;
    }
    static ColorHighlightComponent& Highlight(const MapObjectView& view) {
        return *view.GetViewComponent<ColorHighlightComponent>();
    }

    engine::GameObject& siteView = engine.CreateGameObject("Site");
    engine::Renderer* particles = nullptr;
};

// SetHighlighting(false) turns the mode on and the particles off; RemoveHighlighting turns the
// mode off and leaves the particles; ClearHighlighting also turns them on again.
TEST_F(ColorHighlightTest, TheHighlightSwitchesTheModeAndTheParticles) {
    MapObjectView& view = PlaceHighlighted();
    ColorHighlightComponent& highlight = Highlight(view);
    auto& construction = *view.FindComponent<FakeConstruction>();
    particles->SetEnabled(true);

    highlight.SetHighlighting(false);
    EXPECT_TRUE(highlight.IsHighlightActive());
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 1);
    EXPECT_FALSE(particles->IsEnabled());
    EXPECT_EQ(construction.particles, std::vector<bool>{false});

    highlight.RemoveHighlighting();
    EXPECT_FALSE(highlight.IsHighlightActive());
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 0);
    EXPECT_FALSE(particles->IsEnabled()) << "the particles stay as they were";
    EXPECT_EQ(construction.particles, std::vector<bool>{false});

    highlight.SetHighlighting(false);
    highlight.ClearHighlighting();
    EXPECT_FALSE(highlight.IsHighlightActive());
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 0);
    EXPECT_TRUE(particles->IsEnabled());
    EXPECT_EQ(construction.particles, (std::vector<bool>{false, false, true}));
}

// However often it is set, the highlight holds one request of the mode, so one RemoveHighlighting
// clears it; a view without a construction component is highlighted all the same; the disposal
// ends the highlight, so the view's next use starts unhighlighted.
TEST_F(ColorHighlightTest, TheHighlightHoldsOneRequestAndEndsWithTheUse) {
    MapObjectView& view = PlaceHighlighted(false);
    ColorHighlightComponent& highlight = Highlight(view);

    highlight.SetHighlighting(true);
    highlight.SetHighlighting(true);
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 1);
    highlight.RemoveHighlighting();
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 0);

    // Handed back to its pool and taken again.
    highlight.SetHighlighting(true);
    view.DisposeComponents();
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 0);
    EXPECT_FALSE(highlight.IsHighlightActive());

    view.InitializeView(model);
    EXPECT_FALSE(highlight.IsHighlightActive());
    highlight.RemoveHighlighting();
    EXPECT_EQ(Modes(view).requests[MaterialMode::Highlight], 0);
}

}  // namespace select_drag_components_tests
}  // namespace fd
