/*
 * Tests the actions that wait for flying items: when they run, in what order, and what they do
 * with a payload of the wrong type. Some tests launch real items with Gain and let frames pass,
 * others register a HandFlyingObject and end it by hand. Either way an action goes in through
 * Schedule, the list holds it while its item flies, and the results show up in the fixture's
 * records or in the quest's count of completions.
 */
#include "ui/hud/FlyingRewardsFixture.h"

#include <gtest/gtest.h>

namespace fd::test::flying_object_actions_tests {

using namespace flying_rewards_fixture;

// ---- after-landing actions through the flights ----

TEST_F(FlyingRewardsTest, AnActionScheduledWhileAThenBFlyWaitsForB) {
    HudUp();
    Gain(FlyDestinationType::SoftCoins, "1");
    // Gives the first item a head start of 0.3 s, so there is a moment when it has landed and the
    // second still flies.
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
    // Proves that 0.1 s is too short for a landing, so everything recorded below comes from the
    // cancel.
    ASSERT_TRUE(landed.empty());

    Instance<SignalCancelFlyingRewardAnimation>().Dispatch();

    // The landings follow the order of launch.
    EXPECT_EQ(landed, (std::vector<std::string>{"soft", "brick", "experience"}));
    EXPECT_EQ(Sounds(),
              (std::vector<SfxSoundTypes>{SfxSoundTypes::FlyCurrencies, SfxSoundTypes::FlyCurrencies,
                                          SfxSoundTypes::FlyExpstars}));
    // A started quest is reported through the unlock signal, while an achieved one is completed on
    // the quest itself. That is why this test reads the unlocked ids and others call Completes.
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

// ---- the flying object list and its actions ----

TEST_F(FlyingRewardsTest, WithNothingInFlightAnActionRunsAtOnce) {
    const std::shared_ptr<IQuest> quest = StoryQuest(5);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);
    EXPECT_EQ(Completes(quest), 1);

    MapObjectView* view = &engine.CreateGameObject("Discovered").AddComponent<MapObjectView>();
    Schedule(FlyingObjectAttachmentType::Discovery, view);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(INewItemPanelView)));
    // The pointer form of any_cast gives null on a wrong type, where the value form on the next
    // line would throw. A wrong payload therefore ends the test here with a plain failure.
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
        // Schedules a third action while the second is running. The item has not left the list
        // yet, so the new action joins its queue and runs before the end is announced: unlock 1,
        // unlock 2, unlock 3, ended.
        if (quest == second) {
            Schedule(FlyingObjectAttachmentType::QuestStarted, third);
        }
    });
    listeners += Instance<SignalOnEffectEndedProcessed>().AddListener(
        [&](IFlyingObject* ended) { journal.push_back(ended == &item ? "ended" : "other"); });
    Schedule(FlyingObjectAttachmentType::QuestStarted, first);
    Schedule(FlyingObjectAttachmentType::QuestStarted, second);
    EXPECT_TRUE(journal.empty());

    // Ends the item by its cancel signal, which has to run the waiting actions just as a landing
    // does.
    item.CutShort();

    EXPECT_EQ(journal, (std::vector<std::string>{"unlock 1", "unlock 2", "unlock 3", "ended"}));
    EXPECT_EQ(list->InFlightCount(), 0u);
    item.Land();
    EXPECT_EQ(journal.size(), 4u) << "an ended item is no longer followed";
}

TEST_F(FlyingRewardsTest, ForeignFlyingObjectsHoldActionsAndLandWithoutAPool) {
    HudUp();
    HandFlyingObject construction;
    // Enters the list by signal, as an item that no pool of the panel made. It has no target, so
    // its end plays a sound and runs the action but updates no counter.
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
    // A second item is in flight and holds the quest action. The end of the stranger must neither
    // run that action nor take this item off the list.
    HandFlyingObject flying;
    list->RegisterFlyingObject(flying);
    const std::shared_ptr<IQuest> quest = StoryQuest(9);
    Schedule(FlyingObjectAttachmentType::QuestAchieved, quest);
    std::vector<IFlyingObject*> announced;
    listeners += Instance<SignalOnEffectEndedProcessed>().AddListener(
        [&](IFlyingObject* item) { announced.push_back(item); });
    engine::ScopedLogCapture log;

    // Called directly, because the list never registered the stranger and so does not listen to
    // its signals.
    list->OnEffectEnded(&stranger);

    EXPECT_EQ(CountLogged(log, "[FlyingBalanceItem] Can not find Flying Event:"), 1);
    EXPECT_EQ(announced, std::vector<IFlyingObject*>{&stranger});
    EXPECT_EQ(Completes(quest), 0);
    EXPECT_EQ(list->InFlightCount(), 1u);
    EXPECT_EQ(landed, std::vector<std::string>{"soft"}) << "the landing follows the announcement";
}

struct PayloadRow {
    // Also used as the name of the generated test, so it must be unique and made of letters and
    // digits.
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
    // Nothing is in flight, so the action runs at once. The log line shows that it really ran and
    // was not just left waiting.
    EXPECT_EQ(CountLogged(log, "[FlyingBalanceItem] Executing Flying Event:"), 1);
}

// The rows cover a wrong type, no value at all and an empty pointer of the right type, which a
// check of the type alone would let through. The dialog row is a type of action for which neither
// a quest nor a window is expected.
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
    // Both keys must lead to one object. With two lists, an action scheduled through one would not
    // wait for items registered in the other.
    EXPECT_EQ(service, static_cast<IFlyingObjectListService*>(list));
    EXPECT_NE(dynamic_cast<IGameService*>(service), nullptr);
}

}  // namespace fd::test::flying_object_actions_tests
