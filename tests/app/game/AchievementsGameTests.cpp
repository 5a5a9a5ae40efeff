#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "quests/IUserAchievementsData.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementSignals.h"
#include "quests/achievements/IAchievementsData.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/framework/RewardClaimedSignal.h"
#include "ui/hud/panels/HudView.h"
#include "ui/panels/achievements/AchievementPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace achievements_game_tests {

using fd::testing::WholeGame;

std::shared_ptr<IUserAchievement> Entry(const IUserAchievementsData& data, int id) {
    for (const auto& [key, entries] : data.UserAchievements()) {
        for (const auto& entry : entries) {
            if (entry->BalanceID() == id) {
                return entry;
            }
        }
    }
    return nullptr;
}

int GroupOf(const IUserAchievementsData& data, int id) {
    const auto entry = Entry(data, id);
    return entry != nullptr ? entry->GroupKey() : -1;
}

class AchievementsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
    }

    std::unique_ptr<WholeGame> game;
};

// The start loads the balance through the ETag route and the player's achievements after the start
// city, builds one entry per balance achievement in its groups, and starts none of them by a
// "skips" line. The saved achievement 1 ("status" 0) is earned and counted; the level goal 0 is
// already met and becomes earned during Init, before SignalOnUserAchievmentsInit.
TEST_F(AchievementsGameTest, TheStartLoadsGroupsAndEarnsTheAchievements) {
    EXPECT_TRUE(game->Received("/v1/game/achieve"));
    EXPECT_TRUE(game->Received("/v1/quest/player-achieve"));
    EXPECT_TRUE(game->Received("/v1/quest/player-quest"));
    // The player's achievements are asked once the start city's map has come.
    const auto requests = game->Requests();
    const auto firstTo = [&](std::string_view path) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].path == path) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    ASSERT_GE(firstTo("/v1/user/map"), 0);
    EXPECT_GT(firstTo("/v1/quest/player-achieve"), firstTo("/v1/user/map"));
    EXPECT_EQ(game->RequestsTo("GET", "/v1/quest/player-achieve").size(), 1u);
    EXPECT_FALSE(game->Logged("Start-up skips AchievementsData"));
    EXPECT_FALSE(game->Logged("Start-up skips LoadUserAchievementsCommand"));
    EXPECT_FALSE(game->Logged("no achievements service is bound"));

    const auto balance = game->Get<IAchievementsData>();
    ASSERT_EQ(balance->Achievements().size(), 6u);
    const auto data = game->Get<IUserAchievementsData>();
    const auto house = Entry(*data, 1);
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->IsEarned());
    EXPECT_FALSE(house->IsCompleted());
    EXPECT_TRUE(house->CurrentConditions().at(0)->IsAchived()) << "marked achieved without evaluation";

    const auto firstLevel = Entry(*data, 11);
    ASSERT_NE(firstLevel, nullptr);
    EXPECT_TRUE(firstLevel->IsEarned()) << "a level goal already met is earned at Init";
    EXPECT_FALSE(Entry(*data, 12)->IsEarned());
    EXPECT_EQ(data->EarnedAchievementsNumber(), 2);

    EXPECT_EQ(GroupOf(*data, 1), 55);
    EXPECT_EQ(GroupOf(*data, 11), 1);
    EXPECT_EQ(GroupOf(*data, 12), 1);
    EXPECT_EQ(GroupOf(*data, 21), 4003);
    EXPECT_EQ(GroupOf(*data, 121), 120000);
    ASSERT_EQ(data->UserAchievements().size(), 4u) << "house, levels, bread, population";
    EXPECT_EQ(data->UserAchievements()[1].second.size(), 3u) << "the level chain is one group";
}

