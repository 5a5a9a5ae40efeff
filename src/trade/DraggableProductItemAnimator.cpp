/*
 * Plays a scale-up on press and a bounce on release by listening to the DraggableItem on the same
 * object. Awake looks the card up, OnEnable subscribes to its signals and OnDisable unsubscribes.
 * IsDragPerformed decides whether the release or the drag's end starts the bounce, and the two
 * tween handles let a new animation stop the one before it.
 */
#include "trade/DraggableProductItemAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"
#include "trade/DraggableItem.h"

namespace fd {

void DraggableProductItemAnimator::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jTweener);
}

void DraggableProductItemAnimator::Awake() {
    _productItem = engine::ObjectRef<DraggableItem>(GetGameObject().GetComponent<DraggableItem>());
    View::Awake();
}

void DraggableProductItemAnimator::OnEnable() {
    // Clearing the group first keeps a single set of listeners, so one signal starts one
    // animation.
    m_listeners.DisconnectAll();
    GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    DraggableItem* item = _productItem.Get();
    if (item == nullptr) {
        return;
    }
    // With a release that comes before the drag's end, the flag makes the release skip its bounce;
    // the end then clears it and bounces once.
    m_listeners += item->DragStarted.AddListener([this](DraggableItem*) { IsDragPerformed = true; });
    m_listeners += item->OnDragEndedSignal.AddListener([this] {
        if (IsDragPerformed) {
            IsDragPerformed = false;
            PlayBounceAnimation();
        }
    });
    m_listeners +=
        item->OnItemClickSignal.AddListener([this](DraggableItem*) { PlayPointerDownAnimation(); });
    m_listeners += item->OnItemUpSignal.AddListener([this] {
        // After a drag the drag's end bounces.
        if (!IsDragPerformed) {
            PlayBounceAnimation();
        }
    });
}

void DraggableProductItemAnimator::OnDisable() {
    m_listeners.DisconnectAll();
}

void DraggableProductItemAnimator::OnDestroy() {
    m_listeners.DisconnectAll();
    _scaleupTween.Kill();
    _sequence.Kill();
    _productItem = {};
    View::OnDestroy();
}

void DraggableProductItemAnimator::PlayPointerDownAnimation() {
    // Completing the bounce leaves the card at scale 1, so the scale-up does not start from a
    // squashed shape.
    if (_sequence.IsActive()) {
        _sequence.Kill(true);
    }
    if (jTweener == nullptr) {
        return;
    }
    _scaleupTween.Kill();
    _scaleupTween = tween::ScaleTo(*jTweener, GetTransform(), _scaleWhenDrag, _scaleTweenDuration);
    _scaleupTween.SetEase(tween::Ease::OutElastic).SetLink(GetGameObject());
}

void DraggableProductItemAnimator::PlayBounceAnimation() {
    if (_scaleupTween.IsActive()) {
        _scaleupTween.Kill(true);
    }
    _scaleupTween = {};
    // A completed scale-up leaves the card at _scaleWhenDrag (1.25 by default), so the bounce
    // needs this reset to start from 1.
    GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    if (_sequence.IsActive()) {
        _sequence.Kill(true);
    }
    if (jTweener == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    tween::Sequence bounce = jTweener->NewSequence();
    bounce.Append(tween::ScaleTo(*jTweener, transform, engine::Vector3(1.2f, 0.85f, 1.0f), 0.2)
                      .SetEase(tween::Ease::InSine));
    bounce.Append(tween::ScaleTo(*jTweener, transform, engine::Vector3(1.0f, 1.0f, 1.0f), 0.2)
                      .SetEase(tween::Ease::OutBack));
    _sequence = bounce.AsTween();
    _sequence.SetLink(GetGameObject());
}

}  // namespace fd
