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

LoadingSpinner::LoadingSpinner(const LoadingSpinner& other)
    : CloneableComponent(other),
      IPoolable(other),
      _angle(other._angle),
      _duration(other._duration),
      _spinnerRectTransform(other._spinnerRectTransform),
      _mapObjectLooker(other._mapObjectLooker) {}

LoadingSpinner::~LoadingSpinner() {
    _rotationTween.Kill(false);
}

void LoadingSpinner::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
}

void LoadingSpinner::OnCloned(const engine::CloneMap& clones) {
    _spinnerRectTransform = clones.Remap(_spinnerRectTransform);
    _mapObjectLooker = clones.Remap(_mapObjectLooker);
}

engine::GameObject* LoadingSpinner::SpinnerObject() const {
    return _spinnerRectTransform.Get();
}

void LoadingSpinner::SpinnerObject(engine::GameObject* spinner) {
    _spinnerRectTransform = spinner;
}

MapObjectLooker* LoadingSpinner::Looker() const {
    return _mapObjectLooker.Get();
}

void LoadingSpinner::Looker(MapObjectLooker* looker) {
    _mapObjectLooker = looker;
}

engine::GameObject& LoadingSpinner::Spinner() const {
    engine::GameObject* spinner = _spinnerRectTransform.Get();
    return spinner != nullptr ? *spinner : GetGameObject();
}

void LoadingSpinner::StartSpin(MapObjectView* target) {
    if (MapObjectLooker* looker = _mapObjectLooker.Get()) {
        looker->SetTarget(target);
    }
    engine::GameObject& spinner = Spinner();
    spinner.GetTransform().SetRotation(engine::Quaternion::Identity());
    spinner.SetActive(true);
    _rotationTween.Kill(false);
    if (jTweener == nullptr) {
        return;
    }
    _rotationTween =
        tween::LocalRotateBy(*jTweener, spinner.GetTransform(), {0.0f, 0.0f, static_cast<float>(_angle)},
                             static_cast<double>(_duration));
    _rotationTween.SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Restart);
}

void LoadingSpinner::StopSpin() {
    _rotationTween.Kill(false);
    engine::GameObject& spinner = Spinner();
    spinner.SetActive(false);
    spinner.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void LoadingSpinner::OnDisable() {
    _rotationTween.Kill(false);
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
