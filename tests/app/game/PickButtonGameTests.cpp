#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "camera/CameraSignals.h"
#include "citylife/orbs/OrbSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace pick_button_game_tests {

using fd::testing::WholeGame;

// The sample Town's gem (building 19), which asks for the pick button before it is collected.
constexpr int kGem = 142;

class PickButtonGameTest : public ::testing::Test {
protected:
    PickButtonGameTest() : game(Options()) {}

    static WholeGame::Options Options() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        game.RunFrames(30);
        pick = game.Get<IWorldSpaceCanvas>()->PickButtonView();
        ASSERT_NE(pick, nullptr);
        hides = game.Get<HidePickButtonSignal>()->AddListener(
            [this](MapObjectView* view) { hidden.push_back(view); });
    }

    std::size_t ClaimRequests() const {
        std::size_t count = 0;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            count += request.method == "POST" && request.path == "/v1/user/building/claim";
        }
        return count;
    }
    // The player's tap on the gem, and the button shown over it.
    void ShowOverTheGem() {
        ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kGem));
        ASSERT_TRUE(pick->IsVisible()) << game.LogText();
        ASSERT_NE(pick->CurrentTarget(), nullptr);
        ASSERT_EQ(pick->CurrentTarget()->MapObjectModel()->MapID().Value(), kGem);
    }

    WholeGame game;
    PickButtonView* pick = nullptr;
    std::vector<MapObjectView*> hidden;
    signals::ScopedConnection hides;
};

// A tap on the gem shows its pick button titled with its name, without collecting it; a second tap
// hides it (HidePickButtonSignal with the gem), a third shows it again; the press collects the gem:
// the claim goes to the server and the button hides.
TEST_F(PickButtonGameTest, TheGemsButtonTogglesOnItsTapsAndItsPressClaimsTheGem) {
    ASSERT_NO_FATAL_FAILURE(ShowOverTheGem());
    MapObjectView* gem = pick->CurrentTarget();
    EXPECT_EQ(pick->LabelText(WorldButtonView::kTitle), gem->MapObjectModel()->GetName());
    EXPECT_EQ(pick->GetGameObject().Name(), "PickButton");
    EXPECT_EQ(ClaimRequests(), 0u) << "the tap alone collects nothing";
    // The first reward the gem gives: its icon's picture and its amount.
    const auto* rewards = dynamic_cast<const IRewardAttention*>(gem->MapObjectModel().get());
    ASSERT_NE(rewards, nullptr);
    ASSERT_FALSE(rewards->RewardsToSpawn().empty()) << game.LogText();
    EXPECT_EQ(pick->LabelText(PickButtonView::kCountItem),
              "x" + std::to_string(rewards->RewardsToSpawn().front()->Amount));
    const engine::GameObject* icon = pick->GetGameObject().FindChild(PickButtonView::kIconItem);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetComponent<ui::Image>(), nullptr);
    const RewardsContainer* container = game.Get<IIconProvider>()->Rewards();
    ASSERT_NE(container, nullptr);
    const engine::GameObject* iconTemplate = container->GetView(*rewards->RewardsToSpawn().front());
    ASSERT_NE(iconTemplate, nullptr) << "the sample has an icon for the gem's reward";
    const auto* picture = iconTemplate->GetComponentInChildren<ui::Image>(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(icon->GetComponent<ui::Image>()->GetSprite().has_value(), picture->GetSprite().has_value());
    if (picture->GetSprite().has_value()) {
        EXPECT_EQ(icon->GetComponent<ui::Image>()->GetSprite()->name, picture->GetSprite()->name);
    }

    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kGem));
    EXPECT_FALSE(pick->IsVisible());
    EXPECT_EQ(hidden, std::vector<MapObjectView*>{gem});
    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kGem));
    EXPECT_TRUE(pick->IsVisible()) << "the third tap shows it again";
    EXPECT_EQ(pick->CurrentTarget(), gem);

    ASSERT_TRUE(fd::testing::RunScriptedInput(game, "0 press PickButton")) << game.LogText();
    EXPECT_TRUE(game.RunUntil([&] { return ClaimRequests() > 0; })) << game.LogText();
    EXPECT_FALSE(pick->IsVisible());
}

