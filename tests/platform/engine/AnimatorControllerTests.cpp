#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/signals/Signal.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace animator_controller_tests {

// Writes "<hook> <state>" for each call into the journal it is given.
class Recorder final : public StateMachineBehaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}

    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
        m_journal.push_back("enter " + m_name + " in " + state.name);
    }
    void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        m_journal.push_back("update " + m_name);
    }
    void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        m_journal.push_back("exit " + m_name);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class Thrower final : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        throw std::runtime_error("behaviour failed");
    }
};

// Counts `left` updates down, then switches its updates off; Arm switches them on again, as a
// listener of a behaviour does when its work comes back. On its last update it may set "busy".
class Countdown final : public StateMachineBehaviour {
public:
    explicit Countdown(std::vector<std::string>& journal) : m_journal(journal) {}

    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
        m_journal.push_back("enter " + state.name);
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        m_journal.push_back("update");
        if (--left <= 0) {
            if (setBusyOnLast) {
                animator.SetBool("busy", true);
            }
            SetStateUpdateCalls(false);
        }
    }
    void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
        m_journal.push_back("exit " + state.name);
    }
    void Arm(int updates) {
        left = updates;
        SetStateUpdateCalls(true);
    }

    int left = 1;
    bool setBusyOnLast = false;

private:
    std::vector<std::string>& m_journal;
};

class AnimatorControllerTest : public ::testing::Test {
protected:
    AnimatorControllerState State(const std::string& name) {
        AnimatorControllerState state;
        state.name = name;
        state.behaviours.emplace_back([this, name] { return std::make_unique<Recorder>(journal, name); });
        return state;
    }
    std::shared_ptr<AnimatorController> TwoStates() {
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "Idle";
        controller->states = {State("Idle"), State("Busy")};
        controller->bools["busy"] = false;
        controller->transitions = {{"Idle", "Busy", {{AnimatorConditionMode::If, "busy", 0}}},
                                   {"Busy", "Idle", {{AnimatorConditionMode::IfNot, "busy", 0}}}};
        return controller;
    }

    Engine engine;
    GameObject& object = engine.CreateGameObject("machine");
    Animator& animator = object.AddComponent<Animator>();
    std::vector<std::string> journal;
};

// The first frame enters the default state; a parameter change is taken at the next frame's update:
// the old state's exit, the new one's enter, then its update in the same frame.
TEST_F(AnimatorControllerTest, BehavioursHearEnteringEachFrameAndLeavingInOrder) {
    animator.SetController(TwoStates());
    EXPECT_TRUE(animator.CurrentStateName().empty()) << "no state before the first update";
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle in Idle", "update Idle"}));
    journal.clear();
    animator.SetBool("busy", true);
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "enter Busy in Busy", "update Busy"}));
    EXPECT_TRUE(animator.IsCurrentState("Busy"));
    journal.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update Busy"}));
}

