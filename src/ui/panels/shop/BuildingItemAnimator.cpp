/*
 * Animates the shop card's target child in answer to the signals of the BuildingItem beside it: a
 * press lifts and scales it, a release bounces it, and a completed purchase hides it. Awake
 * records the resting pose that ResetPositionAndScale restores, so it has to run before OnEnable.
 * The press uses two separate tweens and the bounce one sequence; starting either stops the
 * running sequence. PlayItemAnimation runs a separate loop that alternates a bounce with a
 * callback and waits for that callback's action before the next round.
 */
#include "ui/panels/shop/BuildingItemAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/internal/FindPart.h"

namespace fd {

namespace {
constexpr double kBounceHalf = 0.2;
constexpr float kPointerPause = 0.3f;
}  // namespace

// Only settings are copied. The tweens, the signal connections and the recorded pose belong to one
// instance, and the copy records its own pose in Awake.
BuildingItemAnimator::BuildingItemAnimator(const BuildingItemAnimator& other)
    : engine::CloneableComponent<BuildingItemAnimator>(other),
      IPointerTargetAnimator(other),
      Tweener(other.Tweener),
      ScaleTweenDuration(other.ScaleTweenDuration),
      OffsetWhenDrag(other.OffsetWhenDrag),
      ScaleWhenDrag(other.ScaleWhenDrag) {}

BuildingItemAnimator::~BuildingItemAnimator() = default;

ui::RectTransform* BuildingItemAnimator::Target() const {
    engine::GameObject* object = shop::FindPart(GetGameObject(), kTarget);
    return object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
}

void BuildingItemAnimator::Awake() {
    if (ui::RectTransform* target = Target()) {
        m_recordedPosition = target->GetTransform().LocalPosition();
        m_recordedAnchored = target->AnchoredPosition();
    }
}

void BuildingItemAnimator::OnEnable() {
    if (ui::RectTransform* target = Target()) {
        // A purchase hides the target through the listener below, so a card that is used again has
        // to show it first.
        target->GetGameObject().SetActive(true);
    }
    ResetPositionAndScale();
    if (auto* item = GetComponent<BuildingItem>()) {
        m_itemSignals += item->SignalOnPointerDown.AddListener([this] { PlayPointerDownAnimation(); });
        m_itemSignals += item->SignalOnPointerUp.AddListener([this] { PlayBounceAnimation(); });
        m_itemSignals += item->SignalOnBuyBuildingSuccess.AddListener([this](BuildingItem* /*item*/) {
            if (ui::RectTransform* target = Target()) {
                target->GetGameObject().SetActive(false);
            }
        });
    }
}

void BuildingItemAnimator::OnDisable() {
    m_sequence.Kill(true);
    // Without this, each further OnEnable would add a second set of listeners and a release would
    // start the bounce twice.
    m_itemSignals.DisconnectAll();
}

void BuildingItemAnimator::OnDestroy() {
    m_sequence.Kill(false);
    KillPressTweens();
}

void BuildingItemAnimator::KillPressTweens() {
    m_tweenerScale.Kill(false);
    m_tweenerOffset.Kill(false);
    m_tweenerScale = tween::Tween();
    m_tweenerOffset = tween::Tween();
}

void BuildingItemAnimator::ResetPositionAndScale() {
    if (ui::RectTransform* target = Target()) {
        target->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        target->GetTransform().SetLocalPosition(m_recordedPosition);
        target->SetAnchoredPosition(m_recordedAnchored);
    }
}

void BuildingItemAnimator::PlayPointerDownAnimation() {
    m_sequence.Kill(true);
    ui::RectTransform* target = Target();
    if (target == nullptr || Tweener == nullptr) {
        return;
    }
    m_tweenerScale = tween::ScaleTo(*Tweener, target->GetTransform(), ScaleWhenDrag, ScaleTweenDuration);
    // The lift is relative to where the target is now: from y = 10, an OffsetWhenDrag of 20 would
    // lead to 30. It runs alongside the scale tween for the same duration.
    const engine::Vector2 from = target->AnchoredPosition();
    m_tweenerOffset =
        tween::MoveAnchoredTo(*Tweener, *target, {from.x, from.y + OffsetWhenDrag}, ScaleTweenDuration);
}

void BuildingItemAnimator::PlayBounceAnimation(std::function<void()> onComplete) {
    ResetPositionAndScale();
    // The press tweens may still run on a quick tap; left alive, they would pull the target back
    // to the lifted pose while the bounce scales it.
    KillPressTweens();
    m_sequence.Kill(true);
    ui::RectTransform* target = Target();
    if (target == nullptr || Tweener == nullptr) {
        // With nothing to animate the callback runs at once, so a caller waiting for the end is
        // not left hanging.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    engine::Transform& transform = target->GetTransform();
    tween::Sequence sequence = Tweener->NewSequence();
    // Squashes the target wide and flat for 0.2 seconds, then returns it to full size in another
    // 0.2, so the callback comes after about 0.4.
    sequence.Append(
        tween::ScaleTo(*Tweener, transform, {1.2f, 0.85f, 1.0f}, kBounceHalf).SetEase(tween::Ease::InSine));
    sequence.Append(
        tween::ScaleTo(*Tweener, transform, {1.0f, 1.0f, 1.0f}, kBounceHalf).SetEase(tween::Ease::OutBack));
    m_sequence = sequence.AsTween();
    m_sequence.OnComplete([callback = std::move(onComplete)] {
        if (callback) {
            callback();
        }
    });
}

void BuildingItemAnimator::PlayItemAnimation(PointerCallback callback, PointerMode mode) {
    m_playItemAnimationCallback = std::move(callback);
    m_animationPointerMode = mode;
    // One loop at a time: a second call replaces the callback and the mode and starts over with a
    // bounce.
    StopRoutine(m_loop);
    m_loop = StartRoutine(PointerLoop());
}

void BuildingItemAnimator::StopItemAnimation() {
    if (m_loop.IsRunning()) {
        StopRoutine(m_loop);
    }
}

engine::Routine BuildingItemAnimator::PointerLoop() {
    m_pointerShown = false;
    for (;;) {
        // Passes at once in the first round, as the flag was just cleared. Later it holds the loop
        // until the action given to the callback has run.
        co_await engine::WaitWhile([this] { return m_pointerShown; });
        PlayBounceAnimation();
        // Shorter than the bounce of 0.4 seconds, so the callback is called before the card has
        // come to rest.
        co_await engine::WaitForSeconds(kPointerPause);
        // Set before the callback, since the callback may run its action immediately; setting it
        // afterwards would overwrite that and stall the loop.
        m_pointerShown = true;
        if (m_playItemAnimationCallback) {
            // The pointer's owner may outlive the item: the action does nothing once it is gone.
            const engine::ObjectRef<BuildingItemAnimator> self(this);
            m_playItemAnimationCallback(m_animationPointerMode, [self] {
                if (BuildingItemAnimator* animator = self.Get()) {
                    animator->m_pointerShown = false;
                }
            });
        }
    }
}

}  // namespace fd
