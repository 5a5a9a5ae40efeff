#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/map/CloudMediator.h"
#include "city/map/CloudsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/hud/worldbuttons/CloudWorldButtonView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace clouds_game_tests {

using fd::testing::WholeGame;

// The sample clouds: 1 over the Town's sector 2, priced 200 coins (the sector's record is at
// level 0, which no way of opening takes, so opening the cloud leaves it locked); 2 over the Farm's free
// sectors 4 and 5 beside open ground, a level condition the player meets, a reward of 5 hard currency; 3 over
// the Farm's sector 3, whose neighbours are all under cloud 2.
constexpr int kPricedCloud = 1;
constexpr int kFreeCloud = 2;
constexpr int kFarCloud = 3;
// The house this test hides in sector 4, under the free cloud.
constexpr int kHiddenHouse = 520;

class CloudsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample data with a house hidden in the free cloud's sector 4 (in the sample's own
        // copy numbering no further house fits, so this test adds it to a copy of its own).
        std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), m_data.Path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path farmFile = m_data.Path() / "city" / "farm.json";
        nlohmann::json farm;
        {
            std::ifstream in(farmFile);
            in >> farm;
        }
        farm["map_buildings"].push_back({{"building_map_id", kHiddenHouse},
                                         {"building_id", 1},
                                         {"building_logic_type", 1},
                                         {"building_level", 1},
                                         {"building_position", {{"x", 20}, {"y", 5}}},
                                         {"instance_index", 6},
                                         {"locked_sector_id", "4"}});
        std::ofstream(farmFile, std::ios::trunc) << farm.dump();

        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.dataDir = m_data.Path().string();
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUntil(
            [this] { return game->Logged(WholeGame::kGameReadyLine) && ButtonOf(kFreeCloud); }));
    }

    CloudsService& Clouds() const { return *game->Get<CloudsService>(); }
    CloudWorldButtonView* ButtonOf(int cloudId) const {
        const CloudMediator* cloud = game->Context() != nullptr ? Clouds().GetCloud(cloudId) : nullptr;
        return cloud != nullptr ? dynamic_cast<CloudWorldButtonView*>(cloud->UnlockButton()) : nullptr;
    }
    IPlayerResources& Wallet() const { return *game->Get<IPlayerResources>(); }

    IUnlockSectorService& Unlock() const { return *game->Get<IUnlockSectorService>(); }
    fd::testing::TempFolder m_data;
    std::unique_ptr<WholeGame> game;
};

// The start loads the clouds with the player's data after the start city: the far cloud shows
// nothing; the free one beside open ground, its condition met at once, shows its button.
TEST_F(CloudsGameTest, TheStartShowsTheButtonOfACloudBesideOpenGroundAndNothingOfAFarOne) {
    EXPECT_FALSE(game->Logged("Start-up skips CommandLoadClouds"));
    EXPECT_EQ(game->RequestCount("/v1/user/cloud"), 1u);
    EXPECT_EQ(Clouds().CloudIds(), (std::vector<int>{kPricedCloud, kFreeCloud, kFarCloud}));

    const CloudMediator* far = Clouds().GetCloud(kFarCloud);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->NearRevealedArea());
    EXPECT_EQ(far->UnlockButton(), nullptr);
    EXPECT_EQ(far->LockedLabel(), nullptr);

    const CloudMediator* free = Clouds().GetCloud(kFreeCloud);
    EXPECT_TRUE(free->NearRevealedArea());
    EXPECT_TRUE(free->AvailableToUnlock());
    EXPECT_TRUE(free->IsFreeCloud());
    EXPECT_EQ(ButtonOf(kFreeCloud)->Provider().TitleText, "0");
}

// The button stands at the screen point of its cloud's world point: frames in which the camera
// stays leave it where it is, and it follows each move of the camera (its own transform or its
// parent's), each zoom and each change of the screen in the frame it happens.
TEST_F(CloudsGameTest, TheButtonFollowsEveryMoveZoomAndScreenChangeOfTheCamera) {
    CloudWorldButtonView* button = ButtonOf(kFreeCloud);
    ASSERT_NE(button, nullptr);
    auto* rect = button->GetGameObject().GetComponent<ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    input::Camera* camera = game->Get<IGameCamera>()->EngineCamera();
    ASSERT_NE(camera, nullptr);
    const Vector3F world = button->Provider().LookerPosition;
    const auto expectPlaced = [&](const char* after) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3{world.X, world.Y, world.Z});
        EXPECT_NEAR(rect->AnchoredPosition().x, screen.x, 1e-3) << after;
        EXPECT_NEAR(rect->AnchoredPosition().y, screen.y, 1e-3) << after;
    };
    game->RunFrames(3);
    expectPlaced("still frames");

    engine::Transform& transform = camera->GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + engine::Vector3{2.0f, 0.0f, -1.5f});
    game->Tick();
    expectPlaced("a move of the camera");
    game->RunFrames(2);
    expectPlaced("still frames after the move");

    camera->orthographicSize *= 1.5f;
    game->Tick();
    expectPlaced("a zoom");

    camera->pixelWidth += 200;
    camera->pixelHeight -= 100;
    game->Tick();
    expectPlaced("a new screen");

    if (engine::GameObject* parent = camera->GetGameObject().Parent()) {
        engine::Transform& above = parent->GetTransform();
        above.SetLocalPosition(above.LocalPosition() + engine::Vector3{-3.0f, 0.0f, 1.0f});
        game->Tick();
        expectPlaced("a move of the camera's parent");
    }
}

