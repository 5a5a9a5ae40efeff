#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "city/mapobjects/MineSignals.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/social/FriendSignals.h"
#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/OnTutorialInited.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/OnCityNameChangedOnServerSignal.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "data/tutorial/TutorialData.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterSignals.h"
#include "player/IGeneratorBoosterService.h"
#include "quests/HeardCondition.h"
#include "quests/IQuest.h"
#include "quests/QuestsService.h"
#include "quests/conditions/AreaConditionKinds.h"
#include "quests/conditions/DiscoveryConditionKinds.h"
#include "quests/conditions/SocialConditionKinds.h"
#include "quests/conditions/WorldObjectConditionKinds.h"
#include "support/FrameClock.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace social_conditions_game_tests {

using fd::testing::VerifiedOnTheServer;
using fd::testing::WholeGame;

constexpr int kResearchingsAmount = 18;
constexpr int kDateTime = 44;
constexpr int kPlayNDays = 127;

nlohmann::json Record(int id, int type, std::optional<std::string> value1, int status = 3) {
    nlohmann::json params = nlohmann::json::array();
    if (value1) {
        params.push_back({{"attribute_name", "value_1"}, {"value", *value1}});
    }
    return {{"condition_id", id}, {"condition_type", type}, {"status", status}, {"params", params}};
}

// The game started to the end of its start-up chain, its clock on the frames.
struct ClockedGame {
    ClockedGame() {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
    }

    std::int64_t Now() const { return game->Get<ITimerManager>()->CurrentTime(); }

    std::shared_ptr<ICondition> Started(const nlohmann::json& record) {
        auto read = fd::testing::ReadConditions(*game, nlohmann::json::array({record}));
        if (read.empty()) {
            return nullptr;
        }
        read[0]->InitServerBalanceData();
        read[0]->StartEvaluateCondition();
        return read[0];
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
};

// The clock time at which a condition was first reported achieved.
struct AchievedAt {
    AchievedAt(ICondition& condition, const ITimerManager& clock)
        : heard(condition.SignalOnAchieved().AddListener([this, &clock](ICondition*) {
              if (!at) {
                  at = clock.CurrentTime();
              }
          })) {}
    std::optional<std::int64_t> at;
    signals::ScopedConnection heard;
};

// A date 10 s ahead fires at the first tick of the game clock at least 10 s later; a disposed one
// never fires (its timer is cancelled); a date past 2038 is read whole and waits; a time that is no
// number is logged and never fires; a past date fires at the next tick.
TEST(SocialConditionsGameTest, ADateFiresAtTheFirstTickAtOrAfterIt) {
    ClockedGame clocked;
    WholeGame& game = *clocked.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const ITimerManager& clock = *game.Get<ITimerManager>();

    const std::int64_t start = clocked.Now();
    const auto ahead = clocked.Started(Record(1, kDateTime, std::to_string(start + 10)));
    const auto disposed = clocked.Started(Record(2, kDateTime, std::to_string(start + 10)));
    const auto far = clocked.Started(Record(3, kDateTime, "4102444800"));
    const auto garbage = clocked.Started(Record(4, kDateTime, "soon"));
    const auto past = clocked.Started(Record(5, kDateTime, std::to_string(start - 100)));
    ASSERT_TRUE(ahead && disposed && far && garbage && past);
    ASSERT_NE(dynamic_cast<DateTimeCondition*>(ahead.get()), nullptr);
    EXPECT_EQ(dynamic_cast<IDateTimeCondition&>(*far).Time(), 4102444800);
    EXPECT_TRUE(game.Logged("the time \"soon\" is no whole number of seconds")) << game.LogText();
    // Reading the records on the game's worker runs frames, so the clock may have moved on.
    EXPECT_GT(dynamic_cast<IDateTimeCondition&>(*ahead).TimeLeft(), 0);
    EXPECT_LE(dynamic_cast<IDateTimeCondition&>(*ahead).TimeLeft(), 10);

    AchievedAt aheadAt(*ahead, clock);
    AchievedAt pastAt(*past, clock);
    disposed->Dispose();

    ASSERT_TRUE(game.RunUntil([&] { return clocked.Now() >= start + 12; }));
    ASSERT_TRUE(aheadAt.at.has_value());
    EXPECT_GE(*aheadAt.at, start + 10);
    EXPECT_LE(*aheadAt.at, start + 11);
    ASSERT_TRUE(pastAt.at.has_value());
    EXPECT_LT(*pastAt.at, *aheadAt.at);
    EXPECT_FALSE(disposed->IsAchived());
    EXPECT_FALSE(far->IsAchived());
    EXPECT_FALSE(garbage->IsAchived());
    EXPECT_EQ(dynamic_cast<IDateTimeCondition&>(*ahead).TimeLeft(), 0);
    const Requirement requirement = ahead->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 0);
    EXPECT_EQ(requirement.NeededCount, 0);

