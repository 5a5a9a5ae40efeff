#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/hud/IMotionArrows.h"
#include "contracts/views/map/IMapObjectConstructingIndicator.h"
#include "platform/engine/GameObject.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"

#include <gtest/gtest.h>

namespace fd::test::placement_indicators_tests {

using engine::Vector2Int;

// The scene's cell indicator, recording what it is asked.
class RecordingIndicator final : public IMapObjectConstructingIndicatorComponent {
public:
    MapObjectView* BuildingView() const override { return view; }
    void SetBuildingView(MapObjectView* value) override { view = value; }
    void Show(AreaIndicatorType type) override { calls.push_back("show " + Name(type)); }
    void Hide() override {
        calls.push_back("hide");
        view = nullptr;
    }
    void UpdateComponent(AreaIndicatorType type) override { calls.push_back("update " + Name(type)); }

    static std::string Name(AreaIndicatorType type) {
        switch (type) {
            case AreaIndicatorType::Default: return "Default";
            case AreaIndicatorType::Free: return "Free";
            case AreaIndicatorType::NonFree: return "NonFree";
        }
        return "?";
    }

    MapObjectView* view = nullptr;
    std::vector<std::string> calls;
};

class RecordingArrows final : public IMotionArrows {
public:
    void SetArrows(MapObjectView* target, float angle) override {
        calls.push_back("set " + std::to_string(static_cast<int>(angle)));
        shown = target;
    }
    void RemoveArrows() override { calls.push_back("remove"); }
    MapObjectView* shown = nullptr;
    std::vector<std::string> calls;
};

// A controller holding one view for placing; whether it may be placed is steered.
class HoldingController final : public testing::ConstructionControllerStub {
public:
    MapObjectView* SelectedObjectView() const override { return held; }
    bool IsConstructionAvailable() override { return available; }
    MapObjectView* held = nullptr;
    bool available = true;
};

// A building on (3, 4) shown by a view with the selection, drag, indicator and arrows components.
class PlacementIndicatorsTest : public testing::ViewFixture {
protected:
    PlacementIndicatorsTest() {
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(holding));
        binder.Bind<IMapObjectConstructingIndicatorComponent>().ToValue(
            static_cast<IMapObjectConstructingIndicatorComponent&>(indicator));
        binder.Bind<IMotionArrows>().ToValue(static_cast<IMotionArrows&>(arrows));
    }

    MapObjectView& Place(std::vector<std::string_view> names) {
        auto model = std::make_shared<testing::ViewModel>();
        model->position = Vector2F(3.0f, 4.0f);
        models.push_back(model);
        auto& view = MakeView<testing::NamedComponentsView>("Placed " + std::to_string(models.size()),
                                                            std::move(names));
        view.InitializeView(model);
        view.SetGridPosition({3, 4});
        view.OnPositionSet();
        return view;
    }
    MapObjectView& PlaceIndicated() {
        return Place({"SelectComponent", "DragComponent", "ConstructPlaceIndicatorComponent",
                      "MotionArrowsComponent"});
    }
    static void Select(MapObjectView& view, bool on) { view.SelectComponent()->ChangeSelect(on); }

    HoldingController holding;
    RecordingIndicator indicator;
    RecordingArrows arrows;
    std::vector<std::shared_ptr<testing::ViewModel>> models;
};

