/*
 * Moves one clip's play position forward or back each frame, writes the clip's curves into
 * components and raises the events the position passed. Starting a clip switches the per-frame
 * calls on and stopping switches them off. Update keeps a fixed order: move the time, write the
 * curves, raise the events, stop an ended clip. The playing clip is held by name and looked up in
 * every update, as the list of clips may change in between.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fd::engine {

void Animation::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        Log::Error("[Animation] A clip needs a name", this);
        return;
    }
    const auto it = std::find_if(m_clips.begin(), m_clips.end(),
                                 [&clip](const AnimationClip& c) { return c.name == clip.name; });
    if (m_defaultClip.empty()) {
        m_defaultClip = clip.name;
    }
    if (it != m_clips.end()) {
        *it = std::move(clip);
    } else {
        // Growing the list may move the clips, so a pointer got from GetClip must not be kept
        // across this call.
        m_clips.push_back(std::move(clip));
    }
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const auto it = std::find_if(m_clips.begin(), m_clips.end(),
                                 [name](const AnimationClip& c) { return c.name == name; });
    return it != m_clips.end() ? &*it : nullptr;
}

bool Animation::SetClip(std::string_view name) {
    if (GetClip(name) == nullptr) {
        return false;
    }
    m_defaultClip = std::string(name);
    return true;
}

bool Animation::Play(std::string_view name) {
    if (name.empty() || GetClip(name) == nullptr) {
        return false;
    }
    if (m_playing != name) {
        ++m_changes;
        m_playing = std::string(name);
        SetUpdateCalls(true);
        // Pending values count only if set for this clip, yet a start of any clip empties the
        // slot: SetTime("b", 2), Play("a"), Play("b") starts b at 0.
        const bool pending = m_pendingClip == name;
        m_time = pending ? m_pendingTime : 0.0f;
        m_speed = pending ? m_pendingSpeed : 1.0f;
        m_pendingClip.clear();
        m_pendingTime = 0.0f;
        m_pendingSpeed = 1.0f;
    }
    return true;
}

bool Animation::SetTime(std::string_view name, float time) {
    if (GetClip(name) == nullptr) {
        return false;
    }
    if (IsPlaying(name)) {
        m_time = time;
    } else {
        // The slot serves one clip. A new clip taking it over gets speed 1 and not the former
        // clip's, while a speed already set for the same clip stays.
        if (m_pendingClip != name) {
            m_pendingClip = std::string(name);
            m_pendingSpeed = 1.0f;
        }
        m_pendingTime = time;
    }
    return true;
}

bool Animation::SetSpeed(std::string_view name, float speed) {
    if (GetClip(name) == nullptr) {
        return false;
    }
    if (IsPlaying(name)) {
        m_speed = speed;
    } else {
        if (m_pendingClip != name) {
            m_pendingClip = std::string(name);
            m_pendingTime = 0.0f;
        }
        m_pendingSpeed = speed;
    }
    return true;
}

bool Animation::Play() {
    return Play(m_defaultClip);
}

void Animation::Stop() {
    ++m_changes;
    m_playing.clear();
    SetUpdateCalls(false);
    m_time = 0.0f;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) {
        Stop();
    }
}

void Animation::OnEnable() {
    if (m_playAutomatically) {
        Play();
    }
}

void Animation::Update() {
    const AnimationClip* clip = m_playing.empty() ? nullptr : GetClip(m_playing);
    if (clip == nullptr) {
        return;
    }
    const Engine* engine = Engine::Current();
    const float before = m_time;
    m_time += (engine != nullptr ? engine->Time().deltaTime : 0.0f) * m_speed;
    const bool once = clip->wrapMode == WrapMode::Once;
    // With length 1, a time of 0.95 and a step of 0.1 reach 1.05; the time is then set back to 1,
    // so curves and events see the exact end. Played backwards, the end is 0.
    const bool ended = once && (m_speed >= 0.0f ? m_time >= clip->length : m_time <= 0.0f);
    if (ended) {
        m_time = m_speed >= 0.0f ? std::max(clip->length, 0.0f) : 0.0f;
    }
    if (!clip->curves.empty()) {
        WriteCurves(*clip);
    }
    if (!clip->events.empty()) {
        // The events passed, copied: a listener may play, stop or replace clips.
        std::vector<const AnimationEvent*> passed;
        const float length = clip->length > 0.0f ? clip->length : 0.0f;
        for (const AnimationEvent& event : clip->events) {
            const float at = std::clamp(event.time, 0.0f, length);
            bool hit = false;
            if (m_speed >= 0.0f) {
                // The frame covers the times after `before` up to and including m_time, so an
                // event on the border of two frames is not raised by both. An event at 0 needs the
                // extra test, as nothing lies before a start at 0.
                hit = once ? (at > before || (before == 0.0f && at == 0.0f)) && at <= m_time
                           : Crosses(before, m_time, at, length);
            } else {
                hit = once ? at < before && at >= m_time : Crosses(m_time, before, at, length);
            }
            if (hit) {
                passed.push_back(&event);
            }
        }
        if (m_speed < 0.0f) {
            std::reverse(passed.begin(), passed.end());
        }
        std::vector<std::string> names;
        names.reserve(passed.size());
        for (const AnimationEvent* event : passed) {
            names.push_back(event->functionName);
        }
        // Raised while the clip still plays (its speed readable); an ended clip stops after them
        // unless a listener played or stopped clips meanwhile.
        const unsigned changes = m_changes;
        for (const std::string& name : names) {
            m_onEvent.Dispatch(name);
        }
        // A listener may have replaced or moved the clips, so `clip` is no longer read here. One
        // that stopped and replayed this very clip raised the count by 2, and its new run goes on.
        if (ended && changes == m_changes) {
            Stop();
        }
        return;
    }
    if (ended) {
        Stop();
    }
}

float AnimationFloatCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    // Finds the first key at or after `time`. Keys (0, 0) and (2, 10) give 2.5 at time 0.5: a
    // share of 0.25. Two keys at one time make a step, where the earlier key's value holds at
    // exactly that time.
    for (std::size_t at = 1; at < keys.size(); ++at) {
        const Key& before = keys[at - 1];
        const Key& after = keys[at];
        if (time <= after.time) {
            const float span = after.time - before.time;
            const float share = span > 0.0f ? (time - before.time) / span : 1.0f;
            return before.value + (after.value - before.value) * share;
        }
    }
    return keys.back().value;
}

void Animation::WriteCurves(const AnimationClip& clip) const {
    float time = m_time;
    if (clip.wrapMode == WrapMode::Loop && clip.length > 0.0f) {
        // fmod keeps the sign, so a clip played backwards past 0 needs a lap added: -0.3 with
        // length 2 becomes 1.7.
        time = std::fmod(time, clip.length);
        if (time < 0.0f) {
            time += clip.length;
        }
    }
    std::vector<IAnimatedFloats*> written;
    for (const AnimationFloatCurve& curve : clip.curves) {
        if (curve.keys.empty()) {
            continue;
        }
        const GameObject* target = &GetGameObject();
        std::string_view rest = curve.path;
        while (target != nullptr && !rest.empty()) {
            // One name is taken per round, "a/b" giving a and then b below it; a missing child
            // skips the curve for this frame.
            const std::size_t slash = rest.find('/');
            target = target->FindChild(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        if (target == nullptr) {
            continue;
        }
        const float value = curve.Evaluate(time);
        for (IAnimatedFloats* component : target->GetComponents<IAnimatedFloats>()) {
            if (component->SetAnimatedFloat(curve.property, value) &&
                std::find(written.begin(), written.end(), component) == written.end()) {
                written.push_back(component);
            }
        }
    }
    for (IAnimatedFloats* component : written) {
        component->OnAnimatedFloatsWritten();
    }
}

bool Animation::Crosses(float from, float to, float at, float length) {
    // A looping clip: the time runs on past its length; the event sits at `at` of every lap.
    if (length <= 0.0f || to <= from) {
        return false;
    }
    // Looks for the event's next pass after `from`. Length 2, `at` 0.5, moving from 1.8 to 2.6:
    // lap 0 has it at 0.5, already behind, so the next is 2.5, which is passed. Backward play
    // swaps the two ends in Update.
    const float lap = std::floor(from / length);
    const float first = lap * length + at;
    const float next = first > from ? first : first + length;
    return next <= to;
}

}  // namespace fd::engine