    // A clone keeps the date and fires for itself; a disposed condition freed early is harmless.
    const auto clone = far->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<IDateTimeCondition&>(*clone).Time(), 4102444800);
}

struct DaysCase {
    const char* name;
    std::optional<std::string> saved;
    int required;
    int shown;
    bool achieved;
};

// The days played come from the saved state, at least 1; the start tests them against the goal.
TEST(SocialConditionsGameTest, DaysPlayedFollowTheSavedStateAndResearchesNeverComplete) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const DaysCase rows[] = {{"SavedZeroShowsOne", "0", 2, 1, false},
                             {"SavedAtGoal", "3", 3, 3, true},
                             {"Unparsable", "x", 2, 1, false},
                             {"Missing", std::nullopt, 1, 1, true},
                             {"AboveGoal", "5", 2, 5, true}};
    for (const DaysCase& row : rows) {
        SCOPED_TRACE(row.name);
        auto read = fd::testing::ReadConditions(
            game, nlohmann::json::array({Record(1, kPlayNDays, std::to_string(row.required)),
                                         Record(1, kPlayNDays, row.saved)}));
        ASSERT_EQ(read.size(), 2u);
        const auto& prototype = read[0];
        const auto& state = read[1];
        ASSERT_NE(dynamic_cast<PlayNDaysCondition*>(state.get()), nullptr);
        prototype->InitServerBalanceData();
        state->InitFromPrototype(*prototype);
        state->InitServerStatesData();
        state->StartEvaluateCondition();
        EXPECT_EQ(state->IsAchived(), row.achieved);
        const Requirement requirement = state->GetConditionRequirement();
        EXPECT_EQ(requirement.NeededCount, row.required);
        EXPECT_EQ(requirement.CurrentCount, row.shown);
        const auto clone = state->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(dynamic_cast<IPlayNDaysCondition&>(*clone).CurrentNumber(), row.shown);
    }

    // A prototype of another kind is refused by the days kind.
    auto mixed = fd::testing::ReadConditions(
        game, nlohmann::json::array({Record(1, kPlayNDays, "2"), Record(2, kResearchingsAmount, {})}));
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_THROW(mixed[0]->InitFromPrototype(*mixed[1]), std::bad_cast);

    const auto& research = mixed[1];
    ASSERT_NE(dynamic_cast<ResearchCondition*>(research.get()), nullptr);
    research->InitLocalStateData();
    research->StartEvaluateCondition();
    EXPECT_FALSE(research->IsAchived());
    EXPECT_EQ(game.LogCount("Condition not implemented"), 2u);
    const Requirement requirement = research->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 0);
    EXPECT_EQ(requirement.NeededCount, 0);
    EXPECT_EQ(requirement.CurrentCount, 0);
}

// The sample's level quest asks for two days played and is restored in progress with two days
// saved: the quests service verifies it during its initialisation, with the server time of that
// moment.
TEST(SocialConditionsGameTest, TheSampleLevelQuestOfDaysPlayedIsVerifiedDuringTheInitialisation) {
    constexpr int kDaysQuest = 3002;
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    EXPECT_TRUE(VerifiedOnTheServer(game, kDaysQuest));
    const auto restored = game.Get<QuestsService>()->GetQuestById(kDaysQuest);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->QuestState(), UserQuestStates::Achived);
    const auto& conditions = restored->AchiveConditionsStates();
    ASSERT_EQ(conditions.size(), 1u);
    ASSERT_NE(dynamic_cast<const PlayNDaysCondition*>(conditions.front().get()), nullptr);
    const Requirement requirement = conditions.front()->GetConditionRequirement();
    EXPECT_EQ(requirement.NeededCount, 2);
    EXPECT_EQ(requirement.CurrentCount, 2);
}

