#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "citylife/IOrbView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace input {
class Collider;
}

class OrbData;

// The timed states of an orb: which object shows and when.
enum class AnimationStateType { Idle = 0, Moving = 1, Explode = 2 };

// One timed state: its object (may be none), shown `EnableAt` seconds after it is played and hidden
// `DisableAt` seconds after it is stopped (or, played once, after it showed).
struct AnimationState {
    engine::GameObject* Object = nullptr;
    float EnableAt = 0.0f;
    float DisableAt = 0.0f;
};

// One flying orb: it flies in a straight line from a spawn point to a destination point at its
// data's speed (world units per second), can be hidden, locked against taps and tapped, and is
// flown to its reward when caught. Made by the spawner from the template of its art id, whose
// parts it finds by name when it wakes: the child "Visualization" (shown and hidden by Visible),
// the colliders below it (disabled by Locked) and the animator on it (the triggers "Idle",
// "Wait" and "Target"); the children "Idle", "Moving" and "Explode" are its timed states.
// Main thread only; everything it waits for is stepped by its Update.
class OrbView final : public engine::CloneableComponent<OrbView, ioc::View>, public IOrbView {
public:
    OrbView();
    OrbView(const OrbView& other);
    ~OrbView() override;

    const std::string& ArtId() const override;

    // Set up from `orbData` (shared with whoever else holds the orb) and start flying.
    void Init(std::shared_ptr<OrbData> orbData);
    // Jumps to a random spawn point (SignalOnSpawn) and starts a path flight unless one runs.
    void StartMovement();
    void StartMove();
    // Flies on from where it is to a new destination, whatever runs.
    void RespawnToNewPoint();
    // Chooses a destination and makes its flight (not started); false, logged, without one.
    bool GetNewDestiny();
    // The path flight to `target`: over `speed` seconds when `staticSpeed`, else at `speed` units a
    // second; `onReachDestiny` (may be empty) runs at its end.
    void SetDestiny(const engine::Vector3& target, float speed, std::function<void()> onReachDestiny,
                    bool staticSpeed);
    void StopMove();

    bool Visible() const;
    // Only while interactable.
    void Visible(bool value);
    void SetVisible(bool value) { Visible(value); }
    bool Locked() const;
    void Locked(bool value);
    void Lock(bool value) { Locked(value); }
    void SetAnimationTrigger(std::string_view trigger);

    // The catch flight: stops the path flight (and the swinging of its pictures), bursts its split
    // when it has one, shows the Moving state and flies along the curve to `target`; there it
    // explodes (`onCompleteAnimation` when the explosion ends, once: the split's burst only removes
    // the split) and calls `onReachPosition`. Both callbacks may be empty.
    void MoveToRewardPosition(const engine::Vector3& target, std::function<void()> onReachPosition,
                              std::function<void()> onCompleteAnimation);
    // The curve flight from here to `target` (speed unused); see the class comment of Update.
    void SetDestinyWithAnimCurve(const engine::Vector3& target, float speed,
                                 std::function<void()> onReachDestiny);
    void PlayAnimationState(AnimationStateType type);
    void StopAnimationState(AnimationStateType type);
    void PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback);
    void PlayExplodeAnimationState(std::function<void()> callback);

    // Pool contract (the spawner destroys orbs instead of pooling them).
    void Retain();
    void Release();
    void Restore() {}

    const std::shared_ptr<OrbData>& Data() const { return m_orbData; }
    bool IsFlying() const { return m_path.running; }

    int LayerId = 0;
    std::vector<engine::Vector3> SpawnPoints;
    std::vector<engine::Vector3> DestinyPoints;
    engine::Vector3 CurrentDestiny;
    bool IsMovingToTarget = false;
    bool IsInteractable = false;
    bool IsWaitingClaim = false;
    // Whether the orb restarts from a spawn point when a path flight ends; empty counts as yes.
    std::function<bool(OrbView&)> ShouldRespawn;
    signals::Signal<OrbView*> SignalOnReachFinalPosition;
    signals::Signal<int> SignalOnSpawn;

    // Template values of the catch flight and the states.
    std::array<AnimationState, 3> _states{};
    float _maxSpeed = 5.0f;
    float _acceleration = 1.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();
    engine::Vector2 _offsetTargetPosition;
    float _initSpeedNormalized = 0.01f;
    // A catch also bursts a copy of the template's inactive child "Split" (an OrbSplit) where the
    // orb was caught.
    bool _splitOrb = false;
    // The burst made by the catch, while it plays.
    engine::GameObject* OrbSplitInstance() const { return m_orbSplitInstance.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PathFlight {
        bool running = false;
        bool paused = false;
        engine::Vector3 from;
        engine::Vector3 to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        std::function<void()> onEnd;
    };
    struct CurveFlight {
        bool running = false;
        engine::Vector3 localTarget;
        engine::Vector3 direction;
        float n = 0.0f;
        std::function<void()> onEnd;
    };
    struct TimedStep {
        float remaining = 0.0f;
        std::function<void()> action;
    };

    void FindParts();
    void BurstSplit();
    void OnReachFinalPosition();
    void StepPath(float deltaTime);
    void StepCurve();
    void After(float seconds, std::function<void()> action);
    void StepTimed(float deltaTime);
    void SetStateShown(AnimationStateType type, bool shown);

    std::shared_ptr<OrbData> m_orbData;
    engine::GameObject* _orbVisualization = nullptr;
    std::vector<input::Collider*> _colliders;
    engine::Animator* _animator = nullptr;
    PathFlight m_path;
    CurveFlight m_curve;
    std::vector<TimedStep> m_timed;
    bool m_isMoving = false;
    engine::ObjectRef<engine::GameObject> m_orbSplitInstance;
};

}  // namespace fd
