/*
 * Plays groups of particle systems as effects that can be aimed at map objects and reused through
 * a pool. Play activates the object and starts the systems; Stop, called from outside or by the
 * release timer in Update, hides the object, halts them and hands the object back. Aiming goes
 * through a looker component on the same object, and the size of the target's grid picks a scale.
 * The satisfaction handler works on top of this: its rhythms ask the registered effects to play,
 * and each effect of the matching mood draws its own random delay. Times are game times, compared
 * with a small tolerance.
 */
#include "ui/framework/effects/ParticleSpecialEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/logging/Logging.h"
#include "core/pools/IObjectsPull.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/random/Random.h"
#include "ui/framework/effects/EffectClock.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

namespace {

using effect_clock::GameTimeOf;

// The tolerance lets a moment count as reached when rounding leaves the frame's time a hair short
// of it; otherwise it would slip by a whole frame.
bool IsParticleDue(double now, double at) {
    return now + engine::kFrameTimeTolerance >= at;
}

}  // namespace

// --- ParticleSpecialEffect ---

ParticleSpecialEffect::ParticleSpecialEffect() {
    CancelOnDisable = false;
}

// The pool side is default-constructed and the release timer is left out, so a copy takes over the
// settings and references but not a pending release.
ParticleSpecialEffect::ParticleSpecialEffect(const ParticleSpecialEffect& other)
    : CloneableComponent(other),
      IPullableObject(),
      _bNeedShapeSetup(other._bNeedShapeSetup),
      _bFreeObjOnComplete(other._bFreeObjOnComplete),
      m_particleSystems(other.m_particleSystems),
      m_particlesContainer(other.m_particlesContainer) {}

ParticleSpecialEffect::~ParticleSpecialEffect() = default;

void ParticleSpecialEffect::OnCloned(const engine::CloneMap& clones) {
    // Until they are remapped, the copied references still name the systems of the source object.
    for (engine::ObjectRef<engine::ParticleSystem>& system : m_particleSystems) {
        system = clones.Remap(system);
    }
    m_particlesContainer = clones.Remap(m_particlesContainer);
}

engine::ParticleSystem* ParticleSpecialEffect::DefaultParticleSystem() const {
    return m_particleSystems.empty() ? nullptr : m_particleSystems.front().Get();
}

void ParticleSpecialEffect::AddParticleSystem(engine::ParticleSystem* system) {
    m_particleSystems.emplace_back(system);
}

engine::GameObject* ParticleSpecialEffect::ParticlesContainer() const {
    return m_particlesContainer.Get();
}

void ParticleSpecialEffect::ParticlesContainer(engine::GameObject* container) {
    m_particlesContainer = container;
}

MapObjectLooker* ParticleSpecialEffect::Looker() const {
    return HasGameObject() ? GetGameObject().GetComponent<MapObjectLooker>() : nullptr;
}

// Counts live systems only and gives 0 when there are none, so a release timed with it is then due
// on the next Update. Durations of 1.5 and 2 give 2.
float ParticleSpecialEffect::LongestDuration() const {
    float longest = 0.0f;
    for (const engine::ObjectRef<engine::ParticleSystem>& system : m_particleSystems) {
        if (const engine::ParticleSystem* particles = system.Get()) {
            longest = std::max(longest, particles->Duration());
        }
    }
    return longest;
}

void ParticleSpecialEffect::StopSystems() const {
    for (const engine::ObjectRef<engine::ParticleSystem>& system : m_particleSystems) {
        if (engine::ParticleSystem* particles = system.Get()) {
            particles->Stop();
        }
    }
}

void ParticleSpecialEffect::Play() {
    // Tested before anything is touched, so an effect with no systems is neither activated nor
    // marked as playing.
    if (m_particleSystems.empty()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[ParticleSpecialEffect] " + GetGameObject().Name() +
                                                  " has no particle system to play");
        return;
    }
    GetGameObject().SetActive(true);
    // A replay stops the systems first so that they start over.
    if (IsPlaying()) {
        StopSystems();
    }
    for (const engine::ObjectRef<engine::ParticleSystem>& system : m_particleSystems) {
        if (engine::ParticleSystem* particles = system.Get()) {
            particles->Play();
        }
    }
    BaseSpecialEffect::Play();
    // The flag only decides whether the effect ends by itself. A play at game time 10 with a
    // longest duration of 2.5 is released at 12.5, and a replay moves that time on.
    if (_bFreeObjOnComplete) {
        m_releaseRunning = true;
        m_releaseAt = GameTimeOf(*this) + static_cast<double>(LongestDuration());
    }
    RefreshFrames();
}

