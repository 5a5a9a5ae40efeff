#include "ui/hud/prompts/UIPointer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace fd {

UIPointer::UIPointer(const UIPointer& other)
    : engine::CloneableComponent<UIPointer>(other),
      ILookAtPointer(other),
      IPoolable(other),
      m_pointerType(other.m_pointerType) {}

void UIPointer::KillTweens() {
    if (m_tweener != nullptr) {
        m_tweener->Kill(&GetGameObject());
    }
}

AnimatedArrow::AnimatedArrow() {
    m_pointerType = TutorialPointerType::Arrow;
    _arrowAngles = {{PointerMode::Tap, {0.0f, 1.0f, 0.0f}},
                    {PointerMode::TapLeft, {-1.0f, 0.0f, 0.0f}},
                    {PointerMode::TapRight, {1.0f, 0.0f, 0.0f}},
                    {PointerMode::TapBottom, {0.0f, -1.0f, 0.0f}}};
}

AnimatedArrow::AnimatedArrow(const AnimatedArrow& other) = default;

void AnimatedArrow::OnCloned(const engine::CloneMap& clones) {
    _arrowImage = clones.Remap(_arrowImage);
}

void AnimatedArrow::ShowPointer(PointerMode mode, std::function<void()> /*onComplete*/) {
    engine::GameObject& object = GetGameObject();
    if (const auto direction = _arrowAngles.find(mode); direction != _arrowAngles.end()) {
        object.SetActive(true);
        // The turn about z that carries up (0, 1, 0) onto the mode's side.
        const float degrees =
            (std::atan2(direction->second.y, direction->second.x) - std::numbers::pi_v<float> / 2.0f) *
            180.0f / std::numbers::pi_v<float>;
        object.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        EnablePointerImage(true);
        return;
    }
    if (mode == PointerMode::TapOrDrag) {
        object.SetActive(true);
        object.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        EnablePointerImage(false);
        return;
    }
    object.SetActive(false);
}

void AnimatedArrow::EnablePointerImage(bool enable) {
    if (_arrowImage != nullptr) {
        _arrowImage->SetEnabled(enable);
    }
}

void AnimatedArrow::Restore() {
    GetGameObject().SetActive(false);
}

void AnimatedArrow::Retain() {
    UIPointer::Retain();
    GetGameObject().SetActive(true);
}

void AnimatedArrow::Release() {
    UIPointer::Release();
    KillTweens();
    GetGameObject().SetActive(false);
}

void AnimatedHand::ShowPointer(PointerMode mode, std::function<void()> /*onComplete*/) {
    GetGameObject().GetTransform().SetLocalPosition({});
    GetGameObject().GetTransform().SetLocalScale(engine::Vector3::One());
    GetGameObject().SetActive(mode != PointerMode::Invisible);
}

void AnimatedHand::Restore() {
    GetGameObject().SetActive(false);
}

void AnimatedHand::Retain() {
    UIPointer::Retain();
    m_circleEnabled = true;
    GetGameObject().SetActive(true);
}

void AnimatedHand::Release() {
    UIPointer::Release();
    KillTweens();
    GetGameObject().SetActive(false);
}

}  // namespace fd
