#pragma once

#include <array>
#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/Vector2Int.h"
#include "platform/input/Physics.h"
#include "platform/signals/Signal.h"

namespace fd {

class ICharacterController;
class ICharacterNavigator;
class MapCarView;

// The car animator's parameters.
namespace car_parameters {
inline constexpr const char* kStateTime = "stateTime";
inline constexpr const char* kHasDestination = "hasDestination";
inline constexpr const char* kFindDestinationDone = "findDestinationDone";
inline constexpr const char* kDestinationReached = "destinationReached";
inline constexpr const char* kDestinationPosX = "destinationPosX";
inline constexpr const char* kDestinationPosY = "destinationPosY";
inline constexpr const char* kIsBlocked = "isBlocked";
}  // namespace car_parameters

// The states of the car's state machine (see CarAnimatorController).
namespace car_states {
inline constexpr const char* kFindDestination = "FindDestination";
inline constexpr const char* kMoveTo = "MoveTo";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kBlocked = "Blocked";
}  // namespace car_states

// What every car state knows: the car's view (looked up once), and its navigator and controller
// (taken again on every entry). Every frame it writes the state's normalised time to "stateTime".
class CarStateMachineBase : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

    MapCarView* view = nullptr;
    ICharacterNavigator* navigator = nullptr;
    ICharacterController* controller = nullptr;

protected:
    static engine::Vector2Int GetAnimatorDestinationPos(const engine::Animator& animator);
    static void SetAnimatorDestinationPos(engine::Animator& animator, engine::Vector2Int cell);

private:
    bool m_lookedUp = false;
};

// Asks the traffic for a corner of the car's island, again every `timeBetweenCheck` seconds until
// it has one; then "findDestinationDone" with "hasDestination".
class CarStateMachineFindDestination final : public CarStateMachineBase {
public:
    float timeBetweenCheck = 0.1f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

    // The checks made so far (tests read it).
    int Checks() const { return m_checks; }

private:
    void Check(engine::Animator& animator);

    float m_sinceCheck = 0.0f;
    int m_checks = 0;
};

// Drives to the chosen cell; "destinationReached" once the navigator ends or finds no path.
class CarStateMachineMoveTo final : public CarStateMachineBase {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    engine::Animator* m_animator = nullptr;
    signals::ScopedConnection m_ended;
    signals::ScopedConnection m_noPath;
};

// Stands still for a random wait, then "findDestinationDone".
class CarStateMachineBlocked final : public CarStateMachineBase {
public:
    float minTimeToWait = 1.0f;
    float maxTimeToWait = 6.0f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

private:
    float m_left = 0.0f;
};

// Looks ahead every `checkEveryNFrames` frames with rays from the car's picture along its heading
// and sets "isBlocked" to whether another car lies within `raycastDistance`.
class CarStateMachineRaycast final : public CarStateMachineBase {
public:
    static constexpr int MAX_RESULTS = 5;

    // The layers of cars ("Cars" when left at 0).
    int carsLayerMask = 0;
    int raycastCount = 1;
    float raycastSize = 0.1f;
    float raycastDistance = 6.0f;
    int checkEveryNFrames = 3;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

private:
    bool LookAhead();

    int m_frames = 0;
    // The casts' hits: made once with the behaviour, so a cast allocates nothing (no process-wide
    // buffer: game code keeps no mutable statics).
    std::array<input::RaycastHit, MAX_RESULTS> m_hits{};
};

// Counts a random wait down in "stateTime", which goes below 0 when the wait is over.
class CarStateMachineTimed : public CarStateMachineBase {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

protected:
    float m_remaining = 0.0f;
};

class CarStateMachineIdle final : public CarStateMachineTimed {
public:
    float timeWaitMin = 1.0f;
    float timeWaitMax = 2.0f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// The car's state graph: find a destination → drive there (looking ahead) → idle → find the next;
// a car blocked while driving waits, then finds a destination anew. Shared by every car.
std::shared_ptr<const engine::AnimatorController> CarAnimatorController();

}  // namespace fd