// A press of the free cloud's button opens it: PUT "/v1/user/cloud/2", its sectors opened as one
// group, the reward granted; the next start lists the cloud no more.
TEST_F(CloudsGameTest, AFreeCloudsButtonPressedOpensItOnceAndTheNextStartListsItNoMore) {
    const int hardBefore = Wallet().HardCurrency();
    ASSERT_TRUE(game->Press(ButtonOf(kFreeCloud)->GetGameObject()));
    ASSERT_TRUE(game->RunUntil([this] { return game->Received("/v1/user/cloud/2"); }));

    EXPECT_EQ(Clouds().GetCloud(kFreeCloud), nullptr);
    EXPECT_EQ(Wallet().HardCurrency(), hardBefore + 5);
    // Both sectors open as one group.
    ASSERT_TRUE(game->RunUntil([this] { return game->Received("/v1/user/locked-sector/batch"); }));
    game->RunFrames(30);
    EXPECT_EQ(game->RequestCount("/v1/user/cloud/2"), 1u);
    EXPECT_EQ(game->RequestCount("/v1/user/locked-sector/batch"), 1u);
    EXPECT_EQ(Unlock().GetLockedSectorById(4), nullptr);
    EXPECT_EQ(Unlock().GetLockedSectorById(5), nullptr);
    // The house hidden in sector 4 is revealed: it stands on the Farm's map, in no locked sector.
    EXPECT_TRUE(Unlock().GetHiddenBuildingByLockedSector("4").empty());
    const std::shared_ptr<IMapObject> house =
        game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenHouse));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->LockedSectorId(), "");

    ASSERT_TRUE(game->Reload());
    ASSERT_TRUE(game->RunUntil([this] { return Clouds().IsInited(); }));
    EXPECT_EQ(Clouds().CloudIds(), (std::vector<int>{kPricedCloud, kFarCloud}));
}

// The priced cloud asks by the pay-with-premium popup: Cancel takes nothing and keeps the cloud;
// Ok takes the price once and opens it.
TEST_F(CloudsGameTest, APricedCloudAsksByThePremiumPopupOkPaysOnceCancelNothing) {
    ASSERT_TRUE(game->RunUntil([this] { return ButtonOf(kPricedCloud) != nullptr; }));
    const int softBefore = Wallet().SoftCurrency();
    const auto popup = [this] { return game->Find<PurchaseByPremiumPopupView>(); };

    ASSERT_TRUE(game->Press(ButtonOf(kPricedCloud)->GetGameObject()));
    ASSERT_TRUE(game->RunUntil([&] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->CurrentPrice(), 200);
    ASSERT_TRUE(game->Press(popup()->GetGameObject(), PurchaseByPremiumPopupView::kCloseButton));
    ASSERT_TRUE(game->RunUntil([&] { return popup() == nullptr; }));
    game->RunFrames(30);
    EXPECT_EQ(Wallet().SoftCurrency(), softBefore);
    EXPECT_NE(Clouds().GetCloud(kPricedCloud), nullptr);
    EXPECT_FALSE(game->Received("/v1/user/cloud/1"));

    ASSERT_TRUE(game->Press(ButtonOf(kPricedCloud)->GetGameObject()));
    ASSERT_TRUE(game->RunUntil([&] { return popup() != nullptr; }));
    // The popup's show effect plays out first.
    game->RunFrames(60);
    ASSERT_TRUE(game->Press(popup()->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(game->RunUntil([this] { return game->Received("/v1/user/cloud/1"); }));
    game->RunFrames(30);
    EXPECT_EQ(Wallet().SoftCurrency(), softBefore - 200);
    EXPECT_EQ(Clouds().GetCloud(kPricedCloud), nullptr);
    EXPECT_EQ(game->RequestCount("/v1/user/cloud/1"), 1u);
    // The sector under it is at level 0: it stays locked and no batch goes.
    EXPECT_NE(Unlock().GetLockedSectorById(2), nullptr);
    EXPECT_FALSE(game->Received("/v1/user/locked-sector/batch"));
}

}  // namespace clouds_game_tests
}  // namespace fd::test
