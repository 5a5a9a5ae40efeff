/*
 * Connects orb signals to the views they act on. Each mediator is given its view and signals by
 * Inject, adds listeners that forward to the view in OnRegister, and drops them in OnRemove.
 * Inject has to come first, because OnRegister already uses the signal pointers.
 */
#include "citylife/orbs/OrbMediators.h"

#include <utility>

#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbSpawnerPlaceHolderView.h"
#include "citylife/orbs/OrbSpawnerView.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void OrbMediator::Inject(ioc::Injector& in) {
    in(jView)(jOnSetVisibleOrbSingal)(jSignalOnLockOrbs)(jRespawnOrbSignal);
}

void OrbMediator::OnRegister() {
    m_connections += jOnSetVisibleOrbSingal->AddListener([this](bool visible) { jView->Visible(visible); });
    m_connections += jSignalOnLockOrbs->AddListener([this](bool locked) { jView->Locked(locked); });
    m_connections += jRespawnOrbSignal->AddListener([this] { jView->StartMovement(); });
}

void OrbMediator::OnRemove() {
    // The listeners capture this mediator and call through jView, so they must not outlive its
    // registration.
    m_connections.DisconnectAll();
}

void OrbSpawnerMediator::Inject(ioc::Injector& in) {
    in(jView)(jInitOrbSpawnerSignal)(jStartSpawnOrbSignal)(jOrbPushSignal);
}

void OrbSpawnerMediator::OnRegister() {
    m_connections += jInitOrbSpawnerSignal->AddListener([this] { jView->Init(); });
    // The orb, its visibility and the onSpawned callback pass through unchanged; reporting the new
    // OrbView is left to the spawner view.
    m_connections += jStartSpawnOrbSignal->AddListener(
        [this](const std::shared_ptr<OrbData>& orb, bool visible,
               const std::function<void(OrbView*)>& onSpawned) { jView->SpawnOrb(orb, visible, onSpawned); });
    m_connections += jOrbPushSignal->AddListener([this](OrbView* orb) { jView->PushOrb(orb); });
}

void OrbSpawnerMediator::OnRemove() {
    m_connections.DisconnectAll();
}

void OrbSpawnerPlaceHolderMediator::Inject(ioc::Injector& in) {
    in(jView)(jGameResourcesLoadedSignal);
}

void OrbSpawnerPlaceHolderMediator::OnRegister() {
    m_loaded = jGameResourcesLoadedSignal->AddListener([this] { jView->LoadOrbSpawner(); });
}

void OrbSpawnerPlaceHolderMediator::OnRemove() {
    m_loaded.Disconnect();
}

}  // namespace fd
