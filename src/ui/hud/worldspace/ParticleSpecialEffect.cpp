/*
 * Plays a one-shot particle effect over a map object view and sees that it is handed back
 * afterwards. SetTarget places and sizes it, Play starts the particles, and their end arrives in
 * OnParticleSystemStopped. Both that path and an early Stop finish in FreeObject, which uses the
 * action set by the canvas or, without one, resets the effect in place. The retained flag decides
 * whether a particle stop may still free the effect.
 */
#include "ui/hud/worldspace/ParticleSpecialEffect.h"

#include <string>
#include <utility>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MapObjectLooker* ParticleSpecialEffect::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

MapObjectView* ParticleSpecialEffect::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// The limits are tested upwards and the first match wins: width 4 fails the tests for 1 and 3,
// passes the one for 5 and gives 1.2. Zero and negative widths fall into the smallest step.
float ParticleSpecialEffect::ScaleForWidth(int width) {
    if (width <= 1) {
        return 0.5f;
    }
    if (width <= 3) {
        return 0.9f;
    }
    if (width <= 5) {
        return 1.2f;
    }
    return 1.5f;
}

void ParticleSpecialEffect::SetTarget(MapObjectView& view) {
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(&view);
    }
    if (AdaptToSize) {
        // Only the x side of the grid counts, so a view 2 wide and 5 deep gets 0.9. With
        // AdaptToSize off the scale stays as it was.
        const float scale = ScaleForWidth(view.GridDimensions().x);
        GetGameObject().GetTransform().SetLocalScale(engine::Vector3{scale, scale, scale});
    }
}

void ParticleSpecialEffect::Play() {
    // The object is switched on before the particles start, because IsPlaying answers false for an
    // inactive one.
    GetGameObject().SetActive(true);
    for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
        particles->Play();
    }
}

bool ParticleSpecialEffect::IsPlaying() const {
    if (!GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    for (const engine::ParticleSystem* particles :
         GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (particles->IsPlaying()) {
            return true;
        }
    }
    return false;
}

// Hands the effect back whatever FreeOnComplete says; that flag matters only for particles that
// stop by themselves.
void ParticleSpecialEffect::Stop() {
    for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
    }
    FreeObject();
}

void ParticleSpecialEffect::FreeObject() {
    if (m_free) {
        // The action may drop itself (a pool's way back); keep it for the call.
        const std::function<void(ParticleSpecialEffect&)> free = m_free;
        free(*this);
    } else {
        Restore();
    }
}

void ParticleSpecialEffect::OnParticleSystemStopped() {
    // A stop reported after Release finds m_retained false and is ignored, so it cannot hand the
    // effect back again.
    if (FreeOnComplete && m_retained) {
        FreeObject();
    }
}

void ParticleSpecialEffect::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void ParticleSpecialEffect::Release() {
    m_retained = false;
}

// Clears what belongs to one use. The free action, the two option flags and the scale stay for the
// next one.
void ParticleSpecialEffect::Restore() {
    for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
    }
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
    }
    GetGameObject().SetActive(false);
}

void RegisterParticleSpecialEffectTemplates(assets::TemplateRegistry& registry) {
    for (const char* name : {ParticleSpecialEffect::kBuildTemplate, ParticleSpecialEffect::kSpeedUpTemplate,
                             ParticleSpecialEffect::kUpgradeTemplate}) {
        // Each name is checked by itself, so one that is taken does not keep the others from being
        // registered.
        if (registry.Has(name)) {
            continue;
        }
        registry.Register(name, [](engine::GameObject& root) {
            root.AddComponent<ParticleSpecialEffect>();
            root.AddComponent<MapObjectLooker>();
            auto& particles = root.AddComponent<engine::ParticleSystem>();
            // Nothing runs until Play. Without looping the particles come to an end, and the
            // Callback action reports that end to OnParticleSystemStopped; a looping system would
            // not finish and free the effect.
            particles.SetPlayOnAwake(false);
            particles.SetLoop(false);
            particles.SetStopAction(engine::ParticleStopAction::Callback);
        });
    }
}

}  // namespace fd