// What hides the shown button, and what keeps it: the merge-info panel's opening keeps it, any
// other panel, a ground tap, a swipe, a dragged object, a pinch, an orb's tap and build mode hide
// it; in build mode the gem's ask shows nothing.
TEST_F(PickButtonGameTest, InputElsewhereAndOtherPanelsHideTheButton) {
    struct Case {
        const char* name;
        std::function<void(WholeGame&)> input;
        bool hides;
    };
    const Case cases[] = {
        {"the merge-info panel opens",
         [](WholeGame& g) {
             g.Get<WindowOpenedSignal>()->Dispatch(std::type_index(typeid(IInfoMergeableItemView)));
         },
         false},
        {"another panel opens",
         [](WholeGame& g) { g.Get<WindowOpenedSignal>()->Dispatch(std::type_index(typeid(int))); }, true},
        {"a ground tap", [](WholeGame& g) { g.Get<SignalOnGroundTap>()->Dispatch(); }, true},
        {"a finger's swipe",
         [](WholeGame& g) {
             ASSERT_TRUE(fd::testing::RunScriptedInput(g, "0 down 900 700\n0 move 860 740 10\n0 up"));
         },
         true},
        {"a dragged object", [](WholeGame& g) { g.Get<SignalDragObject>()->Dispatch(engine::Vector3{}); },
         true},
        {"a pinch", [](WholeGame& g) { g.Get<SignalOnManualZoom>()->Dispatch(); }, true},
        {"an orb's tap", [](WholeGame& g) { g.Get<OrbTappedSignal>()->Dispatch(nullptr); }, true},
        {"build mode", [](WholeGame& g) { g.Get<SignalOnConstructControllerChangeState>()->Dispatch(true); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!pick->IsVisible()) {
            ASSERT_NO_FATAL_FAILURE(ShowOverTheGem());
        }
        hidden.clear();
        c.input(game);
        EXPECT_EQ(pick->IsVisible(), !c.hides);
        EXPECT_EQ(hidden.size(), c.hides ? 1u : 0u);
    }
    // Still in build mode: the gem's ask shows nothing until it ends.
    ASSERT_TRUE(pick->DontShowButton);
    game.Get<ShowPickButtonSignal>()->Dispatch(game.Get<IGameManager>()->FindMapObjectOnMapByObjectTypeAndId(
        IGameManager::ObjectType::Building, kGem));
    EXPECT_FALSE(pick->IsVisible());
    game.Get<SignalOnConstructControllerChangeState>()->Dispatch(false);
    ASSERT_NO_FATAL_FAILURE(ShowOverTheGem());
}

// The merge-info panel opened from the button's info button keeps it up while open and for the
// first UI tap after it closed; the second UI tap hides it. A UI tap on the button itself never does.
TEST_F(PickButtonGameTest, TheMergeInfoPanelKeepsTheButtonForTheFirstUiTapAfterItCloses) {
    ASSERT_NO_FATAL_FAILURE(ShowOverTheGem());
    std::vector<UIPanelView*> shown;
    const signals::ScopedConnection panels =
        game.Get<SignalOnShownPanel>()->AddListener([&](UIPanelView* panel) { shown.push_back(panel); });
    ASSERT_TRUE(fd::testing::RunScriptedInput(game, "0 press PickButton/InfoButton")) << game.LogText();
    ASSERT_TRUE(game.RunUntil([&] { return !shown.empty(); })) << game.LogText();
    UIPanelView* panel = shown.back();
    ASSERT_NE(dynamic_cast<IInfoMergeableItemView*>(panel), nullptr);
    EXPECT_TRUE(pick->IsVisible());

    auto* uiTap = game.Get<SignalOnUiTap>().get();
    engine::GameObject& elsewhere = panel->GetGameObject();
    uiTap->Dispatch(&elsewhere);
    EXPECT_TRUE(pick->IsVisible()) << "while the panel is open";
    panel->Hide();
    game.RunFrames(30);
    uiTap->Dispatch(&pick->GetGameObject());
    EXPECT_TRUE(pick->IsVisible()) << "the first tap after the panel closed";
    uiTap->Dispatch(&pick->GetGameObject());
    EXPECT_TRUE(pick->IsVisible()) << "a tap on the button itself";
    uiTap->Dispatch(&elsewhere);
    EXPECT_FALSE(pick->IsVisible()) << "the second tap elsewhere";
}

// The rubble 212 that the locked sector 2 waits for once its cloud is bought: its ask shows the
// use-deposit button and never the pick button; build mode hides it and its end shows it again; the
// press pours the rubble into the sector (the server's use request).
TEST_F(PickButtonGameTest, DebrisAConsumerWaitsForGetsTheUseDepositButtonBackAfterBuildMode) {
    auto* deposit =
        dynamic_cast<UseDepositButtonView*>(game.Get<IWorldSpaceCanvas>()->UseDepositButtonView());
    ASSERT_NE(deposit, nullptr);
    ASSERT_TRUE(fd::testing::RunScriptedInput(
        game, "0 press CloudButtons/CloudButton1\n30 press PurchaseByPremiumPopupView/YesButton"))
        << game.LogText();
    MapObjectView* rubble = game.Get<IGameManager>()->FindMapObjectOnMapByObjectTypeAndId(
        IGameManager::ObjectType::Building, 212);
    ASSERT_NE(rubble, nullptr);
    const auto* provider = dynamic_cast<const IMapObjectProvider*>(rubble->MapObjectModel().get());
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return provider->HasAvailableMapObjectConsumers(); })) << game.LogText();
    // What the rubble's tap asks (the bottom bar covers it on the start's screen).
    auto* tapped = dynamic_cast<ICollectableBuilding*>(rubble->MapObjectModel().get());
    ASSERT_NE(tapped, nullptr);
    tapped->OnBuildingTap(Vector3F());
    ASSERT_TRUE(deposit->IsVisible()) << game.LogText();
    ASSERT_NE(deposit->CurrentTarget(), nullptr);
    EXPECT_EQ(deposit->CurrentTarget()->MapObjectModel()->MapID().Value(), 212);
    EXPECT_FALSE(pick->IsVisible());

    const auto buildMode = game.Get<SignalOnConstructControllerChangeState>();
    buildMode->Dispatch(true);
    EXPECT_FALSE(deposit->IsVisible()) << "build mode hides it";
    buildMode->Dispatch(false);
    EXPECT_TRUE(deposit->IsVisible()) << "back when build mode ends";

    const auto uses = [&] {
        std::size_t count = 0;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.path == "/v1/user/building/212") {
                for (const auto& [name, value] : request.parameters) {
                    count += name == "action" && value == "use";
                }
            }
        }
        return count;
    };
    ASSERT_TRUE(fd::testing::RunScriptedInput(game, "0 press UseDepositButton")) << game.LogText();
    EXPECT_TRUE(game.RunUntil([&] { return uses() > 0; })) << game.LogText();
    EXPECT_FALSE(deposit->IsVisible());
}

// A removed model asks for the button inside a signal's dispatch: logged, nothing shown, and the
// game goes on.
TEST_F(PickButtonGameTest, ARemovedModelGetsNoButtonAndALogLine) {
    MapObjectView* gem = game.Get<IGameManager>()->FindMapObjectOnMapByObjectTypeAndId(
        IGameManager::ObjectType::Building, kGem);
    ASSERT_NE(gem, nullptr);
    gem->MapObjectModel()->Removed(true);
    game.Get<ShowPickButtonSignal>()->Dispatch(gem);
    EXPECT_FALSE(pick->IsVisible());
    EXPECT_TRUE(game.Logged("[PickButtonView] The target's model 142 is removed: no pick button"));
    gem->MapObjectModel()->Removed(false);
    game.Get<ShowPickButtonSignal>()->Dispatch(gem);
    EXPECT_TRUE(pick->IsVisible()) << "its next ask shows it";
}

}  // namespace pick_button_game_tests
}  // namespace fd::test
