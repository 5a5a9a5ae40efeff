#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildModeFixture.h"
#include "city/map/IBaseConstructor.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

#include <gtest/gtest.h>

namespace fd::test::buildmode {
namespace building_constructor_tests {

using BuildingConstructorTest = BuildModeTest;

// Width 1 and 3 step one cell along X from the cell under the camera; other widths keep it.
TEST_F(BuildingConstructorTest, TheFirstCellIsCorrectedForOddWidthsOfOneAndThree) {
    struct Case {
        int width;
        engine::Vector2Int expected;
    };
    for (const Case c : {Case{1, {11, 7}}, Case{2, {10, 7}}, Case{3, {11, 7}}, Case{4, {10, 7}}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(BuildingConstructor::CorrectGridPosBasedOnGridSize(*Building(kHouse, 1, c.width), {10, 7}),
                  c.expected);
    }
}

// In edit mode a new building is not mounted (nothing is built or sent): the map restores it on the
// dragged cell first, then the layout hears of it with that cell.
TEST_F(BuildingConstructorTest, InEditModeANewBuildingIsRestoredOnTheMapThenInTheLayout) {
    editMode->on = true;
    int started = 0;
    const auto connection = Binder().Get<SignalOnBuildStared>().AddListener(
        [&](const std::shared_ptr<IMapObject>&) { ++started; });
    ASSERT_TRUE(controller->CreateMapObject(ShopHouse(), engine::Vector2Int{10, 3}));
    const auto house = controller->SelectedModel();
    ASSERT_NE(house, nullptr);
    MapObjectView* view = views->ViewOf(house);
    ASSERT_NE(view, nullptr);
    view->DragComponent()->MoveToCell({12, 3});

    controller->ConfirmChangeObject();
    ASSERT_EQ(editMode->restores.size(), 1u);
    EXPECT_EQ(editMode->restores[0].model, house);
    EXPECT_EQ(editMode->restores[0].cell, (engine::Vector2Int{12, 3}));
    EXPECT_EQ(editMode->restores[0].onGrid, house) << "the map had restored it before";
    EXPECT_EQ(town->GetMapObjectById(house->MapID()), house);
    EXPECT_EQ(house->MapID().Value(), -1) << "no construction draws a new id";
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
}

struct QuickBuildCase {
    const char* name;
    bool quickBuild;
    int confirmRequests;
    std::vector<bool> changeStates;
};

class QuickBuildTest : public BuildModeTest, public ::testing::WithParamInterface<QuickBuildCase> {};

// In quick build the placement is confirmed once the view exists (the confirm panel confirms on the
// signal) and the HUD hears no change of state; otherwise the HUD hears build mode go on without a
// view, then with one, and the building waits on its cell.
TEST_P(QuickBuildTest, QuickBuildConfirmsOnceTheViewExists) {
    const QuickBuildCase& c = GetParam();
    panel->quickBuild = c.quickBuild;
    std::vector<bool> changeStates;
    const auto states = Binder().Get<SignalOnConstructControllerChangeState>().AddListener(
        [&](bool state) { changeStates.push_back(state); });
    int confirmRequests = 0;
    std::shared_ptr<IMapObject> confirmed;
    const auto confirm = Binder().Get<SignalOnConfirmConstractInView>().AddListener([&] {
        ++confirmRequests;
        const auto held = controller->SelectedModel();
        MapObjectView* view = controller->SelectedObjectView();
        ASSERT_NE(held, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(views->ViewOf(held), view);
        EXPECT_EQ(view->GridPosition(), (engine::Vector2Int{10, 3}));
        confirmed = held;
        controller->ConfirmChangeObject();
    });

    ASSERT_TRUE(controller->CreateMapObject(ShopHouse(), engine::Vector2Int{10, 3}));
    EXPECT_EQ(confirmRequests, c.confirmRequests);
    EXPECT_EQ(changeStates, c.changeStates);
    if (c.quickBuild) {
        ASSERT_NE(confirmed, nullptr);
        EXPECT_EQ(town->GetMapObject(At({10, 3})), confirmed) << "mounted on its cell";
        EXPECT_FALSE(controller->IsBuildModeEnabled());
        EXPECT_EQ(controller->SelectedModel(), nullptr);
    } else {
        EXPECT_TRUE(controller->IsBuildModeEnabled());
        ASSERT_NE(controller->SelectedModel(), nullptr);
        EXPECT_EQ(town->GetMapObject(At({10, 3})), nullptr) << "waiting for the player";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, QuickBuildTest,
                         ::testing::Values(QuickBuildCase{"QuickBuild", true, 1, {}},
                                           QuickBuildCase{"Ordinary", false, 0, {false, true}}),
                         [](const auto& test) { return std::string(test.param.name); });

struct KeptIdCase {
    const char* name;
    bool editMode;
    int mapId;
};

class KeptIdTest : public BuildModeTest, public ::testing::WithParamInterface<KeptIdCase> {};

// A building out of the shop's storage (marked restored), or any building put down in edit mode,
// keeps its server id and stays a new building when its view is selected again: confirming puts it
// on the map (restores it in edit mode) instead of moving it.
TEST_P(KeptIdTest, AStoredBuildingKeepsItsIdAndStaysNew) {
    const KeptIdCase& c = GetParam();
    editMode->on = c.editMode;
    std::shared_ptr<IMapObject> building;
    if (c.editMode) {
        building = Building(kHouse, 1, 2);
        building->MapID(Id_IMapObject(c.mapId));
        ASSERT_TRUE(controller->RestoreMapObject(building, engine::Vector3::Zero()));
        Frames();  // the search for its cell
    } else {
        BuildingItemData item = ShopHouse();
        item.RestoreBuilding = true;
        item.OldMapId = c.mapId;
        ASSERT_TRUE(controller->CreateMapObject(item, engine::Vector2Int{10, 3}));
        building = controller->SelectedModel();
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(building->RestoredBuilding());
    }
    EXPECT_EQ(building->MapID().Value(), c.mapId);
    MapObjectView* view = views->ViewOf(building);
    ASSERT_NE(view, nullptr);
    view->SelectComponent()->ChangeSelect(false);
    view->SelectComponent()->ChangeSelect(true);
    EXPECT_TRUE(constructor->IsBuildNewBuilding());
    EXPECT_EQ(controller->SelectedModel(), building);

    const engine::Vector2Int cell = view->GridPosition();
    controller->ConfirmChangeObject();
    EXPECT_EQ(town->GetMapObject(At(cell)), building);
    EXPECT_EQ(editMode->restores.size(), c.editMode ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sources, KeptIdTest,
                         ::testing::Values(KeptIdCase{"FromTheShopStorage", false, 57},
                                           KeptIdCase{"InEditMode", true, 63}),
                         [](const auto& test) { return std::string(test.param.name); });

// While a new building is held every further creation or restore is refused, whatever its form, and
// the held building, its view and the temporary ids stay as they were.
TEST_F(BuildingConstructorTest, ASecondCreationWhileANewBuildingIsHeldIsRefused) {
    ASSERT_TRUE(controller->CreateMapObject(ShopHouse(), engine::Vector2Int{10, 3}));
    const auto held = controller->SelectedModel();
    ASSERT_NE(held, nullptr);
    MapObjectView* view = controller->SelectedObjectView();
    ASSERT_NE(view, nullptr);

    struct Form {
        const char* name;
        std::function<bool()> create;
    };
    const std::vector<Form> forms = {
        {"type id",
         [&] {
             return controller->CreateMapObject(Id_IMapObjectType(kHouse),
                                                static_cast<int>(BusinessSectorsTypes::Town),
                                                engine::Vector3::Zero(), BuildingSubCategories::None);
         }},
        {"item at a cell",
         [&] {
             return controller->CreateMapObject(ShopHouse(), engine::Vector2Int{2, 12});
         }},
        {"item at a point",
         [&] {
             std::optional<bool> answer;
             controller->CreateMapObject(ShopHouse(), engine::Vector3{3.0f, 4.0f, 0.0f},
                                         [&answer](bool done) { answer = done; });
             EXPECT_TRUE(answer.has_value()) << "answered at once";
             return answer.value_or(true);
         }},
        {"restore",
         [&] { return controller->RestoreMapObject(Building(kHouse, 1, 2), engine::Vector3::Zero()); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_FALSE(form.create());
        EXPECT_EQ(controller->SelectedModel(), held);
        EXPECT_EQ(controller->SelectedObjectView(), view);
        EXPECT_TRUE(constructor->IsBuildNewBuilding());
        EXPECT_EQ(views->ViewCount(), 1u);
        EXPECT_EQ(view->GridPosition(), (engine::Vector2Int{10, 3}));
    }
    EXPECT_EQ(held->MapID().Value(), -1);
    EXPECT_EQ(Binder().Get<IBaseConstructor>().GetTempMapId().Value(), -2) << "no id was drawn";
}

// Built locally without a cell, an object goes where the constructor's search finds room near the
// camera: here the cells under the camera are reserved, so it lands on the first free one beside.
TEST_F(BuildingConstructorTest, ALocalConstructionWithoutACellLandsOnAConstructableCell) {
    placement->LockLocation({0, 0}, {3, 3}, BusinessSectorsTypes::Town);
    const auto wanted = Building(kHouse, 1, 2);
    const std::optional<engine::Vector2Int> expected =
        placement->GetConstructableCameraPosition({0, 0}, placement->GetSearchData(*wanted));
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(placement->IsConstructable(*expected, false, placement->GetSearchData(*wanted)));

    std::optional<std::shared_ptr<IMapObject>> built;
    Binder().Get<IBuildingService>().ConstructMapObjectLocal(
        *town, wanted, std::nullopt,
        [&built](std::shared_ptr<IMapObject> constructed) { built = constructed; });
    EXPECT_FALSE(built.has_value()) << "the search runs on the worker pool";
    Frames();
    ASSERT_TRUE(built.has_value()) << "the search answers within the frame";
    ASSERT_NE(*built, nullptr);
    EXPECT_EQ(CellOf(**built), *expected);
    EXPECT_TRUE(expected->x >= 3 || expected->y >= 3) << "not on the reserved cells";
    EXPECT_EQ(town->GetMapObject(At(*expected)), *built);
    EXPECT_LT((*built)->MapID().Value(), 0) << "a temporary id until the server gives one";
    EXPECT_FALSE(controller->IsBuildModeEnabled()) << "the build mode is not involved";
}

// A building bought while another one is selected on the map is still the one placed and held:
// the selected one is not taken for it.
TEST_F(BuildingConstructorTest, ABuildingBoughtWhileAnotherIsSelectedIsTheOnePlaced) {
    MapObjectView& selected = views->Show(placed);
    selected.SelectComponent()->ChangeSelect(true);
    ASSERT_FALSE(controller->IsBuildModeEnabled());

    std::optional<bool> answer;
    controller->CreateMapObject(ShopHouse(), engine::Vector3::Zero(),
                                [&answer](bool done) { answer = done; });
    Frames();  // the search for its cell
    ASSERT_EQ(answer, true);
    const auto house = controller->SelectedModel();
    ASSERT_NE(house, nullptr);
    EXPECT_NE(house, placed);
    EXPECT_EQ(house->ObjectTypeID().Value(), kHouse);
    EXPECT_EQ(house->MapID().Value(), -1);
    ASSERT_NE(views->ViewOf(house), nullptr);
    EXPECT_EQ(controller->SelectedObjectView(), views->ViewOf(house));
    EXPECT_FALSE(selected.SelectComponent()->IsSelected());
    EXPECT_TRUE(constructor->IsBuildNewBuilding());
}

}  // namespace building_constructor_tests
}  // namespace fd::test::buildmode
