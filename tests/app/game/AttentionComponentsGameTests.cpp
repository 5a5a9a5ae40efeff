/*
 * Runs a whole game with a locally built house and checks when that house's attention bubble
 * appears and disappears. The fixture swaps a scene attentions controller and a recording sound
 * manager into the game's binder, then loads the sectors before a test body starts. Each test
 * builds a house locally, syncs it with a server record and reaches the attention component
 * through the house's view. Results are read from the component, its bubble and the two
 * substitutes, while frames are run by hand so that the game can react.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BuildingService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/triggers/IDarkModeService.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/MapModelFakes.h"
#include "support/SceneAttentionsController.h"
#include "support/WholeGame.h"
#include "triggers/DarkModeService.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attention_components_game_tests {

using fd::testing::WholeGame;

constexpr int kHouse = 1;

// The running game over the shipped data with the sample city loaded, an attentions controller
// that hands out real bubbles (the policies find what the test sets) and the sound effects
// recorded. Every building view of the shipped content lists "BuildingAttentionComponent", so the
// components are the game's, made through its bindings.
class AttentionComponentsGameTest : public ::testing::Test {
protected:
    // The bindings must be in the options before the game is emplaced, since the game is
    // constructed from them. A fatal assertion here also keeps the test body from running, so the
    // tests can use the manager and the maps without checking the start again.
    void SetUp() override {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            // The controller is built from the context's engine, so it can't exist before this
            // callback gets the context. Tests reach it afterwards through the fixture, for
            // instance to change the kinds it finds.
            controller = std::make_unique<fd::testing::SceneAttentionsController>(*context.Engine);
            controller->kinds = AttentionsTypes::Road;
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IBuildingAttentionsController>().ToValue(
                static_cast<IBuildingAttentionsController&>(*controller));
            binder.Bind<ISoundManager>().ToValue(static_cast<ISoundManager&>(sound));
        };
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadSortedSectors(*game, maps));
        manager = game->Get<IGameManager>();
    }

    // Counts over everything recorded since the game started, and only effects played on the
    // SoundFX channel. A test therefore compares two readings instead of expecting an absolute
    // number.
    int NotificationSounds() const {
        return static_cast<int>(
            std::count(sound.effects.begin(), sound.effects.end(),
                       std::make_pair(SfxSoundTypes::NotificationIcon, SoundChannel::SoundFX)));
    }

    // Declaration order matters: members are destroyed in reverse, so the maps and the manager go
    // first, then the game, and last the controller and sound manager that its binder was given by
    // reference. Moving the game above those two would let it outlive them.
    std::unique_ptr<fd::testing::SceneAttentionsController> controller;
    RecordingSoundManager sound;
    std::optional<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<IGameManager> manager;
};

// A house built locally (as rewards are) stands on the map under a temporary id without an
// attention; once the server's records give it the server's id, its attention shows at a later
// frame with nobody asking for it, once, with the notification sound.
TEST_F(AttentionComponentsGameTest, ALocallyBuiltHouseShowsItsAttentionOnceItHasTheServersId) {
    EXPECT_FALSE(game->Logged("No component class is bound for BuildingAttentionComponent"))
        << game->LogText();
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto service = game->Get<BuildingService>();
    // The data is cloned so that the house doesn't work on the entry held by the game's map
    // objects data.
    const auto reward = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1)->Clone();
    std::shared_ptr<IMapObject> built;
    // The callback writes to a local variable, and the check right after it runs no frame, so the
    // model has to arrive before the call returns.
    service->ConstructMapObjectLocal(
        *town, reward, engine::Vector2Int{5, 6},
        [&built](std::shared_ptr<IMapObject> model) { built = std::move(model); });
    ASSERT_NE(built, nullptr) << game->LogText();
    // Temporary ids are negative, which tells them apart from an id such as 900 that a server
    // record brings.
    ASSERT_LT(built->MapID().Value(), 0);
    MapObjectView* view = manager->GetMapView(BusinessSectorsTypes::Town)->GetMapObjectById(built->MapID());
    ASSERT_NE(view, nullptr) << game->LogText();
    auto* attention = dynamic_cast<BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr) << "the game's binding gives the view its attention component";
    ASSERT_TRUE(built->IsConstructed());
    // There is no event to wait for when nothing should happen, so a few frames are run to give
    // the component the chance to show too early.
    game->RunFrames(3);
    EXPECT_FALSE(attention->IsShown()) << "no attention under a temporary id";
    EXPECT_TRUE(attention->IsWaitingForMapId());
    // Taken after the build, so that sounds played up to here don't count towards the one expected
    // below.
    const int soundsBefore = NotificationSounds();

    const auto spawned = std::dynamic_pointer_cast<IMapBuilding>(built);
    ASSERT_NE(spawned, nullptr);
    // The record repeats the house's cell, 5 and 6, as floats and carries the new id. After the
    // sync the same model object answers 900 instead of its negative id.
    const auto record = reward->Clone();
    record->MapPosition(Vector2F(5.0f, 6.0f));
    record->MapID(Id_IMapObject(900));
    service->SyncBuildings({{engine::Vector2Int{5, 6}, spawned}}, {MapObjectData{record}});
    ASSERT_EQ(built->MapID().Value(), 900);
    // Waits on the condition because the bubble comes at some later frame, not within the sync
    // itself.
    ASSERT_TRUE(game->RunUntil([&] { return attention->IsShown(); }));
    EXPECT_FALSE(attention->IsWaitingForMapId());
    const BuildingStatesAttentionView* bubble = attention->StatesAttentionView();
    EXPECT_EQ(bubble->CurrentTarget(), view);
    EXPECT_EQ(bubble->CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_TRUE(bubble->IsVisible());
    // The controller records the map id of its adds, so a component that asked again on a later
    // frame would make this 2.
    EXPECT_EQ(std::count(controller->adds.begin(), controller->adds.end(), 900), 1);
    EXPECT_EQ(NotificationSounds(), soundsBefore + 1);
}

// In dark mode the house's attention shows only while the dark-mode service keeps the view lit:
// the component follows the real service's state and view signals.
TEST_F(AttentionComponentsGameTest, InDarkModeOnlyTheAttentionsOfLitViewsShow) {
    // The kind whose bubble the mode hides unless its view is lit.
    controller->kinds = AttentionsTypes::Requirements;
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto reward = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1)->Clone();
    std::shared_ptr<IMapObject> built;
    game->Get<BuildingService>()->ConstructMapObjectLocal(
        *town, reward, engine::Vector2Int{5, 6},
        [&built](std::shared_ptr<IMapObject> model) { built = std::move(model); });
    ASSERT_NE(built, nullptr) << game->LogText();
    const auto record = reward->Clone();
    record->MapPosition(Vector2F(5.0f, 6.0f));
    record->MapID(Id_IMapObject(901));
    // The house needs its server id first, because no attention shows under a temporary one.
    game->Get<BuildingService>()->SyncBuildings(
        {{engine::Vector2Int{5, 6}, std::dynamic_pointer_cast<IMapBuilding>(built)}},
        {MapObjectData{record}});
    MapObjectView* view = manager->GetMapView(BusinessSectorsTypes::Town)->GetMapObjectById(built->MapID());
    ASSERT_NE(view, nullptr);
    auto* attention = dynamic_cast<BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr);
    // The bubble has to be up before dark mode starts; otherwise the hidden state checked below
    // would prove nothing.
    ASSERT_TRUE(game->RunUntil([&] { return attention->IsShown(); }));
    const BuildingStatesAttentionView* bubble = attention->StatesAttentionView();
    ASSERT_TRUE(bubble->IsVisible());

    const auto darkMode = game->Get<IDarkModeService>();
    // A substitute service might not send the signals that the component listens to, so the
    // concrete type is checked first.
    ASSERT_NE(dynamic_cast<DarkModeService*>(darkMode.get()), nullptr) << "the game's own service";
    darkMode->EnterDarkMode(true);
    game->RunFrames(2);
    // Hidden may mean that the component has no bubble or that it holds an invisible one, and both
    // pass. The bubble is fetched anew at each step, as the earlier pointer may no longer be the
    // component's.
    EXPECT_FALSE(attention->StatesAttentionView() != nullptr &&
                 attention->StatesAttentionView()->IsVisible());
    darkMode->AddAttention(*view);
    game->RunFrames(2);
    ASSERT_NE(attention->StatesAttentionView(), nullptr);
    EXPECT_TRUE(attention->StatesAttentionView()->IsVisible()) << "a lit view keeps its attention";
    // Dark mode is still on here, so taking the view out of the lit ones must be enough to hide
    // the bubble again.
    darkMode->RemoveAttention(*view);
    game->RunFrames(2);
    EXPECT_FALSE(attention->StatesAttentionView() != nullptr &&
                 attention->StatesAttentionView()->IsVisible());
    // The view is no longer lit, so the bubble's return comes from leaving the mode alone.
    darkMode->EnterDarkMode(false);
    game->RunFrames(2);
    ASSERT_NE(attention->StatesAttentionView(), nullptr);
    EXPECT_TRUE(attention->StatesAttentionView()->IsVisible());
}

}  // namespace attention_components_game_tests
}  // namespace fd::test
