/*
 * Drives a CommandBinder with small commands that write to a shared Journal, then checks the order
 * of what they wrote. A test binds commands to a signal type, gets the signal from the
 * InjectionBinder, dispatches it and compares the journal lines. Commands that retain themselves
 * leave a shared pointer or a callback in the Journal, so the test decides when they end. The
 * Journal has to be bound before the dispatch, because the commands that record get it by
 * injection.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"

#include <gtest/gtest.h>

namespace fd::ioc {
namespace command_binder_tests {

// What the commands of a test did, in order; bound as a single instance and injected into them.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<Command>> waiting;  // retained commands the test releases by hand
    // Later calls that end an EndsLater command: plain, and guarded by the command.
    std::vector<std::function<void()>> plainEnds;
    std::vector<std::function<void()>> guardedEnds;
    // Weak, so the journal does not keep the command alive; expired() then shows that the binder
    // has let go of it too.
    std::weak_ptr<Command> endsLater;
};

class StartSignal : public signals::Signal<> {};
// Carries a Journal as its last argument, the same type the commands ask for, so a test can see
// which of the two Journals they receive.
class ArgsSignal : public signals::Signal<int, std::string, std::shared_ptr<Journal>> {};

// The name is part of the type, so Recording<kA> and Recording<kC> are different classes and a
// chain can hold both.
template <const char* Name>
class Recording : public Command {
public:
    void Inject(Injector& in) { in(jJournal); }
    void Execute() override { jJournal->lines.emplace_back(Name); }
    Journal* jJournal = nullptr;
};

template <const char* Name>
class Waiting : public Command {
public:
    void Inject(Injector& in) { in(jJournal); }
    void Execute() override {
        jJournal->lines.push_back(std::string(Name) + " waits");
        // Without Retain() the command would end when Execute() returns, and a sequence would go
        // straight on to the next one.
        Retain();
        jJournal->waiting.push_back(KeepAlive());
    }
    Journal* jJournal = nullptr;
};

// Retains itself and ends from a later call, writing a member after its Release() (a freed
// command makes that a use after free).
class EndsLater : public Command {
public:
    void Inject(Injector& in) { in(jJournal); }
    // Leaves the test two ways to end the command. The plain lambda captures a bare this, so it
    // may only be called while something else keeps the command alive; the one from WhileRunning()
    // takes care of that itself.
    void Execute() override {
        Retain();
        jJournal->endsLater = weak_from_this();
        jJournal->plainEnds.emplace_back([this] { End(); });
        jJournal->guardedEnds.emplace_back(WhileRunning([this] { End(); }));
    }
    Journal* jJournal = nullptr;

private:
    void End() {
        // In a sequence Release() runs the following commands before it returns, so their lines
        // come before the one written below.
        Release();
        m_note = "ended after release";
        jJournal->lines.push_back(m_note);
    }
    std::string m_note;
};

// Runs the plain end call of the EndsLater command from inside a dispatch.
class EndsTheOther : public Command {
public:
    void Inject(Injector& in) { in(jJournal); }
    // Needs an EndsLater command to have executed first, as front() on an empty vector is
    // undefined.
    void Execute() override { jJournal->plainEnds.front()(); }
    Journal* jJournal = nullptr;
};

class Failing : public Command {
public:
    void Inject(Injector& in) { in(jJournal); }
    void Execute() override {
        jJournal->lines.emplace_back("fail");
        Fail();
    }
    Journal* jJournal = nullptr;
};

class Throwing : public Command {
public:
    void Execute() override { throw std::runtime_error("broken command"); }
};

class ReadsArguments : public Command {
public:
    // Takes the journal as a shared pointer where the other commands use a plain one, so both
    // forms are resolved against the dispatch arguments.
    void Inject(Injector& in) { in(m_number)(m_text)(jJournal); }
    void Execute() override { jJournal->lines.push_back(std::to_string(m_number) + ":" + m_text); }

private:
    int m_number = 0;
    std::string m_text;
    std::shared_ptr<Journal> jJournal;
};

// Named arrays with static storage, because a string literal cannot be a template argument for a
// const char* parameter.
constexpr char kA[] = "a";
constexpr char kB[] = "b";
constexpr char kC[] = "c";

class CommandBinderTest : public ::testing::Test {
protected:
    // Bound by reference: injected pointers lead to m_journal itself, which is what the tests
    // read.
    CommandBinderTest() { m_injection.Bind<Journal>().ToValue(m_journal); }

    // Releases the oldest retained command.
    void ReleaseWaiting() {
        ASSERT_FALSE(m_journal.waiting.empty());
        // The copy keeps the command alive after the erase, and the entry is gone before Release()
        // starts further commands, which may add to the same vector.
        auto command = m_journal.waiting.front();
        m_journal.waiting.erase(m_journal.waiting.begin());
        command->Release();
    }

    // Members are destroyed in reverse order, so the command binder goes before the injection
    // binder it refers to, and the journal goes last.
    Journal m_journal;
    InjectionBinder m_injection;
    CommandBinder m_commands{m_injection};
};

TEST_F(CommandBinderTest, SignalBindingMakesOneSharedInstanceAtOnce) {
    // No command is named here, yet the signal must already be bound and owned by the container.
    m_commands.BindSignal<StartSignal>();
    EXPECT_TRUE(m_injection.IsContainerOwned(typeid(StartSignal)));
    const auto first = m_injection.GetInstance<StartSignal>();
    m_commands.Bind<StartSignal>().To<Recording<kA>>();  // a later binding adds to the same signal
    EXPECT_EQ(m_injection.GetInstance<StartSignal>().get(), first.get());
    first->Dispatch();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a"}));
}

TEST_F(CommandBinderTest, SequenceWaitsForARetainedCommand) {
    m_commands.Bind<StartSignal>().To<Recording<kA>>().To<Waiting<kB>>().To<Recording<kC>>().InSequence();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a", "b waits"})) << "c must wait for b";
    // Only b counts: a has finished and c has not started.
    EXPECT_EQ(m_commands.RunningCommandCount(), 1u);
    ReleaseWaiting();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a", "b waits", "c"}));
    EXPECT_EQ(m_commands.RunningCommandCount(), 0u);
}

TEST_F(CommandBinderTest, FailStopsTheChain) {
    m_commands.Bind<StartSignal>().To<Recording<kA>>().To<Failing>().To<Recording<kC>>().InSequence();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a", "fail"}));
}

TEST_F(CommandBinderTest, ThrowingCommandIsLoggedAndStopsTheChain) {
    // Must exist before the dispatch, since it collects what is logged during its lifetime.
    engine::ScopedLogCapture log;
    m_commands.Bind<StartSignal>().To<Throwing>().To<Recording<kC>>().InSequence();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    EXPECT_TRUE(m_journal.lines.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Exception);
    EXPECT_EQ(log.Entries()[0].message, "broken command");
}

TEST_F(CommandBinderTest, OnceBindingServesOneDispatchOnly) {
    // Expected run: the first dispatch uses up the binding and waits in a, the second starts
    // nothing, the release lets b run, and the third finds no commands. The journal therefore
    // holds one "a waits" and one "b".
    m_commands.Bind<StartSignal>().To<Waiting<kA>>().To<Recording<kB>>().InSequence().Once();
    const auto signal = m_injection.GetInstance<StartSignal>();
    signal->Dispatch();
    signal->Dispatch();  // while the first run still waits
    ReleaseWaiting();
    signal->Dispatch();  // after it has finished
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a waits", "b"}));
    EXPECT_FALSE(m_commands.HasCommands(typeid(StartSignal)));
}

TEST_F(CommandBinderTest, RepeatedDispatchesOfASequenceRunIndependently) {
    m_commands.Bind<StartSignal>().To<Waiting<kA>>().To<Recording<kB>>().InSequence();
    const auto signal = m_injection.GetInstance<StartSignal>();
    signal->Dispatch();
    // Makes a second Waiting command with its own place in the chain, so each of the two releases
    // below yields one b.
    signal->Dispatch();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a waits", "a waits"}));
    ReleaseWaiting();
    ReleaseWaiting();
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a waits", "a waits", "b", "b"}));
}

TEST_F(CommandBinderTest, WithoutSequenceAllCommandsStartInOrder) {
    m_commands.Bind<StartSignal>().To<Waiting<kA>>().To<Recording<kB>>();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    // Without InSequence() a retained command holds nobody up: b runs while a is still counted as
    // running.
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"a waits", "b"}));
    EXPECT_EQ(m_commands.RunningCommandCount(), 1u);
    ReleaseWaiting();
    EXPECT_EQ(m_commands.RunningCommandCount(), 0u);
}

TEST_F(CommandBinderTest, DispatchArgumentsReachTheCommandsByType) {
    m_commands.Bind<ArgsSignal>().To<ReadsArguments>().To<Waiting<kA>>().To<ReadsArguments>().InSequence();
    // A separate Journal from the fixture's, so a line that went to the bound one would show up in
    // m_journal.
    auto journal = std::make_shared<Journal>();
    m_injection.GetInstance<ArgsSignal>()->Dispatch(5, "five", journal);
    // The Journal argument is preferred over the bound Journal, for shared and plain pointers alike.
    ASSERT_EQ(journal->waiting.size(), 1u);
    EXPECT_TRUE(m_journal.lines.empty());
    // The arguments must outlive the dispatch for the command after the waiting one.
    auto waiting = journal->waiting.front();
    // The local copy now keeps the command alive for the call to Release().
    journal->waiting.clear();
    waiting->Release();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"5:five", "a waits", "5:five"}));
}

class EndSignal : public signals::Signal<> {};

TEST_F(CommandBinderTest, CommandEndedInsideADispatchLivesUntilTheDispatchReturns) {
    m_commands.Bind<StartSignal>().To<EndsLater>().To<Recording<kB>>().InSequence();
    m_commands.Bind<EndSignal>().To<EndsTheOther>();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    ASSERT_EQ(m_journal.plainEnds.size(), 1u);
    // The release starts b and ends the chain; the ended command is still there for its last line.
    m_injection.GetInstance<EndSignal>()->Dispatch();
    // "b" comes first because Release() inside End() runs the next command before End() writes its
    // own line.
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"b", "ended after release"}));
    EXPECT_TRUE(m_journal.endsLater.expired()) << "let go once the dispatch returns";
    EXPECT_EQ(m_commands.RunningCommandCount(), 0u);
}

TEST_F(CommandBinderTest, GuardedCallbackHoldsTheCommandAndIgnoresLateCalls) {
    m_commands.Bind<StartSignal>().To<EndsLater>().To<Recording<kB>>().InSequence();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    ASSERT_EQ(m_journal.guardedEnds.size(), 1u);
    const std::function<void()> end = m_journal.guardedEnds.front();
    // Leaves the local copy as the one callback used from here on, independent of the journal's
    // vector.
    m_journal.guardedEnds.clear();
    end();  // from outside any dispatch, as an answer or a popup button would
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"b", "ended after release"}));
    EXPECT_TRUE(m_journal.endsLater.expired());
    end();  // the command is gone: nothing runs
    EXPECT_EQ(m_journal.lines.size(), 2u);
}

TEST_F(CommandBinderTest, GuardedCallbackDoesNothingOnceTheCommandHasEnded) {
    m_commands.Bind<StartSignal>().To<EndsLater>().InSequence();
    m_injection.GetInstance<StartSignal>()->Dispatch();
    const auto command = m_journal.endsLater.lock();  // kept past its end, as a listener would
    // Ends the command while the local pointer keeps the object alive, so the guard has to test
    // whether the command is running, not just whether it exists.
    command->Fail();
    m_journal.guardedEnds.front()();
    EXPECT_TRUE(m_journal.lines.empty()) << "an ended command ignores late answers";
}

TEST(CommandBinderLifetime, ReleaseAfterTheBinderIsGoneDoesNothing) {
    Journal journal;
    std::shared_ptr<Command> survivor;
    {
        InjectionBinder injection;
        injection.Bind<Journal>().ToValue(journal);
        CommandBinder commands(injection);
        commands.Bind<StartSignal>().To<Waiting<kA>>().To<Recording<kB>>().InSequence();
        injection.GetInstance<StartSignal>()->Dispatch();
        // Keeps the retained command alive past the block, where the command binder is destroyed
        // first and the injection binder after it.
        survivor = journal.waiting.front();
    }
    survivor->Release();
    EXPECT_TRUE(survivor->IsFinished());
    // The chain went with its binder, so b does not start.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a waits"}));
}

}  // namespace command_binder_tests
}  // namespace fd::ioc
