/*
 * Tests how PlayerExperience turns gained experience into levels and raises the level once the
 * server's profile shows it. The fixture wires one instance to local signals, a server answered by
 * hand and a clock ticked by hand, so a test decides when an answer comes and how much time
 * passes. A gain that reaches a new level opens a profile request; a confirming answer raises the
 * level, and the announcement follows at once or after an icon, a loading phase or a tutorial
 * step. The listeners write into one shared list, which makes the order across different signals
 * checkable.
 */
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/PlayerExperience.h"
#include "server/ServerEndpointStubs.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace player_experience_tests {

class LevelUpPanelForTests {};

// Answers every profile request with the level the test sets, when the test says so.
class ProfileServer final : public ProfileEndpointsStub<> {
public:
    void LoadUserProfile(std::shared_ptr<IPlayerProfile>,
                         std::function<void(std::shared_ptr<IPlayerProfile>)> callback) override {
        // The callback is kept instead of run, so a request stays open until Answer and a test can
        // count the open ones.
        pending.push_back(std::move(callback));
    }
    // Answers the oldest open request with `level`.
    void Answer(int level) {
        ASSERT_FALSE(pending.empty()) << "no profile request is open";
        // The callback is moved out and its slot erased before it runs, so a request made from
        // inside it joins a list that no longer holds the answered one.
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        auto profile = std::make_shared<FakePlayerProfile>();
        profile->level = level;
        callback(profile);
    }
    std::vector<std::function<void(std::shared_ptr<IPlayerProfile>)>> pending;
};

class LoadingModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

class Tutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return disableSector; }
    void NeedDisableHighlightSector(bool value) override { disableSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
    bool disableSector = false;
    bool disableProduct = false;
    std::shared_ptr<ActionStep> step;
};

// A table of `count` levels; level i needs 100 * (i + 1) experience.
std::vector<UserLevel> Table(int count) {
    std::vector<UserLevel> levels;
    for (int i = 0; i < count; ++i) {
        // Record i holds the cost of leaving level i: 100 for level 0, 200 for level 1, 300 for
        // level 2.
        levels.push_back(UserLevel{i + 1, 100 * (i + 1), 0, {}});
    }
    return levels;
}

class PlayerExperienceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level is written to the preferences, so they are cleared before and after a test to
        // keep its level out of the next one.
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::All);
        xp.jUserLevelsData = &levels;
        xp.jServerCommunicator = &server;
        xp.jGamePrefs = &prefs;
        xp.jFrameHooks = &frames;
        xp.jUserLevelUpSignal = &levelUp;
        xp.jShowWindowSignal = &show;
        xp.jWindowClosedSignal = &closed;
        xp.jGameLoadingModel = &loading;
        xp.jSignalExperienceUpdate = &iconArrived;
        xp.jLevelUpPanelType = &panel;
        xp.jWindowOpenedSignal = &opened;
        xp.jCurrentTutorialStepFinishSignal = &stepFinished;
        events.push_back(levelUp.AddListener([this] { seen.push_back("UserLevelUpSignal"); }));
        events.push_back(xp.LevelChanged().AddListener(
            [this](int level) { seen.push_back("LevelChanged " + std::to_string(level)); }));
        events.push_back(xp.ExperienceChanged().AddListener(
            [this](int experience) { seen.push_back("ExperienceChanged " + std::to_string(experience)); }));
        events.push_back(show.AddListener([this](std::type_index type, const std::any&) {
            seen.push_back(type == typeid(LevelUpPanelForTests) ? "panel" : "another panel");
            // Opening is reported from inside the show request, so with openOnShow set the wait
            // for the popup is over by the time the announcement returns.
            if (openOnShow) {
                opened.Dispatch(type);  // as the UI manager does once the panel is on screen
            }
        }));
        events.push_back(xp.LevelUpAnimationFinished().AddListener([this] { seen.push_back("finished"); }));
    }
    void TearDown() override {
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }

    void Frames(double seconds) {
        // Adding 0.1 ten times gives slightly less than 1.0 in binary, so without the small margin
        // one second would take eleven ticks instead of ten.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.1) {
            frames.Tick(0.1f);
        }
    }
    // Starts a level-up from level 0 to 2 (300 experience), the icon not awaited.
    void StartTwoLevelsUp() {
        // The setters leave no entry in seen. The 300 is spent as 100 for level 0 and 200 for
        // level 1, which leaves 0 experience in level 2.
        xp.CurrentLevel(0);
        xp.CurrentExperience(0);
        xp.AddExperience(300, true, true);
    }

    MUserLevelsBalanceData levels{Table(10), 0};
    ProfileServer server;
    GamePrefs prefs;
    engine::ManualFrameHooks frames;
    UserLevelUpSignal levelUp;
    ShowWindowSignal show;
    WindowClosedSignal closed;
    LoadingModel loading;
    SignalExperienceUpdate iconArrived;
    LevelUpPanelType panel{typeid(LevelUpPanelForTests)};
    WindowOpenedSignal opened;
    CurrentTutorialStepFinishSignal stepFinished;
    bool openOnShow = true;
    PlayerExperience xp;
    std::vector<std::string> seen;
    // Declared last and so destroyed first: the connections go before the list their listeners
    // write to and the signals they listen to.
    std::vector<signals::ScopedConnection> events;
};

