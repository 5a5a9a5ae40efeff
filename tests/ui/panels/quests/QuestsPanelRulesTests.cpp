/*
 * Checks the rules behind the quests panel as functions called on small records built in memory.
 * Row order, counter text, the opening tab, the level target and the link routes are returned
 * values, compared in full with the expected answer. The chain functions instead change the
 * ChainRewardsState they receive, so those tests run several steps on one object and read its
 * statuses back in between. Quest, Level and Statuses build the input or flatten the result. Where
 * a test loops over a table, the failure message names the row.
 */
#include <memory>
#include <string>
#include <vector>

#include "quests/ChainRewardsState.h"
#include "quests/QuestsData.h"
#include "support/QuestDoubles.h"
#include "ui/panels/quests/ChainRewardClaimFlow.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/LevelQuestsTab.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/quests/QuestsPanelMediator.h"
#include "ui/panels/quests/QuestsPanelView.h"
#include "ui/panels/quests/links/ConditionTaskRouter.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quests_panel_rules_tests {

using S = UserQuestStates;

// The type is fixed to Daily, also for the quests Level puts into its records, so only the id and
// the state can influence a result.
std::shared_ptr<IQuest> Quest(int id, S state) {
    return std::make_shared<QuestStub>(id, QuestType::Daily, state);
}

TEST(QuestRowsTest, AchievedRowsComeFirstAndCompletedLastEachGroupInItsOrder) {
    const std::vector<std::shared_ptr<IQuest>> quests = {Quest(1, S::InProgress), Quest(2, S::Completed),
                                                         Quest(3, S::Achived), Quest(4, S::Avaliable),
                                                         Quest(5, S::Achived)};
    std::vector<int> order;
    for (const auto& quest : OrderQuestRows(quests)) {
        order.push_back(quest->QuestId());
    }
    // In-progress and available quests share the middle group, so 1 stays before 4 as in the
    // input. A sort that is not stable could swap 3 with 5 or 1 with 4.
    EXPECT_EQ(order, (std::vector<int>{3, 5, 1, 4, 2}));
}

TEST(QuestRowsTest, TheCounterKeepsTheTemplatesColourOnTheCountWhileInProgress) {
    // Both zeros of a template are replaced: "0/0" with a count of 2 and a requirement of 5 gives
    // "2/5". A colour tag survives only while the quest is in progress. The last template has four
    // hex digits instead of six, so it is dropped and the plain form is expected.
    const struct {
        const char* name;
        const char* templateText;
        int current;
        bool inProgress;
        const char* shown;
    } kCases[] = {
        {"tagged, in progress", "<#ff00AA>0</color>/0", 2, true, "<#ff00AA>2</color>/5"},
        {"tagged, achieved", "<#ff00AA>0</color>/0", 5, false, "5/5"},
        {"plain, in progress", "0/0", 2, true, "2/5"},
        {"plain, achieved", "0/0", 5, false, "5/5"},
        {"a short tag is no tag", "<#ff00>0/0", 2, true, "2/5"},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(QuestCounterText(row.templateText, row.current, 5, row.inProgress), row.shown) << row.name;
    }
}

TEST(QuestRowsTest, ColourTagsAreFoundWithTheirPlaces) {
    // Places are zero-based offsets into the text. The first tag starts at 1 and is nine
    // characters long, the digit 2 sits at 10, the closing tag fills 11 to 18, and three more
    // characters lead to 22.
    const std::vector<TagLocation> tags = DetectColorTags("a<#00ff00>2</color>/5 <#ABCDEF>");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], (TagLocation{1, "<#00ff00>"}));
    EXPECT_EQ(tags[1], (TagLocation{11, "</color>"}));
    EXPECT_EQ(tags[2], (TagLocation{22, "<#ABCDEF>"}));
    // G is not a hex digit, so six characters after the hash are not enough to make a tag.
    EXPECT_TRUE(DetectColorTags("<#GG0000>2/5").empty());
}

// The tab the panel opens on, pages standing in with their three answers.
TEST(QuestsPanelTabChoiceTest, AClaimWinsThenTheFirstUnlockedPageThenTheFirst) {
    struct Page {
        bool quests, chain, locked;
    };
    // The expected value is an index into the pages. Locks matter only when no page has a claim:
    // in the last row page 1 wins although it is locked and page 0 is open. With everything locked
    // the answer falls back to 0.
    const struct {
        const char* name;
        std::vector<Page> pages;
        int chosen;
    } kCases[] = {
        {"the level page has a quest to claim",
         {{false, false, true}, {false, false, false}, {true, false, false}},
         2},
        {"nothing to claim: the first unlocked",
         {{false, false, true}, {false, false, false}, {false, false, false}},
         1},
        {"everything locked", {{false, false, true}, {false, false, true}, {false, false, true}}, 0},
        {"a locked page with a chain step is chosen",
         {{false, false, false}, {false, true, true}, {false, false, false}},
         1},
    };
    for (const auto& row : kCases) {
        std::vector<std::unique_ptr<StoryQuestsTab>> tabs;
        std::vector<const BaseQuestsTabView*> pages;
        for (const Page& page : row.pages) {
            // The reference is to the pointer inside the vector and is used only until the next
            // emplace_back, which may move it. The raw pointers in pages stay valid, because the
            // tabs themselves do not move and tabs outlives the call.
            auto& tab = tabs.emplace_back(std::make_unique<StoryQuestsTab>());
            tab->_hasUnclaimedQuests = page.quests;
            tab->_hasUnclaimedChainReward = page.chain;
            tab->_locked = page.locked;
            pages.push_back(tab.get());
        }
        EXPECT_EQ(ChooseQuestTab(pages), row.chosen) << row.name;
    }
}

