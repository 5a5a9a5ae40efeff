/*
 * Restarts a floating hint from a neutral transform with an animator trigger and reports the end
 * through a signal. The Init variants share Reset and SetMessage, and the one without text leaves
 * the label as it was.
 */
#include "ui/hud/tooltips/TooltipSettings.h"

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"

namespace fd {

void TooltipSettings::OnCloned(const engine::CloneMap& clones) {
    // Without the remap the clone would go on writing into the template's label.
    _message = clones.Remap(_message);
}

void TooltipSettings::Reset(std::string_view trigger) {
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    transform.SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    // A hint without an animator is still reset, but nothing here starts or ends an animation for
    // it.
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

void TooltipSettings::SetMessage(std::string_view text) {
    ui::Label* label = _message.Get();
    if (label == nullptr) {
        label = GetGameObject().GetComponent<ui::Label>();
    }
    if (label != nullptr) {
        label->SetText(std::string(text));
    }
}

void TooltipSettings::Init() {
    Reset(kShowTrigger);
}

void TooltipSettings::Init(std::string_view text) {
    Reset(kShowTrigger);
    SetMessage(text);
}

void TooltipSettings::InitDirectionDown(std::string_view text) {
    SetMessage(text);
    Reset(kSpendTrigger);
}

// Destroys nothing itself: it dispatches the signal, and the listeners decide what becomes of the
// hint.
void TooltipSettings::Destroy() {
    m_onAnimationEnd.Dispatch();
}

}  // namespace fd
