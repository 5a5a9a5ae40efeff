#include "ui/hud/worldspace/MapObjectEffectTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/worldspace/WorkInProgressEffect.h"

namespace fd {

namespace {

template <typename Effect>
void RegisterMapObjectEffect(assets::TemplateRegistry& registry, const char* name, bool looping = false) {
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [looping](engine::GameObject& root) {
        auto& effect = root.AddComponent<Effect>();
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& particles = root.CreateChild("Particles");
        auto& system = particles.AddComponent<engine::ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetLoop(looping);
        effect.AddParticleSystem(&system);
        effect.ParticlesContainer(&particles);
        effect._bFreeObjOnComplete = !looping;
        effect._bNeedShapeSetup = true;
    });
}

}  // namespace

void RegisterMapObjectEffectTemplates(assets::TemplateRegistry& registry) {
    RegisterMapObjectEffect<BuildingBuildEffect>(registry, kBuildingBuildEffectTemplate);
    RegisterMapObjectEffect<BuildingSpeedUpEffect>(registry, kBuildingSpeedUpEffectTemplate);
    RegisterMapObjectEffect<BuildingUpgradeEffect>(registry, kBuildingUpgradeEffectTemplate);
    RegisterMapObjectEffect<RoadFinishedEffect>(registry, kRoadFinishedEffectTemplate);
    RegisterMapObjectEffect<ParticleSpecialEffect>(registry, kTerrainRoadEffectTemplate);
    RegisterMapObjectEffect<WorkInProgressEffect>(registry, kWorkInProgressEffectTemplate, true);
    RegisterMapObjectEffect<BuildingDowntimeEffect>(registry, kBuildingDowntimeEffectTemplate, true);
}

}  // namespace fd
