#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Ease.h"

namespace fd::engine {
class IFrameHooks;
struct FrameTime;
}  // namespace fd::engine

namespace fd::tween {

class Tweener;

// How a looping tween starts its next round: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

namespace detail {

template <typename T>
T Lerp(const T& from, const T& to, float fraction) {
    return from + (to - from) * fraction;
}

inline engine::Color Lerp(const engine::Color& from, const engine::Color& to, float fraction) {
    return {from.r + (to.r - from.r) * fraction, from.g + (to.g - from.g) * fraction,
            from.b + (to.b - from.b) * fraction, from.a + (to.a - from.a) * fraction};
}

// What every tween and sequence shares; driven by its Tweener.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Advances by `delta` seconds; true once the tween has ended.
    bool Advance(double delta);
    // Total length with the delay and every loop (infinite for endless loops).
    double FullDuration() const;
    // Brings the tween to its end state without completion callbacks (see Tween::SetLoops for the
    // end state of loops).
    virtual void Finish() = 0;
    // Kill with completion: the end state, then OnComplete, once. A tween whose linked object is
    // gone is killed instead and writes nothing.
    void Complete();
    // The linked object (SetLink) was destroyed.
    bool LinkBroken() const { return link != nullptr && !link->alive; }
    // Completed, killed, or its linked object gone.
    bool Ended() const { return killed || completed || LinkBroken(); }
    // Whether the end state is the start value: a yoyo of an even number of rounds comes back.
    bool EndsAtStart() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0; }

    double delay = 0.0;
    double elapsed = 0.0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool killed = false;
    bool completed = false;
    bool nested = false;  // run by a sequence, not by the tweener
    bool paused = false;  // time stands still for it
    int loops = 1;        // rounds to run; below 0: endless
    LoopType loopType = LoopType::Restart;
    const void* target = nullptr;  // what it animates, for look-ups by target
    std::function<void()> onComplete;
    std::shared_ptr<const engine::detail::ObjectToken> link;
    std::int64_t admittedFrame = -1;  // the frame whose Update phase first advanced it

protected:
    virtual double Length() const = 0;
    // Applies the state `time` seconds after the delay (time <= Length()).
    virtual void Apply(double time) = 0;
    virtual void Begin() {}
    bool m_begun = false;
};

template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end), m_duration(duration) {}

    void Finish() override {
        if (!m_setter) {
            return;
        }
        if (!EndsAtStart()) {
            m_setter(m_end);
            return;
        }
        if (!m_begun) {
            m_begun = true;
            Begin();
        }
        m_setter(m_start);
    }

protected:
    double Length() const override { return m_duration > 0.0 ? m_duration : 0.0; }
    void Begin() override { m_start = m_getter ? m_getter() : m_end; }
    void Apply(double time) override {
        const float fraction = m_duration > 0.0 ? static_cast<float>(time / m_duration) : 1.0f;
        const float eased = Evaluate(ease, fraction >= 1.0f ? 1.0f : fraction);
        if (m_setter) {
            m_setter(fraction >= 1.0f ? m_end : Lerp(m_start, m_end, eased));
        }
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start{};
    T m_end;
    double m_duration;
};

// Shakes a vector around the value it has when the tween begins and brings it back there: the
// offset from the start is `punch` scaled by PunchOffset of the (eased) time fraction.
class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
               engine::Vector3 punch, double duration, int vibrato, float elasticity);

    // Back at the start value (the getter's value when the tween has not begun yet).
    void Finish() override;

protected:
    double Length() const override { return m_duration > 0.0 ? m_duration : 0.0; }
    void Begin() override;
    void Apply(double time) override;

private:
    std::function<engine::Vector3()> m_getter;
    std::function<void(const engine::Vector3&)> m_setter;
    engine::Vector3 m_start;
    engine::Vector3 m_punch;
    double m_duration;
    int m_vibrato;
    float m_elasticity;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // none: an interval or a callback
        double start = 0.0;
        double length = 0.0;
        std::function<void()> callback;
        bool done = false;
    };

    void Finish() override;
    // Adds an item in time order: after every item that starts at or before it.
    void Place(Item item);
    std::vector<Item> items;  // by start time
    double end = 0.0;

protected:
    double Length() const override { return end; }
    // Steps through every start and end of a part between the last time applied and `time`, so
    // that parts begin and complete, and callbacks run, in time order even within one long frame.
    void Apply(double time) override;

private:
    void ApplyAt(double time);
    double m_applied = 0.0;
};

}  // namespace detail

// The share of the punch that a punch tween adds to its start value at `fraction` (0..1) of its
// time. The punch swings `vibrato` times (at least once): the first swing goes out towards the
// punch, each later one reverses direction, and swings to the far side of the start reach
// `elasticity` (clamped to 0..1) of the near ones, so 0 never crosses the start and 1 swings
// evenly. Each swing is half a sine wave, and the swings shrink linearly to nothing at the end, so
// the share is 0 at the start and at the end: PunchOffset = (1 - fraction) * side * sin(pi * s),
// where s is how far the current swing has run and side is 1 or -elasticity.
float PunchOffset(float fraction, int vibrato, float elasticity);