// Nothing held: Default. Held and dragged off its cell: Free or NonFree as placing allows, each
// move updating; back on its own cell: Default again. The deselection hides the indicator.
TEST_F(PlacementIndicatorsTest, TheCellIndicatorShowsWhetherTheBuildingMayStandThere) {
    MapObjectView& view = PlaceIndicated();
    Select(view, true);
    EXPECT_EQ(indicator.calls, (std::vector<std::string>{"show Default"}));
    EXPECT_EQ(indicator.view, &view);
    Select(view, false);
    EXPECT_EQ(indicator.calls.back(), "hide");

    indicator.calls.clear();
    holding.held = &view;
    view.SetGridPosition({5, 4});  // held off its model's cell
    models.back()->position = Vector2F(3.0f, 4.0f);
    holding.available = false;
    Select(view, true);
    EXPECT_EQ(indicator.calls, (std::vector<std::string>{"show NonFree"}));
    holding.available = true;
    components.moveView.Dispatch({5, 4}, nullptr, nullptr);
    view.DragComponent()->CurrentGridPosition({3, 4});
    components.moveView.Dispatch({3, 4}, nullptr, nullptr);
    EXPECT_EQ(indicator.calls, (std::vector<std::string>{"show NonFree", "update Free", "update Default"}));

    Select(view, false);
    indicator.calls.clear();
    components.moveView.Dispatch({6, 4}, nullptr, nullptr);
    EXPECT_TRUE(indicator.calls.empty()) << "a deselected view stops following moves";
}

// The indicator is hidden only by the building it shows; disposal hides it too.
TEST_F(PlacementIndicatorsTest, OnlyTheShownBuildingHidesTheIndicator) {
    MapObjectView& first = PlaceIndicated();
    MapObjectView& second = PlaceIndicated();
    Select(first, true);
    Select(second, true);
    EXPECT_EQ(indicator.view, &second);
    Select(first, false);
    EXPECT_EQ(indicator.view, &second);
    EXPECT_EQ(indicator.calls.back(), "show Default");
    second.DisposeView();
    EXPECT_EQ(indicator.calls.back(), "hide");
    EXPECT_EQ(indicator.view, nullptr);
}

// The tutorial's re-check reaches the indicator components of all views through one listener, and
// the selected one shows the indicator again; a disposed view's component has left.
TEST_F(PlacementIndicatorsTest, TheTutorialsRecheckReachesEveryIndicatorThroughOneListener) {
    auto& recheck = binder.Get<SignalOnMapObjectChangeSelect>();
    MapObjectView& first = PlaceIndicated();
    MapObjectView& second = PlaceIndicated();
    MapObjectView& gone = PlaceIndicated();
    EXPECT_EQ(recheck.ListenerCount(), 1U);
    Select(second, true);
    Select(gone, true);
    gone.DisposeView();
    indicator.calls.clear();
    recheck.Dispatch(true);
    EXPECT_EQ(indicator.calls, (std::vector<std::string>{"show Default"})) << "only the selected view shows";
    EXPECT_EQ(indicator.view, &second);
    (void)first;
}

// The arrows go out at the camera's angle on selection and are taken away once.
TEST_F(PlacementIndicatorsTest, TheMotionArrowsGoOnceAndOnlyWhenPutOut) {
    MapObjectView& view = PlaceIndicated();
    auto* motion = view.GetViewComponent<MotionArrowsComponent>();
    ASSERT_NE(motion, nullptr);
    Select(view, true);
    EXPECT_TRUE(motion->IsEnabled());
    EXPECT_EQ(arrows.shown, &view);
    Select(view, false);
    view.SelectComponent()->SignalOnSelectChanged.Dispatch(false);
    EXPECT_EQ(arrows.calls, (std::vector<std::string>{"set 35", "remove"}));
    EXPECT_FALSE(motion->IsEnabled());

    view.DisposeView();
    EXPECT_EQ(arrows.calls.size(), 2u) << "a disposal without arrows out removes nothing";
}

// Without the scene's indicator and arrows, or without a selection component, nothing is shown
// and nothing fails.
TEST_F(PlacementIndicatorsTest, ViewsGoWithoutTheScenesPiecesQuietly) {
    binder.Unbind<IMapObjectConstructingIndicatorComponent>();
    binder.Unbind<IMotionArrows>();
    MapObjectView& view = PlaceIndicated();
    Select(view, true);
    EXPECT_FALSE(view.GetViewComponent<MotionArrowsComponent>()->IsEnabled());
    Select(view, false);
    MapObjectView& bare = Place({"MotionArrowsComponent"});
    bare.DisposeView();
    EXPECT_TRUE(arrows.calls.empty());
    EXPECT_TRUE(indicator.calls.empty());
}

}  // namespace fd::test::placement_indicators_tests
