#pragma once

#include <vector>

#include "camera/states/CameraBaseState.h"
#include "platform/rx/Disposable.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class SignalOnMapObjectViewTap;

// A soak test of the camera: on entering it runs one random action of `allowedActionTypes` (fly to
// a random cell at a random zoom, tap a random building of `sectors`' maps, tap an orb) and, with
// `repeat`, the next after that action's seconds plus `interval`. Not part of the game's graph.
class CameraMovementTestState : public CameraBaseState {
public:
    enum class ActionTypes { MoveCamera = 0, SelectBuilding = 1, SelectOrb = 2 };

    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void DoNext();
    void CancelNext() { _handle.Set({}); }
    // One action; the seconds it takes (0 when it does nothing).
    float DoAction();

    std::vector<BusinessSectorsTypes> sectors;
    float interval = 0.0f;
    bool repeat = false;
    std::vector<ActionTypes> allowedActionTypes;

    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;  // not owned

private:
    rx::SerialDisposable _handle;
};

}  // namespace fd
