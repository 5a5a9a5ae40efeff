/*
 * Makes the orb spawner as a child of this scene object and keeps a reference to it, so that
 * further LoadOrbSpawner calls do nothing while it exists.
 */
#include "citylife/orbs/OrbSpawnerPlaceHolderView.h"

#include "citylife/orbs/OrbSpawnerView.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/IOrbConfigsStorage.h"

namespace fd {

void OrbSpawnerPlaceHolderView::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jResourcesManager)(jOrbConfigsStorage);
}

void OrbSpawnerPlaceHolderView::LoadOrbSpawner() {
    // A failed attempt leaves m_spawner unset, so a later call tries again.
    if (m_spawner) {
        return;
    }
    const auto spawnerTemplate = jResourcesManager->GetOrbSpawnerView();
    engine::GameObject* made =
        spawnerTemplate != nullptr ? spawnerTemplate->Instantiate(&GetGameObject()) : nullptr;
    OrbSpawnerView* spawner = made != nullptr ? made->GetComponent<OrbSpawnerView>() : nullptr;
    if (spawner == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] The orb spawner could not be made.");
        return;
    }
    engine::Transform& transform = made->GetTransform();
    // Position, rotation and scale are all set, so whatever local placement the template brings
    // along does not carry over.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, jOrbConfigsStorage->Rotation()));
    transform.SetLocalScale({1, 1, 1});
    m_spawner = engine::ObjectRef<OrbSpawnerView>(spawner);
}

}  // namespace fd
