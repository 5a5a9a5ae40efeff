/*
 * Stores output groups and a table of named levels in dB. A group holds only the name of its
 * parameter, so its level is looked up at each query and groups naming the same parameter move
 * together.
 */
#include "platform/audio/AudioMixer.h"

namespace fd::audio {

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, const std::string& volumeParameter) {
    if (AudioMixerGroup* existing = FindGroup(name)) {
        // The volumeParameter argument is ignored here: the existing group keeps the one it was
        // made with.
        return *existing;
    }
    if (!volumeParameter.empty() && m_parameters.find(volumeParameter) == m_parameters.end()) {
        m_parameters[volumeParameter] = 0.0f;
    }
    // Each group has its own heap allocation, so references handed out earlier stay valid when the
    // vector grows.
    m_groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, volumeParameter));
    return *m_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : m_groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& name, float value) {
    m_parameters[name] = value;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end()) {
        return false;
    }
    found->second = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end()) {
        return false;
    }
    // Written only on success; after a false result the caller's variable keeps its old value.
    value = found->second;
    return true;
}

float AudioMixer::GroupVolumeDb(const AudioMixerGroup& group) const {
    float value = 0.0f;
    return GetFloat(group.VolumeParameter(), value) ? value : 0.0f;
}

}  // namespace fd::audio
