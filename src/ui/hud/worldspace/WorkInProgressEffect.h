#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"

namespace fd {

namespace engine {
class Animator;
}

// The turning gears over a production building while some slot produces: the pooled effect plays
// its particles and its animator's "buildGears" state; a stop (or its pool taking it back) stops
// the animator and switches it off. The animator on the effect's object is looked up once. Main
// thread only.
class WorkInProgressEffect final
    : public engine::CloneableComponent<WorkInProgressEffect, ParticleSpecialEffect> {
public:
    static constexpr const char* kGearsState = "buildGears";

    WorkInProgressEffect() = default;
    // A clone looks its own animator up.
    WorkInProgressEffect(const WorkInProgressEffect& other) : CloneableComponent(other) {}
    WorkInProgressEffect& operator=(const WorkInProgressEffect&) = delete;
    ~WorkInProgressEffect() override = default;

    void Play() override;
    void Stop() override;
    void OnPush() override;

    // The effect's animator, or null.
    engine::Animator* GearsAnimator();

private:
    void StopGears();

    engine::ObjectRef<engine::Animator> m_animator;
    bool m_lookedUp = false;
};

}  // namespace fd