// A claim of the earned entry sends the award request, grants the reply's coins once, completes the
// entry and lowers the count; a second claim sends nothing.
TEST_F(AchievementsGameTest, AClaimGrantsTheRepliedCoinsOnce) {
    const auto data = game->Get<IUserAchievementsData>();
    const auto house = Entry(*data, 1);
    ASSERT_NE(house, nullptr);
    const auto resources = game->Get<IPlayerResources>();
    const int coins = resources->SoftCurrency();
    int taken = 0;
    signals::ScopedConnection heard(game->Get<SignalOnAwardTaken>()->AddListener(
        [&](const std::shared_ptr<IUserAchievement>&, const std::vector<std::shared_ptr<IAwardAction>>&) {
            ++taken;
        }));

    EXPECT_TRUE(house->TakeAward());
    EXPECT_TRUE(house->IsCompleted());
    EXPECT_EQ(data->EarnedAchievementsNumber(), 1);
    ASSERT_TRUE(game->RunUntil([&] { return resources->SoftCurrency() != coins; }));
    game->RunFrames(10);
    EXPECT_EQ(resources->SoftCurrency(), coins + 50);
    const auto sent = game->RequestsTo("PUT", "/v1/quest/player-award/1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(taken, 1);

    bool failed = false;
    EXPECT_FALSE(house->TakeAward({}, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    game->RunFrames(10);
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/quest/player-award/1").size(), 1u) << "nothing sent again";
    EXPECT_EQ(resources->SoftCurrency(), coins + 50);
    EXPECT_EQ(taken, 1);

    bool notEarned = false;
    EXPECT_FALSE(Entry(*data, 12)->TakeAward({}, [&] { notEarned = true; }));
    EXPECT_TRUE(notEarned);
}

// The panel opened by its view type shows the earned house achievement with its claim; pressing
// the claim through the event system sends the claim with "id" and "type", credits the reply's
// coins once, turns the row completed and lowers the count, which the HUD's achievements badge
// shows; a second claim of the row sends and dispatches nothing.
TEST_F(AchievementsGameTest, ThePanelsClaimTakesTheEarnedRowOnce) {
    // The badge's count, or "hidden".
    const auto badge = [&]() -> std::string {
        auto* hud = game->Find<HudView>();
        engine::GameObject* shown = hud != nullptr ? hud->AchievementsBadge() : nullptr;
        if (shown == nullptr || !shown->ActiveSelf()) {
            return "hidden";
        }
        engine::GameObject* count = ui::FindDescendant(*shown, HudView::kAchievementsBadgeCount);
        auto* label = count != nullptr ? count->GetComponent<ui::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "no count";
    };
    EXPECT_EQ(badge(), "2") << "the house and the first level goal wait for their claims";
    game->Get<ShowWindowSignal>()->Dispatch(typeid(AchievementPanelView), std::any());
    game->RunFrames(5);
    auto* panel = game->Find<AchievementPanelView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Scroll(), nullptr);
    // The shown row of an achievement (the rows are reused as the order changes).
    const auto rowOf = [&](int id) -> AchievementItemView* {
        for (InfiniteItem* row : panel->Scroll()->VisibleViews()) {
            auto* item = dynamic_cast<AchievementItemView*>(row);
            if (item != nullptr && item->GetGameObject().ActiveSelf() &&
                item->CurrentAchivement() != nullptr && item->CurrentAchivement()->BalanceID() == id) {
                return item;
            }
        }
        return nullptr;
    };
    AchievementItemView* house = rowOf(1);
    ASSERT_NE(house, nullptr) << "the earned house achievement is shown";
    EXPECT_TRUE(ui::FindDescendant(house->GetGameObject(), AchievementItemView::kEarned)->ActiveSelf());

    const auto data = game->Get<IUserAchievementsData>();
    const auto resources = game->Get<IPlayerResources>();
    const int coins = resources->SoftCurrency();
    int claimed = 0;
    signals::ScopedConnection heard(game->Get<SignalOnRewardClaimed>()->AddListener(
        [&](const std::shared_ptr<Achievement>&, engine::Transform*) { ++claimed; }));
    int reported = 0;
    signals::ScopedConnection completed(
        game->Get<SignalOnAchievementCompleted>()->AddListener([&](const AchievementInfo&) { ++reported; }));
    ASSERT_TRUE(game->Press(house->GetGameObject(), AchievementItemView::kClaimButton));
    ASSERT_TRUE(game->RunUntil([&] { return resources->SoftCurrency() != coins; }));
    game->RunFrames(10);
    EXPECT_EQ(resources->SoftCurrency(), coins + 50);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(data->EarnedAchievementsNumber(), 1);
    EXPECT_EQ(badge(), "1");
    const auto sent = game->RequestsTo("PUT", "/v1/quest/player-award/1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(fd::testing::Parameter(sent.front(), "id"), "1");
    EXPECT_EQ(fd::testing::Parameter(sent.front(), "type"), "achieve");
    house = rowOf(1);
    ASSERT_NE(house, nullptr) << "the group's last achievement, completed";
    EXPECT_TRUE(ui::FindDescendant(house->GetGameObject(), AchievementItemView::kCompleted)->ActiveSelf());
    EXPECT_FALSE(ui::FindDescendant(house->GetGameObject(), AchievementItemView::kEarned)->ActiveSelf());

    house->OnClaimClick().Dispatch(house->Index, nullptr);
    game->RunFrames(10);
    EXPECT_EQ(claimed, 1) << "a refused claim flies nothing";
    EXPECT_EQ(reported, 1) << "and reports nothing";
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/quest/player-award/1").size(), 1u);
    EXPECT_EQ(resources->SoftCurrency(), coins + 50);
}

}  // namespace achievements_game_tests
}  // namespace fd::test