// The sample's weekly quest asks for one booster 1 applied and is restored in progress at 0:
// applying booster 1 to character 7 through the generator booster service achieves it, and the
// quest is verified.
TEST(SocialConditionsGameTest, ApplyingABoosterAchievesTheSampleWeeklyCoffeeQuest) {
    constexpr int kCoffeeQuest = 2002;
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const auto quest = game.Get<QuestsService>()->GetQuestById(kCoffeeQuest);
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->AchiveConditionsStates().size(), 1u);
    const auto& coffee = quest->AchiveConditionsStates().front();
    EXPECT_NE(dynamic_cast<const UseCoffeeTimesCondition*>(coffee.get()), nullptr);
    EXPECT_EQ(coffee->GetConditionRequirement().CurrentCount, 0);
    EXPECT_EQ(quest->QuestState(), UserQuestStates::InProgress);
    EXPECT_TRUE(game.RequestsTo("PUT", "/v1/quest/player-quest/" + std::to_string(kCoffeeQuest)).empty());

    const auto boosters = game.Get<IGeneratorBoosterService>();
    ASSERT_TRUE(game.RunUntil([&] { return boosters->GetBoosterData(1) != nullptr; })) << game.LogText();
    boosters->ApplyBooster(7, 1, {});
    EXPECT_TRUE(VerifiedOnTheServer(game, kCoffeeQuest));
    EXPECT_EQ(quest->QuestState(), UserQuestStates::Achived);
}

struct IdCountCase {
    const char* name;
    int kind;
    int subject;
    std::vector<int> dispatched;
    int count;
    bool achieved;
    int updates;
};

// The booster and rock kinds count each dispatch of their signal that names their id (any id for
// 0) toward the goal of 2, announce the progress below it and stop at it.
TEST(SocialConditionsGameTest, BoosterAndRockKindsCountTheirIds) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    const auto dispatch = [&](int kind, int id) {
        if (kind == 102) {
            binder.Get<SignalUseCoffee>().Dispatch(id);
        } else {
            binder.Get<OnExtractRocksSignal>().Dispatch(id);
        }
    };
    const IdCountCase rows[] = {{"CoffeeOfTheId", 102, 1, {2, 1, 1, 1}, 2, true, 1},
                                {"CoffeeOfAnyId", 102, 0, {5}, 1, false, 1},
                                {"RocksOfTheId", 111, 30, {31, 32}, 0, false, 0},
                                {"RocksOfAnyId", 111, 0, {31, 32, 33}, 2, true, 1}};
    for (const IdCountCase& row : rows) {
        SCOPED_TRACE(row.name);
        const nlohmann::json record = {
            {"condition_id", 1},
            {"condition_type", row.kind},
            {"status", 3},
            {"params",
             nlohmann::json::array({{{"attribute_name", "value_1"}, {"value", std::to_string(row.subject)}},
                                    {{"attribute_name", "value_2"}, {"value", "2"}}})}};
        auto read = fd::testing::ReadConditions(game, nlohmann::json::array({record}));
        ASSERT_EQ(read.size(), 1u);
        const auto& condition = read[0];
        condition->InitServerBalanceData();
        int updates = 0;
        signals::ScopedConnection heard(
            binder.Get<AchievementConditionUpdateSignal>().AddListener([&updates] { ++updates; }));
        condition->StartEvaluateCondition();
        for (const int id : row.dispatched) {
            dispatch(row.kind, id);
        }
        EXPECT_EQ(condition->IsAchived(), row.achieved);
        EXPECT_EQ(updates, row.updates);
        const Requirement requirement = condition->GetConditionRequirement();
        EXPECT_EQ(requirement.Id, row.subject);
        EXPECT_EQ(requirement.NeededCount, 2);
        EXPECT_EQ(requirement.CurrentCount, row.count);
        // Disposed, it hears no more.
        condition->Dispose();
        dispatch(row.kind, row.subject);
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.count);
        const auto clone = condition->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetConditionRequirement().Id, row.subject);
    }
}

