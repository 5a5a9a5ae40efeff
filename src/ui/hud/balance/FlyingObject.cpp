/*
 * Runs one pooled reward icon through its cycle: Retain switches it on, Play dresses and launches
 * it, and Release clears it for the next use. The flight belongs to the effect on the same object,
 * whose stop and cancel are passed on as this item's own signals. Cancel merely asks the effect to
 * end, so the item stays retained until Release.
 */
#include "ui/hud/balance/FlyingObject.h"

#include <algorithm>
#include <string>

#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"

namespace fd {

SceneObjectFlyEffect* FlyingObject::Effect() {
    return GetGameObject().GetComponent<SceneObjectFlyEffect>();
}

ui::Label* FlyingObject::AmountLabel() const {
    engine::GameObject* label = ui::FindDescendant(GetGameObject(), kAmountText);
    return label != nullptr ? label->GetComponent<ui::Label>() : nullptr;
}

// Connects once per object, since pooled items play repeatedly and keep these connections through
// Release. A clone starts with m_wired false, as the copy constructor does not copy it, and so
// connects to its own effect.
void FlyingObject::Wire() {
    if (m_wired) {
        return;
    }
    SceneObjectFlyEffect* effect = Effect();
    if (effect == nullptr) {
        return;
    }
    m_wired = true;
    m_effectStopped =
        effect->EffectStopped().AddListener([this](ISpecialEffect*) { m_stopped.Dispatch(this); });
    m_effectCanceled =
        effect->EffectCanceled().AddListener([this](ISpecialEffect*) { m_canceled.Dispatch(this); });
}

void FlyingObject::Play(engine::Vector3 position, const engine::GameObject* icon, std::string_view amountText,
                        ui::RectTransform* destination, bool scaleOnStart) {
    Wire();
    // A flight cut short during the shrink leaves a larger scale behind, and Release does not
    // reset it.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SceneObjectFlyEffect* effect = Effect();
    if (effect != nullptr) {
        effect->SetDestination(destination);
    }
    GetTransform().SetPosition(position);
    if (ui::Label* label = AmountLabel()) {
        label->SetText(amountText);
    }
    if (icon != nullptr) {
        engine::GameObject* root = ui::FindDescendant(GetGameObject(), kObjectRoot);
        // m_spawned remembers one icon, so Release must come between two plays that carry icons.
        m_spawned = engine::ObjectRef<engine::GameObject>(
            engine::Instantiate(*icon, root != nullptr ? root : &GetGameObject()));
    }
    m_scaleLeft = 0.0f;
    if (scaleOnStart) {
        GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        m_scaleLeft = kScaleOnStartSeconds;
    }
    if (effect != nullptr) {
        effect->Play();
    }
}

void FlyingObject::Update() {
    if (m_scaleLeft <= 0.0f) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    m_scaleLeft = std::max(0.0f, m_scaleLeft - (engine != nullptr ? engine->Time().deltaTime : 0.0f));
    // The scale falls linearly: 1 second left gives 2, 0.25 gives 1.25 and 0 gives exactly 1.
    const float scale = 1.0f + m_scaleLeft / kScaleOnStartSeconds;
    GetTransform().SetLocalScale({scale, scale, scale});
}

void FlyingObject::SetCancelSignal(SignalCancelFlyingRewardAnimation* signal) {
    m_cancel = signal != nullptr ? signals::ScopedConnection(signal->AddListener([this] { Cancel(); }))
                                 : signals::ScopedConnection();
}

void FlyingObject::Cancel() {
    if (SceneObjectFlyEffect* effect = Effect()) {
        effect->Cancel();
    }
}

void FlyingObject::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void FlyingObject::Release() {
    m_retained = false;
    if (engine::GameObject* spawned = m_spawned.Get()) {
        engine::Destroy(spawned);
    }
    m_spawned = {};
    m_scaleLeft = 0.0f;
    GetGameObject().SetActive(false);
    // Without this an idle item in the pool would still react to the cancel signal.
    m_cancel = signals::ScopedConnection();
}

}  // namespace fd
