#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/ui/hud/ISatisfactionIndicator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/View.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlacedBuildingGame.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/BuildingSiteTemplates.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/mapobjects/components/ConstructionComponent.h"
#include "views/mapobjects/components/IBuildingSitesContainer.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/components/NewConstructionComponent.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace construction_sites_game_tests {

using fd::testing::LevelledKind;
using fd::testing::PlacedBuildingGame;
using fd::testing::WholeGame;

// The sample Town's house still being built, and the one whose construction time has run out.
constexpr long long kHouseMidBuild = 109;
constexpr long long kHouseBuilt = 110;

MapObjectView* ViewOf(CityMapView& town, long long mapId) {
    for (MapObjectView* view : town.Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr && model->MapID().Value() == mapId) {
            return view;
        }
    }
    return nullptr;
}

// The mediators of its class the site got on its own object (a clone's, not its template's): one
// from its first wake, none from later pops.
std::size_t ConstractMediatorsOf(const BuildingSiteView& site) {
    std::size_t count = 0;
    for (ioc::Mediator* mediator : site.Mediators()) {
        const bool own = &mediator->GetGameObject() == &site.GetGameObject();
        count += own && dynamic_cast<ConstractAnimationMediator*>(mediator) != nullptr ? 1 : 0;
    }
    return count;
}

// The game's containers loaded their site and box templates at the start; the house mid-build shows
// its site from its view's initialisation instead of its own sprite, roads and finished buildings
// show none; the finish frees the site back to its pool and the next build start reuses it. A site
// is a view of the context with one mediator, kept through its reuse.
TEST(ConstructionSitesGameTest, TheHouseMidBuildShowsItsSiteUntilTheFinish) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IBuildingSitesContainer> sites = game.Get<IBuildingSitesContainer>();
    const std::shared_ptr<IRewardBoxesContainer> boxes = game.Get<IRewardBoxesContainer>();
    ASSERT_NE(sites, nullptr);
    ASSERT_NE(boxes, nullptr);
    EXPECT_TRUE(sites->IsLoaded());
    EXPECT_EQ(sites->AnimationViewPrefabs().size(), std::size(kSiteTemplateWidths));
    EXPECT_EQ(boxes->AnimationViewPrefabs().size(), std::size(kSiteTemplateWidths));
    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);

    MapObjectView* house = ViewOf(*town, kHouseMidBuild);
    ASSERT_NE(house, nullptr);
    auto* component = house->FindComponent<ConstructionComponent>();
    ASSERT_NE(component, nullptr) << "the plain view lists the construction site";
    BuildingSiteView* site = component->ConstructView();
    ASSERT_NE(site, nullptr) << "shown from the view's initialisation";
    EXPECT_TRUE(site->GetGameObject().IsChildOf(house->GetGameObject()));
    EXPECT_TRUE(site->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(site->IsRegistered());
    EXPECT_EQ(ConstractMediatorsOf(*site), 1u);
    EXPECT_FALSE(house->SpriteRenderer()->IsEnabled());
    // The sample's plain house has no sprite collider of its own; where a view has one, it takes the
    // site's outline (the components' unit tests).
    if (const input::MeshCollider* collider = house->MeshCollider()) {
        EXPECT_EQ(collider->sharedMesh, sites->GetBuildingSiteMesh(site->ViewSize));
    }

    std::size_t shown = 0;
    for (MapObjectView* view : town->Objects()) {
        const auto* construction = view->FindComponent<ConstructionComponent>();
        if (construction != nullptr && construction->ConstructView() != nullptr) {
            ++shown;
        }
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr &&
            (model->MapObjectType() == MapObjectintTypes::Road || model->IsConstructed())) {
            EXPECT_TRUE(construction == nullptr || construction->ConstructView() == nullptr)
                << model->MapID().Value();
        }
    }
    EXPECT_EQ(shown, 1u) << "only the house mid-build";
    MapObjectView* built = ViewOf(*town, kHouseBuilt);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->FindComponent<ConstructionComponent>()->ConstructView(), nullptr);

    const std::shared_ptr<IMapObject> model = house->MapObjectModel();
    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_EQ(component->ConstructView(), nullptr);
    EXPECT_FALSE(site->GetGameObject().ActiveSelf());
    EXPECT_TRUE(house->SpriteRenderer()->IsEnabled());
    model->EventOnMapObjectBuildStarted().Dispatch(*model);
    EXPECT_EQ(component->ConstructView(), site) << "the freed site is reused";
    EXPECT_EQ(ConstractMediatorsOf(*site), 1u) << "a reused site is not mediated again";
}