// A general tutorial whose steps the test hands it (none until then).
class StepsTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override {
        return ready ? &steps : nullptr;
    }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}

    bool ready = false;
    std::vector<std::shared_ptr<StepData>> steps;
};

// A social network communicator whose signed-in user the test switches; it counts the friends
// requests and never answers them.
class SwitchedNetwork final : public ISocialNetworkCommunicator {
public:
    std::string SocialNetworkName() const override { return "test"; }
    fd::SocialNetworkName SocialNetworkType() const override { return {}; }
    bool HasAuthorizedUser() const override { return signedIn; }
    void LoadUserFriends(LoadUserFriendsCallback) override { ++friendsRequests; }
    bool signedIn = false;
    int friendsRequests = 0;
};

// The game with a general tutorial of the test, a communicator bound as Secondary (the game binds
// neither) and, when asked, one bound as Primary.
struct SocialGame {
    explicit SocialGame(bool withPrimary = false) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this, withPrimary](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(
                static_cast<IGeneralTutorial&>(tutorial));
            context.GetInjectionBinder()
                .Bind<ISocialNetworkCommunicator>()
                .ToValue(static_cast<ISocialNetworkCommunicator&>(secondary))
                .ToName(SocialNetworkCommunicatorTypes::Secondary);
            if (withPrimary) {
                context.GetInjectionBinder()
                    .Bind<ISocialNetworkCommunicator>()
                    .ToValue(static_cast<ISocialNetworkCommunicator&>(primary))
                    .ToName(SocialNetworkCommunicatorTypes::Primary);
            }
        };
        game = std::make_unique<WholeGame>(options);
    }
    template <typename S>
    S& Signal() {
        return game->Context()->GetInjectionBinder().Get<S>();
    }
    std::shared_ptr<ICondition> Started(int kind, const std::vector<std::string>& values) {
        auto read = fd::testing::ReadConditions(
            *game, nlohmann::json::array({fd::testing::ConditionRecord(1, kind, values)}));
        if (read.empty()) {
            return nullptr;
        }
        read[0]->InitServerBalanceData();
        read[0]->StartEvaluateCondition();
        return read[0];
    }

    StepsTutorial tutorial;
    SwitchedNetwork primary;
    SwitchedNetwork secondary;
    std::unique_ptr<WholeGame> game;
};

// The tutorial kind waits for the tutorial's steps; a step id it does not list is reached at once;
// another step's completion changes nothing.
TEST(SocialConditionsGameTest, ATutorialStepGoalWaitsForTheTutorialsSteps) {
    SocialGame social;
    WholeGame& game = *social.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto listed = social.Started(63, {"5"});
    const auto unlisted = social.Started(63, {"9"});
    ASSERT_NE(dynamic_cast<CompleteTutorialCondition*>(listed.get()), nullptr);
    social.Signal<CurrentTutorialStepFinishSignal>().Dispatch(5);
    EXPECT_FALSE(listed->IsAchived()) << "no steps yet: it does not listen to them";
    EXPECT_FALSE(unlisted->IsAchived());

    auto step = std::make_shared<StepData>();
    step->StepId = 5;
    social.tutorial.steps = {step};
    social.tutorial.ready = true;
    social.Signal<OnTutorialInited>().Dispatch();
    EXPECT_TRUE(unlisted->IsAchived());
    EXPECT_FALSE(listed->IsAchived());
    social.Signal<CurrentTutorialStepFinishSignal>().Dispatch(4);
    EXPECT_FALSE(listed->IsAchived());
    social.Signal<CurrentTutorialStepFinishSignal>().Dispatch(5);
    EXPECT_TRUE(listed->IsAchived());
    const Requirement requirement = listed->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 5);
    EXPECT_EQ(requirement.CurrentCount, 1);
    // Another kind's prototype is refused.
    EXPECT_THROW(listed->InitFromPrototype(*social.Started(38, {})), std::bad_cast);
}

