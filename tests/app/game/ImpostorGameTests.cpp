#include <memory>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "views/map/MapObjectViewTemplates.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/rendering/CameraRendererItem.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/CameraRendererSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace impostor_game_tests {

using fd::testing::WholeGame;

constexpr int kCaptain = 4;
// A character of no sample record, shown by a 3D model beside the captain.
constexpr int kWalker = 8;

// The whole game, ready.
class ImpostorGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        manager = game->Get<CameraRendererManager>();
        ASSERT_NE(manager, nullptr);
        hello = game->Get<SignalShowBubble>()->AddListener(
            [this](const BubbleServerData& bubble) { hellos.push_back(bubble.Dialog.Location.Id); });
    }

    // A character as the game scene stands one on the Town, shown by a 3D model (a body with a
    // renderer), on a cell beside the captain.
    MapCharacterView& ThreeDCharacter() {
        auto* captain =
            dynamic_cast<MapCharacterView*>(game->Get<IGameManager>()->GetMapCharacterView(kCaptain));
        EXPECT_NE(captain, nullptr);
        engine::GameObject& object = game->Engine().CreateGameObject(
            "MapCharacter " + std::to_string(kWalker), captain->GetGameObject().Parent());
        object.SetActive(false);
        MapCharacterView& view = BuildMapCharacterView(object);
        engine::GameObject& model = object.CreateChild("Model3D");
        model.SetActive(false);
        model.CreateChild("Body").AddComponent<engine::Renderer>();
        view._characterId = kWalker;
        view._businessSectorType = BusinessSectorsTypes::Town;
        view.StartCell = engine::Vector2Int{24, 21};
        view._Enabled3DModel = true;
        view._Model3D = &model;
        object.SetActive(true);
        game->RunFrames(1);
        return view;
    }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<CameraRendererManager> manager;
    std::vector<int> hellos;
    signals::ScopedConnection hello;
};

// The shipped settings give the characters and the cars their groups, on the layers the scene
// names "Character" and "Cars", each with two levels of detail.
TEST_F(ImpostorGameTest, TheShippedSettingsGiveTheCharactersAndTheCarsTheirGroups) {
    ASSERT_NE(manager->Settings(), nullptr) << game->LogText();
    const std::vector<std::shared_ptr<RenderGroup>>& groups = manager->Settings()->groups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->name, "characters");
    EXPECT_EQ(input::LayerMask::LayerToName(groups[0]->layer), "Character");
    EXPECT_EQ(groups[1]->name, "cars");
    EXPECT_EQ(input::LayerMask::LayerToName(groups[1]->layer), "Cars");
    for (const auto& group : groups) {
        EXPECT_TRUE(group->enabled) << group->name;
        EXPECT_GT(group->frameRate, 0) << group->name;
        EXPECT_EQ(group->renderGroupLODs.size(), 2u) << group->name;
        ASSERT_NE(group->material, nullptr) << group->name;
        EXPECT_GE(group->LastLODIndex(), 0) << group->name << ": the camera's zoom chose a level";
    }
}

// A character shown by a 3D model is drawn by its impostor: hidden at first (its collider off, and
// never refreshed); shown, its camera renders at the group's
// rate with the model's own renderer off between renders, and a finger's tap says hello. Destroyed,
// it leaves the impostor renderer.
TEST_F(ImpostorGameTest, AThreeDCharacterIsDrawnByItsImpostorOnceShown) {
    MapCharacterView& view = ThreeDCharacter();
    auto* item = dynamic_cast<CameraRendererItem*>(view.RendererItem());
    ASSERT_NE(item, nullptr) << game->LogText();
    EXPECT_EQ(manager->ItemCount(), 1u);
    EXPECT_FALSE(view.IsVisible());
    engine::Renderer* body = view._Model3D->GetChild(0).GetComponent<engine::Renderer>();
    game->RunFrames(30);
    EXPECT_EQ(item->Camera()->Renders(), 0) << "a hidden character is not refreshed";
    const auto* collider = view.GetGameObject().GetComponent<input::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsEnabled()) << "a finger's tap finds nothing";

    view.SetVisible(true);
    const int before = item->Camera()->Renders();
    game->RunFrames(60);
    const int renders = item->Camera()->Renders() - before;
    EXPECT_GE(renders, item->TargetFPS() - 1) << "about its rate in one second";
    EXPECT_LE(renders, item->TargetFPS() + 2);
    EXPECT_FALSE(body->IsEnabled()) << "the model's own renderer is on only while its camera renders";
    EXPECT_EQ(item->outputRenderTexture->Width(), item->TargetSize());

    EXPECT_TRUE(collider->IsEnabled());
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kWalker));
    EXPECT_EQ(hellos, std::vector<int>{kWalker});

    engine::GameObject* model = view._Model3D.Get();
    view.DestroyObject();
    EXPECT_EQ(manager->ItemCount(), 0u);
    EXPECT_TRUE(body->IsEnabled()) << "the model's renderer is back as it was";
    EXPECT_EQ(manager->ItemOf(*model), nullptr);
}

}  // namespace impostor_game_tests
}  // namespace fd::test
