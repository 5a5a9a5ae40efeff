#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace fd::engine {

class Component;
class Engine;

// What a routine can wait for (`co_await NextFrame{};`). A waiting routine is resumed by the engine
// during a frame (see Engine for where in the frame), never earlier than the frame after the one in
// which it started waiting, except WaitForEndOfFrame.

// Resumes in the next frame.
struct NextFrame {};

// Resumes at the end of the current frame (or of the next frame when the current frame's end has
// already been processed, or when waiting between frames).
struct WaitForEndOfFrame {};

// Resumes in the first frame whose scaled time is at least `seconds` past the time at which the
// wait started.
struct WaitForSeconds {
    explicit WaitForSeconds(float duration) : seconds(duration) {}
    float seconds;
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float duration) : seconds(duration) {}
    float seconds;
};

// Resumes in the first frame at which `predicate` returns true; it is asked once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
};

// Resumes in the first frame at which `predicate` returns false; it is asked once per frame.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While };

// The wait a suspended routine asked for; the engine arms it when the routine suspends.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool armed = false;
    std::int64_t frame = 0;  // first frame in which the wait may end
    double until = 0.0;      // time (scaled or unscaled) at which a timed wait ends
};

}  // namespace detail

// A frame-stepped coroutine: a function returning Routine that uses `co_await` on the waits above
// or on another Routine. Creating one does not run it; Component::StartRoutine does, synchronously
// up to its first suspension, and the engine resumes it from then on.
//
// `co_await otherRoutine` starts `otherRoutine` at once and resumes the caller right after it has
// run to completion; an exception escaping it is rethrown from the `co_await`. An exception escaping
// a started routine is written to the engine log and ends it.
//
// A Routine owns its coroutine frame: destroying an unstarted Routine destroys the frame. Mind the
// usual coroutine rule: parameters taken by reference and lambda captures must outlive the routine;
// a member function of the owning component is the safe form.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // True while it holds a coroutine frame.
    bool IsValid() const { return static_cast<bool>(m_handle); }

private:
    friend class Engine;
    friend class promise_type;

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

class Routine::promise_type {
public:
    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type();

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void return_void() noexcept {}
    void unhandled_exception() noexcept { m_exception = std::current_exception(); }

    // Suspends until the engine finds the recorded wait over.
    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame wait);
    WaitAwaiter await_transform(WaitForEndOfFrame wait);
    WaitAwaiter await_transform(WaitForSeconds wait);
    WaitAwaiter await_transform(WaitForSecondsRealtime wait);
    WaitAwaiter await_transform(WaitUntil wait);
    WaitAwaiter await_transform(WaitWhile wait);

    // Runs a child routine to completion inside this one.
    struct NestedAwaiter {
        promise_type* parent;
        bool await_ready() const noexcept { return !parent->m_child; }
        std::coroutine_handle<> await_suspend(Handle self) const noexcept;
        void await_resume() const;
    };
    NestedAwaiter await_transform(Routine&& child);
    NestedAwaiter await_transform(Routine& child) { return await_transform(std::move(child)); }

private:
    friend class Engine;
    friend class Routine;

    detail::WaitRequest m_wait;
    Handle m_parent;  // the routine awaiting this one, if any
    Handle m_child;   // the routine this one awaits; owned
    std::exception_ptr m_exception;
    bool m_started = false;
};

namespace detail {

// One started routine, shared by the engine's schedule and the owning component.
struct RoutineSlot {
    Routine routine;
    Component* owner = nullptr;
    bool running = false;   // inside a resume right now
    bool stopped = false;   // finished or stopped; the frame is gone (or goes when the resume returns)
    std::size_t index = 0;  // its place in the engine's list of routines
};

}  // namespace detail

// Identifies a started routine, for Component::StopRoutine. Safe to keep after the routine, its
// component or the engine are gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True until the routine finishes or is stopped.
    bool IsRunning() const {
        const auto slot = m_slot.lock();
        return slot != nullptr && !slot->stopped;
    }
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Component;
    friend class Engine;

    explicit RoutineHandle(std::weak_ptr<detail::RoutineSlot> slot) : m_slot(std::move(slot)) {}

    std::weak_ptr<detail::RoutineSlot> m_slot;
};

}  // namespace fd::engine
