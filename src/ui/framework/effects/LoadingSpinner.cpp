/*
 * Shows a spinner object and turns it with one endlessly looping tween. StartSpin replaces any
 * running turn, and StopSpin, OnDisable and the destructor each kill it, so the tween doesn't
 * outlive the visible spinner. The pool calls only switch the whole object and the retain flag:
 * after Retain, the turn still needs StartSpin.
 */
#include "ui/framework/effects/LoadingSpinner.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The tween, the tweener and the retain flag aren't taken over: a copy doesn't spin and has no
// tweener until Inject runs on it.
LoadingSpinner::LoadingSpinner(const LoadingSpinner& other)
    : CloneableComponent(other),
      IPoolable(other),
      _angle(other._angle),
      _duration(other._duration),
      m_spinnerRectTransform(other.m_spinnerRectTransform),
      m_mapObjectLooker(other.m_mapObjectLooker) {}

LoadingSpinner::~LoadingSpinner() {
    m_rotationTween.Kill(false);
}

void LoadingSpinner::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
}

void LoadingSpinner::OnCloned(const engine::CloneMap& clones) {
    m_spinnerRectTransform = clones.Remap(m_spinnerRectTransform);
    m_mapObjectLooker = clones.Remap(m_mapObjectLooker);
}

engine::GameObject* LoadingSpinner::SpinnerObject() const {
    return m_spinnerRectTransform.Get();
}

void LoadingSpinner::SpinnerObject(engine::GameObject* spinner) {
    m_spinnerRectTransform = spinner;
}

MapObjectLooker* LoadingSpinner::Looker() const {
    return m_mapObjectLooker.Get();
}

void LoadingSpinner::Looker(MapObjectLooker* looker) {
    m_mapObjectLooker = looker;
}

engine::GameObject& LoadingSpinner::Spinner() const {
    engine::GameObject* spinner = m_spinnerRectTransform.Get();
    // Without a spinner object of its own, the component's object is turned and hidden instead, so
    // callers needn't check for null.
    return spinner != nullptr ? *spinner : GetGameObject();
}

void LoadingSpinner::StartSpin(MapObjectView* target) {
    if (MapObjectLooker* looker = m_mapObjectLooker.Get()) {
        looker->SetTarget(target);
    }
    engine::GameObject& spinner = Spinner();
    spinner.GetTransform().SetRotation(engine::Quaternion::Identity());
    spinner.SetActive(true);
    // Killed before the tweener check, so an old turn ends even when no new one can start.
    m_rotationTween.Kill(false);
    if (jTweener == nullptr) {
        return;
    }
    m_rotationTween =
        tween::LocalRotateBy(*jTweener, spinner.GetTransform(), {0.0f, 0.0f, static_cast<float>(_angle)},
                             static_cast<double>(_duration));
    // Each loop restarts from the first rotation, so only whole turns join without a jump. 360
    // degrees in 0.3 s is 1200 degrees a second, and the linear ease keeps that speed across the
    // seam.
    m_rotationTween.SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Restart);
}

void LoadingSpinner::StopSpin() {
    m_rotationTween.Kill(false);
    engine::GameObject& spinner = Spinner();
    spinner.SetActive(false);
    spinner.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void LoadingSpinner::OnDisable() {
    m_rotationTween.Kill(false);
}

void LoadingSpinner::Restore() {
    retain = false;
    GetGameObject().SetActive(false);
}

void LoadingSpinner::Retain() {
    retain = true;
    GetGameObject().SetActive(true);
}

ui::RectTransform* UIElementsExtensions::GetRectTransform(const ui::Button& button) {
    return button.GetGameObject().GetComponent<ui::RectTransform>();
}

}  // namespace fd
