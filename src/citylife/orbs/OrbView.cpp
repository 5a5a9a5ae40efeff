/*
 * Flies one orb along its points, sends it to its reward and times its state objects. Init starts
 * a straight path from a random spawn point to a random destination, and at its end
 * OnReachFinalPosition starts another or leaves the orb there. MoveToRewardPosition pauses that
 * path and hands the orb to the curve flight, which ends in the Explode state. Update drives the
 * path, the curve and the list of delayed actions, each with its own state. SpawnPoints and
 * DestinyPoints have to be filled before Init, which reads them at once.
 */
#include "citylife/orbs/OrbView.h"

#include <algorithm>
#include <utility>

#include "citylife/orbs/OrbEffects.h"
#include "citylife/orbs/OrbModels.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/random/Random.h"

namespace fd {

namespace {

// Indexed like _states, so the order has to match the values of AnimationStateType.
constexpr const char* kStateNames[] = {"Idle", "Moving", "Explode"};

// A vector of length 1e-5 or less normalises to zero.
engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v * (1.0f / length) : engine::Vector3::Zero();
}

// Compares the squared difference, so directions less than 1e-5 apart count as equal despite
// rounding. Opposite unit vectors give 4.
bool SameDirection(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d) < 1e-10f;
}

std::string OrbName(const std::shared_ptr<OrbData>& data) {
    return data != nullptr ? std::to_string(data->OrbID) + " (" + std::to_string(data->LocalID) + ")" : "?";
}

}  // namespace

OrbView::OrbView() = default;

// Copies the tuning values and leaves the flight, the orb data and the delayed actions at their
// defaults, because their callbacks capture the source's this. The Object pointers inside _states
// still name the source's children until FindParts rebinds them in Awake.
OrbView::OrbView(const OrbView& other)
    : CloneableComponent(other),
      IOrbView(),
      _states(other._states),
      _maxSpeed(other._maxSpeed),
      _acceleration(other._acceleration),
      animationCurve(other.animationCurve),
      _offsetTargetPosition(other._offsetTargetPosition),
      _initSpeedNormalized(other._initSpeedNormalized),
      _splitOrb(other._splitOrb) {}

OrbView::~OrbView() = default;

const std::string& OrbView::ArtId() const {
    // Static, so that the returned reference stays valid after the call when there is no orb data.
    static const std::string kNone;
    return m_orbData != nullptr ? m_orbData->ArtID : kNone;
}

void OrbView::Awake() {
    View::Awake();
    FindParts();
}

void OrbView::FindParts() {
    engine::GameObject& object = GetGameObject();
    _orbVisualization = object.FindChild("Visualization");
    _colliders = object.GetComponentsInChildren<input::Collider>(true);
    _animator = object.GetComponent<engine::Animator>();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        _states[i].Object = object.FindChild(kStateNames[i]);
    }
}

void OrbView::OnDestroy() {
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbView: Orb " + OrbName(m_orbData) + " Destroy");
    // The burst hangs under the orb's parent, not under the orb, so it has to be destroyed
    // separately.
    if (engine::GameObject* split = m_orbSplitInstance.Get()) {
        engine::Destroy(split);
    }
    View::OnDestroy();
}

void OrbView::Init(std::shared_ptr<OrbData> orbData) {
    m_orbData = std::move(orbData);
    IsInteractable = true;
    IsMovingToTarget = false;
    for (OrbOscilatingPosition* swing :
         GetGameObject().GetComponentsInChildren<OrbOscilatingPosition>(true)) {
        swing->StartOscillate();
    }
    StartMovement();
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbView: Orb " + OrbName(m_orbData) + " Initialized");
}

void OrbView::StartMovement() {
    // Dispatched before the points are read and before the orb is moved.
    SignalOnSpawn.Dispatch(m_orbData != nullptr ? m_orbData->OrbID : 0);
    if (!SpawnPoints.empty()) {
        // Relies on Range leaving out its upper bound: for 3 points the valid indices are 0 to 2.
        const int index = random::Random::Range(0, static_cast<int>(SpawnPoints.size()));
        GetGameObject().GetTransform().SetPosition(SpawnPoints[static_cast<std::size_t>(index)]);
    }
    StartMove();
}