// GetNextLevel spends the gain level by level and stores the remainder as the current experience.
// In the first row 40 + 300 = 340 pays 100 for level 3 and 200 for level 4, which leaves 40 in
// level 5.
TEST_F(PlayerExperienceTest, ExperienceTurnsIntoLevelsByTheTable) {
    struct Row {
        const char* name;
        int records, level, experience;
        std::vector<int> requirements;  // of levels 3, 4, 5 ... from `level` on, when given
        int add;
        int expectedLevel, expectedExperience;
    };
    // Ten records give the levels 0 to 9, and experience does not lead into level 9. In the third
    // row 480 + 100 = 580 is cut to the 500 that level 8 asks for.
    const std::vector<Row> rows = {
        {"crosses two levels", 10, 3, 40, {100, 200, 300}, 300, 5, 40},
        {"stays below the requirement", 10, 3, 40, {100, 200, 300}, 50, 3, 90},
        {"stops at the requirement of the last level but one", 10, 8, 480, {500}, 100, 8, 500},
        {"never beyond the last level but one", 10, 7, 0, {100, 100}, 10000, 8, 100},
        {"the last level takes no experience", 10, 9, 5, {}, 50, 9, 5},
    };
    for (const Row& row : rows) {
        std::vector<UserLevel> table = Table(row.records);
        for (std::size_t i = 0; i < row.requirements.size(); ++i) {
            table[static_cast<std::size_t>(row.level) + i].Experience = row.requirements[i];
        }
        MUserLevelsBalanceData rowLevels(table, 0);
        // Only the table is wired: setting the state and computing the next level work here
        // without server, signals or preferences.
        PlayerExperience model;
        model.jUserLevelsData = &rowLevels;
        model.CurrentLevel(row.level);
        model.CurrentExperience(row.experience);
        EXPECT_EQ(model.GetNextLevel(row.add), row.expectedLevel) << row.name;
        EXPECT_EQ(model.CurrentExperience(), row.expectedExperience) << row.name;
        EXPECT_EQ(model.CurrentLevel(), row.level) << row.name << ": the level waits for the server";
    }
}

// The second argument of AddExperience permits a level-up. Without it the gain is simply added: 10
// + 70000 stays in level 2 although that level needs 300, and no profile is requested.
TEST_F(PlayerExperienceTest, GainsWithoutALevelUpOnlyLogOrAdd) {
    engine::ScopedLogCapture log;
    xp.CurrentLevel(2);
    xp.CurrentExperience(10);
    xp.AddExperience(0, true, false);
    EXPECT_EQ(xp.CurrentExperience(), 10);
    ASSERT_EQ(log.PlainMessages().size(), 1u);
    EXPECT_TRUE(log.PlainMessages()[0].ends_with("[PlayerExperience] Add Experience: 0, True, False"))
        << log.PlainMessages()[0];
    xp.AddExperience(70000, false, false);
    EXPECT_EQ(xp.CurrentExperience(), 70010) << "past the requirement, without a level-up";
    EXPECT_FALSE(xp.IsCalculatingLevel());
    EXPECT_TRUE(server.pending.empty());
}

TEST_F(PlayerExperienceTest, LevelUpAwardsAreClampedToTheTable) {
    struct Row {
        int level, count, expected;
    };
    // The highest level of the table is 9, so 8 + 3 = 11 becomes 9. At the lower end 4 - 10 = -6
    // becomes 1, not 0, although other tests start at level 0.
    for (const Row row : {Row{8, 3, 9}, Row{4, -10, 1}, Row{2, 1, 3}}) {
        xp.CurrentLevel(row.level);
        xp.LevelUp(row.count);
        EXPECT_EQ(xp.CurrentLevel(), row.expected) << row.level << " + " << row.count;
        EXPECT_EQ(xp.LastLevel(), row.level);
        EXPECT_EQ(prefs.PlayerLevel(), row.expected);
    }
}