struct SignInCase {
    const char* name;
    bool withPrimary;
    bool primarySignedIn;
    bool secondarySignedIn;
    bool achievedAtStart;
};

// Signing in: the local state asks the communicators bound as Primary and Secondary (one not bound
// has no user), so a user on either reaches the goal; otherwise a successful sign-in does, and a
// failed one does not.
TEST(SocialConditionsGameTest, ASignInGoalFollowsTheCommunicatorsAndTheSignIns) {
    const SignInCase rows[] = {{"NoPrimaryNobodySignedIn", false, false, false, false},
                               {"NoPrimarySecondarySignedIn", false, false, true, true},
                               {"PrimarySignedIn", true, true, false, true},
                               {"SecondarySignedIn", true, false, true, true},
                               {"BothBoundNobodySignedIn", true, false, false, false}};
    for (const SignInCase& row : rows) {
        SCOPED_TRACE(row.name);
        SocialGame social(row.withPrimary);
        WholeGame& game = *social.game;
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        social.primary.signedIn = row.primarySignedIn;
        social.secondary.signedIn = row.secondarySignedIn;
        const auto condition = social.Started(38, {});
        ASSERT_NE(dynamic_cast<LoginSocialNetworkCondition*>(condition.get()), nullptr);
        condition->InitLocalStateData();
        EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
        social.Signal<SignalOnSocialConnectAction>().Dispatch(AuthorizeResult{});
        EXPECT_EQ(condition->IsAchived(), row.achievedAtStart);
        AuthorizeResult success;
        success.IsAuthorized = true;
        social.Signal<SignalOnSocialConnectAction>().Dispatch(success);
        EXPECT_TRUE(condition->IsAchived());
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 1);
    }
}

// City renames the server accepted count toward the goal, each with an update; a city already
// renamed is reached at the start.
TEST(SocialConditionsGameTest, ARenameGoalCountsTheAcceptedRenames) {
    SocialGame social;
    WholeGame& game = *social.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto city = game.Get<IPlayerProfile>()->UserCity();
    ASSERT_NE(city, nullptr);
    const auto renamedBefore = social.Started(32, {"3"});
    EXPECT_EQ(renamedBefore->IsAchived(), city->CityName() != CityRenamedCondition::kDefaultCityName);

    city->CityName(CityRenamedCondition::kDefaultCityName);
    const auto renames = social.Started(32, {"2"});
    ASSERT_NE(renames, nullptr);
    Heard heard(*renames, social.Signal<AchievementConditionUpdateSignal>());
    EXPECT_FALSE(renames->IsAchived());
    social.Signal<OnCityNameChangedOnServerSignal>().Dispatch();
    EXPECT_FALSE(renames->IsAchived());
    social.Signal<OnCityNameChangedOnServerSignal>().Dispatch();
    EXPECT_TRUE(renames->IsAchived());
    EXPECT_EQ(heard.updateCount, 2);
    EXPECT_EQ(renames->GetConditionRequirement().CurrentCount, 2);
    city->CityName("Harbour");
    EXPECT_TRUE(social.Started(32, {"3"})->IsAchived());
}

