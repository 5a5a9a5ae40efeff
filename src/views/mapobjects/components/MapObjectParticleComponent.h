#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/components/MapObjectViewFocusingComponent.h"

namespace fd {

namespace assets {
class TemplateAsset;
}
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class ParticleSystemCallback;

// A focusing component that shows a particle effect on the building while it focuses: the first
// focusing clones the kind's template (GetFocusPrefab) under the view at its origin; a later one
// plays the same instance again. Removing it lets the emitted particles finish: a playing system
// is stopped and the instance destroyed when the system reports its stop; one that no longer plays
// is destroyed at once. Without a template it logs "FocusPrefab is null" (Debug) and focuses
// without an instance. Main thread only.
class MapObjectParticleComponent : public MapObjectViewFocusingComponent {
public:
    MapObjectParticleComponent();
    ~MapObjectParticleComponent() override;

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The effect instance; null while there is none.
    engine::GameObject* Instance() const;
    engine::ParticleSystem* Particles() const;

protected:
    // The template of the effect for the view; null when there is none.
    virtual std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() = 0;

    void SetFocusingInternal() override;
    void RemoveFocusingInternal() override;

private:
    struct Shown;

    void DestroyInstance();

    bool m_stopped = true;
    // The effect instance with its parts, while there is one.
    std::unique_ptr<Shown> m_shown;
};

}  // namespace fd
