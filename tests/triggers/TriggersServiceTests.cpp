#include <memory>
#include <string>
#include <vector>

#include "TriggerFixture.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"
#include "triggers/TriggerKinds.h"
#include "triggers/TriggerSignals.h"
#include "triggers/TriggersService.h"

namespace fd::test {
namespace triggers_service_tests {

class AllChannels {
public:
    AllChannels() { Logging::SetChannels(LoggingChannel::All); }
    AllChannels(const AllChannels&) = delete;
    AllChannels& operator=(const AllChannels&) = delete;
    ~AllChannels() { Logging::SetChannels(m_saved); }

private:
    LoggingChannel m_saved = Logging::ActiveChannels();
};

class TriggersServiceTest : public TriggerFixture {
protected:
    // The merge kind counts its activation as a merge: a goal of one merge holds at once, a goal of
    // a thousand waits.
    static constexpr int kMergeById = 76;
    static ConditionData Holds(int id = 1) { return Condition(kMergeById, {"0", "1"}, id); }
    static ConditionData Waits(int id = 2) { return Condition(kMergeById, {"0", "1000"}, id); }

    std::shared_ptr<IConditionsGroup> Group(const std::vector<ConditionData>& members,
                                            ConditionSource source = ConditionSource::WeeklyQuests) {
        std::shared_ptr<IConditionsGroup> group = Triggers().CreateGroup(source, -1, -1);
        group->Add(members);
        m_raised = group->OnTriggered().AddListener([this](IConditionsGroup* /*group*/) { ++raised; });
        return group;
    }
    void Fire(const std::shared_ptr<IConditionTrigger>& trigger) {
        Instance<ConditionTriggeredSignal>().Dispatch(trigger);
    }

