/*
 * Takes a dwelling view through its life inside a running game. The test registers and builds a
 * template, clones it twice under the town's map view, and checks the injected services and the
 * components created. One clone is then given a model, placed on the grid, selected, deselected
 * and disposed, while the other serves to compare components and to show that warnings are not
 * repeated per view. The order matters: templates are registered before the build, and the model
 * is attached before the view is placed.
 */
#include <memory>
#include <string>

#include "app/gamemanager/IGameManager.h"
#include "city/mapobjects/IMapBuilding.h"
#include "data/settings/ICityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "support/MapObjectViewTemplates.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/BuildingAnimationsComponent.h"
#include "views/mapobjects/MapObjectDrag.h"
#include "views/mapobjects/MapObjectSelect.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

// A dwelling view cloned into the running game registers with the game's context as it wakes: it
// gets the game's services and the component classes the city map bindings bind (the names whose
// classes have not landed are skipped with one warning each, however many views ask), and it
// works through a whole use on its sector's map: placed, selected through the game manager,
// disposed.
TEST(MapObjectViewGameTest, AViewOfTheGameGetsItsServicesAndBoundComponents) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    fd::testing::RegisterMapObjectViewTemplates(game.Platform().Templates());
    // The built object is only the source for Instantiate; the test owns it, and the views under
    // test are its clones.
    const std::unique_ptr<engine::GameObject> dwelling =
        game.Platform().Templates().Build(fd::testing::kDwellingViewTemplate);
    ASSERT_NE(dwelling, nullptr);
    const auto manager = game.Get<IGameManager>();
    CityMapView* town = manager->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);

    // Parented to the town's map object, which places the view inside the game's hierarchy;
    // IsRegistered below confirms that it found its context.
    auto* view = engine::Instantiate(*dwelling, &town->GetGameObject())->GetComponent<MapObjectView>();
    auto* second = engine::Instantiate(*dwelling, &town->GetGameObject())->GetComponent<MapObjectView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(view->IsRegistered());
    EXPECT_NE(view->Binder(), nullptr);
    EXPECT_NE(view->jCityMapSettings, nullptr);
    EXPECT_NE(view->jResourcesManager, nullptr);
    EXPECT_NE(view->jConstructionController, nullptr);
    EXPECT_NE(view->jGameManager, nullptr);
    EXPECT_NE(view->jUIManager, nullptr);
    EXPECT_NE(view->jSignalReloadApplication, nullptr);

    // Asserted, not expected, because the lines below index up to 2. The components are also
    // checked for their order.
    ASSERT_EQ(view->Components().size(), 3u);
    EXPECT_EQ(view->Components()[0].type, std::type_index(typeid(MapObjectSelect)));
    EXPECT_EQ(view->Components()[1].type, std::type_index(typeid(MapObjectDrag)));
    EXPECT_EQ(view->Components()[2].type, std::type_index(typeid(BuildingAnimationsComponent)));
    EXPECT_EQ(second->Components().size(), 3u);
    // Two views have asked for this name by now, so a warning per view would count 2.
    EXPECT_EQ(game.LogCount("No component class is bound for StaticAnimationsComponent"), 1u);
    EXPECT_EQ(game.LogCount("No component class is bound for BlockByPathComponent"), 1u);

    const std::shared_ptr<IMapBuilding> model = game.Get<IMapBuilding>();
    model->Dimensions(Vector2F(2.0f, 2.0f));
    // The same sector as the map view that the clone was placed under.
    model->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    view->InitializeView(model);
    view->SetGridPosition({3, 4});
    view->OnPositionSet();
    // The scale is read from the game's settings, so the expectation follows them: cell (3, 4) at
    // a scale of 2 would lie at (6, 8).
    const float scale = game.Get<ICityMapSettings>()->GridCellScale();
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().x, 3.0f * scale);
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().y, 4.0f * scale);
    // The placement has to reach the model too, not just the view's own position.
    EXPECT_EQ(model->MapPosition().intX(), 3);
    EXPECT_EQ(view->GetGameObject().GetComponents<input::MeshCollider>().size(), 1u);

    // Selection is switched on the view's component but read back from the game manager, which
    // shows that the two are connected; deselecting must leave the manager with null, not the old
    // view.
    view->SelectComponent()->ChangeSelect(true);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), view);
    view->SelectComponent()->ChangeSelect(false);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), nullptr);

    // Taken while the view is alive: after disposal the raw pointer can't be used to ask whether
    // the object is gone, whereas this reference then gives null.
    const engine::ObjectRef<MapObjectView> ref(view);
    view->DisposeView();
    game.RunFrames(2);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace fd::test
