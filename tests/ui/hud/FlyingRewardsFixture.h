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

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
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
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/QuestDoubles.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemMediator.h"
#include "ui/hud/balance/FlyingBalanceItemPanel.h"
#include "ui/hud/balance/FlyingEffect.h"
#include "ui/hud/balance/FlyingObject.h"
#include "ui/hud/balance/FlyingObjectList.h"
#include "ui/hud/balance/FlyingRewardSignals.h"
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
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        RegisterFlyingRewardTemplates(registry);
        binder.Bind<assets::TemplateRegistry>().ToValue(registry);
        binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sounds));
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(gameManager));
        // The container's other mediators talk to the server.
        ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
        MakeManager();
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        mediator = container->GetGameObject().GetComponent<FlyingBalanceItemMediator>();
        ASSERT_NE(mediator, nullptr);
        list = &Instance<FlyingObjectList>();
        Listen();
    }

    // What the end of loading does: the start-up panels are shown, then the flying panel binds.
    void HudUp() {
        for (const std::type_index& type : Filter().StartupShow) {
            Instance<ShowWindowSignal>().Dispatch(type, std::any{});
        }
        Instance<InitFlyingPanelSignal>().Dispatch();
        balance = manager->GetActiveView<BalancePanelView>();
        ASSERT_NE(balance, nullptr);
        ASSERT_TRUE(mediator->DestinationsBound());
    }

    void Listen() {
        const auto record = [this](const char* name) { return [this, name] { landed.emplace_back(name); }; };
        listeners += Instance<SignalSoftCurrencyUpdate>().AddListener(record("soft"));
        listeners += Instance<SignalHardCurrencyUpdate>().AddListener(record("hard"));
        listeners += Instance<SignalGoldCurrencyUpdate>().AddListener(record("gold"));
        listeners += Instance<SignalBrickCurrencyUpdate>().AddListener(record("brick"));
        listeners += Instance<SignalEnergyCurrencyUpdate>().AddListener(record("energy"));
        listeners += Instance<SignalEnergyCapacityUpdate>().AddListener(record("capacity"));
        listeners += Instance<SignalExperienceUpdate>().AddListener(record("experience"));
        listeners += Instance<SignalPopulationUpdate>().AddListener(record("population"));
        listeners += Instance<SignalWarehouseProductsAmountChanged>().AddListener(record("warehouse"));
        listeners += Instance<SignalInfoQueltGemsCurrencyUpdate>().AddListener(record("gems"));
        listeners += Instance<SignalOnEffectEndedProcessed>().AddListener([this](IFlyingObject* item) {
            if (auto* flying = dynamic_cast<FlyingObject*>(item)) {
                landedAt.push_back(flying->GetTransform().Position());
            }
        });
        listeners += Instance<ShowWindowSignal>().AddListener(
            [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
        listeners += Instance<SignalOnQuestUnlock>().AddListener(
            [this](const std::shared_ptr<IQuest>& quest) { unlocked.push_back(quest->QuestId()); });
    }

    void Gain(FlyDestinationType target, std::string amount, Vector3F from = {10.0f, 20.0f, 0.0f}) {
        Instance<AddRewardItemSignal>().Dispatch(
            AddItemSettings(target, from, std::move(amount), false, nullptr));
    }

    void Spend(Vector3F from, std::unordered_map<Id<Product>, int> products) {
        Instance<StartSpentProductsAnimationSignal>().Dispatch(from, std::move(products));
    }

    void Schedule(FlyingObjectAttachmentType type, std::any data) {
        Instance<ScheduleAfterFlyingObjectSignal>().Dispatch(type, std::move(data));
    }

    // Ticks until nothing flies (at most 100 frames of 0.1 s).
    bool LandAll() {
        return TickUntil([this] { return list->InFlightCount() == 0; });
    }

    // The flying items now out of their pools, under the panel's container.
    std::vector<FlyingObject*> ItemsOut() const {
        std::vector<FlyingObject*> items;
        FlyingBalanceItemPanel* panel = mediator->Panel();
        if (panel == nullptr) {
            return items;
        }
        for (FlyingObject* item : panel->Container()->GetComponentsInChildren<FlyingObject>(false)) {
            if (item->IsRetained()) {
                items.push_back(item);
            }
        }
        return items;
    }

    std::vector<SfxSoundTypes> Sounds() const {
        std::vector<SfxSoundTypes> played;
        for (const auto& [sound, channel] : sounds->effects) {
            EXPECT_EQ(channel, SoundChannel::SoundFX);
            played.push_back(sound);
        }
        return played;
    }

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
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 0.11f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace fd::test::flying_rewards_fixture
