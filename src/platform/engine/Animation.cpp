#include "platform/engine/Animation.h"

#include <algorithm>

#include "platform/engine/Engine.h"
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
        m_playing = std::string(name);
        m_time = 0.0f;
    }
    return true;
}

bool Animation::Play() {
    return Play(m_defaultClip);
}

void Animation::Stop() {
    m_playing.clear();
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
    m_time += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    if (clip->wrapMode == WrapMode::Once && m_time >= clip->length) {
        Stop();
    }
}

}  // namespace fd::engine
