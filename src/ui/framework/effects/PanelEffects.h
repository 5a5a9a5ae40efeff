#pragma once

#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// A panel's show effect: a container whose sub-effects make the show. Play on a playing container
// does nothing; without sub-effects, or in AfterParent mode (it has no part of its own), it ends
// inside Play, so a panel never waits for a show that cannot end.
class UIPanelShowEffect final : public engine::CloneableComponent<UIPanelShowEffect, BaseSpecialEffect> {
public:
    void Play() override;
};

// A panel's hide effect: Play runs the sub-effects backwards (WithParent) or, in AfterParent mode,
// at once forwards, and ends with the last of them; without sub-effects it ends inside Play.
class UIPanelHideEffect final : public engine::CloneableComponent<UIPanelHideEffect, BaseSpecialEffect> {
public:
    void Play() override;
};

// A show container over a fade-in of `root`'s canvas group (added when missing) of `seconds`.
UIPanelShowEffect& AddFadeInShowEffect(engine::GameObject& root, double seconds);
// A hide container over the same kind of fade, played backwards: a fade-out.
UIPanelHideEffect& AddFadeOutHideEffect(engine::GameObject& root, double seconds);

// Waits AnimationPlayTime seconds of scaled frame time, then stops; in AfterParent mode its
// sub-effects then run in the same frame and it ends with them. A play time of 0 or less ends on
// the next frame.
class WaitForSecondsEffect final
    : public engine::CloneableComponent<WaitForSecondsEffect, BaseSpecialEffect> {
public:
    float AnimationPlayTime = 0.3f;

    void Play() override;
    void PlayReverse() override;

protected:
    void Update() override;

private:
    float m_currTime = 0.0f;
    bool m_isEnd = false;
};

// Scales Target along ScaleAnimationCurve over AnimationPlayTime seconds: the scale is
// CustomBaseVector × curve(t), forwards from t = 0, backwards (PlayReverse, from (1, 1, 1) ×
// curve(1)) towards t = 0. Vertical keeps x at the scale of the last Play, Horizontal keeps y. Stop
// snaps to CustomBaseVector × curve(1), Cancel to (1, 1, 1) × curve(1). In Loop mode it starts over
// instead of stopping. Without a target (logged once) a play ends inside the call; a play time of 0
// or less ends on the next frame.
class SceneObjectScaleEffect final
    : public engine::CloneableComponent<SceneObjectScaleEffect, BaseSpecialEffect> {
public:
    float AnimationPlayTime = 0.3f;
    ScaleMode ScaleAxes = ScaleMode::Both;
    engine::AnimationCurve ScaleAnimationCurve = engine::AnimationCurve({{0.0f, 0.3f}, {1.0f, 1.0f}});
    engine::Vector3 CustomBaseVector = engine::Vector3::One();

    void SetTarget(engine::GameObject* target);
    engine::GameObject* Target() const { return m_target.Get(); }

    void Play() override;
    void PlayReverse() override;
    void Stop() override;
    void Cancel() override;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Writes `base` × curve(t), the fixed axes put back; false without a target.
    bool WriteScale(const engine::Vector3& base, float t);

    engine::ObjectRef<engine::GameObject> m_target;
    engine::Vector3 m_startingScale = engine::Vector3::One();
    float m_currTime = 0.0f;
    bool m_isEnd = false;
    bool m_isReverse = false;
};

}  // namespace fd
