/*
 * Follows road attentions through the running game with its own policy, controller and bubble
 * pool, with nothing rebound. Each test loads the sectors, builds a school locally and syncs it
 * with a record to give it a chosen map id. Switching the model's road connection then makes the
 * view's component take or free a bubble, and the controller is asked which bubble belongs to
 * which target. The second test gives the school the map id of a locked sector to show that the
 * two targets stay apart.
 */
#include <memory>
#include <optional>
#include <utility>

#include "city/map/BuildingService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/GameObject.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AttentionData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attention_road_game_tests {

using fd::testing::WholeGame;

constexpr int kSchool = 15;
// The sample Town's open corner sector; its map object takes the map id 10000 + 6.
constexpr int kCornerSector = 6;

// The whole road of an attention in the running game: a model's state changes, its view's
// attention component asks the game's policy, and the game's controller hands out a bubble from
// its pool under the canvas's building attentions parent; a change back frees it.
TEST(AttentionRoadGameTest, ABuildingOffTheRoadShowsTheRoadBubbleUntilItIsConnected) {
    // Declared before the maps and the shared services below, so the game is destroyed after them.
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSortedSectors(game, maps));
    const auto manager = game.Get<IGameManager>();

    // A school (it needs a road) built locally gets the server's id, as a reward building does.
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto service = game.Get<BuildingService>();
    const auto reward = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kSchool, 1)->Clone();
    std::shared_ptr<IMapObject> built;
    service->ConstructMapObjectLocal(
        *town, reward, engine::Vector2Int{5, 6},
        [&built](std::shared_ptr<IMapObject> model) { built = std::move(model); });
    ASSERT_NE(built, nullptr) << game.LogText();
    // Guards the premise: a building that needs no road would give the policy no reason to answer
    // Road, and the wait below would fail for an unrelated cause.
    ASSERT_TRUE(built->IsNeedRoad());
    const auto record = reward->Clone();
    record->MapPosition(Vector2F(5.0f, 6.0f));
    record->MapID(Id_IMapObject(900));
    // The sync replaces the temporary id on the same model, so the view and the controller can
    // both be asked for 900 from here on.
    service->SyncBuildings({{engine::Vector2Int{5, 6}, std::dynamic_pointer_cast<IMapBuilding>(built)}},
                           {MapObjectData{record}});
    ASSERT_EQ(built->MapID().Value(), 900);
    const int mapId = 900;
    MapObjectView* view = manager->GetMapView(BusinessSectorsTypes::Town)->GetMapObjectById(built->MapID());
    ASSERT_NE(view, nullptr);
    auto* attention = dynamic_cast<BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr);

    // Sets the state that calls for the Road attention. The bubble may take some frames to appear,
    // hence the wait.
    built->IsConnectedToGeneralRoad(false);
    ASSERT_TRUE(game.RunUntil([&] { return attention->IsShown(); })) << game.LogText();
    const auto controller = game.Get<IBuildingAttentionsController>();
    // The component and the controller must name the same bubble; a mismatch would mean that the
    // controller's record and the shown bubble had drifted apart.
    BuildingStatesAttentionView* bubble = controller->GetAttentionView(mapId);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble, attention->StatesAttentionView());
    EXPECT_EQ(bubble->CurrentTarget(), view);
    EXPECT_EQ(bubble->CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_TRUE(bubble->IsVisible());
    EXPECT_EQ(bubble->GetGameObject().Parent(), game.Get<IWorldSpaceCanvas>()->BuildingAttentionsParent());

    // No frame is run after this change, so the component has to free its bubble within the setter
    // call.
    built->IsConnectedToGeneralRoad(true);
    EXPECT_FALSE(attention->IsShown()) << "the connection frees the bubble";
    EXPECT_EQ(controller->GetAttentionView(mapId), nullptr);
    // The pointer taken earlier is still read here, which relies on the pool keeping a freed
    // bubble alive instead of destroying it.
    EXPECT_FALSE(bubble->IsRetained()) << "the bubble went back to the pool";
}

