#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {

// Implemented by components that want to hear when a particle system on their object stops (with
// the stop action Callback).
class IParticleSystemStopReceiver {
public:
    IParticleSystemStopReceiver() = default;
    IParticleSystemStopReceiver(const IParticleSystemStopReceiver&) = default;
    IParticleSystemStopReceiver& operator=(const IParticleSystemStopReceiver&) = default;
    virtual ~IParticleSystemStopReceiver() = default;

    virtual void OnParticleSystemStopped() = 0;
};

// What a particle system does with its object when it stops.
enum class ParticleStopAction { None, Disable, Destroy, Callback };

// A particle system, headless: it plays for its duration (scaled time) unless it loops, and stops
// when the duration is over or Stop is called. Stopping applies the stop action: Callback tells
// every IParticleSystemStopReceiver component of the object, Disable deactivates the object,
// Destroy destroys it. No particles exist; a particle emitted at the end of the duration would
// live for the start lifetime (a curve over the duration's fraction, 5 s by default), so the
// system counts as alive until duration + start lifetime at 1 have passed since it played. A
// system with nothing to count (stopped, empty, or looping) leaves the engine's updates until it
// plays again or stops looping.
class ParticleSystem final : public CloneableComponent<ParticleSystem> {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Playing, or its last particles still live (see above); a stop by Stop ends them too.
    bool IsAlive() const;

    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    const AnimationCurve& StartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(AnimationCurve lifetime) { m_startLifetime = std::move(lifetime); }
    // The start lifetime at `fraction` of the duration (0 to 1), in seconds.
    float StartLifetimeAt(float fraction) const { return m_startLifetime.Evaluate(fraction); }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    // Plays as soon as the component is enabled.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    ParticleStopAction StopAction() const { return m_stopAction; }
    void SetStopAction(ParticleStopAction action) { m_stopAction = action; }
    // The seed of the system's pattern (nothing is drawn headless; the value is kept).
    std::uint32_t RandomSeed() const { return m_randomSeed; }
    void SetRandomSeed(std::uint32_t seed) { m_randomSeed = seed; }
    // The scale of the shape the particles are emitted from (kept headless).
    const Vector3& ShapeScale() const { return m_shapeScale; }
    void SetShapeScale(const Vector3& scale) { m_shapeScale = scale; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Whether a frame has anything to count: the time of a playing or emptying system that does
    // not loop.
    bool Counting() const { return (m_playing || m_emptying) && !m_loop; }

    float m_duration = 1.0f;
    float m_elapsed = 0.0f;
    AnimationCurve m_startLifetime{{{0.0f, 5.0f}}};
    // Running out its particles' lifetime after its duration ended by itself.
    bool m_emptying = false;
    ParticleStopAction m_stopAction = ParticleStopAction::None;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_playing = false;
    std::uint32_t m_randomSeed = 0;
    Vector3 m_shapeScale = Vector3::One();
};

}  // namespace fd::engine