// Conditions on bool and int parameters, alone and together, with any-state transitions; the first
// transition of the list whose conditions all hold is taken.
TEST_F(AnimatorControllerTest, TransitionsTestBoolAndIntParameters) {
    struct Row {
        const char* name;
        std::vector<AnimatorCondition> conditions;
        bool flag;
        int count;
        bool taken;
    };
    const std::vector<Row> rows = {
        {"if true", {{AnimatorConditionMode::If, "flag", 0}}, true, 0, true},
        {"if false", {{AnimatorConditionMode::If, "flag", 0}}, false, 0, false},
        {"if not", {{AnimatorConditionMode::IfNot, "flag", 0}}, false, 0, true},
        {"equals", {{AnimatorConditionMode::Equals, "count", 3}}, false, 3, true},
        {"equals other", {{AnimatorConditionMode::Equals, "count", 3}}, false, 4, false},
        {"not equal", {{AnimatorConditionMode::NotEqual, "count", 3}}, false, 4, true},
        {"greater", {{AnimatorConditionMode::Greater, "count", 3}}, false, 4, true},
        {"greater at threshold", {{AnimatorConditionMode::Greater, "count", 3}}, false, 3, false},
        {"less", {{AnimatorConditionMode::Less, "count", 0}}, false, -1, true},
        {"both hold",
         {{AnimatorConditionMode::If, "flag", 0}, {AnimatorConditionMode::Equals, "count", 2}},
         true,
         2,
         true},
        {"one of two",
         {{AnimatorConditionMode::If, "flag", 0}, {AnimatorConditionMode::Equals, "count", 2}},
         true,
         1,
         false},
        {"never set reads 0", {{AnimatorConditionMode::Equals, "unset", 0}}, false, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        journal.clear();
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "A";
        controller->states = {State("A"), State("B")};
        controller->transitions = {{"A", "B", row.conditions}};
        animator.SetController(controller);
        animator.SetBool("flag", row.flag);
        animator.SetInteger("count", row.count);
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        EXPECT_EQ(animator.IsCurrentState("B"), row.taken);
    }
}

// Float parameters are compared with the float threshold; a float never set reads 0, and a change
// wakes a resting machine.
TEST_F(AnimatorControllerTest, TransitionsTestFloatParameters) {
    struct Row {
        const char* name;
        AnimatorConditionMode mode;
        float threshold;
        std::optional<float> value;
        bool taken;
    };
    const std::vector<Row> rows = {
        {"less", AnimatorConditionMode::FloatLess, 0.0f, -0.01f, true},
        {"less at threshold", AnimatorConditionMode::FloatLess, 0.0f, 0.0f, false},
        {"greater", AnimatorConditionMode::FloatGreater, 0.5f, 0.75f, true},
        {"greater below", AnimatorConditionMode::FloatGreater, 0.5f, 0.25f, false},
        {"never set reads 0", AnimatorConditionMode::FloatLess, 0.5f, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "A";
        // A state without behaviours rests once nothing holds: the float's change must wake it.
        controller->states = {AnimatorControllerState{"A", {}}, State("B")};
        controller->transitions = {{"A", "B", {{row.mode, "level", 0, row.threshold}}}};
        animator.SetController(controller);
        animator.SetFloat("level", 1000.0f * (row.mode == AnimatorConditionMode::FloatLess ? 1.0f : -1.0f));
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        ASSERT_TRUE(animator.IsCurrentState("A"));
        animator.Rebind();
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        if (row.value.has_value()) {
            animator.SetFloat("level", *row.value);
        }
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        EXPECT_EQ(animator.IsCurrentState("B"), row.taken);
    }
}

// Sets the float "level" to 1 in its third update.
class RaisesLevel final : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) override {
        if (++m_updates == 3) {
            animator.SetFloat("level", 1.0f);
        }
    }

private:
    int m_updates = 0;
};

// A machine that runs every frame (its state has a behaviour) and found no transition to take
// looks again once a value changes, whoever changes it (here its own behaviour, after the look of
// that frame), and once its state is played again; an unchanged value keeps it where it is.
TEST_F(AnimatorControllerTest, ATransitionThatDidNotHoldIsLookedAtAgainAfterAChange) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "A";
    AnimatorControllerState a;
    a.name = "A";
    a.behaviours.emplace_back([] { return std::make_unique<RaisesLevel>(); });
    controller->states = {a, State("B")};
    controller->transitions = {{"A", "B", {{AnimatorConditionMode::FloatGreater, "level", 0, 0.5f}}}};
    animator.SetController(controller);
    animator.SetFloat("level", 0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(0.1f);
        EXPECT_TRUE(animator.IsCurrentState("A")) << frame;
    }
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("B"));

    animator.SetFloat("level", 0.25f);
    animator.Play("A");
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("A"));
    animator.SetFloat("level", 0.25f);  // the same value
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("A"));
    animator.SetFloat("level", 0.75f);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("B"));
    animator.Play("A");  // played again with the value still holding
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("B"));
}

TEST_F(AnimatorControllerTest, AnAnyStateTransitionLeavesEveryOtherStateButNotItsTarget) {
    auto controller = TwoStates();
    controller->states.push_back(State("Alarm"));
    controller->transitions.insert(
        controller->transitions.begin(),
        AnimatorTransition{"", "Alarm", {{AnimatorConditionMode::Equals, "level", 2}}});
    animator.SetController(controller);
    engine.Tick(0.1f);
    animator.SetInteger("level", 2);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("Alarm"));
    journal.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update Alarm"})) << "no transition to itself";
}

