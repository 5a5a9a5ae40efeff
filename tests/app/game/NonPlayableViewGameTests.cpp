#include <any>
#include <memory>
#include <typeindex>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/MapObjectViewTemplates.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/MapObjectDarkComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/kinds/NonPlayableView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace non_playable_view_game_tests {

using fd::testing::WholeGame;

// The non-playable view of the game's own template, cloned into the running game, makes its model
// as it wakes and runs the whole building-view use on it: placed on the town's map (its model takes
// the cell), its colliders made, its static animations switched on for a built model, tapped (the
// punch, and no panel: it shows no building), shown and hidden, and disposed with its model.
// Nothing of it
// reaches for a member its model is not, and nothing is logged as an error of it.
TEST(NonPlayableViewGameTest, TheViewMakesItsOwnModelAndRunsAWholeUseOnIt) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Platform().Templates().Has(kNonPlayableViewTemplate));
    const std::unique_ptr<engine::GameObject> scenery =
        game.Platform().Templates().Build(kNonPlayableViewTemplate);
    ASSERT_NE(scenery, nullptr);
    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    std::vector<std::type_index> panels;
    signals::ScopedConnection opened = game.Get<ShowWindowSignal>()->AddListener(
        [&](std::type_index type, const std::any& /*argument*/) { panels.push_back(type); });
    game.ClearLog();

    auto* view = engine::Instantiate(*scenery, &town->GetGameObject())->GetComponent<NonPlayableView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsRegistered());
    std::shared_ptr<INonPlayableBuilding> model = view->OwnModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(view->Model(), std::static_pointer_cast<IMapObjectViewModel>(model));
    EXPECT_EQ(view->MapObjectModel(), nullptr) << "the model is no map object";
    EXPECT_EQ(view->MapBuildingModel(), nullptr);
    EXPECT_EQ(view->GridDimensions(), engine::Vector2Int(1, 1));
    EXPECT_FALSE(view->IsMovable());
    // The components its kind lists that have a class.
    ASSERT_EQ(view->Components().size(), ViewComponentNames::kNonPlayableView.size());
    EXPECT_EQ(view->Components()[0].Type(), std::type_index(typeid(MapObjectStaticAnimations)));
    EXPECT_EQ(view->Components()[1].Type(), std::type_index(typeid(GlobalMapObjectDarkComponent)));

    view->SetGridPosition({5, 7});
    view->OnPositionSet();
    EXPECT_EQ(model->MapPosition().intX(), 5);
    EXPECT_EQ(model->MapPosition().intY(), 7);
    const float scale = game.Get<ICityMapSettings>()->GridCellScale();
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().x, 5.0f * scale);
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().y, 7.0f * scale);
    EXPECT_EQ(view->MapId(), model->MapID());

    auto* animations = view->GetViewComponent<MapObjectStaticAnimations>();
    ASSERT_NE(animations, nullptr);
    animations->SwitchAnimationsRenders(true);
    EXPECT_TRUE(animations->IsEnabled) << "the model is built";

    game.RunFrames(3);
    ASSERT_TRUE(view->Appear);
    view->OnMapObjectViewTap();
    EXPECT_TRUE(view->ScaleTween().IsActive()) << "the tap's punch";
    game.RunFrames(60);
    EXPECT_TRUE(panels.empty());

    view->SetVisible(false);
    EXPECT_FALSE(view->IsVisible());
    view->SetVisible(true);
    EXPECT_TRUE(view->IsVisible());

    // The view keeps its model as long as it lives, and no longer.
    const std::weak_ptr<INonPlayableBuilding> held = model;
    model.reset();
    EXPECT_NE(view->Model(), nullptr);
    const engine::ObjectRef<NonPlayableView> ref(view);
    view->DisposeView();
    game.RunFrames(2);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(game.LogCount("is not a building"), 0u) << game.LogText();
    EXPECT_EQ(game.LogCount("Can't switch animations"), 0u) << game.LogText();
    EXPECT_EQ(game.LogCount("No component class is bound"), 0u) << game.LogText();
}

}  // namespace non_playable_view_game_tests
}  // namespace fd::test
