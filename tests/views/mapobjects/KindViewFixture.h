/*
 * Gives a test one object that holds a map object view's surroundings: signals to dispatch,
 * doubles to steer and lists of what came out. A view made by Shown acts on the signals and
 * doubles; the listeners connected here turn window, bubble and dwelling signals into entries and
 * a count that the test then compares. Member order matters, as the listeners are connected while
 * the fixture is being built and must be dropped before what they write to. GoogleTest builds a
 * fresh fixture for each test, so the records start empty.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/BuildingAttentionFake.h"
#include "support/BuildingKindFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "ui/framework/UIView.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/kinds/CastleMapObjectView.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

// The scene of the tests of the kinds' views (dwelling, decoration, castle): a view fixture with
// the panels and the shop a tap may open recorded.
namespace fd::kind_view_fixture {

using testing::RecordingAttention;

// One request to show a window. The argument keeps its exact type, so reading it back with
// std::any_cast needs the type the sender stored.
struct OpenedPanel {
    std::type_index type;
    std::any argument;
};

// Remembers the view whose building panel was asked for last.
class TappedShop final : public IBuildingShopService {
public:
    TappedShop();
    ~TappedShop() override;
    bool BuildingShopUpdated() const override { return true; }
    // Null for any id, so a caller gets no item data from this double.
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    MapObjectView* BuildingPanelViewTapped() const override { return tapped; }
    void BuildingPanelViewTapped(MapObjectView* view) override { tapped = view; }
    MapObjectView* tapped = nullptr;
};

// The view fixture with the services of the three kinds: each a double the test steers, and the
// signals they listen to and dispatch, recorded.
class KindViewTest : public testing::ViewFixture {
public:
    KindViewTest();
    ~KindViewTest() override;

    // A view of the kind showing `model`, as the map shows one.
    template <typename View>
    View& Shown(const std::shared_ptr<IMapObject>& model, const std::string& name = "Building") {
        View& view = MakeView<View>(name);
        // The model goes in before the position, and OnPositionSet comes last, once the view has
        // been given both. The cell is fixed, so two views shown in one test are given the same
        // one.
        view.InitializeView(model);
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }

    // Casting to a reference makes a component of another type throw std::bad_cast instead of
    // yielding null. The view must already have its attention component, which is dereferenced
    // here.
    static RecordingAttention& AttentionOf(const MapObjectView& view) {
        return dynamic_cast<RecordingAttention&>(*view.AttentionComponent());
    }

    // Makes the build confirm panel active.
    void ActivateBuildConfirm();

    // Leaves the arguments out, because std::any has no equality operator and a list holding it
    // could not be compared in one step.
    std::vector<std::type_index> OpenedTypes() const;

    ShowWindowSignal showWindow;
    HideWindowSignal hideWindow;
    ShowRepairSeaportPanelSignal repairBubble;
    SignalMapObjectViewDrag drag;
    SignalOnConstructControllerChangeState constructMode;
    SignalInitializeDwellingView dwellingShown;
    std::shared_ptr<test::ShowingPopupManager> popups = std::make_shared<test::ShowingPopupManager>();
    std::shared_ptr<test::FakeCityPopulation> population = std::make_shared<test::FakeCityPopulation>();
    std::shared_ptr<test::StubMapObjectsData> levels = std::make_shared<test::StubMapObjectsData>();
    std::shared_ptr<test::CountingHighlightController> highlight =
        std::make_shared<test::CountingHighlightController>();
    std::shared_ptr<test::FakePanelGate> gate = std::make_shared<test::FakePanelGate>();
    std::shared_ptr<test::PanelsUiManager> ui = std::make_shared<test::PanelsUiManager>();
    std::shared_ptr<TappedShop> shop = std::make_shared<TappedShop>();

    std::vector<OpenedPanel> opened;
    std::vector<std::type_index> hidden;
    std::vector<MapObjectView*> bubbles;
    // Declared, like the lists above, before the connections that write to it. Members are
    // destroyed in reverse order, so the connections go first and no listener outlives its record
    // or its signal.
    int dwellingsShown = 0;
    signals::ScopedConnection recordingShown =
        showWindow.AddListener([this](std::type_index type, const std::any& argument) {
            opened.push_back({type, argument});
        });
    signals::ScopedConnection recordingHidden =
        hideWindow.AddListener([this](std::type_index type) { hidden.push_back(type); });
    signals::ScopedConnection recordingBubbles =
        repairBubble.AddListener([this](MapObjectView* view) { bubbles.push_back(view); });
    signals::ScopedConnection countingDwellings = dwellingShown.AddListener([this] { ++dwellingsShown; });
};

}  // namespace fd::kind_view_fixture
