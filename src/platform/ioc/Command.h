#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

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
// The binder owns running commands. A command that ends inside a call of the binder (a dispatch,
// or a Release()/Fail() that starts the next command of a chain) stays alive until that outermost
// call returns. Work that reaches a command later (an answer, a popup button, a timer) goes through
// WhileRunning() or WhileExists(), which hold the command for the length of the call, so the
// command may touch its members after its own Release() there too.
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

    // Wraps `work` so that it runs only while this command exists and has not ended: a late
    // callback (after a reload, a failure or a cancel) does nothing. The command is held while
    // `work` runs.
    template <typename Fn>
    auto WhileRunning(Fn work) {
        return Guarded<true>(std::move(work));
    }
    // Like WhileRunning, for a command that goes on serving after it has ended (a listener kept by
    // its connections): `work` runs while the command exists.
    template <typename Fn>
    auto WhileExists(Fn work) {
        return Guarded<false>(std::move(work));
    }

private:
    friend class CommandBinder;

    template <bool untilEnded, typename Fn>
    auto Guarded(Fn work) {
        return [weak = weak_from_this(), work = std::move(work)](auto&&... args) {
            const std::shared_ptr<Command> alive = weak.lock();
            if (alive == nullptr || (untilEnded && alive->IsFinished())) {
                return;
            }
            std::invoke(work, std::forward<decltype(args)>(args)...);
        };
    }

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
