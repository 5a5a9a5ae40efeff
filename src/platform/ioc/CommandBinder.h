#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ioc/Command.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {

namespace detail {

// One signal's command binding, independent of the signal's argument types.
struct CommandBindingRecord {
    std::type_index signal = typeid(void);
    // Makes and injects one command of the binding, in the order they were given.
    std::vector<std::shared_ptr<Command> (*)(InjectionBinder&, const ArgumentFrame&)> commands;
    bool inSequence = false;
    bool once = false;
    bool used = false;     // a once binding has taken its one dispatch
    bool removed = false;  // unbound: dispatches run nothing
    signals::Connection connection;
};

// Makes one command of class C and injects it with the dispatch's arguments. A pointer to the base
// owns it, so that every command class shares one control block type.
template <typename C>
std::shared_ptr<Command> MakeCommand(InjectionBinder& binder, const ArgumentFrame& frame) {
    std::shared_ptr<Command> command(static_cast<Command*>(new C()));
    binder.InjectInto(static_cast<C&>(*command), &frame);
    return command;
}

}  // namespace detail

class CommandBinder;

// Fluent form of a signal's command binding:
//   binder.Bind<StartInitApplicationSignal>().To<A>().To<B>().InSequence().Once();
// As with the injection binder's builder, a bare `binder.Bind<S>();` is refused (the builder is
// [[nodiscard]]); a signal bound without commands yet is bound with BindSignal<S>(). The chain does
// not depend on the signal's class (CommandBinding<S> names it for any S).
class [[nodiscard]] CommandChain {
public:
    explicit CommandChain(std::shared_ptr<detail::CommandBindingRecord> record)
        : m_record(std::move(record)) {}

    // Adds a command class; the order of To calls is the order of the commands.
    template <typename C>
    CommandChain& To() {
        static_assert(std::is_base_of_v<Command, C>, "commands derive from ioc::Command");
        return Add(&detail::MakeCommand<C>);
    }
    // The commands of one dispatch run one after another; the next starts when the previous ends.
    CommandChain& InSequence() {
        m_record->inSequence = true;
        return *this;
    }
    // The binding serves one dispatch and is removed when that dispatch's commands have ended.
    CommandChain& Once() {
        m_record->once = true;
        return *this;
    }

private:
    CommandChain& Add(std::shared_ptr<Command> (*make)(InjectionBinder&, const ArgumentFrame&));

    std::shared_ptr<detail::CommandBindingRecord> m_record;
};

template <typename S>
using CommandBinding = CommandChain;

// Binds signal classes to the commands their dispatch runs.
//
// Binding a signal class makes it one single instance of the injection binder (created at once) and
// listens to it. Each dispatch creates the bound commands, injects them (the dispatch's arguments
// are injectable by type) and runs them:
// - without InSequence, all commands run in the listed order within the dispatch; those that retain
//   themselves go on until they release;
// - InSequence, the next command is created and executed only when the previous one has ended:
//   at once when it does not retain itself, inside its Release() when it does; Fail() or Cancel()
//   stops the chain and the later commands never run;
// - Once, the binding takes one dispatch only and is removed when that dispatch's commands end.
// A dispatch while an earlier dispatch of the same binding is still running starts a run of its own
// (runs are independent), except for a once binding, which ignores it.
// A command whose Execute throws is logged to the engine log and treated as failed.
// A command that ends is kept until the outermost call into the binder returns (the dispatch, or
// the Release()/Fail() that ended it and started the next command), so it may still touch its
// members after its Release() within that call.
// Main thread only.
class CommandBinder {
public:
    explicit CommandBinder(InjectionBinder& injectionBinder) : m_injectionBinder(injectionBinder) {}
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;
    ~CommandBinder();

    // Returns the binding of signal class S, making it on first use; later calls add to the same one.
    template <typename S>
    CommandBinding<S> Bind();
    // Makes S its single instance and listens to it, with no commands yet (later Bind<S>() calls
    // add them).
    template <typename S>
    void BindSignal() {
        (void)Bind<S>();
    }

    // Removes the commands of S; its instance stays bound.
    void Unbind(std::type_index signal);
    template <typename S>
    void Unbind() {
        Unbind(typeid(S));
    }

    bool HasCommands(std::type_index signal) const;

    // Commands started and not ended yet, over all runs.
    std::size_t RunningCommandCount() const;

private:
    friend class Command;

    // Counts the nested calls into the binder; the outermost one lets go of the ended commands.
    class CallScope {
    public:
        explicit CallScope(CommandBinder& binder);
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        ~CallScope();

    private:
        CommandBinder& m_binder;
    };

    struct Run {
        std::shared_ptr<detail::CommandBindingRecord> record;
        std::shared_ptr<void> arguments;  // the dispatch's arguments, kept for later commands
        ArgumentFrame frame;
        std::size_t next = 0;
        std::vector<std::shared_ptr<Command>> active;
        bool stopped = false;
    };

    // Listens by the signal's argument types, so that signal classes of one argument list share it.
    template <typename... Args>
    void Listen(signals::Signal<Args...>& signal,
                const std::shared_ptr<detail::CommandBindingRecord>& record);
    void StartRun(const std::shared_ptr<detail::CommandBindingRecord>& record,
                  std::shared_ptr<void> arguments, ArgumentFrame frame);
    void Advance(std::uint64_t runId);
    void StartCommand(std::uint64_t runId, std::size_t index);
    void OnCommandEnded(Command& command, bool failed);
    void FinishRun(std::uint64_t runId);

    InjectionBinder& m_injectionBinder;
    std::unordered_map<std::type_index, std::shared_ptr<detail::CommandBindingRecord>> m_records;
    std::unordered_map<std::uint64_t, Run> m_runs;
    std::uint64_t m_nextRunId = 0;
    int m_callDepth = 0;
    std::vector<std::shared_ptr<Command>> m_ended;  // kept until the outermost call returns
    // Commands that outlive their binder find it gone through this token.
    std::shared_ptr<CommandBinder*> m_token = std::make_shared<CommandBinder*>(this);
};

template <typename S>
CommandBinding<S> CommandBinder::Bind() {
    const std::type_index key(typeid(S));
    auto it = m_records.find(key);
    if (it == m_records.end()) {
        if (!m_injectionBinder.HasBinding<S>()) {
            m_injectionBinder.Bind<S>().ToSingleton();
        }
        S* signal = m_injectionBinder.GetInstance<S>().get();
        auto record = std::make_shared<detail::CommandBindingRecord>();
        record->signal = key;
        Listen(*signal, record);
        it = m_records.emplace(key, std::move(record)).first;
    }
    return CommandChain(it->second);
}

template <typename... Args>
void CommandBinder::Listen(signals::Signal<Args...>& signal,
                           const std::shared_ptr<detail::CommandBindingRecord>& record) {
    std::weak_ptr<detail::CommandBindingRecord> weak = record;
    record->connection = signal.AddListener([this, weak](const auto&... args) {
        auto locked = weak.lock();
        if (!locked || locked->removed || locked->commands.empty() || (locked->once && locked->used)) {
            return;
        }
        auto stored = std::make_shared<std::tuple<std::decay_t<Args>...>>(args...);
        ArgumentFrame frame;
        std::apply(
            [&frame](const auto&... values) {
                (frame.Add(TypeIdOf<std::decay_t<decltype(values)>>(), &values), ...);
            },
            *stored);
        StartRun(locked, std::move(stored), std::move(frame));
    });
}

}  // namespace fd::ioc
