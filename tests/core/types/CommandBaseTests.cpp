/*
 * Checks what game commands log as they run, and how routines started on a command's host object
 * live and end with it. Test commands are bound to a signal and run by dispatching it. They retain
 * themselves and publish a pointer in a static member, through which the test reaches them and
 * releases them later. The host tests tick an engine by hand and open a shared gate to let waiting
 * routines go on, then read the notes for the order of events.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/types/AGameCommand.h"
#include "core/types/RoutineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/CommandBinder.h"

#include <gtest/gtest.h>

namespace fd {
namespace command_base_tests {

// Stays unfinished after Execute because it retains itself, and `s_waiting` holds it until the
// test calls Release. The log test expects this class's name in the messages, so renaming it
// changes the expected text.
class LoadGameBalanceCommand : public AGameCommand {
public:
    void Execute() override {
        AGameCommand::Execute();
        Retain();
        s_waiting = std::static_pointer_cast<LoadGameBalanceCommand>(KeepAlive());
    }
    static inline std::shared_ptr<LoadGameBalanceCommand> s_waiting;
};

class StartSignal : public signals::Signal<> {};

class CommandBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
    }
    void TearDown() override {
        // The static pointer would otherwise keep the command alive past the test and its binders.
        LoadGameBalanceCommand::s_waiting.reset();
        engine::PlayerPrefs::DeleteAll();
    }
};

TEST_F(CommandBaseTest, RetainingCommandLogsExecuteRetainedAndReleasedOnTheCommandsChannel) {
    ioc::InjectionBinder injection;
    ioc::CommandBinder commands(injection);
    commands.Bind<StartSignal>().To<LoadGameBalanceCommand>().InSequence().Once();
    engine::ScopedLogCapture log;
    injection.GetInstance<StartSignal>()->Dispatch();
    ASSERT_NE(LoadGameBalanceCommand::s_waiting, nullptr);
    // The command is moved out of the static and held here, so it still exists after Release and
    // can be asked whether it finished.
    auto command = std::move(LoadGameBalanceCommand::s_waiting);
    command->Release();
    const std::string prefix = "<color=#000000><b>[Commands]</b></color> ";
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{prefix + "<b>LoadGameBalanceCommand</b> execute.",
                                                        prefix + "<b>LoadGameBalanceCommand</b> retained.",
                                                        prefix + "<b>LoadGameBalanceCommand</b> released."}));
    EXPECT_TRUE(command->IsFinished());
}

TEST_F(CommandBaseTest, NothingIsWrittenWhenTheCommandsChannelIsInactive) {
    // The set leaves out the Commands channel, so the same execute, retain and release steps must
    // leave the log empty.
    Logging::ActiveChannels(LoggingChannel::Debug | LoggingChannel::Network);
    ioc::InjectionBinder injection;
    ioc::CommandBinder commands(injection);
    commands.Bind<StartSignal>().To<LoadGameBalanceCommand>();
    engine::ScopedLogCapture log;
    injection.GetInstance<StartSignal>()->Dispatch();
    LoadGameBalanceCommand::s_waiting->Release();
    EXPECT_TRUE(log.Entries().empty());
}

// ---- routines on the command's host ----

// Runs routines on its host that wait until the test opens `gate`, noting what they reach.
class HostedWorkCommand : public AGameCommand {
public:
    void Execute() override {
        AGameCommand::Execute();
        Retain();
        // A weak pointer lets the test see when the command is destroyed without keeping it alive
        // itself.
        s_running = std::static_pointer_cast<HostedWorkCommand>(KeepAlive());
        s_started = StartOnHost(s_engine, "HostedWork", Work("first"), s_kind);
        if (s_started) {
            StartOnHost(s_engine, "HostedWork", Work("second"), s_kind);
        }
    }
    // Puts the command's end in the same list as the routines' notes, so that their order can be
    // compared.
    ~HostedWorkCommand() override { s_notes.push_back("command destroyed"); }

    using AGameCommand::HostedRoutine;
    using AGameCommand::StartOnHost;
    using AGameCommand::StopHost;

    // The name is taken by value because the routine outlives the call and needs its own copy
    // after the wait. The body uses only static members, so it does not depend on the command
    // object once resumed.
    engine::Routine Work(std::string name) {
        engine::WaitUntil wait([] { return s_gate; });
        co_await std::move(wait);
        s_notes.push_back(name + " done");
    }

    static inline engine::Engine* s_engine = nullptr;
    static inline HostedRoutine s_kind = HostedRoutine::StopsWithCommand;
    static inline bool s_gate = false;
    static inline bool s_started = false;
    static inline std::weak_ptr<HostedWorkCommand> s_running;
    static inline std::vector<std::string> s_notes;
};

class CommandHostTest : public CommandBaseTest {
protected:
    void SetUp() override {
        // The base sets up logging first. The static fields are shared between tests, so each test
        // starts from known values.
        CommandBaseTest::SetUp();
        HostedWorkCommand::s_engine = &m_engine;
        HostedWorkCommand::s_kind = HostedRoutine::StopsWithCommand;
        HostedWorkCommand::s_gate = false;
        HostedWorkCommand::s_started = false;
        HostedWorkCommand::s_notes.clear();
        m_commands.Bind<StartSignal>().To<HostedWorkCommand>();
    }
    void TearDown() override {
        // The static points at this fixture's engine, which is destroyed soon after.
        HostedWorkCommand::s_engine = nullptr;
        CommandBaseTest::TearDown();
    }

    using HostedRoutine = HostedWorkCommand::HostedRoutine;

    std::vector<engine::GameObject*> Hosts() const {
        std::vector<engine::GameObject*> hosts;
        for (RoutineHost* host : m_engine.FindObjectsOfType<RoutineHost>()) {
            hosts.push_back(&host->GetGameObject());
        }
        return hosts;
    }
    void Start() { m_injection.GetInstance<StartSignal>()->Dispatch(); }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            m_engine.Tick(1.0f / 60.0f);
        }
    }

    // Destroyed last, so the engine outlives the binders. The command binder is built from the
    // injection binder and therefore comes after it.
    engine::Engine m_engine;
    ioc::InjectionBinder m_injection;
    ioc::CommandBinder m_commands{m_injection};
};

TEST_F(CommandHostTest, TheCommandsRoutinesShareOneHostThatGoesWithTheCommandAndStopsThem) {
    Start();
    ASSERT_TRUE(HostedWorkCommand::s_started);
    Frames(1);
    ASSERT_EQ(Hosts().size(), 1u) << "both routines run on one object";
    EXPECT_EQ(Hosts().front()->Name(), "HostedWork");

    // The release ends the command while both routines still wait. The frame that follows gives
    // the host time to go.
    HostedWorkCommand::s_running.lock()->Release();
    Frames(1);
    EXPECT_TRUE(HostedWorkCommand::s_running.expired()) << "the routines do not hold the command";
    EXPECT_TRUE(Hosts().empty()) << "the host went with the command";

    // The gate opens only after the host is gone. A routine that had survived would now add its
    // own note after the command's.
    HostedWorkCommand::s_gate = true;
    Frames(2);
    EXPECT_EQ(HostedWorkCommand::s_notes, (std::vector<std::string>{"command destroyed"}))
        << "a stopped routine never resumes";
}

TEST_F(CommandHostTest, RoutinesThatHoldTheCommandKeepItUntilTheLastEndsAndThenTakeTheHost) {
    HostedWorkCommand::s_kind = HostedRoutine::HoldsCommand;
    Start();
    // Released while both routines wait at the closed gate, so from here only the routines keep
    // the command alive.
    HostedWorkCommand::s_running.lock()->Release();
    Frames(2);
    ASSERT_FALSE(HostedWorkCommand::s_running.expired()) << "ended, but its routines still run";
    EXPECT_EQ(Hosts().size(), 1u);

    HostedWorkCommand::s_gate = true;
    Frames(2);
    EXPECT_EQ(HostedWorkCommand::s_notes,
              (std::vector<std::string>{"first done", "second done", "command destroyed"}));
    EXPECT_TRUE(Hosts().empty());
}

TEST_F(CommandHostTest, StopHostEndsTheRoutinesAtOnceAndALaterStartMakesANewHost) {
    Start();
    Frames(1);
    // A strong pointer keeps the command usable across StopHost, so the same object can start a
    // routine again.
    const std::shared_ptr<HostedWorkCommand> command = HostedWorkCommand::s_running.lock();
    command->StopHost();
    Frames(1);
    EXPECT_TRUE(Hosts().empty());

    // With the gate open the first two routines would also finish if they were still alive. Only
    // "third" in the notes shows that StopHost ended them.
    HostedWorkCommand::s_gate = true;
    ASSERT_TRUE(command->StartOnHost(&m_engine, "HostedWork", command->Work("third")));
    Frames(2);
    EXPECT_EQ(HostedWorkCommand::s_notes, (std::vector<std::string>{"third done"}));
    command->Release();
}

TEST_F(CommandHostTest, WithoutAnEngineNothingStarts) {
    HostedWorkCommand::s_engine = nullptr;
    Start();
    EXPECT_FALSE(HostedWorkCommand::s_started);
    EXPECT_TRUE(Hosts().empty());
    // The command retained itself although nothing was started, so it still has to be released.
    HostedWorkCommand::s_running.lock()->Release();
}

}  // namespace command_base_tests
}  // namespace fd
