#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd::engine {

// What a clip does when it reaches its end: stop there, or start again from its beginning.
enum class WrapMode { Once, Loop };

// An event placed in a clip: the name of the function it calls, at a time of the clip (its length
// for the end).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;

    friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

// A float a clip animates: keys of (time, value), in time order, of the property `property` of the
// components on the object at `path` (names separated by '/', below the player's object; empty:
// the player's own object). Between two keys the value is linear, before the first and after the
// last it holds; without keys the curve writes nothing.
struct AnimationFloatCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::string path;
    std::string property;
    std::vector<Key> keys{};
    // The value at `time`; 0 without keys.
    float Evaluate(float time) const;
    friend bool operator==(const AnimationFloatCurve&, const AnimationFloatCurve&) = default;
};

// A component whose floats a clip animates.
class IAnimatedFloats {
public:
    IAnimatedFloats() = default;
    IAnimatedFloats(const IAnimatedFloats&) = default;
    IAnimatedFloats& operator=(const IAnimatedFloats&) = default;
    virtual ~IAnimatedFloats() = default;
    // Takes the frame's value of the named float; false when it has no float of that name.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
    // Once the clip player has written all of the frame's values (each component once per frame).
    virtual void OnAnimatedFloatsWritten() {}
};

// A named clip of the legacy clip player: its length, wrap mode, events and the floats it animates.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; zero or less ends at the first frame
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events{};
    std::vector<AnimationFloatCurve> curves{};

    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

// The legacy clip player, headless: a list of clips of which at most one plays at a time (playing a
// clip stops every other one). The playing clip's time advances by the scaled frame time times its
// speed (1 unless set) in the component's Update (so it stands still while the component is not
// active and enabled); a Once clip that reaches its length (or, played backwards, 0) stops and
// rewinds, a Loop clip plays on until stopped. The events the time passes in a frame, its end
// included, are raised through OnEvent in the order passed, after the time has moved and before
// an ended clip stops. Each frame the playing clip's curves write their values at its time (a Loop
// clip's within its lap; an ended Once clip's at its end) into the animated components they name,
// before its events, and those components then hear that the frame's values are written. The default
// clip is the one Play() plays; with PlayAutomatically it is played whenever the component is
// enabled (off by default).
class Animation final : public CloneableComponent<Animation> {
public:
    // The engine calls it each frame only while a clip plays (Play switches the calls on, the end
    // of a clip and Stop off): the idle animations of a city cost its frames nothing.
    Animation() { SetUpdateCalls(false); }
    // A copy plays as the original does; its event listeners are its own.
    Animation(const Animation& other)
        : CloneableComponent(other),
          m_clips(other.m_clips),
          m_defaultClip(other.m_defaultClip),
          m_playing(other.m_playing),
          m_time(other.m_time),
          m_speed(other.m_speed),
          m_pendingClip(other.m_pendingClip),
          m_pendingTime(other.m_pendingTime),
          m_pendingSpeed(other.m_pendingSpeed),
          m_playAutomatically(other.m_playAutomatically) {
        SetUpdateCalls(!m_playing.empty());
    }
    Animation& operator=(const Animation&) = delete;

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
    // The play position and speed of the clip named `name`: of the playing clip at once, else kept
    // for its next start (false, nothing kept, when there is no such clip). A clip starts at 0 with
    // speed 1 unless set so.
    bool SetTime(std::string_view name, float time);
    bool SetSpeed(std::string_view name, float speed);
    // The playing clip's speed; 1 when none plays.
    float Speed() const { return m_playing.empty() ? 1.0f : m_speed; }

    // The name of each event the playing clip passes.
    signals::Signal<const std::string&>& OnEvent() { return m_onEvent; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Writes the clip's curves at its time, then tells the components written.
    void WriteCurves(const AnimationClip& clip) const;
    // Whether a looping clip's time, moving from `from` up to `to`, passes `at` of a lap.
    static bool Crosses(float from, float to, float at, float length);

    std::vector<AnimationClip> m_clips;
    std::string m_defaultClip;
    std::string m_playing;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    // Counts the starts and stops.
    unsigned m_changes = 0;
    // Set for a clip that is not playing: taken when it starts.
    std::string m_pendingClip;
    float m_pendingTime = 0.0f;
    float m_pendingSpeed = 1.0f;
    signals::Signal<const std::string&> m_onEvent;
    bool m_playAutomatically = false;
};

}  // namespace fd::engine