// A locked sector's map object takes the sector id + 10000 as its map id, in the number space of
// the server's buildings: a building of map id 10006 and the sector 6 each keep a bubble of their
// own, and freeing one leaves the other.
TEST(AttentionRoadGameTest, ABuildingAndALockedSectorOfTheSameMapIdKeepTheirOwnBubbles) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSortedSectors(game, maps));
    const auto manager = game.Get<IGameManager>();
    const auto controller = game.Get<IBuildingAttentionsController>();

    // The sector is looked up by its own id, 6, while its model answers with the map id 10000 + 6
    // = 10006.
    MapObjectView* sectorView = manager->GetLockedSectorView(BusinessSectorsTypes::Town, kCornerSector);
    ASSERT_NE(sectorView, nullptr) << game.LogText();
    const int sharedId = sectorView->MapObjectModel()->MapID().Value();
    ASSERT_EQ(sharedId, 10000 + kCornerSector);

    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto service = game.Get<BuildingService>();
    const auto reward = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kSchool, 1)->Clone();
    std::shared_ptr<IMapObject> built;
    service->ConstructMapObjectLocal(
        *town, reward, engine::Vector2Int{5, 6},
        [&built](std::shared_ptr<IMapObject> model) { built = std::move(model); });
    ASSERT_NE(built, nullptr) << game.LogText();
    const auto record = reward->Clone();
    record->MapPosition(Vector2F(5.0f, 6.0f));
    // Forces the clash: the school takes 10006 too, so from here on the map id alone can't tell
    // the two objects apart.
    record->MapID(Id_IMapObject(sharedId));
    service->SyncBuildings({{engine::Vector2Int{5, 6}, std::dynamic_pointer_cast<IMapBuilding>(built)}},
                           {MapObjectData{record}});
    ASSERT_EQ(built->MapID().Value(), sharedId);
    // Must find the school's view although the sector answers to the same number; the bubble's
    // target is compared with this view below.
    MapObjectView* buildingView =
        manager->GetMapView(BusinessSectorsTypes::Town)->GetMapObjectById(built->MapID());
    ASSERT_NE(buildingView, nullptr);
    auto* buildingAttention = dynamic_cast<BuildingAttentionComponent*>(buildingView->AttentionComponent());
    auto* sectorAttention = dynamic_cast<BuildingAttentionComponent*>(sectorView->AttentionComponent());
    ASSERT_NE(buildingAttention, nullptr);
    ASSERT_NE(sectorAttention, nullptr);

    built->IsConnectedToGeneralRoad(false);
    ASSERT_TRUE(game.RunUntil([&] { return buildingAttention->IsShown(); })) << game.LogText();
    // The sector's attention is shown directly, without asking a policy, and with a kind other
    // than Road. If the two shared a bubble, the second kind would overwrite the first.
    sectorAttention->ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    ASSERT_TRUE(sectorAttention->IsShown()) << game.LogText();

    // Both pointers are kept so that the lookups after the release can be compared with the
    // bubbles handed out before it.
    BuildingStatesAttentionView* buildingBubble = buildingAttention->StatesAttentionView();
    BuildingStatesAttentionView* sectorBubble = sectorAttention->StatesAttentionView();
    ASSERT_NE(buildingBubble, nullptr);
    EXPECT_NE(sectorBubble, buildingBubble) << "each object has a bubble of its own";
    EXPECT_EQ(buildingBubble->CurrentTarget(), buildingView);
    EXPECT_EQ(buildingBubble->CurrentAttentionsType(), AttentionsTypes::Road);
    // A plain number looks up the building, while the sector needs its target kind beside the id.
    // For 10006 the two lookups must give different bubbles.
    EXPECT_EQ(controller->GetAttentionView(sharedId), buildingBubble);
    EXPECT_EQ(controller->GetAttentionView({AttentionTargetKind::LockedArea, sharedId}), sectorBubble);

    // Frees only the school's bubble. With a record kept by number alone, this would also drop the
    // sector's entry, so the sector is looked up again afterwards.
    built->IsConnectedToGeneralRoad(true);
    EXPECT_FALSE(buildingAttention->IsShown());
    EXPECT_EQ(controller->GetAttentionView(sharedId), nullptr);
    EXPECT_TRUE(sectorAttention->IsShown()) << "the building's bubble went, the sector's stays";
    EXPECT_EQ(controller->GetAttentionView({AttentionTargetKind::LockedArea, sharedId}), sectorBubble);
    // The kind is checked as well as the pointer, because a bubble that stayed in place could
    // still have been reset by the release.
    EXPECT_EQ(sectorBubble->CurrentAttentionsType(), AttentionsTypes::Requirements);
}

}  // namespace attention_road_game_tests
}  // namespace fd::test
