/*
 * Scales the view up and back with one tween and holds the character's walk while the preview
 * lasts. The flag m_isAnimating pairs start with stop: each returns early if its state is already
 * reached, and both hand the scaling to ScaleTo.
 */
#include "views/mapobjects/components/SplitterComponent.h"

#include "contracts/citylife/IAIBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

SplitterComponent::SplitterComponent() = default;
SplitterComponent::~SplitterComponent() = default;

void SplitterComponent::Inject(ioc::Injector& in) {
    in(jTweener);
}

void SplitterComponent::DisposeComponent() {
    // Killed before the scale is written below, so that a growing tween cannot overwrite the
    // reset.
    if (m_scale.IsActive()) {
        m_scale.Kill();
    }
    if (MapObjectView* view = Target(); view != nullptr && m_isAnimating) {
        view->GetTransform().SetLocalScale(engine::Vector3::One());
    }
    m_isAnimating = false;
    MapObjectViewComponent::DisposeComponent();
}

void SplitterComponent::StartSplitPreviewAnimation() {
    if (m_isAnimating) {
        return;
    }
    m_isAnimating = true;
    ScaleTo(kPreviewScale);
    if (IAIBehaviour* walk = Walk()) {
        walk->SetMovementLocked(true);
        walk->SetPause(true);
    }
}

void SplitterComponent::StopSplitPreviewAnimation() {
    if (!m_isAnimating) {
        return;
    }
    m_isAnimating = false;
    ScaleTo(1.0f);
    // Lock and pause are lifted before the movement is played, so it does not start on a walk that
    // is still held.
    if (IAIBehaviour* walk = Walk()) {
        walk->SetMovementLocked(false);
        walk->SetPause(false);
        walk->PlayCharacterMovement();
    }
}

IAIBehaviour* SplitterComponent::Walk() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->FindComponent<IAIBehaviour>() : nullptr;
}

void SplitterComponent::ScaleTo(float scale) {
    MapObjectView* view = Target();
    // Without a view or tweener the size stays as it is, though the callers still change the flag.
    if (view == nullptr || jTweener == nullptr) {
        return;
    }
    // Keeps two tweens from driving one transform, as when a preview stops within its first 0.25
    // s.
    if (m_scale.IsActive()) {
        m_scale.Kill();
    }
    m_scale = tween::ScaleTo(*jTweener, view->GetTransform(), engine::Vector3{scale, scale, scale},
                             kPreviewSeconds);
    m_scale.SetLink(*view);
}

}  // namespace fd