using C = QuestChainRewardState;

// Comparing the whole list also catches a function that changes a step next to the intended one.
std::vector<C> Statuses(const ChainRewardsState& chain) {
    std::vector<C> statuses;
    for (const ChainRewardState& state : chain.ChainStates) {
        statuses.push_back(state.Status);
    }
    return statuses;
}

TEST(DailyChainTest, TheCurrentStepIsMarkedAndTurnsAvailableOnceEveryQuestIsDone) {
    ChainRewardsState chain;
    chain.CurrentIndex = 2;
    chain.ChainStates = {{0, C::Claimed}, {1, C::Claimed}, {2, C::Unavailable}, {3, C::Unavailable}};
    // Marking comes first and turns step 2 from Unavailable to CurrentUnavailable. The promotion
    // with false must then leave that mark in place, and the later call with true turns the same
    // step Available.
    MarkCurrentDailyStep(chain);
    PromoteCurrentDailyStep(chain, false);
    EXPECT_EQ(Statuses(chain),
              (std::vector<C>{C::Claimed, C::Claimed, C::CurrentUnavailable, C::Unavailable}));
    PromoteCurrentDailyStep(chain, true);
    EXPECT_EQ(Statuses(chain), (std::vector<C>{C::Claimed, C::Claimed, C::Available, C::Unavailable}));

    // Turning a Claimed step back to Available would offer its reward a second time.
    ChainRewardsState claimed;
    claimed.ChainStates = {{0, C::Claimed}};
    PromoteCurrentDailyStep(claimed, true);
    EXPECT_EQ(Statuses(claimed), std::vector<C>{C::Claimed}) << "a claimed step stays claimed";
}

TEST(WeeklyChainTest, StepsTheNewPointsReachTurnAvailable) {
    std::vector<ChainReward> rewards(3);
    rewards[0].RequiredPoints = 10;
    rewards[1].RequiredPoints = 25;
    rewards[2].RequiredPoints = 50;
    ChainRewardsState chain;
    chain.CurrentPoints = 30;
    chain.ChainStates = {{0, C::Claimed}, {1, C::Unavailable}, {2, C::Unavailable}};
    // With 30 points the steps at 10 and 25 are reached and the one at 50 is not. Step 0 is
    // reached as well but stays Claimed, so reaching the points only lifts an Unavailable step.
    PromoteReachedWeeklySteps(rewards, chain);
    EXPECT_EQ(Statuses(chain), (std::vector<C>{C::Claimed, C::Available, C::Unavailable}));
    // The 60 points now pass the 50 of step 2, so its status alone keeps it from being promoted.
    chain.CurrentPoints = 60;
    chain.ChainStates[2].Status = C::CurrentUnavailable;
    PromoteReachedWeeklySteps(rewards, chain);
    EXPECT_EQ(chain.ChainStates[2].Status, C::CurrentUnavailable) << "left alone";
}

TEST(ChainStepPairingTest, ExtraStepsOrStatesAreLeftOutAndPairsGoByIndex) {
    std::vector<ChainReward> rewards(3);
    rewards[0].Index = 2;
    rewards[1].Index = 0;
    rewards[2].Index = 1;
    std::vector<ChainRewardState> states = {{1, C::Unavailable}, {0, C::Available}};
    // Rewards arrive as 2, 0, 1 and states as 1, 0, so pairing by position would join the wrong
    // ones. The result is ordered by index, and reward 2 has no state and drops out.
    const auto pairs = PairChainSteps(rewards, states, "daily");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first->Index, 0);
    EXPECT_EQ(pairs[0].second->Index, 0);
    EXPECT_EQ(pairs[1].first->Index, 1);
    EXPECT_EQ(pairs[1].second->Index, 1);
}

LevelQuests Level(int level, std::vector<S> states, bool collected = false) {
    LevelQuests record;
    record.Level = level;
    record.IsChestCollected = collected;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Ids come from the level and the position, so the second quest of level 3 is 301. They
        // stay distinct between levels while a level has at most 100 quests.
        record.Quests.push_back(Quest(level * 100 + static_cast<int>(i), states[i]));
    }
    return record;
}

