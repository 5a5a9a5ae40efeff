#pragma once

#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd {

namespace input {
class Collider;
}
namespace ui {
class Image;
class Label;
}  // namespace ui

// A timer bar with the time left and a mark shown while workers are needed (the repair panel shows
// a repair's duration in it). Missing parts are skipped. Main thread only.
class ProgressBarAndWorkerView final : public engine::CloneableComponent<ProgressBarAndWorkerView> {
public:
    ProgressBarAndWorkerView() = default;
    ProgressBarAndWorkerView(const ProgressBarAndWorkerView& other);

    // Template parts.
    ui::Image* _imageProgress = nullptr;
    ui::Label* _textTime = nullptr;
    ui::Image* _imageWorkersTimer = nullptr;

    // The label shows `timeLeft` seconds in the short two-unit form.
    void SetTimeLeft(int timeLeft);
    // The bar's fill (0 to 1).
    void SetTimeRatio(float value);
    void SetRequiresWorker(bool visible);
};

// Switches off the colliders of a map object view while its animator is in the state carrying this
// behaviour: on entering, the enabled colliders of the animator's object and its parents; on
// leaving, those again. A collider already off on entering stays off. Main thread only.
class DisableMapObjectViewCollidersState final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    std::vector<engine::ObjectRef<input::Collider>> _colliders;
};

// Tells a dwelling that the pick-up animation of its merge has ended, on entering its state: the
// dwelling view on the animator's object or its parents, when its model is a dwelling house, stops
// waiting for it. Anything else is left alone. Main thread only.
class SetDwellingPickUpAnimationEndedState final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace fd
