/*
 * Runs the commands bound to a signal. Each dispatch becomes a run with its own id; Advance starts
 * its commands, and each command that ends leads back into Advance until FinishRun drops the run.
 * These calls nest, because a command can end inside its own Execute, so runs are looked up again
 * by id rather than trusted to still exist.
 */
#include "platform/ioc/CommandBinder.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace fd::ioc {

CommandChain& CommandChain::Add(std::shared_ptr<Command> (*make)(InjectionBinder&, const ArgumentFrame&)) {
    m_record->commands.push_back(make);
    m_record->removed = false;
    return *this;
}

CommandBinder::~CommandBinder() {
    for (auto& [signal, record] : m_records) {
        record->connection.Disconnect();
        record->removed = true;
    }
    // Commands still waiting are dropped with their runs; their later Release calls do nothing.
    m_token.reset();
    // The token goes first, so that commands destroyed here can no longer reach the binder while
    // its runs are being cleared.
    m_runs.clear();
}

CommandBinder::CallScope::CallScope(CommandBinder& binder) : m_binder(binder) {
    ++m_binder.m_callDepth;
}

CommandBinder::CallScope::~CallScope() {
    if (--m_binder.m_callDepth > 0) {
        return;
    }
    // A command's destructor may call back into the binder: let go of the list outside it.
    const std::vector<std::shared_ptr<Command>> ended = std::move(m_binder.m_ended);
    m_binder.m_ended.clear();
}

void CommandBinder::Unbind(std::type_index signal) {
    const auto it = m_records.find(signal);
    if (it == m_records.end()) {
        return;
    }
    // Runs already started share ownership of the record and carry on to their end.
    it->second->removed = true;
    it->second->connection.Disconnect();
    m_records.erase(it);
}

bool CommandBinder::HasCommands(std::type_index signal) const {
    const auto it = m_records.find(signal);
    return it != m_records.end() && !it->second->removed && !it->second->commands.empty();
}

std::size_t CommandBinder::RunningCommandCount() const {
    std::size_t count = 0;
    for (const auto& [id, run] : m_runs) {
        count += run.active.size();
    }
    return count;
}

void CommandBinder::StartRun(const std::shared_ptr<detail::CommandBindingRecord>& record,
                             std::shared_ptr<void> arguments, ArgumentFrame frame) {
    const CallScope scope(*this);
    // Marked before the first command executes, so a command that dispatches the same signal again
    // already finds it set.
    if (record->once) {
        record->used = true;
    }
    const std::uint64_t runId = ++m_nextRunId;
    Run run;
    run.record = record;
    // The run keeps the arguments and the frame, since a later command of a sequence may be made
    // long after this call has returned.
    run.arguments = std::move(arguments);
    run.frame = std::move(frame);
    m_runs.emplace(runId, std::move(run));
    Advance(runId);
}

void CommandBinder::Advance(std::uint64_t runId) {
    auto it = m_runs.find(runId);
    if (it == m_runs.end()) {
        return;
    }
    const auto record = it->second.record;
    const std::size_t count = record->commands.size();
    if (record->inSequence) {
        if (it->second.stopped || it->second.next >= count) {
            FinishRun(runId);
            return;
        }
        // The index moves on before the command starts, because a command that ends at once
        // re-enters Advance and must find the next one.
        const std::size_t index = it->second.next++;
        StartCommand(runId, index);
        return;
    }
    while (true) {
        // Starting a command may finish the whole run. With three commands that end at once, the
        // first one's end starts the second, whose end starts the third, whose end erases the run;
        // the outer loops then find nothing and return.
        it = m_runs.find(runId);
        if (it == m_runs.end()) {
            return;
        }
        if (it->second.next >= count) {
            // Commands still retained keep the run alive; the last one to end comes back here and
            // finishes it.
            if (it->second.active.empty()) {
                FinishRun(runId);
            }
            return;
        }
        StartCommand(runId, it->second.next++);
    }
}

void CommandBinder::StartCommand(std::uint64_t runId, std::size_t index) {
    auto it = m_runs.find(runId);
    if (it == m_runs.end()) {
        return;
    }
    Run& run = it->second;
    std::shared_ptr<Command> command;
    try {
        command = run.record->commands[index](m_injectionBinder, run.frame);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        run.stopped = true;
        // A command that cannot be made ends a sequence, while the other commands of a parallel
        // run still start.
        if (run.record->inSequence) {
            FinishRun(runId);
        } else {
            Advance(runId);
        }
        return;
    }
    command->m_binder = m_token;
    command->m_runId = runId;
    command->SetSequenceId(static_cast<int>(index));
    // Listed before Execute, so that a command ending inside it can be taken off again and a
    // retained one holds the run open.
    run.active.push_back(command);
    try {
        command->Execute();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        OnCommandEnded(*command, true);
        return;
    }
    if (!command->m_finished && !command->m_retained) {
        OnCommandEnded(*command, false);
    }
}

void CommandBinder::OnCommandEnded(Command& command, bool failed) {
    // Only the first ending counts: a second Release, or an exception thrown after Release,
    // changes nothing.
    if (command.m_finished) {
        return;
    }
    command.m_finished = true;
    command.m_failed = failed;
    command.m_retained = false;
    const CallScope scope(*this);
    // The run lets go of the command below; the binder keeps it until its outermost call returns.
    const std::shared_ptr<Command> keep = command.shared_from_this();
    m_ended.push_back(keep);
    const std::uint64_t runId = command.m_runId;
    const auto it = m_runs.find(runId);
    if (it == m_runs.end()) {
        return;
    }
    Run& run = it->second;
    std::erase(run.active, keep);
    // A failure stops only a sequence: if the second of three commands fails, Advance finishes the
    // run and the third is never made. Parallel commands are not affected.
    if (failed && run.record->inSequence) {
        run.stopped = true;
    }
    Advance(runId);
}

void CommandBinder::FinishRun(std::uint64_t runId) {
    const auto it = m_runs.find(runId);
    if (it == m_runs.end()) {
        return;
    }
    const auto record = it->second.record;
    // Keep the arguments and the commands until after the erase returns.
    Run finished = std::move(it->second);
    m_runs.erase(it);
    if (record->once) {
        record->removed = true;
        record->connection.Disconnect();
        const auto recordIt = m_records.find(record->signal);
        // The signal may have been unbound and bound anew during the run; the newer record must
        // stay.
        if (recordIt != m_records.end() && recordIt->second == record) {
            m_records.erase(recordIt);
        }
    }
}

}  // namespace fd::ioc
