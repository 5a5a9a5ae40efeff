#pragma once

#include <functional>

#include "contracts/ui/hud/IMapObjectEffect.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

class MapObjectLooker;

// A pooled particle effect of the world-space canvas played over a map object view: the build
// start ("BuildingBuildEffect"), speed-up ("BuildingSpeedUpEffect") and upgrade
// ("BuildingUpgradeEffect") effects. Each template is a root with this component, a MapObjectLooker
// and a particle system that tells it when it stops. An effect set to free itself goes back to its
// pool when its particles have played. An effect that adapts to size scales itself by the view's width (0.5 up to
// width 1, 0.9 up to 3, 1.2 up to 5, 1.5 above). Pooling: Retain switches it on; Restore stops its
// particles, follows nothing and switches it off. Stop and FreeObject hand it back through the
// canvas that gave it out. Main thread only.
class ParticleSpecialEffect final : public engine::CloneableComponent<ParticleSpecialEffect>,
                                    public IMapObjectEffect,
                                    public IPoolable,
                                    public engine::IParticleSystemStopReceiver {
public:
    static constexpr const char* kBuildTemplate = "BuildingBuildEffect";
    static constexpr const char* kSpeedUpTemplate = "BuildingSpeedUpEffect";
    static constexpr const char* kUpgradeTemplate = "BuildingUpgradeEffect";

    bool AdaptToSize = true;
    bool FreeOnComplete = true;

    // IMapObjectEffect.
    void SetTarget(MapObjectView& view) override;
    void Play() override;
    void Stop() override;
    void FreeObject() override;
    bool IsPlaying() const override;
    MapObjectView* Target() const override;

    // The scale of the effect over a view of that width.
    static float ScaleForWidth(int width);
    // Set by the canvas that hands the effect out: how it goes back.
    void SetFreeAction(std::function<void(ParticleSpecialEffect&)> action) { m_free = std::move(action); }

    // engine::IParticleSystemStopReceiver: a played effect that frees itself goes back.
    void OnParticleSystemStopped() override;

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

private:
    MapObjectLooker* Looker() const;

    std::function<void(ParticleSpecialEffect&)> m_free;
    bool m_retained = false;
};

// Registers the three effects' templates, built in code.
void RegisterParticleSpecialEffectTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