    int raised = 0;

private:
    signals::ScopedConnection m_raised;
};

// A group holds once every member has fired: members that hold already fire inside Activate and are
// counted there; an empty group holds at once; a member no trigger can be made from is left out.
TEST_F(TriggersServiceTest, AGroupIsJudgedByItsMembersInsideActivate) {
    struct GroupCase {
        const char* name;
        std::vector<ConditionData> members;
        bool triggered;
    };
    const std::vector<GroupCase> cases = {
        {"no members", {}, true},
        {"one that holds", {Holds()}, true},
        {"all hold", {Holds(1), Holds(2), Holds(3)}, true},
        {"one holds, one waits", {Holds(), Waits()}, false},
        {"one waits", {Waits()}, false},
        {"a kind without a trigger beside one that holds", {Condition(2), Holds()}, true},
    };
    for (const GroupCase& row : cases) {
        SCOPED_TRACE(row.name);
        raised = 0;
        const auto group = Group(row.members);
        group->Activate();
        EXPECT_EQ(group->Triggered(), row.triggered);
        EXPECT_EQ(raised, row.triggered ? 1 : 0);
    }
}

// The waiting member's firing completes the group, once; the members are deactivated at their first
// firing, and a second firing of the same member (or another group's trigger with the same ids)
// counts nothing.
TEST_F(TriggersServiceTest, AGroupCountsEachMemberOnceAndRaisesOnce) {
    const auto group = Group({Holds(), Waits(), Waits(3)});
    group->Activate();
    const std::vector<std::shared_ptr<IConditionTrigger>> members = group->Triggers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_FALSE(members[0]->IsActivated()) << "counted and deactivated inside Activate";
    EXPECT_TRUE(members[1]->IsActivated());

    members[1]->Activate();
    Fire(members[1]);
    members[1]->Activate();  // its source activates it again
    Fire(members[1]);
    EXPECT_FALSE(group->Triggered()) << "the second firing of one member does not count";
    EXPECT_FALSE(members[1]->IsActivated());

    ConditionData stranger = Waits(9);
    stranger.CacheSourceId = members[2]->ConditionData().CacheSourceId;
    stranger.CacheGroupId = members[2]->ConditionData().CacheGroupId;
    const auto lookalike = Make(stranger, ConditionSource::WeeklyQuests);
    lookalike->ConditionData().CacheSourceId = stranger.CacheSourceId;
    lookalike->ConditionData().CacheGroupId = stranger.CacheGroupId;
    Fire(lookalike);
    EXPECT_FALSE(group->Triggered()) << "a trigger with the group's ids that is no member";

    Fire(members[2]);
    EXPECT_TRUE(group->Triggered());
    EXPECT_EQ(raised, 1);
    Fire(members[2]);
    EXPECT_EQ(raised, 1);
}

// The group writes its source and ids into each member's own copy of the record; the caller's record
// is unchanged; firings of another source with the same ids are ignored.
TEST_F(TriggersServiceTest, AGroupWritesItsIdsIntoItsMembersCopies) {
    ConditionData record = Waits(4);
    const auto group = Triggers().CreateGroup(ConditionSource::DailyQuests, 7, 8);
    group->Add(record);
    EXPECT_EQ(record.CacheSourceId, 0);
    const auto member = group->Triggers().at(0);
    EXPECT_EQ(member->ConditionData().ConditionSource, ConditionSource::DailyQuests);
    EXPECT_EQ(member->ConditionData().CacheSourceId, 7);
    EXPECT_EQ(member->ConditionData().CacheGroupId, 8);
    EXPECT_EQ(member->ConditionData().ConditionId, 4);
    group->Activate();

    const auto other = Make(Waits(5), ConditionSource::WeeklyQuests);
    other->ConditionData().CacheSourceId = 7;
    other->ConditionData().CacheGroupId = 8;
    Fire(other);
    EXPECT_FALSE(group->Triggered());
    Fire(member);
    EXPECT_TRUE(group->Triggered());
}

// Activating twice logs and changes nothing; deactivating resets the count and the next activation
// judges every member afresh; deactivating an inactive group logs.
TEST_F(TriggersServiceTest, AGroupIsActivatedOnceAndStartsAfreshAfterDeactivate) {
    const AllChannels channels;
    const auto group = Group({Holds(), Waits()});
    group->Activate();
    const auto members = group->Triggers();
    {
        engine::ScopedLogCapture log;
        group->Activate();
        EXPECT_EQ(CountLogged(log, "Conditions group is already activated"), 1);
    }
    EXPECT_FALSE(members[0]->IsActivated()) << "a second Activate activates nobody";

    group->Deactivate();
    EXPECT_FALSE(members[1]->IsActivated());
    group->Activate();
    EXPECT_FALSE(group->Triggered());
    Fire(members[1]);
    EXPECT_TRUE(group->Triggered()) << "the member that holds counted again at the new activation";
    EXPECT_EQ(raised, 1);

    group->Deactivate();
    EXPECT_FALSE(group->Triggered());
    engine::ScopedLogCapture log;
    group->Deactivate();
    EXPECT_EQ(CountLogged(log, "Trying to deactivate condition group which is not activated"), 1);
}

// Automatic ids run -1, -2, ... for sources and groups apart; given ids are kept.
TEST_F(TriggersServiceTest, AutomaticIdsCountDownForSourcesAndGroupsApart) {
    const auto first = Triggers().CreateGroup(ConditionSource::DailyQuests, -1, -1);
    const auto given = Triggers().CreateGroup(ConditionSource::DailyQuests, 5, -1);
    const auto second = Triggers().CreateGroup(ConditionSource::WeeklyQuests, -1, 6);
    EXPECT_EQ(first->SourceId(), -1);
    EXPECT_EQ(first->GroupId(), -1);
    EXPECT_EQ(given->SourceId(), 5);
    EXPECT_EQ(given->GroupId(), -2);
    EXPECT_EQ(second->SourceId(), -2);
    EXPECT_EQ(second->GroupId(), 6);
}

// A kind without a trigger class logs on Core and gives none; nothing is filed for it.
TEST_F(TriggersServiceTest, AConditionKindWithoutATriggerGivesNoneAndFilesNothing) {
    const AllChannels channels;
    engine::ScopedLogCapture log;
    ConditionData unknown = Condition(2);
    EXPECT_EQ(Triggers().CreateConditionTrigger(unknown, ConditionSource::Prompt), nullptr);
    EXPECT_EQ(unknown.ConditionSource, ConditionSource::Prompt) << "stamped all the same";
    EXPECT_EQ(CountLogged(log, "conditionType 2 is not exist"), 1);
    EXPECT_EQ(Triggers().GetConditionsList(ConditionSource::Prompt), nullptr);
    EXPECT_EQ(FindTriggerKind(static_cast<ConditionTypes>(2)), nullptr);
}

// Loose triggers are filed by source in creation order, inactive; a source's triggers are
// activated and deactivated together; after DeactivateHintTriggers the list is empty, not null,
// and activating the source does and logs nothing.
TEST_F(TriggersServiceTest, LooseTriggersAreFiledBySourceUntilTheSourceIsDeactivated) {
    const AllChannels channels;
    const auto first = Make(Waits(1), ConditionSource::Orbs);
    const auto second = Make(Holds(2), ConditionSource::Orbs);
    const auto other = Make(Waits(3), ConditionSource::Clouds);
    ITriggersService::TriggerList* orbs = Triggers().GetConditionsList(ConditionSource::Orbs);
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(*orbs, (ITriggersService::TriggerList{first, second}));
    EXPECT_FALSE(first->IsActivated());

    Triggers().ActivateHintTriggers(ConditionSource::Orbs);
    EXPECT_TRUE(first->IsActivated());
    EXPECT_TRUE(second->IsActivated()) << "a loose trigger stays active when it fires";
    EXPECT_EQ(Fired(second), 1);
    EXPECT_FALSE(other->IsActivated());

    Triggers().DeactivateHintTriggers(ConditionSource::Orbs);
    EXPECT_FALSE(first->IsActivated());
    EXPECT_FALSE(second->IsActivated());
    ASSERT_EQ(Triggers().GetConditionsList(ConditionSource::Orbs), orbs);
    EXPECT_TRUE(orbs->empty());

    engine::ScopedLogCapture log;
    Triggers().ActivateHintTriggers(ConditionSource::Orbs);
    Triggers().DeactivateHintTriggers(ConditionSource::Orbs);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(first->IsActivated());

    Triggers().ActivateHintTriggers(ConditionSource::Traffic);
    Triggers().DeactivateHintTriggers(ConditionSource::Traffic);
    EXPECT_EQ(CountLogged(log, "Can't activate Traffic triggers"), 1);
    EXPECT_EQ(CountLogged(log, "Can't deactivate Traffic triggers"), 1);
}

// A kind that cannot tell whether it holds says so in the engine's log and answers false; a
// trigger deactivated without being active stays inactive.
TEST_F(TriggersServiceTest, TheBaseAnswersOfATrigger) {
    engine::ScopedLogCapture log;
    const auto trigger = Make(Holds());
    trigger->Deactivate();
    EXPECT_FALSE(trigger->IsActivated());
    EXPECT_FALSE(trigger->IsCompleted());
    EXPECT_EQ(CountLogged(log, "Method 'IsCompleted' should be overriden by the MergedByIdConditionTrigger"),
              1);
}

// Init announces the service; Dispose deactivates every filed trigger and forgets them.
TEST_F(TriggersServiceTest, InitAnnouncesAndDisposeForgets) {
    int announced = 0;
    const signals::ScopedConnection heard =
        Instance<SignalOnTriggerSystemInitialized>().AddListener([&announced] { ++announced; });
    Triggers().Init();
    EXPECT_EQ(announced, 1);
    const auto trigger = Activated(Waits(), ConditionSource::Characters);
    Triggers().Dispose();
    EXPECT_FALSE(trigger->IsActivated());
    EXPECT_EQ(Triggers().GetConditionsList(ConditionSource::Characters), nullptr);
}

// Source names as the logs write them.
TEST(ConditionSourceNameTest, NamesEverySourceAndNumbersTheRest) {
    EXPECT_EQ(ConditionSourceName(ConditionSource::Tutorial), "Tutorial");
    EXPECT_EQ(ConditionSourceName(ConditionSource::UnlockMergeBuilding), "UnlockMergeBuilding");
    EXPECT_EQ(ConditionSourceName(ConditionSource::MarketplaceItems), "MarketplaceItems");
    EXPECT_EQ(ConditionSourceName(static_cast<ConditionSource>(40)), "40");
}

}  // namespace triggers_service_tests
}  // namespace fd::test
