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

namespace fd::test {
namespace flying_rewards_tests {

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

std::shared_ptr<IQuest> StoryQuest(int id) {
    return std::make_shared<QuestStub>(id, QuestType::Story, UserQuestStates::Avaliable);
}

int Completes(const std::shared_ptr<IQuest>& quest) {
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

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 0.11f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// ---- gained items ----

struct DroppedRow {
    const char* name;
    FlyDestinationType target;
    const char* amount;
};

class DroppedRequestTest : public FlyingRewardsTest, public ::testing::WithParamInterface<DroppedRow> {};

TEST_P(DroppedRequestTest, ShowsAndSendsNothing) {
    HudUp();
    Gain(GetParam().target, GetParam().amount);
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_EQ(list->InFlightCount(), 0u);
    engine.Tick(0.1f);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(sounds->effects.empty());
}

INSTANTIATE_TEST_SUITE_P(FlyingRewards, DroppedRequestTest,
                         ::testing::Values(DroppedRow{"ZeroAmount", FlyDestinationType::SoftCoins, "0"},
                                           DroppedRow{"ZeroAmountOfExperience",
                                                      FlyDestinationType::Experience, "0"},
                                           DroppedRow{"NoTarget", FlyDestinationType::NoTarget, "5"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct LandingRow {
    const char* name;
    FlyDestinationType target;
    std::string_view counter;  // the balance element it flies to
    const char* signal;        // what it sends on landing
    SfxSoundTypes sound;
};

class LandingTest : public FlyingRewardsTest, public ::testing::WithParamInterface<LandingRow> {};

TEST_P(LandingTest, FliesToItsCounterAndSendsItsSignalOnlyOnLanding) {
    const LandingRow& row = GetParam();
    HudUp();
    Gain(row.target, "7");

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    ASSERT_NE(out[0]->AmountLabel(), nullptr);
    EXPECT_EQ(out[0]->AmountLabel()->Text(), "+7");
    ExpectNear(out[0]->GetTransform().Position(), {1010.0f, 2020.0f, 0.0f});  // the camera's screen point
    EXPECT_EQ(out[0]->Effect()->Destination(), balance->Element(row.counter));
    engine.Tick(0.1f);
    EXPECT_TRUE(landed.empty()) << "the counter waits for the icon";

    ASSERT_TRUE(LandAll());
    EXPECT_EQ(landed, std::vector<std::string>{row.signal});
    EXPECT_EQ(Sounds(), std::vector<SfxSoundTypes>{row.sound});
    ASSERT_EQ(landedAt.size(), 1u);
    ExpectNear(landedAt[0], FlyingEffect::EndPoint(*balance->Element(row.counter)));
    EXPECT_EQ(mediator->MadeInUse(), 0u) << "back in its pool";
    EXPECT_FALSE(out[0]->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    FlyingRewards, LandingTest,
    ::testing::Values(LandingRow{"BrickToTheSoftCounter", FlyDestinationType::Brick,
                                 BalancePanelView::kSoftCurrency, "brick", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"Experience", FlyDestinationType::Experience, BalancePanelView::kLevelPanel,
                                 "experience", SfxSoundTypes::FlyExpstars},
                      LandingRow{"Coins", FlyDestinationType::SoftCoins, BalancePanelView::kSoftCurrency,
                                 "soft", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"Keys", FlyDestinationType::KeyCurrency, BalancePanelView::kKeyCurrency,
                                 "gold", SfxSoundTypes::FlyCurrencies},
                      LandingRow{"FoodToTheWarehouse", FlyDestinationType::FoodSupply,
                                 BalancePanelView::kWarehousePanel, "warehouse", SfxSoundTypes::FlyGoods},
                      LandingRow{"Citizens", FlyDestinationType::Citizens, BalancePanelView::kPopulationPanel,
                                 "population", SfxSoundTypes::FlyExpstars},
                      LandingRow{"EnergyCapacity", FlyDestinationType::EnergyCapacity,
                                 BalancePanelView::kEnergyCurrency, "capacity",
                                 SfxSoundTypes::FlyCurrencies}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FlyingRewardsTest, ScaleOnStartShrinksToNormalOverTheFirstSecond) {
    HudUp();
    Instance<AddRewardItemSignal>().Dispatch(
        AddItemSettings(FlyDestinationType::SoftCoins, {0.0f, 0.0f, 0.0f}, "3", true, nullptr));
    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0]->GetTransform().LocalScale().x, 2.0f);
    out[0]->Effect()->FlightSeconds = 3.0f;  // still in the air when the shrinking ends
    engine.Tick(0.5f);
    EXPECT_LT(out[0]->GetTransform().LocalScale().x, 2.0f);
    EXPECT_GT(out[0]->GetTransform().LocalScale().x, 1.0f);
    engine.Tick(0.5f);
    engine.Tick(0.5f);
    ASSERT_TRUE(out[0]->IsRetained());
    EXPECT_FLOAT_EQ(out[0]->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(FlyingRewardsTest, AnExplicitDestinationWinsOverTheCounter) {
    HudUp();
    engine::GameObject& target = Child(*canvasObject, "WeeklyGoal");
    ui::RectTransform* rect = target.GetComponent<ui::RectTransform>();
    Instance<AddRewardItemSignal>().Dispatch(
        AddItemSettings(FlyDestinationType::WeeklyPoints, {0.0f, 0.0f, 0.0f}, 4, nullptr, rect));
    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Effect()->Destination(), rect);
    ASSERT_TRUE(LandAll());
    EXPECT_TRUE(landed.empty()) << "weekly points refresh no counter";
    EXPECT_EQ(Sounds(), std::vector<SfxSoundTypes>{SfxSoundTypes::FlyExpstars});
}

TEST_F(FlyingRewardsTest, ATemporaryBalanceViewTakesTheFlightsUntilItIsGone) {
    HudUp();
    std::unique_ptr<engine::GameObject> copyTemplate = registry.Build("BalancePanelView");
    ASSERT_NE(copyTemplate, nullptr);
    engine::GameObject* copy = engine::Instantiate(*copyTemplate, canvasObject);
    auto* copyView = copy->GetComponent<BalancePanelView>();
    ASSERT_NE(copyView, nullptr);

    Instance<BalancePanelModel>().TempBalancePanel.SetValue(copyView);
    EXPECT_EQ(mediator->DestinationOf(FlyDestinationType::SoftCoins),
              copyView->Element(BalancePanelView::kSoftCurrency));
    Instance<BalancePanelModel>().TempBalancePanel.SetValue(nullptr);
    EXPECT_EQ(mediator->DestinationOf(FlyDestinationType::SoftCoins),
              balance->Element(BalancePanelView::kSoftCurrency));
}

// A gained item whose target has no counter does not fly, but what its landing does still happens.
struct UnboundRow {
    const char* name;
    bool hudUp;
    FlyDestinationType target;
    const char* signal;
};

class UnboundTargetTest : public FlyingRewardsTest, public ::testing::WithParamInterface<UnboundRow> {};

TEST_P(UnboundTargetTest, LandsAtOnceWithoutFlying) {
    const UnboundRow& row = GetParam();
    if (row.hudUp) {
        HudUp();
    }
    Gain(row.target, "12");
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_EQ(list->InFlightCount(), 0u);
    EXPECT_EQ(landed, std::vector<std::string>{row.signal});
    EXPECT_EQ(sounds->effects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    FlyingRewards, UnboundTargetTest,
    ::testing::Values(UnboundRow{"GemsHaveNoCounter", true, FlyDestinationType::QueltGems, "gems"},
                      UnboundRow{"ExperienceBeforeTheHudIsUp", false, FlyDestinationType::Experience,
                                 "experience"},
                      UnboundRow{"CoinsBeforeTheHudIsUp", false, FlyDestinationType::SoftCoins, "soft"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FlyingRewardsTest, BeforeTheHudIsUpAnItemWithADestinationStandsAndGoesWithoutLanding) {
    engine::GameObject& target = Child(*canvasObject, "Goal");
    Instance<AddRewardItemSignal>().Dispatch(AddItemSettings(FlyDestinationType::WeeklyPoints,
                                                             {5.0f, 6.0f, 7.0f}, 4, nullptr,
                                                             target.GetComponent<ui::RectTransform>()));
    ASSERT_EQ(mediator->MadeInUse(), 1u);
    EXPECT_EQ(list->InFlightCount(), 0u);
    ExpectNear(ItemsOut()[0]->GetTransform().Position(), {5.0f, 6.0f, 0.0f}, 0.001f);
    engine.Tick(0.5f);
    EXPECT_EQ(mediator->MadeInUse(), 1u);
    engine.Tick(0.6f);
    EXPECT_EQ(mediator->MadeInUse(), 0u);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(sounds->effects.empty());
}

// ---- after-landing actions through the flights ----

TEST_F(FlyingRewardsTest, AnActionScheduledWhileAThenBFlyWaitsForB) {
    HudUp();
    Gain(FlyDestinationType::SoftCoins, "1");
    engine.Tick(0.3f);
    Gain(FlyDestinationType::Experience, "2");
    const std::shared_ptr<IQuest> quest = StoryQuest(41);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);

    ASSERT_TRUE(TickUntil([this] { return !landed.empty(); }));
    EXPECT_EQ(landed, std::vector<std::string>{"soft"});
    EXPECT_EQ(Completes(quest), 0) << "A landed; the action waits for B";
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(landed, (std::vector<std::string>{"soft", "experience"}));
    EXPECT_EQ(Completes(quest), 1);
}

TEST_F(FlyingRewardsTest, ACancelLandsEveryItemAtOnceAndRunsTheirActions) {
    HudUp();
    Gain(FlyDestinationType::SoftCoins, "1");
    Gain(FlyDestinationType::Brick, "2");
    Gain(FlyDestinationType::Experience, "3");
    const std::shared_ptr<IQuest> quest = StoryQuest(42);
    Schedule(FlyingObjectAttachmentType::QuestStarted, quest);
    engine.Tick(0.1f);
    ASSERT_TRUE(landed.empty());

    Instance<SignalCancelFlyingRewardAnimation>().Dispatch();

    EXPECT_EQ(landed, (std::vector<std::string>{"soft", "brick", "experience"}));
    EXPECT_EQ(Sounds(),
              (std::vector<SfxSoundTypes>{SfxSoundTypes::FlyCurrencies, SfxSoundTypes::FlyCurrencies,
                                          SfxSoundTypes::FlyExpstars}));
    EXPECT_EQ(unlocked, std::vector<int>{42});
    EXPECT_EQ(list->InFlightCount(), 0u);
    EXPECT_EQ(mediator->MadeInUse(), 0u);

    // Released items no longer answer the cancel signal, and pooled items fly again.
    Instance<SignalCancelFlyingRewardAnimation>().Dispatch();
    EXPECT_EQ(landed.size(), 3u);
    Gain(FlyDestinationType::SoftCoins, "9");
    EXPECT_EQ(mediator->MadeInUse(), 1u);
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(landed.back(), "soft");
}

// ---- spent items ----

TEST_F(FlyingRewardsTest, SpentProductsOfOneRequestStandSideBySideAboveTheStart) {
    HudUp();
    Spend({1000.0f, 500.0f, 0.0f}, {{Id<Product>(3), 2}, {Id<Product>(4), 5}, {Id<Product>(5), 1}});
    EXPECT_TRUE(ItemsOut().empty()) << "spent items wait for the throttle window";
    engine.Tick(0.1f);

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 3u);
    std::vector<float> xs;
    for (FlyingObject* item : out) {
        EXPECT_EQ(item->Target(), FlyDestinationType::Spend);
        EXPECT_FLOAT_EQ(item->GetTransform().Position().y, 800.0f);
        EXPECT_EQ(item->AmountLabel()->Text().substr(0, 1), "-");
        xs.push_back(item->GetTransform().Position().x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{800.0f, 1000.0f, 1200.0f}));

    ASSERT_TRUE(LandAll());
    EXPECT_EQ(landed, (std::vector<std::string>{"warehouse", "warehouse", "warehouse"}));
    EXPECT_EQ(mediator->SpentInUse(), 0u);
}

TEST_F(FlyingRewardsTest, TwoRequestsOfOneProductWithinTheWindowMergeAtTheSecondsPlace) {
    HudUp();
    Spend({100.0f, 0.0f, 0.0f}, {{Id<Product>(7), 2}});
    engine.Tick(0.05f);
    Spend({400.0f, 0.0f, 0.0f}, {{Id<Product>(7), 3}, {Id<Product>(8), 0}});
    engine.Tick(0.05f);
    EXPECT_TRUE(ItemsOut().empty()) << "the second request restarted the window";
    engine.Tick(0.06f);

    const std::vector<FlyingObject*> out = ItemsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->AmountLabel()->Text(), "-5");
    // The second request had two entries (the zero one counts): the item is its first, 100 right.
    ExpectNear(out[0]->GetTransform().Position(), {500.0f, 300.0f, 0.0f}, 0.001f);

    engine.Tick(0.2f);
    Spend({0.0f, 0.0f, 0.0f}, {{Id<Product>(7), 1}});
    engine.Tick(0.1f);
    EXPECT_EQ(ItemsOut().size(), 2u) << "after the window a new request is a new item";
}

// ---- the flying object list and its actions ----

TEST_F(FlyingRewardsTest, WithNothingInFlightAnActionRunsAtOnce) {
    const std::shared_ptr<IQuest> quest = StoryQuest(5);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);
    EXPECT_EQ(Completes(quest), 1);

    MapObjectView* view = &engine.CreateGameObject("Discovered").AddComponent<MapObjectView>();
    Schedule(FlyingObjectAttachmentType::Discovery, view);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(INewItemPanelView)));
    ASSERT_NE(std::any_cast<MapObjectView*>(&windows[0].second), nullptr);
    EXPECT_EQ(std::any_cast<MapObjectView*>(windows[0].second), view);

    Schedule(FlyingObjectAttachmentType::Discovery, std::any(17));
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FALSE(windows[1].second.has_value()) << "a payload that is no view opens the panel without one";
}

TEST_F(FlyingRewardsTest, ActionsOfOneItemRunInOrderWhenItEndsAndOneAddedMeanwhileJoins) {
    HandFlyingObject item;
    list->RegisterFlyingObject(item);
    const std::shared_ptr<IQuest> first = StoryQuest(1);
    const std::shared_ptr<IQuest> second = StoryQuest(2);
    const std::shared_ptr<IQuest> third = StoryQuest(3);
    std::vector<std::string> journal;
    listeners += Instance<SignalOnQuestUnlock>().AddListener([&](const std::shared_ptr<IQuest>& quest) {
        journal.push_back("unlock " + std::to_string(quest->QuestId()));
        if (quest == second) {
            Schedule(FlyingObjectAttachmentType::QuestStarted, third);
        }
    });
    listeners += Instance<SignalOnEffectEndedProcessed>().AddListener(
        [&](IFlyingObject* ended) { journal.push_back(ended == &item ? "ended" : "other"); });
    Schedule(FlyingObjectAttachmentType::QuestStarted, first);
    Schedule(FlyingObjectAttachmentType::QuestStarted, second);
    EXPECT_TRUE(journal.empty());

    item.CutShort();

    EXPECT_EQ(journal, (std::vector<std::string>{"unlock 1", "unlock 2", "unlock 3", "ended"}));
    EXPECT_EQ(list->InFlightCount(), 0u);
    item.Land();
    EXPECT_EQ(journal.size(), 4u) << "an ended item is no longer followed";
}

TEST_F(FlyingRewardsTest, ForeignFlyingObjectsHoldActionsAndLandWithoutAPool) {
    HudUp();
    HandFlyingObject construction;
    Instance<SignalAddFlyingObject>().Dispatch(&construction);
    const std::shared_ptr<IQuest> quest = StoryQuest(8);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);
    EXPECT_EQ(Completes(quest), 0);
    construction.Land();
    EXPECT_EQ(Completes(quest), 1);
    EXPECT_EQ(Sounds(), std::vector<SfxSoundTypes>{SfxSoundTypes::FlyExpstars});
    EXPECT_TRUE(landed.empty());
}

TEST_F(FlyingRewardsTest, AnUnknownItemWarnsAndIsStillAnnounced) {
    HandFlyingObject stranger(FlyDestinationType::SoftCoins);
    HandFlyingObject flying;
    list->RegisterFlyingObject(flying);
    const std::shared_ptr<IQuest> quest = StoryQuest(9);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);
    std::vector<IFlyingObject*> announced;
    listeners += Instance<SignalOnEffectEndedProcessed>().AddListener(
        [&](IFlyingObject* item) { announced.push_back(item); });
    engine::ScopedLogCapture log;

    list->OnEffectEnded(&stranger);

    EXPECT_EQ(CountLogged(log, "[FlyingBalanceItem] Can not find Flying Event:"), 1);
    EXPECT_EQ(announced, std::vector<IFlyingObject*>{&stranger});
    EXPECT_EQ(Completes(quest), 0);
    EXPECT_EQ(list->InFlightCount(), 1u);
    EXPECT_EQ(landed, std::vector<std::string>{"soft"}) << "the landing follows the announcement";
}

struct PayloadRow {
    const char* name;
    FlyingObjectAttachmentType type;
    std::any payload;
};

class NonQuestPayloadTest : public FlyingRewardsTest, public ::testing::WithParamInterface<PayloadRow> {};

TEST_P(NonQuestPayloadTest, AQuestActionWithoutAQuestDoesNothing) {
    engine::ScopedLogCapture log;
    Schedule(GetParam().type, GetParam().payload);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(CountLogged(log, "[FlyingBalanceItem] Executing Flying Event:"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FlyingRewards, NonQuestPayloadTest,
    ::testing::Values(PayloadRow{"StartedWithANumber", FlyingObjectAttachmentType::QuestStarted, std::any(3)},
                      PayloadRow{"StartedWithNothing", FlyingObjectAttachmentType::QuestStarted, std::any{}},
                      PayloadRow{"AchievedWithText", FlyingObjectAttachmentType::QuestAchieved,
                                 std::any(std::string("quest"))},
                      PayloadRow{"AchievedWithAnEmptyQuest", FlyingObjectAttachmentType::QuestAchieved,
                                 std::any(std::shared_ptr<IQuest>())},
                      PayloadRow{"ADialog", FlyingObjectAttachmentType::Dialog, std::any(1)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FlyingRewardsTest, TheListIsAGameServiceOfTheContext) {
    auto* service = &Instance<IFlyingObjectListService>();
    EXPECT_EQ(service, static_cast<IFlyingObjectListService*>(list));
    EXPECT_NE(dynamic_cast<IGameService*>(service), nullptr);
}

}  // namespace flying_rewards_tests
}  // namespace fd::test
