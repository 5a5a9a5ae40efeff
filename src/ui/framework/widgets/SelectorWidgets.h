#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class Injector;
}
namespace fd::tween {
class Tweener;
}
namespace fd::ui {
class Label;
class RectTransform;
}  // namespace fd::ui

namespace fd {

// The sliding marker under a row of category buttons: it appears (scaled up from 0) under a
// button, slides to the next one at _movingSpeed world units a second (squeezed on the way with
// _isScalingOnMove) and disappears (scaled down, then switched off). A selector speed of 0 or
// less jumps at once. Without a tweener or a selector object it does nothing. Main thread only.
class ButtonSelector final : public engine::CloneableComponent<ButtonSelector, ioc::View> {
public:
    ButtonSelector() = default;
    ButtonSelector(const ButtonSelector& other);
    ~ButtonSelector() override;

    void Inject(ioc::Injector& in) override;

    void AppearSelector(float appearPosition);
    void MoveSelector(float newPosition);
    // Nothing for a hidden selector or one already disappearing.
    void DisappearSelector();
    bool IsTweening() const { return m_tweener.IsActive() || m_scaleTweener.IsActive(); }

    float _movingSpeed = 1.0f;
    float _appearingDuration = 0.2f;
    engine::ObjectRef<engine::GameObject> _selector;
    bool _isScalingOnMove = false;
    float _scaleValue = 1.0f;

    tween::Tweener* jTweener = nullptr;

protected:
    void Start() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void KillTweens();

    tween::Tween m_tweener;
    tween::Tween m_scaleTweener;
    bool m_disappearing = false;
};

// Moves a rectangle to its better place on wide screens (width / height above 1.4, read from the
// root canvas) when switched on.
class RectTransformPositioner final : public engine::CloneableComponent<RectTransformPositioner> {
public:
    static constexpr float kWideRatio = 1.4f;

    RectTransformPositioner() = default;
    RectTransformPositioner(const RectTransformPositioner& other)
        : CloneableComponent(other), Target(other.Target), OptimalPosition(other.OptimalPosition) {}

    engine::ObjectRef<ui::RectTransform> Target;
    engine::ObjectRef<ui::RectTransform> OptimalPosition;

protected:
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& clones) override;
};

// Keeps its own label's text that of another label: at start and in any frame the two differ.
class CopyText final : public engine::CloneableComponent<CopyText> {
public:
    CopyText() = default;
    CopyText(const CopyText& other) : CloneableComponent(other), _originalText(other._originalText) {}

    engine::ObjectRef<ui::Label> _originalText;

protected:
    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void CopyIfChanged();

    engine::ObjectRef<ui::Label> m_text;
};

}  // namespace fd
