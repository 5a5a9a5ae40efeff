#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace fd::tween {
class Tweener;
}

namespace fd {

// A spinner: StartSpin switches its object on and turns it by Angle degrees about z every
// Duration seconds, without end; StopSpin kills the turn without completing it, switches the
// object off and resets its rotation. Switching the object off also kills the turn. Without a
// tweener it only switches on and off.
class LoadingSpinnerV2 final : public engine::CloneableComponent<LoadingSpinnerV2> {
public:
    LoadingSpinnerV2() = default;
    LoadingSpinnerV2(const LoadingSpinnerV2& other)
        : engine::CloneableComponent<LoadingSpinnerV2>(other), Angle(other.Angle), Duration(other.Duration) {}
    LoadingSpinnerV2& operator=(const LoadingSpinnerV2&) = delete;
    ~LoadingSpinnerV2() override;

    int Angle = 360;
    double Duration = 1.0;
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }

    void StartSpin();
    void StopSpin();
    bool IsSpinning() const { return m_rotation.IsActive(); }

protected:
    void OnDisable() override;

private:
    tween::Tweener* m_tweener = nullptr;
    tween::Tween m_rotation;
};

}  // namespace fd
