#pragma once

#include <functional>
#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class OrbData;
class OrbSpawnerView;
class OrbView;

// The signals of the orbs. The orb service, the batch player and the claim ask the spawner with
// the first two; the others set every orb at once through its mediator.

// The spawner is to make its orb generator (once the orbs start).
class InitOrbSpawnerSignal : public signals::Signal<> {};
// Make this orb, visible or not; the callback (may be empty) gets the view once it is in the scene.
class StartSpawnOrbSignal
    : public signals::Signal<std::shared_ptr<OrbData>, bool, std::function<void(OrbView*)>> {};
// Drop the orb: its pending spawn, its layer id and its scene object.
class OrbPushSignal : public signals::Signal<OrbView*> {};
// Show (true) or hide every orb.
class OnSetVisibleOrbSingal : public signals::Signal<bool> {};
// A tutorial keeps the orbs visible (true) or hidden.
class OnStayVisibleOrbSingal : public signals::Signal<bool> {};
// Lock (true) or unlock every orb against taps.
class SignalOnLockOrbs : public signals::Signal<bool> {};
// The player tapped this orb.
class OrbTappedSignal : public signals::Signal<OrbView*> {};
// Every orb restarts from a spawn point.
class RespawnOrbSignal : public signals::Signal<> {};
// The spawner was made (nothing listens yet).
class OnInitOrbSpawnerSignal : public signals::Signal<OrbSpawnerView*> {};
// The orb service is ready (nothing dispatches it yet).
class SignalOnOrbServiceReady : public signals::Signal<> {};

}  // namespace fd
