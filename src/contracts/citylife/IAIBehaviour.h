#pragma once

namespace fd {

// The walk of a map character ("AiCharacterComponent" of its view), as far as the view and its
// splitter preview steer it: locking, pausing and resuming the walk, and its step each frame.
class IAIBehaviour {
public:
    IAIBehaviour() = default;
    IAIBehaviour(const IAIBehaviour&) = delete;
    IAIBehaviour& operator=(const IAIBehaviour&) = delete;
    virtual ~IAIBehaviour() = default;

    virtual void SetMovementLocked(bool locked) = 0;
    virtual bool IsMovementLocked() const = 0;
    // True: unlock, unpause and walk on; false: lock and pause.
    virtual void EnableMovement(bool enable) = 0;
    // Stands still for `seconds` (a hello when `sayHello`); ignored while locked or already paused.
    virtual void PauseMovement(bool sayHello, float seconds) = 0;
    virtual void SetPause(bool paused) = 0;
    // Unlock, unpause and walk on.
    virtual void PlayCharacterMovement() = 0;
    // One step of the walk; the view calls it once a frame.
    virtual void UpdateState() = 0;
};

}  // namespace fd