void OrbView::StartMove() {
    if (m_isMoving) {
        return;
    }
    // m_isMoving is set only once a destination was found, so a call without destination points
    // can be repeated later.
    if (GetNewDestiny()) {
        m_path.onEnd = [this] { OnReachFinalPosition(); };
        m_path.paused = false;
        m_isMoving = true;
    }
}

// Drops the current path without calling its onEnd and heads for a new destination from where the
// orb is now, without a spawn point or SignalOnSpawn.
void OrbView::RespawnToNewPoint() {
    m_path = {};
    if (GetNewDestiny()) {
        m_path.onEnd = [this] { OnReachFinalPosition(); };
        m_isMoving = true;
    }
}

bool OrbView::GetNewDestiny() {
    if (DestinyPoints.empty()) {
        engine::Log::Error("Not found destination points for the orb : " +
                           std::to_string(m_orbData != nullptr ? m_orbData->OrbID : 0) +
                           ". Please check orb settings in the admin");
        return false;
    }
    const int index = random::Random::Range(0, static_cast<int>(DestinyPoints.size()));
    CurrentDestiny = DestinyPoints[static_cast<std::size_t>(index)];
    SetDestiny(CurrentDestiny, m_orbData != nullptr ? m_orbData->Speed : 0.0f, {}, false);
    return true;
}

// Replaces any path under way, whose onEnd is not called. With staticSpeed, speed is the duration
// in seconds; otherwise it is units per second, so 300 units at speed 100 take 3 seconds. A speed
// of 0 or less gives duration 0, and the next StepPath puts the orb on the target.
void OrbView::SetDestiny(const engine::Vector3& target, float speed, std::function<void()> onReachDestiny,
                         bool staticSpeed) {
    const engine::Vector3 from = GetGameObject().GetTransform().Position();
    float duration = speed;
    if (!staticSpeed) {
        duration = speed > 0.0f ? (target - from).Magnitude() / speed : 0.0f;
    }
    m_path.running = true;
    m_path.paused = false;
    m_path.from = from;
    m_path.to = target;
    m_path.duration = duration;
    m_path.elapsed = 0.0f;
    m_path.onEnd = std::move(onReachDestiny);
}

// Freezes the path where it is. A later StartMove does not resume it but picks a new destination.
void OrbView::StopMove() {
    m_isMoving = false;
    m_path.paused = true;
}

void OrbView::OnReachFinalPosition() {
    // Has to be cleared first, or StartMove would return at once and the orb would not fly again.
    m_isMoving = false;
    if (!ShouldRespawn || ShouldRespawn(*this)) {
        StartMovement();
    }
    // Comes after the restart, so for a respawned orb listeners find the new path already set up.
    SignalOnReachFinalPosition.Dispatch(this);
}

bool OrbView::Visible() const {
    return _orbVisualization != nullptr && _orbVisualization->ActiveSelf();
}

void OrbView::Visible(bool value) {
    if (IsInteractable && _orbVisualization != nullptr) {
        _orbVisualization->SetActive(value);
    }
}

bool OrbView::Locked() const {
    // The first collider stands for them all, because the setter gives each the same state. An orb
    // without colliders counts as unlocked.
    return !_colliders.empty() && !_colliders.front()->IsEnabled();
}

void OrbView::Locked(bool value) {
    for (input::Collider* collider : _colliders) {
        collider->SetEnabled(!value);
    }
}

void OrbView::SetAnimationTrigger(std::string_view trigger) {
    if (_animator != nullptr) {
        _animator->SetTrigger(trigger);
    }
}

// The path is stopped first so that it does not write the position along with the curve. The burst
// is cloned before the flight begins, while the orb is still at its starting place.
// onReachPosition runs on arrival, onCompleteAnimation once the Explode state has been shown and
// hidden again.
void OrbView::MoveToRewardPosition(const engine::Vector3& target, std::function<void()> onReachPosition,
                                   std::function<void()> onCompleteAnimation) {
    StopMove();
    for (OrbOscilatingPosition* swing :
         GetGameObject().GetComponentsInChildren<OrbOscilatingPosition>(true)) {
        swing->StopOscillate();
    }
    if (_splitOrb) {
        BurstSplit();
    }
    IsMovingToTarget = true;
    StopAnimationState(AnimationStateType::Idle);
    PlayAnimationState(AnimationStateType::Moving);
    SetDestinyWithAnimCurve(target, 0.0f,
                            [this, onReachPosition = std::move(onReachPosition),
                             onCompleteAnimation = std::move(onCompleteAnimation)] {
                                PlayExplodeAnimationState(onCompleteAnimation);
                                if (onReachPosition) {
                                    onReachPosition();
                                }
                            });
}

