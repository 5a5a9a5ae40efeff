#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "citylife/attentions/components/RewardAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectViewTemplates.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/DefaultLongTapComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/components/NewConstructionComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_object_view_bindings_game_tests {

using fd::testing::WholeGame;

// Every name of the component table is either bound by the game's binding groups or listed as
// awaiting its class, never both: a class that lands leaves the list, and a name in neither (a
// binding lost) would make every view that lists it go without it. The start of the sample city
// makes its views without a warning.
TEST(MapObjectViewGameTest, EveryComponentNameIsBoundOrAwaitsItsClass) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    for (std::string_view name : ViewComponentNames::kAll) {
        const bool bound = binder.HasBinding<IMapObjectViewComponent>(std::string(name));
        EXPECT_NE(bound, ViewComponentNames::IsAwaitingClass(name))
            << name
            << (bound ? " is bound and still listed as awaiting its class"
                      : " is neither bound nor awaiting its class");
    }
    for (std::string_view name : ViewComponentNames::kAwaitingClass) {
        EXPECT_TRUE(ViewComponentNames::IsKnown(name)) << name;
    }
    // The sample city's views were made on the way: none of them warned.
    EXPECT_EQ(game.LogCount("No component class is bound"), 0u) << game.LogText();
}

// A dwelling view cloned into the running game registers with the game's context as it wakes: it
// gets the game's services and the component classes the city map bindings bind (the names whose
// classes have not landed are skipped without a warning), and it
// works through a whole use on its sector's map: placed, selected through the game manager,
// disposed.
TEST(MapObjectViewGameTest, AViewOfTheGameGetsItsServicesAndBoundComponents) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    fd::testing::RegisterMapObjectViewTemplates(game.Platform().Templates());
    const std::unique_ptr<engine::GameObject> dwelling =
        game.Platform().Templates().Build(fd::testing::kDwellingViewTemplate);
    ASSERT_NE(dwelling, nullptr);
    const auto manager = game.Get<IGameManager>();
    CityMapView* town = manager->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);

    auto* view = engine::Instantiate(*dwelling, &town->GetGameObject())->GetComponent<MapObjectView>();
    auto* second = engine::Instantiate(*dwelling, &town->GetGameObject())->GetComponent<MapObjectView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(view->IsRegistered());
    EXPECT_NE(view->Binder(), nullptr);
    EXPECT_NE(view->jServices->jCityMapSettings, nullptr);
    EXPECT_NE(view->jServices->jResourcesManager, nullptr);
    EXPECT_NE(view->jServices->jConstructionController, nullptr);
    EXPECT_NE(view->jServices->jGameManager, nullptr);
    EXPECT_NE(view->jServices->jUIManager, nullptr);
    EXPECT_NE(view->jServices->jSignalReloadApplication, nullptr);

    ASSERT_EQ(view->Components().size(), 18u);
    const std::type_index expected[] = {
        typeid(MapObjectSelect),
        typeid(MapObjectDrag),
        typeid(MapObjectStaticAnimations),
        typeid(MapObjectProgressBarComponent),
        typeid(MapObjectsVFXComponent),
        typeid(BuildingAttentionComponent),
        typeid(ColorHighlightComponent),
        typeid(DefaultLongTapComponent),
        typeid(DwellingSemiTransparentComponent),
        typeid(DwellingObjectAnimationComponent),
        typeid(CitizenGiftBuildingComponent),
        typeid(BuildingAnimationsComponent),
        typeid(NewConstructionComponent),
        typeid(BuildingPlacementLockerComponent),
        typeid(HintFocusComponent),
        typeid(RewardAttentionComponent),
        typeid(AnimationWorkerTweetiComponent),
        typeid(BlockByPathComponent),
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(view->Components()[i].Type(), expected[i]) << i;
    }
    EXPECT_EQ(second->Components().size(), 18u);
    // Every name the views list is bound by the game or awaits its class: none is warned about.
    EXPECT_EQ(game.LogCount("No component class is bound"), 0u) << game.LogText();
    // The attention component hears the game's signals.
    const auto* attention = dynamic_cast<const BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr);
    EXPECT_NE(attention->jServices->jSignalReloadApplication, nullptr);
    EXPECT_NE(attention->jServices->jDarkModeStateChangedSignal, nullptr);
    EXPECT_NE(attention->jServices->jDarkModeViewAddedSignal, nullptr);
    EXPECT_NE(attention->jServices->jDarkModeViewRemovedSignal, nullptr);
    EXPECT_NE(attention->jServices->jConstructionController, nullptr);
    // The views of one context share their components' services.
    const auto* secondAttention =
        dynamic_cast<const BuildingAttentionComponent*>(second->AttentionComponent());
    ASSERT_NE(secondAttention, nullptr);
    EXPECT_EQ(secondAttention->jServices.Get(), attention->jServices.Get());

    const std::shared_ptr<IMapBuilding> model = game.Get<IMapBuilding>();
    model->Dimensions(Vector2F(2.0f, 2.0f));
    model->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    view->InitializeView(model);
    view->SetGridPosition({3, 4});
    view->OnPositionSet();
    const float scale = game.Get<ICityMapSettings>()->GridCellScale();
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().x, 3.0f * scale);
    EXPECT_FLOAT_EQ(view->WorldSpacePosition().y, 4.0f * scale);
    EXPECT_EQ(model->MapPosition().intX(), 3);
    // The collider cut from the art's picture and the flat quad over the footprint.
    EXPECT_EQ(view->GetGameObject().GetComponents<input::MeshCollider>().size(), 2u);

    view->SelectComponent()->ChangeSelect(true);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), view);
    view->SelectComponent()->ChangeSelect(false);
    EXPECT_EQ(manager->CurrentSelectedObjectView(), nullptr);

    const engine::ObjectRef<MapObjectView> ref(view);
    view->DisposeView();
    game.RunFrames(2);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace map_object_view_bindings_game_tests
}  // namespace fd::test