void ParticleSpecialEffect::Update() {
    if (m_releaseRunning && IsParticleDue(GameTimeOf(*this), m_releaseAt)) {
        m_releaseRunning = false;
        Stop();
    }
    RefreshFrames();
}

void ParticleSpecialEffect::Stop() {
    // Clears the timer first so that a Stop from outside leaves no later release behind. The
    // object goes back to its pool whether or not _bFreeObjOnComplete is set, and before the base
    // class ends the play.
    m_releaseRunning = false;
    GetGameObject().SetActive(false);
    StopSystems();
    FreeObject();
    BaseSpecialEffect::Stop();
}

void ParticleSpecialEffect::SetTarget(MapObjectView* view) {
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(view);
        // Places the effect at once instead of leaving it at its old position until the looker
        // next updates.
        looker->UpdatePosition();
    }
    if (_bNeedShapeSetup && view != nullptr) {
        const engine::Vector2Int size = view->GridDimensions();
        SetCorrectShape({static_cast<float>(size.x), static_cast<float>(size.y)});
    }
}

void ParticleSpecialEffect::SetPosition(const engine::Vector3& world) {
    if (MapObjectLooker* looker = Looker()) {
        // The target is dropped before the move, since a looker that still follows one could pull
        // the effect away from this position.
        looker->SetTarget(nullptr);
    }
    GetTransform().SetPosition(world);
}

MapObjectView* ParticleSpecialEffect::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// The upper bounds are inclusive: width 3 gives 0.9, width 4 gives 1.2 and anything above 5 gives
// 1.5.
float ParticleSpecialEffect::ShapeScale(float width) {
    if (width <= 1.0f) {
        return 0.5f;
    }
    if (width <= 3.0f) {
        return 0.9f;
    }
    if (width <= 5.0f) {
        return 1.2f;
    }
    return 1.5f;
}

void ParticleSpecialEffect::SetCorrectShape(engine::Vector2 dimensions) {
    if (engine::GameObject* container = m_particlesContainer.Get()) {
        // Only the width counts: a target of 2 × 5 cells gets 0.9 from its 2.
        const float factor = ShapeScale(dimensions.x);
        container->GetTransform().SetLocalScale({factor, factor, factor});
    }
}

void ParticleSpecialEffect::SetTargetCustomRotation(const engine::Vector3& rotation) const {
    if (MapObjectLooker* looker = Looker()) {
        looker->TargetCustomRotation(rotation);
        looker->UpdatePosition();
    }
}

void ParticleSpecialEffect::SetCustomScale(const engine::Vector3& scale) const {
    if (MapObjectLooker* looker = Looker()) {
        looker->TargetCustomScale(scale);
        looker->UpdatePosition();
    }
}

void ParticleSpecialEffect::OnPop() {
    GetGameObject().SetActive(true);
    SetEnabled(true);
    if (MapObjectLooker* looker = Looker()) {
        looker->SetEnabled(true);
    }
}

// Undoes what a user may have set on the looker, so the next one to pop this object starts without
// a target and with neutral offset, rotation and scale. OnPop only switches things back on and
// relies on this reset.
void ParticleSpecialEffect::OnPush() {
    GetGameObject().SetActive(false);
    m_releaseRunning = false;
    SetEnabled(false);
    if (MapObjectLooker* looker = Looker()) {
        looker->SetEnabled(false);
        looker->SetTarget(nullptr);
        looker->TargetCustomOffset(engine::Vector3::Zero());
        looker->TargetCustomRotation(engine::Vector3::Zero());
        looker->TargetCustomScale(engine::Vector3::One());
    }
}

void ParticleSpecialEffect::FreeObject() {
    GetGameObject().SetActive(false);
    // Without a pool the object just stays inactive; it is not destroyed.
    if (m_pullSource != nullptr) {
        m_pullSource->PushInstance(this);
    }
}

void ParticleSpecialEffect::DestroyObject() {
    engine::Destroy(this);
}

IPullableObject* ParticleSpecialEffect::CloneObject() {
    // Copies the whole game object under the same parent, since the effect needs its systems and
    // looker beside it; the result is null when no copy is made.
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<ParticleSpecialEffect>() : nullptr;
}

// --- BuildingSatisfactionChangeEffect ---