// A machine whose state has no behaviours and no transition that holds rests (the engine stops
// calling it) and takes up its work when a parameter really changes, a state is played or the
// machine is started over; a chain of transitions is walked one a frame without resting between.
TEST_F(AnimatorControllerTest, AMachineWithNothingToDoRestsUntilItHasWork) {
    auto plain = [](const std::string& name) {
        AnimatorControllerState state;
        state.name = name;
        return state;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "Idle";
    controller->states = {plain("Idle"), plain("Busy"), plain("Done"), State("Watched")};
    controller->bools["busy"] = false;
    controller->transitions = {{"Idle", "Busy", {{AnimatorConditionMode::If, "busy", 0}}},
                               {"Busy", "Done", {}},
                               {"Done", "Idle", {{AnimatorConditionMode::Equals, "round", 2}}},
                               {"", "Watched", {{AnimatorConditionMode::Equals, "round", 9}}}};
    animator.SetController(controller);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("Idle"));
    EXPECT_FALSE(animator.IsResting()) << "a state entered in this frame is looked at again";
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsResting());

    struct Step {
        const char* name;
        std::function<void()> act;
        const char* stateAfter;  // after one frame
        bool restingAfter;       // after that frame and one more
    };
    const std::vector<Step> steps = {
        {"the same value again", [&] { animator.SetBool("busy", false); }, "Idle", true},
        {"a float", [&] { animator.SetFloat("speed", 2.0f); }, "Idle", true},
        {"a bool that changes", [&] { animator.SetBool("busy", true); }, "Busy", true},  // on to Done
        {"a trigger reset", [&] { animator.ResetTrigger("busy"); }, "Done", true},
        {"an int that changes", [&] { animator.SetInteger("round", 2); }, "Idle", true},
        {"a play", [&] { animator.Play("Busy"); }, "Done", true},  // on to Idle
        {"a state with behaviours", [&] { animator.SetInteger("round", 9); }, "Watched", false},
        {"starting over", [&] { animator.Rebind(); }, "Idle", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        engine.Tick(0.1f);
        EXPECT_TRUE(animator.IsCurrentState(step.stateAfter)) << animator.CurrentStateName();
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        EXPECT_EQ(animator.IsResting(), step.restingAfter) << animator.CurrentStateName();
    }
}

// The controller's initial values are the parameters' start; a copy runs behaviours of its own; a
// behaviour that throws is logged and the state's other behaviours still run.
TEST_F(AnimatorControllerTest, InitialValuesCopiesAndFailingBehaviours) {
    auto controller = TwoStates();
    controller->bools["busy"] = true;
    controller->ints["level"] = 7;
    controller->states[0].behaviours.insert(controller->states[0].behaviours.begin(),
                                            [] { return std::make_unique<Thrower>(); });
    animator.SetController(controller);
    EXPECT_TRUE(animator.GetBool("busy"));
    EXPECT_EQ(animator.GetInteger("level"), 7);

    ScopedLogCapture log;
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle in Idle", "update Idle"}));
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].type, LogType::Exception);

    GameObject& other = engine.CreateGameObject("copy");
    Animator& copy = other.AddComponent<Animator>(animator);
    EXPECT_EQ(copy.GetBehaviours<Recorder>().size(), 2U);
    EXPECT_NE(copy.GetBehaviours<Recorder>()[0], animator.GetBehaviours<Recorder>()[0]);
    EXPECT_TRUE(copy.IsCurrentState("Idle"));
}

// A running machine reads its parameters as they are now: one first set while its state runs, one
// set on a copy alone (each animator has its own), and parameters set anew after a Rebind.
TEST_F(AnimatorControllerTest, TransitionsReadTheParametersOfTheirOwnAnimatorAsTheyAreNow) {
    auto controller = TwoStates();
    controller->bools.clear();
    controller->transitions[0].conditions = {{AnimatorConditionMode::If, "late", 0},
                                             {AnimatorConditionMode::Greater, "step", 1}};
    animator.SetController(controller);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    GameObject& other = engine.CreateGameObject("copy");
    Animator& copy = other.AddComponent<Animator>(animator);
    engine.Tick(0.1f);
    ASSERT_TRUE(animator.IsCurrentState("Idle"));
    ASSERT_TRUE(copy.IsCurrentState("Idle"));

    animator.SetBool("late", true);
    animator.SetInteger("step", 2);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("Busy")) << "parameters first set while the state runs";
    EXPECT_TRUE(copy.IsCurrentState("Idle")) << "the copy's parameters are its own";

    copy.SetBool("late", true);
    copy.SetInteger("step", 1);
    engine.Tick(0.1f);
    EXPECT_TRUE(copy.IsCurrentState("Idle"));
    copy.SetInteger("step", 5);
    engine.Tick(0.1f);
    EXPECT_TRUE(copy.IsCurrentState("Busy")) << "a changed value is read in the next frame";

    copy.Rebind();
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_TRUE(copy.IsCurrentState("Idle")) << "the parameters were cleared";
    copy.SetInteger("step", 3);
    copy.SetBool("late", true);
    engine.Tick(0.1f);
    EXPECT_TRUE(copy.IsCurrentState("Busy"));
}

