#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/prefs/DataFolders.h"
#include "support/CityLoad.h"
#include "support/ContentAssets.h"
#include "support/MapObjectViewTemplates.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace select_drag_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

constexpr int kDraggedHouse = 1;  // art id 1; its level 1 is shown by the test dwelling template

// The shipped data with content that shows the house of level 1 through the test dwelling
// template, whose names list holds the selection, drag and default long-tap components.
void WriteDataWithTheHouseAsADwelling(const std::filesystem::path& folder) {
    std::filesystem::copy(FD_SHIPPED_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::string storage = "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    const std::string config = "Assets/ScriptableObjects/BuildingConfigs/TestDwelling.asset";
    const std::string view = "Assets/Art/Prefabs/Buildings/TestDwelling.prefab";
    const std::vector<std::pair<std::string, nlohmann::json>> assets = {
        {storage,
         {{"class", "BuildingConfigsStorage"},
          {"data", {{"Configs", {{{"BuildingId", kDraggedHouse}, {"Path", config}}}}}}}},
        {config,
         {{"class", "BuildingConfig"},
          {"data", {{"BuildingId", kDraggedHouse}, {"Levels", {{{"Level", 1}, {"View", view}}}}}}}},
        {view, {{"template", std::string(fd::testing::kDwellingViewTemplate)}}},
    };
    test::WriteContentAssets(folder / "content", assets, 'c');
}

// The running game over that data with its catalogue loaded and the test templates registered
// where the process registers templates.
class SelectDragGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDataWithTheHouseAsADwelling(data.Path() / "data");
        game.emplace();
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        fd::testing::RegisterMapObjectViewTemplates(game->Platform().Templates());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        generator = game->Get<IMapObjectsGenerator>();
        ASSERT_NE(generator, nullptr);
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        controller = game->Get<IConstructionController>().get();
    }

    // A verified, movable house of the catalogue placed on the Town map by the map view.
    MapObjectView* PlacedHouse(Vector2Int cell) {
        house = generator->GetMapObjectModel(kDraggedHouse, 1);
        EXPECT_NE(house, nullptr);
        if (house == nullptr) {
            return nullptr;
        }
        house->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        house->MapID(Id_IMapObject(100));
        house->IsVerificated(true);
        house->IsMovable(true);
        town->SetMapObject(cell, house, nullptr);
        MapObjectView* view = town->GetMapObjectById(house->MapID());
        EXPECT_NE(view, nullptr) << game->LogText();
        return view;
    }

    // The ground point in the middle of the Town's cell.
    engine::Vector3 Over(Vector2Int cell) const {
        return town->ConvertToWorldPosFromGrid(
            Vector2F(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f));
    }

    Vector2Int HouseCell() const { return {house->MapPosition().intX(), house->MapPosition().intY()}; }

    fd::testing::TempFolder data;
    std::optional<WholeGame> game;
    std::shared_ptr<IMapObjectsGenerator> generator;
    CityMapView* town = nullptr;
    IConstructionController* controller = nullptr;
    std::shared_ptr<IMapObject> house;
};

// A long tap on the house puts it into move mode: build mode on, the view selected. The finger's
// drag then moves the view cell by cell through the construction controller, keeping the offset
// the finger grabbed it at, and each new cell is told once, while the model keeps the cell it
// stands on until a confirmation; the cancel takes the view home, lets it go and tells of the drag's
// end once, with the cell it stands on.
TEST_F(SelectDragGameTest, ALongTapLiftsTheHouseAndTheDragMovesItCellByCell) {
    MapObjectView* view = PlacedHouse({10, 10});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->DragComponent(), nullptr);
    std::vector<Vector2Int> movedTo;
    std::vector<Vector2Int> ended;
    const signals::ScopedConnection moved = game->Get<MapObjectMovedSignal>()->AddListener(
        [&movedTo](MapObjectView* sender) { movedTo.push_back(sender->GridPosition()); });
    const signals::ScopedConnection end =
        game->Get<SignalMoveObjectEnd>()->AddListener([&ended](Vector2Int cell) { ended.push_back(cell); });

    game->Get<SignalOnLongTapMapObjectView>()->Dispatch(600, Over({10, 10}), view);
    ASSERT_TRUE(controller->IsBuildModeEnabled()) << game->LogText();
    EXPECT_TRUE(view->SelectComponent()->IsSelected());
    EXPECT_EQ(controller->SelectedObjectView(), view);
    EXPECT_EQ(controller->SelectedModel(), house);

    // Grabbed one cell right of the house's cell.
    auto& touchDown = *game->Get<SignalMapObjectViewTouchDown>();
    auto& drag = *game->Get<SignalMapObjectViewDrag>();
    touchDown.Dispatch(view, Over({11, 10}));
    drag.Dispatch(view, Over({11, 10}));
    EXPECT_TRUE(movedTo.empty());
    drag.Dispatch(view, Over({12, 10}));
    EXPECT_EQ(view->GridPosition(), Vector2Int(11, 10));
    EXPECT_EQ(HouseCell(), Vector2Int(10, 10)) << "the held model keeps its cell";
    drag.Dispatch(view, Over({12, 10}));
    drag.Dispatch(view, Over({12, 11}));
    EXPECT_EQ(view->GridPosition(), Vector2Int(11, 11));
    EXPECT_EQ(HouseCell(), Vector2Int(10, 10));
    EXPECT_EQ(movedTo, (std::vector<Vector2Int>{{11, 10}, {11, 11}}));
    EXPECT_EQ(view->DragComponent()->CurrentGridPosition(), Vector2Int(11, 11));
    EXPECT_TRUE(view->IgnoreDepthSort());
    EXPECT_TRUE(ended.empty());

    controller->CancelChangeObject();
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_FALSE(view->SelectComponent()->IsSelected());
    const Vector2Int left = view->GridPosition();
    EXPECT_EQ(left, Vector2Int(10, 10)) << "the cancel takes the house home";
    EXPECT_EQ(HouseCell(), Vector2Int(10, 10));
    EXPECT_EQ(ended, std::vector<Vector2Int>{left});
    EXPECT_FALSE(view->IgnoreDepthSort());

    // Out of build mode the drag moves nothing.
    drag.Dispatch(view, Over({14, 14}));
    EXPECT_EQ(view->GridPosition(), left);
    EXPECT_EQ(movedTo.size(), 2u);
}

}  // namespace select_drag_game_tests
}  // namespace fd::test
