/*
 * Runs a traffic car as an animator graph: pick a target, drive to it, idle on arrival, or wait
 * when another car is in the way. The behaviours do not call each other; they pass the target
 * cell, flags and timers through animator parameters, and the transitions at the end of the file
 * react to those. While driving, one behaviour follows the navigator and a second casts rays
 * ahead. Both waits lead back to picking a target.
 */
#include "roads/traffic/CarStateMachine.h"

#include <array>
#include <span>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/random/Random.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCharacterController.h"
#include "roads/traffic/MapCharacterNavigator.h"

namespace fd {

using engine::Animator;
using engine::AnimatorStateInfo;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The parameters by id, hashed once by the compiler and shared by every behaviour.
namespace p {
constexpr int kStateTime = Animator::StringToHash(car_parameters::kStateTime);
constexpr int kHasDestination = Animator::StringToHash(car_parameters::kHasDestination);
constexpr int kFindDestinationDone = Animator::StringToHash(car_parameters::kFindDestinationDone);
constexpr int kDestinationReached = Animator::StringToHash(car_parameters::kDestinationReached);
constexpr int kDestinationPosX = Animator::StringToHash(car_parameters::kDestinationPosX);
constexpr int kDestinationPosY = Animator::StringToHash(car_parameters::kDestinationPosY);
constexpr int kIsBlocked = Animator::StringToHash(car_parameters::kIsBlocked);
}  // namespace p

// Without an engine the frame time is 0, so the timers here stand still.
float FrameTime(const Animator& animator) {
    const engine::Engine* engine = animator.GetEngine();
    return engine != nullptr ? engine->Time().deltaTime : 0.0f;
}

}  // namespace

// --- Base ---

void CarStateMachineBase::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                       int /*layer*/) {
    // The view is searched for once, and a failed search is remembered too. Navigator and
    // controller are read again on each entry, so a change in the view between states is picked
    // up.
    if (!m_lookedUp) {
        view = animator.GetComponent<MapCarView>();
        m_lookedUp = true;
    }
    navigator = view != nullptr ? view->Navigator() : nullptr;
    controller = view != nullptr ? view->Controller() : nullptr;
}

void CarStateMachineBase::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
    animator.SetFloat(p::kStateTime, state.normalizedTime);
}

// The target cell travels from the find state to the drive as two integer parameters, so the two
// behaviours need no link to each other.
Vector2Int CarStateMachineBase::GetAnimatorDestinationPos(const Animator& animator) {
    return {animator.GetInteger(p::kDestinationPosX), animator.GetInteger(p::kDestinationPosY)};
}

void CarStateMachineBase::SetAnimatorDestinationPos(Animator& animator, Vector2Int cell) {
    animator.SetInteger(p::kDestinationPosX, cell.x);
    animator.SetInteger(p::kDestinationPosY, cell.y);
}

// --- Find a destination ---

void CarStateMachineFindDestination::OnStateEnter(Animator& animator, const AnimatorStateInfo& state,
                                                  int layer) {
    CarStateMachineBase::OnStateEnter(animator, state, layer);
    // The trigger that led here (a blocked wait's end) is used up.
    animator.ResetTrigger(p::kFindDestinationDone);
    animator.SetBool(p::kDestinationReached, false);
    m_sinceCheck = 0.0f;
    // The first check runs on entry, so a car does not wait a whole interval before its first try.
    Check(animator);
}

void CarStateMachineFindDestination::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state,
                                                   int layer) {
    CarStateMachineBase::OnStateUpdate(animator, state, layer);
    m_sinceCheck += FrameTime(animator);
    if (m_sinceCheck >= timeBetweenCheck) {
        // The overshoot is dropped: with an interval of 1 s and frames of 0.4 s, a check comes
        // every 1.2 s.
        m_sinceCheck = 0.0f;
        Check(animator);
    }
}

