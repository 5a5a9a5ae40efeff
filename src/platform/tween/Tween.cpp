/*
 * Moves values over time, driven by the update phase of each frame. The Tween and Sequence handles
 * write their settings into a shared core; Tweener keeps a new core in a waiting list until Admit
 * moves it to the running list, which Step advances. Advance turns the elapsed time into a
 * position within the current round and passes it to Apply, which writes a value or, in a
 * sequence, advances the nested cores. Callbacks may kill, add or nest tweens in the middle of a
 * step, so an ended core is only flagged and leaves the running list once the outermost step is
 * over.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/FrameTime.h"
#include "platform/signals/Signal.h"

namespace fd::tween {

namespace detail {

namespace {
constexpr double kTolerance = engine::kFrameTimeTolerance;

// The slot is emptied before the call, so a callback that completes its own tween again does not
// run twice, and one that replaces the slot does not destroy the function being executed.
void RunOnce(std::function<void()>& callback) {
    if (callback) {
        const std::function<void()> call = std::move(callback);
        callback = nullptr;
        call();
    }
}
}  // namespace

// Jumps to the end without passing through Advance: Finish writes the final state, then onComplete
// fires. On a core that has already ended nothing is written or called; a broken link is merely
// recorded as a kill.
void TweenCore::Complete() {
    if (Ended()) {
        killed = killed || LinkBroken();
        return;
    }
    Finish();
    if (killed) {
        return;  // killed by a callback of one of its parts
    }
    completed = true;
    RunOnce(onComplete);
}

// The delay counts once and not per round: a delay of 0.5 with a length of 2 and 3 loops gives
// 6.5.
double TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + Length() * std::max(loops, 1);
}

// Returns true once the tween is over, whether completed or killed. The elapsed time includes the
// delay, and the tolerance lets a sum of frame times that falls just short of a boundary count as
// having reached it.
bool TweenCore::Advance(double delta) {
    if (killed || completed) {
        return true;
    }
    // Looked at before the pause, so a paused tween whose object is gone still ends, and before
    // Apply, so the setter is not called on behalf of such an object.
    if (LinkBroken()) {
        killed = true;
        return true;
    }
    if (paused) {
        return false;
    }
    elapsed += delta;
    if (elapsed + kTolerance < delay) {
        return false;
    }
    // Begin waits until the delay is over, so a start value read there is the one current at that
    // moment and not the one at creation.
    if (!m_begun) {
        m_begun = true;
        Begin();
    }
    const double length = Length();
    // The tolerance may let a tween begin slightly before its delay is over; the clamp keeps the
    // position from going negative.
    const double active = std::max(elapsed - delay, 0.0);
    const int rounds = std::max(loops, 1);
    // A finite tween without length is handled here whatever its loop count, because the round
    // computation below divides by the length.
    if (loops >= 0 && (rounds == 1 || length <= 0.0)) {
        Apply(std::min(active, length));
        if (killed || completed) {
            return true;  // ended by one of its own callbacks
        }
        if (active + kTolerance >= length) {
            completed = true;
            RunOnce(onComplete);
            return true;
        }
        return false;
    }
    if (length <= 0.0) {
        Apply(0.0);  // an endless loop of nothing: stays at its end
        return killed || completed;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loops >= 0 && active + kTolerance >= length * rounds) {
        // A yoyo with an even number of rounds ends where it began: of 2 rounds the first goes out
        // and the second comes back. With 3 it ends at the far side.
        Apply(yoyo && rounds % 2 == 0 ? 0.0 : length);
        if (killed || completed) {
            return true;
        }
        completed = true;
        RunOnce(onComplete);
        return true;
    }
    // With a length of 2, an active time of 3.5 is round 1 at time 1.5, which a yoyo plays
    // backwards as 0.5. The round stays a double, since an endless loop has no upper bound that an
    // int is sure to hold. When the tolerance moves a time up into the next round, the difference
    // below is slightly negative and is raised to 0.
    const double round = std::floor((active + kTolerance) / length);
    double time = std::max(active - round * length, 0.0);
    if (yoyo && std::fmod(round, 2.0) == 1.0) {
        time = length - time;
    }
    Apply(time);
    return killed || completed;
}

// Walks to the target time in stages, stopping at each start or end of an unfinished part on the
// way, so that a long frame still runs the parts in time order. Going from 0 to 1 with a tween
// over [0, 0.3] and a callback at 0.5, it applies 0.3, 0.5 and 1. Each stage passes the last one
// by more than the tolerance, so the loop makes progress.
void SequenceCore::Apply(double time) {
    while (!killed) {
        double next = time;
        for (const Item& item : items) {
            if (item.done) {
                continue;
            }
            for (const double mark : {item.start, item.start + item.length}) {
                if (mark > m_applied + kTolerance && mark < next) {
                    next = mark;
                }
            }
        }
        ApplyAt(next);
        m_applied = std::max(m_applied, next);
        if (next >= time) {
            return;
        }
    }
}

void SequenceCore::ApplyAt(double time) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.done || time + kTolerance < item.start) {
            continue;
        }
        if (item.tween != nullptr) {
            // The local share keeps the child alive while its own callbacks run.
            const std::shared_ptr<TweenCore> child = item.tween;
            // The difference brings the child's elapsed time to time - item.start, so rounding
            // does not add up over frames: at 1.5 with a start of 1 and 0.4 elapsed, the child
            // receives 0.1.
            item.done = child->Advance((time - item.start) - child->elapsed);
        } else {
            // Marked before the call, so that a callback which completes the whole sequence does
            // not meet this part again in Finish.
            item.done = true;
            RunOnce(item.callback);
        }
        if (killed) {
            return;
        }
    }
}

PunchTween::PunchTween(std::function<engine::Vector3()> getter,
                       std::function<void(const engine::Vector3&)> setter, engine::Vector3 punch,
                       double duration, int vibrato, float elasticity)
    : m_getter(std::move(getter)),
      m_setter(std::move(setter)),
      m_punch(punch),
      m_duration(duration),
      m_vibrato(vibrato),
      m_elasticity(elasticity) {}

void PunchTween::Begin() {
    m_start = m_getter ? m_getter() : engine::Vector3{};
}

// A punch ends where it started, so completing it restores the start value. If it is completed
// before Begin ran, as during its delay, that value has to be read first.
void PunchTween::Finish() {
    if (!m_setter) {
        return;
    }
    if (!m_begun) {
        m_start = m_getter ? m_getter() : engine::Vector3{};
    }
    m_setter(m_start);
}

void PunchTween::Apply(double time) {
    if (!m_setter) {
        return;
    }
    // A duration of 0 counts as already over, which avoids the division and writes the start
    // value.
    const float fraction = m_duration > 0.0 ? static_cast<float>(time / m_duration) : 1.0f;
    if (fraction >= 1.0f) {
        m_setter(m_start);
        return;
    }
    m_setter(m_start + m_punch * PunchOffset(Evaluate(ease, fraction), m_vibrato, m_elasticity));
}

// Completes the parts that are not done, in order of their start. Each is marked first, so a
// callback that calls back into the sequence cannot run it twice, and a kill from a callback
// leaves the remaining parts untouched.
void SequenceCore::Finish() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].done) {
            continue;
        }
        items[i].done = true;
        if (items[i].tween != nullptr) {
            const std::shared_ptr<TweenCore> child = items[i].tween;
            child->Complete();
        } else {
            RunOnce(items[i].callback);
        }
        if (killed) {
            return;
        }
    }
}

// Keeps the parts sorted by start, which ApplyAt and Finish rely on for their order. upper_bound
// puts a part behind those with an equal start, so they run in the order they were added: a new 1
// among 0, 1, 1, 2 goes just before the 2.
void SequenceCore::Place(Item item) {
    const auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                     [](double start, const Item& placed) { return start < placed.start; });
    items.insert(at, std::move(item));
}

}  // namespace detail

// Splits the fraction into half sine waves, one per swing, under an amplitude that fades linearly
// to 0. Odd swings go to the opposite side, scaled by the elasticity. With a vibrato of 2 and an
// elasticity of 0.5, a fraction of 0.25 gives 0.75 and one of 0.75 gives 0.25 * -0.5 = -0.125.
float PunchOffset(float fraction, int vibrato, float elasticity) {
    if (fraction <= 0.0f || fraction >= 1.0f) {
        return 0.0f;
    }
    const int swings = std::max(vibrato, 1);
    const float phase = fraction * static_cast<float>(swings);
    const float swing = std::floor(phase);
    const float side = static_cast<int>(swing) % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    constexpr float kPi = 3.14159265358979f;
    return (1.0f - fraction) * side * std::sin(kPi * (phase - swing));
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    // Held locally because a callback run by Complete may reset or reassign this handle.
    const std::shared_ptr<detail::TweenCore> core = m_core;
    if (complete) {
        core->Complete();
        return;
    }
    // The value stays where it is and onComplete does not run; Tweener drops the core after a
    // later step.
    core->killed = true;
}

// Like the other setters, does nothing on an empty handle and returns the handle for chaining.
Tween& Tween::SetEase(Ease ease) {
    if (m_core != nullptr) {
        m_core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (m_core != nullptr) {
        m_core->delay = std::max(seconds, 0.0);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_core != nullptr) {
        m_core->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core != nullptr) {
        m_core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetLink(const engine::Object& object) {
    if (m_core != nullptr) {
        m_core->link = object.AliveToken();
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core != nullptr) {
        // 0 becomes a single round and anything below -1 becomes -1, the endless loop: 0 gives 1,
        // -5 gives -1, 3 stays 3.
        m_core->loops = loops == 0 ? 1 : std::max(loops, -1);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (m_core != nullptr) {
        // Used only as an identity to compare in TweensOf; it is not dereferenced here.
        m_core->target = target;
    }
    return *this;
}

void Tween::Pause() {
    if (IsActive()) {
        m_core->paused = true;
    }
}

void Tween::Play() {
    if (IsActive()) {
        m_core->paused = false;
    }
}

Sequence& Sequence::Append(const Tween& tween) {
    return Insert(m_core->end, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    return Insert(m_lastStart, tween);
}

Sequence& Sequence::Insert(double atTime, const Tween& tween) {
    // An empty tween, one that already belongs to a sequence and the sequence itself are ignored.
    // Nesting a sequence in itself would make it advance itself.
    if (tween.Core() == nullptr || tween.Core()->nested || tween.Core() == m_core) {
        return *this;
    }
    // From here on the sequence drives the tween: Admit and Step pass over nested cores, so it is
    // not advanced twice per frame.
    tween.Core()->nested = true;
    m_lastStart = std::max(atTime, 0.0);
    // Measured once, so delay and loops must be set before the tween is inserted; later changes do
    // not move the parts behind it. An endless tween makes the end infinite, and parts appended
    // after it do not come due by time.
    const double length = tween.Core()->FullDuration();
    m_core->Place({tween.Core(), m_lastStart, length, nullptr, false});
    // A part that fits inside does not shorten the sequence: with an end of 3, a length of 1
    // inserted at 1 leaves 3, while at 2.5 it gives 3.5.
    m_core->end = std::max(m_core->end, m_lastStart + length);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    // A Join after an interval starts with the gap and not behind it: with an end of 2 and an
    // interval of 1, Join starts at 2 and Append at 3.
    m_lastStart = m_core->end;
    m_core->end += std::max(seconds, 0.0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_core->end, std::move(callback));
}

Sequence& Sequence::InsertCallback(double atTime, std::function<void()> callback) {
    m_lastStart = std::max(atTime, 0.0);
    m_core->Place({nullptr, m_lastStart, 0.0, std::move(callback), false});
    m_core->end = std::max(m_core->end, m_lastStart);
    return *this;
}

Tweener::Tweener(engine::IFrameHooks& hooks) : m_hooks(&hooks) {
    m_update = hooks.OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime& time) {
        Step(time);
    });
}

Tweener::~Tweener() = default;

void Tweener::Add(std::shared_ptr<detail::TweenCore> core) {
    // The listener holds a bare pointer as a key, so the waiting list stays the owner of the core.
    const detail::TweenCore* key = core.get();
    // A listener added during a dispatch first runs in the next one: the same rule that starts the
    // rx timers.
    signals::Connection admission =
        m_hooks->OnPhase(engine::FramePhase::Update).AddOnce([this, key](const engine::FrameTime& time) {
            Admit(key, time);
        });
    m_added.push_back({std::move(core), std::move(admission), m_hooks->Time().frameCount});
}

void Tweener::Admit(const detail::TweenCore* key, const engine::FrameTime& time) {
    // The once-listeners fire in the order the tweens were added, so the one admitted is nearly
    // always the first still waiting; an entry taken is emptied, and the front of the list is
    // dropped in one go, since erasing each from the front made a frame that starts many tweens
    // quadratic in their number.
    const auto first = m_added.begin() + static_cast<std::ptrdiff_t>(m_admitted);
    const auto found = std::find_if(first, m_added.end(),
                                    [key](const Waiting& waiting) { return waiting.core.get() == key; });
    if (found == m_added.end()) {
        return;
    }
    // Core and frame are taken out first, because the clean-up below may erase the entry. The move
    // leaves a null core, which marks the entry as used.
    const std::shared_ptr<detail::TweenCore> core = std::move(found->core);
    const std::int64_t madeIn = found->madeIn;
    found->admission.Disconnect();
    while (m_admitted < m_added.size() && m_added[m_admitted].core == nullptr) {
        ++m_admitted;
    }
    if (m_admitted == m_added.size()) {
        m_added.clear();
        m_admitted = 0;
    } else if (m_admitted >= kAdmittedBeforeCompaction && 2 * m_admitted >= m_added.size()) {
        // Erasing only when at least half of the entries are used up means that no more entries
        // are shifted than dropped, so the cost per tween stays constant on average.
        m_added.erase(m_added.begin(), m_added.begin() + static_cast<std::ptrdiff_t>(m_admitted));
        m_admitted = 0;
    }
    if (core->nested || core->Ended()) {
        return;  // taken over by a sequence, or ended before it began
    }
    // Tells Step to leave this tween alone for the rest of the frame, since its first step is
    // settled below.
    core->admittedFrame = time.frameCount;
    m_running.push_back(core);
    // A tween made in an earlier frame takes this frame's time at once.
    if (madeIn != time.frameCount) {
        AdvanceBy(*core, time);
    } else if (core->FullDuration() <= engine::kFrameTimeTolerance) {
        core->Advance(0.0);  // nothing to wait for: it ends now, as a timer of no length fires
    }
    // Otherwise the frame it was made in does not count: its first step is the next frame's.
}

void Tweener::AdvanceBy(detail::TweenCore& core, const engine::FrameTime& time) {
    core.Advance(core.unscaled ? time.unscaledDeltaTime : time.deltaTime);
}

Tween Tweener::To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                  double duration) {
    auto core =
        std::make_shared<detail::ValueTween<float>>(std::move(getter), std::move(setter), end, duration);
    // The core only waits at this point, so settings chained onto the returned handle are in place
    // before its first step.
    Add(core);
    return Tween(core);
}

Tween Tweener::To(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
                  engine::Vector3 end, double duration) {
    auto core = std::make_shared<detail::ValueTween<engine::Vector3>>(std::move(getter), std::move(setter),
                                                                      end, duration);
    Add(core);
    return Tween(core);
}

Tween Tweener::To(std::function<engine::Vector2()> getter, std::function<void(const engine::Vector2&)> setter,
                  engine::Vector2 end, double duration) {
    auto core = std::make_shared<detail::ValueTween<engine::Vector2>>(std::move(getter), std::move(setter),
                                                                      end, duration);
    Add(core);
    return Tween(core);
}

Tween Tweener::To(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                  engine::Color end, double duration) {
    auto core = std::make_shared<detail::ValueTween<engine::Color>>(std::move(getter), std::move(setter), end,
                                                                    duration);
    Add(core);
    return Tween(core);
}

Tween Tweener::Punch(std::function<engine::Vector3()> getter,
                     std::function<void(const engine::Vector3&)> setter, engine::Vector3 punch,
                     double duration, int vibrato, float elasticity) {
    auto core = std::make_shared<detail::PunchTween>(std::move(getter), std::move(setter), punch, duration,
                                                     vibrato, elasticity);
    Add(core);
    return Tween(core);
}

std::vector<Tween> Tweener::TweensOf(const void* target) const {
    std::vector<Tween> found;
    // Tweens with a null target would otherwise all match.
    if (target == nullptr) {
        return found;
    }
    const auto take = [&](const std::shared_ptr<detail::TweenCore>& core) {
        if (core->target == target && !core->nested && !core->Ended()) {
            found.emplace_back(core);
        }
    };
    for (const auto& core : m_running) {
        take(core);
    }
    for (const Waiting& waiting : m_added) {
        if (waiting.core != nullptr) {
            take(waiting.core);
        }
    }
    return found;
}

std::size_t Tweener::Kill(const void* target, bool complete) {
    // Works on a copy, since completion callbacks may change the lists. The result counts the
    // tweens found, even if a callback of one ended another before its turn.
    std::vector<Tween> found = TweensOf(target);
    for (Tween& tween : found) {
        tween.Kill(complete);
    }
    return found.size();
}

Sequence Tweener::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Add(core);
    return Sequence(core);
}

void Tweener::Step(const engine::FrameTime& time) {
    if (m_running.empty()) {
        return;  // most frames of an idle game
    }
    // The tweens running when the step began, by place: callbacks may admit tweens (appended; they
    // wait for the next frame, and those admitted in this phase already had their step) or kill
    // running ones or hand them to a sequence (skipped: a sequence drives its own), and nothing
    // leaves the list before the outermost step is over, so the places hold.
    struct Depth {
        explicit Depth(int& depth) : m_depth(++depth) {}
        // Runs on an exception too; a depth left above 0 would stop the clean-up below for good.
        ~Depth() { --m_depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        int& m_depth;
    };
    {
        const Depth depth(m_stepDepth);
        const std::size_t count = m_running.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Refers to the core and not to its place in the list: a callback may append and
            // reallocate the list, but the core stays where it is.
            detail::TweenCore& core = *m_running[i];
            if (!core.nested && core.admittedFrame != time.frameCount) {
                AdvanceBy(core, time);
            }
        }
    }
    // A step started from within a callback must not erase, because the outer loop still counts on
    // its places.
    if (m_stepDepth == 0) {
        std::erase_if(m_running, [](const auto& core) { return core->Ended() || core->nested; });
    }
}

void Tweener::KillAll(bool complete) {
    // The copy lets callbacks add tweens while the loop runs; those added then are not killed.
    std::vector<std::shared_ptr<detail::TweenCore>> all = m_running;
    for (const Waiting& waiting : m_added) {
        if (waiting.core != nullptr) {
            all.push_back(waiting.core);
        }
    }
    for (const auto& core : all) {
        // Checked at its turn, since an earlier callback may have nested the tween. Parts of a
        // sequence are reached through the sequence.
        if (!core->nested) {
            Tween(core).Kill(complete);
        }
    }
}

std::size_t Tweener::ActiveCount() const {
    const auto counts = [](const std::shared_ptr<detail::TweenCore>& core) {
        return !core->nested && !core->Ended();
    };
    std::size_t count = static_cast<std::size_t>(std::count_if(m_running.begin(), m_running.end(), counts));
    for (const Waiting& waiting : m_added) {
        // Waiting tweens count from their creation on; entries already emptied by Admit do not.
        count += waiting.core != nullptr && counts(waiting.core) ? 1u : 0u;
    }
    return count;
}

}  // namespace fd::tween