BuildingSatisfactionChangeEffect::BuildingSatisfactionChangeEffect(
    const BuildingSatisfactionChangeEffect& other)
    : CloneableComponent(other),
      ISatisfactionIndicator(other),
      _happySmileMaterial(other._happySmileMaterial),
      _unhappySmileMaterial(other._unhappySmileMaterial),
      _sadSmileMaterial(other._sadSmileMaterial),
      IsSatisfied(other.IsSatisfied),
      SatisfactionState(other.SatisfactionState) {}

BuildingSatisfactionChangeEffect::~BuildingSatisfactionChangeEffect() = default;

void BuildingSatisfactionChangeEffect::SetTarget(MapObjectView* view) {
    ParticleSpecialEffect::SetTarget(view);
    // The material is chosen from the state held at this moment, so SatisfactionState has to be
    // set before the target.
    switch (SatisfactionState) {
        case fd::SatisfactionState::Happy: SetMaterial(_happySmileMaterial); break;
        case fd::SatisfactionState::Unhappy: SetMaterial(_unhappySmileMaterial); break;
        case fd::SatisfactionState::Sad: SetMaterial(_sadSmileMaterial); break;
    }
}

void BuildingSatisfactionChangeEffect::SetMaterial(const engine::MaterialPtr& material) const {
    const engine::ParticleSystem* particles = DefaultParticleSystem();
    if (engine::Renderer* renderer =
            particles != nullptr ? particles->GetGameObject().GetComponent<engine::Renderer>() : nullptr) {
        renderer->SetSharedMaterial(material);
    }
}

void BuildingSatisfactionChangeEffect::PlayEffectWithDelay(float maxDelay, fd::SatisfactionState state) {
    // The handler calls every active effect for every mood, and this test lets only those in that
    // mood respond.
    if (state != SatisfactionState) {
        return;
    }
    // A negative delay plays inside the call, while 0 still waits for the next due Update. At game
    // time 20 with a maxDelay of 3, a draw of 1.2 sets the play for 21.2; a second call before
    // then replaces that time.
    if (maxDelay < 0.0f) {
        PlayEffect();
        return;
    }
    m_delayedPlay = true;
    m_playAt = GameTimeOf(*this) + static_cast<double>(random::Random::Range(0.0f, maxDelay));
    RefreshFrames();
}

bool BuildingSatisfactionChangeEffect::WantsFrames() const {
    // A waiting effect is not playing yet, so without the flag it could get no frames and its
    // delay would never run out.
    return ParticleSpecialEffect::WantsFrames() || m_delayedPlay;
}

void BuildingSatisfactionChangeEffect::Update() {
    ParticleSpecialEffect::Update();
    if (m_delayedPlay && IsParticleDue(GameTimeOf(*this), m_playAt)) {
        // Cleared before playing so that one request gives one play.
        m_delayedPlay = false;
        PlayEffect();
    }
    // The base Update refreshed while the delay was still pending, so the need for frames is
    // settled again here.
    RefreshFrames();
}

// --- RoadFinishedEffect ---

std::uint32_t RoadFinishedEffect::SeedOf(float draw) {
    // 2^32 itself (and anything above) has no 32-bit value: converting it unchecked is undefined.
    constexpr float kTop = 4294967296.0f;
    // Written as a negation so that NaN, which fails every comparison, also ends up at 0 together
    // with zero and negative draws.
    if (!(draw > 0.0f)) {
        return 0;
    }
    if (draw >= kTop) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    // The fraction is cut off: 7.9 becomes 7.
    return static_cast<std::uint32_t>(draw);
}

void RoadFinishedEffect::Play() {
    if (engine::ParticleSystem* particles = DefaultParticleSystem()) {
        // Seeds the first system only, before the base Play starts it, so that each play draws a
        // fresh seed.
        particles->SetRandomSeed(SeedOf(random::Random::Range(0.0f, 4294967296.0f)));
    }
    ParticleSpecialEffect::Play();
}

// --- SubSectorUnlockEffect ---

SubSectorLooker* SubSectorUnlockEffect::SectorLooker() const {
    return GetGameObject().GetComponent<SubSectorLooker>();
}

void SubSectorUnlockEffect::SetTarget(LockedSectorView* target) {
    if (SubSectorLooker* looker = SectorLooker()) {
        // OnPush leaves the looker disabled, so it has to be switched on again for a reused
        // effect.
        looker->SetEnabled(true);
        looker->SetTarget(target);
    }
    if (target != nullptr) {
        const engine::Vector2Int size = target->GridDimensions();
        SetCorrectShape({static_cast<float>(size.x), static_cast<float>(size.y)});
    }
}