// The way to the drive needs both the trigger and kHasDestination, so a failed pick leaves the car
// in this state until a later check succeeds. The cell is written before the trigger is raised
// because the drive reads it on entry.
void CarStateMachineFindDestination::Check(Animator& animator) {
    ++m_checks;
    ITrafficNavigation* traffic = view != nullptr ? view->Traffic() : nullptr;
    Vector2Int cell;
    if (traffic == nullptr || !traffic->GetRandomTarget(*view, cell)) {
        animator.SetBool(p::kHasDestination, false);
        return;
    }
    SetAnimatorDestinationPos(animator, cell);
    animator.SetBool(p::kHasDestination, true);
    animator.SetTrigger(p::kFindDestinationDone);
}

// --- Drive ---

void CarStateMachineMoveTo::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateEnter(animator, state, layer);
    // Blocked leaves on this same trigger, so one still set would cut short a wait that follows
    // this drive.
    animator.ResetTrigger(p::kFindDestinationDone);
    m_animator = &animator;
    animator.SetBool(p::kDestinationReached, false);
    // With no navigator the drive counts as finished, which sends the car to Idle instead of
    // leaving it stuck here.
    if (navigator == nullptr) {
        animator.SetBool(p::kDestinationReached, true);
        return;
    }
    // A missing path ends the drive just as an arrival does: the car idles, then picks another
    // target. The listener receives only the navigator, hence the stored animator.
    const auto reached = [this](ICharacterNavigator* /*navigator*/) {
        if (m_animator != nullptr) {
            m_animator->SetBool(p::kDestinationReached, true);
        }
    };
    // Both listeners are attached before SetDestination, so an event raised during that call is
    // not missed.
    m_ended = navigator->OnEnded().AddListener(reached);
    m_noPath = navigator->OnNoPath().AddListener(reached);
    navigator->SetDestination(GetAnimatorDestinationPos(animator), nullptr);
    animator.SetBool(p::kHasDestination, true);
}

void CarStateMachineMoveTo::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/,
                                        int /*layer*/) {
    animator.SetBool(p::kHasDestination, false);
    if (navigator != nullptr) {
        navigator->Stop();
    }
    // The listeners capture this behaviour, so they are detached whenever the drive ends, and the
    // next entry does not add a second pair.
    m_ended.Disconnect();
    m_noPath.Disconnect();
}

// --- Blocked ---

void CarStateMachineBlocked::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateEnter(animator, state, layer);
    if (navigator != nullptr) {
        navigator->Stop();
    }
    m_left = random::Random::Range(minTimeToWait, maxTimeToWait);
}

void CarStateMachineBlocked::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateUpdate(animator, state, layer);
    m_left -= FrameTime(animator);
    // Once the time is up the trigger is raised on each update until the state is left; the find
    // state resets it on entry.
    if (m_left <= 0.0f) {
        animator.SetTrigger(p::kFindDestinationDone);
    }
}

// --- Look ahead ---

void CarStateMachineRaycast::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateEnter(animator, state, layer);
    // A drive starts unblocked: what stopped the last one is looked for anew.
    m_frames = 0;
    // Only the drive updates this flag, so after a block it is still true and would send the new
    // drive straight back to Blocked.
    animator.SetBool(p::kIsBlocked, false);
}

void CarStateMachineRaycast::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateUpdate(animator, state, layer);
    // With checkEveryNFrames at 5 the rays are cast on the 5th, 10th and 15th update, and the flag
    // keeps its last answer in between. Values of 1 or less cast on each update.
    if (++m_frames < checkEveryNFrames) {
        return;
    }
    m_frames = 0;
    animator.SetBool(p::kIsBlocked, LookAhead());
}

