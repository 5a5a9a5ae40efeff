#pragma once

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class GameResourcesLoadedSignal;
class InitOrbSpawnerSignal;
class OnSetVisibleOrbSingal;
class OrbPushSignal;
class OrbSpawnerPlaceHolderView;
class OrbSpawnerView;
class OrbView;
class RespawnOrbSignal;
class SignalOnLockOrbs;
class StartSpawnOrbSignal;

// Joins one orb to the signals that set every orb at once: shown, locked, restarted.
class OrbMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    OrbView* jView = nullptr;
    OnSetVisibleOrbSingal* jOnSetVisibleOrbSingal = nullptr;
    SignalOnLockOrbs* jSignalOnLockOrbs = nullptr;
    RespawnOrbSignal* jRespawnOrbSignal = nullptr;

private:
    signals::ConnectionGroup m_connections;
};

// Hands the spawner its requests: initialise, spawn, push.
class OrbSpawnerMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    OrbSpawnerView* jView = nullptr;
    InitOrbSpawnerSignal* jInitOrbSpawnerSignal = nullptr;
    StartSpawnOrbSignal* jStartSpawnOrbSignal = nullptr;
    OrbPushSignal* jOrbPushSignal = nullptr;

private:
    signals::ConnectionGroup m_connections;
};

// Makes the spawner once the game's resources are loaded.
class OrbSpawnerPlaceHolderMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    OrbSpawnerPlaceHolderView* jView = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;

private:
    signals::ScopedConnection m_loaded;
};

}  // namespace fd
