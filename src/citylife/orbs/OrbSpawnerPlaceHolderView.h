#pragma once

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"

namespace fd {

namespace engine {
class GameObject;
}

class IOrbConfigsStorage;
class IResourcesManager;
class OrbSpawnerView;

// The scene object of the city under which the orb spawner is made from its template once the
// game's resources are loaded: at its origin, turned by the orb settings' rotation about the view
// axis. Main thread only.
class OrbSpawnerPlaceHolderView final : public ioc::View {
public:
    void Inject(ioc::Injector& in) override;

    // Makes the spawner; nothing (logged) without a template or when it cannot be made.
    void LoadOrbSpawner();
    OrbSpawnerView* Spawner() const { return m_spawner.Get(); }

    IResourcesManager* jResourcesManager = nullptr;
    IOrbConfigsStorage* jOrbConfigsStorage = nullptr;

private:
    engine::ObjectRef<OrbSpawnerView> m_spawner;
};

}  // namespace fd
