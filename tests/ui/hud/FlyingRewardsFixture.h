#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/root/PlatformServices.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "contracts/ui/panels/INewItemPanelView.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "quests/QuestSignals.h"
#include "server/ServerCommunicatorStub.h"
#include "support/FrameTasks.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/QuestDoubles.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemMediator.h"
#include "ui/hud/balance/FlyingBalanceItemPanel.h"
#include "ui/hud/balance/FlyingObject.h"
#include "ui/hud/balance/FlyingObjectList.h"
#include "ui/hud/balance/FlyingRewardsBindings.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

// The scene of the flying rewards tests: a UI scene with the HUD's counters, a camera that shifts
// and flying objects moved by hand.
namespace fd::test::flying_rewards_fixture {

// A camera that shows the world shifted by (1000, 2000).
class ShiftingCamera final : public IGameCameraModel {
public:
    ShiftingCamera();
    ~ShiftingCamera() override;
    float MaxZoom() const override { return 1.0f; }
    float MinZoom() const override { return 1.0f; }
    float DefaultZoom() const override { return 1.0f; }
    float AngleDegrees() const override { return 45.0f; }
    engine::Vector3 Position() const override { return {}; }
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& world) const override {
        return {world.x + 1000.0f, world.y + 2000.0f, world.z};
    }
};

class CameraGameManager final : public testing::GameManagerStub {
public:
    CameraGameManager();
    ~CameraGameManager() override;
    IGameCameraModel* CurrentGameCamera() const override { return camera.get(); }
    std::shared_ptr<ShiftingCamera> camera = std::make_shared<ShiftingCamera>();
};

// A flying item the test ends by hand.
class HandFlyingObject final : public IFlyingObject {
public:
    explicit HandFlyingObject(FlyDestinationType target = FlyDestinationType::NoTarget) : m_target(target) {}
    FlyingObjectEndedSignal& OnEffectStopped() override { return m_stopped; }
    FlyingObjectEndedSignal& OnEffectCanceled() override { return m_canceled; }
    FlyDestinationType Target() const override { return m_target; }
    void Land() { m_stopped.Dispatch(this); }
    void CutShort() { m_canceled.Dispatch(this); }

private:
    FlyDestinationType m_target;
    FlyingObjectEndedSignal m_stopped;
    FlyingObjectEndedSignal m_canceled;
};

inline std::shared_ptr<IQuest> StoryQuest(int id) {
    return std::make_shared<QuestStub>(id, QuestType::Story, UserQuestStates::Avaliable);
}

inline int Completes(const std::shared_ptr<IQuest>& quest) {
    return dynamic_cast<const QuestStub&>(*quest).Completes();
}

// The UI scene with the game's bindings (BindFlyingRewards among them), the flying templates
// registered as the binding does, a recording sound manager, the UI mediator container with its
// mediators, and the balance view shown and bound as at the end of loading (unless a test asks
// for the HUD to stay down).
class FlyingRewardsTest : public testing::UiSceneFixture {
protected:
    FlyingRewardsTest();
    ~FlyingRewardsTest() override;
    void SetUp() override;
    // The balance strip's mediator reads the player's profile, whose timers run on the platform's
    // clock and read the shipped view settings; its server stays silent.
    PlatformServices* Platform() override { return &platform; }
    void BeforeContextStarts(testing::GameContextValues& values) override;

    // What the end of loading does: the start-up panels are shown, then the flying panel binds.
    void HudUp();

    void Listen();

    void Gain(FlyDestinationType target, std::string amount, Vector3F from = {10.0f, 20.0f, 0.0f});

    void Spend(Vector3F from, std::unordered_map<Id<Product>, int> products);

    void Schedule(FlyingObjectAttachmentType type, std::any data);

    // Ticks until nothing flies (at most 100 frames of 0.1 s).
    bool LandAll();

    // The flying items now out of their pools, under the panel's container.
    std::vector<FlyingObject*> ItemsOut() const;

    std::vector<SfxSoundTypes> Sounds() const;

    PlatformServices platform{engine};
    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    std::shared_ptr<CameraGameManager> gameManager = std::make_shared<CameraGameManager>();
    UIMediatorContainer* container = nullptr;
    FlyingBalanceItemMediator* mediator = nullptr;
    FlyingObjectList* list = nullptr;
    BalancePanelView* balance = nullptr;
    std::vector<std::string> landed;
    std::vector<engine::Vector3> landedAt;
    std::vector<std::pair<std::type_index, std::any>> windows;
    std::vector<int> unlocked;
    signals::ConnectionGroup listeners;
    testing::FrameTasks tasks{engine};
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 0.11f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace fd::test::flying_rewards_fixture