void OrbView::BurstSplit() {
    const engine::GameObject* original = GetGameObject().FindChild("Split");
    engine::GameObject* parent = GetGameObject().Parent();
    if (original == nullptr || m_orbSplitInstance.Get() != nullptr) {
        return;
    }
    engine::GameObject* split = engine::Instantiate(*original, parent);
    if (split == nullptr) {
        return;
    }
    const engine::Transform& from = GetGameObject().GetTransform();
    // Local values can be copied as they are because the clone has the same parent as the orb. It
    // stays behind while the orb flies on.
    split->GetTransform().SetLocalPosition(from.LocalPosition());
    split->GetTransform().SetLocalRotation(from.LocalRotation());
    split->SetActive(true);
    m_orbSplitInstance = engine::ObjectRef<engine::GameObject>(split);
    if (auto* burst = split->GetComponent<OrbSplit>()) {
        burst->PlayExplodeAnimationState(nullptr);
    }
}

// Takes a world target and flies in the parent's local space, where the offset is added too. The
// speed argument has no effect; the pace comes from _acceleration, _maxSpeed and animationCurve.
void OrbView::SetDestinyWithAnimCurve(const engine::Vector3& target, float /*speed*/,
                                      std::function<void()> onReachDestiny) {
    engine::Transform& transform = GetGameObject().GetTransform();
    const engine::GameObject* parent = GetGameObject().Parent();
    const engine::Vector3 localOrigin = transform.LocalPosition();
    engine::Vector3 localTarget =
        parent != nullptr ? parent->GetTransform().InverseTransformPoint(target) : target;
    localTarget.x += _offsetTargetPosition.x;
    localTarget.y += _offsetTargetPosition.y;
    // Keeping the orb's own depth makes the flight run purely in x and y.
    localTarget.z = localOrigin.z;
    m_curve = {};
    m_curve.localTarget = localTarget;
    m_curve.direction = NormalizedOrZero(localTarget - localOrigin);
    m_curve.n = _acceleration;
    m_curve.onEnd = std::move(onReachDestiny);
    m_curve.running = true;
    if ((localTarget - localOrigin).Magnitude() <= 0.0f) {
        StepCurve();  // ends at once on the target
    }
}

// Moves one step per frame, whatever the frame time. With _maxSpeed 20 and _acceleration 2 the
// first step reads the curve at 0.1; a value of 0.3 there moves the orb 6 units, and the next step
// reads it at 0.2.
void OrbView::StepCurve() {
    engine::Transform& transform = GetGameObject().GetTransform();
    const engine::Vector3 position = transform.LocalPosition();
    const bool arrived = (m_curve.localTarget - position).Magnitude() <= 0.0f ||
                         !SameDirection(NormalizedOrZero(m_curve.localTarget - position), m_curve.direction);
    if (!arrived) {
        float length = animationCurve.Evaluate(m_curve.n / _maxSpeed) * _maxSpeed;
        // Where the curve gives exactly 0 the orb would stand still, so this fixed step length is
        // used.
        if (length == 0.0f) {
            length = _initSpeedNormalized;
        }
        const engine::Vector3 next = position + m_curve.direction * length;
        // A step that reaches or overshoots the target is cut to it. With the target 10 away and
        // steps of 6, the orb goes to 6, then to 10 instead of 12, and the following call sees the
        // arrival and runs onEnd.
        const bool passes = !SameDirection(NormalizedOrZero(m_curve.localTarget - next), m_curve.direction);
        transform.SetLocalPosition(passes ? m_curve.localTarget : next);
        m_curve.n += _acceleration;
        return;
    }
    transform.SetLocalPosition(m_curve.localTarget);
    m_curve.running = false;
    // Taken out before the call, so that a callback may start a new curve without its onEnd being
    // cleared here.
    std::function<void()> onEnd = std::move(m_curve.onEnd);
    m_curve.onEnd = nullptr;
    if (onEnd) {
        onEnd();
    }
}

