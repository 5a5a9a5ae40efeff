/*
 * Drives a state machine through starting, events, stopping and disposal, and checks the result in
 * two ways. The states write each enter and exit to a common journal, which proves the order of
 * the callbacks, while a log capture checks what the machine reports. States must be added before
 * Start, and the first one added is the one entered. Events are matched by their text against the
 * transitions of the current state; an event that does not fit is logged and ignored. Typed state
 * arguments are covered at the end.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/logging/Logging.h"
#include "core/types/State.h"
#include "core/types/StateMachine.h"
#include "core/types/StringTransitionEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd {
namespace state_machine_tests {

using ::testing::EndsWith;

// Writes "enter <name>" and "exit <name>" to a shared journal.
class JournalState : public State {
public:
    // The state gets no arguments, hence the nullptr. The journal is borrowed, not owned, so it
    // must exist whenever a state is entered or left.
    JournalState(IStateMachine* machine, std::string name, std::vector<std::string>* journal)
        : State(machine, nullptr), m_name(std::move(name)), m_journal(journal) {}
    void OnStateEnter() override { m_journal->push_back("enter " + m_name); }
    void OnStateExit() override { m_journal->push_back("exit " + m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

// Each state has its own class because the log messages and ToString show the type name, here
// Idle, and not the journal name "idle".
class Idle final : public JournalState {
public:
    using JournalState::JournalState;
};
class Walking final : public JournalState {
public:
    using JournalState::JournalState;
};
class Running final : public JournalState {
public:
    using JournalState::JournalState;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Preferences are cleared before each test and again in TearDown, so stored settings do not
    // pass from one test to another.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
        m_idle = std::make_shared<Idle>(&m_machine, "idle", &m_journal);
        m_walking = std::make_shared<Walking>(&m_machine, "walking", &m_journal);
        m_running = std::make_shared<Running>(&m_machine, "running", &m_journal);
        // Idle goes in first, which makes it the state that Start enters in the tests of this
        // fixture.
        m_machine.AddNewState(m_idle).AddNewState(m_walking).AddNewState(m_running);
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    StateMachine m_machine;
    std::vector<std::string> m_journal;
    std::shared_ptr<Idle> m_idle;
    std::shared_ptr<Walking> m_walking;
    std::shared_ptr<Running> m_running;
};

TEST_F(StateMachineTest, StartEntersTheFirstAddedState) {
    m_machine.Start();
    EXPECT_EQ(m_machine.CurrentState(), m_idle);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle"}));
}

TEST_F(StateMachineTest, EventMovesAlongTheFirstMatchingTransitionAndLogsTheMove) {
    // Two transitions share the event "go"; the one added first wins, so walking is entered and
    // running is not.
    m_idle->AddNewTransition("go", m_walking).AddNewTransition("go", m_running);
    m_machine.Start();
    // The capture begins after Start, so the single entry expected below belongs to HandleEvent.
    engine::ScopedLogCapture log;
    m_machine.HandleEvent(StringTransitionEvent("go"));
    EXPECT_EQ(m_machine.CurrentState(), m_walking);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle", "exit idle", "enter walking"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);
    // Only the end of the message is compared, which leaves whatever the logger puts in front of
    // the tag open.
    EXPECT_THAT(log.Entries()[0].message,
                EndsWith("[StateMachine] Handle event: [go] from: [Idle] to: [Walking]"));
}

TEST_F(StateMachineTest, EventsMatchByIdentifierNotByObject) {
    auto trigger = std::make_shared<StringTransitionEvent>("run");
    m_idle->AddNewTransition(trigger, m_running);
    m_machine.Start();
    // The event is pushed through the state, which passes it on to the machine it was built with.
    m_idle->PushTransitionEvent("run");  // a different object with the same text
    EXPECT_EQ(m_machine.CurrentState(), m_running);
}

// An event without a transition is an error in the log but not an exception: no exit or enter is
// recorded and idle stays current.
TEST_F(StateMachineTest, UnboundEventIsLoggedAsAnErrorAndChangesNothing) {
    m_idle->AddNewTransition("go", m_walking);
    m_machine.Start();
    engine::ScopedLogCapture log;
    m_machine.HandleEvent(StringTransitionEvent("jump"));
    EXPECT_EQ(m_machine.CurrentState(), m_idle);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_THAT(log.Entries()[0].message,
                EndsWith("[StateMachine] Cant do transition from state: Idle using event jump. "
                         "Transition didn't bind"));
}

// A transition back to the same state is not skipped: it runs the full exit and enter, so the
// state can reset itself this way.
TEST_F(StateMachineTest, TransitionToItselfExitsAndReenters) {
    m_idle->AddNewTransition("again", m_idle);
    m_machine.Start();
    m_machine.HandleEvent(StringTransitionEvent("again"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle", "exit idle", "enter idle"}));
}

TEST_F(StateMachineTest, StopLeavesTheStateAndStartBeginsAgainAtTheFirst) {
    m_idle->AddNewTransition("go", m_walking);
    m_machine.Start();
    m_machine.HandleEvent(StringTransitionEvent("go"));
    // Stop runs the exit of the current state and leaves no current state. The next Start goes
    // back to idle, the first state added, not to walking, where the machine was stopped.
    m_machine.Stop();
    EXPECT_EQ(m_machine.CurrentState(), nullptr);
    m_machine.Start();
    EXPECT_EQ(m_machine.CurrentState(), m_idle);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle", "exit idle", "enter walking", "exit walking",
                                                   "enter idle"}));
}

// The first event arrives before Start and logs one error. Start then enters idle, Dispose exits
// it and empties the state list, and the second event logs the second error. Start and Dispose
// themselves log nothing, which is why exactly two entries are expected.
TEST_F(StateMachineTest, EventBeforeStartOrAfterDisposeIsLoggedAndIgnored) {
    m_idle->AddNewTransition("go", m_walking);
    engine::ScopedLogCapture log;
    m_machine.HandleEvent(StringTransitionEvent("go"));
    EXPECT_EQ(m_machine.CurrentState(), nullptr);
    m_machine.Start();
    m_machine.Dispose();
    EXPECT_TRUE(m_machine.States().empty());
    m_machine.HandleEvent(StringTransitionEvent("go"));
    EXPECT_EQ(m_machine.CurrentState(), nullptr);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter idle", "exit idle"}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    // After Dispose there is no state left to enter, so Start fails with the same exception type
    // as on a machine that never had one.
    EXPECT_THROW(m_machine.Start(), std::invalid_argument);
}

TEST(StateMachineStartTest, StartWithoutStatesFailsWithItsMessage) {
    StateMachine machine;
    // The exception is caught by hand because its text is checked too, not just its type.
    try {
        machine.Start();
        FAIL() << "Start of an empty machine must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "[StateMachine] StateMachine not contains any state.");
    }
}

TEST_F(StateMachineTest, StateTextAndIdAreStable) {
    const std::string& id = m_idle->Id();
    // The length must be checked before the loop indexes up to position 23. The dashes split the
    // 36 characters into groups of 8, 4, 4, 4 and 12.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u}) {
        EXPECT_EQ(id[i], '-') << id;
    }
    EXPECT_NE(id, m_walking->Id());
    // ToString gives the type name with its namespaces, while the transition log shows only Idle.
    EXPECT_EQ(m_idle->ToString(), "State: fd::state_machine_tests::Idle Id: " + id);
}

struct SpeedArgs : StateArgs {
    int speed = 0;
};
struct OtherArgs : StateArgs {};

class Moving final : public TypedState<SpeedArgs> {
public:
    using TypedState::TypedState;
    // Both callbacks are empty because the test only reads the arguments and never enters the
    // state.
    void OnStateEnter() override {}
    void OnStateExit() override {}
};

TEST(TypedStateTest, ArgsAreTheSameObjectEveryTimeAndTheWrongTypeFails) {
    auto args = std::make_shared<SpeedArgs>();
    args->speed = 5;
    Moving moving(nullptr, args);
    // Addresses are compared, not contents: Args() must hand back the very object passed in, so a
    // change made through one pointer is seen through the others.
    EXPECT_EQ(moving.Args().get(), args.get());
    EXPECT_EQ(moving.Args().get(), moving.Args().get());
    EXPECT_EQ(moving.Args()->speed, 5);

    // Missing arguments and wrong ones are kept apart: null reads back as null, while an object of
    // another StateArgs type can be passed to the constructor but makes Args() throw bad_cast.
    Moving none(nullptr, nullptr);
    EXPECT_EQ(none.Args(), nullptr);
    Moving wrong(nullptr, std::make_shared<OtherArgs>());
    EXPECT_THROW(wrong.Args(), std::bad_cast);
}

}  // namespace state_machine_tests
}  // namespace fd