// The cheat uses the same table but skips the confirmation, so the level is 2 and the announcement
// is out when the call returns. The later gain of 10 stays inside level 2 and is stored without
// even an ExperienceChanged entry.
TEST_F(PlayerExperienceTest, TheCheatRaisesTheLevelAtOnceWithoutTheServer) {
    xp.CurrentLevel(0);
    xp.AddExperienceCheat(300);
    EXPECT_EQ(xp.CurrentLevel(), 2);
    EXPECT_EQ(xp.LastLevel(), 0);
    EXPECT_TRUE(server.pending.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0",
                                              "panel"}));
    seen.clear();
    xp.AddExperienceCheat(10);
    EXPECT_TRUE(seen.empty()) << "no level crossed, nothing announced";
    EXPECT_EQ(xp.CurrentExperience(), 10);
}

// An answer below the target changes no state and leads to another request; one that reaches the
// target raises the level and starts the announcement.
TEST_F(PlayerExperienceTest, TheLevelRisesWhenTheServerConfirmsItAndIsAnnouncedInOrder) {
    StartTwoLevelsUp();
    EXPECT_TRUE(xp.IsCalculatingLevel());
    EXPECT_TRUE(xp.WaitUntilLevelUpPopupOpened());
    ASSERT_EQ(server.pending.size(), 1u);
    server.Answer(1);  // the server is behind
    EXPECT_EQ(xp.CurrentLevel(), 0);
    // Four ticks stay under the first delay of half a second; two more make 0.6 seconds and let
    // the second request out.
    Frames(0.4);
    EXPECT_TRUE(server.pending.empty()) << "asked again too early";
    Frames(0.2);
    ASSERT_EQ(server.pending.size(), 1u);
    server.Answer(2);

    EXPECT_EQ(xp.CurrentLevel(), 2);
    EXPECT_EQ(xp.LastLevel(), 0);
    EXPECT_EQ(xp.CurrentExperience(), 0);
    EXPECT_FALSE(xp.IsCalculatingLevel());
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());
    EXPECT_EQ(prefs.PlayerLevel(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0",
                                              "panel"}));
    closed.Dispatch(typeid(LevelUpPanelForTests));
    EXPECT_EQ(seen.back(), "finished");
}

// The flag has to stay true across two gaps: from the request for the panel until it appears, and
// while a window of another type opens.
TEST_F(PlayerExperienceTest, DragsStayHeldBackUntilTheLevelUpPanelItselfHasOpened) {
    openOnShow = false;
    StartTwoLevelsUp();
    server.Answer(2);
    ASSERT_EQ(seen.back(), "panel");
    EXPECT_TRUE(xp.WaitUntilLevelUpPopupOpened()) << "the panel is asked for, not on screen yet";
    opened.Dispatch(typeid(ShowWindowSignal));
    EXPECT_TRUE(xp.WaitUntilLevelUpPopupOpened()) << "another window opening does not count";
    opened.Dispatch(typeid(LevelUpPanelForTests));
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());
}

TEST_F(PlayerExperienceTest, TheServerIsAskedWithAGrowingDelayAndGivenUpAtTheBound) {
    engine::ScopedLogCapture log;
    StartTwoLevelsUp();
    for (int answer = 0; answer < PlayerExperience::kMaxProfileRequests; ++answer) {
        ASSERT_EQ(server.pending.size(), 1u) << "request " << answer + 1;
        server.Answer(0);
        // The longest delay plus two ticks is enough for the next request whichever delay applies,
        // so the loop does not depend on how the delays grow.
        Frames(PlayerExperience::kMaxPollDelay + 0.2);
    }
    EXPECT_TRUE(server.pending.empty()) << "no request after the bound";
    EXPECT_EQ(xp.CurrentLevel(), 0) << "an unconfirmed level is not raised";
    EXPECT_FALSE(xp.IsCalculatingLevel());
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(xp.CurrentExperience(), 300) << "the gain is kept towards the current level";
    bool logged = false;
    for (const std::string& message : log.PlainMessages()) {
        logged = logged ||
                 message.find("[PlayerExperience] The server did not confirm level 2") != std::string::npos;
    }
    EXPECT_TRUE(logged);

    // The next gain tries again from there.
    xp.AddExperience(1, true, true);
    // 300 + 1 = 301 again covers the 100 and the 200, so level 2 is the target once more and a new
    // request goes out.
    EXPECT_EQ(server.pending.size(), 1u);
    server.Answer(2);
    EXPECT_EQ(xp.CurrentLevel(), 2);
}

TEST_F(PlayerExperienceTest, DelaysDoubleFromHalfASecond) {
    StartTwoLevelsUp();
    // The wait doubles up to 8 seconds and then stays there. Each delay is bracketed: one tick
    // short of it no request may be open, one tick past it exactly one must be.
    const std::vector<double> delays = {0.5, 1.0, 2.0, 4.0, 8.0, 8.0};
    for (const double delay : delays) {
        server.Answer(0);
        Frames(delay - 0.1);
        EXPECT_TRUE(server.pending.empty()) << "asked before " << delay << " s";
        Frames(0.2);
        ASSERT_EQ(server.pending.size(), 1u) << "not asked after " << delay << " s";
    }
}