// A handle of one tween or sequence; copies share it. An empty or ended handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // True until the tween completes, is killed or its linked object is destroyed.
    bool IsActive() const { return m_core != nullptr && !m_core->Ended(); }
    // Ends the tween now. With `complete`, it first jumps to its end state and runs OnComplete (a
    // sequence: every part that has not ended yet, in time order, with their callbacks, then its
    // own). A tween whose linked object was destroyed is already dead: it writes nothing and runs
    // no callback.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // Follows unscaled frame time (runs on while the time scale is 0).
    Tween& SetUpdate(bool unscaledTime);
    // Called once, when the tween reaches its end (or is killed with completion).
    Tween& OnComplete(std::function<void()> callback);
    // Killed without completion once `object` is destroyed, before the tween touches it again.
    Tween& SetLink(const engine::Object& object);
    // Runs `loops` rounds (-1, or any count below 0: without end; 0 counts as 1); OnComplete follows
    // the last round. A yoyo round runs backwards after each forward one. The end state, where
    // killing with completion jumps to, is where the last round stops: the end value, except for a
    // yoyo of an even count, which comes back to its start value. An endless loop has no last
    // round; it ends at the end of its first round (the end value, the far point of a yoyo), the
    // state a tween that replaces it starts from.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Tags the tween with what it animates, for Tweener::TweensOf and Tweener::Kill(target).
    Tween& SetTarget(const void* target);

    // A paused tween keeps its place until played again.
    void Pause();
    void Play();
    bool IsPlaying() const { return IsActive() && !m_core->paused; }

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_core; }

private:
    std::shared_ptr<detail::TweenCore> m_core;
};

// Tweens and callbacks on one time line, run in time order (parts that start together in the order
// they were added). Build it right after creating it, before the tweener's next Update phase, in
// which it starts. The sequence takes over the tweens it is given; a tween that already belongs to
// a sequence is not taken again. A part with endless loops never ends, so neither does the
// sequence: parts after it never start, and only a kill ends it.
class Sequence {
public:
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : m_core(std::move(core)) {}

    // Runs `tween` after what is already in the sequence (at its present end).
    Sequence& Append(const Tween& tween);
    // Runs `tween` beside the part added last (by any call here, an interval included): from the
    // same start.
    Sequence& Join(const Tween& tween);
    // Runs `tween` from `atTime` seconds after the sequence's start, beside what is there; the
    // sequence lasts at least until it ends.
    Sequence& Insert(double atTime, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Calls `callback` `atTime` seconds after the sequence's start.
    Sequence& InsertCallback(double atTime, std::function<void()> callback);

    Tween AsTween() const { return Tween(m_core); }

private:
    std::shared_ptr<detail::SequenceCore> m_core;
    double m_lastStart = 0.0;
};

// Runs tweens in the Update phase of its frame hooks, after the components' Update. A tween counts
// the frames after the one current when it is made, as the rx timers do (docs/ARCHITECTURE.md,
// "Frame ticks"): made anywhere in frame F (or between F and F + 1), it is first advanced, with that
// frame's delta, in frame F + 1, so one of N frames' length ends in frame F + N; one of no length
// ends in the next Update phase that runs. So a tween and a timer of the same length made together
// end in the same frame. Callbacks may start and kill tweens. Destroying the
// tweener drops its tweens without completing them. Main thread only; the hooks must outlive it.
class Tweener {
public:
    explicit Tweener(engine::IFrameHooks& hooks);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // From the getter's value when the tween begins to `end` over `duration` seconds.
    Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
             double duration);
    Tween To(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
             engine::Vector3 end, double duration);
    Tween To(std::function<engine::Vector2()> getter, std::function<void(const engine::Vector2&)> setter,
             engine::Vector2 end, double duration);
    Tween To(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
             engine::Color end, double duration);
    // Shakes a vector around its start (the getter's value when the tween begins) by up to `punch`
    // and brings it back over `duration` seconds (PunchOffset); the end value is the start. Time
    // runs linearly unless SetEase changes it.
    Tween Punch(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
                engine::Vector3 punch, double duration, int vibrato, float elasticity);
    Sequence NewSequence();

    // The active top-level tweens tagged with `target` (SetTarget), in creation order.
    std::vector<Tween> TweensOf(const void* target) const;
    // Kills them (with completion when asked); returns how many.
    std::size_t Kill(const void* target, bool complete = false);

    // Kills every tween (without completion unless asked).
    void KillAll(bool complete = false);
    // Tweens and sequences running at top level (not inside a sequence).
    std::size_t ActiveCount() const;

private:
    // A tween waiting for its first Update phase, which a once-listener of that phase marks.
    struct Waiting {
        std::shared_ptr<detail::TweenCore> core;
        signals::ScopedConnection admission;
        std::int64_t madeIn = 0;  // the frame current when it was made
    };

    void Add(std::shared_ptr<detail::TweenCore> core);
    void Admit(const detail::TweenCore* core, const engine::FrameTime& time);
    void Step(const engine::FrameTime& time);
    static void AdvanceBy(detail::TweenCore& core, const engine::FrameTime& time);

    engine::IFrameHooks* m_hooks;
    signals::ScopedConnection m_update;
    std::vector<std::shared_ptr<detail::TweenCore>> m_running;
    // Steps under way (a callback may run a frame of its own): the list keeps its places until the
    // outermost is over.
    int m_stepDepth = 0;
    // Waiting tweens in the order added; those before `m_admitted` are taken, and so are entries
    // whose core is empty.
    std::vector<Waiting> m_added;
    std::size_t m_admitted = 0;
    static constexpr std::size_t kAdmittedBeforeCompaction = 32;
};

}  // namespace fd::tween