void OrbView::SetStateShown(AnimationStateType type, bool shown) {
    engine::GameObject* object = _states[static_cast<std::size_t>(type)].Object;
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Even a delay of 0 goes through the list and takes effect in StepTimed, not during this call.
void OrbView::PlayAnimationState(AnimationStateType type) {
    After(_states[static_cast<std::size_t>(type)].EnableAt, [this, type] { SetStateShown(type, true); });
}

void OrbView::StopAnimationState(AnimationStateType type) {
    After(_states[static_cast<std::size_t>(type)].DisableAt, [this, type] { SetStateShown(type, false); });
}

void OrbView::PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback) {
    const AnimationState& state = _states[static_cast<std::size_t>(type)];
    const float disableAt = state.DisableAt;
    // DisableAt counts from the moment the state is shown: with EnableAt 0.2 and DisableAt 0.5 the
    // callback comes after about 0.7 seconds. The lambda is mutable so that the callback can be
    // moved into the inner one.
    After(state.EnableAt, [this, type, disableAt, callback = std::move(callback)]() mutable {
        SetStateShown(type, true);
        After(disableAt, [this, type, callback = std::move(callback)] {
            SetStateShown(type, false);
            if (callback) {
                callback();
            }
        });
    });
}

void OrbView::PlayExplodeAnimationState(std::function<void()> callback) {
    StopAnimationState(AnimationStateType::Moving);
    PlayOnceAnimationState(AnimationStateType::Explode, std::move(callback));
}

void OrbView::After(float seconds, std::function<void()> action) {
    m_timed.push_back({seconds, std::move(action)});
}

void OrbView::StepTimed(float deltaTime) {
    // Steps added while stepping (they go to the back) wait for the next frame.
    std::size_t count = m_timed.size();
    // All waits are shortened before any action runs, so an action cannot change the time its
    // neighbours lose in this frame.
    for (std::size_t i = 0; i < count; ++i) {
        m_timed[i].remaining -= deltaTime;
    }
    std::size_t i = 0;
    while (i < count && i < m_timed.size()) {
        if (m_timed[i].remaining > 0.0f) {
            ++i;
            continue;
        }
        // Moved out and erased before it runs, since the action may call After and make the vector
        // reallocate. The next entry slides into index i, which is why i stays put and count
        // drops.
        std::function<void()> action = std::move(m_timed[i].action);
        m_timed.erase(m_timed.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
        if (action) {
            action();
        }
    }
}

void OrbView::StepPath(float deltaTime) {
    if (!m_path.running || m_path.paused) {
        return;
    }
    m_path.elapsed += deltaTime;
    engine::Transform& transform = GetGameObject().GetTransform();
    // The small margin absorbs rounding in the summed frame times. A duration of 0 ends here as
    // well, so the division below never sees it.
    if (m_path.elapsed + 1e-6f >= m_path.duration) {
        transform.SetPosition(m_path.to);
        m_path.running = false;
        // The callback usually sets up the next path through SetDestiny, so m_path has to be
        // finished with before it is called.
        std::function<void()> onEnd = std::move(m_path.onEnd);
        m_path.onEnd = nullptr;
        if (onEnd) {
            onEnd();
        }
        return;
    }
    const float t = m_path.elapsed / m_path.duration;
    transform.SetPosition(m_path.from + (m_path.to - m_path.from) * t);
}

void OrbView::Update() {
    const engine::Engine* engine = GetEngine();
    // Without an engine the path and the delayed actions stand still, while a running curve still
    // advances, as it counts calls.
    const float deltaTime = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    StepPath(deltaTime);
    if (m_curve.running) {
        StepCurve();
    }
    if (!m_timed.empty()) {
        StepTimed(deltaTime);
    }
}

void OrbView::Retain() {
    GetGameObject().SetActive(true);
    PlayAnimationState(AnimationStateType::Idle);
}

// Prepares the orb for reuse. Listeners are dropped so that the next flight does not report to the
// previous user, who has to connect again; clearing m_isMoving lets the next Init start a path.
void OrbView::Release() {
    IsWaitingClaim = false;
    IsMovingToTarget = false;
    m_isMoving = false;
    SignalOnReachFinalPosition.RemoveAllListeners();
    SignalOnSpawn.RemoveAllListeners();
    m_path.paused = true;
    GetGameObject().SetActive(false);
}

}  // namespace fd
