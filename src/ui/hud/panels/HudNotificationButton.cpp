/*
 * Keeps a number on a HUD badge and shows it through a text label. Value stores the number, pulses
 * on a change, then sets the visibility and the text, while Awake supplies a starting 0 and
 * OnDestroy ends the running tween.
 */
#include "ui/hud/panels/HudNotificationButton.h"

#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Label.h"

namespace fd {

HudNotificationButton::~HudNotificationButton() = default;

void HudNotificationButton::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in.IfBound(jTweener);
}

void HudNotificationButton::Awake() {
    ioc::View::Awake();
    // The first value hides the badge without a pulse (the old value is 0 as well).
    if (!m_isInitialized) {
        // A number set before Awake, or copied along with m_isInitialized from a cloned badge, is
        // left alone.
        Value(0);
    }
}

void HudNotificationButton::OnDestroy() {
    m_animationTween.Kill();
    ioc::View::OnDestroy();
}

void HudNotificationButton::Value(std::int32_t value) {
    const std::int32_t old = m_currentValue;
    // Stored before the label lookup, so a badge without a label still reports the new number,
    // though its visibility and pulse are skipped.
    m_currentValue = value;
    m_isInitialized = true;
    engine::GameObject* child = GetGameObject().FindChild(kValue);
    auto* label = child != nullptr ? child->GetComponent<ui::TextLabel>() : nullptr;
    if (label == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "Text object is not setted in: " + GetGameObject().Name());
        return;
    }
    if (old != value) {
        Pulse();
    }
    // Zero and negative numbers both hide the badge.
    GetGameObject().SetActive(value > 0);
    label->SetText(std::to_string(value));
}

void HudNotificationButton::Pulse() {
    // The previous pulse ends at its rest scale, from which the new one starts.
    m_animationTween.Kill(true);
    if (jTweener == nullptr) {
        return;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    m_animationTween = tween::PunchScale(*jTweener, transform, {0.2f, 0.2f, 0.0f}, 1.0, 5, 0.5f);
    m_animationTween.SetTarget(&transform).SetLink(GetGameObject());
}

}  // namespace fd
