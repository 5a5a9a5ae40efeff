#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/gamemanager/IGameManager.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/map/IConstructionController.h"
#include "city/mapobjects/IMapObject.h"
#include "citylife/IBuildingAttentionsController.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/shop/BuildingItemData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/MapModelFakes.h"
#include "support/SceneAttentionsController.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

constexpr int kHouse = 1;

// The running game over the shipped data with the sample city loaded, an attentions controller
// that hands out real bubbles (the policies find what the test sets) and the sound effects
// recorded. Every building view of the shipped content lists "BuildingAttentionComponent", so the
// components are the game's, made through its bindings.
class AttentionComponentsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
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
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        manager = game->Get<IGameManager>();
        ASSERT_TRUE(game->RunUntil([this] {
            return std::none_of(maps.begin(), maps.end(), [this](const auto& entry) {
                return manager->GetMapView(entry.first)->IsSorting();
            });
        }));
    }

    void TearDown() override { input::LayerMask::ResetNames(); }

    // A ground to place on and a camera over the middle of the Town's free cells.
    void GroundAndCamera() {
        input::LayerMask::SetLayerName(5, "Ground");
        engine::GameObject& ground = game->Engine().CreateGameObject("Ground");
        ground.SetLayer(5);
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
        engine::GameObject& camera = game->Engine().CreateGameObject("Main Camera");
        camera.SetTag(std::string(input::Camera::kMainCameraTag));
        camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        const auto town = maps.at(BusinessSectorsTypes::Town);
        const engine::Vector2Int centre = town->GetEmptyCells().at(town->GetEmptyCells().size() / 2);
        camera.GetTransform().SetPosition(
            {static_cast<float>(centre.x) + 0.5f, 50.0f, static_cast<float>(centre.y) + 0.5f});
        camera.AddComponent<input::Camera>();
    }

    int NotificationSounds() const {
        return static_cast<int>(
            std::count(sound.effects.begin(), sound.effects.end(),
                       std::make_pair(SfxSoundTypes::NotificationIcon, SoundChannel::SoundFX)));
    }

    std::unique_ptr<fd::testing::SceneAttentionsController> controller;
    RecordingSoundManager sound;
    std::optional<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<IGameManager> manager;
};

// A house bought in the shop stands under its temporary id without an attention; once the local
// server has given it its id, its attention shows at a later frame with nobody asking, once, with
// the notification sound.
TEST_F(AttentionComponentsGameTest, ABoughtHouseShowsItsAttentionOnceTheServerGaveItsId) {
    EXPECT_FALSE(game->Logged("No component class is bound for BuildingAttentionComponent"))
        << game->LogText();
    GroundAndCamera();
    BuildingItemData item;
    item.Id = kHouse;
    item.Instance = std::make_shared<BuildingInstanceData>();
    item.Instance->BuildingLevel = 1;
    item.Instance->Index = 4;
    item.CacheSectorType = BusinessSectorsTypes::Town;
    const auto construction = game->Get<IConstructionController>();
    std::optional<bool> answer;
    construction->CreateMapObject(item, engine::Vector3::Zero(), [&answer](bool placed) { answer = placed; });
    ASSERT_TRUE(game->RunUntil([&answer] { return answer.has_value(); }));
    ASSERT_EQ(answer, true) << game->LogText();
    const auto house = construction->SelectedModel();
    ASSERT_NE(house, nullptr);
    MapObjectView* view = manager->GetMapView(BusinessSectorsTypes::Town)->GetMapObjectById(house->MapID());
    ASSERT_NE(view, nullptr);
    auto* attention = dynamic_cast<BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr) << "the game's binding gives the view its attention component";
    const int soundsBefore = NotificationSounds();

    construction->ConfirmChangeObject();
    ASSERT_LT(house->MapID().Value(), 0);
    EXPECT_FALSE(attention->IsShown()) << "no attention under a temporary id";
    ASSERT_TRUE(game->RunUntil([&] { return house->MapID().Value() >= 1; })) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return attention->IsShown(); }))
        << "constructed " << house->IsConstructed() << ", waiting " << attention->IsWaitingForMapId();
    const BuildingStatesAttentionView* bubble = attention->StatesAttentionView();
    EXPECT_EQ(bubble->CurrentTarget(), view);
    EXPECT_EQ(bubble->CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_EQ(std::count(controller->adds.begin(), controller->adds.end(), house->MapID().Value()), 1);
    EXPECT_EQ(NotificationSounds(), soundsBefore + 1);
}

}  // namespace
}  // namespace fd::test
