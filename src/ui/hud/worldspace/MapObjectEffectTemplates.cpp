/*
 * Registers the templates of the map object effects, which share one layout and differ in effect
 * type, looping, particle lifetime and an optional extra step. RegisterMapObjectEffectTemplates
 * lists the effects, and RegisterMapObjectEffect turns each entry into a builder that the registry
 * runs on a root object. The small Add functions are those extra steps: they put on the components
 * or materials that just one effect needs.
 */
#include "ui/hud/worldspace/MapObjectEffectTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "ui/hud/worldspace/TerrainEffects.h"
#include "ui/hud/worldspace/WorkInProgressEffect.h"

namespace fd {

namespace {

// The defaults describe a one-shot effect. A negative lifetime means "leave the particle system's
// own value", and a null extra means that the shared layout is enough.
template <typename Effect>
void RegisterMapObjectEffect(assets::TemplateRegistry& registry, const char* name, bool looping = false,
                             float lifetime = -1.0f, void (*extra)(Effect&) = nullptr) {
    // A name already registered keeps its builder, so running the whole registration again changes
    // nothing.
    if (registry.Has(name)) {
        return;
    }
    // The settings are captured by value because the builder may run after this call has returned;
    // extra is a plain function pointer and carries no state.
    registry.Register(name, [looping, lifetime, extra](engine::GameObject& root) {
        auto& effect = root.AddComponent<Effect>();
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& particles = root.CreateChild("Particles");
        auto& system = particles.AddComponent<engine::ParticleSystem>();
        // The particles must not start just because the object is created; playing them is left to
        // the effect.
        system.SetPlayOnAwake(false);
        system.SetLoop(looping);
        if (lifetime >= 0.0f) {
            // A curve with a single key at time 0: a lifetime of 0.5 gives the one value 0.5.
            system.SetStartLifetime(engine::AnimationCurve({{0.0f, lifetime}}));
        }
        effect.AddParticleSystem(&system);
        effect.ParticlesContainer(&particles);
        // A one-shot effect frees its object when it completes. A looping one must not, since it
        // is meant to last until it is stopped.
        effect._bFreeObjOnComplete = !looping;
        effect._bNeedShapeSetup = true;
        // Runs last because an extra step may use what was set above: AddSmiles dereferences
        // ParticlesContainer().
        if (extra != nullptr) {
            extra(effect);
        }
    });
}

// The unlock effect stands over its sub-sector through a looker of its own, off until it plays.
void AddSectorLooker(SubSectorUnlockEffect& effect) {
    effect.GetGameObject().AddComponent<SubSectorLooker>().SetEnabled(false);
}

// The smiles of the moods, on a renderer of the particles.
void AddSmiles(BuildingSatisfactionChangeEffect& effect) {
    effect._happySmileMaterial = std::make_shared<engine::Material>("SmileHappy", "Particles");
    effect._unhappySmileMaterial = std::make_shared<engine::Material>("SmileUnhappy", "Particles");
    effect._sadSmileMaterial = std::make_shared<engine::Material>("SmileSad", "Particles");
    effect.ParticlesContainer()->AddComponent<engine::Renderer>();
}

// The gears turn by an animator of the effect's own object.
void AddGears(WorkInProgressEffect& effect) {
    effect.GetGameObject().AddComponent<engine::Animator>();
}

}  // namespace

void RegisterMapObjectEffectTemplates(assets::TemplateRegistry& registry) {
    RegisterMapObjectEffect<BuildingBuildEffect>(registry, kBuildingBuildEffectTemplate);
    RegisterMapObjectEffect<BuildingSpeedUpEffect>(registry, kBuildingSpeedUpEffectTemplate);
    RegisterMapObjectEffect<BuildingUpgradeEffect>(registry, kBuildingUpgradeEffectTemplate);
    RegisterMapObjectEffect<RoadFinishedEffect>(registry, kRoadFinishedEffectTemplate);
    // The false and -1.0f repeat the defaults; they are written out only to reach the extra
    // parameter.
    RegisterMapObjectEffect<SubSectorUnlockEffect>(registry, kSubSectorUnlockEffectTemplate, false, -1.0f,
                                                   &AddSectorLooker);
    // The four terrain names share one effect type and one lifetime, so they differ only by the
    // name they are registered under.
    for (const char* terrain : {kTerrainRoadEffectTemplate, kTerrainGroundEffectTemplate,
                                kTerrainDustEffectTemplate, kTerrainWaterEffectTemplate}) {
        RegisterMapObjectEffect<TerrainEffect>(registry, terrain, false, kTerrainParticleLifetime);
    }
    RegisterMapObjectEffect<HighlightEffect>(registry, kHighlightEffectTemplate, true);
    RegisterMapObjectEffect<FireEffect>(registry, kFireEffectTemplate, true);
    RegisterMapObjectEffect<WorkInProgressEffect>(registry, kWorkInProgressEffectTemplate, true, -1.0f,
                                                  &AddGears);
    RegisterMapObjectEffect<BuildingDowntimeEffect>(registry, kBuildingDowntimeEffectTemplate, true);
    RegisterMapObjectEffect<BuildingSatisfactionChangeEffect>(
        registry, kBuildingSatisfactionChangeEffectTemplate, true, -1.0f, &AddSmiles);
}

}  // namespace fd