// A merged dwelling in the game: its timer's start shows a site, its end the reward box at once and
// the site goes half a second later with the house's own sprite hidden; the unlock of a level-2
// result opens a box whose rewards wait, through the game's flying object list, until the opening
// has run.
TEST(ConstructionSitesGameTest, AMergedDwellingShowsItsSiteBoxAndOpening) {
    PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(LevelledKind::Dwelling));
    const std::shared_ptr<IMapObject> house = placed.House(2);
    auto* view = placed.Place<DwellingMapObjectView>(house, {4, 6});
    ASSERT_NE(view, nullptr);
    auto* component = view->FindComponent<NewConstructionComponent>();
    ASSERT_NE(component, nullptr);
    auto* consumer = dynamic_cast<IMergeConsumer*>(house.get());
    ASSERT_NE(consumer, nullptr);

    consumer->OnTimerStarted()->Dispatch();
    BuildingSiteView* site = component->ConstructSite();
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->GetGameObject().IsChildOf(view->GetGameObject()));
    EXPECT_FALSE(component->MainSpriteVisible());

    consumer->OnTimerEnded()->Dispatch();
    BuildingSiteView* box = component->RewardBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(component->ConstructSite(), nullptr);
    for (int frame = 0; frame < 40; ++frame) {
        placed.game->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(component->ConstructSite(), nullptr) << "the site goes after its hiding";
    EXPECT_EQ(component->RewardBox(), box);
    EXPECT_FALSE(component->MainSpriteVisible());

    consumer->OnUnlocked()->Dispatch();
    EXPECT_TRUE(box->Animator()->IsCurrentState(NewConstructionComponent::RewardBoxOpenAnimationStateName));
    ASSERT_NE(component->FlyingObject(), nullptr);
    for (int frame = 0; frame < 60 * 2 && component->FlyingObject() != nullptr; ++frame) {
        placed.game->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(component->FlyingObject(), nullptr) << "the opening ended and let the rewards go";
}

// A dwelling taken off the map with its site, bar and effects out gives every one of them back;
// its view, reused for the next house placed, shows none of them, and the first house's events no
// longer reach it.
TEST(ConstructionSitesGameTest, AViewTakenOffWithItsItemsOutShowsNoneOnItsNextModel) {
    PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(LevelledKind::Dwelling));
    auto canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(placed.game->Get<IWorldSpaceCanvas>());
    ASSERT_NE(canvas, nullptr);
    const std::shared_ptr<IMapObject> first = placed.House(2);
    auto* view = placed.Place<DwellingMapObjectView>(first, {4, 6});
    ASSERT_NE(view, nullptr);
    auto* sites = view->FindComponent<NewConstructionComponent>();
    auto* bars = view->FindComponent<MapObjectProgressBarComponent>();
    auto* effects = view->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(sites, nullptr);
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(effects, nullptr);
    // This start ends before the city map's initialisation, which makes the canvas's pools.
    placed.game->Get<StartCityMapInitializationSignal>()->Dispatch(nullptr);
    ASSERT_TRUE(canvas->PoolsInitialized());
    const std::size_t barsBefore = canvas->ActiveProgressBars().size();

    dynamic_cast<IMergeConsumer&>(*first).OnTimerStarted()->Dispatch();
    bars->AddProgressBar();
    effects->ShowBuildingStartEffect(*first);
    effects->ShowHighlightEffect();
    effects->ShowFireEffect();
    effects->ShowSatisfactionIndicator(SatisfactionState::Happy);
    ASSERT_NE(sites->ConstructSite(), nullptr);
    ASSERT_NE(bars->ConstructionProgressBar(), nullptr);
    ASSERT_NE(effects->BuildingSatisfactionChangeEffect(), nullptr) << placed.game->LogText();
    EXPECT_EQ(canvas->ActiveProgressBars().size(), barsBefore + 1);
    EXPECT_EQ(canvas->BuildEffectsInUse(), 1u);
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 1u);

    placed.town->RemoveMapObject(first->MapID());
    // The view plays its disappearing before its components are disposed.
    for (int frame = 0; frame < 120 && bars->ConstructionProgressBar() != nullptr; ++frame) {
        placed.game->Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(bars->ConstructionProgressBar(), nullptr) << "disposed";
    canvas->OrderProgressBarsNow();
    EXPECT_EQ(canvas->ActiveProgressBars().size(), barsBefore);
    EXPECT_EQ(canvas->BuildEffectsInUse(), 0u);
    EXPECT_EQ(canvas->HighlightEffectsInUse(), 0u);
    EXPECT_EQ(canvas->FireEffectsInUse(), 0u);
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 0u);
    EXPECT_EQ(view->GetGameObject().GetComponentsInChildren<BuildingSiteView>(true).size(), 0u);

    const std::shared_ptr<IMapObject> next = placed.House(2);
    auto* reused = placed.Place<DwellingMapObjectView>(next, {8, 6});
    ASSERT_EQ(reused, view) << "the pooled view serves the next house";
    EXPECT_EQ(sites->ConstructSite(), nullptr);
    EXPECT_EQ(sites->RewardBox(), nullptr);
    EXPECT_EQ(bars->ConstructionProgressBar(), nullptr);
    EXPECT_EQ(effects->BuildingBuildEffect(), nullptr);
    EXPECT_EQ(effects->HighlightEffect(), nullptr);
    EXPECT_EQ(effects->FireEffect(), nullptr);
    EXPECT_EQ(effects->BuildingSatisfactionChangeEffect(), nullptr);
    EXPECT_TRUE(sites->MainSpriteVisible());

    auto& gone = dynamic_cast<IMergeConsumer&>(*first);
    gone.OnTimerStarted()->Dispatch();
    gone.OnTimerEnded()->Dispatch();
    first->EventOnMapObjectBuildStarted().Dispatch(*first);
    for (int frame = 0; frame < 60; ++frame) {
        placed.game->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(sites->ConstructSite(), nullptr) << "the first house's timer no longer reaches the view";
    EXPECT_EQ(sites->RewardBox(), nullptr);
    EXPECT_EQ(effects->BuildingBuildEffect(), nullptr);
    EXPECT_EQ(canvas->BuildEffectsInUse(), 0u);
    EXPECT_EQ(view->GetGameObject().GetComponentsInChildren<BuildingSiteView>(true).size(), 0u);
}

}  // namespace construction_sites_game_tests
}  // namespace fd::test
