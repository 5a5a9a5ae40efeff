#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fd::audio {

class AudioMixer;

// An output group of a mixer; sources route their sound into one.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter)
        : m_mixer(&mixer), m_name(std::move(name)), m_volumeParameter(std::move(volumeParameter)) {}

    const std::string& Name() const { return m_name; }
    AudioMixer& Mixer() const { return *m_mixer; }
    // The exposed parameter that sets this group's level ("" when none does).
    const std::string& VolumeParameter() const { return m_volumeParameter; }

private:
    AudioMixer* m_mixer;
    std::string m_name;
    std::string m_volumeParameter;
};

// A mixer with output groups and exposed parameters in dB. Owns its groups; main thread only.
class AudioMixer {
public:
    static constexpr float kMinVolumeDb = -80.0f;

    explicit AudioMixer(std::string name = "Mixer") : m_name(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return m_name; }

    // Adds a group whose level is the exposed parameter `volumeParameter` (exposed at 0 dB when
    // new); an existing group of that name is returned as it is.
    AudioMixerGroup& AddGroup(const std::string& name, const std::string& volumeParameter = {});
    AudioMixerGroup* FindGroup(const std::string& name) const;

    void ExposeParameter(const std::string& name, float value);
    // False, changing nothing, for a parameter that is not exposed.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;

    // The group's level in dB: its parameter's value, or 0 without one.
    float GroupVolumeDb(const AudioMixerGroup& group) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::map<std::string, float> m_parameters;
};

}  // namespace fd::audio
