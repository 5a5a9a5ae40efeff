/*
 * Drives the timing of panel shows and hides, waits and scale animations. The two containers have
 * no motion of their own: they start the base play and stop themselves at once when no sub-effect
 * would end it for them. The timed effects reset their clock in Play or PlayReverse, add the
 * frame's duration in Update and call Stop once the play time is reached. Show and hide fades are
 * built by one shared helper and differ only in the container type.
 */
#include "ui/framework/effects/PanelEffects.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/effects/FadeEffects.h"

namespace fd {

namespace {

float FrameSecondsOf(const engine::Component& component) {
    // Without an engine the frame counts as 0 seconds, so a running timer stands still.
    const engine::Engine* engine = component.GetEngine();
    return engine != nullptr ? engine->Time().deltaTime : 0.0f;
}

template <typename Container>
Container& AddFadeContainer(engine::GameObject& root, double seconds) {
    // An existing canvas group is reused, so a show and a hide container on one root fade the same
    // group.
    auto* group = root.GetComponent<ui::CanvasGroup>();
    if (group == nullptr) {
        group = &root.AddComponent<ui::CanvasGroup>();
    }
    auto& fade = root.AddComponent<FadeCanvasGroupEffect>();
    fade.FadeDuration = seconds;
    fade.SetTarget(group);
    auto& container = root.AddComponent<Container>();
    container.AddSubEffect(fade);
    return container;
}

}  // namespace

UIPanelShowEffect& AddFadeInShowEffect(engine::GameObject& root, double seconds) {
    return AddFadeContainer<UIPanelShowEffect>(root, seconds);
}

UIPanelHideEffect& AddFadeOutHideEffect(engine::GameObject& root, double seconds) {
    return AddFadeContainer<UIPanelHideEffect>(root, seconds);
}

void UIPanelShowEffect::Play() {
    if (IsPlaying()) {
        return;
    }
    BaseSpecialEffect::Play();
    // The base Play may already have ended the effect, so IsPlaying is asked again before Stop.
    if (IsPlaying() && (!HasSubEffects() || SubEffectsMode == SubEffectsPlayMode::AfterParent)) {
        Stop();
    }
}

void UIPanelHideEffect::Play() {
    if (IsPlaying()) {
        return;
    }
    PlayReverse();
    if (IsPlaying() && (!HasSubEffects() || SubEffectsMode == SubEffectsPlayMode::AfterParent)) {
        Stop();
    }
}

void WaitForSecondsEffect::Play() {
    m_isEnd = false;
    m_currTime = 0.0f;
    BaseSpecialEffect::Play();
}

void WaitForSecondsEffect::PlayReverse() {
    m_isEnd = false;
    m_currTime = 0.0f;
    BaseSpecialEffect::PlayReverse();
}

void WaitForSecondsEffect::Update() {
    if (!IsPlaying() || m_isEnd) {
        return;
    }
    // Time is added before the test: with a play time of 0.3 and frames of 0.25 s the second
    // Update ends the wait.
    m_currTime += FrameSecondsOf(*this);
    if (m_currTime >= AnimationPlayTime) {
        m_isEnd = true;
        Stop();
    }
}

void SceneObjectScaleEffect::SetTarget(engine::GameObject* target) {
    m_target = engine::ObjectRef<engine::GameObject>(target);
}

void SceneObjectScaleEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    m_target = clones.Remap(m_target);
}

bool SceneObjectScaleEffect::WriteScale(const engine::Vector3& base, float t) {
    engine::GameObject* target = m_target.Get();
    if (target == nullptr) {
        return false;
    }
    engine::Vector3 scale = base * ScaleAnimationCurve.Evaluate(t);
    // At most one of x and y is put back, while z follows the curve in every mode. With base (1,
    // 1, 1), the default curve at t = 0 and a starting scale of (2, 2, 2), Vertical gives (2, 0.3,
    // 0.3).
    if (ScaleAxes == ScaleMode::Vertical) {
        scale.x = m_startingScale.x;
    } else if (ScaleAxes == ScaleMode::Horizontal) {
        scale.y = m_startingScale.y;
    }
    target->GetTransform().SetLocalScale(scale);
    return true;
}

void SceneObjectScaleEffect::Play() {
    engine::GameObject* target = m_target.Get();
    if (target != nullptr) {
        // Must be read before WriteScale below overwrites it.
        m_startingScale = target->GetTransform().LocalScale();
    }
    m_isReverse = false;
    WriteScale(CustomBaseVector, 0.0f);
    m_currTime = 0.0f;
    m_isEnd = false;
    BaseSpecialEffect::Play();
    if (target == nullptr && IsPlaying()) {
        WarnOnce("SceneObjectScaleEffect has no target");
        m_isEnd = true;
        Stop();
    }
}

void SceneObjectScaleEffect::PlayReverse() {
    m_isEnd = false;
    m_currTime = 0.0f;
    m_isReverse = true;
    const bool hasTarget = WriteScale(engine::Vector3::One(), 1.0f);
    BaseSpecialEffect::PlayReverse();
    if (!hasTarget && IsPlaying()) {
        WarnOnce("SceneObjectScaleEffect has no target");
        m_isEnd = true;
        Stop();
    }
}

void SceneObjectScaleEffect::Update() {
    if (!IsPlaying() || m_isEnd) {
        return;
    }
    // Guards the division. The scale is written before time is added, so with a play time of 0.5
    // and frames of 0.2 s a forward play shows t = 0, 0.4 and 0.8, and Stop then writes t = 1.
    if (AnimationPlayTime > 0.0f) {
        const float t = m_isReverse ? (AnimationPlayTime - m_currTime) / AnimationPlayTime
                                    : m_currTime / AnimationPlayTime;
        WriteScale(CustomBaseVector, t);
    }
    m_currTime += FrameSecondsOf(*this);
    if (m_currTime >= AnimationPlayTime) {
        if (EffectMode() == SpecialEffectMode::Loop) {
            m_currTime = 0.0f;
        } else {
            m_isEnd = true;
            Stop();
        }
    }
}

void SceneObjectScaleEffect::Stop() {
    if (!IsPlaying()) {
        return;
    }
    WriteScale(CustomBaseVector, 1.0f);
    m_isEnd = true;
    BaseSpecialEffect::Stop();
}

void SceneObjectScaleEffect::Cancel() {
    if (IsPlaying()) {
        WriteScale(engine::Vector3::One(), 1.0f);
    }
    BaseSpecialEffect::Cancel();
}

}  // namespace fd