TEST(LevelTabTest, TheChestIsAvailableOnceEveryQuestIsCompletedAndReceivedOnceCollected) {
    // An achieved quest still holds the chest back; only Completed counts.
    EXPECT_EQ(ChestStateOf(Level(1, {S::Completed, S::Achived})), ChestState::NotAvailable);
    EXPECT_EQ(ChestStateOf(Level(1, {S::Completed, S::Completed})), ChestState::Available);
    EXPECT_EQ(ChestStateOf(Level(1, {S::Completed}, true)), ChestState::Received);
    // With no quests there is none left uncompleted, so the condition holds for an empty list.
    EXPECT_EQ(ChestStateOf(Level(1, {})), ChestState::Available) << "a level without quests";
}

TEST(LevelTabTest, TheTargetLevelPrefersAChestThenAClaimThenThePlayersLevel) {
    const std::vector<LevelQuests> levels = {Level(1, {S::InProgress}), Level(2, {S::Achived}),
                                             Level(3, {S::Completed}), Level(5, {S::InProgress})};
    // The pointers refer to the caller's records and are needed only during the call, since the
    // answer is a level number and not a pointer.
    const auto targetOf = [](const std::vector<LevelQuests>& records, int userLevel) {
        std::vector<const LevelQuests*> pointers;
        for (const LevelQuests& record : records) {
            pointers.push_back(&record);
        }
        return GetTargetLevel(pointers, userLevel);
    };
    // Level 3 wins although level 2 has a quest to claim and the player is at level 1.
    EXPECT_EQ(targetOf(levels, 1), 3) << "the available chest";
    const std::vector<LevelQuests> noChest = {Level(1, {S::InProgress}), Level(2, {S::Achived}),
                                              Level(5, {S::InProgress})};
    EXPECT_EQ(targetOf(noChest, 1), 2) << "the quest to claim";
    const std::vector<LevelQuests> quiet = {Level(1, {S::InProgress}), Level(3, {S::InProgress}),
                                            Level(5, {S::InProgress})};
    EXPECT_EQ(targetOf(quiet, 3), 3) << "the player's level";
    // The records hold levels 1, 3 and 5, so a player at 4 has no record of their own and gets 3,
    // not the next one up.
    EXPECT_EQ(targetOf(quiet, 4), 3) << "the highest below the player";
    EXPECT_EQ(targetOf(quiet, 0), 1) << "every level above: the lowest";
}

TEST(LevelTabTest, AWindowOfThreeStaysInsideTheLevels) {
    const std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The target is the last level of the window where there is room: 5 gives 3, 4, 5. Targets 1
    // and 2 would start the window before the first level, so it is moved up to 1, 2, 3 and keeps
    // its size.
    const struct {
        int target;
        std::vector<int> shown;
    } kCases[] = {{1, {1, 2, 3}}, {5, {3, 4, 5}}, {10, {8, 9, 10}}, {2, {1, 2, 3}}};
    for (const auto& row : kCases) {
        EXPECT_EQ(LevelWindow(levels, row.target, 3), row.shown) << "target " << row.target;
    }
}

TEST(ConditionRoutingTest, KindsRouteToTheirLinksAndHaveKindsByLevel) {
    // The level matters for some kinds only. Kind 2 goes to the shop at levels 0 and 1 and to the
    // upgrade task at 2, while kind 3 already upgrades at level 1 and kind 100 stays with the shop
    // at level 5.
    const struct {
        int kind;
        int level;
        TaskLinkKind link;
    } kCases[] = {
        {2, 1, TaskLinkKind::OpenBuildingsShopLink},
        {2, 0, TaskLinkKind::OpenBuildingsShopLink},
        {2, 2, TaskLinkKind::UpgradeBuildingTask},
        {59, 3, TaskLinkKind::UpgradeBuildingTask},
        {54, 1, TaskLinkKind::OpenBuildingsShopLink},
        {3, 1, TaskLinkKind::UpgradeBuildingTask},
        {100, 5, TaskLinkKind::OpenBuildingsShopLink},
        {10, 0, TaskLinkKind::OpenBazaarLink},
        {76, 0, TaskLinkKind::OpenMergeLink},
        {92, 0, TaskLinkKind::GoToLockedSectorLink},
        {133, 0, TaskLinkKind::AddRequirementToPlatformTask},
        {6, 0, TaskLinkKind::None},
        {1, 0, TaskLinkKind::None},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(RouteOf(row.kind, row.level), row.link) << "kind " << row.kind << " level " << row.level
                                                          << ": " << ToString(RouteOf(row.kind, row.level));
    }
}

}  // namespace quests_panel_rules_tests
}  // namespace fd::test
