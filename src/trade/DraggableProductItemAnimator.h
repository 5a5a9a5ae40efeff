#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"

namespace fd {

class DraggableItem;

// The press, release and drop animations of a draggable card, placed beside its DraggableItem: a
// press scales the card up (to _scaleWhenDrag in _scaleTweenDuration s, OutElastic); a release
// without a drag, or the end of a drag, bounces it (to 1.2 by 0.85 in 0.2 s InSine, then back to 1
// in 0.2 s OutBack). Each bounce first completes a running scale-up and a running bounce. Main
// thread only.
class DraggableProductItemAnimator final
    : public engine::CloneableComponent<DraggableProductItemAnimator, ioc::View> {
public:
    DraggableProductItemAnimator() = default;
    DraggableProductItemAnimator(const DraggableProductItemAnimator& other)
        : CloneableComponent(other),
          _scaleTweenDuration(other._scaleTweenDuration),
          _scaleWhenDrag(other._scaleWhenDrag) {}

    void Inject(ioc::Injector& in) override;
    // Injected: the tweens of the scene (a card made outside a context plays nothing).
    tween::Tweener* jTweener = nullptr;

    float _scaleTweenDuration = 0.3f;
    engine::Vector3 _scaleWhenDrag{1.25f, 1.25f, 1.0f};
    // A drag started since the last press.
    bool IsDragPerformed = false;

    void PlayBounceAnimation();
    void PlayPointerDownAnimation();

    const tween::Tween& ScaleUpTween() const { return _scaleupTween; }
    const tween::Tween& BounceTween() const { return _sequence; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::ObjectRef<DraggableItem> _productItem;
    tween::Tween _scaleupTween;
    tween::Tween _sequence;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