// Casts parallel rays along the driving direction and reports whether one meets another car. With
// no view, navigator or direction the road counts as free.
bool CarStateMachineRaycast::LookAhead() {
    if (view == nullptr || navigator == nullptr) {
        return false;
    }
    const Vector3 forward = navigator->Forward();
    if (forward == Vector3::Zero()) {
        return false;
    }
    const engine::GameObject* picture = view->OffsetTrs();
    const Vector3 start =
        picture != nullptr ? picture->GetTransform().Position() : view->GetTransform().Position();
    // A mask of 0 means not configured and falls back to the "Cars" layer.
    const int mask = carsLayerMask != 0 ? carsLayerMask : input::LayerMask::GetMask({"Cars"});
    const int count = raycastCount < 1 ? 1 : raycastCount;
    std::array<input::RaycastHit, MAX_RESULTS>& hits = m_hits;
    for (int ray = 0; ray < count; ++ray) {
        Vector3 origin = start;
        if (count > 1) {
            // Rays are spread sideways around the start: a size of 2 with 4 rays gives offsets -1,
            // -0.5, 0 and 0.5 along Right(). A single ray starts at the centre.
            origin = origin +
                     navigator->Right() * (raycastSize / static_cast<float>(count) * static_cast<float>(ray) -
                                           raycastSize * 0.5f);
        }
        const int found = input::Physics::RaycastNonAlloc(input::Ray{origin, forward}, std::span(hits),
                                                          raycastDistance, mask);
        // The buffer is shared by the rays, so only the first `found` entries belong to this one;
        // the rest may be left from an earlier ray.
        for (int i = 0; i < found; ++i) {
            const input::Collider* collider = hits[static_cast<std::size_t>(i)].collider;
            if (collider == nullptr) {
                continue;
            }
            const engine::GameObject& object = collider->GetGameObject();
            // The rays start at the car itself, so hits on its own picture or object are skipped;
            // otherwise it could block itself.
            if (&object == picture || &object == &view->GetGameObject()) {
                continue;
            }
            // A collider counts as a car when a navigator sits on its object or a parent. One is
            // enough, so the remaining rays are not cast.
            if (object.GetComponentInParent<MapCharacterNavigator>(true) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// --- Timed waits ---

void CarStateMachineTimed::OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/,
                                         int /*layer*/) {
    // Replaces the base update, so kStateTime holds the seconds left here, not the normalized
    // time. Idle ends when it drops below zero: a wait of 0.5 s with frames of 0.2 s gives 0.3,
    // 0.1, then -0.1.
    m_remaining -= FrameTime(animator);
    animator.SetFloat(p::kStateTime, m_remaining);
}

void CarStateMachineIdle::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    CarStateMachineBase::OnStateEnter(animator, state, layer);
    m_remaining = random::Random::Range(timeWaitMin, timeWaitMax);
}

// --- The graph ---

std::shared_ptr<const engine::AnimatorController> CarAnimatorController() {
    // Built on the first call and shared from then on. The states hold factories, not behaviours,
    // so timers and counters are not part of the shared graph.
    static const std::shared_ptr<const engine::AnimatorController> kController = [] {
        using engine::AnimatorCondition;
        using engine::AnimatorConditionMode;
        namespace s = car_states;
        namespace n = car_parameters;
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->defaultState = s::kFindDestination;
        controller->states = {
            {s::kFindDestination, {[] { return std::make_unique<CarStateMachineFindDestination>(); }}},
            {s::kMoveTo,
             {[] { return std::make_unique<CarStateMachineMoveTo>(); },
              [] { return std::make_unique<CarStateMachineRaycast>(); }}},
            {s::kIdle, {[] { return std::make_unique<CarStateMachineIdle>(); }}},
            {s::kBlocked, {[] { return std::make_unique<CarStateMachineBlocked>(); }}},
        };
        const auto is = [](const char* name) {
            return AnimatorCondition{AnimatorConditionMode::If, name, 0, 0.0f};
        };
        // Blocked leads to the find state, not back to the drive, so a stopped car picks a target
        // anew instead of resuming the old one.
        controller->transitions = {
            {s::kMoveTo, s::kBlocked, {is(n::kIsBlocked)}},
            {s::kMoveTo, s::kIdle, {is(n::kDestinationReached)}},
            {s::kFindDestination, s::kMoveTo, {is(n::kFindDestinationDone), is(n::kHasDestination)}},
            {s::kIdle, s::kFindDestination, {{AnimatorConditionMode::FloatLess, n::kStateTime, 0, 0.0f}}},
            {s::kBlocked, s::kFindDestination, {is(n::kFindDestinationDone)}},
        };
        return std::shared_ptr<const engine::AnimatorController>(std::move(controller));
    }();
    return kController;
}

}  // namespace fd
