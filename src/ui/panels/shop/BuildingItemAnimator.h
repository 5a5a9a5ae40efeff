#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "ui/panels/shop/IPointerTargetAnimator.h"

namespace fd::ui {
class RectTransform;
}

namespace fd {

class BuildingItem;

// The feel of a shop item: its picture (the child kTarget) grows and rises while the finger is
// down, bounces on release or when the shop scrolls to it, hides once the item is bought, and
// bounces in a loop under the tutorial's pointer. It sits on the item's object and follows the
// item's signals while enabled. Its tweens run on `Tweener` (set by whoever makes the item; without
// one nothing moves). Main thread only.
class BuildingItemAnimator final : public engine::CloneableComponent<BuildingItemAnimator>,
                                   public IPointerTargetAnimator {
public:
    static constexpr std::string_view kTarget = "Picture";

    BuildingItemAnimator() = default;
    BuildingItemAnimator(const BuildingItemAnimator& other);
    ~BuildingItemAnimator() override;

    tween::Tweener* Tweener = nullptr;
    float ScaleTweenDuration = 0.3f;
    float OffsetWhenDrag = 20.0f;
    engine::Vector3 ScaleWhenDrag{1.25f, 1.25f, 1.0f};

    void PlayPointerDownAnimation();
    // Resets the picture and bounces it; `onComplete` runs when the bounce ends.
    void PlayBounceAnimation(std::function<void()> onComplete = {});
    void ResetPositionAndScale();
    void PlayItemAnimation(PointerCallback callback, PointerMode mode) override;
    void StopItemAnimation() override;

    ui::RectTransform* Target() const;
    bool IsBouncing() const { return m_sequence.IsActive(); }
    bool IsLooping() const { return m_loop.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PointerLoop();
    void KillPressTweens();

    tween::Tween m_sequence;
    tween::Tween m_tweenerScale;
    tween::Tween m_tweenerOffset;
    engine::Vector3 m_recordedPosition;
    engine::Vector2 m_recordedAnchored;
    PointerCallback m_playItemAnimationCallback;
    PointerMode m_animationPointerMode = PointerMode::Tap;
    engine::RoutineHandle m_loop;
    bool m_pointerShown = false;
    signals::ConnectionGroup m_itemSignals;
};

}  // namespace fd
