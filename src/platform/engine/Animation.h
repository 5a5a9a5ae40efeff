#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace fd::engine {

// What a clip does when it reaches its end: stop there, or start again from its beginning.
enum class WrapMode { Once, Loop };

// A named clip of the legacy clip player: only its length and wrap mode are known, nothing is
// animated.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; zero or less ends at the first frame
    WrapMode wrapMode = WrapMode::Once;

    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

// The legacy clip player, headless: a list of clips of which at most one plays at a time (playing a
// clip stops every other one). The playing clip's time advances by the scaled frame time in the
// component's Update (so it stands still while the component is not active and enabled); a Once
// clip that reaches its length stops and rewinds, a Loop clip plays on until stopped. The default
// clip is the one Play() plays; with PlayAutomatically it is played whenever the component is
// enabled (off by default).
class Animation final : public CloneableComponent<Animation> {
public:
    // Adds `clip`, replacing a clip of the same name (a playing one goes on with the new length).
    // The first clip added becomes the default one when none is set. A clip without a name is
    // refused with a logged error.
    void AddClip(AnimationClip clip);
    // The clip named `name`; null when there is none.
    const AnimationClip* GetClip(std::string_view name) const;
    std::size_t ClipCount() const { return m_clips.size(); }
    const std::vector<AnimationClip>& Clips() const { return m_clips; }

    // The default clip; null when there is none.
    const AnimationClip* Clip() const { return GetClip(m_defaultClip); }
    // Makes the clip named `name` the default one; false (nothing changes) when there is no such clip.
    bool SetClip(std::string_view name);
    bool PlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }

    // Plays the clip named `name` and stops every other clip. A clip that is already playing keeps
    // its time; a stopped one starts from its beginning. False (nothing changes) when there is no
    // such clip.
    bool Play(std::string_view name);
    // Plays the default clip; false when there is none.
    bool Play();
    // Stops and rewinds every clip, or only the one named `name`.
    void Stop();
    void Stop(std::string_view name);

    // Whether any clip, or the clip named `name`, is playing.
    bool IsPlaying() const { return !m_playing.empty(); }
    bool IsPlaying(std::string_view name) const { return !m_playing.empty() && m_playing == name; }
    // The name of the playing clip; empty when none plays.
    const std::string& PlayingClip() const { return m_playing; }
    // Seconds the playing clip has run (a Loop clip keeps counting past its length); 0 when none.
    float Time() const { return m_time; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<AnimationClip> m_clips;
    std::string m_defaultClip;
    std::string m_playing;
    float m_time = 0.0f;
    bool m_playAutomatically = false;
};

}  // namespace fd::engine