void SubSectorUnlockEffect::PlayOver(LockedSectorView& view) {
    if (view.HasGameObject()) {
        // Placed directly first, so the effect starts over the sector even when the object has no
        // SubSectorLooker.
        SetPosition(view.GetTransform().Position());
    }
    SetTarget(&view);
    Play();
}

// Only which side is longer matters, not by how much: 4 × 2 gives (9, 6, 0.1), 2 × 4 gives (6, 9,
// 0.1) and any square (5, 5, 0.1).
engine::Vector3 SubSectorUnlockEffect::ShapeOf(engine::Vector2 dimensions) {
    if (dimensions.x > dimensions.y) {
        return {9.0f, 6.0f, 0.1f};
    }
    if (dimensions.x < dimensions.y) {
        return {6.0f, 9.0f, 0.1f};
    }
    return {5.0f, 5.0f, 0.1f};
}

void SubSectorUnlockEffect::SetCorrectShape(engine::Vector2 dimensions) {
    // Stretches the shape of the first system, where the base method scales the whole container
    // evenly.
    if (engine::ParticleSystem* particles = DefaultParticleSystem()) {
        particles->SetShapeScale(ShapeOf(dimensions));
    }
}

void SubSectorUnlockEffect::OnPush() {
    SetEnabled(false);
    if (SubSectorLooker* looker = SectorLooker()) {
        looker->SetTarget(nullptr);
        looker->SetEnabled(false);
    }
    GetGameObject().SetActive(false);
}

// --- BuildingSatisfactionEffectHandler ---

double BuildingSatisfactionEffectHandler::Now() const {
    return GameTimeOf(*this);
}

void BuildingSatisfactionEffectHandler::AddBuildingSatisfactionEffect(
    BuildingSatisfactionChangeEffect* effect) {
    if (effect == nullptr) {
        return;
    }
    // A second registration is ignored; otherwise the effect would be asked twice on each beat and
    // its first delay overwritten.
    for (const engine::ObjectRef<BuildingSatisfactionChangeEffect>& known : m_effects) {
        if (known.Get() == effect) {
            return;
        }
    }
    m_effects.emplace_back(effect);
}

void BuildingSatisfactionEffectHandler::Start() {
    const double now = Now();
    // Each rhythm holds the minimum as its period and the rest up to the maximum as its spread: 5
    // and 8 give a period of 5 and a spread of 3, with the first beat 5 seconds from now.
    m_rhythms = {
        {_happyMinPeriod, _happyMaxPeriod - _happyMinPeriod, SatisfactionState::Happy, false,
         now + _happyMinPeriod},
        {_unhappyMinPeriod, _unhappyMaxPeriod - _unhappyMinPeriod, SatisfactionState::Unhappy, false,
         now + _unhappyMinPeriod},
        {_sadMinPeriod, _sadMaxPeriod - _sadMinPeriod, SatisfactionState::Sad, false, now + _sadMinPeriod},
    };
}

void BuildingSatisfactionEffectHandler::Update() {
    const double now = Now();
    for (Rhythm& rhythm : m_rhythms) {
        if (!IsParticleDue(now, rhythm.nextAt)) {
            continue;
        }
        // The spread is over, or nobody is registered: wait a full period for the next beat. With
        // a period of 5 and a spread of 3 started at 0, beats fall at about 5, 13 and 21.
        if (rhythm.inSpread || m_effects.empty()) {
            rhythm.inSpread = false;
            rhythm.nextAt = now + static_cast<double>(rhythm.period);
            continue;
        }
        for (const engine::ObjectRef<BuildingSatisfactionChangeEffect>& known : m_effects) {
            BuildingSatisfactionChangeEffect* effect = known.Get();
            // References to effects that are gone stay in the list and are skipped here, as are
            // inactive objects.
            if (effect != nullptr && effect->GetGameObject().ActiveSelf()) {
                effect->PlayEffectWithDelay(rhythm.spread, rhythm.mood);
            }
        }
        rhythm.inSpread = true;
        // Delays are drawn from this same spread, so they run out before the next beat. Counting
        // from now rather than from the planned time means a late frame shifts the rhythm instead
        // of causing a burst of beats.
        rhythm.nextAt = now + static_cast<double>(rhythm.spread);
    }
}

}  // namespace fd
