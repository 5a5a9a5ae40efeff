/*
 * Tests how the achievement panel picks, sorts and draws its entries. Each test builds stub
 * entries from a state, a group key and a current and needed count, then passes them to the
 * filter, to the sort, or to a row view with a label and a bar. The filter and sort results are
 * compared as lists of ids, so both the choice and the order count.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "support/AchievementEntries.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/panels/achievements/AchievementPanelOrder.h"
#include "ui/panels/achievements/AchievementPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace achievement_panel_order_tests {

enum class State { NotEarned, Earned, Completed };

std::shared_ptr<IUserAchievement> Entry(int id, State state, int groupKey = 1, int current = 0,
                                        int needed = 1) {
    // A completed entry is earned as well: the three states become the flags false/false,
    // true/false and true/true, so no entry here is completed without being earned.
    return AchievementEntry(id, state != State::NotEarned, state == State::Completed, groupKey, current,
                            needed);
}

std::vector<int> Ids(const std::vector<std::shared_ptr<IUserAchievement>>& entries) {
    std::vector<int> ids;
    for (const auto& entry : entries) {
        ids.push_back(entry->BalanceID());
    }
    return ids;
}

// What one group shows: its claimable entries, else its next goal, else its last entry.
TEST(AchievementPanelOrderTest, EachGroupShowsItsClaimsItsNextGoalOrItsLast) {
    struct Case {
        const char* name;
        std::vector<State> states;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"completed, earned, not earned", {State::Completed, State::Earned, State::NotEarned}, {2}},
        {"after the claim", {State::Completed, State::Completed, State::NotEarned}, {3}},
        {"all completed", {State::Completed, State::Completed, State::Completed}, {3}},
        {"nothing earned", {State::NotEarned, State::NotEarned, State::NotEarned}, {1}},
        {"two claimable", {State::Earned, State::NotEarned, State::Earned}, {1, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        IUserAchievementsData::EntryList group;
        for (std::size_t i = 0; i < test.states.size(); ++i) {
            // Ids are positions plus one, so an expected {3} is the last entry of a group of
            // three. For earned, not earned, earned the two claims 1 and 3 show, and the goal 2 is
            // held back.
            group.push_back(Entry(static_cast<int>(i) + 1, test.states[i]));
        }
        EXPECT_EQ(Ids(FilterUserAchievements({{1, group}})), test.shown);
    }
}

// The order: not completed first, earned first, the higher progress first (150 of 100 sorts as
// 1.5), then the lower group key; a needed count of 0 sorts as 1 when earned and 0 otherwise.
TEST(AchievementPanelOrderTest, TheOrderPutsClaimsAndProgressFirst) {
    std::vector<std::shared_ptr<IUserAchievement>> entries = {
        Entry(1, State::Completed, 1, 1, 1),  Entry(2, State::NotEarned, 7, 1, 2),
        Entry(3, State::NotEarned, 5, 1, 2),  Entry(4, State::NotEarned, 3, 9, 10),
        Entry(5, State::Earned, 9, 150, 100), Entry(6, State::Earned, 2, 1, 1),
        Entry(7, State::NotEarned, 1, 0, 0),  Entry(8, State::Earned, 4, 0, 0),
    };
    // These reads index by id minus one, so they must come before the sort, which reorders the
    // same vector.
    EXPECT_FLOAT_EQ(AchievementProgress(*entries[4]), 1.5f);
    EXPECT_FLOAT_EQ(AchievementProgress(*entries[6]), 0.0f);
    EXPECT_FLOAT_EQ(AchievementProgress(*entries[7]), 1.0f);
    SortUserAchievement(entries);
    // Earned entries lead: 5 with 1.5, then 6 and 8, both at 1, by group 2 before 4. Next come 4
    // with 0.9, then 3 and 2, both at 0.5, by group 5 before 7, then 7 with 0. Entry 1 is last
    // because it is completed, despite its full progress and group 1.
    EXPECT_EQ(Ids(entries), (std::vector<int>{5, 6, 8, 4, 3, 2, 7, 1}));
}

// A row shows the progress up to the goal (150 of 100 as 100/100, a full bar); a needed count of 0
// fills the bar of an earned entry and leaves that of another empty.
TEST(AchievementPanelOrderTest, ARowShowsItsProgressUpToTheGoal) {
    struct Case {
        int current;
        int needed;
        bool earned;
        const char* text;
        float value;
    };
    // The bar stops at 1.0 for 150 of 100, while the progress used for sorting stays at 1.5.
    const std::vector<Case> cases = {{150, 100, true, "100/100", 1.0f},
                                     {50, 100, false, "50/100", 0.5f},
                                     {0, 0, true, "0/0", 1.0f},
                                     {0, 0, false, "0/0", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Engine engine;
        engine::GameObject& row = engine.CreateGameObject("Row");
        // The label and the bar reach the view by no other way than as children under the view's
        // own names, so both names must match its constants.
        auto& label =
            row.CreateChild(std::string(AchievementItemView::kProgress)).AddComponent<ui::TextLabel>();
        auto& bar = row.CreateChild(std::string(AchievementItemView::kProgressBar))
                        .AddComponent<FillImageProgressBar>();
        auto& view = row.AddComponent<AchievementItemView>();
        view.UpdateItem(AchievementEntry(1, c.earned, false, 1, c.current, c.needed), nullptr);
        EXPECT_EQ(label.Text(), c.text);
        EXPECT_FLOAT_EQ(bar.Value(), c.value);
    }
}

}  // namespace achievement_panel_order_tests
}  // namespace fd::test