// The friends kinds: the local state restarts the count and asks the secondary communicator for the
// friends when it has a user; the number of friends as reported (a repeated number is ignored); and
// the invitations, which announce only the goal.
TEST(SocialConditionsGameTest, FriendsAndInvitationsCountTowardTheirGoals) {
    SocialGame social;
    WholeGame& game = *social.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto friends = social.Started(26, {"5"});
    ASSERT_NE(dynamic_cast<AmountFriendsCondition*>(friends.get()), nullptr);
    Heard heardFriends(*friends, social.Signal<AchievementConditionUpdateSignal>());
    // The local state asks the secondary communicator for the friends only while it has a user.
    friends->InitLocalStateData();
    EXPECT_EQ(social.secondary.friendsRequests, 0);
    social.secondary.signedIn = true;
    friends->InitLocalStateData();
    EXPECT_EQ(social.secondary.friendsRequests, 1);
    EXPECT_EQ(heardFriends.updateCount, 2);
    EXPECT_EQ(friends->GetConditionRequirement().CurrentCount, 0);
    heardFriends.updateCount = 0;
    social.Signal<OnFriendsUpdatedSignal>().Dispatch(3);
    social.Signal<OnFriendsUpdatedSignal>().Dispatch(3);
    EXPECT_EQ(heardFriends.updateCount, 1);
    EXPECT_EQ(friends->GetConditionRequirement().CurrentCount, 3);
    social.Signal<OnFriendsUpdatedSignal>().Dispatch(7);
    EXPECT_TRUE(friends->IsAchived());
    EXPECT_EQ(friends->GetConditionRequirement().CurrentCount, 5);

    const auto invites = social.Started(30, {"2"});
    ASSERT_NE(dynamic_cast<InviteFriendsCondition*>(invites.get()), nullptr);
    invites->InitLocalStateData();
    const int before = invites->GetConditionRequirement().CurrentCount;
    Heard heardInvites(*invites, social.Signal<AchievementConditionUpdateSignal>());
    for (int i = before; i < 2; ++i) {
        social.Signal<OnFriendInvitedSignal>().Dispatch();
    }
    EXPECT_TRUE(invites->IsAchived());
    EXPECT_EQ(heardInvites.updateCount, before < 2 ? 1 : 0);
}

// The two kinds that no record makes are bound: a business sector update that lists the sector,
// and a shop discovery of the key's building at its level or above, reach them; disposed, neither
// hears any more.
TEST(SocialConditionsGameTest, TheKindsWithoutARecordAreMadeThroughTheirInterfaces) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();

    const auto sector = game.Get<IBusinessSectorOpendCondition>();
    ASSERT_NE(dynamic_cast<BusinessSectorOpenedCondition*>(sector.get()), nullptr);
    sector->InitServerBalanceData();
    EXPECT_TRUE(game.Logged("reading balance parameters is not implemented"));
    sector->BusinessSectorId(BusinessSectorsTypes::HeavyIndustry);
    const auto disposed = sector->Clone();
    ASSERT_NE(disposed, nullptr);
    sector->StartEvaluateCondition();
    disposed->StartEvaluateCondition();
    disposed->Dispose();
    binder.Get<SignalOnUserBusinessSectorsUpdate>().Dispatch({BusinessSectorsTypes::Town});
    EXPECT_FALSE(sector->IsAchived());
    binder.Get<SignalOnUserBusinessSectorsUpdate>().Dispatch(
        {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry});
    EXPECT_TRUE(sector->IsAchived());
    EXPECT_FALSE(disposed->IsAchived());
    EXPECT_EQ(sector->GetConditionRequirement().CurrentCount, 0);

    const auto shop = game.Get<IDiscoveryInBuildingShopCondition>();
    ASSERT_NE(dynamic_cast<DiscoveryInBuildingShopCondition*>(shop.get()), nullptr);
    shop->MapObjectId(MapObjectId::Make(987654, 0, 3));
    const auto disposedShop = shop->Clone();
    ASSERT_NE(disposedShop, nullptr);
    shop->StartEvaluateCondition();
    disposedShop->StartEvaluateCondition();
    disposedShop->Dispose();
    EXPECT_FALSE(shop->IsAchived());
    binder.Get<DiscoveryMapObject>().Dispatch(MapObjectId::Make(987654, 0, 2));
    EXPECT_FALSE(shop->IsAchived());
    binder.Get<DiscoveryMapObject>().Dispatch(MapObjectId::Make(987654, 0, 4));
    EXPECT_TRUE(shop->IsAchived());
    EXPECT_FALSE(disposedShop->IsAchived()) << "disposed, it hears no more discoveries";
    EXPECT_EQ(shop->GetConditionRequirement().Id, 987654);
}

}  // namespace social_conditions_game_tests
}  // namespace fd::test
