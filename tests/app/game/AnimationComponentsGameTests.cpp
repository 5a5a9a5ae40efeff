#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BlockService.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/MapObjectViewTemplates.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace animation_components_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

constexpr const char* kAnimatedTemplate = "Buildings/TestAnimatedDecorationView";

// An unmovable rock: a building that cannot be moved, with nothing to tear down when it goes.
class Rock final : public MapBuilding {
public:
    void RemoveMapObject() override {}
};

// The sample city loaded into the running game, with a template of a decoration view (whose list
// names the material modes, the dwelling animation and the block component) that carries an
// animator.
class AnimationComponentsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        game->Platform().Templates().Register(kAnimatedTemplate, [](engine::GameObject& root) {
            root.AddComponent<engine::Animator>();
            fd::testing::BuildViewTemplate<fd::testing::TestDecorationView>(root, 20);
        });
        town = maps.at(BusinessSectorsTypes::Town);
    }

    // A view of the template on the Town's map view, showing `model` at `cell`.
    MapObjectView& PlaceView(const std::shared_ptr<IMapBuilding>& model, Vector2Int cell) {
        m_template = game->Platform().Templates().Build(kAnimatedTemplate);
        CityMapView* mapView = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        auto* view =
            engine::Instantiate(*m_template, &mapView->GetGameObject())->GetComponent<MapObjectView>();
        view->InitializeView(model);
        view->SetGridPosition(cell);
        view->OnPositionSet();
        return *view;
    }

    // A movable building of the Town at `cell`, one cell in size, on the Town's map.
    std::shared_ptr<IMapBuilding> PlaceModel(Vector2Int cell, int level) {
        const std::shared_ptr<IMapBuilding> model = game->Get<IMapBuilding>();
        model->MapID(Id_IMapObject(++m_mapId));
        model->Level(level);
        model->Dimensions(Vector2F(1.0f, 1.0f));
        model->IsMovable(true);
        model->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        town->AddObject(model, cell);
        return model;
    }

    // A free cell of the Town whose side neighbours and their neighbours are free and unlocked.
    bool FindOpenGround(Vector2Int& found) const {
        const ICityGrid& grid = town->CityGrid();
        const auto open = [&](int x, int y) {
            return grid.Contains(x, y) && grid.GetMapObject(Vector2F(x, y)) == nullptr &&
                   (town->SubLockedMap() == nullptr ||
                    !town->SubLockedMap()->ContainsLockedSectors({x, y}, {1, 1}));
        };
        for (int x = 2; x < grid.Width() - 2; ++x) {
            for (int y = 2; y < grid.Height() - 2; ++y) {
                bool all = true;
                for (int dx = -2; dx <= 2 && all; ++dx) {
                    for (int dy = -2; dy <= 2 && all; ++dy) {
                        all = open(x + dx, y + dy);
                    }
                }
                if (all) {
                    found = {x, y};
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<ICityMap> town;

private:
    std::unique_ptr<engine::GameObject> m_template;
    int m_mapId = 91000;
};

// A building set up in a pocket walled in by rocks is blocked once the game's block service has
// computed the Town: it holds its cell and shows the Blocked mode, and so does a new view of it;
// when a rock goes, the next pass frees the pocket and the building with it.
TEST_F(AnimationComponentsGameTest, ABuildingInAWalledPocketIsBlockedUntilTheWallOpens) {
    const std::shared_ptr<BlockService> service = game->Get<BlockService>();
    Vector2Int pocket;
    ASSERT_TRUE(FindOpenGround(pocket));
    std::vector<std::shared_ptr<Rock>> wall;
    for (const Vector2Int side : {Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{0, 1}}) {
        auto rock = std::make_shared<Rock>();
        rock->MapID(Id_IMapObject(90000 + static_cast<int>(wall.size())));
        rock->Dimensions(Vector2F(1, 1));
        rock->IsMovable(false);
        rock->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        town->AddObject(rock, pocket + side);
        wall.push_back(rock);
    }
    const std::shared_ptr<IMapBuilding> model = PlaceModel(pocket, 1);
    MapObjectView& view = PlaceView(model, pocket);
    auto* block = view.GetViewComponent<BlockByPathComponent>();
    ASSERT_NE(block, nullptr) << "the game binds the block component";
    ASSERT_NE(view.SemiTransparentComponent(), nullptr);
    model->Init();
    EXPECT_FALSE(block->IsBlocked()) << "the Town is not computed yet";

    service->Init();
    service->PostInit();
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_TRUE(view.SemiTransparentComponent()->ActiveMods().contains(MaterialMode::Blocked));
    const Id<IBusinessSector> townId{static_cast<int>(BusinessSectorsTypes::Town)};
    EXPECT_TRUE(
        game->Get<IGridBlockerService>()->GetBlockedState(townId, pocket, {BlockReason::UnmovableBlockPath}));

    // The map's upgrade gives the same model a new view: it is blocked at once.
    view.DisposeComponents();
    MapObjectView& upgraded = PlaceView(model, pocket);
    block = upgraded.GetViewComponent<BlockByPathComponent>();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_TRUE(upgraded.SemiTransparentComponent()->ActiveMods().contains(MaterialMode::Blocked));

    int executed = 0;
    const signals::ScopedConnection counting =
        game->Get<SignalOnRecaclutationExecuted>()->AddListener([&executed] { ++executed; });
    town->RemoveMapObject(wall[0]);
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(wall[0]);
    ASSERT_TRUE(game->RunUntil([&] { return executed == 1; }));
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_FALSE(upgraded.SemiTransparentComponent()->ActiveMods().contains(MaterialMode::Blocked));
    EXPECT_FALSE(game->Get<IGridBlockerService>()->IsBlocked(townId, pocket));
    service->Dispose();
}

// A building whose first level is not built shows "Idle"; once the local server has confirmed its
// upgrade and the building takes the confirmation, the game's signal turns it to "Work".
TEST_F(AnimationComponentsGameTest, TheServersUpgradeConfirmationTurnsTheBuildingToWork) {
    const std::shared_ptr<IMapBuilding> model = PlaceModel({1, 1}, 0);
    MapObjectView& view = PlaceView(model, {1, 1});
    ASSERT_NE(view.GetViewComponent<DwellingObjectAnimationComponent>(), nullptr);
    engine::Animator* animator = view.Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_FALSE(animator->GetBool("Work"));

    bool confirmed = false;
    game->Get<IBuildingEndpoints>()->UpgradeMapObject(model->MapID().Value(), [&confirmed, model] {
        model->Level(1);
        model->OnUpgradeMapObjectSuccess();
        confirmed = true;
    });
    EXPECT_TRUE(animator->GetBool("Idle")) << "nothing before the server answers";
    ASSERT_TRUE(game->RunUntil([&] { return confirmed; })) << game->LogText();
    EXPECT_TRUE(animator->GetBool("Work"));
    EXPECT_FALSE(animator->GetBool("Idle"));
}

}  // namespace animation_components_game_tests
}  // namespace fd::test
