#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/FrameTime.h"
#include "platform/signals/Signal.h"

namespace fd::tween {

namespace detail {

namespace {
constexpr double kTolerance = 1e-9;

void RunOnce(std::function<void()>& callback) {
    if (callback) {
        const std::function<void()> call = std::move(callback);
        callback = nullptr;
        call();
    }
}
}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + Length() * std::max(loops, 1);
}

bool TweenCore::Advance(double delta) {
    if (killed || completed) {
        return true;
    }
    if (link != nullptr && !link->alive) {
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
    if (!m_begun) {
        m_begun = true;
        Begin();
    }
    const double length = Length();
    const double active = std::max(elapsed - delay, 0.0);
    const int rounds = std::max(loops, 1);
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
        Apply(yoyo && rounds % 2 == 0 ? 0.0 : length);
        if (killed || completed) {
            return true;
        }
        completed = true;
        RunOnce(onComplete);
        return true;
    }
    const double round = std::floor((active + kTolerance) / length);
    double time = std::max(active - round * length, 0.0);
    if (yoyo && std::fmod(round, 2.0) == 1.0) {
        time = length - time;
    }
    Apply(time);
    return killed || completed;
}

void SequenceCore::Apply(double time) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.done || time + kTolerance < item.start) {
            continue;
        }
        if (item.tween != nullptr) {
            const std::shared_ptr<TweenCore> child = item.tween;
            item.done = child->Advance((time - item.start) - child->elapsed);
        } else {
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
    const float fraction = m_duration > 0.0 ? static_cast<float>(time / m_duration) : 1.0f;
    if (fraction >= 1.0f) {
        m_setter(m_start);
        return;
    }
    m_setter(m_start + m_punch * PunchOffset(Evaluate(ease, fraction), m_vibrato, m_elasticity));
}

void SequenceCore::Finish() {
    for (Item& item : items) {
        if (item.done) {
            continue;
        }
        item.done = true;
        if (item.tween != nullptr) {
            if (!item.tween->killed && !item.tween->completed) {
                item.tween->Finish();
                item.tween->completed = true;
                RunOnce(item.tween->onComplete);
            }
        } else {
            RunOnce(item.callback);
        }
    }
}

}  // namespace detail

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
    const std::shared_ptr<detail::TweenCore> core = m_core;
    if (complete) {
        core->Finish();
        core->completed = true;
        if (core->onComplete) {
            const std::function<void()> call = std::move(core->onComplete);
            core->onComplete = nullptr;
            call();
        }
        return;
    }
    core->killed = true;
}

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
        m_core->loops = loops == 0 ? 1 : std::max(loops, -1);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (m_core != nullptr) {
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
    if (tween.Core() == nullptr || tween.Core()->nested) {
        return *this;
    }
    tween.Core()->nested = true;
    m_lastStart = m_core->end;
    const double length = tween.Core()->FullDuration();
    m_core->items.push_back({tween.Core(), m_lastStart, length, nullptr, false});
    m_core->end = m_lastStart + length;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (tween.Core() == nullptr || tween.Core()->nested) {
        return *this;
    }
    tween.Core()->nested = true;
    const double length = tween.Core()->FullDuration();
    m_core->items.push_back({tween.Core(), m_lastStart, length, nullptr, false});
    m_core->end = std::max(m_core->end, m_lastStart + length);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    m_lastStart = m_core->end;
    m_core->end += std::max(seconds, 0.0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    m_lastStart = m_core->end;
    m_core->items.push_back({nullptr, m_lastStart, 0.0, std::move(callback), false});
    return *this;
}

struct Tweener::Hook {
    signals::ScopedConnection connection;
};

Tweener::Tweener(engine::IFrameHooks& hooks) : m_hook(std::make_unique<Hook>()) {
    m_hook->connection =
        hooks.OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime& time) {
            Step(time.deltaTime, time.unscaledDeltaTime);
        });
}

Tweener::~Tweener() = default;

void Tweener::Add(std::shared_ptr<detail::TweenCore> core) {
    m_added.push_back(std::move(core));
}

Tween Tweener::To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                  double duration) {
    auto core =
        std::make_shared<detail::ValueTween<float>>(std::move(getter), std::move(setter), end, duration);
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
    for (const auto* list : {&m_running, &m_added}) {
        for (const auto& core : *list) {
            if (target != nullptr && core->target == target && !core->nested && !core->killed &&
                !core->completed) {
                found.emplace_back(core);
            }
        }
    }
    return found;
}

std::size_t Tweener::Kill(const void* target, bool complete) {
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

void Tweener::Step(float scaledDelta, float unscaledDelta) {
    m_running.insert(m_running.end(), std::make_move_iterator(m_added.begin()),
                     std::make_move_iterator(m_added.end()));
    m_added.clear();
    std::erase_if(m_running, [](const auto& core) { return core->nested; });
    // A copy: callbacks may add tweens (kept for the next frame) or kill running ones.
    const std::vector<std::shared_ptr<detail::TweenCore>> running = m_running;
    for (const auto& core : running) {
        core->Advance(core->unscaled ? unscaledDelta : scaledDelta);
    }
    std::erase_if(m_running,
                  [](const auto& core) { return core->killed || core->completed || core->nested; });
}

void Tweener::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all = m_running;
    all.insert(all.end(), m_added.begin(), m_added.end());
    for (const auto& core : all) {
        if (!core->nested) {
            Tween(core).Kill(complete);
        }
    }
}

std::size_t Tweener::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&m_running, &m_added}) {
        count += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& core) {
            return !core->nested && !core->killed && !core->completed;
        }));
    }
    return count;
}

}  // namespace fd::tween
