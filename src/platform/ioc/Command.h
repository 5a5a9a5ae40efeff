#pragma once

#include <any>
#include <cstdint>
#include <memory>

namespace fd::ioc {

class CommandBinder;

// Base of the commands that signals run (see CommandBinder).
//
// A command that finishes inside Execute does nothing special: the binder ends it when Execute
// returns. A command that finishes later calls Retain() in Execute and Release() exactly once when
// its work is done; a chain it belongs to waits for it, and the next command of the chain starts
// inside that Release(). Fail() ends the command and stops its chain; Cancel() does the same and
// marks the command cancelled.
//
// The binder owns running commands and lets go of a command when it ends, so Release(), Fail() and
// Cancel() are the last thing a command does: touching members after them is a use after free. An
// override that works after calling its base first keeps itself alive with KeepAlive().
class Command : public std::enable_shared_from_this<Command> {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual void Execute() = 0;
    virtual void Retain();
    virtual void Release();
    virtual void Fail();
    virtual void Cancel();

    bool IsClean() const { return m_clean; }
    void SetClean(bool clean) { m_clean = clean; }
    bool IsRetained() const { return m_retained; }
    bool IsCancelled() const { return m_cancelled; }
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }
    const std::any& Data() const { return m_data; }
    void SetData(std::any data) { m_data = std::move(data); }
    // Position of the command in its chain (0 for the first).
    int SequenceId() const { return m_sequenceId; }
    void SetSequenceId(int id) { m_sequenceId = id; }
    // Back to the state of a new command.
    virtual void Restore();

    // True once the command has ended (released, finished, failed or cancelled).
    bool IsFinished() const { return m_finished; }
    bool IsFailed() const { return m_failed; }

protected:
    std::shared_ptr<Command> KeepAlive() { return weak_from_this().lock(); }

private:
    friend class CommandBinder;

    std::weak_ptr<CommandBinder*> m_binder;
    std::uint64_t m_runId = 0;
    std::any m_data;
    int m_sequenceId = 0;
    bool m_clean = false;
    bool m_retained = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_failed = false;
};

}  // namespace fd::ioc
