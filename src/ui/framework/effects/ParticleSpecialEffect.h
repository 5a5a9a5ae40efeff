#pragma once

#include <cstdint>
#include <vector>

#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/ui/hud/ISatisfactionIndicator.h"
#include "contracts/views/map/ISubSectorUnlockEffect.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/BaseSpecialEffect.h"
#include "vocabulary/IPullableObject.h"

namespace fd::engine {
class GameObject;
class ParticleSystem;
}  // namespace fd::engine

namespace fd {

class LockedSectorView;
class MapObjectLooker;
class MapObjectView;
class SubSectorLooker;

// A pooled particle effect over the city map: one or more particle systems played and stopped
// together, placed over a map object view by the map object looker on its own object. A user takes
// it from its pool (OnPop), places it (SetTarget) and plays it; Stop switches it off, stops its
// systems and gives it back to its pool (FreeObject) before EffectStopped reaches the listeners.
// With _bFreeObjOnComplete it stops itself once its longest system has run. An effect without
// particle systems does nothing (Play is ignored, with a warning on the Debug channel). Its
// object being switched off does not cancel it (CancelOnDisable is off): a stop always ends with
// EffectStopped. Main thread only.
class ParticleSpecialEffect : public engine::CloneableComponent<ParticleSpecialEffect, BaseSpecialEffect>,
                              public IPullableObject,
                              public IMapObjectEffect {
public:
    ParticleSpecialEffect();
    ParticleSpecialEffect(const ParticleSpecialEffect& other);
    ~ParticleSpecialEffect() override;

    // The first system, or null.
    engine::ParticleSystem* DefaultParticleSystem() const;
    void AddParticleSystem(engine::ParticleSystem* system);
    std::size_t ParticleSystemCount() const { return m_particleSystems.size(); }
    engine::GameObject* ParticlesContainer() const;
    void ParticlesContainer(engine::GameObject* container);
    // The looker on the effect's own object, or null.
    MapObjectLooker* Looker() const;

    void Play() override;
    void Stop() override;

    // Over `view` at once; with _bNeedShapeSetup sized by its footprint.
    void SetTarget(MapObjectView* view) override;
    // Follows nothing and stands at the world point.
    void SetPosition(const engine::Vector3& world) override;
    // The view the looker follows; null when none.
    MapObjectView* Target() const override;
    bool IsPlaying() const override { return BaseSpecialEffect::IsPlaying(); }
    // Scales the container by the footprint's width (x): up to 1 cell 0.5, up to 3 0.9, up to 5
    // 1.2, wider 1.5; the height does not count.
    virtual void SetCorrectShape(engine::Vector2 dimensions);
    static float ShapeScale(float width);
    void SetTargetCustomRotation(const engine::Vector3& rotation) const;
    void SetCustomScale(const engine::Vector3& scale) const;

    // IPullableObject.
    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;
    IPullableObject* CloneObject() override;

    bool _bNeedShapeSetup = false;
    bool _bFreeObjOnComplete = false;

protected:
    // Counts down to the release; an effect with nothing to count (see WantsFrames) leaves the
    // engine's updates until it has.
    void Update() override;
    // Whether a frame has work: the release is running. A kind with a wait of its own adds it.
    virtual bool WantsFrames() const { return m_releaseRunning; }
    // Joins or leaves the engine's updates as WantsFrames says.
    void RefreshFrames() { SetUpdateCalls(WantsFrames()); }
    void OnCloned(const engine::CloneMap& clones) override;
    // Seconds until the release: the longest system's duration. A kind whose particles outlive its
    // systems' durations waits for them instead.
    virtual float LongestDuration() const;

    std::vector<engine::ObjectRef<engine::ParticleSystem>> m_particleSystems;

private:
    void StopSystems() const;

    engine::ObjectRef<engine::GameObject> m_particlesContainer;
    IObjectsPull* m_pullSource = nullptr;  // not owned: the pool
    // The release routine: running, and the game time it stops the effect at.
    bool m_releaseRunning = false;
    double m_releaseAt = 0.0;
};

// The dust over a building whose construction starts.
class BuildingBuildEffect final
    : public engine::CloneableComponent<BuildingBuildEffect, ParticleSpecialEffect> {};

class BuildingSpeedUpEffect final
    : public engine::CloneableComponent<BuildingSpeedUpEffect, ParticleSpecialEffect> {};

class BuildingDowntimeEffect final
    : public engine::CloneableComponent<BuildingDowntimeEffect, ParticleSpecialEffect> {};

class BuildingUpgradeEffect final
    : public engine::CloneableComponent<BuildingUpgradeEffect, ParticleSpecialEffect> {
public:
    // Re-arms an effect reused without passing through its pool.
    void RefreshState() { OnPop(); }
};

// The mood of a building's residents: the default system's renderer takes the material of the
// state when the effect is placed. PlayEffectWithDelay plays after a random delay within the
// spread, and only for the state the effect shows.
class BuildingSatisfactionChangeEffect final
    : public engine::CloneableComponent<BuildingSatisfactionChangeEffect, ParticleSpecialEffect>,
      public ISatisfactionIndicator {
public:
    BuildingSatisfactionChangeEffect() = default;
    BuildingSatisfactionChangeEffect(const BuildingSatisfactionChangeEffect& other);
    ~BuildingSatisfactionChangeEffect() override;

    void SetTarget(MapObjectView* view) override;
    void SetMaterial(const engine::MaterialPtr& material) const;
    void PlayEffect() { Play(); }
    // Nothing for another state; at once for a negative spread; else after a delay drawn in
    // [0, maxDelay] seconds.
    void PlayEffectWithDelay(float maxDelay, SatisfactionState state);
    bool IsDelayedPlayPending() const { return m_delayedPlay; }
    // ISatisfactionIndicator.
    void SetSatisfactionState(fd::SatisfactionState state) override { SatisfactionState = state; }

    engine::MaterialPtr _happySmileMaterial;
    engine::MaterialPtr _unhappySmileMaterial;
    engine::MaterialPtr _sadSmileMaterial;
    bool IsSatisfied = false;
    fd::SatisfactionState SatisfactionState = fd::SatisfactionState::Happy;

protected:
    void Update() override;
    bool WantsFrames() const override;

private:
    bool m_delayedPlay = false;
    double m_playAt = 0.0;
};

// A finished road tile's dust: each play gives the default system a new random seed.
class RoadFinishedEffect final
    : public engine::CloneableComponent<RoadFinishedEffect, ParticleSpecialEffect> {
public:
    void Play() override;
    // The seed of a draw in [0, 2^32]: its whole part, the top value saturating to the largest seed.
    static std::uint32_t SeedOf(float draw);
};

// The effect over a locked sub-sector that opens: the sub-sector looker on its own object places
// it over the sector view, and the default system's shape takes the sector's form: (9, 6, 0.1)
// when it is wider than high, (6, 9, 0.1) when higher than wide, (5, 5, 0.1) when square. Back in
// its pool its looker follows no sector and is disabled.
class SubSectorUnlockEffect final
    : public engine::CloneableComponent<SubSectorUnlockEffect, ParticleSpecialEffect>,
      public ISubSectorUnlockEffect {
public:
    using ParticleSpecialEffect::SetTarget;
    // Over `target` (null: the looker follows nothing), shaped by its grid size.
    void SetTarget(LockedSectorView* target);
    void PlayOver(LockedSectorView& view) override;
    void SetCorrectShape(engine::Vector2 dimensions) override;
    static engine::Vector3 ShapeOf(engine::Vector2 dimensions);
    void OnPush() override;
    // The sub-sector looker on the effect's own object, or null.
    SubSectorLooker* SectorLooker() const;
};

// Replays the mood effects of every building on screen at random moments, one rhythm per mood:
// each mood's effects play once per (min period + spread) seconds, at a random moment within the
// spread after the period. The rhythms start on the handler's first frame and last as long as it.
// Main thread only.
class BuildingSatisfactionEffectHandler final
    : public engine::CloneableComponent<BuildingSatisfactionEffectHandler> {
public:
    // Registers a mood effect once.
    void AddBuildingSatisfactionEffect(BuildingSatisfactionChangeEffect* effect);
    std::size_t EffectCount() const { return m_effects.size(); }

    float _happyMinPeriod = 0.0f;
    float _happyMaxPeriod = 0.0f;
    float _unhappyMinPeriod = 0.0f;
    float _unhappyMaxPeriod = 0.0f;
    float _sadMinPeriod = 0.0f;
    float _sadMaxPeriod = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    struct Rhythm {
        float period = 0.0f;
        float spread = 0.0f;
        SatisfactionState mood = SatisfactionState::Happy;
        bool inSpread = false;  // waiting out the spread after a call
        double nextAt = 0.0;
    };
    double Now() const;

    std::vector<engine::ObjectRef<BuildingSatisfactionChangeEffect>> m_effects;
    std::vector<Rhythm> m_rhythms;
};

}  // namespace fd
