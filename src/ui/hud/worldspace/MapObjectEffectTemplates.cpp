#include "ui/hud/worldspace/MapObjectEffectTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

namespace {

template <typename Effect>
void RegisterMapObjectEffect(assets::TemplateRegistry& registry, const char* name) {
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        auto& effect = root.AddComponent<Effect>();
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& particles = root.CreateChild("Particles");
        auto& system = particles.AddComponent<engine::ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetLoop(false);
        effect.AddParticleSystem(&system);
        effect.ParticlesContainer(&particles);
        effect._bFreeObjOnComplete = true;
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
}

}  // namespace fd