// False as the third argument makes the announcement wait for the icon, while the level itself
// rises with the answer. Icon and answer may come in either order, and the later one starts the
// announcement.
TEST_F(PlayerExperienceTest, TheAnnouncementWaitsForTheExperienceIconUnlessItArrivedMeanwhile) {
    xp.AddExperience(300, true, false);
    server.Answer(2);
    EXPECT_EQ(xp.CurrentLevel(), 2);
    EXPECT_TRUE(seen.empty()) << "the icon is still flying";
    EXPECT_TRUE(xp.WaitUntilLevelUpPopupOpened());
    iconArrived.Dispatch();
    EXPECT_EQ(seen.front(), "UserLevelUpSignal");
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());

    seen.clear();
    xp.CurrentExperience(0);
    xp.AddExperience(400, true, false);  // from level 2 to 3
    iconArrived.Dispatch();              // arrives while the server is asked
    server.Answer(3);
    EXPECT_EQ(seen.front(), "UserLevelUpSignal");
}

// An icon that never lands holds the announcement back only for the bound, counted from the
// confirmation in unscaled time (a paused game still announces); an icon landing after the bound
// announces nothing more.
TEST_F(PlayerExperienceTest, TheAnnouncementGoesOnWithoutAnIconThatDoesNotLand) {
    frames.SetTimeScale(0.0f);
    xp.AddExperience(300, true, false);
    Frames(5.0);  // the server is slow: the wait for the icon starts at the confirmation
    server.Answer(2);
    // The checks sit two ticks before the bound and one tick after it.
    Frames(PlayerExperience::kMaxExperienceIconWait - 0.2);
    EXPECT_TRUE(seen.empty()) << "announced before the bound";
    EXPECT_TRUE(xp.WaitUntilLevelUpPopupOpened());
    Frames(0.3);
    EXPECT_EQ(seen, (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0",
                                              "panel"}));
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());
    iconArrived.Dispatch();
    Frames(PlayerExperience::kMaxExperienceIconWait);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "UserLevelUpSignal"), 1) << "announced once";

    // An icon that lands ends the wait, and the bound then announces nothing more.
    seen.clear();
    xp.CurrentExperience(0);
    xp.AddExperience(400, true, false);
    server.Answer(3);
    iconArrived.Dispatch();
    Frames(PlayerExperience::kMaxExperienceIconWait + 0.5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "UserLevelUpSignal"), 1);
}

// The loading phase holds back the panel alone; the level and its signals do not wait for it.
TEST_F(PlayerExperienceTest, DuringThePostLoadingActionsThePanelWaitsUntilTheGameIsReady) {
    loading.state.SetValue(GameLoadingState::PostLoadingActions);
    StartTwoLevelsUp();
    server.Answer(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"UserLevelUpSignal", "LevelChanged 2", "ExperienceChanged 0"}));
    loading.state.SetValue(GameLoadingState::GameReady);
    EXPECT_EQ(seen.back(), "panel");
    loading.state.SetValue(GameLoadingState::GameReady);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "panel"), 1) << "the panel opens once";
}

// With a step active even a confirmed level is held back, signals included, until the step
// finishes. No second server answer is needed then.
TEST_F(PlayerExperienceTest, AnActiveTutorialStepIsWaitedForWithDragsAllowed) {
    Tutorial tutorial;
    tutorial.step = std::make_shared<ActionStep>();
    xp.jGeneralTutorial = &tutorial;
    StartTwoLevelsUp();
    server.Answer(2);
    EXPECT_FALSE(xp.WaitUntilLevelUpPopupOpened());
    EXPECT_EQ(xp.CurrentLevel(), 0);
    EXPECT_TRUE(seen.empty());
    stepFinished.Dispatch(5);
    EXPECT_EQ(xp.CurrentLevel(), 2);
    EXPECT_EQ(seen.front(), "UserLevelUpSignal");
}

TEST_F(PlayerExperienceTest, AGainWhileTheServerIsAskedCountsFromTheAwaitedLevel) {
    StartTwoLevelsUp();                 // 0 -> 2, experience 0 in level 2
    xp.AddExperience(300, true, true);  // level 2 needs 300: the target becomes 3
    EXPECT_EQ(server.pending.size(), 1u) << "one level-up asks the server";
    // Level 2 would have met the first target but not the raised one, so this answer counts as
    // behind and another request follows after half a second.
    server.Answer(2);
    Frames(0.6);
    server.Answer(3);
    EXPECT_EQ(xp.CurrentLevel(), 3);
    // Both gains are used up exactly: 100 + 200 for the first two levels and 300 for the third.
    EXPECT_EQ(xp.CurrentExperience(), 0);
}

}  // namespace player_experience_tests
}  // namespace fd::test