// A parameter's id is its name hashed: by name and by id reach one value, each type keeps its own
// parameters, and a transition watching a value still reads it after many parameters were added.
TEST_F(AnimatorControllerTest, ParametersByIdAndByNameAreOneValue) {
    constexpr int kSpeed = Animator::StringToHash("speed");
    static_assert(kSpeed != Animator::StringToHash("Speed"));
    EXPECT_EQ(Animator::StringToHash(std::string("sp") + "eed"), kSpeed);
    animator.SetFloat(kSpeed, 2.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
    animator.SetFloat("speed", 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat(kSpeed), 0.5f);
    animator.SetBool("speed", true);
    animator.SetInteger(kSpeed, 7);
    EXPECT_TRUE(animator.GetBool(kSpeed));
    EXPECT_EQ(animator.GetInteger("speed"), 7);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.5f) << "a bool, an int and a float of one name are apart";
    EXPECT_FALSE(animator.GetBool("never set"));
    animator.SetTrigger(Animator::StringToHash("ping"));
    EXPECT_TRUE(animator.GetBool("ping"));
    animator.ResetTrigger(Animator::StringToHash("ping"));
    EXPECT_FALSE(animator.GetBool("ping"));

    auto controller = TwoStates();
    animator.SetController(controller);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    ASSERT_TRUE(animator.IsCurrentState("Idle"));
    for (int i = 0; i < 40; ++i) {
        animator.SetBool("extra" + std::to_string(i), true);
        engine.Tick(0.1f);
    }
    ASSERT_TRUE(animator.IsCurrentState("Idle"));
    animator.SetBool(Animator::StringToHash("busy"), true);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("Busy")) << "the watched value was found again as the list grew";
    animator.SetBool("busy", false);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.IsCurrentState("Idle"));
}

// A state whose behaviours have switched their updates off rests like one without behaviours; a
// behaviour that wants them again is updated from the next update phase that runs (the same
// frame's when it asks in the input phase), and one that sets a parameter as it switches off has
// the transition taken. Entering and leaving are heard with updates off.
TEST_F(AnimatorControllerTest, BehavioursWithTheirUpdatesOffLetTheMachineRest) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "Idle";
    AnimatorControllerState idle;
    idle.name = "Idle";
    idle.behaviours.emplace_back([this] { return std::make_unique<Countdown>(journal); });
    AnimatorControllerState busy;
    busy.name = "Busy";
    controller->states = {idle, busy};
    controller->bools["busy"] = false;
    controller->transitions = {{"Idle", "Busy", {{AnimatorConditionMode::If, "busy", 0}}},
                               {"Busy", "Idle", {{AnimatorConditionMode::IfNot, "busy", 0}}}};
    animator.SetController(controller);
    Countdown& countdown = *animator.GetBehaviours<Countdown>().at(0);
    const auto frames = [this](int count) {
        journal.clear();
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1f);
        }
        return journal;
    };

    EXPECT_EQ(frames(1), (std::vector<std::string>{"enter Idle", "update"}));
    EXPECT_TRUE(frames(3).empty());
    EXPECT_TRUE(animator.IsResting());

    countdown.Arm(2);
    EXPECT_FALSE(animator.IsResting()) << "armed between frames";
    EXPECT_EQ(frames(4), (std::vector<std::string>{"update", "update"}));
    EXPECT_TRUE(animator.IsResting());

    bool armNow = false;
    signals::ScopedConnection hook = engine.OnPhase(FramePhase::Input).AddListener([&](const FrameTime&) {
        if (std::exchange(armNow, false)) {
            countdown.Arm(1);
        }
    });
    armNow = true;
    EXPECT_EQ(frames(1), (std::vector<std::string>{"update"})) << "armed in the input phase";
    EXPECT_TRUE(frames(2).empty());

    countdown.setBusyOnLast = true;
    countdown.Arm(1);
    EXPECT_EQ(frames(1), (std::vector<std::string>{"update"}));
    EXPECT_FALSE(animator.IsResting()) << "a parameter set in the last update";
    EXPECT_EQ(frames(2), (std::vector<std::string>{"exit Idle"}));
    EXPECT_TRUE(animator.IsCurrentState("Busy"));

    countdown.setBusyOnLast = false;
    animator.SetBool("busy", false);
    EXPECT_EQ(frames(3), (std::vector<std::string>{"enter Idle"})) << "entered with its updates off";
    EXPECT_TRUE(animator.IsResting());
}

// Dropping the controller or destroying the animator drops the behaviours without a leaving call.
TEST_F(AnimatorControllerTest, BehavioursGoWithTheAnimatorWithoutLeaving) {
    animator.SetController(TwoStates());
    engine.Tick(0.1f);
    journal.clear();
    DestroyImmediate(&object);
    engine.Tick(0.1f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace animator_controller_tests
}  // namespace fd::engine
