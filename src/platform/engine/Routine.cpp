/*
 * Implements how a coroutine's frame is owned, how its waits are recorded and how control passes
 * between a routine and the one it awaits. Each co_await goes through an await_transform overload:
 * a wait only fills m_wait before the routine suspends, while an awaited Routine hands its frame
 * to the parent's m_child and is resumed directly. When that child ends, its final suspend resumes
 * the parent, whose await_resume frees the child's frame and passes on its exception.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"

namespace fd::engine {

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

// A routine dropped while it awaits a child takes the child's frame with it, and so on down the
// chain, as each promise destroys its own m_child.
Routine::promise_type::~promise_type() {
    if (m_child) {
        m_child.destroy();
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) const noexcept {
    // A finished child hands control straight back to the routine awaiting it.
    if (const Handle parent = self.promise().m_parent) {
        return parent;
    }
    return std::noop_coroutine();
}

namespace {

// Builds the request afresh, so armed, frame and until return to their defaults with each new
// wait.
detail::WaitRequest Request(detail::WaitKind kind, double seconds = 0.0,
                            std::function<bool()> predicate = {}) {
    detail::WaitRequest request;
    request.kind = kind;
    request.seconds = seconds;
    request.predicate = std::move(predicate);
    return request;
}

}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    m_wait = Request(detail::WaitKind::NextFrame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    m_wait = Request(detail::WaitKind::EndOfFrame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    m_wait = Request(detail::WaitKind::Seconds, wait.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    m_wait = Request(detail::WaitKind::SecondsRealtime, wait.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    if (!wait.predicate) {
        Log::Error("WaitUntil without a predicate; waiting one frame instead");
        m_wait = Request(detail::WaitKind::NextFrame);
        return {};
    }
    m_wait = Request(detail::WaitKind::Until, 0.0, std::move(wait.predicate));
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
    if (!wait.predicate) {
        Log::Error("WaitWhile without a predicate; waiting one frame instead");
        m_wait = Request(detail::WaitKind::NextFrame);
        return {};
    }
    m_wait = Request(detail::WaitKind::While, 0.0, std::move(wait.predicate));
    return {};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // On this path m_child stays null, so await_ready returns true and the caller goes on without
    // suspending.
    if (!child.m_handle) {
        Log::Error("a routine awaited an empty Routine; it continues at once");
        return {this};
    }
    if (child.m_handle.promise().m_started) {
        Log::Error("a routine awaited a Routine that has already been started; it continues at once");
        return {this};
    }
    m_child = std::exchange(child.m_handle, {});
    return {this};
}

// The links must be set before the handle is returned: the child may run to its end at once, and
// its final suspend then needs m_parent to find the way back.
std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle self) const noexcept {
    const Handle child = parent->m_child;
    child.promise().m_parent = self;
    child.promise().m_started = true;
    return child;
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
    if (!parent->m_child) {
        return;
    }
    // Copied out first, because destroy() ends the promise that holds it.
    const std::exception_ptr failure = parent->m_child.promise().m_exception;
    parent->m_child.destroy();
    parent->m_child = {};
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace fd::engine
