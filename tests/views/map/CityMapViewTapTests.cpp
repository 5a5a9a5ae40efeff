#include <string>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "views/map/CityMapViewFixture.h"

#include <gtest/gtest.h>

namespace fd::test::city_map_view_tap_tests {

using namespace city_map_view_fixture;

// --- Taps ---

struct TapCase {
    const char* name;
    bool road;
    bool editMode;
    bool erase;
    bool buildMode;
    Sector sector;
    bool erased;
    bool selected;
    bool tapped;
};

class CityMapViewTapTest : public CityMapViewFixture, public ::testing::WithParamInterface<TapCase> {};

// A tap goes to the edit-mode eraser, to road selection in build mode, or to the view itself
// outside the edit mode; taps of another sector's views are left to that sector's map view.
TEST_P(CityMapViewTapTest, RoutesTheTap) {
    const TapCase& c = GetParam();
    MakeMapView(Sector::Town);
    const auto model = c.road ? Model(1, Kind::Road, {2, 2}, 6, c.sector)
                              : Model(1, Kind::DwellingHouse, {2, 2}, 1, c.sector);
    model->level = c.road ? 0 : 1;  // a drawn road is of level 0
    CityMapView& own = c.sector == Sector::Town ? *manager.GetMapView(Sector::Town) : MakeMapView(c.sector);
    Load(MakeMap(c.sector), {model});
    MapObjectView* view = own.GetMapObjectById(1);
    ASSERT_NE(view, nullptr);
    editMode.enabled = c.editMode;
    editMode.erase = c.erase;
    controller.buildMode = c.buildMode;
    controller.roadMode = true;

    Get<SignalOnMapObjectViewTap>().Dispatch(view);

    const int taps = c.road ? As<CountingRoadView>(view)->taps : As(view)->taps;
    EXPECT_EQ(editMode.erased.size(), c.erased ? 1u : 0u);
    EXPECT_EQ(own.CurrentSelectedRoads().size(), c.selected ? 1u : 0u);
    EXPECT_EQ(taps, c.tapped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewTapTest,
    ::testing::Values(
        TapCase{"BuildingOpens", false, false, false, false, Sector::Town, false, false, true},
        TapCase{"EraserTakesIt", false, true, true, false, Sector::Town, true, false, false},
        TapCase{"EditModeWithoutEraserDoesNothing", false, true, false, false, Sector::Town, false, false,
                false},
        TapCase{"RoadInBuildModeIsSelected", true, false, false, true, Sector::Town, false, true, false},
        TapCase{"RoadOutsideBuildModeOpens", true, false, false, false, Sector::Town, false, false, true},
        TapCase{"AnotherSectorsViewIsHeardOnceByItsOwnMap", false, false, false, false, Sector::Farm, false,
                false, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The model of a road view of the fixture.
MapModel& Piece(RoadMapObjectView& road) {
    return dynamic_cast<MapModel&>(*road.MapObjectModel());
}

struct RoadSelectionCase {
    const char* name;
    std::function<void(RoadModeController&, MapViewsManager&, SteeredRoadConstructor&, RoadMapObjectView&)>
        setUp;
    bool selected;
};

class CityMapViewRoadSelectionTest : public CityMapViewFixture,
                                     public ::testing::WithParamInterface<RoadSelectionCase> {};

// A road is selected only in road building mode, while no road is being drawn or deleted, the
// game lets objects be selected, the road allows it, is not selected yet and the constructor is
// not waiting for the server; then every sector's roads are deselected first.
TEST_P(CityMapViewRoadSelectionTest, SelectsARoadSegmentOnlyWhenAllowed) {
    const RoadSelectionCase& c = GetParam();
    CityMapView& town = MakeMapView(Sector::Town);
    const auto model = Model(1, Kind::Road, {2, 2}, 6);
    model->level = 0;
    Load(MakeMap(Sector::Town), {model});
    auto* road = As<CountingRoadView>(town.GetMapObjectById(1));
    controller.roadMode = true;
    c.setUp(controller, manager, roadConstructor, *road);
    int reselected = 0;
    const signals::ScopedConnection listening =
        Get<SignalRoadMapReselect>().AddListener([&] { ++reselected; });

    town.SelectRoad(*road);

    EXPECT_EQ(town.CurrentSelectedRoads().size(), c.selected ? 1u : 0u);
    EXPECT_EQ(reselected, c.selected ? 1 : 0);
    EXPECT_EQ(manager.deselections, c.selected ? 1 : 0);
    EXPECT_EQ(road->IsSelected(), c.selected || c.name == std::string("AlreadySelected"));
}

// A segment selected for removal is the tapped road alone: selected, in the delete look while build
// mode is on, the build confirm panel told; its neighbour stays as it was. A blocked road keeps its
// look whatever its state.
TEST_F(CityMapViewFixture, ASelectedSegmentIsTheTappedRoadAloneInTheDeleteLook) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto tapped = Model(1, Kind::Road, {2, 2}, 6);
    const auto beside = Model(2, Kind::Road, {2, 3}, 6);
    const auto blocked = Model(3, Kind::Road, {8, 8}, 6);
    tapped->level = beside->level = blocked->level = 0;
    Load(MakeMap(Sector::Town), {tapped, beside, blocked});
    controller.roadMode = controller.buildMode = true;
    int edited = 0;
    const signals::ScopedConnection listening = Get<TileOfRoadEditedSignal>().AddListener([&] { ++edited; });
    auto* road = As<CountingRoadView>(town.GetMapObjectById(1));
    auto* next = As<CountingRoadView>(town.GetMapObjectById(2));

    town.SelectRoad(*road);
    EXPECT_EQ(town.CurrentSelectedRoads(), std::vector<RoadMapObjectView*>{road});
    EXPECT_TRUE(road->IsSelected());
    EXPECT_EQ(road->StateMaterial(), "DeleteMaterial");
    EXPECT_EQ(edited, 1);
    EXPECT_FALSE(next->IsSelected());
    EXPECT_EQ(next->StateMaterial(), "NormalMaterial");
    road->SelectToggle();
    EXPECT_FALSE(road->IsSelected());
    EXPECT_EQ(road->StateMaterial(), "NormalMaterial");

    auto* stuck = As<CountingRoadView>(town.GetMapObjectById(3));
    blocked->blocked = true;
    stuck->ShowRoadEnd(nullptr, true, false, RoadTileSelectionState::Delete);
    EXPECT_EQ(stuck->StateMaterial(), "NormalMaterial");
    EXPECT_TRUE(stuck->SelectRoadSegment().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewRoadSelectionTest,
    ::testing::Values(
        RoadSelectionCase{"Allowed", [](auto&, auto&, auto&, auto&) {}, true},
        RoadSelectionCase{"NotInRoadMode",
                          [](auto& controller, auto&, auto&, auto&) { controller.roadMode = false; }, false},
        RoadSelectionCase{"DrawingARoad",
                          [](auto& controller, auto&, auto&, auto&) { controller.createRoad = true; }, false},
        RoadSelectionCase{"SelectionOff",
                          [](auto&, auto& manager, auto&, auto&) { manager.selectEnabled = false; }, false},
        RoadSelectionCase{"TheCityEntry", [](auto&, auto&, auto&, auto& road) { Piece(road).level = 200; },
                          false},
        RoadSelectionCase{"ALevelOneRoad", [](auto&, auto&, auto&, auto& road) { Piece(road).level = 1; },
                          false},
        RoadSelectionCase{"AlreadySelected",
                          [](auto&, auto&, auto&, auto& road) { road.SelectRoadSegment(); }, false},
        RoadSelectionCase{"WaitingForTheServer",
                          [](auto&, auto&, auto& constructor, auto&) { constructor.waitingServer = true; },
                          false}),
    [](const auto& test) { return std::string(test.param.name); });

// A deselected view of this sector drops the road selection of every sector; another sector's,
// or a selection, keeps it.
TEST_F(CityMapViewFixture, ADeselectionInTheSectorCancelsTheRoadSelection) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto road = Model(1, Kind::Road, {2, 2}, 6);
    road->level = 0;
    Load(MakeMap(Sector::Town), {road, Model(2, Kind::DwellingHouse, {5, 5})});
    controller.roadMode = true;
    town.SelectRoad(*As<CountingRoadView>(town.GetMapObjectById(1)));
    ASSERT_EQ(town.CurrentSelectedRoads().size(), 1u);
    MapObjectView* house = town.GetMapObjectById(2);
    auto& signal = Get<SignalOnMapObjectChangedSelect>();

    signal.Dispatch(house, true);
    const auto farmHouse = Model(3, Kind::DwellingHouse, {5, 5}, 1, Sector::Farm);
    CityMapView& farm = MakeMapView(Sector::Farm);
    Load(MakeMap(Sector::Farm), {farmHouse});
    signal.Dispatch(farm.GetMapObjectById(3), false);
    EXPECT_EQ(town.CurrentSelectedRoads().size(), 1u);

    const int deselections = manager.deselections;
    signal.Dispatch(house, false);
    EXPECT_TRUE(town.CurrentSelectedRoads().empty());
    EXPECT_EQ(manager.deselections, deselections + 1);
}

// The map's positions: the sector origin, the average building position or the origin when it
// is (0, 0), and the first road.
TEST_F(CityMapViewFixture, AnswersTheMapsPositions) {
    CityMapView& town = MakeMapView(Sector::Town);
    town.GetTransform().SetPosition({40, 0, 60});
    const auto map = MakeMap(Sector::Town);
    EXPECT_EQ(town.GetMapViewOriginPosition(), Vector2F(40, 60));
    EXPECT_EQ(town.GetAverageBuildingsPosition(), Vector2F(40, 60));
    map->average = Vector2F(12, 13);
    EXPECT_EQ(town.GetAverageBuildingsPosition(), Vector2F(12, 13));
    EXPECT_EQ(town.CityMapModel(), map.get());

    Load(map, {Model(1, Kind::DwellingHouse, {1, 1}), Model(2, Kind::Road, {3, 3}, 6)});
    EXPECT_EQ(town.GetMapObjectViewByType(Kind::Road), town.GetMapObjectById(2));
    EXPECT_EQ(town.GetMapObjectViewByType(Kind::Factory), nullptr);
    EXPECT_EQ(town.GetMapObjectById(1)->GetGameObject().Parent(), &town.GetGameObject());
}

// Two views of one sector: the first is registered; both follow their sector's signals.
TEST_F(CityMapViewFixture, TheFirstViewOfASectorIsRegistered) {
    CityMapView& first = MakeMapView(Sector::Town);
    CityMapView& second = MakeMapView(Sector::Town);
    EXPECT_EQ(manager.GetMapView(Sector::Town), &first);
    Get<StartCityMapInitializationSignal>().Dispatch(MakeMap(Sector::Town, 12, 9));
    EXPECT_EQ(first.MapWidth, 12);
    EXPECT_EQ(second.MapWidth, 12);
}

}  // namespace fd::test::city_map_view_tap_tests
